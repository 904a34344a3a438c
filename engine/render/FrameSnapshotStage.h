#pragma once

#include <cstdint>

#include "engine/core/SceneSystem.h"
#include "engine/core/World.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/FrameSnapshotWriter.h"

namespace engine {

// The World's last step of every tick: the frame snapshot the renderers
// draw from, written from the World's scene once its frame is over. A World
// makes it when a program that draws first asks for it (World::Get), so a
// headless run writes no snapshot and pays nothing for one.
class FrameSnapshotStage : public SceneSystem {
 public:
  static constexpr World::Stage kStage = World::Stage::Snapshot;
  static constexpr uint8_t kPhases = World::kEndOfTick;

  explicit FrameSnapshotStage(World& world) : _world(world) {}

  void EndOfTick() override { _writer.Write(_world.scene(), _snapshot); }

  // The last tick's snapshot (empty before the first).
  const FrameSnapshot& snapshot() const { return _snapshot; }

 private:
  World& _world;
  FrameSnapshotWriter _writer;
  FrameSnapshot _snapshot;
};

}  // namespace engine
