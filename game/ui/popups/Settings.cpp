/*
 * Ties a pop-up's switches and buttons to the stored settings. Start gives each switch that has a
 * button a click listener, and a click runs SwitchHandler, which flips one value in Config and
 * then redraws the switches from Config. The switches are thus a view of the stored values, and
 * OnEnable reads them afresh whenever the pop-up is enabled.
 */
#include "game/ui/popups/Settings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/ui/ToggleSwitch.h"

namespace Orvik::UI {

namespace {

void PlayUISound(UISfx::Type sound) {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(sound, 0.0f);
}

std::string ParentName(const ToggleSwitch& toggle) {
  // A switch without a parent gives an empty name, which matches no setting, so clicking it
  // changes nothing.
  const engine::Transform* parent = toggle.transform()->parent();
  return parent != nullptr ? parent->gameObject()->name() : std::string();
}

}  // namespace

void Settings::Start() {
  for (ToggleSwitch* toggle : toggles) {
    if (toggle == nullptr) continue;
    auto* button = toggle->gameObject()->GetComponent<engine::Button>();
    if (button == nullptr) {
      engine::Log::Warning("Settings: the switch '" + toggle->gameObject()->name() + "' has no button to flip it");
      continue;
    }
    button->onClick.AddListener(toggle, [this, toggle] { SwitchHandler(toggle); });
  }
}

void Settings::OnEnable() {
  PopUp::OnEnable();
  if (appVersionTxt != nullptr) appVersionTxt->text(VersionText(engine::Platform::appVersion()));
  UpdateSettingsSwitches();
}

void Settings::UpdateSettingsSwitches() {
  // Paired with the switches by position, whereas SwitchHandler goes by parent name. If the
  // designer's order differs, a click stores one setting and another switch shows it. The loop
  // stops at the shorter list.
  const bool values[] = {Config::isHapticFeedbackEnabled(), Config::isGameSfxOn(), Config::isUISfxOn()};
  for (size_t i = 0; i < toggles.size() && i < std::size(values); ++i) {
    if (toggles[i] != nullptr) toggles[i]->state(values[i]);
  }
}

void Settings::SwitchHandler(ToggleSwitch* toggle) {
  if (toggle == nullptr) return;
  const std::string name = ParentName(*toggle);
  if (name == "Haptic") {
    Config::isHapticFeedbackEnabled(!Config::isHapticFeedbackEnabled());
    // Read again after the flip, so the sound matches the new state: off to on plays
    // SwitchToggleOn.
    PlayUISound(Config::isHapticFeedbackEnabled() ? UISfx::Type::SwitchToggleOn : UISfx::Type::SwitchToggleOff);
  } else if (name == "GameSfx") {
    Config::isGameSfxOn(!Config::isGameSfxOn());
    PlayUISound(Config::isGameSfxOn() ? UISfx::Type::SwitchToggleOn : UISfx::Type::SwitchToggleOff);
  } else if (name == "UISfx") {
    Config::isUISfxOn(!Config::isUISfxOn());
    // Turned off, the UI sounds are silent already.
    if (Config::isUISfxOn()) PlayUISound(UISfx::Type::SwitchToggleOn);
  } else {
    return;
  }
  UpdateSettingsSwitches();
}

void Settings::ButtonHandler(engine::Button* sender) {
  if (sender == nullptr) return;
  if (sender->gameObject()->name() == "PrivacyPolicyBtn") {
    Utilities::ShowPrivacyPolicy();
    PlayUISound(UISfx::Type::ButtonTap);
  }
  PopUp::ButtonHandler(sender);
}

}  // namespace Orvik::UI
