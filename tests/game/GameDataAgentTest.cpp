/*
 * Runs the save record's whole life against real files: creation on first run, save, load, delete,
 * and recovery when the file is damaged, out of range, or not a regular file. GameData::Agent
 * keeps its record in static state, so the fixture resets it around each test, and a test resets
 * it again midway when Init must read the disk instead of returning the record already held.
 * Checks compare three views: the live record, the file decoded separately through GameDataCodec,
 * and the folder listing. Captured error lines are counted too, so a recovery that stays silent or
 * reports twice fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"
#include "game/core/ProductIdentity.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/serialization/NrbfStreamBuilder.h"

namespace {

using engine::LogLevel;
using Orvik::Currency;
using Orvik::GameData;
using Orvik::GameDataCodec;
namespace fs = std::filesystem;

// A file that cannot be opened yields an empty vector, the same as an empty file, so a missing
// copy shows up as a mismatch against non-empty expected bytes.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation makes the file hold exactly these bytes even when a longer save stood there before.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(engine::Platform::persistentDataPath())) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no particular order, so the names are sorted to let tests compare
  // against a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// Tests list the data folder in full and expect exact contents, so a file that a test adds there
// has to be counted in its FolderEntries checks.
class GameDataAgent : public testing::Test {
 protected:
  void SetUp() override {
    engine::Platform::ResetStatics();
    GameData::Agent::ResetStatics();
  }
  // The record is static and would outlive the fixture; resetting here keeps it from reaching
  // whatever test runs next in the same process.
  void TearDown() override { GameData::Agent::ResetStatics(); }

  // The file on disk, decoded.
  static GameData Stored() {
    // Decodes straight from disk, without the Agent, so a change that only reached memory is not
    // mistaken for a saved one.
    GameDataCodec::DecodeResult result = GameDataCodec::Decode(FileBytes(GameData::Agent::savePath()));
    EXPECT_TRUE(result.data.has_value()) << result.error;
    // The default record stands in after a failed decode, so the test reports the decoder's error
    // and carries on instead of reading an empty optional.
    return result.data.value_or(GameData{});
  }

  // Built with the fixture, before SetUp runs, so it already captures when the test body starts.
  // Tests that count errors for one step clear it just before that step.
  engine::LogCapture log;
};

TEST_F(GameDataAgent, FirstRunCreatesAndSavesANewRecord) {
  EXPECT_EQ(GameData::Agent::data(), nullptr);
  EXPECT_FALSE(GameData::Agent::hasSavedData());
  EXPECT_EQ(GameData::Agent::savePath(), engine::Platform::persistentDataPath() / "GameData.dat");

  GameData* data = GameData::Agent::Init();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GameData::Agent::data(), data);
  EXPECT_EQ(GameData::Agent::Init(), data);  // a second Init keeps the record
  EXPECT_TRUE(GameData::Agent::hasSavedData());
  const GameData stored = Stored();
  EXPECT_EQ(stored.gameLevel, 1);
  EXPECT_EQ(stored.playerStartLevel, 1);
  ASSERT_TRUE(stored.accounts.has_value());
  EXPECT_TRUE(stored.accounts->empty());  // Finance adds the currencies
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"GameData.dat"});  // no temporary file left
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(GameDataAgent, SaveAndLoadKeepEveryField) {
  GameData* data = GameData::Agent::Init();
  // Gold is placed before None on purpose: the pairs must come back in this order, which the
  // vector comparison below checks along with the values.
  data->accounts = GameData::Accounts{{Currency::Gold, 480}, {Currency::None, 0}};
  data->gameLevel = 12;
  data->playerStartLevel = 4;
  data->purchaseCount = 3;
  data->battleCount = 15;
  data->arenaBattleCount = 2;
  ASSERT_TRUE(GameData::Agent::Save());

  // Drops the record from memory. Without this, Init would return the existing one and the file
  // would never be read.
  GameData::Agent::ResetStatics();
  ASSERT_EQ(GameData::Agent::data(), nullptr);
  GameData* loaded = GameData::Agent::Init();
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(loaded->accounts.has_value());
  EXPECT_EQ(std::vector(loaded->accounts->begin(), loaded->accounts->end()),
            (std::vector<std::pair<Currency, int>>{{Currency::Gold, 480}, {Currency::None, 0}}));
  EXPECT_EQ(loaded->gameLevel, 12);
  EXPECT_EQ(loaded->playerStartLevel, 4);
  EXPECT_EQ(loaded->purchaseCount, 3);
  EXPECT_EQ(loaded->battleCount, 15);
  EXPECT_EQ(loaded->arenaBattleCount, 2);

  // The reference file loads as written by the runtime.
  fs::copy_file(ORVIK_TEST_DATA_DIR "/nrbf/ref-typical.dat", GameData::Agent::savePath(),
                fs::copy_options::overwrite_existing);
  // Load replaces the record although one is already held, where Init would keep it. The checks
  // fetch it again through data() instead of using the earlier pointer.
  GameData::Agent::Load();
  EXPECT_EQ(GameData::Agent::data()->gameLevel, 7);
  EXPECT_EQ(GameData::Agent::data()->accounts->at(Currency::Gold), 1234);

  GameData::Agent::Delete();
  EXPECT_FALSE(GameData::Agent::hasSavedData());
  GameData::Agent::Delete();  // nothing left to delete: no error
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(GameDataAgent, UnreadableFilesAreKeptAsideAndANewRecordStarts) {
  std::vector<std::uint8_t> typical = ReadTestFile("ref-typical.dat");
  // Works on a copy, so each damaged case differs from the reference file in a single byte and the
  // cases do not add up.
  auto flipped = [&typical](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = typical;
    bytes[at] = value;
    return bytes;
  };
  struct Damaged {
    std::vector<std::uint8_t> bytes;
    std::string reason;
  };
  // The name offsets are the start of a name plus an index into it: 0x63 + 10 hits the D of
  // Orvik.GameData, giving GameXata; 0x76 + 7 hits the last letter of accounts, giving accountr;
  // 0x17 + 2 hits the second s of Assembly, giving Aszembly. Each reason is a fragment that must
  // appear in the logged error.
  const Damaged damaged[] = {
      {std::vector<std::uint8_t>(typical.begin(), typical.begin() + 900), "exceeds the 20 bytes left at offset 878"},
      {flipped(0x63 + 10, 'X'), "the stream holds Orvik.GameXata, not Orvik.GameData at offset 93"},
      // Read with defaults, these would lose the gold, the level or the pairs.
      {flipped(0x76 + 7, 'r'), "Orvik.GameData has an unknown member accountr at offset 93"},
      {flipped(0x17 + 2, 'z'), "Orvik.GameData comes from another library (Aszembly-CSharp, Version=0.0.0.0"},
      {flipped(0x503, 0), "the stream holds a System.Collections.Generic.KeyValuePair`2"},
      {{}, "truncated header"},
      {{'{', '"', 'g', 'o', 'l', 'd', '"', ':', '1', '}'}, "does not start with a header record at offset 0"},
  };
  const fs::path path = GameData::Agent::savePath();
  int copies = 0;
  for (const auto& [bytes, reason] : damaged) {
    SCOPED_TRACE(reason);
    // Forgets the record of the previous round, so Init has to read the bytes just written.
    GameData::Agent::ResetStatics();
    log.Clear();
    WriteBytes(path, bytes);

    GameData* data = GameData::Agent::Init();
    // Copies pile up across the rounds, so the counter is also the number the next copy must get:
    // .corrupt-1 in the first round, .corrupt-2 in the second.
    ++copies;

    // A fresh record is in play and on disk.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameLevel, 1);
    EXPECT_EQ(Stored().gameLevel, 1);
    // The damaged file is kept under the next free number; older copies stay.
    const fs::path copy = path.string() + ".corrupt-" + std::to_string(copies);
    EXPECT_EQ(FileBytes(copy), bytes);
    // Copy N must still hold the bytes of case N - 1. In the third round this rereads copies 1 and
    // 2 and compares them with damaged[0] and damaged[1].
    for (int older = 1; older < copies; ++older) {
      EXPECT_EQ(FileBytes(path.string() + ".corrupt-" + std::to_string(older)), damaged[older - 1].bytes);
    }
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameData: the save file " + path.string() + " cannot be read ("), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("kept it as GameData.dat.corrupt-" + std::to_string(copies)), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
  }
}

// A value play cannot reach is damage: the file is kept aside as a damaged
// one is, that value starts over and every other value is kept.
TEST_F(GameDataAgent, AValuePlayCannotReachIsKeptAsideAndMendedKeepingTheRest) {
  GameData sound = GameData::Create();
  sound.accounts = GameData::Accounts{{Currency::None, 0}, {Currency::Gold, 480}};
  sound.gameLevel = 12;
  sound.playerStartLevel = 4;
  sound.purchaseCount = 3;
  sound.battleCount = 15;
  sound.arenaBattleCount = 2;
  // spoil puts one bad value into a copy of the sound record; mended applies to another copy the
  // value that recovery should leave there. Any other difference from the sound record fails the
  // case.
  struct Case {
    const char* fault;
    void (*spoil)(GameData&);
    void (*mended)(GameData&);
  };
  // Levels start over at 1, counters and balances at 0. The values lie just past a limit, such as
  // 10000001 for a counter that ends at 10000000, or at the extremes of int.
  const Case cases[] = {
      {"gameLevel 2147483646 is outside 1..10000000", [](GameData& d) { d.gameLevel = 2147483646; },
       [](GameData& d) { d.gameLevel = 1; }},
      {"gameLevel 0 is outside 1..10000000", [](GameData& d) { d.gameLevel = 0; },
       [](GameData& d) { d.gameLevel = 1; }},
      {"playerStartLevel -1 is outside 1..10000000", [](GameData& d) { d.playerStartLevel = -1; },
       [](GameData& d) { d.playerStartLevel = 1; }},
      {"purchaseCount -3 is outside 0..10000000", [](GameData& d) { d.purchaseCount = -3; },
       [](GameData& d) { d.purchaseCount = 0; }},
      {"battleCount 10000001 is outside 0..10000000", [](GameData& d) { d.battleCount = GameData::maxCount + 1; },
       [](GameData& d) { d.battleCount = 0; }},
      {"arenaBattleCount -2147483648 is outside 0..10000000", [](GameData& d) { d.arenaBattleCount = INT_MIN; },
       [](GameData& d) { d.arenaBattleCount = 0; }},
      {"Gold balance -5 is outside 0..1200000000", [](GameData& d) { (*d.accounts)[Currency::Gold] = -5; },
       [](GameData& d) { (*d.accounts)[Currency::Gold] = 0; }},
      {"Gold balance 2147483647 is outside 0..1200000000", [](GameData& d) { (*d.accounts)[Currency::Gold] = INT_MAX; },
       [](GameData& d) { (*d.accounts)[Currency::Gold] = 0; }},
      {"None balance -1 is outside 0..1200000000", [](GameData& d) { (*d.accounts)[Currency::None] = -1; },
       [](GameData& d) { (*d.accounts)[Currency::None] = 0; }},
  };
  const fs::path path = GameData::Agent::savePath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    GameData::Agent::ResetStatics();
    // Frees the first number again, so each case expects its copy under .corrupt-1 and the message
    // can be compared in full.
    fs::remove(path.string() + ".corrupt-1");
    log.Clear();
    GameData damaged = sound;
    c.spoil(damaged);
    // The codec writes the out-of-range value as it stands; the range check happens when Init
    // loads the file.
    const std::vector<std::uint8_t> bytes = GameDataCodec::Encode(damaged);
    WriteBytes(path, bytes);

    GameData* data = GameData::Agent::Init();

    ASSERT_NE(data, nullptr);
    GameData expected = sound;
    c.mended(expected);
    // Comparing encoded bytes covers every stored field and the order of the accounts at once. The
    // next check does the same for the file, since the mended record must be saved too.
    EXPECT_EQ(GameDataCodec::Encode(*data), GameDataCodec::Encode(expected));
    EXPECT_EQ(GameDataCodec::Encode(Stored()), GameDataCodec::Encode(expected));
    EXPECT_EQ(FileBytes(path.string() + ".corrupt-1"), bytes);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "GameData: the save file " + path.string() + " holds values the game cannot reach (" +
                             c.fault +
                             "); kept it as GameData.dat.corrupt-1 and reset those values to their first-run values "
                             "and kept the others");
  }

  // Values at the ends of their ranges are play's own: they load untouched.
  GameData edge = sound;
  edge.gameLevel = GameData::maxCount;
  edge.purchaseCount = 0;
  (*edge.accounts)[Currency::Gold] = GameData::maxBalance;
  GameData::Agent::ResetStatics();
  fs::remove(path.string() + ".corrupt-1");
  log.Clear();
  WriteBytes(path, GameDataCodec::Encode(edge));
  EXPECT_EQ(GameDataCodec::Encode(*GameData::Agent::Init()), GameDataCodec::Encode(edge));
  // No line at any level, not just no error: a value exactly on its limit must not even cause a
  // warning.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"GameData.dat"});
}

TEST_F(GameDataAgent, ADanglingLinkNamedLikeACopyIsNotReplaced) {
  const fs::path path = GameData::Agent::savePath();
  const fs::path link = path.string() + ".corrupt-1";
  // The target does not exist, so a check that follows links would report this name as free. The
  // copy must go to .corrupt-2 instead.
  fs::create_symlink("elsewhere.dat", link);
  WriteBytes(path, {1, 2, 3});
  ASSERT_NE(GameData::Agent::Init(), nullptr);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "elsewhere.dat");
  EXPECT_EQ(FileBytes(path.string() + ".corrupt-2"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(GameDataAgent, AFailedSaveLeavesTheTargetAsItWas) {
  // The save path is a folder: the rename cannot replace it.
  const fs::path path = GameData::Agent::savePath();
  fs::create_directory(path);
  WriteBytes(path / "inside", {1, 2, 3});
  GameData::Agent::ResetStatics();
  GameData* data = GameData::Agent::Init();  // moves the folder aside as unreadable and saves a new record
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(fs::is_directory(path.string() + ".corrupt-1"));
  EXPECT_TRUE(fs::is_regular_file(path));

  // Init has just put a regular file here. It is swapped for a folder with content so that the
  // Save below, unlike Init, meets an obstacle at the target.
  fs::remove(path);
  fs::create_directory(path);
  WriteBytes(path / "inside", {1, 2, 3});
  log.Clear();
  EXPECT_FALSE(GameData::Agent::Save());
  EXPECT_EQ(FileBytes(path / "inside"), (std::vector<std::uint8_t>{1, 2, 3}));
  // The listing shows that the failed save removed its temporary file and that Save, unlike Init,
  // moved nothing aside.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"GameData.dat", "GameData.dat.corrupt-1"}));
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("GameData: could not save " + path.string() + ": ", 0), 0u) << errors[0];
}

TEST_F(GameDataAgent, AFailedSaveInAReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  GameData* data = GameData::Agent::Init();
  const std::vector<std::uint8_t> before = FileBytes(GameData::Agent::savePath());
  // Makes the record in memory differ from the one on disk, so a write that got through would
  // change the bytes compared below.
  data->gameLevel = 99;
  const fs::path folder = engine::Platform::persistentDataPath();
  // Without write permission on the folder, no file can be created or renamed in it, although the
  // existing save can still be read.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const bool saved = GameData::Agent::Save();
  // Permissions come back before any check runs, so the folder is writable again whatever the
  // outcome.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(GameData::Agent::savePath()), before);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"GameData.dat"});
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// A FIFO or a link planted at the save file is neither waited on nor
// followed: it is kept aside as unreadable and a regular file takes its place.
TEST_F(GameDataAgent, APlantedFifoOrLinkIsKeptAsideWithoutAHangOrAWriteOutside) {
  const fs::path path = GameData::Agent::savePath();
  const fs::path outside = engine::Platform::persistentDataPath() / "outside.dat";
  WriteBytes(outside, {7, 7, 7});
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "link");
    GameData::Agent::ResetStatics();
    // Removes the name itself, never what a link points to, so outside.dat stays in place between
    // the rounds.
    fs::remove(path);
    if (fifo) {
      // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
      // a plain open in Init would hang the test.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_symlink(outside, path);
    }
    log.Clear();
    ASSERT_NE(GameData::Agent::Init(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // symlink_status looks at the entry itself. Following the link would report outside.dat as a
    // regular file and pass even if the link were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(FileBytes(outside), (std::vector<std::uint8_t>{7, 7, 7}));
  }
}

// ORVIK_DATA_DIR naming a file: the save is skipped with an error line, the
// record stays in memory, and nothing lands in the current folder.
TEST_F(GameDataAgent, ADataFolderThatIsAFileSkipsTheSaveAndKeepsTheRecord) {
  const fs::path file = engine::Platform::persistentDataPath() / "not-a-folder";
  WriteBytes(file, {1});
  engine::testing::ScopedEnv data("ORVIK_DATA_DIR", file.c_str());
  engine::Platform::SetIdentity(Orvik::ProductIdentity());
  engine::Platform::SetPersistentDataPath({});
  GameData* record = GameData::Agent::Init();
  // Init hands out a record even though the data folder is unusable, so play can go on without a
  // save.
  ASSERT_NE(record, nullptr);
  record->gameLevel = 42;
  // Discards whatever Init logged, so the count below belongs to this one Save.
  log.Clear();
  EXPECT_FALSE(GameData::Agent::Save());
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(GameData::Agent::data()->gameLevel, 42);
  EXPECT_EQ(FileBytes(file), (std::vector<std::uint8_t>{1}));
  // A relative path, so this looks in the current folder, where a save with no usable data folder
  // might otherwise end up.
  EXPECT_FALSE(fs::exists("GameData.dat"));
}

}  // namespace
