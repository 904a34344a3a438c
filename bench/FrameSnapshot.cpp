// The frame snapshot the desktop program writes at the end of every frame,
// 10 s into a battle on the default content (the autopilot playing):
//
// SnapshotFrame/kind:0: one whole frame with its snapshot (autopilot, game,
//   engine, physics, then the snapshot of the world and the interface), as
//   the desktop program runs it before drawing, in the second battle (the
//   first, written frame by frame too, gives every list its size). Reports
//   the heap allocations per frame (the target is 0) and the records written.
// SnapshotFrame/kind:1: the snapshot alone, written again and again of one
//   frame: what writing it costs.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/BattleSession.h"
#include "app/replay/RecordedClock.h"
#include "bench/AllocationCounter.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/FrameSnapshotWriter.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/GameStatics.h"

namespace {

constexpr uint32_t kSeed = 11;
constexpr int kMaxFrames = 600;
constexpr int kFirstBattleFrames = 3 * 60 * 60;
constexpr int kBattleFrames = 15 * 60 * 60;
constexpr float kCountdownSeconds = 30.0f;

// One battle from its start, each frame with its snapshot, until it ends
// (the game's countdown hurries one still running after three minutes),
// then on to the menu; false when it never gets there.
bool PlayFirstBattle(OrvikAutopilot::BattleSession& session, engine::Scene& scene, engine::FrameSnapshotWriter& writer,
                     engine::FrameSnapshot& frame) {
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  for (int i = 0; i < kFirstBattleFrames && characters->isBattleRunning(); ++i) {
    session.Tick();
    writer.Write(scene, frame);
  }
  if (characters->isBattleRunning()) characters->StartBattleTimer(kCountdownSeconds);
  return session.FinishBattle(kBattleFrames).finished;
}

void SnapshotFrame(benchmark::State& state) {
  const bool snapshotOnly = state.range(0) != 0;
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  Orvik::ResetGameStatics();
  OrvikReplay::UseRecordedWallClock(OrvikReplay::headlessClockStart);
  engine::Random::InitState(kSeed);
  Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir());
  if (!created.scene) {
    state.SkipWithError("the main scene did not build");
    return;
  }
  std::unique_ptr<engine::Scene> scene = std::move(created.scene);
  scene->Load();
  {
    OrvikAutopilot::Autopilot autopilot(OrvikAutopilot::Autopilot::defaultSkill, kSeed);
    OrvikAutopilot::BattleSession session(*scene, autopilot);
    engine::FrameSnapshotWriter writer;
    engine::FrameSnapshot frame;
    const bool ready = session.FinishWarmUp(kMaxFrames) && session.StartBattle(kMaxFrames) &&
                       PlayFirstBattle(session, *scene, writer, frame) && (session.BuyCards(), true) &&
                       session.StartBattle(kMaxFrames);
    if (!ready) {
      state.SkipWithError("the battles did not start and end");
    } else {
      // Ten seconds of play, each frame with its snapshot, so every list has its size.
      for (int i = 0; i < 600; ++i) {
        session.Tick();
        writer.Write(*scene, frame);
      }
      state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, [&] {
        if (!snapshotOnly) session.Tick();
        writer.Write(*scene, frame);
      });
      state.counters["mesh_draws"] = static_cast<double>(frame.meshDraws.size());
      state.counters["ui_items"] = static_cast<double>(frame.uiItems.size());
    }
  }
  scene.reset();
  Orvik::ResetGameStatics();
}

}  // namespace

BENCHMARK(SnapshotFrame)->ArgName("kind")->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
