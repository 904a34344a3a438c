/*
 * Checks one box of the ranking list: its place and share texts, its look once the character is
 * out, and its slide to another slot. Refresh writes the texts, and its initial flag also restores
 * the look of a character in play. CharacterEliminated switches to the greyed look, and Move
 * tweens position and size together. The fixture starts the box on the first slot, and the slide
 * tests count frames of a sixtieth of a second, so 24 ticks make up the whole 0.4 s.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/RankBox.h"
#include "tests/game/ui/bars/BarsTestScene.h"

namespace {

using engine::Vector2;
using Orvik::Character;
using Orvik::RankBox;

const engine::Color kInPlay(0.2f, 0.5f, 0.9f, 1.0f);
const engine::Color kOut(0.5f, 0.5f, 0.5f, 1.0f);
const Vector2 kSlot1Pos(-400.0f, 700.0f);
const Vector2 kSlot1Size(260.0f, 80.0f);
const Vector2 kLastSlotPos(-400.0f, 400.0f);
const Vector2 kLastSlotSize(240.0f, 70.0f);

class RankBoxTest : public OrvikTest::BarsTestScene {
 protected:
  void SetUp() override {
    LoadBars();
    Tick();
    engine::GameObject* go = engine::GameObject::Create("RankBox", uiController->transform());
    rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition(kSlot1Pos);
    rect->sizeDelta(kSlot1Size);
    // The box recolours the image on its own object, so this component has to be there before the
    // box is used.
    image = go->AddComponent<engine::Image>();
    box = go->AddComponent<RankBox>();
    box->rankTxt = MakeText("RankTxt", go);
    box->percentTxt = MakeText("PercentTxt", go);
    box->eliminationIcon = engine::GameObject::Create("EliminationIcon", go->transform());
    box->eliminationIcon->SetActive(false);
    // The order matters: entry 0 is the colour in play and entry 1 the colour once eliminated.
    box->stateColors = {kInPlay, kOut};
  }

  // Sets just the two fields the box's texts are checked against and leaves the others at their
  // defaults.
  static Character::Rank RankOf(int place, float percent) {
    Character::Rank rank;
    rank.value = place;
    rank.percent = percent;
    return rank;
  }

  // The default tolerance suits a finished slide. Checks halfway through pass a wider one, since
  // the frame times add up with rounding.
  void ExpectAt(Vector2 pos, Vector2 size, float tolerance = 1e-3f) const {
    EXPECT_NEAR(rect->anchoredPosition().x, pos.x, tolerance);
    EXPECT_NEAR(rect->anchoredPosition().y, pos.y, tolerance);
    EXPECT_NEAR(rect->sizeDelta().x, size.x, tolerance);
    EXPECT_NEAR(rect->sizeDelta().y, size.y, tolerance);
  }

  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
  RankBox* box = nullptr;
};

TEST_F(RankBoxTest, ThePlaceCarriesItsSuffixAtSize30AndTheShareTwoDecimals) {
  struct Case {
    int place;
    float percent;
    const char* rankText;
    const char* plain;
    const char* percentText;
  };
  // The share is rounded, not cut off: 2.346 becomes 2.35 and 49.999 becomes 50.00. Place 12 takes
  // th although it ends in 2.
  const std::vector<Case> cases = {
      {1, 12.5f, "1<size=30>st</size>", "1st", "12.50%"},  {2, 0.0f, "2<size=30>nd</size>", "2nd", "0.00%"},
      {3, 33.333f, "3<size=30>rd</size>", "3rd", "33.33%"}, {4, 100.0f, "4<size=30>th</size>", "4th", "100.00%"},
      {5, 2.346f, "5<size=30>th</size>", "5th", "2.35%"},    {12, 49.999f, "12<size=30>th</size>", "12th", "50.00%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rankText);
    box->Refresh(RankOf(c.place, c.percent), true);
    EXPECT_EQ(box->rankTxt->text(), c.rankText);
    EXPECT_EQ(box->rankTxt->plainText(), c.plain);
    EXPECT_EQ(box->percentTxt->text(), c.percentText);
    EXPECT_EQ(box->currentRank(), c.place);
  }
  // The suffix is its own run, drawn at size 30; the place keeps the label's size.
  const std::vector<engine::TextRun>& runs = box->rankTxt->runs();
  // The label still holds the last case, place 12. The tag splits its text into two runs, and the
  // first has no size of its own.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "12");
  EXPECT_FALSE(runs[0].size.has_value());
  EXPECT_EQ(runs[1].text, "th");
  EXPECT_EQ(runs[1].size, 30.0f);
}

TEST_F(RankBoxTest, AnEliminatedBoxGreysOutUntilTheNextInitialRefresh) {
  box->Refresh(RankOf(2, 20.0f), true);
  EXPECT_EQ(image->color(), kInPlay);

  box->CharacterEliminated();
  EXPECT_EQ(box->percentTxt->text(), "-");
  EXPECT_TRUE(box->eliminationIcon->activeSelf());
  EXPECT_FALSE(box->rankTxt->enabled()) << "the place is no longer drawn";
  EXPECT_EQ(image->color(), kOut);

  // An ordinary refresh still writes the new share over the dash, but leaves icon and colour as
  // they are.
  box->Refresh(RankOf(3, 5.0f), false);
  EXPECT_EQ(box->percentTxt->text(), "5.00%");
  EXPECT_TRUE(box->eliminationIcon->activeSelf()) << "a refresh that is not initial keeps the look";
  EXPECT_EQ(image->color(), kOut);

  // The initial refresh undoes all three changes: the icon is hidden, the place is drawn again and
  // the colour returns.
  box->Refresh(RankOf(1, 0.0f), true);
  EXPECT_FALSE(box->eliminationIcon->activeSelf());
  EXPECT_TRUE(box->rankTxt->enabled());
  EXPECT_EQ(image->color(), kInPlay);
  EXPECT_EQ(box->rankTxt->text(), "1<size=30>st</size>");
}

TEST_F(RankBoxTest, MoveSlidesPositionAndSizeIn04SecondsEasingOut) {
  const Vector2 pos(-400.0f, 500.0f);
  const Vector2 size(300.0f, 100.0f);
  box->Move(pos, size);
  Tick(12);  // half the time: a quadratic ease-out has gone three quarters of the way
  const float share = engine::Easing::Evaluate(engine::Ease::OutQuad, 0.5f);
  EXPECT_FLOAT_EQ(share, 0.75f);
  // With 0.75 of the way done, y has gone from 700 to 550 and the width from 260 to 290.
  ExpectAt(kSlot1Pos + (pos - kSlot1Pos) * share, kSlot1Size + (size - kSlot1Size) * share, 0.05f);
  Tick(12);
  ExpectAt(pos, size);
  EXPECT_FALSE(engine::Tween::IsTweening(box->gameObject()));
}

TEST_F(RankBoxTest, ASecondMoveStopsTheFirstAndStartsFromWhereTheBoxIs) {
  box->Move(Vector2(-400.0f, 100.0f), Vector2(400.0f, 40.0f));
  Tick(12);
  // The first slide has covered 0.75 of its way by now, so y is near 250 on the way from 700 to
  // 100.
  const Vector2 midPos = rect->anchoredPosition();
  const Vector2 midSize = rect->sizeDelta();
  // If the box had not moved yet, starting from the slot and starting from the current place would
  // look the same.
  ASSERT_NE(midPos, kSlot1Pos);

  const Vector2 pos(-300.0f, 900.0f);
  const Vector2 size(200.0f, 90.0f);
  box->Move(pos, size);
  Tick(12);
  // The second slide gets its full time and curve from the new start: from y 250 towards 900,
  // three quarters of the way is 737.5.
  ExpectAt(midPos + (pos - midPos) * 0.75f, midSize + (size - midSize) * 0.75f, 0.05f);
  Tick(12);
  ExpectAt(pos, size);
  Tick(12);
  ExpectAt(pos, size);  // nothing of the first slide is left
}

// How the ranking marks an eliminated character: the box slides aside to
// x 130 at the last slot's height, 220 wide, and greys out.
TEST_F(RankBoxTest, TheEliminatedBoxSlidesAsideToTheLastSlot) {
  box->Refresh(RankOf(1, 40.0f), true);
  box->Move(Vector2(130.0f, kLastSlotPos.y), Vector2(220.0f, kLastSlotSize.y));
  // Called while the slide has just begun. Greying the box must not stop the tween, which still
  // reaches its target 24 ticks later.
  box->CharacterEliminated();
  Tick(24);
  ExpectAt(Vector2(130.0f, kLastSlotPos.y), Vector2(220.0f, kLastSlotSize.y));
  EXPECT_EQ(box->percentTxt->text(), "-");
  EXPECT_TRUE(box->eliminationIcon->activeSelf());
  EXPECT_EQ(image->color(), kOut);
  // The box's own getters report where the slide really ended, matching the values read from the
  // rect.
  EXPECT_EQ(box->position(), Vector2(130.0f, kLastSlotPos.y));
  EXPECT_EQ(box->size(), Vector2(220.0f, kLastSlotSize.y));
}

}  // namespace
