#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Runs a built program the way a person or a script does: no shell, exactly
// the environment given, in `folder` as its working folder, standard input
// from `input`, and its standard output and error captured through files
// there.
namespace OrvikProgramTest {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not exit by itself
  std::string out;
  std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a started program reads and writes: standard output and error go to
// files, standard input comes from `input` (empty: the caller's own), and it
// runs in `workFolder` (empty: the caller's).
struct ProgramFiles {
  std::filesystem::path out;
  std::filesystem::path err;
  std::filesystem::path input;
  std::filesystem::path workFolder;
};

// Starts `argvText` (its first entry the program) with exactly the
// environment `env`, no shell, and returns at once. Whatever the test runner
// ignores, the program starts with the usual stop signals.
inline pid_t SpawnProgram(std::vector<std::string> argvText, std::vector<std::string> env,
                          const ProgramFiles& files) {
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if ((!files.input.empty() && !freopen(files.input.c_str(), "r", stdin)) ||
        !freopen(files.out.c_str(), "w", stdout) || !freopen(files.err.c_str(), "w", stderr)) {
      _exit(127);
    }
    if (!files.workFolder.empty() && chdir(files.workFolder.c_str()) != 0) _exit(127);
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) signal(stop, SIG_DFL);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// Starts the program in `folder` and returns at once; WaitProgram collects it.
inline pid_t StartProgram(const std::filesystem::path& folder, const std::string& program,
                          const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& input = "") {
  const std::filesystem::path inFile = folder / "stdin.txt";
  std::ofstream(inFile, std::ios::binary | std::ios::trunc) << input;
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  return SpawnProgram(std::move(argvText), env, {folder / "stdout.txt", folder / "stderr.txt", inFile, folder});
}

inline ProgramRun WaitProgram(const std::filesystem::path& folder, pid_t pid) {
  ProgramRun run;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadText(folder / "stdout.txt");
  run.err = ReadText(folder / "stderr.txt");
  return run;
}

inline ProgramRun RunProgram(const std::filesystem::path& folder, const std::string& program,
                             const std::vector<std::string>& args, const std::vector<std::string>& env,
                             const std::string& input = "") {
  return WaitProgram(folder, StartProgram(folder, program, args, env, input));
}

}  // namespace OrvikProgramTest
