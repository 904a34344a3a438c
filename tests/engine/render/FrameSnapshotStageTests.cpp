/*
 * Checks that a World writes its drawing data only once the snapshot stage has been asked for, and
 * then at the end of its ticks.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameSnapshotStage.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class FrameSnapshotStageTest : public testing::UiTest {};

TEST_F(FrameSnapshotStageTest, TheWorldWritesTheSnapshotAsTheLastStepOfEachTickOnceAskedTo) {
  Image* panel = MakeImage("Panel", nullptr, testing::Layout{Vector2(0.0f), Vector2(200.0f, 100.0f)}, false);
  scene->Tick(1.0 / 60.0);
  EXPECT_EQ(scene->world().Find<FrameSnapshotStage>(), nullptr) << "a World nobody draws writes no snapshot";

  // Get creates the stage that Find could not see. The reference stays good across ticks, so the
  // later checks read the same snapshot refilled.
  const FrameSnapshot& frame = scene->world().Get<FrameSnapshotStage>().snapshot();
  EXPECT_TRUE(frame.uiShapes.empty()) << "nothing is written before a tick";
  scene->Tick(1.0 / 60.0);
  ASSERT_EQ(frame.uiShapes.size(), 1u);
  // What the frame's own steps changed is in it: written after LateUpdate.
  panel->gameObject()->SetActive(false);
  scene->Tick(1.0 / 60.0);
  EXPECT_TRUE(frame.uiShapes.empty());
}

}  // namespace
}  // namespace engine
