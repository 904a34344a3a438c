// orvik-save: shows a save file as one line of JSON, or writes one from a
// JSON line, exactly as the game reads and writes it. The usage text below
// (kUsage) is what --help prints.

#include <cstdint>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/OutputFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/serialization/StrictJson.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvik::Currency;
using Orvik::GameData;
using Orvik::GameDataCodec;

// One MiB, the limit for both the save file Show reads and the standard input Write reads.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr const char* kUsage =
    "usage: orvik-save show PATH | orvik-save write PATH < record.json\n"
    "  show PATH    prints the save file's record as one line of JSON on standard output:\n"
    "               {\"accounts\": {CURRENCY: BALANCE, ...} or null, \"gameLevel\": N,\n"
    "               \"playerStartLevel\": N, \"purchaseCount\": N, \"battleCount\": N,\n"
    "               \"arenaBattleCount\": N}\n"
    "  write PATH   reads one such record from standard input (at most 1 MiB) and\n"
    "               replaces the save file with it, atomically, as the game writes it\n"
    "  --help, -h   prints this text\n"
    "A record is refused, with one error line, when it is not strict JSON (a key\n"
    "listed twice, nesting deeper than 64 levels), a field is missing, unknown or of\n"
    "the wrong kind, or holds a value the game does not run with (a negative balance\n"
    "or count, a level below 1). The file is left untouched then.\n"
    "Exit code: 0 when done; 1 when the record or the file is refused (unreadable,\n"
    "damaged, not a save record, not writable); 2 for a usage error (a wrong command\n"
    "or argument count, an output path that is a folder, a FIFO or a link, or in a\n"
    "missing folder).\n";

// The record's integer fields, in file order, with the least value the game
// runs with (it treats a smaller stored value as out of range).
struct IntField {
  const char* name;
  // A pointer to member, so ToJson and FromJson can reach the field as data.*field.field from one
  // shared table.
  int GameData::*field;
  int least;
};
// An entry added here becomes required in the JSON, is checked against its least value and is
// printed by ToJson. The usage text lists the fields by hand and has to be kept in step.
constexpr IntField kIntFields[] = {
    {"gameLevel", &GameData::gameLevel, 1},         {"playerStartLevel", &GameData::playerStartLevel, 1},
    {"purchaseCount", &GameData::purchaseCount, 0}, {"battleCount", &GameData::battleCount, 0},
    {"arenaBattleCount", &GameData::arenaBattleCount, 0},
};

int Fail(const std::string& message) {
  std::cerr << "orvik-save: " << message << "\n";
  return 1;
}

// A usage error: the message, then the usage text's first line.
int UsageError(const std::string& message) {
  // The + 1 keeps the newline that find stops at, so the message ends its line.
  const std::string_view usage = kUsage;
  std::cerr << "orvik-save: " << message << "\n" << usage.substr(0, usage.find('\n') + 1);
  return 2;
}

// Accepts an optional minus and decimal digits, with no plus sign or spaces. The longest value
// that fits, -2147483648, has 11 characters; the length limit also keeps the 64-bit sum far from
// overflowing. Leading zeros pass, so "1" and "01" both give 1.
std::optional<std::int32_t> ParseInt32Text(const std::string& text) {
  if (text.empty() || text.size() > 11) return std::nullopt;
  std::size_t i = text[0] == '-' ? 1 : 0;
  // A lone minus sign has no digits to read.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  // The sign is applied before the range check, because 2147483648 fits 32 bits only as a negative
  // number.
  if (text[0] == '-') value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// A plain number is taken as well as a name, so a currency that has no name here can still be
// written. One currency can therefore be spelt in more than one way, which FromJson has to catch.
std::optional<Currency> ParseCurrencyKey(const std::string& key) {
  if (key == "None") return Currency::None;
  if (key == "Gold") return Currency::Gold;
  if (std::optional<std::int32_t> number = ParseInt32Text(key)) return static_cast<Currency>(*number);
  return std::nullopt;
}

// A JSON integer that fits in 32 bits (floats, booleans and texts do not count).
std::optional<std::int32_t> AsInt32(const Json& value) {
  // Must come before is_number_integer, which is true for unsigned numbers as well. Read as a
  // signed 64-bit value, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
  }
  return std::nullopt;
}

// ordered_json keeps the order of insertion, so the accounts come first and the integers follow in
// table order. Absent accounts become null and an empty map becomes {}, a difference FromJson
// keeps on the way back.
Json ToJson(const GameData& data) {
  Json record = Json::object();
  if (data.accounts) {
    Json accounts = Json::object();
    for (const auto& [currency, balance] : *data.accounts) accounts[Orvik::ToString(currency)] = balance;
    record["accounts"] = accounts;
  } else {
    record["accounts"] = nullptr;
  }
  for (const IntField& field : kIntFields) record[field.name] = data.*field.field;
  return record;
}

// The record a JSON line describes, or the reason it describes none.
std::optional<GameData> FromJson(const Json& record, std::string& error) {
  if (!record.is_object()) {
    error = "the record must be a JSON object";
    return std::nullopt;
  }
  // Unknown keys are refused before missing ones are looked for, so a misspelt "gamelevel" is
  // reported as typed and not as a missing "gameLevel".
  for (const auto& [key, value] : record.items()) {
    bool known = key == "accounts";
    for (const IntField& field : kIntFields) known = known || key == field.name;
    if (!known) {
      error = "unknown field \"" + engine::Log::Escape(key) + "\"";
      return std::nullopt;
    }
  }
  GameData data;
  const auto accounts = record.find("accounts");
  if (accounts == record.end()) {
    error = "missing field \"accounts\"";
    return std::nullopt;
  }
  if (accounts->is_null()) {
    data.accounts.reset();
  } else if (accounts->is_object()) {
    // Creates the map even if no balance follows, so {} gives an empty map and not absent
    // accounts.
    data.accounts.emplace();
    for (const auto& [key, value] : accounts->items()) {
      const std::optional<Currency> currency = ParseCurrencyKey(key);
      if (!currency) {
        error = "unknown currency \"" + engine::Log::Escape(key) + "\"";
        return std::nullopt;
      }
      const std::optional<std::int32_t> balance = AsInt32(value);
      if (!balance) {
        error = "balance of \"" + engine::Log::Escape(key) + "\" is not a 32-bit integer";
        return std::nullopt;
      }
      if (*balance < 0) {
        error = "balance of \"" + engine::Log::Escape(key) + "\" must not be negative (got " + std::to_string(*balance) + ")";
        return std::nullopt;
      }
      // The strict parse in Write refuses a repeated key, but two different keys can still mean
      // one currency: "1" and "01" both parse to 1, and the second emplace then inserts nothing.
      if (!data.accounts->emplace(*currency, *balance).second) {
        error = "currency \"" + engine::Log::Escape(key) + "\" appears twice";
        return std::nullopt;
      }
    }
  } else {
    error = "field \"accounts\" must be an object or null";
    return std::nullopt;
  }
  // Every integer field must be present, so a default value of GameData never fills a gap
  // unnoticed.
  for (const IntField& field : kIntFields) {
    const auto value = record.find(field.name);
    if (value == record.end()) {
      error = std::string("missing field \"") + field.name + "\"";
      return std::nullopt;
    }
    const std::optional<std::int32_t> number = AsInt32(*value);
    if (!number) {
      error = std::string("field \"") + field.name + "\" is not a 32-bit integer";
      return std::nullopt;
    }
    // A gameLevel of 0 is below its least value 1 and gives "must be at least 1 (got 0)"; a
    // battleCount of -1 gives "must not be negative (got -1)".
    if (*number < field.least) {
      error = std::string("field \"") + field.name + "\" must " +
              (field.least == 0 ? "not be negative" : "be at least " + std::to_string(field.least)) + " (got " +
              std::to_string(*number) + ")";
      return std::nullopt;
    }
    data.*field.field = *number;
  }
  return data;
}

// Refusals go to standard error through Fail, so standard output carries either the one JSON line
// or nothing.
int Show(const std::string& path) {
  std::string error;
  std::optional<std::vector<std::uint8_t>> bytes = engine::ReadWholeFile(path, kMaxFileBytes, &error);
  if (!bytes) return Fail(path + ": " + error);
  GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(*bytes);
  if (!decoded.data) return Fail(path + ": not a save record: " + decoded.error);
  std::cout << ToJson(*decoded.data).dump() << "\n";
  return 0;
}

// Standard input up to `maxBytes`; nullopt when there is more.
std::optional<std::string> ReadStandardInput(std::size_t maxBytes) {
  std::string text;
  char chunk[4096];
  // A short last chunk makes read fail, yet gcount still tells how much arrived. For 5000 bytes
  // the first pass takes 4096, the second takes 904 through the gcount test, and the third finds 0
  // and ends the loop.
  while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
    // Tested after each chunk, so endless input is dropped soon after the limit; exactly maxBytes
    // is still accepted.
    if (text.size() > maxBytes) return std::nullopt;
  }
  return text;
}

// The file is not touched until the input has been read, checked and turned into a GameData, so a
// refused record leaves the old save in place.
int Write(const std::string& path) {
  const std::optional<std::string> input = ReadStandardInput(kMaxFileBytes);
  if (!input) return Fail("standard input is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  const std::string& text = *input;
  // Checked strictly first: a key listed twice, a number out of range or deep
  // nesting is refused. Then read again keeping the order of the keys, which
  // is the order of the balances in the file.
  const engine::StrictJson checked = engine::StrictJson::Parse(text);
  // rfind with position 0 tests whether the message starts with this text. Syntax errors get one
  // short line, while other refusals keep the parser's own reason.
  if (checked.error.rfind("not valid JSON", 0) == 0) return Fail("standard input is not valid JSON");
  if (!checked.error.empty()) return Fail("standard input: " + checked.error);
  // The false turns exceptions off; a failed parse then gives a discarded value, which the next
  // line tests.
  const Json record = Json::parse(text, nullptr, false);
  if (record.is_discarded()) return Fail("standard input is not valid JSON");
  std::string error;
  std::optional<GameData> data = FromJson(record, error);
  if (!data) return Fail(error);
  if (!engine::WriteFileAtomically(path, GameDataCodec::Encode(*data), &error)) return Fail(path + ": " + error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; with a second one, "--help" is treated as an
  // unknown command.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) return UsageError(argc < 3 ? "a command and a path are needed" : "too many arguments");
  const std::string_view command = argv[1];
  if (command == "show") return Show(argv[2]);
  if (command == "write") {
    // The output is checked before standard input is read.
    if (const std::string fault = OrvikCli::OutputFileFault(argv[2]); !fault.empty()) {
      // A bad output path found here exits with 2, whereas a write that fails later, inside Write,
      // exits with 1.
      return UsageError(std::string(argv[2]) + ": " + fault);
    }
    return Write(argv[2]);
  }
  return UsageError("unknown command \"" + engine::Log::Escape(command) + "\"");
}
