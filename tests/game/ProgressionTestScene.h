#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "engine/platform/analytics/RecordingAnalytics.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/CharacterSettings.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// A scene with the managers the progression rules talk to (events, sound,
// characters, Gamification over a small character table), recording analytics
// with the social service initialised, and helpers to read the save file back.
class ProgressionTestScene : public GameTestScene {
 public:
  ProgressionTestScene() {
    Orvik::GameData::Agent::ResetStatics();
    analytics = engine::AnalyticsServices::UseRecording();
    analytics->isInitialized = true;
    Orvik::CharacterSettings table;
    table.minSpeed = 4.0f;
    table.maxSpeed = 10.0f;
    table.maxBattleLevel = 5;
    table.upgradeCounts = {3, 5};
    table.targetPoints = {10, 20, 30, 40};
    table.assetUpgradeLevels = {3};
    table.metas = {{"Pup"}, {"Big Dog"}, {"Grey Wolf"}, {"Old Bear"}};
    settings.characterSettings = {table, table};
  }

  // Starts the game as a run does: Config first, then the scene. The save
  // file left by an earlier run in this test (or written by the test) is read.
  void StartGame() {
    Orvik::Config::Init();
    LoadScene([this](engine::Scene&) {
      engine::GameObject::Create("EventManager")->AddComponent<Orvik::EventManager>();
      engine::GameObject::Create("SoundManager")->AddComponent<Orvik::SoundManager>();
      engine::GameObject* characters = engine::GameObject::Create("CharacterManager");
      characters->AddComponent<Orvik::CharacterManager>()->player = characters->AddComponent<Orvik::Player>();
      gamification = engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>();
      gamification->gameSettings = &settings;
    });
    refreshRecorder = Orvik::EventManager::uiRefreshEvent.Connect(
        [this](Orvik::UIRefreshType refreshType) { refreshes.push_back(refreshType); });
  }

  // A later run of the game: a new scene reading the file again.
  void RestartGame() {
    scene.reset();
    Orvik::GameData::Agent::ResetStatics();
    refreshes.clear();
    StartGame();
  }

  // Writes a record as the save file, for the next start to load.
  static void WriteSave(const Orvik::GameData& data) {
    std::filesystem::create_directories(Orvik::GameData::Agent::savePath().parent_path());
    const std::vector<std::uint8_t> bytes = Orvik::GameDataCodec::Encode(data);
    std::ofstream out(Orvik::GameData::Agent::savePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The save file as it is on disk now.
  static Orvik::GameData Stored() {
    std::ifstream in(Orvik::GameData::Agent::savePath(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Orvik::GameDataCodec::DecodeResult result = Orvik::GameDataCodec::Decode(bytes);
    EXPECT_TRUE(result.data.has_value()) << result.error;
    return result.data.value_or(Orvik::GameData{});
  }

  static int StoredGold() {
    const Orvik::GameData stored = Stored();
    if (!stored.accounts || !stored.accounts->contains(Orvik::Currency::Gold)) return -1;
    return stored.accounts->at(Orvik::Currency::Gold);
  }

  Orvik::GameData& data() { return *Orvik::GameData::Agent::data(); }
  Orvik::Character& player() { return *Orvik::CharacterManager::Instance->player; }

  int CountRefreshes(Orvik::UIRefreshType refreshType) const {
    int count = 0;
    for (Orvik::UIRefreshType sent : refreshes) count += sent == refreshType ? 1 : 0;
    return count;
  }

  Orvik::GameSettings settings;
  Orvik::Gamification* gamification = nullptr;
  std::shared_ptr<engine::RecordingAnalytics> analytics;
  // UI refreshes sent since the scene started.
  std::vector<Orvik::UIRefreshType> refreshes;
  Orvik::EventConnection refreshRecorder;
};

}  // namespace OrvikTest
