#pragma once

#include <filesystem>
#include <string>

namespace Orvik {

class SettingsAssets;
struct SceneContent;

// Whether the content can make every battle the settings ask for: enough
// islands (the first, the player's and one per opponent) and rank boxes
// (one per character) for both character tables, a model for every
// character level, a body for every animal kind and every battle effect.
// Returns the first shortage as a message naming the file, or empty.
// Call it once the prefabs are registered and resolved.
std::string CheckSceneContent(const SettingsAssets& settings, const SceneContent& content,
                              const std::filesystem::path& settingsDir);

}  // namespace Orvik
