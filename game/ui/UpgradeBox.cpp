/*
 * Shows the character progress held by the rules and remembers what was last shown, so that
 * Refresh can choose between animating and jumping. Both ways end in DidCompleteProgress, which
 * writes the texts, divides the bar and records the level.
 */
#include "game/ui/UpgradeBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/animation/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Gamification.h"
#include "game/services/Utilities.h"
#include "game/ui/UIDividersGraphic.h"

namespace Orvik {

std::string UpgradeBox::UnlockText(int startLevel, int maxLevel, bool levelMaxed) {
  if (levelMaxed) return "UNLOCKED ALL\nMORE COMING SOON!";
  return "UNLOCKED\n" + std::to_string(startLevel) + "/" + std::to_string(maxLevel);
}

void UpgradeBox::Refresh() {
  const Gamification* rules = Gamification::Instance;
  if (rules == nullptr) {
    engine::Log::Error("UpgradeBox: no progression rules to show");
    return;
  }
  // Must be read before ProgressHandler first resizes the fill; afterwards its width stands for
  // progress, no longer for the full bar.
  if (barMaxWidth == 0.0f && barFill != nullptr) barMaxWidth = barFill->rect().width;

  if (currentLevel > 0 && currentLevel < rules->playerStartLevel()) {
    if (upgradeAnim != nullptr && upgradeAnim->isActiveAndEnabled()) upgradeAnim->Play();
    Utilities::Haptic();
  }

  const float to = rules->playerUpgradeProgress();
  // Growth such as 0.4 to 0.6 is animated. An equal or lower value, as when a new level drops the
  // bar from 0.8 to 0, is set at once, as is the first refresh.
  if (currentLevel > 0 && to > currentProgress) {
    ProgressTween(currentProgress, to);
    return;
  }
  ProgressHandler(to);
  DidCompleteProgress();
  currentProgress = to;
}

void UpgradeBox::ProgressTween(float from, float to) {
  engine::Tween::CancelByName(progressTweenName);
  engine::Tween::Value(gameObject(), from, to, progressTweenTime)
      .OnUpdate([this](float value) { ProgressHandler(value); })
      .OnComplete([this] { DidCompleteProgress(); })
      .SetName(progressTweenName);
  // Stored at once rather than on completion, so a refresh during the animation compares against
  // the target and not the value being drawn.
  currentProgress = to;
}

void UpgradeBox::ProgressHandler(float value) {
  if (barFill == nullptr) return;
  barFill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, barMaxWidth * value);
}

void UpgradeBox::DidCompleteProgress() {
  const Gamification* rules = Gamification::Instance;
  if (rules == nullptr) return;
  const int startLevel = rules->playerStartLevel();
  if (levelTxt != nullptr) levelTxt->text(std::to_string(startLevel));
  if (nameTxt != nullptr) nameTxt->text(rules->playerCharacterName());
  if (unlockTxt != nullptr) {
    unlockTxt->text(UnlockText(startLevel, rules->maxCharacterLevel(), rules->playerLevelMaxed()));
  }
  if (divider != nullptr) divider->SetSections(rules->purchaseCountToUpgrade());
  // Recorded after the texts are written; during a tween the old level therefore stays current
  // until the bar arrives.
  currentLevel = startLevel;
  Utilities::Haptic();
}

}  // namespace Orvik
