/*
 * Checks the analytics outbox as a real file on a POSIX system: what is refused, which lines
 * survive a limit or a broken write, and what the log says. A test typically puts something at
 * AnalyticsOutbox::path(), calls Append, then compares the bytes on disk and the warnings caught
 * by LogCapture. The size limit is static, so the fixture resets it after a test. Umask, file size
 * limit and signal handler belong to the whole process and are put back before the results are
 * checked.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/analytics/AnalyticsOutbox.h"

namespace {

using engine::AnalyticsOutbox;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Every line of the outbox ends with a newline and parses as JSON.
void ExpectWholeJsonLines(const std::string& text, std::size_t count) {
  // The loop below relies on this: without a final newline find would return npos, end + 1 would
  // wrap to 0 and the loop would never end.
  ASSERT_TRUE(text.empty() || text.back() == '\n') << text;
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    EXPECT_TRUE(nlohmann::json::accept(text.substr(start, end - start))) << text.substr(start, end - start);
    ++lines;
    start = end + 1;
  }
  EXPECT_EQ(lines, count) << text;
}

class AnalyticsOutboxFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Platform::ResetStatics(); }
  void TearDown() override { AnalyticsOutbox::SetMaxBytes(0); }
  std::filesystem::path folder() const { return engine::Platform::persistentDataPath(); }
};

TEST_F(AnalyticsOutboxFileTest, APlantedLinkOrFifoIsRefusedWithAWarningAndNothingIsWrittenOutside) {
  const std::filesystem::path outside = folder() / "outside.txt";
  WriteAll(outside, "not ours\n");
  std::filesystem::create_symlink(outside, AnalyticsOutbox::path());
  engine::LogCapture capture;
  EXPECT_FALSE(AnalyticsOutbox::Append(R"({"call":"Start"})"));
  EXPECT_EQ(ReadAll(outside), "not ours\n");

  // Removes the link itself, not its target; mkfifo fails while the name is still taken.
  std::filesystem::remove(AnalyticsOutbox::path());
  ASSERT_EQ(::mkfifo(AnalyticsOutbox::path().c_str(), 0600), 0);  // no reader: a blocking open would hang
  EXPECT_FALSE(AnalyticsOutbox::Append(R"({"call":"Start"})"));
  EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 2u);
}

TEST_F(AnalyticsOutboxFileTest, TheOutboxIsOwnerOnlyWhateverTheUmask) {
  // With a umask of 0 the mode given at creation reaches the file unmasked, so a loose mode would
  // show. It is restored before the first ASSERT, which may leave the test early.
  const mode_t old = ::umask(0);
  const bool written = AnalyticsOutbox::Append(R"({"call":"Start"})");
  ::umask(old);
  ASSERT_TRUE(written);
  struct stat info {};
  ASSERT_EQ(::stat(AnalyticsOutbox::path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A second name for the outbox would let the records, and the owner-only
// mode, reach a file elsewhere.
TEST_F(AnalyticsOutboxFileTest, AHardLinkedOutboxIsRefusedAndLeftAsItWas) {
  const std::filesystem::path elsewhere = folder() / "elsewhere.txt";
  WriteAll(elsewhere, "not ours\n");
  // Differs from the outbox's 0600, so a mode change made through the second name would show in
  // the last check.
  ASSERT_EQ(::chmod(elsewhere.c_str(), 0644), 0);
  std::filesystem::create_hard_link(elsewhere, AnalyticsOutbox::path());
  engine::LogCapture capture;
  EXPECT_FALSE(AnalyticsOutbox::Append(R"({"call":"Start"})"));
  EXPECT_EQ(ReadAll(elsewhere), "not ours\n");
  struct stat info {};
  ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  const std::vector<std::string> warnings = capture.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("a file with 2 links"), std::string::npos) << warnings[0];
}

// The size is checked before anything is read, and every byte dropped is
// told in the log. Big files are sparse: no gigabyte is written.
TEST_F(AnalyticsOutboxFileTest, EveryDropIsLoggedAndOnlyWholeLinesStay) {
  const std::string start = R"({"call":"Start"})";
  const std::string init = R"({"call":"Init"})";
  struct Case {
    const char* name;
    std::string head;   // written first
    off_t sparseBytes;  // then the file is grown to this size (0: not grown)
    std::string record;
    bool written;
    std::string after;  // the file afterwards
    std::string warning;
  };
  // Three quarters of 4194304 is 3145728 bytes, and the newline makes the record 3145729. It is
  // refused although it is below the limit itself.
  const std::string huge(AnalyticsOutbox::defaultMaxBytes / 4 * 3, 'x');
  // The 12 bytes of the first case are what follows its last newline. In the 20 GB case the head
  // line is dropped along with the rest, so the log counts the whole file: 20 << 30 is
  // 21474836480.
  const std::vector<Case> cases = {
      {"a line cut short", start + "\n{\"call\":\"Lev", 0, init, true, start + "\n" + init + "\n",
       "ended in a line without its newline (12 bytes"},
      {"3 MB without a newline", "", 3 << 20, init, true, init + "\n",
       "ended in a line without its newline (3145728 bytes"},
      {"20 GB without a newline", start + "\n", off_t{20} << 30, init, true, init + "\n",
       "reached its limit of 4194304 bytes; the oldest lines (21474836480 bytes) were dropped"},
      {"a record larger than the outbox holds", start + "\n", 0, huge, false, start + "\n",
       "a record of 3145729 bytes is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(AnalyticsOutbox::path(), c.head);
    // Growing the file fills it with zero bytes, none of them a newline, so it ends in one
    // unfinished line.
    if (c.sparseBytes > 0 && ::truncate(AnalyticsOutbox::path().c_str(), c.sparseBytes) != 0) {
      // Leaves the whole test, so the cases after this one do not run either.
      GTEST_SKIP() << "no sparse file of " << c.sparseBytes << " bytes here";
    }
    engine::LogCapture capture;
    EXPECT_EQ(AnalyticsOutbox::Append(c.record), c.written);
    EXPECT_EQ(ReadAll(AnalyticsOutbox::path()), c.after);
    const std::vector<std::string> warnings = capture.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
  }
}

TEST_F(AnalyticsOutboxFileTest, AWriteCutShortLeavesNoPartOfTheRecord) {
  const std::string first = R"({"call":"Start"})";
  ASSERT_TRUE(AnalyticsOutbox::Append(first));

  // Let the kernel stop writes past 64 bytes, as a full disk would.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ is ignored because its default action ends the process; the write then fails with an
  // error instead.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  // Lowers the soft limit alone, so the process may raise it again. The first line takes 17 bytes,
  // which leaves room for 47 of the next record's 136.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  engine::LogCapture capture;
  const bool written = AnalyticsOutbox::Append(R"({"call":"NewCustomEvent","name":")" + std::string(100, 'x') + "\"}");
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 1u);
  // The part that got in must be taken out again, or the next record would be glued to half a
  // line.
  EXPECT_EQ(ReadAll(AnalyticsOutbox::path()), first + "\n");
  ASSERT_TRUE(AnalyticsOutbox::Append(R"({"call":"Init"})"));
  ExpectWholeJsonLines(ReadAll(AnalyticsOutbox::path()), 2);
}

TEST_F(AnalyticsOutboxFileTest, PastItsLimitTheOldestWholeLinesAreDroppedWithOneWarning) {
  AnalyticsOutbox::SetMaxBytes(1000);
  engine::LogCapture capture;
  // 31 records fill 992 bytes and the 32nd would make 1024. Trimmed to 750 bytes, as the next test
  // states, the file holds 22 old lines and the new one, 736 bytes; the last eight bring it to
  // 992, so one trim is enough.
  for (int i = 0; i < 40; ++i) {  // 32 bytes each: the limit is passed once
    ASSERT_TRUE(AnalyticsOutbox::Append(R"({"call":"LogAppEvent","n":)" + std::to_string(1000 + i) + "}"));
  }
  const std::string text = ReadAll(AnalyticsOutbox::path());
  EXPECT_LE(text.size(), 1000u);
  EXPECT_NE(text.find("\"n\":1039}\n"), std::string::npos);  // the newest is kept
  EXPECT_EQ(text.find("\"n\":1000}"), std::string::npos);    // the oldest is gone
  // The count comes from the text itself, so this checks that the lines are whole, not how many
  // there are.
  ExpectWholeJsonLines(text, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(AnalyticsOutboxFileTest, AnOutboxFarPastALoweredLimitKeepsOnlyItsNewestWholeLines) {
  std::string old;
  for (int i = 0; i < 300; ++i) old += R"({"call":"LogAppEvent","n":)" + std::to_string(1000 + i) + "}\n";
  AnalyticsOutbox::SetMaxBytes(1000);  // the newest lines and the record must fit in 750 bytes
  // The old lines are 32 bytes each: 734 bytes of room cut one of them, 704
  // start exactly on a line, which must not be lost.
  const std::string records[] = {R"({"call":"Init"})", R"({"call":"Init","p":"xxxxxxxxxxxxxxxxxxxxxxx"})"};
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    WriteAll(AnalyticsOutbox::path(), old);  // 9600 bytes
    ASSERT_TRUE(AnalyticsOutbox::Append(record));
    const std::string text = ReadAll(AnalyticsOutbox::path());
    EXPECT_NE(text.find("\"n\":1299}\n" + record + "\n"), std::string::npos) << text;
    ExpectWholeJsonLines(text, 23);
    // 22 old lines take 704 bytes, so the file ends at 720 or 750 bytes. The second fills the room
    // exactly and must still be accepted.
    EXPECT_EQ(text.size(), 22u * 32u + record.size() + 1) << text;
  }
}

}  // namespace
