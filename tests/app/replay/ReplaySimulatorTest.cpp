/*
 * Starts the simulator as a child process to record sessions and replay them, then judges each run
 * by its exit code, its standard output and its standard error. A replay exits with 0 when it
 * reaches the recorded state or plays a cut file to its last whole frame, with 1 when it plays but
 * ends in another state, and with 2 when it is refused. The reached state goes to standard output
 * as JSON and the messages go to standard error, so the two are checked apart. The tests are
 * compiled only when ORVIK_SIM_PATH is defined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentCopy.h"
#include "app/replay/Base64.h"
#include "app/replay/SettingsDigest.h"
#include "tests/game/SimulatorProcess.h"

// orvik-sim recording sessions headless and playing them back, as separate
// processes.
#ifdef ORVIK_SIM_PATH

namespace {

namespace fs = std::filesystem;

class ReplaySimulatorTest : public SimulatorProcess {
 protected:
  // The seed is always passed, so a session does not depend on a seed the simulator would pick. A
  // second of recording is 60 frames: 12 seconds give 720 and 8 give 480.
  SimulatorRun Record(const fs::path& file, const std::string& seconds, const std::vector<std::string>& env,
                      const std::string& seed = "1") const {
    return Run({"--record", file.string(), "--seconds", seconds, "--seed", seed}, env);
  }
  // No seed or length is given here: the file decides both, and the simulator refuses --seed or
  // --frames next to --replay.
  SimulatorRun Replay(const fs::path& file, const std::vector<std::string>& env) const {
    return Run({"--replay", file.string()}, env);
  }

  // Returns only lines that end in a newline; text after the last one is dropped. "a\nb" gives
  // just "a", and an empty text gives no lines, so a size check also proves that the last line was
  // finished.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; at = end + 1, end = text.find('\n', at)) {
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  // Puts a newline after every line, the last included, so it undoes Lines only for text that
  // ended in one.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  // Every file of a folder with its bytes.
  static std::map<std::string, std::string> FolderContent(const fs::path& path) {
    std::map<std::string, std::string> content;
    // Subfolders are not descended into. The map sorts by name, so two snapshots compare equal
    // whatever order the file system lists the entries in.
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
      content[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return content;
  }
};

TEST_F(ReplaySimulatorTest, ARecordedBattleReplaysHeadlessToTheRecordedState) {
  const fs::path file = folder / "battle.replay";
  const SimulatorRun recorded = Record(file, "12", BaseEnv(), "5");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_EQ(Lines(recorded.out).size(), 1u) << recorded.out;
  // With exceptions switched off, bad JSON yields a discarded value rather than a throw, and the
  // is_object check turns that into a readable failure.
  const nlohmann::json state = nlohmann::json::parse(recorded.out, nullptr, false);
  ASSERT_TRUE(state.is_object()) << recorded.out;
  EXPECT_EQ(state["frames"], 720);
  ASSERT_GE(state["characters"].size(), 2u) << "the player and its opponents are in the battle";
  EXPECT_EQ(state["characters"][0]["side"], "Player");
  for (const char* field : {"points", "rank", "battleLevel"}) {
    EXPECT_TRUE(state["characters"][0].contains(field)) << field;
  }

  // The battle was started by a tap on the battle button and played by the
  // autopilot through the event system: its presses and drags are in the
  // file, and nothing else drove the game.
  const std::string text = ReadFile(file);
  for (const char* part : {R"(["down",)", R"(["up",)", R"(["move",)"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.find(R"("send")"), std::string::npos);

  const SimulatorRun replayed = Replay(file, BaseEnv());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  // Compared as text, so even a last-digit drift in one printed number fails the test.
  EXPECT_EQ(replayed.out, recorded.out) << "the replay prints the state it reached, the recorded one";
  EXPECT_TRUE(TmpIsEmpty()) << "both runs removed their data folders";
}

TEST_F(ReplaySimulatorTest, AReplayWithChangedSettingsIsRefusedNamingBothDigests) {
  const fs::path file = folder / "short.replay";
  ASSERT_EQ(Record(file, "1", BaseEnv()).exitCode, 0);
  const fs::path content = OrvikReplayTest::CopyContent(folder);
  const fs::path game = content / "settings" / "GameSettings.json";
  nlohmann::json settings = OrvikReplayTest::ReadJson(game);
  // The new value is still a valid number, so the game could start with it and only the digest
  // comparison can refuse the replay.
  settings["postBattleTime"] = settings["postBattleTime"].get<double>() + 1.0;
  OrvikReplayTest::WriteText(game, settings.dump(2));
  const std::string recordedDigest = OrvikReplay::DigestSettings(Orvik::SettingsAssets::ContentDir()).value;
  const std::string changedDigest = OrvikReplay::DigestSettings(content).value;
  // If the two digests were equal, finding both in the message would prove nothing.
  ASSERT_NE(recordedDigest, changedDigest);

  std::vector<std::string> env = BaseEnv();
  env.push_back("ORVIK_CONTENT_DIR=" + content.string());
  const SimulatorRun run = Replay(file, env);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty()) << "nothing is played";
  EXPECT_NE(run.err.find("recorded with other settings"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(recordedDigest), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(changedDigest), std::string::npos) << run.err;

  // Settings the game cannot start with: the session never begins and leaves no file.
  settings["postBattleTime"] = "soon";
  OrvikReplayTest::WriteText(game, settings.dump(2));
  const fs::path never = folder / "never.replay";
  const SimulatorRun refused = Record(never, "1", env);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("postBattleTime"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(never));
}

TEST_F(ReplaySimulatorTest, ADamagedReplayIsRefusedAndATamperedOneDoesNotMatch) {
  const fs::path file = folder / "session.replay";
  ASSERT_EQ(Record(file, "8", BaseEnv()).exitCode, 0);
  const std::vector<std::string> lines = Lines(ReadFile(file));
  // 8 seconds at 60 frames give 480 frame lines; the header and the end line make 482.
  ASSERT_EQ(lines.size(), 482u) << "header, 480 frames, end";

  // Cut where a crash would cut it, within a line: the whole frames before it play.
  const fs::path cut = folder / "cut.replay";
  const std::string whole = ReadFile(file);
  const std::string half = whole.substr(0, whole.size() / 2);
  OrvikReplayTest::WriteText(cut, half);
  // Each whole line has one newline and the first belongs to the header, so a half with 241
  // newlines holds 240 whole frames. The unfinished last line has no newline and is not counted.
  const long wholeFrames = std::count(half.begin(), half.end(), '\n') - 1;
  SimulatorRun run = Replay(cut, BaseEnv());
  // A cut is reported on standard error but is not a failure.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out, nullptr, false).value("frames", -1), wholeFrames) << run.out;
  EXPECT_NE(run.err.find("cut.replay: the recording is cut short after frame " + std::to_string(wholeFrames)),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("played to its last frame (" + std::to_string(wholeFrames) + ")"), std::string::npos)
      << run.err;

  // A damaged line is not a cut.
  std::vector<std::string> broken = lines;
  broken[100] = "{\"f\":99,";
  OrvikReplayTest::WriteText(cut, Joined(broken));
  run = Replay(cut, BaseEnv());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("cut.replay: line 101: not valid JSON"), std::string::npos) << run.err;

  run = Replay(folder / "missing.replay", BaseEnv());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("missing.replay: cannot be read as a replay"), std::string::npos) << run.err;

  // A sound file whose thumb went elsewhere: it plays, and says where it parted.
  std::vector<std::string> tampered = lines;
  bool moved = false;
  for (std::string& line : tampered) {
    const size_t at = line.find(R"(["move",)");
    if (at == std::string::npos) continue;
    // The text found is 8 characters long, so x is where the first coordinate starts, and the
    // replacement runs up to the next comma. A line with ["move",12.5, becomes ["move",1000.5, and
    // stays valid JSON, so the file is played rather than refused. Only the first move of each
    // line is changed.
    const size_t x = at + 8;
    line.replace(x, line.find(',', x) - x, "1000.5");
    moved = true;
  }
  // Without a move in the recording the file would be unchanged and would match its recorded
  // state.
  ASSERT_TRUE(moved);
  const fs::path other = folder / "other.replay";
  OrvikReplayTest::WriteText(other, Joined(tampered));
  run = Replay(other, BaseEnv());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the replay did not reach the recorded state: "), std::string::npos) << run.err;
  EXPECT_TRUE(nlohmann::json::parse(run.out, nullptr, false).is_object()) << "the reached state is printed";
  EXPECT_TRUE(TmpIsEmpty());
}

// The player's progress decides where a battle starts; a recording made on
// a played data folder carries its files, and the replay plays on a copy.
TEST_F(ReplaySimulatorTest, ARecordingCarriesItsDataFolderAndTheReplayLeavesThatFolderAlone) {
  const fs::path played = folder / "played";
  fs::create_directories(played);
  std::vector<std::string> env = BaseEnv();
  env.push_back("ORVIK_DATA_DIR=" + played.string());
  // A short plain run fills the empty folder with a save and preferences, so the recording does
  // not start from nothing.
  ASSERT_EQ(Run({"--frames", "5"}, env).exitCode, 0);
  // Read before recording, because the recording session plays on this same folder and may change
  // the files, while the header must hold them as they were at its start.
  const std::string startSave = ReadFile(played / "GameData.dat");
  const std::string startPreferences = ReadFile(played / "preferences.json");
  ASSERT_FALSE(startSave.empty());
  const fs::path file = folder / "played.replay";
  const SimulatorRun recorded = Record(file, "6", env);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const nlohmann::json header = nlohmann::json::parse(Lines(ReadFile(file)).at(0));
  EXPECT_EQ(header["startFiles"]["GameData.dat"], OrvikReplay::EncodeBase64(startSave));
  EXPECT_EQ(header["startFiles"]["preferences.json"], OrvikReplay::EncodeBase64(startPreferences));

  // Taken after the recording and before the replay, so a difference can only come from the
  // replay, which is given the same data folder in its environment.
  const std::map<std::string, std::string> before = FolderContent(played);
  const SimulatorRun replayed = Replay(file, env);
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
  EXPECT_EQ(FolderContent(played), before) << "the replay never writes the named data folder";
}

TEST_F(ReplaySimulatorTest, ConflictingRecordAndReplayArgumentsAreRefused) {
  // The cases cover a missing or empty file name, options that contradict a replay, both modes at
  // once, options a recording does not take, --seconds without --record, and lengths that are
  // zero, negative, too large or followed by other text. "5s" shows that the whole argument must
  // be a number, not just its beginning.
  const std::vector<std::vector<std::string>> cases = {
      {"--replay"},
      {"--replay", ""},
      {"--replay", "a.replay", "--seed", "3"},
      {"--replay", "a.replay", "--frames", "3"},
      {"--record", "a.replay", "--replay", "b.replay"},
      {"--record", "a.replay", "--map", "m.png"},
      {"--record", "a.replay", "--frames", "3"},
      {"--seconds", "5"},
      {"--record", "a.replay", "--seconds", "0"},
      {"--record", "a.replay", "--seconds", "-3"},
      {"--record", "a.replay", "--seconds", "90000"},
      {"--record", "a.replay", "--seconds", "5s"},
  };
  ExpectEachRefused(cases);
  EXPECT_FALSE(fs::exists(folder / "a.replay"));
}

}  // namespace

#endif  // ORVIK_SIM_PATH
