/*
 * Presents the result of a finished battle and pays its earning once. OnEnable reads the player's
 * final state, fills the sections, fixes the amount and starts the routine that later unlocks the
 * "no thanks" button. That button leads to CollectEarning, which hands the amount to the
 * collector, books the result and lets the completion event start the clean-up. The player's state
 * and the ranks must therefore be final before the pop-up is activated.
 */
#include "game/ui/popups/BattleEnd.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/Currency.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/Gamification.h"
#include "game/services/Extensions.h"
#include "game/services/Utilities.h"
#include "game/ui/BattlResultRank.h"
#include "game/ui/EarningCollector.h"
#include "game/ui/TutorialManager.h"

namespace Orvik::UI {

namespace {

// A colour list shorter than expected yields white instead of an out-of-range read.
engine::Color ResultColor(const std::vector<engine::Color>& colors, size_t index) {
  return index < colors.size() ? colors[index] : engine::Color::white;
}

void SetActive(engine::GameObject* go, bool value) {
  if (go != nullptr) go->SetActive(value);
}

}  // namespace

std::string BattleEnd::FailInfoText(int rank) {
  return "Your rank was " + std::to_string(rank) + Extensions::Suffix(rank) + "\nTry again & beat everyone!";
}

void BattleEnd::OnEnable() {
  PopUp::OnEnable();
  // The pop-up object is reused between battles, so the guard is reset at each opening; otherwise
  // the second battle could not be collected.
  _didCollect = false;
  const CharacterManager* manager = CharacterManager::Instance;
  const Player* player = manager != nullptr ? manager->player : nullptr;
  if (player == nullptr) engine::Log::Error("BattleEnd: no player to show the result of");
  // A missing player counts as not having survived, which shows the fail section with rank 0 and
  // keeps ShowRanks from running without a manager.
  const bool survived = player != nullptr && player->state() == Character::State::Survive;
  bool winner = false;
  if (survived) {
    winner = player->rank.isWinner;
    SetActive(ranksContainer, true);
    ShowRanks();
  } else {
    if (failInfoTxt != nullptr) failInfoTxt->text(FailInfoText(player != nullptr ? player->rank.value : 0));
    SetActive(ranksContainer, false);
  }
  if (resultSections.size() > 0) SetActive(resultSections[0], survived);
  if (resultSections.size() > 1) SetActive(resultSections[1], !survived);

  if (content != nullptr) {
    if (auto* rect = content->GetComponent<engine::RectTransform>()) {
      // Only the height changes, to fit the section being shown; the width is read back and kept.
      rect->sizeDelta(engine::Vector2(rect->sizeDelta().x, survived ? survivedContentHeight : failedContentHeight));
    }
    content->SetActive(true);
  }
  PopUp::SwitchButtonInteraction(noThanksBtn, false);
  StartRoutine(ShowNoThanksButton());

  // Calculated once and kept, so the amount on the label is the amount later paid, even though the
  // result is booked in between.
  _earning = Gamification::Instance != nullptr ? Gamification::Instance->CalculateBattleEarning()
                                                : Gamification::battleEarningStep;
  if (!survived) {
    battleResult = BattleResult::Fail;
  } else {
    battleResult = winner ? BattleResult::Win : BattleResult::Survive;
  }
  if (headerTxt != nullptr) {
    headerTxt->text(battleResult == BattleResult::Win       ? "YOU WIN"
                    : battleResult == BattleResult::Survive ? "YOU SURVIVED"
                                                            : "YOU FAILED");
    // Winning and surviving share the first colour; failing takes the second.
    headerTxt->color(ResultColor(resultColors, survived ? 0 : 1));
  }
  if (earningTxt != nullptr) earningTxt->text(Utilities::ShortenNumber(_earning, 4, 2));
}

// Rows past the characters still in play show the eliminated opponents' places.
void BattleEnd::ShowRanks() {
  // The manager is used unchecked because the sole caller gets here with a surviving player, which
  // was obtained from that manager.
  const std::vector<Character::Rank*>& ranks = CharacterManager::Instance->ranks;
  for (size_t i = 0; i < resultRanks.size(); ++i) {
    BattlResultRank* row = resultRanks[i];
    if (row == nullptr) continue;
    const Character::Rank* entry = i < ranks.size() ? ranks[i] : nullptr;
    if (entry != nullptr) {
      row->Show(Character::State::Survive, entry->side, entry->value, entry->percent);
    } else {
      // Places continue from the row index: with 5 rows and 3 ranks, the rows at index 3 and 4
      // show places 4 and 5 with 0 percent.
      row->Show(Character::State::Die, Character::Side::Opponent, static_cast<int>(i) + 1, 0.0f);
    }
  }
}

// The tutorial hand appears after the button is unlocked, so it does not point at something that
// cannot be tapped. With auto-merge enabled the routine presses the button itself, through the
// same handler as a tap.
engine::Routine BattleEnd::ShowNoThanksButton() {
  co_await engine::Seconds(noThanksDelay);
  PopUp::SwitchButtonInteraction(noThanksBtn, true);
  if (TutorialManager::Instance != nullptr) TutorialManager::Instance->Show(TutorialType::TapBattleEarning);
  if (Config::isAutoMergeEnabled) ButtonHandler(noThanksBtn);
}

// The earning is collected before the base class handles the button, and buttons with other names
// go straight to the base.
void BattleEnd::ButtonHandler(engine::Button* sender) {
  if (sender != nullptr && sender->gameObject()->name() == "NoThanksBtn") CollectEarning();
  PopUp::ButtonHandler(sender);
}

void BattleEnd::CollectEarning() {
  if (_didCollect) {
    engine::Log::Warning("BattleEnd: the earning of this battle is already being collected");
    return;
  }
  // Set before anything is paid, so a second tap, or a tap following the automatic press, ends at
  // the warning above.
  _didCollect = true;
  EarningCollector* collector = earningCollectors.empty() ? nullptr : earningCollectors[0];
  if (collector != nullptr) {
    // The start point and completion event are set before Collect, which works from them.
    // UIController waits for exactly this event to fade the battle away.
    collector->startLocation = earningCollectionStartPoint;
    collector->completeEvent = EarningCollectionEventType::DidCompleteLevelEndEarnings;
    collector->Collect(_earning);
  }
  if (Gamification::Instance != nullptr) {
    Gamification::Instance->DidCompleteBattle(battleResult);
  } else {
    engine::Log::Error("BattleEnd: no Gamification; the battle result is not booked");
  }
  if (TutorialManager::Instance != nullptr) TutorialManager::Instance->ActionHandler(TutorialType::TapBattleEarning);
  if (collector == nullptr) {
    // The gold is still paid and the battle still closes, only without coins.
    engine::Log::Error("BattleEnd: no earnings collector; the earning is paid at once");
    Finance::AddValue(Currency::Gold, _earning, true);
    if (EventManager::Instance != nullptr) {
      // Stands in for the collector's completion event, and comes after the result is booked, so
      // the clean-up cannot begin before the booking.
      EventManager::Instance->SendEvent(EarningCollectionEventType::DidCompleteLevelEndEarnings);
    }
  }
}

}  // namespace Orvik::UI
