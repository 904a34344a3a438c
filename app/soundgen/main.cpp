// orvik-soundgen: synthesizes the game's sounds as 16-bit mono WAV files.
//
//   orvik-soundgen [FOLDER]   (default: the source tree's content/sounds)
//
// The files are committed, so a build never needs to run this; run it after
// changing a recipe and commit what it wrote.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/soundgen/Recipes.h"
#include "app/soundgen/Synth.h"
#include "engine/audio/WavFile.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: orvik-soundgen [FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder =
      argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(ORVIK_DEFAULT_CONTENT_DIR) / "sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    std::cerr << "orvik-soundgen: " << folder.string() << " is not a folder\n";
    return 1;
  }
  for (const SoundGen::Recipe& recipe : SoundGen::Recipes()) {
    engine::WavData data;
    data.sampleRate = SoundGen::kSampleRate;
    data.channels = 1;
    data.samples = recipe.make();
    std::string error;
    if (!engine::WavFile::Write(folder / recipe.file, data, error)) {
      std::cerr << "orvik-soundgen: " << (folder / recipe.file).string() << ": " << error << "\n";
      return 1;
    }
    std::cout << recipe.file << " " << data.length() << " s\n";
  }
  return 0;
}
