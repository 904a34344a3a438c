/*
 * Checks the save record codec against stored reference files and against streams altered on
 * purpose. Reference records pass through Encode and Decode separately, each held to the file and
 * not to the other's result. The variant test reads ref-typical.dat into an object graph, changes
 * it, writes it back to bytes and decodes those, while the last two tests edit or reorder the raw
 * bytes. The helpers share no state, so a change made for one case does not reach the next.
 * Offsets and sizes refer to the layout of ref-typical.dat, which is 1852 bytes long.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"
#include "tests/engine/serialization/NrbfStreamBuilder.h"

namespace {

using engine::NrbfDocument;
using engine::NrbfObject;
using engine::NrbfValue;
using Orvik::Currency;
using Orvik::GameData;
using Orvik::GameDataCodec;

// The five numbers are positional and share one type, so two swapped arguments still compile;
// their order is that of the assignments below. An empty optional stands for a record with no map,
// which is not the same as a map with no entries.
GameData Record(std::optional<GameData::Accounts> accounts, int gameLevel, int playerStartLevel, int purchaseCount,
                int battleCount, int arenaBattleCount) {
  GameData data;
  data.accounts = std::move(accounts);
  data.gameLevel = gameLevel;
  data.playerStartLevel = playerStartLevel;
  data.purchaseCount = purchaseCount;
  data.battleCount = battleCount;
  data.arenaBattleCount = arenaBattleCount;
  return data;
}

// Has to stay equal to the content of ref-typical.dat, since the reference test compares the two
// byte for byte. The numbers 7, 3, 2, 9 and 1 all differ, so a codec that mixes up two of these
// fields is noticed.
GameData Typical() { return Record(GameData::Accounts{{Currency::None, 0}, {Currency::Gold, 1234}}, 7, 3, 2, 9, 1); }

void ExpectSameRecord(const GameData& actual, const GameData& expected) {
  // A fatal assertion leaves only this function; the caller carries on. It must come first: with a
  // map expected and none decoded, the comparison below would dereference an empty optional.
  ASSERT_EQ(actual.accounts.has_value(), expected.accounts.has_value());
  if (expected.accounts) {
    // Compared as lists, so the order of the entries counts as well as their content. The round
    // brackets matter: with braces, std::vector would deduce a list that holds the two iterators.
    EXPECT_EQ(std::vector(actual.accounts->begin(), actual.accounts->end()),
              std::vector(expected.accounts->begin(), expected.accounts->end()));
  }
  EXPECT_EQ(actual.gameLevel, expected.gameLevel);
  EXPECT_EQ(actual.playerStartLevel, expected.playerStartLevel);
  EXPECT_EQ(actual.purchaseCount, expected.purchaseCount);
  EXPECT_EQ(actual.battleCount, expected.battleCount);
  EXPECT_EQ(actual.arenaBattleCount, expected.arenaBattleCount);
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failed decode the codec's
// error is in the test log and the caller gets a default record, so its own checks still run.
GameData DecodeOrFail(const std::vector<std::uint8_t>& bytes) {
  GameDataCodec::DecodeResult result = GameDataCodec::Decode(bytes);
  EXPECT_TRUE(result.data.has_value()) << result.error;
  return result.data.value_or(GameData{});
}

// The same data is the input of Encode and the expected result of Decode for its file.
struct ReferenceCase {
  const char* file;
  GameData data;
};

TEST(GameDataSaveFile, ReferenceFilesAreWrittenByteForByteAndReadFieldForField) {
  // The records range from zero balances and a map without Gold to 2147483647, the largest signed
  // 32-bit value, so a number that is cut short or misplaced changes the bytes.
  const ReferenceCase cases[] = {
      {"ref-first-run.dat", Record(GameData::Accounts{{Currency::None, 0}, {Currency::Gold, 0}}, 1, 1, 0, 0, 0)},
      {"ref-typical.dat", Typical()},
      {"ref-no-gold.dat", Record(GameData::Accounts{{Currency::None, 0}}, 7, 3, 2, 9, 1)},
      {"ref-large.dat", Record(GameData::Accounts{{Currency::None, 0}, {Currency::Gold, 2147483647}}, 2147483647,
                               2147483646, 305419896, 2000000000, 1000000000)},
  };
  for (const ReferenceCase& reference : cases) {
    SCOPED_TRACE(reference.file);
    const std::vector<std::uint8_t> bytes = ReadTestFile(reference.file);
    // Empty bytes end the whole test, not just this case, so the cases after it do not run.
    ASSERT_FALSE(bytes.empty());
    // Encode and Decode are each measured against the file. A plain round trip would miss a
    // mistake that both sides make in the same way.
    EXPECT_EQ(GameDataCodec::Encode(reference.data), bytes);
    ExpectSameRecord(DecodeOrFail(bytes), reference.data);
  }
}

TEST(GameDataSaveFile, EmptyAndNullMapsUseTheRuntimeForms) {
  // No map: an ObjectNull and no dictionary records.
  const std::vector<std::uint8_t> none = GameDataCodec::Encode(Record(std::nullopt, 7, 3, 2, 9, 1));
  // In the reference layout the root record ends at 0x1CB, which is 459. A null takes one byte
  // where the reference to the dictionary takes five, and the end record adds one: 459 - 4 + 1 =
  // 456.
  EXPECT_EQ(none.size(), 456u);
  EXPECT_FALSE(DecodeOrFail(none).accounts.has_value());

  // A map that never held anything: three members, HashSize 0, no pair array.
  const std::vector<std::uint8_t> empty = GameDataCodec::Encode(GameData::Create());
  // The size is what tells this form from the emptied one below, as both decode to a map that is
  // present and has no entries.
  EXPECT_EQ(empty.size(), 1027u);
  const GameData created = DecodeOrFail(empty);
  ASSERT_TRUE(created.accounts.has_value());
  EXPECT_TRUE(created.accounts->empty());
  EXPECT_EQ(created.gameLevel, 1);
  EXPECT_EQ(created.playerStartLevel, 1);

  // Filled and then emptied (as another writer leaves it): an empty pair array.
  engine::NrbfReadResult read = engine::NrbfReader::Read(ReadTestFile("ref-typical.dat"));
  ASSERT_TRUE(read.ok());
  // The lookups are followed unchecked, which relies on the reference file holding a map with
  // pairs. Clearing the elements keeps the array and the member that points to it, unlike the form
  // above.
  read.document->root->FindMember("accounts")->value.object->FindMember("KeyValuePairs")->value.object->elements.clear();
  const std::vector<std::uint8_t> emptied = engine::NrbfWriter::Write(*read.document);
  // The first pair's record starts at 0x5E9, just before its id at 0x5EA. Without the pairs the
  // stream stops there, at 1513 bytes, and the end record makes it 1514.
  EXPECT_EQ(emptied.size(), 1514u);
  const GameData cleared = DecodeOrFail(emptied);
  ASSERT_TRUE(cleared.accounts.has_value());
  EXPECT_TRUE(cleared.accounts->empty());
}

TEST(GameDataSaveFile, PairsFollowInsertionOrderAndBucketsGrowLikeTheRuntime) {
  // Gold inserted first is the first pair: its value sits where None's does
  // in the reference layout.
  const std::vector<std::uint8_t> bytes =
      GameDataCodec::Encode(Record(GameData::Accounts{{Currency::Gold, 5}, {Currency::None, 0}}, 1, 1, 0, 0, 0));
  std::int32_t firstValue = 0;
  // Copied because the offset is not a multiple of four. The value is the last field of the first
  // pair: 0x71D to 0x720, with the second pair starting at 0x721. The stream is little-endian, so
  // the check expects a host of the same byte order.
  std::memcpy(&firstValue, bytes.data() + 0x71D, 4);
  EXPECT_EQ(firstValue, 5);
  const GameData read = DecodeOrFail(bytes);
  EXPECT_EQ(read.accounts->begin()->first, Currency::Gold);

  // Each entry is a pair count and the expected HashSize. The size stays put until the count
  // exceeds it, then moves to the first prime not below its double: a fourth pair takes 3 to 7
  // (from 6), an eighth 7 to 17 (from 14), an eighteenth 17 to 37 (from 34).
  const std::pair<std::size_t, std::int32_t> sizes[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {5, 7},
                                                         {7, 7}, {8, 17}, {17, 17}, {18, 37}};
  for (auto [count, hashSize] : sizes) EXPECT_EQ(GameDataCodec::HashSizeFor(count), hashSize) << count;

  // Each pair past the second adds 26 bytes and unknown currencies survive.
  GameData::Accounts many;
  // Makes the keys 0, 3, 6, 9 and 12 with the balances 0 to 4, so a key and its balance differ in
  // every entry but the first.
  for (int value = 0; value < 5; ++value) many[static_cast<Currency>(value * 3)] = value;
  const std::vector<std::uint8_t> five = GameDataCodec::Encode(Record(many, 1, 1, 0, 0, 0));
  // A later pair reuses the class metadata of the first one. It takes 9 bytes for its record type
  // and two ids, 9 for those of its key, 4 for the key's number and 4 for the balance, 26 in all.
  // Three more pairs give 1852 + 78 = 1930.
  EXPECT_EQ(five.size(), 1852u + 3 * 26);
  const GameData readMany = DecodeOrFail(five);
  EXPECT_EQ(std::vector(readMany.accounts->begin(), readMany.accounts->end()), std::vector(many.begin(), many.end()));
}

// ---- streams other writers produce, and damaged records ----

NrbfDocument TypicalDocument() {
  // Reads the file again on each call, so every caller gets a graph of its own that it may alter
  // freely.
  engine::NrbfReadResult read = engine::NrbfReader::Read(ReadTestFile("ref-typical.dat"));
  EXPECT_TRUE(read.ok()) << read.error;
  return std::move(*read.document);
}

// Goes through the accounts member each time, so it needs that member to still hold an object. The
// reference points into the document and must not outlive it.
NrbfObject& Dictionary(NrbfDocument& document) { return *document.root->FindMember("accounts")->value.object; }

// The index is not checked. In the typical document 0 is the None pair and 1 the Gold pair.
NrbfObject& Pair(NrbfDocument& document, std::size_t index) {
  return *Dictionary(document).FindMember("KeyValuePairs")->value.object->elements[index].object;
}

// One alteration of the typical document and its outcome: either a record to compare with, or a
// refusal whose message must contain errorPart. The errorPart is read only when expected is empty.
struct VariantCase {
  const char* name;
  std::function<void(NrbfDocument&)> change;
  std::optional<GameData> expected;  // nullopt: must fail
  const char* errorPart = "";
};

// States an expected record as its difference from the typical one, so each case shows just the
// field it is about.
GameData TypicalWith(const std::function<void(GameData&)>& change) {
  GameData data = Typical();
  change(data);
  return data;
}

TEST(GameDataSaveFile, ReaderAcceptsOnlyTheGamesLayoutWhateverTheOrderOfItsMembers) {
  const std::string library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // The tail of a generic class name: it ends the type argument with its library and closes both
  // brackets, so a case only writes the part up to Orvik.Currency.
  const std::string currency = ", " + library + "]]";
  // Used both to add a member and to widen an existing one; its primitiveType also goes into the
  // value, so that declared type and value agree.
  const auto int64 = engine::NrbfMemberType::Primitive(engine::NrbfPrimitiveType::Int64);
  const VariantCase cases[] = {
      // Values and member order may differ.
      {"members in another order",
       [](NrbfDocument& d) { std::reverse(d.root->members.begin(), d.root->members.end()); }, Typical()},
      {"accounts null", [](NrbfDocument& d) { d.root->FindMember("accounts")->value = NrbfValue::Null(); },
       TypicalWith([](GameData& g) { g.accounts.reset(); })},
      {"pairs beside a HashSize of 0 keep their balances",
       [](NrbfDocument& d) { Dictionary(d).FindMember("HashSize")->value = NrbfValue::Int32(0); }, Typical()},
      {"a small HashSize is fine",
       [](NrbfDocument& d) { Dictionary(d).FindMember("HashSize")->value = NrbfValue::Int32(1); }, Typical()},
      {"another Version", [](NrbfDocument& d) { Dictionary(d).FindMember("Version")->value = NrbfValue::Int32(41); },
       Typical()},
      {"unknown currency value loads as is",
       [](NrbfDocument& d) { Pair(d, 1).FindMember("key")->value.object->members[0].value = NrbfValue::Int32(7); },
       TypicalWith([](GameData& g) {
         // Pair 1 gets the key 7 and keeps its balance of 1234, so a number without a name has to
         // come through unchanged and in the same place.
         g.accounts = GameData::Accounts{{Currency::None, 0}, {static_cast<Currency>(7), 1234}};
       })},
      // A name or a type that differs is a damaged file, not a record with defaults.
      {"an unknown member",
       [int64](NrbfDocument& d) { d.root->AddMember("futureField", int64, NrbfValue::Integer(int64.primitiveType, 99)); },
       std::nullopt, "Orvik.GameData has an unknown member futureField at offset 93"},
      {"a missing member",
       [](NrbfDocument& d) { std::erase_if(d.root->members, [](const auto& m) { return m.name == "gameLevel"; }); },
       std::nullopt, "Orvik.GameData lacks the member gameLevel at offset 93"},
      {"a misspelt member name", [](NrbfDocument& d) { d.root->FindMember("accounts")->name = "accounto"; },
       std::nullopt, "Orvik.GameData has an unknown member accounto"},
      {"a member twice",
       [](NrbfDocument& d) { d.root->AddMember("battleCount", engine::NrbfMemberType::Primitive(engine::NrbfPrimitiveType::Int32), NrbfValue::Int32(3)); },
       std::nullopt, "Orvik.GameData has the member battleCount twice"},
      {"another library", [](NrbfDocument& d) { d.root->libraryName = "Assembly-CSharq"; }, std::nullopt,
       "Orvik.GameData comes from another library (Assembly-CSharq)"},
      {"the currency from another library",
       [](NrbfDocument& d) { Pair(d, 0).FindMember("key")->value.object->libraryName = "Other"; }, std::nullopt,
       "accounts key comes from another library (Other)"},
      {"a misspelt enum member",
       [](NrbfDocument& d) { Pair(d, 0).FindMember("key")->value.object->members[0].name = "value_"; },
       std::nullopt, "accounts key has an unknown member value_"},
      {"another dictionary class",
       [](NrbfDocument& d) { Dictionary(d).className = "System.Collections.Generic.SortedDictionary`2"; },
       std::nullopt, "accounts is a System.Collections.Generic.SortedDictionary`2, not the class the game writes"},
      {"object comparer",
       [currency](NrbfDocument& d) {
         // Changes the class of the comparer object and leaves the declared type of the member
         // alone. The next case does the reverse, so each of the two checks is reached by itself.
         Dictionary(d).FindMember("Comparer")->value.object->className =
             "System.Collections.Generic.ObjectEqualityComparer`1[[Orvik.Currency" + currency;
       },
       std::nullopt, "accounts comparer is a System.Collections.Generic.ObjectEqualityComparer"},
      {"a comparer member typed otherwise",
       [currency](NrbfDocument& d) {
         // Here the object is the one the game writes and only the type declared for the member
         // differs, which is enough for a refusal.
         Dictionary(d).FindMember("Comparer")->type.className =
             "System.Collections.Generic.EqualityComparer`1+DefaultComparer[[Orvik.Currency" + currency;
       },
       std::nullopt, "accounts member Comparer is not typed as the game writes it"},
      {"a field of the wrong type",
       [](NrbfDocument& d) {
         // Type and value change together, so the writer gets a member that agrees with itself and
         // the refusal comes from the decoder's own check.
         auto* level = d.root->FindMember("gameLevel");
         level->type = engine::NrbfMemberType::String();
         level->value = NrbfValue::Of(&d.AddString("7"));
       },
       std::nullopt, "Orvik.GameData member gameLevel is not typed as the game writes it"},
      {"a wider integer",
       [int64](NrbfDocument& d) {
         // The number is still 9 and would fit in 32 bits. The declared width alone makes the
         // record unacceptable; it is not narrowed.
         auto* count = d.root->FindMember("battleCount");
         count->type = int64;
         count->value = NrbfValue::Integer(int64.primitiveType, 9);
       },
       std::nullopt, "Orvik.GameData member battleCount is not typed as the game writes it"},
      {"a pair class from elsewhere", [](NrbfDocument& d) { Pair(d, 0).className = "Orvik.Pair"; }, std::nullopt,
       "accounts pair is a Orvik.Pair, not the class the game writes"},
      // Values the game cannot have written.
      {"negative HashSize",
       [](NrbfDocument& d) { Dictionary(d).FindMember("HashSize")->value = NrbfValue::Int32(-1); }, std::nullopt,
       "accounts HashSize is negative (-1) at offset 459"},  // the dictionary's record
      {"duplicate keys",
       [](NrbfDocument& d) { Pair(d, 1).FindMember("key")->value.object->members[0].value = NrbfValue::Int32(0); },
       std::nullopt, "holds the key 0 twice"},
      {"pairs missing",
       [](NrbfDocument& d) { std::erase_if(Dictionary(d).members, [](const auto& m) { return m.name == "KeyValuePairs"; }); },
       std::nullopt, "pairs are missing"},
      {"no comparer", [](NrbfDocument& d) { Dictionary(d).FindMember("Comparer")->value = NrbfValue::Null(); },
       std::nullopt, "accounts comparer is not an object"},
      {"another record type", [](NrbfDocument& d) { d.root->className = "Orvik.PlayerSettings"; }, std::nullopt,
       "holds Orvik.PlayerSettings, not Orvik.GameData at offset 93"},
      {"a foreign name is shown short and on one line",
       [](NrbfDocument& d) { d.root->className = "Evil\nName" + std::string(5000, 'x'); }, std::nullopt,
       "holds Evil?Namexxx"},
      {"accounts not a dictionary",
       [](NrbfDocument& d) { d.root->FindMember("accounts")->value = NrbfValue::Of(&d.AddString("gold")); },
       std::nullopt, "accounts is a string, not the class the game writes"},
  };
  // Offsets in the expected messages are starts of records in the reference layout: 93 is 0x5D,
  // where the root begins, and 459 is 0x1CB, where the dictionary begins.
  for (const VariantCase& variant : cases) {
    SCOPED_TRACE(variant.name);
    NrbfDocument document = TypicalDocument();
    variant.change(document);
    // Goes back through bytes because Decode takes a stream, not a graph. The reader therefore
    // runs on each variant too.
    GameDataCodec::DecodeResult result = GameDataCodec::Decode(engine::NrbfWriter::Write(document));
    if (variant.expected) {
      // Must be fatal, since the next line dereferences the result.
      ASSERT_TRUE(result.data.has_value()) << result.error;
      ExpectSameRecord(*result.data, *variant.expected);
    } else {
      EXPECT_FALSE(result.data.has_value());
      // Besides the expected part, each refusal must name an offset, stay on one line and be
      // shorter than 200 characters. The class name with a line break and 5000 letters tests the
      // last two: the break is shown as a question mark and the name is cut.
      EXPECT_NE(result.error.find(variant.errorPart), std::string::npos) << result.error;
      EXPECT_NE(result.error.find(" at offset "), std::string::npos) << result.error;
      EXPECT_EQ(result.error.find('\n'), std::string::npos);
      EXPECT_LT(result.error.size(), 200u);
    }
  }
}

// Replaces the 32-bit value at `offset`, checking first that it is the
// expected one, so the fixture cannot drift from the reference layout.
void Patch(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t expected, std::int32_t value) {
  std::int32_t old = 0;
  std::memcpy(&old, bytes.data() + offset, 4);
  // On a mismatch this returns before the write, so the bytes stay as they were. The failure is
  // recorded, but the caller continues with its other patches.
  ASSERT_EQ(old, expected) << "at " << offset;
  std::memcpy(bytes.data() + offset, &value, 4);
}

TEST(GameDataSaveFile, ReaderFollowsIdsWhateverTheirNumbers) {
  // Positive ids for the inline pairs and keys, and library 2 renumbered 40.
  std::vector<std::uint8_t> bytes = ReadTestFile("ref-typical.dat");
  // An id and the references to it must change together. The first pair's id here and the metadata
  // reference at 0x726 both go from -6 to 6; the same holds for the key at 0x6F4 and 0x72F.
  Patch(bytes, 0x5EA, -6, 6);    // first pair
  Patch(bytes, 0x6F4, -7, 7);    // its key
  Patch(bytes, 0x722, -8, 8);    // second pair ...
  Patch(bytes, 0x726, -6, 6);    // ... reusing the first pair's metadata
  Patch(bytes, 0x72B, -9, 9);    // its key ...
  Patch(bytes, 0x72F, -7, 7);    // ... reusing the first key's metadata
  // The library's id follows the record type byte at 0x11. Its three users below must get the same
  // new number, or they would name a library that the stream does not define.
  Patch(bytes, 0x12, 2, 40);     // the library record
  Patch(bytes, 0x1AE, 2, 40);    // GameData's library
  Patch(bytes, 0x6EE, 2, 40);    // the key member's class library
  Patch(bytes, 0x715, 2, 40);    // Orvik.Currency's library
  ExpectSameRecord(DecodeOrFail(bytes), Typical());
}

TEST(GameDataSaveFile, ReaderAcceptsRecordsInAnotherOrder) {
  // The dictionary and its parts first, the library just before the array
  // that needs it, the root last (its accounts reference points back).
  const std::vector<std::uint8_t> typical = ReadTestFile("ref-typical.dat");
  // Takes the half-open range from `from` up to but not including `to`.
  auto slice = [&](std::size_t from, std::size_t to) {
    return std::vector<std::uint8_t>(typical.begin() + static_cast<std::ptrdiff_t>(from),
                                     typical.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // Each slice ends where the next begins, so together they hold every byte up to 0x73B exactly
  // once. The end record behind them is left out, because it must not land in the middle.
  const auto header = slice(0, 0x11), library = slice(0x11, 0x5D), root = slice(0x5D, 0x1CB),
             dictionary = slice(0x1CB, 0x463), comparer = slice(0x463, 0x4F9), pairs = slice(0x4F9, 0x73B);
  std::vector<std::uint8_t> bytes;
  // The header stays in front; the records after it are moved whole, with their ids unchanged, so
  // references can now point backward as well as forward.
  for (const auto* part : {&header, &dictionary, &comparer, &library, &pairs, &root}) {
    bytes.insert(bytes.end(), part->begin(), part->end());
  }
  // The record type that ends the stream, put back as the last byte.
  bytes.push_back(0x0B);
  ExpectSameRecord(DecodeOrFail(bytes), Typical());
}

}  // namespace
