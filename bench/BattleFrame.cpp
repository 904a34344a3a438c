// Whole battles played headless by the autopilot on the default content (5
// characters, about 170 animals), on one core:
//
// FullBattle: each iteration is one battle from the menu to the menu again
//   (the cards the gold pays for, the battle button, fade in, play, the
//   post-battle pause, the end screen's no-thanks button and its coins, fade
//   out). Reports simulated frames per wall-clock second (the target is at
//   least 10,000: a 90 s battle in under 0.55 s) and the game time played.
// MidBattle/kind:0: one whole frame (autopilot, game, engine and physics),
//   10 s into a battle. world_step_us is the time Bullet's own step took
//   inside those frames, and rest_per_world_step everything else the frame
//   did (autopilot, game, engine, the engine's transform sync and contact
//   callbacks around the step) divided by it: the target is at most 1.
//   kind:1: the engine's physics step alone, frame after frame, on that same
//   scene with nothing else running (Bullet's step with the engine's sync and
//   contact diff). Both report the heap allocations per frame after the
//   warm-up (the target is 0).
// The scale arg plays the same on a content variant with that many times
//   the animals of each kind on an archipelago stretched by the square root
//   of the scale (islands, channels, sea, battle area and the spawn rings'
//   reach), so every animal has the land it has at scale 1: the per-frame
//   time should grow no worse than linearly with the animals counter (the
//   animals in play when the measured frames begin; time_per_animal is the
//   frame time over it). A first battle still
//   running after three minutes of play gets the game's 30 s countdown, as
//   one character rarely eats half of all points on the wide variants.
// Every case starts from the same state: the statics reset, the game's
//   generator seeded and the wall clock fixed (the player identity made at
//   start-up reads it), so both kinds of one scale measure one battle.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/BattleSession.h"
#include "app/replay/RecordedClock.h"
#include "bench/AllocationCounter.h"
#include "bench/ScaledContent.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/GameProbe.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/GameStatics.h"
#include "game/ui/Fader.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeed = 11;
constexpr int kWarmUpFrames = 600;
constexpr int kBattleFrames = 15 * 60 * 60;
constexpr int kWarmUpBattleFrames = 3 * 60 * 60;
constexpr float kWarmUpCountdownSeconds = 30.0f;

struct Game {
  // The scaled variant's content folder, removed when the game stops.
  std::unique_ptr<bench::ScaledContent> scaledContent;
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
  if (scale != 1) game.scaledContent = std::make_unique<bench::ScaledContent>(scale);
  const fs::path content = scale == 1 ? Orvik::SettingsAssets::ContentDir() : game.scaledContent->path();
  if (content.empty()) return "the scaled content could not be written";
  Orvik::MainScene::Result created = Orvik::MainScene::Create(content);
  if (!created.scene) return "the main scene did not build";
  game.scene = std::move(created.scene);
  game.scene->Load();
  game.autopilot = std::make_unique<OrvikAutopilot::Autopilot>(OrvikAutopilot::Autopilot::defaultSkill, kSeed);
  game.session = std::make_unique<OrvikAutopilot::BattleSession>(*game.scene, *game.autopilot);
  if (!game.session->FinishWarmUp(kWarmUpFrames)) return "the warm-up did not finish";
  // One whole battle first, so every pool and list has its size. On the
  // wide variants a character rarely eats half of all the points: a battle
  // still running after three minutes gets the game's own countdown.
  if (!game.session->StartBattle(kWarmUpFrames)) return "the first battle did not start";
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  for (int frame = 0; frame < kWarmUpBattleFrames && characters->isBattleRunning(); ++frame) game.session->Tick();
  if (characters->isBattleRunning()) characters->StartBattleTimer(kWarmUpCountdownSeconds);
  if (!game.session->FinishBattle(kBattleFrames).finished) return "the first battle did not finish";
  return nullptr;
}

void StopGame(Game& game) {
  game.session.reset();
  game.autopilot.reset();
  game.scene.reset();
  game.scaledContent.reset();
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
  const bool stillPlaying = Orvik::GameProbe::BattleRunning();

  engine::PhysicsSystem& physics = *engine::PhysicsSystem::current();
  physics.MeasureWorldSteps(true);
  const auto start = std::chrono::steady_clock::now();
  const double allocations = bench::AllocationsPerIteration(state, [&] {
    if (physicsOnly) {
      physics.FixedStep(static_cast<float>(OrvikAutopilot::BattleSession::frameSeconds));
    } else {
      game.session->Tick();
    }
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double frames = static_cast<double>(state.iterations());
  if (frames > 0.0 && physics.measuredWorldSteps() > 0) {
    // Bullet's own step inside these very frames, and what the rest of the
    // frame costs next to it.
    const double stepSeconds = physics.measuredWorldStepSeconds() / frames;
    state.counters["world_step_us"] = stepSeconds * 1e6;
    if (!physicsOnly) state.counters["rest_per_world_step"] = (seconds / frames - stepSeconds) / stepSeconds;
  }
  physics.MeasureWorldSteps(false);
  state.counters["allocs_per_frame"] = allocations;
  // The frame time over the animals counter: flat from scale to scale when
  // the cost grows linearly.
  state.counters["time_per_animal"] = benchmark::Counter(
      state.counters["animals"], benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["battle_running"] = stillPlaying && Orvik::GameProbe::BattleRunning() ? 1 : 0;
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
