#pragma once

#include <vector>

#include "game/ui/PopUp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Orvik {
class ToggleSwitch;
}  // namespace Orvik

namespace Orvik::UI {

// The settings pop-up: the haptic, game-sound and UI-sound switches, the
// version line and the privacy-policy button. A switch is told apart by its
// parent object's name ("Haptic", "GameSfx", "UISfx"); flipping one stores
// the setting in the preferences (Config) and plays the switch sound.
class Settings : public PopUp {
 public:
  std::vector<ToggleSwitch*> toggles;     // designer-set; haptic, game sounds, UI sounds
  engine::Text* appVersionTxt = nullptr;  // designer-set

  // "PrivacyPolicyBtn" opens the privacy page with a tap sound; then the
  // pop-up's own handling (close buttons, tap sound, haptic pulse).
  void ButtonHandler(engine::Button* sender) override;
  // Flips the setting of the switch's parent name; any other name changes
  // nothing.
  void SwitchHandler(ToggleSwitch* toggle);
  // The switches show the stored settings.
  void UpdateSettingsSwitches();

  // "v-" followed by the version.
  static std::string VersionText(const std::string& version) { return "v-" + version; }

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace Orvik::UI
