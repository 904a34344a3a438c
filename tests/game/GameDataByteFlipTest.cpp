// Damage the reference saves one byte at a time: the reader must refuse every
// flip in a name, and any flip outside the stored values either is refused or
// reads back the very same record. Nothing may read as another record with a
// default in place of what the player earned.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"
#include "tests/engine/serialization/NrbfStreamBuilder.h"

namespace {

using Orvik::Currency;
using Orvik::GameData;
using Orvik::GameDataCodec;

bool SameRecord(const GameData& a, const GameData& b) {
  return a.accounts == b.accounts && a.gameLevel == b.gameLevel && a.playerStartLevel == b.playerStartLevel &&
         a.purchaseCount == b.purchaseCount && a.battleCount == b.battleCount &&
         a.arenaBattleCount == b.arenaBattleCount;
}

// Every place in `bytes` where one of the names of the game's layout stands.
std::set<std::size_t> NameBytes(const std::vector<std::uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  const std::string names[] = {
      std::string(GameDataCodec::libraryName),
      std::string(GameDataCodec::recordClassName),
      std::string(GameDataCodec::currencyClassName),
      "System.Collections.Generic.Dictionary`2[[",
      "System.Collections.Generic.EnumEqualityComparer`1[[",
      "System.Collections.Generic.KeyValuePair`2[[",
      "],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]",
      "accounts", "gameLevel", "playerStartLevel", "purchaseCount", "battleCount", "arenaBattleCount",
      "Version", "Comparer", "HashSize", "KeyValuePairs", "key", "value__",
  };
  std::set<std::size_t> positions;
  for (const std::string& name : names) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      for (std::size_t i = 0; i < name.size(); ++i) positions.insert(at + i);
    }
  }
  return positions;
}

// The bytes that hold the record's values: those that change when one value
// of the record is changed and it is written again.
std::set<std::size_t> ValueBytes(const GameData& record) {
  const std::vector<std::uint8_t> reference = GameDataCodec::Encode(record);
  std::vector<std::function<void(GameData&)>> changes = {
      [](GameData& g) { g.gameLevel = ~g.gameLevel; },
      [](GameData& g) { g.playerStartLevel = ~g.playerStartLevel; },
      [](GameData& g) { g.purchaseCount = ~g.purchaseCount; },
      [](GameData& g) { g.battleCount = ~g.battleCount; },
      [](GameData& g) { g.arenaBattleCount = ~g.arenaBattleCount; },
  };
  for (std::size_t index = 0; index < record.accounts->size(); ++index) {
    changes.push_back([index](GameData& g) {  // the balance
      auto it = std::next(g.accounts->begin(), static_cast<std::ptrdiff_t>(index));
      it->second = ~it->second;
    });
    changes.push_back([index](GameData& g) {  // the currency, in the same place
      GameData::Accounts changed;
      std::size_t i = 0;
      for (const auto& [currency, balance] : *g.accounts) {
        changed.insert({i++ == index ? static_cast<Currency>(~static_cast<int>(currency)) : currency, balance});
      }
      g.accounts = changed;
    });
  }
  std::set<std::size_t> positions;
  for (const auto& change : changes) {
    GameData changed = record;
    change(changed);
    const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(changed);
    EXPECT_EQ(bytes.size(), reference.size());
    for (std::size_t i = 0; i < bytes.size() && i < reference.size(); ++i) {
      if (bytes[i] != reference[i]) positions.insert(i);
    }
  }
  return positions;
}

TEST(GameDataByteFlip, AFlipInANameIsRefused) {
  // One pair and two; the other files have the layout of the typical one.
  for (const char* file : {"ref-typical.dat", "ref-no-gold.dat"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> reference = ReadTestFile(file);
    const std::set<std::size_t> names = NameBytes(reference);
    ASSERT_GT(names.size(), 1000u) << "the names make up most of a save";
    for (const std::size_t at : names) {
      for (const std::uint8_t mask : {0x01, 0x20}) {
        std::vector<std::uint8_t> bytes = reference;
        bytes[at] ^= mask;
        const GameDataCodec::DecodeResult result = GameDataCodec::Decode(bytes);
        EXPECT_FALSE(result.data.has_value()) << "byte " << at << " ^ " << int(mask) << " was read";
        EXPECT_NE(result.error.find(" at offset "), std::string::npos) << result.error;
      }
    }
  }
}

TEST(GameDataByteFlip, AnyFlipOutsideTheValuesIsRefusedOrReadsTheSameRecord) {
  // The typical save holds every kind of record the game writes (a full
  // pair and one that reuses its metadata); the other files share its layout.
  for (const char* file : {"ref-typical.dat"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> reference = ReadTestFile(file);
    const GameDataCodec::DecodeResult original = GameDataCodec::Decode(reference);
    ASSERT_TRUE(original.data.has_value()) << original.error;
    ASSERT_EQ(GameDataCodec::Encode(*original.data), reference);
    const std::set<std::size_t> values = ValueBytes(*original.data);
    ASSERT_EQ(values.size() % 4, 0u) << "whole 32-bit values";

    int refused = 0;
    for (std::size_t at = 0; at < reference.size(); ++at) {
      if (values.contains(at)) continue;
      for (int bit = 0; bit < 8; ++bit) {
        std::vector<std::uint8_t> bytes = reference;
        bytes[at] ^= static_cast<std::uint8_t>(1u << bit);
        const GameDataCodec::DecodeResult result = GameDataCodec::Decode(bytes);
        if (!result.data) {
          ++refused;
          continue;
        }
        EXPECT_TRUE(SameRecord(*result.data, *original.data)) << "byte " << at << " bit " << bit;
      }
    }
    EXPECT_GT(refused, 0);
  }
}

TEST(GameDataByteFlip, BytesAfterTheEndRecordAreIgnored) {
  std::vector<std::uint8_t> bytes = ReadTestFile("ref-typical.dat");
  const GameDataCodec::DecodeResult original = GameDataCodec::Decode(bytes);
  ASSERT_TRUE(original.data.has_value()) << original.error;
  bytes.insert(bytes.end(), {0x0B, 0x00, 0xFF, 'x'});
  const GameDataCodec::DecodeResult padded = GameDataCodec::Decode(bytes);
  ASSERT_TRUE(padded.data.has_value()) << padded.error;
  EXPECT_TRUE(SameRecord(*padded.data, *original.data));
}

}  // namespace
