// orvik-soundgen: synthesizes the game's sounds as 16-bit mono WAV files.
//
//   orvik-soundgen --out FOLDER   (the game's are in content/sounds)
//
// The files are committed, so a build never needs to run this; run it after
// changing a recipe and commit what it wrote.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/OutputFile.h"
#include "app/soundgen/Recipes.h"
#include "app/soundgen/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/AtomicFile.h"

namespace {

constexpr const char* kUsage =
    "usage: orvik-soundgen --out FOLDER\n"
    "  --out FOLDER   writes every sound of the game into FOLDER (an existing folder;\n"
    "                 the game's own are in content/sounds), replacing files of the\n"
    "                 same names; prints one line per file with its length\n"
    "  --help, -h     prints this text\n"
    "Exit code 0 when every file was written, 1 when one could not be, 2 for bad\n"
    "arguments or an output the program must not write.\n";

// Returns the exit code as well as printing, so main can refuse bad arguments in a single return
// statement. The text goes to stderr, while requested help goes to stdout.
int Refuse(const std::string& error) {
  std::cerr << "orvik-soundgen: " << error << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path folder;
  bool folderGiven = false;
  // Arguments are handled from left to right, so --help ends the run before later arguments are
  // looked at, but a bad one ahead of it is refused first.
  for (size_t i = 0; i < args.size(); ++i) {
    OrvikCli::Option option = OrvikCli::SplitOption(args[i]);
    if (option.name == "--help" || option.name == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (option.name != "--out") return Refuse("unknown argument '" + args[i] + "'");
    std::string error;
    if (!OrvikCli::TakeValue(args, i, option, error)) return Refuse(error);
    if (option.value.empty()) return Refuse("--out needs a folder");
    if (folderGiven) return Refuse("--out is given twice");
    folder = option.value;
    folderGiven = true;
  }
  if (!folderGiven) return Refuse("--out FOLDER is required");
  std::error_code ec;
  // With ec the check does not throw; a path that is missing or cannot be examined counts as no
  // folder.
  if (!std::filesystem::is_directory(folder, ec)) {
    std::cerr << "orvik-soundgen: --out " << folder.string() << ": not an existing folder\n";
    return 2;
  }
  // Every output is checked before the first is written.
  for (const SoundGen::Recipe& recipe : SoundGen::Recipes()) {
    // A non-empty text is the reason for refusal. Checking in a loop of its own means a refusal at
    // the last file still leaves the earlier ones unwritten.
    if (const std::string fault = OrvikCli::OutputOptionFault("--out", folder / recipe.file); !fault.empty()) {
      std::cerr << "orvik-soundgen: " << fault << "\n";
      return 2;
    }
  }
  for (const SoundGen::Recipe& recipe : SoundGen::Recipes()) {
    engine::WavData data;
    // Must be the rate the samples were made for, or pitch and length shift: 11025 samples last
    // 0.5 s at 22050.
    data.sampleRate = SoundGen::kSampleRate;
    data.channels = 1;
    data.samples = recipe.make();
    std::string error;
    // The first failure ends the run with 1; files written before it stay in place.
    if (!engine::WriteFileAtomically(folder / recipe.file, engine::WavFile::Encode(data), &error)) {
      std::cerr << "orvik-soundgen: " << (folder / recipe.file).string() << ": " << error << "\n";
      return 1;
    }
    // Printed after the write succeeded, so the list names only files that were written.
    std::cout << recipe.file << " " << data.length() << " s\n";
  }
  return 0;
}
