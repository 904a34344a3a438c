/*
 * Checks replay files from both sides: what the writer puts on disk while a scene runs, and what
 * the reader accepts or refuses. The fixture's tests record real frames in a fixed order: Begin
 * before the scene's first frame, then for each frame the input, the scene's Tick and EndFrame
 * with the same time step, and at last Finish with the captured state. The reader's tests need no
 * scene; they start from one sound file of five lines, a header, three frames and an end line, and
 * change or cut it. A file without its end line still reads, marked as cut short, while a damaged
 * line refuses the whole file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayState.h"
#include "app/replay/ReplayWriter.h"
#include "app/replay/ScratchFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameStatics.h"

namespace {

namespace fs = std::filesystem;
using engine::EventSystem;
using OrvikReplay::InputEvent;
using Kind = OrvikReplay::InputEvent::Kind;

// The event system, the screen size and the game's statics are shared by the whole process, so
// each test resets the statics at both ends.
class ReplayFileTest : public ::testing::Test {
 protected:
  ReplayFileTest() { Orvik::ResetGameStatics(); }
  ~ReplayFileTest() override {
    // The scene goes first, so that none of its objects is left when the statics are reset.
    scene.reset();
    Orvik::ResetGameStatics();
  }

  // A scene with a canvas, so the event system handles input in its frames.
  void MakeScene() {
    // On a second call the new scene is constructed before the assignment destroys the old one,
    // and it is loaded only after that.
    scene = std::make_unique<engine::Scene>("replay test", [](engine::Scene&) {});
    scene->Load();
    engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }

  std::unique_ptr<engine::Scene> scene;
  OrvikReplay::ScratchFolder folder;
};

TEST_F(ReplayFileTest, WhatTheWriterRecordsReadsBackBitForBit) {
  MakeScene();
  const fs::path file = folder.path() / "session.replay";
  OrvikReplay::ReplayHeader header;
  // Above 2147483647, the largest signed 32-bit number, but within the unsigned range, so a seed
  // that passed through a signed int would come back wrong.
  header.seed = 4000000000u;
  // Too large for 32 bits, and its last digits are not round, so any narrowing or rounding shows.
  header.clockStart = 1767225600123LL;
  header.settingsDigest = "fnv1a64:0123456789abcdef";
  header.gameVersion = "1.2.0";
  // Binary bytes survive, zeros and high bytes included.
  header.startFiles = {{"GameData.dat", std::string("\x00\x01\xfe\xff save", 9)}, {"preferences.json", "{}"}};
  OrvikReplay::ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Begin(file, header, error)) << error;

  // Frame 0: a press at points no short decimal spells, keys, a driver's event.
  EventSystem::Press({0.1f, 1919.9f}, 2);
  // Sent after the press and before the same Tick, so both belong to frame 0 and must read back in
  // this order.
  EventSystem::SteerWithKeys({-0.3f, 1.0f});
  OrvikReplay::SendDriverEvent(Orvik::GameEventType::PrepareForBattle);
  scene->Tick(1.0 / 60.0);
  // The step is handed over a second time here, since the writer records what it is given. It must
  // equal the one the scene was ticked with, or the replay would run at another pace.
  writer.EndFrame(1.0 / 60.0);
  // Frame 1: the window resized, the pointer lifted where it was.
  engine::Screen::SetSize(720, 1280);
  // A release names only its pointer and no point, which is why the lift reads back with the point
  // (0, 0).
  EventSystem::Release(2);
  scene->Tick(0.0123456789);
  writer.EndFrame(0.0123456789);
  // Frame 2: nothing but time.
  scene->Tick(0.25);
  writer.EndFrame(0.25);
  // Taken after the last EndFrame, so the count in the state is 3, the same as the number of frame
  // lines in the file.
  const nlohmann::ordered_json state = OrvikReplay::CaptureReplayState(writer.frameCount());
  ASSERT_TRUE(writer.Finish(state, error)) << error;

  const OrvikReplay::ReplayRead read = OrvikReplay::ReadReplay(file);
  ASSERT_TRUE(read.ok()) << read.error;
  const OrvikReplay::Replay& replay = read.replay;
  EXPECT_EQ(replay.header.seed, header.seed);
  EXPECT_EQ(replay.header.clockStart, header.clockStart);
  EXPECT_EQ(replay.header.settingsDigest, header.settingsDigest);
  EXPECT_EQ(replay.header.gameVersion, "1.2.0");
  // The resize to 720 by 1280 in frame 1 must not reach the header; it belongs to that frame's own
  // screen field.
  EXPECT_EQ(replay.header.screen, (OrvikReplay::ScreenSize{1080, 1920})) << "the screen when the recording began";
  // The first file begins with a zero byte and was built with its length of 9, four raw bytes and
  // five of text, so this fails if anything on the way treats it as a C string.
  EXPECT_EQ(replay.header.startFiles, header.startFiles);
  ASSERT_EQ(replay.frames.size(), 3u);

  const OrvikReplay::ReplayFrame& first = replay.frames[0];
  // Compared exactly and not within a tolerance: a step that is off in its last bit could let a
  // replay drift from its recording.
  EXPECT_EQ(first.deltaTime, 1.0 / 60.0);
  EXPECT_FALSE(first.screen.has_value());
  EXPECT_EQ(first.sentEvents, std::vector<Orvik::GameEventType>{Orvik::GameEventType::PrepareForBattle});
  EXPECT_EQ(first.input, (std::vector<InputEvent>{{Kind::Down, {0.1f, 1919.9f}, 2}, {Kind::Keys, {-0.3f, 1.0f}, 0}}));

  const OrvikReplay::ReplayFrame& second = replay.frames[1];
  EXPECT_EQ(second.deltaTime, 0.0123456789);
  EXPECT_EQ(second.screen, (OrvikReplay::ScreenSize{720, 1280}));
  EXPECT_TRUE(second.sentEvents.empty());
  EXPECT_EQ(second.input, (std::vector<InputEvent>{{Kind::Lift, {0.0f, 0.0f}, 2}}));

  EXPECT_EQ(replay.frames[2].deltaTime, 0.25);
  EXPECT_FALSE(replay.frames[2].screen.has_value()) << "only a change of screen is written";
  EXPECT_TRUE(replay.frames[2].input.empty());
  // Converted to plain json first, so the order of the keys does not matter.
  EXPECT_EQ(replay.endState, nlohmann::json(state));
  EXPECT_EQ(replay.endState["frames"], 3);
}

TEST_F(ReplayFileTest, ARecordingBeginsBeforeTheFirstFrameIntoARegularFile) {
  MakeScene();
  const fs::path file = folder.path() / "late.replay";
  std::string error;
  // One frame is enough to be too late, since that frame would be absent from the file and the
  // replay could not repeat it.
  scene->Tick(1.0 / 60.0);
  OrvikReplay::ReplayWriter late;
  EXPECT_FALSE(late.Begin(file, {}, error));
  EXPECT_NE(error.find("before the scene's first frame"), std::string::npos) << error;

  // Fresh statics and a fresh scene, so the refusals below come from the path and not from a frame
  // already run.
  Orvik::ResetGameStatics();
  MakeScene();
  OrvikReplay::ReplayWriter missingFolder;
  EXPECT_FALSE(missingFolder.Begin(folder.path() / "no" / "such.replay", {}, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  // Refused at once, not waited on.
  const fs::path fifo = folder.path() / "fifo.replay";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  OrvikReplay::ReplayWriter toFifo;
  // The FIFO has no reader, so a plain open for writing would block here and hang the test.
  EXPECT_FALSE(toFifo.Begin(fifo, {}, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  OrvikReplay::ReplayWriter toFolder;
  EXPECT_FALSE(toFolder.Begin(folder.path(), {}, error));
  EXPECT_FALSE(toFolder.isRecording());
}

// Each frame is on disk once it has ended: a recording that never finishes
// (the program crashed or was killed) leaves the session up to its last
// frame, which reads as a recording cut short.
TEST_F(ReplayFileTest, ARecordingIsOnDiskFrameByFrameAndACutOneReadsToItsLastFrame) {
  MakeScene();
  const fs::path file = folder.path() / "crash.replay";
  OrvikReplay::ReplayHeader header;
  header.settingsDigest = "fnv1a64:0123456789abcdef";
  std::string error;
  {
    // The inner scope ends the writer's life without Finish, the nearest a test comes to a crash
    // within its own process.
    OrvikReplay::ReplayWriter crashed;
    ASSERT_TRUE(crashed.Begin(file, header, error)) << error;
    for (int frame = 0; frame < 3; ++frame) {
      // The taps land at x 0, 10 and 20, so the third frame can be told from the others by its
      // point (20, 20).
      EventSystem::Tap(engine::Vector2(10.0f * static_cast<float>(frame), 20.0f));
      scene->Tick(1.0 / 60.0);
      crashed.EndFrame(1.0 / 60.0);
    }
    // Read while the writer is still open, so this passes only if each EndFrame has pushed its
    // line out to the file.
    const OrvikReplay::ReplayRead sofar = OrvikReplay::ReadReplay(file);
    ASSERT_TRUE(sofar.ok()) << sofar.error;
    EXPECT_TRUE(sofar.replay.cutShort);
    ASSERT_EQ(sofar.replay.frames.size(), 3u);
    EXPECT_EQ(sofar.replay.frames[2].input.front().point, engine::Vector2(20.0f, 20.0f));
    // Only the end line carries a state, and it has not been written.
    EXPECT_TRUE(sofar.replay.endState.is_null());
  }
  // The writer gone without finishing: what it wrote stays.
  const OrvikReplay::ReplayRead left = OrvikReplay::ReadReplay(file);
  ASSERT_TRUE(left.ok()) << left.error;
  EXPECT_TRUE(left.replay.cutShort);
  EXPECT_EQ(left.replay.frames.size(), 3u);
}

// A small sound file, line by line, and faults made in it.
const std::vector<std::string> soundLines{
    R"({"format":"orvik-replay","version":1,"seed":7,"clockStart":1735689600000,"settingsDigest":"fnv1a64:00000000000000ff","gameVersion":"1.2.0","screen":[1080,1920],"startFiles":{"GameData.dat":"AAEC"}})",
    R"({"f":0,"dt":0.016666666666666666,"send":["PrepareForBattle"],"input":[["down",540.0,480.0,0],["keys",1.0,-0.5]]})",
    R"({"f":1,"dt":0.02,"screen":[540,960],"input":[["move",600.5,400.25,0],["lift",0]]})",
    R"({"f":2,"dt":0.0})",
    R"({"end":{"frames":3,"state":{"frames":3,"gameTime":0.036666666666666667,"characters":[{"index":0,"side":"Player","state":"Run","points":4,"rank":1,"battleLevel":2,"position":[1.5,-2.0]}],"animalsLeft":12,"result":null,"progress":null}}})",
};

// Ends every line with a newline, the last one too. Tests make a line cut in the middle by adding
// a piece without a newline to the result.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The sound file with one line replaced (or removed, when `replacement` is empty).
std::string WithLine(size_t index, const std::string& replacement) {
  // Changes a copy, since the sound lines are shared by the tests. The index counts from 0 while
  // the reader's messages count lines from 1: index 0 is the header, 1 to 3 are the frames and 4
  // is the end line.
  std::vector<std::string> lines = soundLines;
  if (replacement.empty()) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    lines[index] = replacement;
  }
  return Join(lines);
}

// Changes only the first match in the line. A function that returns a value cannot use ASSERT, so
// a missing match is reported by EXPECT and the sound line goes back in unchanged.
std::string Replaced(size_t index, const std::string& from, const std::string& to) {
  std::string line = soundLines[index];
  const size_t at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) line.replace(at, from.size(), to);
  return WithLine(index, line);
}

TEST(ReplayReaderTest, ASoundFileReadsWhole) {
  const OrvikReplay::ReplayRead read = OrvikReplay::ParseReplay(Join(soundLines), "test.replay");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.replay.header.seed, 7u);
  // The header's base64 text AAEC stands for these three bytes. The length is given because the
  // first byte is zero and would otherwise end the literal at once.
  EXPECT_EQ(read.replay.header.startFiles, (std::vector<OrvikReplay::StartFile>{{"GameData.dat", std::string("\0\1\2", 3)}}));
  ASSERT_EQ(read.replay.frames.size(), 3u);
  EXPECT_EQ(read.replay.frames[1].input,
            (std::vector<InputEvent>{{Kind::Move, {600.5f, 400.25f}, 0}, {Kind::Lift, {0.0f, 0.0f}, 0}}));
  EXPECT_EQ(read.replay.endState["characters"][0]["points"], 4);
}

TEST(ReplayReaderTest, ADamagedFileIsRefusedNamingTheLineAndTheFault) {
  // One fault per case: the line, counted from 1, where the reader must report it, and a part of
  // the message that must appear.
  struct Case {
    const char* what;
    std::string text;
    int line;
    std::string fault;
  };
  const std::string sound = Join(soundLines);
  const std::vector<Case> cases{
      {"empty", "", 1, "the file is empty"},
      {"cut within the header", soundLines[0].substr(0, 40), 1, "cut short (its header line is incomplete)"},
      {"a frame lost", WithLine(2, ""), 3, "frame 2 where frame 1 belongs"},
      {"text after the end", sound + soundLines[3] + "\n", 6, "text after the end line"},
      {"an empty line", Join({soundLines[0], soundLines[1], soundLines[2], "", soundLines[3], soundLines[4]}), 4,
       "an empty line"},
      {"not JSON", WithLine(2, "{\"f\":1,"), 3, "not valid JSON"},
      {"a key twice", Replaced(3, "\"dt\":0.0", "\"dt\":0.0,\"dt\":1.0"), 4, "listed twice"},
      {"another format", Replaced(0, "orvik-replay", "other"), 1, "not a replay file"},
      {"a later version", Replaced(0, "\"version\":1", "\"version\":2"), 1, "version 2 is not one this build reads"},
      {"a digest of the wrong form", Replaced(0, "fnv1a64:00000000000000ff", "abc"), 1, "settingsDigest"},
      {"a clock before 1970", Replaced(0, "\"clockStart\":1735689600000", "\"clockStart\":-1"), 1,
       "clockStart: out of range"},
      {"a seed beyond 32 bits", Replaced(0, "\"seed\":7", "\"seed\":4294967296"), 1, "seed: out of range"},
      {"a screen of no width", Replaced(0, "[1080,1920]", "[0,1920]"), 1, "screen width: out of range"},
      {"a start file outside the list", Replaced(0, "\"GameData.dat\"", "\"../GameData.dat\""), 1,
       "startFiles.../GameData.dat: not a start file"},
      {"a start file not in base64", Replaced(0, "AAEC", "AAE"), 1, "not valid base64"},
      {"an unknown header field", Replaced(0, "\"seed\":7", "\"seed\":7,\"cheat\":true"), 1, "cheat: not a field"},
      {"a negative time step", Replaced(3, "\"dt\":0.0", "\"dt\":-0.5"), 4, "dt: out of range"},
      {"a time step no double holds", Replaced(3, "\"dt\":0.0", "\"dt\":1e999"), 4, "out of range"},
      {"a time step as text", Replaced(3, "\"dt\":0.0", "\"dt\":\"0\""), 4, "dt: expected a number"},
      {"an unknown input kind", Replaced(1, "\"down\"", "\"wiggle\""), 2, "input[0]: unknown input kind"},
      {"a press without its pointer", Replaced(1, ",480.0,0]", ",480.0]"), 2, "input[0]: expected [kind, x, y, pointer]"},
      {"a point far off any screen", Replaced(2, "600.5", "1e7"), 3, "input[0] x: out of range"},
      {"a pointer id that is not whole", Replaced(2, "[\"lift\",0]", "[\"lift\",0.5]"), 3,
       "input[1] pointer: expected a whole number"},
      {"a game event the game has not", Replaced(1, "PrepareForBattle", "Explode"), 2, "is not a game event"},
      // A replay carries only what a player's taps cause.
      {"a game event no tap sends", Replaced(1, "\"PrepareForBattle\"", "\"ShowGameMenu\""), 2,
       "send: \"ShowGameMenu\" is not a game event a player's tap sends"},
      {"a battle prepared twice in a frame",
       Replaced(1, "\"PrepareForBattle\"", "\"PrepareForBattle\",\"PrepareForBattle\""), 2,
       "send: expected a list of at most 1 game event"},
      {"nesting deep enough to overflow a reader",
       Replaced(1, "[\"PrepareForBattle\"]", std::string(100000, '[') + std::string(100000, ']')), 2,
       "field \"send[0][0][0]"},
      {"an end count that disagrees", Replaced(4, "{\"frames\":3,\"state\"", "{\"frames\":5,\"state\""), 5,
       "the recording ended after 5 frames, but 3 are in the file"},
      {"an end state without characters", Replaced(4, "\"characters\"", "\"people\""), 5,
       "end.state.people: not a field"},
      {"an end state with an unknown result", Replaced(4, "\"result\":null", "\"result\":\"Draw\""), 5,
       "end.state.result: not a known value"},
      {"a character's rank as text", Replaced(4, "\"rank\":1", "\"rank\":\"1\""), 5,
       "end.state.characters[0].rank: expected a whole number"},
  };
  for (const Case& c : cases) {
    // The second argument stands in for the file's name at the start of the message; the text
    // itself is parsed from memory.
    const OrvikReplay::ReplayRead read = OrvikReplay::ParseReplay(c.text, "test.replay");
    EXPECT_FALSE(read.ok()) << c.what;
    const std::string prefix = "test.replay: line " + std::to_string(c.line) + ": ";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the prefix.
    EXPECT_EQ(read.error.rfind(prefix, 0), 0u) << c.what << ": " << read.error;
    EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.what << ": " << read.error;
    EXPECT_TRUE(read.replay.frames.empty()) << c.what << ": nothing of a refused file is kept";
  }
}

// Where a crash cut the recording, whether between lines or within one: the
// whole frames before it are the replay.
TEST(ReplayReaderTest, AFileCutShortIsItsWholeFramesAndSaysSo) {
  const std::string sound = Join(soundLines);
  // Each text is paired with the number of whole frames it must yield. The third has the header,
  // all of frame 0 and 15 characters of frame 1, so one frame counts. The header is whole in each
  // of them; a cut inside the header is refused in the test above.
  const std::vector<std::pair<std::string, size_t>> cuts{
      {sound.substr(0, sound.size() - 20), 3},        // within the end line
      {WithLine(4, ""), 3},                           // before the end line
      {Join({soundLines[0], soundLines[1]}) + soundLines[2].substr(0, 15), 1},  // within a frame
      {soundLines[0] + "\n", 0},                      // the header alone
  };
  for (const auto& [text, frames] : cuts) {
    const OrvikReplay::ReplayRead read = OrvikReplay::ParseReplay(text, "cut.replay");
    // A cut is no error: the read succeeds, and only the flag and the absent end state tell it
    // from a finished recording.
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.replay.cutShort);
    EXPECT_EQ(read.replay.frames.size(), frames);
    EXPECT_EQ(read.replay.header.seed, 7u);
    EXPECT_TRUE(read.replay.endState.is_null());
  }
  // The same text uncut, to show that the flag is not simply set for every file.
  EXPECT_FALSE(OrvikReplay::ParseReplay(sound, "whole.replay").replay.cutShort);
  // A damaged line before the cut is still damage.
  const std::string damaged = Join({soundLines[0], "{\"f\":0,"}) + soundLines[2].substr(0, 15);
  EXPECT_NE(OrvikReplay::ParseReplay(damaged, "cut.replay").error.find("line 2: not valid JSON"), std::string::npos);
}

TEST(ReplayReaderTest, AMissingOrOversizedFileIsRefused) {
  const OrvikReplay::ScratchFolder folder;
  const OrvikReplay::ReplayRead missing = OrvikReplay::ReadReplay(folder.path() / "none.replay");
  EXPECT_NE(missing.error.find("none.replay: cannot be read as a replay"), std::string::npos) << missing.error;

  // A sparse file: its size is checked before a byte is read.
  const fs::path huge = folder.path() / "huge.replay";
  // The temporary stream closes with this statement, so the header line is in the file before its
  // size is changed.
  std::ofstream(huge) << soundLines[0];
  // One byte over the limit, the smallest size that must be refused. Growing the file this way
  // fills it with zeros without the test writing them.
  fs::resize_file(huge, OrvikReplay::ReplayFormat::maxFileBytes + 1);
  const OrvikReplay::ReplayRead oversized = OrvikReplay::ReadReplay(huge);
  EXPECT_NE(oversized.error.find("larger than"), std::string::npos) << oversized.error;
}

}  // namespace
