/*
 * Checks that preferences survive on disk and that damaged input never takes good data with it.
 * The file store tests write through one FilePreferenceStore and read back through a second one on
 * the same path, so a value seen there must have come from the file. Damage tests put raw text in
 * place first, then compare what loads, what is logged and which copy is kept aside. LogCapture is
 * created before the store under test, because loading is itself what logs. MemoryPreferenceStore
 * is held to the same rules on types and bounds without a disk.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ReadText;
using engine::testing::TempFolder;
using engine::testing::WriteText;

// A preferences file as the store writes it, around the given "values" text.
std::string Framed(const std::string& values) {
  // The text is spliced in as it stands, with no escaping or checking, so a caller can frame
  // broken or badly typed values inside an otherwise correct file.
  return R"({"format":"orvik-preferences","version":1,"values":)" + values + "}";
}

TEST(FilePreferenceStore, BothTypesShareOneFileAndSurviveANewInstance) {
  TempFolder folder;
  auto file = folder / "preferences.json";
  {
    // The inner block ends this store's life before the file is listed and reread.
    FilePreferenceStore store(file);
    store.SetString("InitialVersion", "1.2.0");
    store.SetInt("GameSfxOn", 1);
    // The two ends of the int range would show any narrowing or rounding on the way through the
    // JSON text.
    store.SetInt("Low", INT_MIN);
    store.SetInt("High", INT_MAX);
    // The quotes and line breaks must be escaped in JSON, in the key as well as in the value, and
    // the last two bytes are one UTF-8 character that must come back unchanged.
    store.SetString("Odd \"key\"\n", "line one\nline two \xC3\xA9");
    store.SetInt("Gone", 3);
    store.DeleteKey("Gone");
  }
  // Comparing the whole listing also proves that saving left no helper file behind.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"preferences.json"});

  LogCapture log;
  FilePreferenceStore reread(file);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(reread.GetString("InitialVersion"), "1.2.0");
  EXPECT_EQ(reread.GetInt("GameSfxOn"), 1);
  EXPECT_EQ(reread.GetInt("Low"), INT_MIN);
  EXPECT_EQ(reread.GetInt("High"), INT_MAX);
  EXPECT_EQ(reread.GetString("Odd \"key\"\n"), "line one\nline two \xC3\xA9");
  EXPECT_FALSE(reread.HasKey("Gone"));

  // A key keeps its type: reading it as the other type gives the fallback.
  EXPECT_EQ(reread.GetInt("InitialVersion", 7), 7);
  // The stored value is the int 1, so a store that converted between types would give "1" here and
  // not the fallback.
  EXPECT_EQ(reread.GetString("GameSfxOn", "none"), "none");
  EXPECT_EQ(reread.GetInt("Missing", -1), -1);

  // No Save follows: the new instance on the next line sees the emptied file only if DeleteAll
  // writes by itself.
  reread.DeleteAll();
  EXPECT_FALSE(FilePreferenceStore(file).HasKey("GameSfxOn"));
}

TEST(FilePreferenceStore, MissingFileIsAnEmptyStoreWithoutComplaint) {
  TempFolder folder;
  LogCapture log;
  FilePreferenceStore store(folder / "preferences.json");
  EXPECT_FALSE(store.HasKey("UserID"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(folder.Entries().empty());  // nothing written until a change
}

TEST(FilePreferenceStore, DamagedFileGivesDefaultsAndOneWarning) {
  // This file would load without complaint; the truncated case uses its first half, which ends in
  // the middle of the JSON.
  const std::string good = Framed(R"({"GameSfxOn":{"type":"int","value":1}})");
  // The content is written to disk as it is, and the fault is a piece of text that the single
  // warning must contain.
  struct Case {
    const char* name;
    std::string content;
    const char* fault;
  };
  // The binary case gives its length of 4 because its first byte is NUL, where a plain C string
  // would end. 4294967296 is 2 to the power 32, so a reader that cut it to 32 bits would accept it
  // as 0. The nested case opens 100 arrays inside the outer object, well past the limit of 64.
  // Cases with a wrong format or version lose even well-formed values, while faults inside one
  // entry are counted as malformed entries.
  const std::vector<Case> cases = {
      {"empty", "", "empty file"},
      {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
      {"garbage", "GameSfxOn=1\n", "not valid JSON"},
      {"binary", std::string("\0\xff\x01\x7f", 4), "not valid JSON"},
      {"top level array", "[1, 2]", "top level is not an object"},
      {"no format", R"({"version":1,"values":{"GameSfxOn":{"type":"int","value":1}}})", "no \"format\""},
      {"another format", R"({"format":"other","version":1,"values":{}})", "\"format\" is not \"orvik-preferences\""},
      {"format as a number", R"({"format":7,"version":1,"values":{}})", "\"format\" is not"},
      {"no version", R"({"format":"orvik-preferences","values":{"GameSfxOn":{"type":"int","value":1}}})",
       "no \"version\""},
      {"a newer version", R"({"format":"orvik-preferences","version":2,"values":{}})", "\"version\" is not 1"},
      {"version as text", R"({"format":"orvik-preferences","version":"1","values":{}})", "\"version\" is not 1"},
      {"version 1.5", R"({"format":"orvik-preferences","version":1.5,"values":{}})", "\"version\" is not 1"},
      {"repeated key", Framed(R"({"GameSfxOn":{"type":"int","value":1},"GameSfxOn":{"type":"int","value":0}})"),
       "field \"values.GameSfxOn\": the key is listed twice"},
      {"number out of range", Framed(R"({"GameSfxOn":{"type":"int","value":1e400}})"), "is out of range"},
      {"deep nesting", Framed(std::string(100, '[') + std::string(100, ']')), "nested deeper than 64 levels"},
      {"values not an object", Framed(R"([{"type":"int","value":1}])"), "no \"values\" object"},
      {"int holding text", Framed(R"({"GameSfxOn":{"type":"int","value":"1"}})"), "1 malformed entry"},
      {"string holding a number", Framed(R"({"UserID":{"type":"string","value":12}})"), "1 malformed entry"},
      {"int out of range", Framed(R"({"GameSfxOn":{"type":"int","value":4294967296}})"), "1 malformed entry"},
      {"fractional int", Framed(R"({"GameSfxOn":{"type":"int","value":1.5}})"), "1 malformed entry"},
      {"unknown type", Framed(R"({"GameSfxOn":{"type":"bool","value":true}})"), "1 malformed entry"},
      {"bare value", Framed(R"({"GameSfxOn":1})"), "1 malformed entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case means the copy kept aside is numbered 1 every time.
    TempFolder folder;
    auto file = folder / "preferences.json";
    WriteText(file, c.content);

    LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("GameSfxOn"));
    EXPECT_FALSE(store.HasKey("UserID"));
    // This has to be an ASSERT, since the lines below index the first log entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.fault), std::string::npos) << log.lines()[0].text;
    // Kept aside before anything is written (an empty file holds nothing to keep).
    if (c.content.empty()) {
      EXPECT_EQ(ReadText(file), c.content);
    } else {
      EXPECT_EQ(ReadText(folder / "preferences.json.corrupt-1"), c.content);
      EXPECT_NE(log.lines()[0].text.find("kept as preferences.json.corrupt-1"), std::string::npos);
    }

    // The first change after a bad load must replace the damaged file with a good one. The capture
    // is still running while the second store loads, so a file that was still damaged would add a
    // second line.
    store.SetInt("HapticFeedback", 0);
    EXPECT_TRUE(FilePreferenceStore(file).HasKey("HapticFeedback"));
    EXPECT_EQ(log.lines().size(), 1u);  // the rewritten file reads cleanly
  }
}

TEST(FilePreferenceStore, KeepsTheGoodEntriesOfAPartlyDamagedFile) {
  TempFolder folder;
  auto file = folder / "preferences.json";
  // A text or key past the bounds is no preference: it would be copied into
  // every analytics line.
  const std::string hugeVersion(100000, '1');
  // One byte over the limit, the smallest key that must be refused.
  const std::string longKey(PreferenceValues::maxKeyBytes + 1, 'k');
  // Four of the six entries are bad: GameSfxOn has no value, InitialVersion is too long, the long
  // key is over its bound and HapticFeedback is a bare text. UserID and UISfxOn are sound and must
  // still load, although they stand among the bad ones.
  WriteText(file, Framed(R"({"UserID":{"type":"string","value":"abc"},"GameSfxOn":{"type":"int"},)"
                         R"("InitialVersion":{"type":"string","value":")" +
                         hugeVersion + R"("},")" + longKey + R"(":{"type":"int","value":1},)"
                         R"("UISfxOn":{"type":"int","value":0},"HapticFeedback":"on"})"));
  LogCapture log;
  FilePreferenceStore store(file);
  EXPECT_EQ(store.GetString("UserID"), "abc");
  // The stored value is 0, so the fallback of 5 tells a loaded entry from a missing one.
  EXPECT_EQ(store.GetInt("UISfxOn", 5), 0);
  EXPECT_FALSE(store.HasKey("GameSfxOn"));
  EXPECT_FALSE(store.HasKey("HapticFeedback"));
  EXPECT_FALSE(store.HasKey("InitialVersion"));
  EXPECT_FALSE(store.HasKey(longKey));
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("4 malformed entries"), std::string::npos)
      << log.Texts(LogLevel::Warning)[0];
  EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.corrupt-1"));

  // The longest text and key still fit.
  const std::string longestText(PreferenceValues::maxTextBytes, 't');
  const std::string longestKey(PreferenceValues::maxKeyBytes, 'k');
  // Both bounds are inclusive: exactly the maximum is stored and read back, and the log count
  // below stays at the one warning from the load.
  store.SetString(longestKey, longestText);
  EXPECT_EQ(FilePreferenceStore(file).GetString(longestKey), longestText);
  EXPECT_EQ(log.lines().size(), 1u);
}

// What a load would refuse is never stored, so the file always reads back.
TEST(MemoryPreferenceStore, ATextOrKeyPastTheBoundsIsRefusedWithAnErrorAndNothingChanges) {
  MemoryPreferenceStore store;
  store.SetString("InitialVersion", "1.0.0");
  LogCapture log;
  store.SetString("InitialVersion", std::string(PreferenceValues::maxTextBytes + 1, '1'));
  store.SetInt(std::string(PreferenceValues::maxKeyBytes + 1, 'k'), 1);
  EXPECT_EQ(store.GetString("InitialVersion"), "1.0.0");
  EXPECT_EQ(store.values().all().size(), 1u);
  // Only the first SetString counts as a write; the two refused calls leave the count alone and
  // log one error each.
  EXPECT_EQ(store.writeCount, 1);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

// A link or FIFO planted at the file is neither followed nor waited on: it
// is moved aside as damaged and the next write makes a regular file.
TEST(FilePreferenceStore, APlantedLinkOrFifoIsKeptAsideAndNothingOutsideIsWritten) {
  TempFolder folder;
  auto file = folder / "preferences.json";
  const std::string outside = Framed(R"({"UserID":{"type":"string","value":"theirs"}})");
  WriteText(folder / "outside.json", outside);
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "fifo" : "link");
    // Clears the regular file that the first pass left. On a symbolic link this would remove the
    // link and not its target.
    std::filesystem::remove(file);
    if (fifo) {
      // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
      // opened it would hang the test here.
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(folder / "outside.json", file);
    }
    LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("UserID"));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    store.SetString("UserID", "ours");
    EXPECT_EQ(ReadText(folder / "outside.json"), outside);
    // symlink_status looks at the entry itself. Plain status would follow a link to outside.json
    // and report a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(FilePreferenceStore(file).GetString("UserID"), "ours");
  }
}

TEST(FilePreferenceStore, FailedWritesKeepValuesAndReportOncePerRun) {
  TempFolder folder;
  auto dataFolder = folder / "data";
  std::filesystem::create_directory(dataFolder);
  FilePreferenceStore store(dataFolder / "preferences.json");
  // This remove deletes only an empty folder, which holds because opening a store writes nothing.
  // From here on each write fails, as the parent folder is gone.
  std::filesystem::remove(dataFolder);

  LogCapture log;
  store.SetInt("GameSfxOn", 1);
  store.SetString("UserID", "abc");
  EXPECT_EQ(store.GetInt("GameSfxOn"), 1);
  EXPECT_EQ(store.GetString("UserID"), "abc");
  // Two changes failed to reach the disk, yet only the first is reported.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);

  std::filesystem::create_directory(dataFolder);
  // Save writes the values held in memory, so the ones set while the folder was missing reach the
  // file now.
  store.Save();
  EXPECT_EQ(FilePreferenceStore(dataFolder / "preferences.json").GetString("UserID"), "abc");
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(MemoryPreferenceStore, BehavesLikeTheFileStoreAndCountsWrites) {
  MemoryPreferenceStore store;
  store.SetInt("GameSfxOn", 1);
  store.SetString("UserID", "abc");
  EXPECT_EQ(store.GetString("GameSfxOn", "x"), "x");
  EXPECT_EQ(store.GetInt("GameSfxOn"), 1);
  store.DeleteKey("Absent");  // no change, no write
  store.DeleteKey("UserID");
  EXPECT_FALSE(store.HasKey("UserID"));
  store.Save();
  // The four writes are SetInt, SetString, the DeleteKey of UserID and the explicit Save, which
  // counts even though nothing changed since.
  EXPECT_EQ(store.writeCount, 4);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("GameSfxOn"));
}

}  // namespace
}  // namespace engine
