/*
 * Tries whole-file writing and reading on real files in a temporary folder, mostly through the
 * ways they can fail. A write goes to a temporary file beside the target, which is then renamed
 * over it, so the tests check that a failure leaves the old content whole and no temporary file
 * behind. Reads take a size limit and give nothing for a file that is too large or not a regular
 * one. The umask and the file size limit belong to the whole process, so they are put back before
 * the outcome is checked.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ReadText;
using engine::testing::TempFolder;
using engine::testing::WriteText;

TEST(AtomicFile, ReplacesContentAndLeavesOnlyTheFile) {
  TempFolder folder;
  auto file = folder / "GameData.dat";
  // The values 0 and 255 show that bytes pass through as binary, with no stop at a zero byte.
  std::vector<std::uint8_t> bytes = {0, 1, 2, 255};

  ASSERT_TRUE(WriteFileAtomically(file, std::span<const std::uint8_t>(bytes)));
  EXPECT_EQ(ReadWholeFile(file, 16, nullptr), bytes);

  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("second")));
  EXPECT_EQ(ReadText(file), "second");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"GameData.dat"});
}

TEST(AtomicFile, FailedRenameKeepsTargetAndRemovesTemporaryFile) {
  TempFolder folder;
  auto target = folder / "GameData.dat";
  std::filesystem::create_directory(target);  // a folder in the way: rename must fail
  WriteText(target / "inside", "kept");

  std::string error;
  // The failure comes at the last step, when the new content is already in the temporary file.
  // That file must be removed again, and the message must name the step that failed.
  EXPECT_FALSE(WriteFileAtomically(target, std::string_view("new"), &error));
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"GameData.dat"});
  EXPECT_EQ(ReadText(target / "inside"), "kept");
}

TEST(AtomicFile, WriteCutShortLeavesOldContentWhole) {
  TempFolder folder;
  auto file = folder / "GameData.dat";
  WriteText(file, "old content");

  // Let the kernel refuse writes past 64 bytes, as a full disk would.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, so the process may raise it again afterwards. SIGXFSZ has to
  // be ignored because by default it ends the process; when ignored, the write fails with an error
  // instead.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // 4096 bytes against a limit of 64 stop the write partway, before the rename. The limit is
  // lifted right after the call, since it would also apply to test output sent to a file.
  bool written = WriteFileAtomically(file, std::string(4096, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadText(file), "old content");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"GameData.dat"});
}

TEST(AtomicFile, MissingFolderFailsWithWarningWhenNoErrorIsAsked) {
  TempFolder folder;
  auto file = folder / "missing" / "GameData.dat";

  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, std::string_view("x"), &error));
  EXPECT_FALSE(error.empty());

  // A caller that passes no error string still leaves a trace: one warning that names the file.
  LogCapture log;
  EXPECT_FALSE(WriteFileAtomically(file, std::string_view("x")));
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(file.string()), std::string::npos);
}

TEST(AtomicFile, ReadWholeFileRefusesWhatItCannotReadWhole) {
  TempFolder folder;
  WriteText(folder / "ten", "0123456789");
  std::string error;

  // The limit is inclusive: ten bytes fit a limit of 10 and are refused with a limit of 9, never
  // cut to fit.
  EXPECT_EQ(ReadWholeFile(folder / "ten", 10, &error)->size(), 10u);
  EXPECT_EQ(ReadWholeFile(folder / "ten", 9, &error), std::nullopt);
  EXPECT_NE(error.find("larger"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder / "absent", 10, &error), std::nullopt);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadWholeFile(folder.path(), 10, &error), std::nullopt);  // a folder
  WriteText(folder / "empty", "");
  // An empty file is a success with zero bytes, which callers must tell apart from nullopt, the
  // sign of failure.
  EXPECT_EQ(ReadWholeFile(folder / "empty", 10, nullptr), std::vector<std::uint8_t>{});
}

// A planted link or FIFO is refused at once: no link is followed and a FIFO
// with no writer never blocks the read.
TEST(AtomicFile, ReadWholeFileRefusesLinksAndFifosWithoutBlocking) {
  TempFolder folder;
  WriteText(folder / "outside", "not ours");
  std::filesystem::create_symlink(folder / "outside", folder / "link");
  // Mode 0600 lets the owner read the FIFO, so the refusal must come from its type and not from
  // its permissions.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::string error;

  EXPECT_EQ(ReadWholeFile(folder / "link", 100, &error), std::nullopt);
  EXPECT_NE(error.find("link"), std::string::npos) << error;
  EXPECT_EQ(ReadWholeFile(folder / "fifo", 100, &error), std::nullopt);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(AtomicFile, WrittenFilesAreOwnerOnlyWhateverTheUmask) {
  TempFolder folder;
  const auto file = folder / "GameData.dat";
  // A umask of 0 takes no permission bits away, so 0600 can only come from the mode the writer
  // itself asks for.
  const mode_t old = ::umask(0);
  const bool written = WriteFileAtomically(file, std::string_view("record"));
  ::umask(old);
  ASSERT_TRUE(written);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // st_mode also holds the file type; the mask leaves just the nine permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A link planted at the file is replaced, never written through.
TEST(AtomicFile, WriteReplacesAPlantedLinkAndLeavesItsTargetAlone) {
  TempFolder folder;
  WriteText(folder / "outside", "not ours");
  std::filesystem::create_symlink(folder / "outside", folder / "GameData.dat");

  // A rename replaces the link itself, while opening the path for writing would have changed the
  // file outside.
  ASSERT_TRUE(WriteFileAtomically(folder / "GameData.dat", std::string_view("record")));
  EXPECT_EQ(ReadText(folder / "outside"), "not ours");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "GameData.dat"));
  EXPECT_EQ(ReadText(folder / "GameData.dat"), "record");
}

TEST(AtomicFile, StaleTemporaryFilesOfEndedWritersAreRemoved) {
  TempFolder folder;
  const auto file = folder / "GameData.dat";
  // Yields the id of a process that has ended. The child leaves with _exit, which skips exit
  // handlers and buffers inherited from the test, and waitpid reaps it; until then the id would
  // still belong to an existing process.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

  const std::string prefix = ".GameData.dat.tmp-";
  WriteText(folder / (prefix + std::to_string(ended) + "-0"), "half");
  WriteText(folder / (prefix + "garbled"), "half");
  // Ids no process can have (cast to pid_t they would be -1 and 0).
  WriteText(folder / (prefix + "4294967295-0"), "half");
  WriteText(folder / (prefix + "4294967296-0"), "half");
  // Too large even for 64 bits, so reading the number overflows. Such a name must count as stale
  // too.
  WriteText(folder / (prefix + "99999999999999999999999-0"), "half");
  WriteText(folder / (prefix + std::to_string(::getpid()) + "-7"), "being written");
  WriteText(folder / ".preferences.json.tmp-1-0", "another file's");
  WriteText(file, "record");

  // Five go: the ended process, the garbled name and the three impossible ids. The file with this
  // process's own id stays because its writer still runs, and the preferences one because it
  // belongs to another target.
  EXPECT_EQ(RemoveStaleTemporaryFiles(file), 5);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so the names are sorted first. In ASCII '.' comes before 'G'
  // and 'G' before 'p', which gives the order expected here.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{prefix + std::to_string(::getpid()) + "-7",
                                            ".preferences.json.tmp-1-0", "GameData.dat"}));
}

}  // namespace
}  // namespace engine
