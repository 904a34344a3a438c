#include "game/core/GameDataCodec.h"

#include <algorithm>
#include <set>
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

// Becomes part of the generic class names, so RequireClass compares it along with them. Changing
// it changes the written bytes and makes saves with the former name fail to decode.
const std::string kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Each argument sits in its own brackets because a library-qualified name contains commas itself.
// The result has the form [[Orvik.Currency, library],[System.Int32, library]].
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

// Trial division up to the square root, since a larger divisor would pair with a smaller one
// already tried. For 17 it tries 2, 3 and 4 and stops at 5, because 25 is above 17.
bool IsPrime(std::size_t value) {
  if (value < 2) return false;
  for (std::size_t divisor = 2; divisor * divisor <= value; ++divisor) {
    if (value % divisor == 0) return false;
  }
  return true;
}

// Adds the dictionary and everything it points to. Objects are linked by address and belong to the
// document, so the returned reference is good only while the document lives. Two accounts give
// Version 2, HashSize 3 and an array of two pairs.
NrbfObject& AddDictionary(NrbfDocument& document, const GameData::Accounts& accounts) {
  const std::string library(GameDataCodec::libraryName);
  NrbfObject& dictionary = document.AddClass(DictionaryClassName(), "");
  // The modification count of a dictionary filled by one set per entry.
  dictionary.AddMember("Version", kInt32, NrbfValue::Int32(static_cast<std::int32_t>(accounts.size())));
  // The comparer carries no members, yet it needs an object of its own: ReadAccounts rejects a
  // dictionary whose Comparer is null.
  NrbfObject& comparer = document.AddClass(ComparerClassName(), "");
  dictionary.AddMember("Comparer", NrbfMemberType::SystemClass(ComparerClassName()), NrbfValue::Of(&comparer));
  dictionary.AddMember("HashSize", kInt32, NrbfValue::Int32(GameDataCodec::HashSizeFor(accounts.size())));
  // A dictionary that never held anything has no pairs member at all.
  if (accounts.empty()) return dictionary;

  NrbfObject& pairs = document.AddArray(NrbfMemberType::SystemClass(PairClassName()));
  for (const auto& [currency, balance] : accounts) {
    // An enum key is not stored as a plain number but as an object whose value__ member holds it.
    // Each account therefore adds two objects, the key and the pair that points to it.
    NrbfObject& key = document.AddClass(std::string(GameDataCodec::currencyClassName), library, true);
    key.AddMember("value__", kInt32, NrbfValue::Int32(static_cast<std::int32_t>(currency)));
    NrbfObject& pair = document.AddClass(PairClassName(), "", true);
    pair.AddMember("key", NrbfMemberType::Class(std::string(GameDataCodec::currencyClassName), library),
                   NrbfValue::Of(&key));
    pair.AddMember("value", kInt32, NrbfValue::Int32(static_cast<std::int32_t>(balance)));
    pairs.elements.push_back(NrbfValue::Of(&pair));
  }
  // The member's type is the pair's name with "[]" appended, while the array itself records the
  // bare pair name as its element type. Layout() keeps both forms, and they are compared
  // separately.
  dictionary.AddMember("KeyValuePairs", NrbfMemberType::SystemClass(PairClassName() + "[]"), NrbfValue::Of(&pairs));
  return dictionary;
}

// What is wrong, and the offset of the record where it was found.
struct DecodeError {
  std::string what;
  std::size_t offset = 0;
};

// A name taken from the stream, fit for one short log line.
std::string Shown(std::string_view text) {
  // The limit counts bytes: a name of 80 is shown whole, one of 81 is cut to 80 and gets "...".
  constexpr std::size_t kMaxShown = 80;
  std::string shown;
  for (const char c : text.substr(0, kMaxShown)) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters below. The cast keeps them, so UTF-8 names are not turned into question marks.
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (text.size() > kMaxShown) shown += "...";
  return shown;
}

std::string Found(const NrbfObject& object) {
  switch (object.kind) {
    case NrbfObject::Kind::Class:
      return "a " + Shown(object.className);
    case NrbfObject::Kind::Array:
      return "an array";
    case NrbfObject::Kind::String:
      return "a string";
  }
  // Reached only if kind holds a value outside its enumerators.
  return "an object";
}

// ---- the one layout the game writes ----
// Every save holds the same classes from the same libraries with the same
// members of the same types; only the values, the id numbering, the record
// order and the member order may differ. A name or a type that differs is
// a damaged file: read with defaults, it would lose what the player earned.

struct MemberLayout {
  std::string name;
  NrbfMemberType type;
  bool optional = false;
};

// The expected shape of one class, which RequireClass compares with an object from the stream. An
// empty member list means that no member is accepted, not that members go unchecked.
struct ClassLayout {
  std::string label;  // how messages call it: "accounts", "accounts pair", ...
  std::string className;
  std::string libraryName;  // empty: a system class of the runtime's core library
  std::vector<MemberLayout> members;
};

struct SaveLayout {
  ClassLayout record, dictionary, comparer, pair, key;
  // An array has no entry among the class layouts, so ReadAccounts checks it by its element type
  // instead.
  NrbfMemberType pairArrayElement;
};

// Built on the first call and shared by later ones. The reference stays valid, so callers can hold
// on to parts of it.
const SaveLayout& Layout() {
  static const SaveLayout layout = [] {
    const std::string library(GameDataCodec::libraryName);
    const std::string currency(GameDataCodec::currencyClassName);
    SaveLayout l;
    l.record = {std::string(GameDataCodec::recordClassName), std::string(GameDataCodec::recordClassName), library,
                {{"accounts", NrbfMemberType::SystemClass(DictionaryClassName())},
                 {"gameLevel", kInt32},
                 {"playerStartLevel", kInt32},
                 {"purchaseCount", kInt32},
                 {"battleCount", kInt32},
                 {"arenaBattleCount", kInt32}}};
    // A dictionary that never held anything has no pairs member.
    l.dictionary = {"accounts",
                    DictionaryClassName(),
                    "",
                    {{"Version", kInt32},
                     {"Comparer", NrbfMemberType::SystemClass(ComparerClassName())},
                     {"HashSize", kInt32},
                     {"KeyValuePairs", NrbfMemberType::SystemClass(PairClassName() + "[]"), true}}};
    l.comparer = {"accounts comparer", ComparerClassName(), "", {}};
    l.pair = {"accounts pair",
              PairClassName(),
              "",
              {{"key", NrbfMemberType::Class(currency, library)}, {"value", kInt32}}};
    l.key = {"accounts key", currency, library, {{"value__", kInt32}}};
    l.pairArrayElement = NrbfMemberType::SystemClass(PairClassName());
    return l;
  }();
  return layout;
}

// The object must be the class `layout` describes, from its library, with
// exactly its members (each once, in any order) typed as it says.
const NrbfObject& RequireClass(const NrbfValue& value, const ClassLayout& layout, std::size_t ownerOffset) {
  // A value that is not an object has no record to point at, so the error gives the offset of the
  // object that holds it.
  if (!value.isObject()) throw DecodeError{layout.label + " is not an object", ownerOffset};
  const NrbfObject& object = *value.object;
  if (object.kind != NrbfObject::Kind::Class || object.className != layout.className) {
    throw DecodeError{layout.label + " is " + Found(object) + ", not the class the game writes", object.offset};
  }
  if (object.libraryName != layout.libraryName) {
    throw DecodeError{layout.label + " comes from another library (" +
                          (object.libraryName.empty() ? std::string("the core library") : Shown(object.libraryName)) +
                          ")",
                      object.offset};
  }
  // Two passes are needed. This one finds unknown and wrongly typed members but lets a repeated
  // one through; the next counts each expected member and so finds repeated and missing ones.
  for (const engine::NrbfMember& member : object.members) {
    const MemberLayout* expected = nullptr;
    for (const MemberLayout& candidate : layout.members) {
      if (candidate.name == member.name) expected = &candidate;
    }
    if (expected == nullptr) {
      throw DecodeError{layout.label + " has an unknown member " + Shown(member.name), object.offset};
    }
    if (!(member.type == expected->type)) {
      throw DecodeError{layout.label + " member " + expected->name + " is not typed as the game writes it",
                        object.offset};
    }
  }
  for (const MemberLayout& expected : layout.members) {
    const auto count = std::count_if(object.members.begin(), object.members.end(),
                                     [&](const engine::NrbfMember& member) { return member.name == expected.name; });
    // Applies to optional members too: KeyValuePairs may be absent, but not present twice, as it
    // would be unclear which one holds the balances.
    if (count > 1) throw DecodeError{layout.label + " has the member " + expected.name + " twice", object.offset};
    if (count == 0 && !expected.optional) {
      throw DecodeError{layout.label + " lacks the member " + expected.name, object.offset};
    }
  }
  // From here on, callers may use FindMember for a required member without a null check. An
  // optional member still needs one.
  return object;
}

// The first object of the stream that the record does not reach, or null.
// The game writes only what the record holds; an object left over means
// damage, e.g. an array length that no longer counts its elements.
const NrbfObject* FirstUnusedObject(const NrbfDocument& document) {
  std::set<const NrbfObject*> reached;
  // An explicit stack instead of recursion, so a long chain of objects in a damaged file cannot
  // exhaust the call stack.
  std::vector<const NrbfObject*> pending = {document.root};
  while (!pending.empty()) {
    const NrbfObject* object = pending.back();
    pending.pop_back();
    // An object seen before is skipped. Without this, objects that refer to each other would keep
    // the loop running forever.
    if (!reached.insert(object).second) continue;
    for (const engine::NrbfMember& member : object->members) {
      if (member.value.isObject()) pending.push_back(member.value.object);
    }
    for (const NrbfValue& element : object->elements) {
      if (element.isObject()) pending.push_back(element.object);
    }
  }
  for (const auto& object : document.objects) {
    if (!reached.contains(object.get())) return object.get();
  }
  return nullptr;
}

// The value of an Int32 member (RequireClass checked its type).
std::int32_t Int32Member(const NrbfObject& object, std::string_view name) {
  // The result of FindMember is used unchecked, so pass only a required member of an object that
  // RequireClass has accepted.
  return static_cast<std::int32_t>(object.FindMember(name)->value.integer);
}

std::optional<GameData::Accounts> ReadAccounts(const NrbfValue& value, std::size_t recordOffset) {
  if (value.isNull()) return std::nullopt;
  const SaveLayout& layout = Layout();
  const NrbfObject& dictionary = RequireClass(value, layout.dictionary, recordOffset);
  // Called only for its checks; nothing in the comparer is kept.
  RequireClass(dictionary.FindMember("Comparer")->value, layout.comparer, dictionary.offset);
  const std::int32_t size = Int32Member(dictionary, "HashSize");
  if (size < 0) {
    throw DecodeError{"accounts HashSize is negative (" + std::to_string(size) + ")", dictionary.offset};
  }
  GameData::Accounts accounts;
  const engine::NrbfMember* pairsMember = dictionary.FindMember("KeyValuePairs");
  if (pairsMember == nullptr) {
    // A dictionary that never held anything: no buckets and no pairs.
    if (size == 0) return accounts;
    // A HashSize above 0 says that entries were stored. Returning an empty map here would silently
    // drop the balances, so a HashSize of 3 without pairs is an error.
    throw DecodeError{"accounts pairs are missing", dictionary.offset};
  }
  // Pairs beside a HashSize of 0 are read too (the runtime would drop them
  // without a word): they are the player's balances.
  const NrbfValue& pairsValue = pairsMember->value;
  // The order of the tests matters: the object pointer may be followed only once isObject() holds.
  if (!pairsValue.isObject() || pairsValue.object->kind != NrbfObject::Kind::Array ||
      !(pairsValue.object->elementType == layout.pairArrayElement)) {
    throw DecodeError{"accounts pairs are not an array of pairs",
                      pairsValue.isObject() ? pairsValue.object->offset : dictionary.offset};
  }
  const NrbfObject& pairs = *pairsValue.object;
  for (const NrbfValue& element : pairs.elements) {
    const NrbfObject& pair = RequireClass(element, layout.pair, pairs.offset);
    const NrbfObject& key = RequireClass(pair.FindMember("key")->value, layout.key, pair.offset);
    // The number is not compared with the known currencies, so a balance under an unlisted one is
    // kept.
    const auto currency = static_cast<Currency>(Int32Member(key, "value__"));
    // emplace leaves an existing entry alone and reports false. Ignoring that would keep the first
    // balance and lose the second without a word.
    if (!accounts.emplace(currency, Int32Member(pair, "value")).second) {
      throw DecodeError{"accounts holds the key " + std::to_string(static_cast<std::int32_t>(currency)) + " twice",
                        pair.offset};
    }
  }
  return accounts;
}

}  // namespace

// Grows from 3 until the size holds count. For 8 it goes from 3 to 7 (the first prime from 6 up),
// then to 17 (the first from 14 up), and returns 17.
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
  // Missing accounts are written as null, an empty map as a real dictionary with HashSize 0.
  // Merging the two cases would change what a decoded record holds.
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

// Sets data only after all the checks have passed; on a failure data stays empty and error says
// why.
GameDataCodec::DecodeResult GameDataCodec::Decode(std::span<const std::uint8_t> bytes) {
  DecodeResult result;
  engine::NrbfReadResult read = engine::NrbfReader::Read(bytes);
  if (!read.ok()) {
    result.error = read.error;
    return result;
  }
  const NrbfObject& root = *read.document->root;
  // Tested ahead of RequireClass to give a clearer message when the stream holds something else
  // entirely.
  if (root.kind != NrbfObject::Kind::Class || root.className != recordClassName) {
    const std::string found = root.kind == NrbfObject::Kind::Class ? Shown(root.className)
                              : root.kind == NrbfObject::Kind::Array ? "an array"
                                                                      : "a string";
    result.error = "the stream holds " + found + ", not " + std::string(recordClassName) + " at offset " +
                   std::to_string(root.offset);
    return result;
  }
  try {
    // Must come before the reads below, which take the members' presence and types for granted.
    RequireClass(NrbfValue::Of(read.document->root), Layout().record, root.offset);
    GameData data;
    data.accounts = ReadAccounts(root.FindMember("accounts")->value, root.offset);
    data.gameLevel = Int32Member(root, "gameLevel");
    data.playerStartLevel = Int32Member(root, "playerStartLevel");
    data.purchaseCount = Int32Member(root, "purchaseCount");
    data.battleCount = Int32Member(root, "battleCount");
    data.arenaBattleCount = Int32Member(root, "arenaBattleCount");
    // Runs after the reads, so a fault inside the record is reported first. It still precedes the
    // assignment to result.data, so leftover objects reject the whole save.
    if (const NrbfObject* unused = FirstUnusedObject(*read.document)) {
      throw DecodeError{"the stream holds " + Found(*unused) + " that the record does not use", unused->offset};
    }
    result.data = std::move(data);
  } catch (const DecodeError& error) {
    result.error = error.what + " at offset " + std::to_string(error.offset);
  }
  return result;
}

}  // namespace Orvik
