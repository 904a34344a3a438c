/*
 * Checks two reactions of the player: the labels and the flash shown for collected points, and the
 * test for whether it is steering at an opponent. Both run on the scene with the battle bars
 * loaded, and the point cases call SetUp again to get fresh bars and a fresh level.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/ui/PointCollectLabel.h"
#include "game/ui/PowerBar.h"
#include "tests/game/ui/bars/BarsTestScene.h"

namespace {

using engine::Vector3;

// The player's own reactions, over the battle screen's bars.
class PlayerTest : public OrvikTest::BarsTestScene {
 protected:
  void SetUp() override {
    LoadBars();
    Tick(2);  // the player's bar is shown by the manager's Start
  }
};

TEST_F(PlayerTest, EatenPointsShowTheOverflowLabelBeforeTheWholeGainAndFlashForALevelGained) {
  struct Case {
    int before;
    int gain;
    std::vector<std::string> labels;  // in the order shown
    int battleLevel;
  };
  // A level takes 10 points. From 3, a gain of 13 makes 16, which is 6 past the first level, so +6
  // comes before +13. From 0, a gain of 25 is 5 past the second level and 15 past the first.
  const std::vector<Case> cases = {
      {0, 4, {"+4"}, 1},
      {3, 13, {"+6", "+13"}, 2},
      {0, 25, {"+5", "+15", "+25"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    SetUp();
    player->collectedPoint = c.before;
    std::vector<Orvik::PointCollectLabel*> next;
    // Showing a label takes it out of the pool, so the pointers are collected before the points
    // arrive.
    for (size_t i = 0; i < c.labels.size(); ++i) next.push_back(playerBar->pointCollectLabelsPool[i].get());

    player->DidCollectPoint(c.gain);
    EXPECT_EQ(player->battleLevel(), c.battleLevel);
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(next[i]->labelTxt->text(), c.labels[i]);
    EXPECT_EQ(playerBar->pointCollectLabelsPool.size(), Orvik::PowerBar::kPointLabelCount - c.labels.size());
    EXPECT_EQ(playerBar->speedFlash->activeSelf(), c.battleLevel > 1);
  }
}

TEST_F(PlayerTest, ThePlayerFacesAnOpponentWhenSteeringWithin60DegreesOfStraightAtIt) {
  Orvik::Opponent* opponent = AddOpponent(1, 1, Vector3(0.0f, 0.0f, 10.0f));
  const auto steer = [](float degreesOffStraight) {
    const float radians = degreesOffStraight * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(radians), 0.0f, std::cos(radians));
  };
  struct Case {
    Vector3 steering;
    bool facing;
  };
  for (const Case& c : {Case{steer(0.0f), true}, Case{steer(59.0f), true}, Case{steer(-59.0f), true},
                        Case{steer(61.0f), false}, Case{steer(180.0f), false}, Case{Vector3(0.0f), false}}) {
    SCOPED_TRACE(testing::PrintToString(c.steering));
    // The factor 0.3 shortens the steering vector: the angle has to decide, not the length.
    player->desiredMoveDirection = 0.3f * c.steering;
    EXPECT_EQ(player->IsFacingOpponent(*opponent), c.facing);
  }
  player->desiredMoveDirection = steer(0.0f);
  opponent->transform()->position(player->transform()->position());
  EXPECT_FALSE(player->IsFacingOpponent(*opponent)) << "no direction between them";
}

}  // namespace
