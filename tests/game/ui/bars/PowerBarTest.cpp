/*
 * Checks a single power bar: its level texts, colour and fill, the speed flash, and the small
 * labels that show points just collected. The player's bar fills a pool of labels when it starts.
 * ShowCollectionLabel takes the front label, gives it the points and lets it show for the length
 * of its clip, after which the label goes to the back of the pool. The timed tests tick to just
 * before and just after a limit, so they depend on the clip length set up by the scene.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "tests/game/ui/bars/BarsTestScene.h"

namespace {

using Orvik::PointCollectLabel;
using Orvik::PowerBar;

class PowerBarTest : public OrvikTest::BarsTestScene {
 protected:
  void SetUp() override {
    LoadBars();
    Tick(2);  // the player's bar, activated by the manager's Start, starts a frame later
  }

  // The label that the next ShowCollectionLabel will take. It has to be read before that call, and
  // the pool must not be empty.
  PointCollectLabel* PoolFront() const { return playerBar->pointCollectLabelsPool.front().get(); }
  // The text has an object of its own, which can be hidden while the label stays active.
  static bool TextShown(const PointCollectLabel* label) { return label->labelTxt->gameObject()->activeSelf(); }
};

TEST_F(PowerBarTest, LevelColourAndFillRateDriveTheirGraphics) {
  playerBar->level(7);
  for (const engine::Text* text : {playerBar->levelTxt, playerBar->levelShadowTxt, playerBar->awayLevelTxt}) {
    EXPECT_EQ(text->text(), "LVL 7");
  }
  const engine::Color color(0.9f, 0.2f, 0.1f, 1.0f);
  playerBar->barColor(color);
  EXPECT_EQ(playerBar->fillImage->color(), color);
  EXPECT_EQ(playerBar->awayArrow->color(), color);
  EXPECT_EQ(playerBar->awayLevelTxt->color(), color);
  // The level text on the body does not take the bar colour, unlike the level text beside the
  // arrow.
  EXPECT_NE(playerBar->levelTxt->color(), color);

  EXPECT_EQ(playerBar->fillDefaultSize, engine::Vector2(kFillWidth, kFillHeight));
  EXPECT_FLOAT_EQ(FillWidth(playerBar), 0.0f) << "a bar starts empty";
  // The width is a share of fillDefaultSize, the size the fill had in the scene, so that size must
  // be stored before the first change.
  playerBar->fillRate(0.25f);
  EXPECT_FLOAT_EQ(FillWidth(playerBar), 0.25f * kFillWidth);
  // The argument acts as a fill share here, and 1 restores the full default size.
  playerBar->UpdatePosition(1.0f);
  EXPECT_EQ(playerBar->fill->sizeDelta(), engine::Vector2(kFillWidth, kFillHeight));
  playerBar->collectionLabel("MAX ");
  EXPECT_EQ(playerBar->collectionsTxt->text(), "MAX ");
}

TEST_F(PowerBarTest, ThePlayersBarMakesTwentyLabelsAlternatingLeftAndRightEachOnItsOwnSlot) {
  ASSERT_EQ(playerBar->pointCollectLabelsPool.size(), 20u);
  EXPECT_TRUE(playerBar->pointCollectLabels.empty());
  // Sets drop duplicates, so two labels on one slot would leave fewer than ten values on that
  // side.
  std::set<float> left;
  std::set<float> right;
  for (size_t i = 0; i < playerBar->pointCollectLabelsPool.size(); ++i) {
    PointCollectLabel* label = playerBar->pointCollectLabelsPool[i].get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->powerBar, playerBar);
    EXPECT_EQ(label->transform()->parent(), playerBar->pointLabelsContainer->transform());
    EXPECT_FLOAT_EQ(label->showDuration, kLabelClipLength) << "the appear clip's length";
    const engine::Vector2 at = label->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    (i % 2 == 0 ? left : right).insert(at.x);
  }
  // Ten slots on each side, 5 apart: 10, 15 and so on up to 55, negative on the left.
  std::set<float> expectedLeft;
  std::set<float> expectedRight;
  for (int i = 0; i < 10; ++i) {
    expectedLeft.insert(-(10.0f + 5.0f * static_cast<float>(i)));
    expectedRight.insert(10.0f + 5.0f * static_cast<float>(i));
  }
  EXPECT_EQ(left, expectedLeft);
  EXPECT_EQ(right, expectedRight);
}

TEST_F(PowerBarTest, AnOpponentsBarMakesNoLabels) {
  Orvik::Opponent* opponent = AddOpponent(1, 1, engine::Vector3(0.0f));
  bars->CreatePowerBar(opponent);
  // Labels are made when a bar starts, so the new bar needs this frame before its empty pool means
  // anything.
  Tick();
  EXPECT_TRUE(bars->GetPowerBar(opponent)->pointCollectLabelsPool.empty());
}

TEST_F(PowerBarTest, APointLabelShowsPlusPointsSizedAndColouredByThePoints) {
  struct Case {
    int points;
    const char* text;
    float size;
    int color;
  };
  // The size is 32 + 4 per point, up to 56: 1 point gives 36, 5 give 52, 6 give 56, and 20 stay at
  // 56 instead of 112. The second colour begins at 6 points.
  const std::vector<Case> cases = {
      {1, "+1", 36.0f, 0}, {3, "+3", 44.0f, 0}, {5, "+5", 52.0f, 0}, {6, "+6", 56.0f, 1}, {20, "+20", 56.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No time passes between the cases, so none of the labels comes back and each case gets a
    // fresh one.
    PointCollectLabel* label = PoolFront();
    playerBar->ShowCollectionLabel(c.points);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_TRUE(TextShown(label));
    EXPECT_EQ(label->labelTxt->text(), c.text);
    EXPECT_FLOAT_EQ(label->labelTxt->fontSize(), c.size);
    EXPECT_EQ(label->labelTxt->color(), kLabelColors[c.color]);
    EXPECT_EQ(std::count(playerBar->pointCollectLabelsPool.begin(), playerBar->pointCollectLabelsPool.end(),
                         engine::Ref<PointCollectLabel>(label)),
              0)
        << "taken off the pool";
  }
}

TEST_F(PowerBarTest, LabelsAreUsedInTurnAndHandedBackAfterTheirClip) {
  PointCollectLabel* first = PoolFront();
  PointCollectLabel* second = playerBar->pointCollectLabelsPool[1].get();
  playerBar->ShowCollectionLabel(2);
  EXPECT_EQ(PoolFront(), second);
  playerBar->ShowCollectionLabel(4);
  EXPECT_TRUE(TextShown(second));
  EXPECT_EQ(playerBar->pointCollectLabelsPool.size(), 18u);

  // The two waits bracket the clip's end, from 0.05 s before it to 0.05 s after it.
  TickSeconds(kLabelClipLength - 0.05);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  TickSeconds(0.1);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(TextShown(first));
  EXPECT_FALSE(second->gameObject()->activeSelf());
  ASSERT_EQ(playerBar->pointCollectLabelsPool.size(), 20u);
  // Eighteen labels stayed in the pool, so the two returned ones land at indexes 18 and 19.
  EXPECT_EQ(playerBar->pointCollectLabelsPool[18].get(), first) << "back at the end, in the order shown";
  EXPECT_EQ(playerBar->pointCollectLabelsPool[19].get(), second);
}

TEST_F(PowerBarTest, ANewValueOnALabelStillShowingHidesItsTextBrieflyFirst) {
  PointCollectLabel* label = PoolFront();
  playerBar->ShowCollectionLabel(3);
  TickSeconds(0.2);
  // Sets the value on the label directly, because ShowCollectionLabel would take another one from
  // the pool.
  label->points(8);
  EXPECT_FALSE(TextShown(label)) << "hidden for 0.05 s";
  // The old text stays in place while hidden, and the new one is written when the text reappears.
  EXPECT_EQ(label->labelTxt->text(), "+3");
  TickSeconds(0.06);
  EXPECT_TRUE(TextShown(label));
  EXPECT_EQ(label->labelTxt->text(), "+8");
  EXPECT_EQ(label->labelTxt->color(), kLabelColors[1]);

  // The new showing lasts its full clip from then on.
  TickSeconds(kLabelClipLength - 0.1);
  // By now about 0.16 s more than a clip has passed since the first showing began. The label is
  // still visible, so the first showing's hiding must have been called off by the new value.
  EXPECT_TRUE(TextShown(label));
  TickSeconds(0.1);
  EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(PowerBarTest, NoPointsHandTheLabelStraightBack) {
  PointCollectLabel* label = PoolFront();
  playerBar->ShowCollectionLabel(0);
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_EQ(playerBar->pointCollectLabelsPool.size(), 20u);
  EXPECT_EQ(playerBar->pointCollectLabelsPool.back().get(), label);

  // The label is already in the pool, and handing it back again must not add a second entry.
  // Otherwise one label could be taken for two showings at once.
  playerBar->HideCollectionLabel(label);
  EXPECT_EQ(std::count(playerBar->pointCollectLabelsPool.begin(), playerBar->pointCollectLabelsPool.end(),
                       engine::Ref<PointCollectLabel>(label)),
            1)
      << "listed once";
}

TEST_F(PowerBarTest, WithAllTwentyShowingAFreshLabelIsMadeAtTheContainersCentreAndJoinsThePool) {
  // No time passes in this loop, so no label returns and the pool runs dry.
  for (int i = 0; i < 20; ++i) playerBar->ShowCollectionLabel(1);
  ASSERT_TRUE(playerBar->pointCollectLabelsPool.empty());
  playerBar->ShowCollectionLabel(9);
  const auto shown = playerBar->pointLabelsContainer->gameObject()->GetComponentsInChildren<PointCollectLabel>();
  ASSERT_EQ(shown.size(), 21u);
  // The newest label is the last child of the container, so it comes last in the list.
  PointCollectLabel* fresh = shown.back();
  EXPECT_EQ(fresh->powerBar, playerBar);
  EXPECT_EQ(fresh->labelTxt->text(), "+9");
  // The labels made at the start sit on side slots, but an extra one has none and stays at the
  // centre.
  EXPECT_EQ(fresh->transform()->localPosition(), engine::Vector3(0.0f));

  TickSeconds(kLabelClipLength + 0.05);
  // The extra label is kept, so the pool grows to 21 and does not shrink back to 20.
  EXPECT_EQ(playerBar->pointCollectLabelsPool.size(), 21u);
  EXPECT_EQ(playerBar->pointCollectLabelsPool.back().get(), fresh);
}

TEST_F(PowerBarTest, TheSpeedFlashShowsForOneAndAHalfSeconds) {
  // The routine runs up to its first wait as soon as it is started, so the flash is visible
  // without a tick.
  playerBar->StartRoutine(playerBar->ShowSpeedFlash());
  EXPECT_TRUE(playerBar->speedFlash->activeSelf());
  TickSeconds(1.45);
  EXPECT_TRUE(playerBar->speedFlash->activeSelf());
  TickSeconds(0.1);
  EXPECT_FALSE(playerBar->speedFlash->activeSelf());
}

}  // namespace
