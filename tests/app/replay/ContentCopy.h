/*
 * Copies the designer content into a folder of the test's own and reads or overwrites single
 * documents there, so the shipped files stay as they are.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/scene/SettingsAssets.h"

namespace OrvikReplayTest {

// A copy of the content folder's settings and world under `into`, to change
// one document of.
inline std::filesystem::path CopyContent(const std::filesystem::path& into) {
  const std::filesystem::path source = Orvik::SettingsAssets::ContentDir();
  const std::filesystem::path copy = into / "content";
  for (const char* folder : {"settings", "world"}) {
    std::filesystem::create_directories(copy / folder);
    std::filesystem::copy(source / folder, copy / folder, std::filesystem::copy_options::recursive);
  }
  return copy;
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A missing or empty file makes parse throw, which fails the test.
  return nlohmann::json::parse(in);
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  // The temporary stream closes with this statement, so the caller can read the file at once.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace OrvikReplayTest
