/*
 * Checks how the manager of the power bars hands bars to characters, places them on the canvas and
 * takes them back. CreatePowerBar takes a bar from the pool or makes one, UpdatePowerBar lays out
 * one character's bar, and PoolPowerBar returns it. A character inside the canvas gets the full
 * body at its bar location, and an opponent outside it gets an arrow near the edge.
 * UpdatePowerBarPositions lays out the bars at once, and the same happens after each frame while a
 * battle runs. Expected positions are in canvas units measured from the centre.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "tests/game/ui/bars/BarsTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Orvik::PowerBar;

class PowerBarManagerTest : public OrvikTest::BarsTestScene {
 protected:
  void SetUp() override {
    LoadBars();
    // One frame lets the manager's Start run, which the tests need for the player's bar and the
    // canvas bounds.
    Tick();
  }

  // Gives null for a character without a bar, which the pooling test uses to see that a bar was
  // taken away.
  PowerBar* BarOf(Orvik::Character* character) const { return bars->GetPowerBar(character); }
};

// The tolerance is in canvas units and absorbs rounding in the projection from world to canvas.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.05f, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(PowerBarManagerTest, StartShowsThePlayersBarInItsColourAndTakesTheCanvasBounds) {
  ASSERT_TRUE(playerBar->gameObject()->activeSelf());
  EXPECT_EQ(BarOf(player), playerBar);
  EXPECT_EQ(bars->powerBars.size(), 1u);
  EXPECT_EQ(playerBar->fillImage->color(), kPlayerColor);
  EXPECT_EQ(playerBar->awayArrow->color(), kPlayerColor);
  EXPECT_EQ(playerBar->awayLevelTxt->color(), kPlayerColor);
  // The first index picks the axis, 0 for x and 1 for y, and the second picks the minimum or
  // maximum. A canvas of 1080 by 1920 centred on 0 gives 540 and 960 to each side.
  EXPECT_FLOAT_EQ(bars->screenBounds[0][0], -540.0f);
  EXPECT_FLOAT_EQ(bars->screenBounds[0][1], 540.0f);
  EXPECT_FLOAT_EQ(bars->screenBounds[1][0], -960.0f);
  EXPECT_FLOAT_EQ(bars->screenBounds[1][1], 960.0f);
}

TEST_F(PowerBarManagerTest, Convert3DPositionGivesCanvasUnitsFromTheCanvasCentre) {
  for (const bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    camera->orthographic = orthographic;
    // Viewport points run from 0 to 1 across the view. Going to the world and back must give the
    // same canvas point under either projection.
    const auto at = [&](float x, float y) { return camera->ViewportToWorldPoint(Vector3(x, y, 12.0f)); };
    ExpectNear(uiController->Convert3DPosition(at(0.5f, 0.5f)), Vector2(0.0f, 0.0f));
    ExpectNear(uiController->Convert3DPosition(at(0.0f, 0.0f)), Vector2(-540.0f, -960.0f));
    ExpectNear(uiController->Convert3DPosition(at(1.0f, 1.0f)), Vector2(540.0f, 960.0f));
    // A quarter of the view right of and below the centre: (0.75 - 0.5) * 1080 = 270 and (0.25 -
    // 0.5) * 1920 = -480.
    ExpectNear(uiController->Convert3DPosition(at(0.75f, 0.25f)), Vector2(270.0f, -480.0f));
  }
}

TEST_F(PowerBarManagerTest, CheckBoundaryIncludesTheCanvasEdges) {
  struct Case {
    Vector3 pos;
    bool inside;
  };
  // A point exactly on an edge counts as inside, and 0.01 beyond it does not. The last case shows
  // that z plays no part.
  const std::vector<Case> cases = {
      {{0.0f, 0.0f, 0.0f}, true},          {{540.0f, 0.0f, 0.0f}, true},     {{-540.0f, 960.0f, 0.0f}, true},
      {{540.0f, -960.0f, 0.0f}, true},     {{540.01f, 0.0f, 0.0f}, false},   {{-540.01f, 0.0f, 0.0f}, false},
      {{0.0f, 960.01f, 0.0f}, false},      {{0.0f, -960.01f, 0.0f}, false},  {{0.0f, 0.0f, -50.0f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bars->CheckBoundary(c.pos), c.inside) << c.pos.x << ", " << c.pos.y;
  }
}

TEST_F(PowerBarManagerTest, AnOnScreenOpponentsBarFollowsItsHeadWithLevelPointsFillAndCrown) {
  Orvik::Opponent* opponent = AddOpponent(2, 4, Vector3(2.0f, 3.0f, 0.0f));
  opponent->collectedPoint = 4;
  bars->CreatePowerBar(opponent);
  PowerBar* bar = BarOf(opponent);
  ASSERT_NE(bar, nullptr);
  // Colour, points and fill are already set by CreatePowerBar, before any UpdatePowerBar.
  EXPECT_EQ(bar->fillImage->color(), OpponentColor(2));
  EXPECT_EQ(bar->collectionsTxt->text(), "4/10");
  // The fill width is the share of the level's target: 4 of 10 points gives 0.4 of the full width.
  EXPECT_NEAR(FillWidth(bar), 0.4f * kFillWidth, 1e-3f);

  opponent->collectedPoint = 7;
  opponent->rank.value = 1;
  opponent->rank.collectedPoints(7);
  bars->UpdatePowerBar(opponent);

  EXPECT_TRUE(opponent->inScreen);
  // The bar sits at the character's bar location, one world unit above its root, so a root at y 3
  // puts the bar at 4 units.
  ExpectNear(AnchoredPosition(bar), Vector2(2.0f * kUnit, 4.0f * kUnit));
  EXPECT_TRUE(bar->body->activeSelf());
  EXPECT_FALSE(bar->directionIndicator->activeSelf());
  EXPECT_EQ(bar->levelTxt->text(), "LVL 4");
  EXPECT_EQ(bar->levelShadowTxt->text(), "LVL 4");
  EXPECT_EQ(bar->awayLevelTxt->text(), "LVL 4");
  EXPECT_EQ(bar->collectionsTxt->text(), "7/10");
  EXPECT_NEAR(FillWidth(bar), 0.7f * kFillWidth, 1e-3f);
  // Filling changes the width and leaves the height alone.
  EXPECT_FLOAT_EQ(bar->fill->sizeDelta().y, kFillHeight);
  EXPECT_TRUE(bar->crown->activeSelf()) << "the leader with points wears the crown";

  // Only the rank changes here. Position, level and points stay the same, yet the update must
  // still take the crown off.
  opponent->rank.value = 2;
  bars->UpdatePowerBar(opponent);
  EXPECT_FALSE(bar->crown->activeSelf());
}

// Opponents whose bar location is off the canvas; the arrow points at the
// character's own position, pulled in to 80 % of the clamped edge point.
TEST_F(PowerBarManagerTest, AnOffScreenOpponentIsShownByAnArrowAtTheScreenEdge) {
  struct Case {
    const char* where;
    Vector3 root;
    Vector2 expectedPos;
    float expectedAngle;
  };
  // The arrow image points up at angle 0, hence the 90 degrees taken off the mathematical angle.
  // Up and left gives about 119.4 - 90 = 29.4 degrees.
  const float diagonal = std::atan2(768.0f, -432.0f) * 57.29578f - 90.0f;
  // Each axis is first clamped to the canvas and then scaled by 0.8. At x 20 the clamp gives 540
  // and so 432. A root at y -1 lies 96 canvas units below the centre, inside the canvas, so it is
  // only scaled, to -76.8.
  const std::vector<Case> cases = {
      {"right, a little low", {20.0f, -1.0f, 0.0f}, {432.0f, -76.8f}, -90.0f + std::atan2(-76.8f, 432.0f) * 57.29578f},
      {"straight right", {20.0f, 0.0f, 0.0f}, {432.0f, 0.0f}, -90.0f},
      {"straight left", {-20.0f, 0.0f, 0.0f}, {-432.0f, 0.0f}, 90.0f},
      {"above", {0.0f, 30.0f, 0.0f}, {0.0f, 768.0f}, 0.0f},
      {"below", {0.0f, -30.0f, 0.0f}, {0.0f, -768.0f}, 180.0f},
      {"up and left", {-20.0f, 30.0f, 0.0f}, {-432.0f, 768.0f}, diagonal},
  };
  Orvik::Opponent* opponent = AddOpponent(1, 3, Vector3(0.0f));
  bars->CreatePowerBar(opponent);
  PowerBar* bar = BarOf(opponent);
  ASSERT_NE(bar, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    opponent->transform()->position(c.root);
    // Set to the opposite of the expected value, so the false read below must have been written by
    // this update.
    opponent->inScreen = true;
    bars->UpdatePowerBar(opponent);
    EXPECT_FALSE(opponent->inScreen);
    EXPECT_FALSE(bar->body->activeSelf());
    EXPECT_TRUE(bar->directionIndicator->activeSelf());
    EXPECT_EQ(bar->awayLevelTxt->text(), "LVL 3");
    ExpectNear(AnchoredPosition(bar), c.expectedPos);
    // The remainder compares angles modulo a full turn, so -180 and 180 count as equal for the
    // arrow pointing down.
    EXPECT_NEAR(std::remainder(ArrowAngle(bar) - c.expectedAngle, 360.0f), 0.0f, 0.05f) << ArrowAngle(bar);
  }
}

TEST_F(PowerBarManagerTest, AnArrowForACharacterAtTheCentreHasNoDirectionAndPointsUpTurnedBy90) {
  // The bar location is far above the screen, the character's root at the
  // canvas centre: the direction has no length.
  Orvik::Opponent* opponent = AddOpponent(1, 2, Vector3(0.0f));
  // The on-screen test uses the bar location and the arrow uses the root, so moving the location
  // alone separates the two.
  opponent->powerBarLocation->localPosition(Vector3(0.0f, 40.0f, 0.0f));
  bars->CreatePowerBar(opponent);
  bars->UpdatePowerBar(opponent);
  PowerBar* bar = BarOf(opponent);
  EXPECT_FALSE(opponent->inScreen);
  ExpectNear(AnchoredPosition(bar), Vector2(0.0f));
  // An atan2 of two zeros is 0, and taking off the 90 degrees leaves -90.
  EXPECT_NEAR(ArrowAngle(bar), -90.0f, 0.05f);
}

TEST_F(PowerBarManagerTest, ThePlayersBarIsAlwaysOnScreenAndItsInScreenIsNotWritten) {
  // Far outside the canvas, where an opponent would get an arrow. The player's bar keeps its body
  // and is placed at the true position without clamping.
  player->transform()->position(Vector3(50.0f, 0.0f, 0.0f));
  player->battleLevel(5);
  // An update that wrote the flag for the player would have to turn it true, as the bar is treated
  // as on screen.
  player->inScreen = false;
  bars->UpdatePowerBar(player);
  EXPECT_FALSE(player->inScreen);
  EXPECT_TRUE(playerBar->body->activeSelf());
  EXPECT_FALSE(playerBar->directionIndicator->activeSelf());
  EXPECT_EQ(playerBar->levelTxt->text(), "LVL 5");
  ExpectNear(AnchoredPosition(playerBar), Vector2(50.0f * kUnit, kUnit), 0.5f);
}

TEST_F(PowerBarManagerTest, BarsArePooledAndReusedWithTheirLevelTextsRewritten) {
  Orvik::Opponent* first = AddOpponent(1, 3, Vector3(1.0f, 0.0f, 0.0f));
  Orvik::Opponent* second = AddOpponent(2, 3, Vector3(-1.0f, 0.0f, 0.0f));

  bars->CreatePowerBar(first);
  PowerBar* bar = BarOf(first);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->parent(), bars->transform());
  EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0) << "a new bar is drawn beneath the others";
  EXPECT_EQ(bar->transform()->localScale(), Vector3(0.8f)) << "the template's scale";
  bars->CreatePowerBar(first);
  EXPECT_EQ(BarOf(first), bar) << "a second call keeps the first bar";
  // The player's bar and the first opponent's. The repeated call added none.
  EXPECT_EQ(bars->powerBars.size(), 2u);

  bars->UpdatePowerBar(first);
  EXPECT_EQ(bar->levelTxt->text(), "LVL 3");

  bars->PoolPowerBar(second);  // has no bar: nothing happens
  EXPECT_EQ(bars->powerBarPool.size(), 0u);

  // Pooling removes the character's entry, deactivates the bar's object and keeps the bar for the
  // next CreatePowerBar.
  bars->PoolPowerBar(first);
  EXPECT_EQ(BarOf(first), nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  ASSERT_EQ(bars->powerBarPool.size(), 1u);
  EXPECT_EQ(bar->levelTxt->text(), "LVL 0") << "pooling resets the level";

  bars->CreatePowerBar(second);
  EXPECT_EQ(BarOf(second), bar) << "the pooled bar is reused";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_TRUE(bars->powerBarPool.empty());
  EXPECT_EQ(bar->fillImage->color(), OpponentColor(2));
  // Both opponents are at level 3, so the text must be written again although the level equals the
  // one this bar showed last. Without the reset to 0 on pooling, a comparison with the old level
  // could skip it.
  bars->UpdatePowerBar(second);
  EXPECT_EQ(bar->levelTxt->text(), "LVL 3");
  EXPECT_EQ(bar->awayLevelTxt->text(), "LVL 3");
}

// A bar is not laid out again while what it shows stays the same; a bar
// handed to another character, and every bar at a battle's preparation, is.
TEST_F(PowerBarManagerTest, ABarIsLaidOutAfreshForANewCharacterAndANewBattle) {
  // Same level and same spot for both, so the character itself is the only thing that tells the
  // two layouts apart.
  Orvik::Opponent* first = AddOpponent(1, 3, Vector3(1.0f, 0.0f, 0.0f));
  Orvik::Opponent* second = AddOpponent(2, 3, Vector3(1.0f, 0.0f, 0.0f));
  bars->CreatePowerBar(first);
  PowerBar* bar = BarOf(first);
  bars->UpdatePowerBar(first);
  bars->PoolPowerBar(first);
  bars->CreatePowerBar(second);
  ASSERT_EQ(BarOf(second), bar);
  bars->UpdatePowerBar(second);
  EXPECT_EQ(bar->levelTxt->text(), "LVL 3") << "same spot, same values, but another character";

  player->battleLevel(2);
  player->collectedPoint = 4;
  bars->UpdatePowerBar(player);
  EXPECT_EQ(playerBar->collectionsTxt->text(), "4/10");
  // Between battles the level targets change; the points and level are the same.
  for (Orvik::CharacterSettings& characterTable : settings.characterSettings) characterTable.targetPoints[1] = 20;
  // Targets are indexed from 0, so entry 1 belongs to level 2. None of the values that are
  // compared has changed, so this call has to lay the bar out regardless: 4 of 20 points is 0.2 of
  // the width.
  bars->UpdatePowerBarPositions();
  EXPECT_EQ(playerBar->collectionsTxt->text(), "4/20");
  EXPECT_NEAR(FillWidth(playerBar), 0.2f * kFillWidth, 1e-3f);
}

TEST_F(PowerBarManagerTest, BarsFollowTheirCharactersAfterEachFrameOnlyWhileABattleRuns) {
  Orvik::Opponent* opponent = AddOpponent(1, 2, Vector3(1.0f, 0.0f, 0.0f));
  bars->CreatePowerBar(opponent);
  // Called directly, this places the bars even though no battle is running.
  bars->UpdatePowerBarPositions();
  PowerBar* bar = BarOf(opponent);
  ExpectNear(AnchoredPosition(bar), Vector2(kUnit, kUnit));

  opponent->transform()->position(Vector3(-2.0f, 0.0f, 0.0f));
  Tick();
  ExpectNear(AnchoredPosition(bar), Vector2(kUnit, kUnit), 0.05f, "no battle: the bars stay");

  // From here on the tick alone moves the bars, with no call to an update method.
  StartBattleClock();
  Tick();
  ExpectNear(AnchoredPosition(bar), Vector2(-2.0f * kUnit, kUnit));
  player->transform()->position(Vector3(0.0f, -3.0f, 0.0f));
  Tick();
  // The root at y -3 plus the one unit up to the bar location gives -2 units.
  ExpectNear(AnchoredPosition(playerBar), Vector2(0.0f, -2.0f * kUnit));
}

}  // namespace
