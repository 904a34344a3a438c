#include "game/core/GameDataCodec.h"

#include <limits>
#include <string>
#include <string_view>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace Orvik {

namespace {

using engine::NrbfDocument;
using engine::NrbfMemberType;
using engine::NrbfObject;
using engine::NrbfPrimitiveType;
using engine::NrbfValue;

const std::string kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string GenericArguments() {
  return "[[" + std::string(GameDataCodec::currencyClassName) + ", " + std::string(GameDataCodec::libraryName) +
         "],[System.Int32, " + kCoreLibrary + "]]";
}

std::string DictionaryClassName() { return "System.Collections.Generic.Dictionary`2" + GenericArguments(); }
std::string PairClassName() { return "System.Collections.Generic.KeyValuePair`2" + GenericArguments(); }
std::string ComparerClassName() {
  return "System.Collections.Generic.EnumEqualityComparer`1[[" + std::string(GameDataCodec::currencyClassName) + ", " +
         std::string(GameDataCodec::libraryName) + "]]";
}

const NrbfMemberType kInt32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);

bool IsPrime(std::size_t value) {
  if (value < 2) return false;
  for (std::size_t divisor = 2; divisor * divisor <= value; ++divisor) {
    if (value % divisor == 0) return false;
  }
  return true;
}

NrbfObject& AddDictionary(NrbfDocument& document, const GameData::Accounts& accounts) {
  const std::string library(GameDataCodec::libraryName);
  NrbfObject& dictionary = document.AddClass(DictionaryClassName(), "");
  // The modification count of a dictionary filled by one set per entry.
  dictionary.AddMember("Version", kInt32, NrbfValue::Int32(static_cast<std::int32_t>(accounts.size())));
  NrbfObject& comparer = document.AddClass(ComparerClassName(), "");
  dictionary.AddMember("Comparer", NrbfMemberType::SystemClass(ComparerClassName()), NrbfValue::Of(&comparer));
  dictionary.AddMember("HashSize", kInt32, NrbfValue::Int32(GameDataCodec::HashSizeFor(accounts.size())));
  // A dictionary that never held anything has no pairs member at all.
  if (accounts.empty()) return dictionary;

  NrbfObject& pairs = document.AddArray(NrbfMemberType::SystemClass(PairClassName()));
  for (const auto& [currency, balance] : accounts) {
    NrbfObject& key = document.AddClass(std::string(GameDataCodec::currencyClassName), library, true);
    key.AddMember("value__", kInt32, NrbfValue::Int32(static_cast<std::int32_t>(currency)));
    NrbfObject& pair = document.AddClass(PairClassName(), "", true);
    pair.AddMember("key", NrbfMemberType::Class(std::string(GameDataCodec::currencyClassName), library),
                   NrbfValue::Of(&key));
    pair.AddMember("value", kInt32, NrbfValue::Int32(static_cast<std::int32_t>(balance)));
    pairs.elements.push_back(NrbfValue::Of(&pair));
  }
  dictionary.AddMember("KeyValuePairs", NrbfMemberType::SystemClass(PairClassName() + "[]"), NrbfValue::Of(&pairs));
  return dictionary;
}

// An integer primitive that fits in 32 bits.
std::optional<std::int32_t> AsInt32(const NrbfValue& value) {
  if (!value.isPrimitive()) return std::nullopt;
  switch (value.primitiveType) {
    case NrbfPrimitiveType::UInt64:
      if (value.integer < 0) return std::nullopt;  // above the signed 64-bit range
      [[fallthrough]];
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Int64:
      if (value.integer < std::numeric_limits<std::int32_t>::min() ||
          value.integer > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(value.integer);
    default:
      return std::nullopt;
  }
}

// What is wrong, and the offset of the record where it was found.
struct DecodeError {
  std::string what;
  std::size_t offset = 0;
};

// A name taken from the stream, fit for one short log line.
std::string Shown(std::string_view text) {
  constexpr std::size_t kMaxShown = 80;
  std::string shown;
  for (const char c : text.substr(0, kMaxShown)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (text.size() > kMaxShown) shown += "...";
  return shown;
}

std::int32_t RequireInt32(const NrbfValue& value, const std::string& what, std::size_t offset) {
  std::optional<std::int32_t> number = AsInt32(value);
  if (!number) throw DecodeError{what + " is not a 32-bit integer", offset};
  return *number;
}

// An enum key is a value-type object with one member "value__"; a bare
// integer is accepted too.
Currency ReadCurrencyKey(const NrbfValue& key, std::size_t pairOffset) {
  if (key.isObject() && key.object->kind == NrbfObject::Kind::Class) {
    const NrbfObject& object = *key.object;
    if (object.className != GameDataCodec::currencyClassName) {
      throw DecodeError{
          "accounts key is a " + Shown(object.className) + ", not a " + std::string(GameDataCodec::currencyClassName),
          object.offset};
    }
    const engine::NrbfMember* number = object.FindMember("value__");
    if (number == nullptr) throw DecodeError{"accounts key has no value__", object.offset};
    return static_cast<Currency>(RequireInt32(number->value, "accounts key", object.offset));
  }
  return static_cast<Currency>(RequireInt32(key, "accounts key", pairOffset));
}

std::optional<GameData::Accounts> ReadAccounts(const NrbfValue& value, std::size_t recordOffset) {
  if (value.isNull()) return std::nullopt;
  if (!value.isObject() || value.object->kind != NrbfObject::Kind::Class ||
      !value.object->className.starts_with("System.Collections.Generic.Dictionary`2")) {
    throw DecodeError{"accounts is not a dictionary", value.isObject() ? value.object->offset : recordOffset};
  }
  const NrbfObject& dictionary = *value.object;
  GameData::Accounts accounts;
  const engine::NrbfMember* hashSize = dictionary.FindMember("HashSize");
  std::int32_t size = 0;
  if (hashSize != nullptr) {
    size = RequireInt32(hashSize->value, "accounts HashSize", dictionary.offset);
    if (size < 0) {
      throw DecodeError{"accounts HashSize is negative (" + std::to_string(size) + ")", dictionary.offset};
    }
  }
  const engine::NrbfMember* pairsMember = dictionary.FindMember("KeyValuePairs");
  if (pairsMember == nullptr || pairsMember->value.isNull()) {
    // A dictionary that never held anything: no buckets and no pairs.
    if (hashSize == nullptr || size == 0) return accounts;
    throw DecodeError{"accounts pairs are missing", dictionary.offset};
  }
  // Pairs beside a HashSize of 0 are read too (the runtime would drop them
  // without a word): they are the player's balances.
  const NrbfValue& pairsValue = pairsMember->value;
  if (!pairsValue.isObject() || pairsValue.object->kind != NrbfObject::Kind::Array) {
    throw DecodeError{"accounts pairs are not an array", pairsValue.isObject() ? pairsValue.object->offset : dictionary.offset};
  }
  const NrbfObject& pairs = *pairsValue.object;
  for (const NrbfValue& element : pairs.elements) {
    if (!element.isObject() || element.object->kind != NrbfObject::Kind::Class) {
      throw DecodeError{"accounts holds a pair that is not an object", pairs.offset};
    }
    const NrbfObject& pair = *element.object;
    const engine::NrbfMember* key = pair.FindMember("key");
    const engine::NrbfMember* balance = pair.FindMember("value");
    if (key == nullptr || balance == nullptr) throw DecodeError{"accounts holds a pair without key or value", pair.offset};
    const Currency currency = ReadCurrencyKey(key->value, pair.offset);
    const std::int32_t amount = RequireInt32(balance->value, "accounts value", pair.offset);
    if (!accounts.emplace(currency, amount).second) {
      throw DecodeError{"accounts holds the key " + std::to_string(static_cast<std::int32_t>(currency)) + " twice",
                        pair.offset};
    }
  }
  return accounts;
}

}  // namespace

std::int32_t GameDataCodec::HashSizeFor(std::size_t count) {
  if (count == 0) return 0;
  std::size_t size = 3;
  while (size < count) {
    std::size_t next = 2 * size;
    while (!IsPrime(next)) ++next;
    size = next;
  }
  return static_cast<std::int32_t>(size);
}

NrbfDocument GameDataCodec::ToDocument(const GameData& data) {
  NrbfDocument document;
  NrbfObject& root = document.AddClass(std::string(recordClassName), std::string(libraryName));
  NrbfValue accounts = data.accounts ? NrbfValue::Of(&AddDictionary(document, *data.accounts)) : NrbfValue::Null();
  root.AddMember("accounts", NrbfMemberType::SystemClass(DictionaryClassName()), accounts);
  root.AddMember("gameLevel", kInt32, NrbfValue::Int32(data.gameLevel));
  root.AddMember("playerStartLevel", kInt32, NrbfValue::Int32(data.playerStartLevel));
  root.AddMember("purchaseCount", kInt32, NrbfValue::Int32(data.purchaseCount));
  root.AddMember("battleCount", kInt32, NrbfValue::Int32(data.battleCount));
  root.AddMember("arenaBattleCount", kInt32, NrbfValue::Int32(data.arenaBattleCount));
  return document;
}

std::vector<std::uint8_t> GameDataCodec::Encode(const GameData& data) {
  return engine::NrbfWriter::Write(ToDocument(data));
}

GameDataCodec::DecodeResult GameDataCodec::Decode(std::span<const std::uint8_t> bytes) {
  DecodeResult result;
  engine::NrbfReadResult read = engine::NrbfReader::Read(bytes);
  if (!read.ok()) {
    result.error = read.error;
    return result;
  }
  const NrbfObject& root = *read.document->root;
  const std::string at = " at offset " + std::to_string(root.offset);
  if (root.kind != NrbfObject::Kind::Class || root.className != recordClassName) {
    const std::string found = root.kind == NrbfObject::Kind::Class ? Shown(root.className)
                              : root.kind == NrbfObject::Kind::Array ? "an array"
                                                                      : "a string";
    result.error = "the stream holds " + found + ", not " + std::string(recordClassName) + at;
    return result;
  }
  try {
    GameData data;
    data.accounts.reset();
    for (const engine::NrbfMember& member : root.members) {
      if (member.name == "accounts") {
        data.accounts = ReadAccounts(member.value, root.offset);
      } else if (member.name == "gameLevel") {
        data.gameLevel = RequireInt32(member.value, member.name, root.offset);
      } else if (member.name == "playerStartLevel") {
        data.playerStartLevel = RequireInt32(member.value, member.name, root.offset);
      } else if (member.name == "purchaseCount") {
        data.purchaseCount = RequireInt32(member.value, member.name, root.offset);
      } else if (member.name == "battleCount") {
        data.battleCount = RequireInt32(member.value, member.name, root.offset);
      } else if (member.name == "arenaBattleCount") {
        data.arenaBattleCount = RequireInt32(member.value, member.name, root.offset);
      }
    }
    result.data = std::move(data);
  } catch (const DecodeError& error) {
    result.error = error.what + " at offset " + std::to_string(error.offset);
  }
  return result;
}

}  // namespace Orvik
