#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvik::UI {
class Settings;
}  // namespace Orvik::UI

namespace Orvik {

// Builds the settings pop-up under the canvas' "PopUps" object, inactive: a
// dimming backdrop that closes the pop-up when tapped ("CloseBackgroundBtn"),
// and the panel with the "Haptic", "GameSfx" and "UISfx" switches, the
// "PrivacyPolicyBtn", the version line and the "CloseBtn". The backdrop
// fades in with no "DidFadeIn" event: that event would hide the panel.
UI::Settings* BuildSettingsPopUp(engine::GameObject& popUps);

}  // namespace Orvik
