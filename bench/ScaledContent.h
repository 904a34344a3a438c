#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/replay/ScratchFolder.h"
#include "content/scene/SettingsAssets.h"

namespace bench {

// A copy of the default content with `scale` times the animals of each kind
// on an archipelago `scale` times the area: every island, channel, arrival
// and centre point, the sea, the battle area and the spawn rings' reach
// stretched by the square root of `scale`, so each animal has the land and
// the share of an island it has at scale 1 and the rings fill each island
// as far in from its inner shore. A kind asked for more than one entry
// takes is split into equal entries.
//
// The copy lives in a fresh folder of its own under the temporary folder
// (TMPDIR when set), removed with this object; runs side by side never
// share one and none is left behind.
class ScaledContent {
 public:
  // The settings check refuses more animals in one entry of the collectible set.
  static constexpr int maxAnimalsPerEntry = 1000;

  explicit ScaledContent(int scale) : _folder("orvik-bench-content") {
    if (_folder.path().empty()) return;
    namespace fs = std::filesystem;
    std::error_code code;
    // Appended: GCC 12 misreads a text put in front of a string at -O3 as an
    // overlapping copy (-Wrestrict).
    std::string name(1, 'x');
    name += std::to_string(scale);
    const fs::path target = _folder.path() / name;
    fs::copy(Orvik::SettingsAssets::ContentDir(), target, fs::copy_options::recursive, code);
    if (code) return;
    if (Rewrite(target, scale)) _path = target;
  }

  // The content folder; empty when it could not be written.
  const std::filesystem::path& path() const { return _path; }
  // The temporary folder that holds it.
  const std::filesystem::path& folder() const { return _folder.path(); }

 private:
  static bool Rewrite(const std::filesystem::path& target, int scale) {
    const auto rewrite = [](const std::filesystem::path& file, auto change) {
      std::ifstream in(file);
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      if (doc.is_discarded()) return false;
      change(doc);
      std::ofstream out(file, std::ios::trunc);
      out << doc.dump(2);
      return static_cast<bool>(out.flush());
    };
    const float stretch = std::sqrt(static_cast<float>(scale));
    const auto stretched = [stretch](const nlohmann::json& point) {
      return nlohmann::json::array({point[0].get<float>() * stretch, point[1].get<float>() * stretch});
    };
    return rewrite(target / "settings" / "CollectibleSet.json",
                   [scale](nlohmann::json& doc) {
                     nlohmann::json entries = nlohmann::json::array();
                     for (const nlohmann::json& entry : doc["collectibleSet"]) {
                       const int count = entry["count"].get<int>() * scale;
                       const int parts = (count + maxAnimalsPerEntry - 1) / maxAnimalsPerEntry;
                       for (int part = 0; part < parts; ++part) {
                         nlohmann::json piece = entry;
                         piece["count"] = count / parts + (part < count % parts ? 1 : 0);
                         entries.push_back(piece);
                       }
                     }
                     doc["collectibleSet"] = entries;
                   }) &&
           rewrite(target / "world" / "Archipelago.json",
                   [stretch, &stretched](nlohmann::json& doc) {
                     doc["seaSize"] = doc["seaSize"].get<float>() * stretch;
                     doc["spawnRingRadius"] = doc.value("spawnRingRadius", 50.0f) * stretch;
                     for (nlohmann::json& island : doc["islands"]) {
                       island["radius"] = island["radius"].get<float>() * stretch;
                       for (const char* key : {"center", "spawnPoint", "centerPoint"}) {
                         island[key] = stretched(island[key]);
                       }
                       for (nlohmann::json& rock : island["rocks"]) rock["position"] = stretched(rock["position"]);
                     }
                   }) &&
           rewrite(target / "settings" / "BattleBoundarySettings.json", [stretch](nlohmann::json& doc) {
             for (const char* key : {"visibleRadius", "warningRadius", "radius"}) {
               doc[key] = doc[key].get<float>() * stretch;
             }
           });
  }

  OrvikReplay::ScratchFolder _folder;
  std::filesystem::path _path;
};

}  // namespace bench
