#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Animation;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvik {

class UIDividersGraphic;

// The upgrade board's panel: the start level, the character's name, the
// unlock line and the progress bar towards the next start level, divided
// into one section per card.
class UpgradeBox : public engine::Behaviour {
 public:
  static inline const std::string progressTweenName = "progressTween";
  static constexpr float progressTweenTime = 0.25f;

  engine::Text* levelTxt = nullptr;          // designer-set
  engine::Text* nameTxt = nullptr;           // designer-set
  engine::Text* unlockTxt = nullptr;         // designer-set
  UIDividersGraphic* divider = nullptr;      // designer-set
  engine::Animation* upgradeAnim = nullptr;  // designer-set; played when the start level rose
  engine::RectTransform* barFill = nullptr;  // designer-set; its width shows the progress
  float barMaxWidth = 0.0f;                  // the fill's full width, taken at the first refresh
  float currentProgress = 0.0f;              // 0..1, the progress last shown
  int currentLevel = 0;                      // the start level last shown; 0 before the first refresh

  // Shows the current progress: the bar grows over 0.25 s after a card that
  // adds to it (the texts follow at its end); the first refresh and a risen
  // start level set everything at once, the latter with the upgrade
  // animation.
  void Refresh();
  void ProgressTween(float from, float to);
  // The fill's width for a progress of 0..1; its height stays.
  void ProgressHandler(float value);
  // The level, name and unlock texts and the dividers for the stored start
  // level.
  void DidCompleteProgress();

  // "UNLOCKED ALL\nMORE COMING SOON!" at the top start level, else
  // "UNLOCKED\n" followed by the start level, "/" and the top level.
  static std::string UnlockText(int startLevel, int maxLevel, bool levelMaxed);
};

}  // namespace Orvik
