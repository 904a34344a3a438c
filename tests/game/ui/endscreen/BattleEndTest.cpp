/*
 * Tests the end-of-battle screen, from the strings that format places and shares up to the gold it
 * pays out. A screen test first puts the outcome in place with Survive or Fail, which write the
 * player's record, its state and the character manager's ranks. It then opens the screen, whose
 * labels, sections and ranking rows are compared with that outcome. The delays before the button
 * unlocks and before the automatic collection are checked by ticking to just short of them and
 * then past them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/BattleResult.h"
#include "game/core/Config.h"
#include "game/ui/BattlResultRank.h"
#include "game/ui/popups/BattleEnd.h"
#include "tests/game/ui/endscreen/EndScreenTestScene.h"

namespace OrvikTest {
namespace {

using Orvik::BattleResult;
using Orvik::BattlResultRank;
using Orvik::Character;
using Orvik::UI::BattleEnd;

TEST(BattlResultRankTextTest, PlacesAndSharesDrawTheirSuffixAndDecimalsSmaller) {
  EXPECT_EQ(BattlResultRank::RankText(1), "1<size=48>st</size>");
  EXPECT_EQ(BattlResultRank::RankText(4), "4<size=48>th</size>");
  // The share is rounded to two decimals before it is split into a large whole part and small
  // decimals: 99.999 becomes 100.00 and draws "100" and ".00", not "99". The decimals keep their
  // leading zero, so 0.05 draws ".05".
  const std::pair<float, std::string> shares[] = {
      {7.5f, "7<size=40>.50</size> <size=36>%</size>"},
      {100.0f, "100<size=40>.00</size> <size=36>%</size>"},
      {0.0f, "0<size=40>.00</size> <size=36>%</size>"},
      {33.333f, "33<size=40>.33</size> <size=36>%</size>"},
      {99.999f, "100<size=40>.00</size> <size=36>%</size>"},
      {0.05f, "0<size=40>.05</size> <size=36>%</size>"},
  };
  for (const auto& [percent, text] : shares) EXPECT_EQ(BattlResultRank::PercentText(percent), text) << percent;
  EXPECT_EQ(BattleEnd::FailInfoText(6), "Your rank was 6th\nTry again & beat everyone!");
}

class BattleEndTest : public EndScreenTestScene {
 protected:
  // Two opponents' records beside the player's, for the ranks list.
  Character::Rank second{}, third{};

  void SetUp() override { StartEndScreen(); }

  // The player survived in `place` of three, its record a winner or not.
  void Survive(int place, bool isWinner) {
    player().rank.side = Character::Side::Player;
    player().rank.value = place;
    player().rank.percent = isWinner ? 60.0f : 20.0f;
    player().rank.isWinner = isWinner;
    second.side = third.side = Character::Side::Opponent;
    std::vector<Character::Rank*> ranks = {&second, &third};
    // The list holds two opponents here, so place must be 1 to 3. Place 2 gives second, player,
    // third, and the loop below numbers them 1, 2, 3, which keeps each record's value in step with
    // its position in the list.
    ranks.insert(ranks.begin() + (place - 1), &player().rank);
    for (size_t i = 0; i < ranks.size(); ++i) ranks[i]->value = static_cast<int>(i) + 1;
    second.percent = 25.0f;
    third.percent = 7.5f;
    // The manager receives pointers to the fixture's own records and to the player's, not copies
    // of them.
    Orvik::CharacterManager::Instance->ranks = ranks;
    player().state(Character::State::Survive);
  }

  void Fail(int place) {
    player().rank.side = Character::Side::Player;
    player().rank.value = place;
    player().state(Character::State::Die);
    // The player's record stays out of the list here; its place is carried by rank.value, set
    // above.
    Orvik::CharacterManager::Instance->ranks = {&second};
  }

  float ContentHeight() const { return endScreen->content->GetComponent<engine::RectTransform>()->sizeDelta().y; }
};

TEST_F(BattleEndTest, TheHeadlineColourResultAndEarningFollowTheOutcome) {
  struct Case {
    const char* name;
    int place;          // 0: eliminated in sixth place
    bool isWinner;
    const char* headline;
    engine::Color color;
    BattleResult result;
    const char* earning;
    float height;
  };
  // The headline follows isWinner while the earning follows the place: first place pays 120 with
  // or without the majority, second place 80 and sixth place 40.
  const Case cases[] = {
      {"win", 1, true, "YOU WIN", kWinColor, BattleResult::Win, "120", 1500.0f},
      {"survival, another holds the majority", 2, false, "YOU SURVIVED", kWinColor, BattleResult::Survive, "80",
       1500.0f},
      {"first place without the majority", 1, false, "YOU SURVIVED", kWinColor, BattleResult::Survive, "120",
       1500.0f},
      {"failure", 0, false, "YOU FAILED", kFailColor, BattleResult::Fail, "40", 1280.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new game and a new end screen, so nothing shown for the previous outcome
    // can satisfy the checks. Survive and Fail must come after this, because they write to the
    // player of the running game.
    RestartGame();
    earningEvents.clear();
    StartEndScreen();
    if (c.place > 0) {
      Survive(c.place, c.isWinner);
    } else {
      Fail(6);
    }
    OpenEndScreen();
    EXPECT_EQ(endScreen->headerTxt->text(), c.headline);
    EXPECT_EQ(endScreen->headerTxt->color(), c.color);
    EXPECT_EQ(endScreen->battleResult, c.result);
    EXPECT_EQ(endScreen->earningTxt->text(), c.earning);
    // The fixture builds the content 1100 high, so both expected heights prove that opening the
    // screen resized it.
    EXPECT_FLOAT_EQ(ContentHeight(), c.height);
    EXPECT_TRUE(endScreen->content->activeSelf());
    const bool survived = c.place > 0;
    EXPECT_EQ(endScreen->resultSections[0]->activeSelf(), survived);
    EXPECT_EQ(endScreen->resultSections[1]->activeSelf(), !survived);
    EXPECT_EQ(endScreen->ranksContainer->activeSelf(), survived);
    if (!survived) {
      EXPECT_EQ(endScreen->failInfoTxt->text(), "Your rank was 6th\nTry again & beat everyone!");
    }
  }
}

TEST_F(BattleEndTest, ThreeSurvivorsFillTheTopRowsAndEliminatedOpponentsTheRest) {
  // The player is second with 20 percent, between opponents with 25 and 7.5, which are the three
  // shares expected below in row order.
  Survive(2, false);
  OpenEndScreen();
  const std::string shares[] = {"25<size=40>.00</size> <size=36>%</size>", "20<size=40>.00</size> <size=36>%</size>",
                                "7<size=40>.50</size> <size=36>%</size>"};
  for (int i = 0; i < kRows; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const BattlResultRank* row = rows[static_cast<size_t>(i)];
    EXPECT_EQ(row->rankTxt->text(), BattlResultRank::RankText(i + 1));
    // Only three records are in the manager's list, so the last two of the five rows have to show
    // eliminated opponents.
    const bool alive = i < 3;
    EXPECT_EQ(row->prevState, alive ? Character::State::Survive : Character::State::Die);
    EXPECT_EQ(row->failIcon->activeSelf(), !alive);
    EXPECT_EQ(row->percentTxt->enabled(), alive);
    EXPECT_EQ(row->nameTxt->font(), alive ? "Bold" : "Regular");
    EXPECT_EQ(row->background->sprite(), alive ? "rowAlive" : "rowOut");
    if (alive) {
      EXPECT_EQ(row->percentTxt->text(), shares[i]);
    }
    // Index 1 is the second row, the place given to the player above.
    if (i == 1) {
      EXPECT_EQ(row->nameTxt->text(), "YOU");
    } else {
      const std::string& name = row->nameTxt->text();
      // Searching backwards from position 0 can only match at the start, so this is a prefix
      // check. It asserts because the number is parsed from the eighth character on, right after
      // the prefix.
      ASSERT_EQ(name.rfind("Player #", 0), 0u) << name;
      const int number = std::stoi(name.substr(8));
      EXPECT_GE(number, 1000);
      EXPECT_LT(number, 9999);
    }
  }
}

TEST_F(BattleEndTest, TheNoThanksButtonUnlocksAfterAQuarterSecondAndBooksTheResultOnce) {
  Fail(4);
  OpenEndScreen();
  EXPECT_FALSE(noThanksBtn->interactable());
  // The two steps bracket the quarter second: at 0.2 s the button is still locked, at 0.3 s it is
  // free.
  TickSeconds(0.2);
  EXPECT_FALSE(noThanksBtn->interactable());
  TickSeconds(0.1);
  EXPECT_TRUE(noThanksBtn->interactable());
  EXPECT_TRUE(collector->earnings.empty()) << "nothing is collected without a tap";

  const int battles = data().battleCount;
  gameEvents.clear();
  TapNoThanks();
  TapNoThanks();  // a second press while the coins fly
  // Both taps reach the handler, yet the battle is counted once and the tap blocker is raised
  // once.
  EXPECT_EQ(data().battleCount, battles + 1);
  EXPECT_EQ(CountEvents(Orvik::GameEventType::ActivateTapBlocker), 1);
  // Fourth place pays 40, split into ten coins of 4. The list is still full because no frame has
  // passed since the tap.
  EXPECT_EQ(collector->earnings.size(), 10u);
  EXPECT_EQ(collector->startPos, kCoinStartPos);
  TickUntil([&] { return !earningEvents.empty(); });
  EXPECT_EQ(earningEvents,
            std::vector<Orvik::EarningCollectionEventType>{Orvik::EarningCollectionEventType::DidCompleteLevelEndEarnings});
  EXPECT_EQ(Orvik::Finance::GetValue(Orvik::Currency::Gold), 40);
}

TEST_F(BattleEndTest, WithAutoMergeTheEarningIsCollectedAQuarterSecondAfterOpeningWithoutATap) {
  // The flag is set before the screen opens, and no tap follows, so the counted battle and the
  // gold can only come from the automatic path.
  Orvik::Config::isAutoMergeEnabled = true;
  Survive(1, true);
  const int battles = data().battleCount;
  const int gold = Orvik::Finance::GetValue(Orvik::Currency::Gold);
  OpenEndScreen();
  TickSeconds(0.2);
  EXPECT_EQ(data().battleCount, battles);
  TickSeconds(0.1);
  EXPECT_EQ(data().battleCount, battles + 1);
  ASSERT_TRUE(TickUntil([&] { return !earningEvents.empty(); }));
  EXPECT_EQ(Orvik::Finance::GetValue(Orvik::Currency::Gold), gold + 120);
}

}  // namespace
}  // namespace OrvikTest
