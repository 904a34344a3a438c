// The built `orvik` as a player runs it (no check option), offscreen: its
// frame rate, its end on a quit signal and what it writes on standard error.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "tests/app/desktop/ProgramRunner.h"

#ifdef ORVIK_DESKTOP_PATH

namespace {

using DesktopSessionTest = OrvikDesktopTest::ProgramTest;

// Far more than the quit takes: only a game that never gets round to it
// runs out of this.
constexpr double kQuitBoundSeconds = 10.0;

// A recorded autoplay session, ended by a signal after about two seconds:
// the game quits at once, as closing the window does (the recording is
// written), and its frames were paced at the game's 60 per second although
// no display paces an offscreen window.
TEST_F(DesktopSessionTest, AQuitSignalEndsAPacedSessionPromptlyAndCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    const std::filesystem::path file = folder / "session.replay";
    const auto start = std::chrono::steady_clock::now();
    // The leak check at exit stays off here: under the sanitizers its tracer
    // sometimes crashes on a process that a signal ends while the driver's
    // threads still run; the other program tests check leaks.
    OrvikDesktopTest::RunningProgram game(ORVIK_DESKTOP_PATH, {"--window", "180x320", "--autoplay", "--record", file},
                                          {"ASAN_OPTIONS=detect_leaks=0"}, folder);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    game.Signal(signal);
    const OrvikDesktopTest::ProgramRun& run = game.Wait(kQuitBoundSeconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(run.finished) << "still running " << kQuitBoundSeconds << " s after the signal";
    EXPECT_EQ(run.killedBy, 0);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::smatch recorded;
    ASSERT_TRUE(std::regex_search(run.err, recorded, std::regex("recorded ([0-9]+) frames"))) << run.err;
    const int frames = std::stoi(recorded[1]);
    EXPECT_GT(frames, 0);
    // 60 frames a second at most, whatever the machine; unpaced, a small
    // offscreen window runs at hundreds.
    EXPECT_LE(frames, 60.0 * seconds + 2.0) << "in " << seconds << " s";
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

// A machine where the sound library finds no device (here: ALSA with a
// configuration that names none, as on a machine without a sound card):
// the game's own warning says so, and neither the library's lines nor the
// informational lines of a normal start reach the player.
TEST_F(DesktopSessionTest, StandardErrorCarriesOnlyWhatAPlayerShouldRead) {
  const std::filesystem::path noDevices = folder / "alsa.conf";
  std::ofstream(noDevices) << "# no sound card\n";
  const OrvikDesktopTest::ProgramRun run = Start({"--window", "90x160", "--after", "0.2"},
                                                 {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + noDevices.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[info]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("[warning] No audio device could be opened"), std::string::npos) << run.err;
}

}  // namespace

#endif  // ORVIK_DESKTOP_PATH
