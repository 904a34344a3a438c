/*
 * Runs the orvik-save program as a separate process and checks its exit code, its two output
 * streams and the files it leaves. Each test gets a data folder through the fixture, and RunTool
 * keeps its own three exchange files there only while the program runs. The tests cover showing a
 * record as JSON, writing one from JSON, and refusing bad input. The exit codes tell faults apart:
 * 1 for input or a file that cannot be used, 2 for wrong usage or a target that is not a regular
 * file. After refused input the target must hold the same bytes as before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "tests/app/programs/ProgramRun.h"
#include "tests/engine/serialization/NrbfStreamBuilder.h"

// POSIX has the program declare this itself. It must stand outside the unnamed namespace, where
// the same line would declare a different variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ToolPath() { return ORVIK_SAVE_PATH; }

using OrvikProgramTest::ReadText;
using ToolRun = OrvikProgramTest::ProgramRun;

std::string FileText(const fs::path& path) { return ReadText(path); }

// Runs the tool with these arguments (no shell) and the test's own
// environment, `input` on standard input.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input = "") {
  // Plain files carry all three streams. The output is read only after the program has ended, and
  // a pipe that filled up in the meantime would block it.
  const fs::path folder = engine::Platform::persistentDataPath();
  const fs::path in = folder / "tool-in", out = folder / "tool-out", err = folder / "tool-err";
  // The stream is a temporary that closes at the end of this statement, so the whole input is on
  // disk before the program starts.
  std::ofstream(in, std::ios::binary) << input;

  // By convention the first argument is the program's own path; the arguments of the test follow
  // it.
  std::vector<std::string> argv{ToolPath().string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env;
  // The array has no length and ends with a null pointer.
  for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
  // Mind the order of the files: output, errors, then input.
  const pid_t pid = OrvikProgramTest::SpawnProgram(std::move(argv), std::move(env), {out, err, in, {}});
  ToolRun run;
  int status = 0;
  // The exit code is set only if the program started, was waited for and ended by itself. After a
  // failed start or a death by signal it keeps the initial value of ProgramRun. The wait also
  // ensures that the output files are complete when they are read.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadText(out);
  run.err = ReadText(err);
  // Needed by the test that lists the folder and expects to find just the save file in it.
  for (const fs::path& path : {in, out, err}) fs::remove(path);
  return run;
}

// Resets the platform state before asking for the data folder, the same folder that RunTool asks
// for later. If the program is not there, the fatal assertion in SetUp keeps the test body from
// running.
class GameDataSaveTool : public testing::Test {
 protected:
  void SetUp() override {
    engine::Platform::ResetStatics();
    ASSERT_TRUE(fs::exists(ToolPath())) << ToolPath();
    folder = engine::Platform::persistentDataPath();
  }
  fs::path folder;
};

// The JSON form of ref-typical.dat, without a line break: what show prints lacks just the final
// newline. It serves as expected output and as input.
constexpr const char* kTypicalLine =
    R"({"accounts":{"None":0,"Gold":1234},"gameLevel":7,"playerStartLevel":3,"purchaseCount":2,"battleCount":9,"arenaBattleCount":1})";

TEST_F(GameDataSaveTool, ShowPrintsTheRecordAsOneJsonLine) {
  // The data folder macro has to expand to a string literal, as it is joined with the text next to
  // it at compile time.
  ToolRun run = RunTool({"show", ORVIK_TEST_DATA_DIR "/nrbf/ref-typical.dat"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kTypicalLine) + "\n");
  EXPECT_EQ(run.err, "");

  run = RunTool({"show", ORVIK_TEST_DATA_DIR "/nrbf/ref-no-gold.dat"});
  EXPECT_EQ(run.out,
            R"({"accounts":{"None":0},"gameLevel":7,"playerStartLevel":3,"purchaseCount":2,"battleCount":9,"arenaBattleCount":1})"
            "\n");
}

TEST_F(GameDataSaveTool, WriteMakesTheGamesBytesAndShowReadsThemBack) {
  const fs::path file = folder / "GameData.dat";
  // This input ends with a newline and the lines further down do not; both are accepted.
  ToolRun run = RunTool({"write", file.string()}, std::string(kTypicalLine) + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(FileText(file), FileText(ORVIK_TEST_DATA_DIR "/nrbf/ref-typical.dat"));

  // Stored order, a null map and an unknown currency all survive the trip.
  const std::string lines[] = {
      R"({"accounts":{"Gold":5,"7":3,"None":0},"gameLevel":1,"playerStartLevel":1,"purchaseCount":0,"battleCount":0,"arenaBattleCount":0})",
      R"({"accounts":null,"gameLevel":2147483647,"playerStartLevel":2147483647,"purchaseCount":2147483647,"battleCount":0,"arenaBattleCount":0})",
      R"({"accounts":{},"gameLevel":1,"playerStartLevel":1,"purchaseCount":0,"battleCount":0,"arenaBattleCount":0})",
  };
  // Each line is written over the file left by the one before, so this also covers replacing an
  // existing save. A currency without a name appears as its number, such as "7".
  for (const std::string& line : lines) {
    ASSERT_EQ(RunTool({"write", file.string()}, line).exitCode, 0) << line;
    EXPECT_EQ(RunTool({"show", file.string()}).out, line + "\n");
  }
  // The order of a directory listing is unspecified, which does not matter here because a single
  // name is expected.
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"GameData.dat"});  // no temporary file left
}

TEST_F(GameDataSaveTool, FaultsGiveOneErrorLineAndLeaveTheFileAlone) {
  const fs::path file = folder / "GameData.dat";
  fs::copy_file(ORVIK_TEST_DATA_DIR "/nrbf/ref-typical.dat", file);
  // Taken before the first refused write; all later comparisons of the file go back to this copy.
  const std::string before = FileText(file);
  // The end of a record, closing brace included, for inputs that differ only in their first
  // fields. One case cuts it before the arenaBattleCount field and adds the brace again. The
  // limits are tested one step outside: 2147483648 and -2147483649.
  const std::string rest = R"("playerStartLevel":3,"purchaseCount":2,"battleCount":9,"arenaBattleCount":1})";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "standard input is not valid JSON"},
      {"", "standard input is not valid JSON"},
      {"[1,2]", "the record must be a JSON object"},
      {R"({"accounts":{"None":0},"gameLevel":7,)" + rest.substr(0, rest.find(",\"arena")) + "}",
       "missing field \"arenaBattleCount\""},
      {R"({"gameLevel":7,)" + rest, "missing field \"accounts\""},
      {R"({"accounts":{"None":0},"gameLevel":"7",)" + rest, "field \"gameLevel\" is not a 32-bit integer"},
      {R"({"accounts":{"None":0},"gameLevel":7.5,)" + rest, "field \"gameLevel\" is not a 32-bit integer"},
      {R"({"accounts":{"None":0},"gameLevel":2147483648,)" + rest, "field \"gameLevel\" is not a 32-bit integer"},
      {R"({"accounts":{"None":0},"gameLevel":-2147483649,)" + rest, "field \"gameLevel\" is not a 32-bit integer"},
      {R"({"accounts":{"Silver":1},"gameLevel":7,)" + rest, "unknown currency \"Silver\""},
      {R"({"accounts":{"99999999999":1},"gameLevel":7,)" + rest, "unknown currency \"99999999999\""},
      {R"({"accounts":{"Gold":true},"gameLevel":7,)" + rest, "balance of \"Gold\" is not a 32-bit integer"},
      {R"({"accounts":{"Gold":1,"Gold":2},"gameLevel":7,)" + rest,
       "standard input: field \"accounts.Gold\": the key is listed twice"},
      {R"({"accounts":{"None":1,"0":2},"gameLevel":7,)" + rest, "currency \"0\" appears twice"},
      {R"({"accounts":[],"gameLevel":7,)" + rest, "field \"accounts\" must be an object or null"},
      {R"({"accounts":null,"gameLevel":7,"level":1,)" + rest, "unknown field \"level\""},
      // Outside text is echoed escaped, on one line.
      {R"({"accounts":null,"gameLevel":7,"le\nvel\u001b[31m":1,)" + rest, "unknown field \"le\\nvel\\x1b[31m\""},
      // Values the game does not run with.
      {R"({"accounts":{"None":0,"Gold":-1},"gameLevel":7,)" + rest, "balance of \"Gold\" must not be negative (got -1)"},
      {R"({"accounts":{"7":-2147483648},"gameLevel":7,)" + rest,
       "balance of \"7\" must not be negative (got -2147483648)"},
      {R"({"accounts":null,"gameLevel":0,)" + rest, "field \"gameLevel\" must be at least 1 (got 0)"},
      {R"({"accounts":null,"gameLevel":7,"playerStartLevel":-3,"purchaseCount":2,"battleCount":9,"arenaBattleCount":1})",
       "field \"playerStartLevel\" must be at least 1 (got -3)"},
      {R"({"accounts":null,"gameLevel":7,"playerStartLevel":3,"purchaseCount":-1,"battleCount":9,"arenaBattleCount":1})",
       "field \"purchaseCount\" must not be negative (got -1)"},
      {R"({"accounts":null,"gameLevel":7,"playerStartLevel":3,"purchaseCount":2,"battleCount":-9,"arenaBattleCount":1})",
       "field \"battleCount\" must not be negative (got -9)"},
      {R"({"accounts":null,"gameLevel":7,"playerStartLevel":3,"purchaseCount":2,"battleCount":9,"arenaBattleCount":-1})",
       "field \"arenaBattleCount\" must not be negative (got -1)"},
  };
  for (const auto& [input, error] : cases) {
    SCOPED_TRACE(input);
    ToolRun run = RunTool({"write", file.string()}, input);
    EXPECT_EQ(run.exitCode, 1);
    // Compares the whole error stream, so a second line or a missing newline fails as well.
    EXPECT_EQ(run.err, "orvik-save: " + error + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FileText(file), before);
  }

  // Nesting deep enough to overflow a recursive reader is refused by the parser.
  ToolRun deep = RunTool({"write", file.string()},
                         R"({"accounts":)" + std::string(100000, '[') + std::string(100000, ']') + "," + rest);
  // The brackets go 100000 deep while the limit in the message is 64, so the parser has to stop
  // early and end with an ordinary error exit, not a crash.
  EXPECT_EQ(deep.exitCode, 1);
  EXPECT_NE(deep.err.find("nested deeper than 64 levels"), std::string::npos) << deep.err;
  EXPECT_EQ(FileText(file), before);

  // Files the tool cannot show.
  const fs::path damaged = folder / "damaged.dat";
  // Byte 700 lies inside the dictionary's record, which runs from 459 to 1123 in the reference
  // layout, so the stream breaks off in the middle of a record.
  std::ofstream(damaged, std::ios::binary) << before.substr(0, 700);
  ToolRun run = RunTool({"show", damaged.string()});
  EXPECT_EQ(run.exitCode, 1);
  // A find from the back that may start only at position 0 is a test for a prefix. The reason that
  // follows is left open, apart from the offset it has to name.
  EXPECT_EQ(run.err.rfind("orvik-save: " + damaged.string() + ": not a save record: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("at offset"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  EXPECT_EQ(RunTool({"show", (folder / "missing.dat").string()}).exitCode, 1);
  // Showing a folder exits with 1, whereas writing to one, further down, exits with 2.
  EXPECT_EQ(RunTool({"show", folder.string()}).exitCode, 1);
  // Usage errors exit with 2, the usage line after the error.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"erase", file.string()}, {}, {"show"}, {"show", file.string(), "extra"}, {"--show", file.string()}}) {
    // Covers an unknown command, no command, a missing file, one argument too many and a command
    // spelled as an option.
    run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("usage: orvik-save"), std::string::npos) << run.err;
  }
  // Writing to a folder or a FIFO is refused before standard input is read and leaves them.
  run = RunTool({"write", folder.string()}, kTypicalLine);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("a folder, not a regular file"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_directory(folder));
  const fs::path outFifo = folder / "out-fifo.dat";
  // Has to succeed before the run: if nothing stood at this path, the write would have no FIFO to
  // refuse.
  ASSERT_EQ(::mkfifo(outFifo.c_str(), 0600), 0);
  run = RunTool({"write", outFifo.string()}, kTypicalLine);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("a FIFO, not a regular file"), std::string::npos) << run.err;
  // A FIFO is refused at once, not waited on.
  const fs::path fifo = folder / "fifo.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO to read normally waits for a writer, and none comes here. RunTool has no time
  // limit, so a program that waited would hang the test.
  run = RunTool({"show", fifo.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
}

// Standard input is read up to the size of a save file (1 MiB) and no further.
TEST_F(GameDataSaveTool, WriteRefusesStandardInputLargerThanASaveFile) {
  const fs::path file = folder / "GameData.dat";
  // 1048576 bytes. The two runs sit on either side of the limit: exactly this size is accepted and
  // one byte more is refused.
  const std::size_t limit = 1u << 20;
  std::string input = kTypicalLine;
  input.resize(limit, ' ');  // trailing spaces are valid JSON
  ASSERT_EQ(RunTool({"write", file.string()}, input).exitCode, 0);
  // The file written by the accepted run, which the refused one must leave as it is.
  const std::string before = FileText(file);

  input += ' ';
  ToolRun run = RunTool({"write", file.string()}, input);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "orvik-save: standard input is larger than 1048576 bytes\n");
  EXPECT_EQ(FileText(file), before);
}

}  // namespace
