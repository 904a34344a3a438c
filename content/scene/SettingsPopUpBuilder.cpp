/*
 * Assembles the settings pop-up's object tree and hands its parts to the UI::Settings component on
 * the root: the backdrop as fader, the content panel, three switches and the version label. The
 * close, backdrop and privacy buttons go through AddPopUpButton, so they share one handler that
 * receives the tapped button. Placement relies on the UiBuilding helpers using the anchor as pivot
 * too, so an offset runs from a point of the parent to the same point of the child.
 */
#include "content/scene/SettingsPopUpBuilder.h"

#include <string>

#include "content/scene/UiBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpType.h"
#include "game/ui/ToggleSwitch.h"
#include "game/ui/popups/Settings.h"

namespace Orvik {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;
using namespace UiBuilding;

// Opaque: the menu must not show through the panel.
const Color kPanel(0.97f, 0.97f, 0.99f, 1.0f);
const Color kCloseRed(0.95f, 0.33f, 0.33f, 1.0f);
const Color kRowPanel(0.0f, 0.0f, 0.0f, 0.06f);
const Color kSwitchOff(0.70f, 0.72f, 0.78f, 1.0f);

// The switch's sprites: off, then on.
const char* const kToggleOff = "ToggleOff";
const char* const kToggleOn = "ToggleOn";

// The listener captures the pop-up by reference and the button by pointer, so it may run only
// while both exist. Passing the button along lets one handler serve several controls.
engine::Button* AddPopUpButton(GameObject& object, UI::Settings& popUp) {
  auto* button = object.AddComponent<engine::Button>();
  button->onClick.AddListener(&popUp, [&popUp, button] { popUp.ButtonHandler(button); });
  return button;
}

// A row named after its setting; the switch is its child, so the pop-up
// tells the switches apart by this name.
ToggleSwitch* BuildSwitchRow(GameObject& content, const std::string& name, const std::string& caption, float y) {
  GameObject* row = Child(content, name);
  AddRect(*row, Vector2(0.5f, 1.0f), Vector2(0.0f, y), Vector2(740.0f, 130.0f));
  AddPanel(*row, kRowPanel, 30.0f);
  GameObject* label = Child(*row, "Label");
  AddRect(*label, Vector2(0.0f, 0.5f), Vector2(36.0f, 0.0f), Vector2(420.0f, 100.0f));
  AddLabel(*label, caption, 46.0f, Palette::ink, Text::Alignment::MiddleLeft);

  GameObject* object = Child(*row, "Switch");
  AddRect(*object, Vector2(1.0f, 0.5f), Vector2(-30.0f, 0.0f), Vector2(190.0f, 96.0f));
  auto* toggle = object->AddComponent<ToggleSwitch>();
  // The radius is half the height of 96, which rounds the ends fully. The knob is a circle for the
  // same reason (84 across, radius 42) and leaves 6 above and below it.
  toggle->background = AddPanel(*object, Color::white, 48.0f);
  toggle->sprites = {kToggleOff, kToggleOn};
  // Same order as the sprites: off first, then on.
  toggle->colors = {kSwitchOff, Palette::go};
  object->AddComponent<engine::Button>();
  GameObject* knob = Child(*object, "Knob");
  // The knob starts flush with the left edge; 190 - 84 = 106 units of the switch's width remain to
  // its right.
  toggle->knob = AddRect(*knob, Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(84.0f, 84.0f));
  AddPanel(*knob, Color::white, 42.0f);
  return toggle;
}

}  // namespace

UI::Settings* BuildSettingsPopUp(GameObject& popUps) {
  GameObject* root = Child(popUps, "SettingsPopUp");
  AddStretchedRect(*root);
  auto* popUp = root->AddComponent<UI::Settings>();
  popUp->type = PopUpType::Settings;

  GameObject* backdrop = Child(*root, "Backdrop");
  AddStretchedRect(*backdrop);
  AddPanel(*backdrop, Color(0.0f, 0.0f, 0.0f, 0.6f), 0.0f);
  backdrop->AddComponent<engine::CanvasGroup>();
  auto* fadeIn = backdrop->AddComponent<engine::Animation>();
  // The animation's playAutomatically stays at its default of true, so the fade plays whenever the
  // backdrop becomes active and nothing here has to call Play.
  fadeIn->clip = engine::StandardClips::Fade("BackdropFadeIn", 0.2f, 0.0f, 1.0f);
  popUp->fader = backdrop;
  GameObject* closeBackground = Child(*backdrop, "CloseBackgroundBtn");
  AddStretchedRect(*closeBackground);
  // Fully transparent: this panel gives the button its full-size area without changing the look of
  // the backdrop.
  AddPanel(*closeBackground, Palette::clear, 0.0f);
  AddPopUpButton(*closeBackground, *popUp);

  GameObject* content = Child(*root, "Content");
  AddRect(*content, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(860.0f, 1060.0f));
  // Catches taps on the panel, so they do not reach the backdrop and close it.
  AddPanel(*content, kPanel, 56.0f)->raycastTarget = true;
  popUp->content = content;
  GameObject* title = Child(*content, "Title");
  AddRect(*title, Vector2(0.5f, 1.0f), Vector2(0.0f, -50.0f), Vector2(600.0f, 100.0f));
  AddLabel(*title, "SETTINGS", 72.0f, Palette::ink);

  GameObject* close = Child(*content, "CloseBtn");
  // Anchored at the top right corner, so the negative offsets move it 30 inwards from both edges.
  AddRect(*close, Vector2(1.0f, 1.0f), Vector2(-30.0f, -30.0f), Vector2(100.0f, 100.0f));
  AddPanel(*close, kCloseRed, 50.0f);
  AddChildLabel(*close, "Label", "X", 56.0f, Color::white);
  AddPopUpButton(*close, *popUp);

  // Rows hang from the panel's top edge and are 130 high, so a step of 160 leaves a gap of 30: the
  // first spans 210 to 340 below the top and the next starts at 370. A further row needs the same
  // step.
  popUp->toggles = {
      BuildSwitchRow(*content, "Haptic", "VIBRATION", -210.0f),
      BuildSwitchRow(*content, "GameSfx", "GAME SOUNDS", -370.0f),
      BuildSwitchRow(*content, "UISfx", "MENU SOUNDS", -530.0f),
  };

  GameObject* privacy = Child(*content, "PrivacyPolicyBtn");
  // Measured up from the panel's bottom edge: the button spans 170 to 280, and the version line
  // below it 60 to 120.
  AddRect(*privacy, Vector2(0.5f, 0.0f), Vector2(0.0f, 170.0f), Vector2(600.0f, 110.0f));
  AddPanel(*privacy, Palette::panel, 55.0f);
  AddChildLabel(*privacy, "Label", "PRIVACY POLICY", 42.0f, Color::white);
  AddPopUpButton(*privacy, *popUp);

  GameObject* version = Child(*content, "VersionTxt");
  AddRect(*version, Vector2(0.5f, 0.0f), Vector2(0.0f, 60.0f), Vector2(600.0f, 60.0f));
  popUp->appVersionTxt = AddLabel(*version, "", 32.0f, Palette::caption);

  root->SetActive(false);
  return popUp;
}

}  // namespace Orvik
