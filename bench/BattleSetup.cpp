// One battle preparation and its clean-up with the default content, after
// the warm-up and one whole battle cycle: the animals spawned on their
// points, the player and the opponents set up with their ranks, then every
// character, piece and animal back in its pool and the islands reset.
// Reports the wall time per cycle (the target is under 5 ms) and the heap
// allocations per cycle (the target is 0: everything comes from the pools).
//
// BattleSetup/managers times the managers' own calls, as the battle
// preparation routine and the clean-up event make them; BattleSetup/frames
// adds the frame after each, in which the physics world takes in the
// animals and characters that appeared and lets go of those that left.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameProbe.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"
#include "game/core/GameStatics.h"

namespace {

using Orvik::GameEventType;

constexpr double frameSeconds = 1.0 / 60.0;

struct Game {
  std::unique_ptr<engine::Scene> scene;
  bool tapBlockerReleased = false;
  Orvik::EventConnection listener;

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Tick(frameSeconds);
  }
  // Ticks until the game has released the tap blocker again.
  bool TickUntilReleased() {
    tapBlockerReleased = false;
    for (int i = 0; i < 600 && !tapBlockerReleased; ++i) Tick();
    return tapBlockerReleased;
  }
};

void Send(GameEventType eventType) { Orvik::GameProbe::Send(eventType); }

// The main scene after its warm-up and one battle through the game's own
// cycle, or an error.
const char* StartGame(Game& game) {
  Orvik::ResetGameStatics();
  Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir());
  if (!created.scene) return "the main scene did not build";
  game.scene = std::move(created.scene);
  game.scene->Load();
  game.listener = Orvik::EventManager::gameEvent.Connect([&game](GameEventType eventType) {
    if (eventType == GameEventType::DeactivateTapBlocker) game.tapBlockerReleased = true;
  });
  if (!game.TickUntilReleased()) return "the warm-up did not finish";
  Send(GameEventType::PrepareForBattle);
  if (!game.TickUntilReleased()) return "the first battle preparation did not finish";
  Send(GameEventType::CleanUpBattle);
  game.Tick();
  return nullptr;
}

void StopGame(Game& game) {
  game.listener.Disconnect();
  game.scene.reset();
  Orvik::ResetGameStatics();
}

void BattleSetup(benchmark::State& state) {
  const bool withFrames = state.range(0) != 0;
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  Game game;
  if (const char* error = StartGame(game)) {
    state.SkipWithError(error);
    StopGame(game);
    return;
  }
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance;

  const auto cycle = [&] {
    animals->SpawnCollectibles();
    characters->PrepareForBattle();
    if (withFrames) game.Tick();
    Send(GameEventType::CleanUpBattle);
    if (withFrames) game.Tick();
  };
  // A few cycles more, so the lists this way of driving the cycle grows
  // once have their size before counting starts.
  for (int i = 0; i < 8; ++i) cycle();

  state.counters["allocs_per_cycle"] = bench::AllocationsPerIteration(state, [&] { cycle(); });
  state.counters["animals"] = static_cast<double>(animals->spawnPoints.size());
  StopGame(game);
}

}  // namespace

BENCHMARK(BattleSetup)->ArgName("frames")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
