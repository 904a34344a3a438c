// Whole battles played headless by the autopilot on the default content (5
// characters, about 170 animals), on one core:
//
// FullBattle: each iteration is one battle from the menu to the menu again
//   (the cards the gold pays for, the battle button, fade in, play, the
//   post-battle pause, the end screen's no-thanks button and its coins, fade
//   out). Reports simulated frames per wall-clock second (the target is at
//   least 10,000: a 90 s battle in under 0.55 s) and the game time played.
// MidBattle/kind:0: one whole frame (autopilot, game, engine and physics),
//   10 s into a battle; kind:1: the physics step alone on that same scene
//   (Bullet's step with the engine's transform sync and contact diff), so
//   the game-and-engine cost reads as (frame - step) / step (the target is
//   at most 1). Both report the heap allocations per frame after the
//   warm-up (the target is 0).
// The scale arg plays the same on a content variant with that many times
//   the animals on a denser archipelago: its per-frame time should grow no
//   worse than linearly with the animals counter (the animals placed: the
//   spawn rings stop 50 units from the origin, so 30 times asks for more
//   than they hold and the counter tells how many stood).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/BattleSession.h"
#include "app/replay/RecordedClock.h"
#include "bench/AllocationCounter.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/GameStatics.h"
#include "game/core/Gamification.h"
#include "game/ui/Fader.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeed = 11;
constexpr int kWarmUpFrames = 600;
constexpr int kBattleFrames = 15 * 60 * 60;
// Per animal type; the settings check refuses more.
constexpr int kMaxAnimalsPerType = 1000;

// A copy of the default content with `scale` times the animals of each type
// and an archipelago whose islands fill the spawn rings: a wide first island
// and the ring islands moved in and grown until only narrow channels part
// them. Empty on failure.
fs::path ScaledContent(int scale) {
  std::error_code code;
  const fs::path source = Orvik::SettingsAssets::ContentDir();
  const fs::path target = fs::temp_directory_path(code) / ("orvik-bench-content-x" + std::to_string(scale));
  fs::remove_all(target, code);
  fs::copy(source, target, fs::copy_options::recursive, code);
  if (code) return {};

  const auto rewrite = [](const fs::path& file, auto change) {
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return false;
    change(doc);
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
    return true;
  };
  const bool ok =
      rewrite(target / "settings" / "CollectibleSet.json",
              [scale](nlohmann::json& doc) {
                for (nlohmann::json& entry : doc["collectibleSet"]) {
                  entry["count"] = std::min(kMaxAnimalsPerType, entry["count"].get<int>() * scale);
                }
              }) &&
      rewrite(target / "world" / "Archipelago.json",
              [](nlohmann::json& doc) {
                nlohmann::json& islands = doc["islands"];
                for (size_t i = 0; i < islands.size(); ++i) {
                  nlohmann::json& island = islands[i];
                  const float oldRadius = island["radius"].get<float>();
                  const float radius = i == 0 ? 24.0f : 12.5f;
                  const float grow = radius / oldRadius;
                  if (i > 0) {
                    const float x = island["center"][0].get<float>();
                    const float z = island["center"][1].get<float>();
                    const float distance = std::sqrt(x * x + z * z);
                    island["center"] = {x / distance * 37.0f, z / distance * 37.0f};
                  }
                  island["radius"] = radius;
                  for (const char* key : {"spawnPoint", "centerPoint"}) {
                    island[key] = {island[key][0].get<float>() * grow, island[key][1].get<float>() * grow};
                  }
                  for (nlohmann::json& rock : island["rocks"]) {
                    rock["position"] = {rock["position"][0].get<float>() * grow, rock["position"][1].get<float>() * grow};
                  }
                }
              }) &&
      rewrite(target / "settings" / "BattleBoundarySettings.json", [](nlohmann::json& doc) {
        doc["visibleRadius"] = 55.0;
        doc["warningRadius"] = 58.0;
        doc["radius"] = 61.0;
      });
  return ok ? target : fs::path();
}

struct Game {
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<OrvikAutopilot::Autopilot> autopilot;
  std::unique_ptr<OrvikAutopilot::BattleSession> session;
};

const char* StartGame(Game& game, int scale) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  Orvik::ResetGameStatics();
  // The player identity made at start-up reads the wall clock and draws
  // from the game's generator to pad it: a fixed clock keeps those draws,
  // and so every case's battle, the same from run to run.
  OrvikReplay::UseRecordedWallClock(OrvikReplay::headlessClockStart);
  engine::Random::InitState(kSeed);
  const fs::path content = scale == 1 ? Orvik::SettingsAssets::ContentDir() : ScaledContent(scale);
  if (content.empty()) return "the scaled content could not be written";
  Orvik::MainScene::Result created = Orvik::MainScene::Create(content);
  if (!created.scene) return "the main scene did not build";
  game.scene = std::move(created.scene);
  game.scene->Load();
  game.autopilot = std::make_unique<OrvikAutopilot::Autopilot>(OrvikAutopilot::Autopilot::defaultSkill, kSeed);
  game.session = std::make_unique<OrvikAutopilot::BattleSession>(*game.scene, *game.autopilot);
  if (!game.session->FinishWarmUp(kWarmUpFrames)) return "the warm-up did not finish";
  // One whole battle first, so every pool and list has its size.
  if (!game.session->PlayBattle(kBattleFrames).finished) return "the first battle did not finish";
  return nullptr;
}

void StopGame(Game& game) {
  game.session.reset();
  game.autopilot.reset();
  game.scene.reset();
  engine::EventSystem::ResetStatics();
  Orvik::ResetGameStatics();
}

void FullBattle(benchmark::State& state) {
  Game game;
  if (const char* error = StartGame(game, 1)) {
    state.SkipWithError(error);
    StopGame(game);
    return;
  }
  double frames = 0.0;
  double gameSeconds = 0.0;
  int battles = 0;
  for (auto _ : state) {
    const int before = game.session->framesTicked();
    // The cards the gold pays for first, as the menu asks a new player to.
    game.session->BuyCards();
    const OrvikAutopilot::BattleRecord record = game.session->PlayBattle(kBattleFrames);
    if (!record.finished) {
      state.SkipWithError(record.error.c_str());
      break;
    }
    frames += game.session->framesTicked() - before;
    gameSeconds += record.durationSeconds;
    ++battles;
  }
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["frames_per_battle"] = battles > 0 ? frames / battles : 0.0;
  state.counters["battle_game_s"] = battles > 0 ? gameSeconds / battles : 0.0;
  StopGame(game);
}

void MidBattle(benchmark::State& state) {
  const bool physicsOnly = state.range(0) != 0;
  const int scale = static_cast<int>(state.range(1));
  Game game;
  if (const char* error = StartGame(game, scale)) {
    state.SkipWithError(error);
    StopGame(game);
    return;
  }
  // Into the next battle: fade in, the first press, ten seconds of play.
  game.session->BuyCards();
  if (!game.session->StartBattle(kWarmUpFrames)) {
    state.SkipWithError("the battle did not start");
    StopGame(game);
    return;
  }
  game.session->Tick(600);
  const Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance;
  state.counters["animals"] = animals != nullptr ? animals->remainingCount() : 0;
  const bool stillPlaying = Orvik::Gamification::Instance->battleStartTime > 0.0f;

  engine::PhysicsSystem& physics = engine::PhysicsSystem::Instance();
  const double allocations = bench::AllocationsPerIteration(state, [&] {
    if (physicsOnly) {
      physics.FixedStep(static_cast<float>(OrvikAutopilot::BattleSession::frameSeconds));
    } else {
      game.session->Tick();
    }
  });
  state.counters["allocs_per_frame"] = allocations;
  state.counters["battle_running"] = stillPlaying && Orvik::Gamification::Instance->battleStartTime > 0.0f ? 1 : 0;
  StopGame(game);
}

}  // namespace

BENCHMARK(FullBattle)->Unit(benchmark::kMillisecond)->Iterations(4);
// 900 frames: 15 s of the battle after its first 10 s.
BENCHMARK(MidBattle)
    ->ArgNames({"kind", "scale"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Args({0, 30})
    ->Args({1, 30})
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
