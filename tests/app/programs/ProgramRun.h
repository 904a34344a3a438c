#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// Starts the program and returns at once; WaitProgram collects it.
inline pid_t StartProgram(const std::filesystem::path& folder, const std::string& program,
                          const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& input = "") {
  const std::filesystem::path inFile = folder / "stdin.txt";
  const std::filesystem::path outFile = folder / "stdout.txt";
  const std::filesystem::path errFile = folder / "stderr.txt";
  std::ofstream(inFile, std::ios::binary | std::ios::trunc) << input;
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = env;
  std::vector<char*> envp;
  for (std::string& entry : envText) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(inFile.c_str(), "r", stdin) || !freopen(outFile.c_str(), "w", stdout) ||
        !freopen(errFile.c_str(), "w", stderr)) {
      _exit(127);
    }
    if (chdir(folder.c_str()) != 0) _exit(127);
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) signal(stop, SIG_DFL);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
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
