#include "content/scene/TutorialBuilder.h"

#include <string>
#include <string_view>

#include "content/scene/UiBuilding.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"
#include "game/ui/TutorialManager.h"

namespace Orvik {

using namespace UiBuilding;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Depth first, in child order.
Transform* FindDescendant(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Where the hand rests for one step, relative to the button's centre. The
// fingertip sits 7 left of and 75 above the placement, so an offset of
// (x + 7, y - 75) puts it on (x, y); the hand's body then hangs below the
// button, clear of its label. `scale` mirrors the hand where it would leave
// the screen.
TutorialStep MakeStep(GameObject& canvas, TutorialType type, const std::string& buttonName, Vector2 offset,
                      Vector3 scale) {
  TutorialStep step;
  step.type = type;
  Transform* button = FindDescendant(*canvas.transform(), buttonName);
  if (button == nullptr) {
    engine::Log::Warning("TutorialBuilder: no \"" + buttonName + "\" on the canvas; its tutorial step shows no hand");
    return step;
  }
  GameObject* placement = Child(*button->gameObject(), "TutorialPlacement");
  AddRect(*placement, Vector2(0.5f, 0.5f), offset, Vector2(10.0f, 10.0f));
  placement->transform()->localScale(scale);
  step.placement = placement->transform();
  return step;
}

}  // namespace

TutorialManager* BuildTutorial(GameObject& canvas) {
  GameObject* container = Child(canvas, "TutorialThumbContainer");
  AddStretchedRect(*container);

  // The hand's own scale is the placement's; the bounce swells a child.
  GameObject* thumb = Child(*container, "TutorialThumb");
  AddRect(*thumb, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(170.0f, 170.0f));
  GameObject* hand = Child(*thumb, "Hand");
  AddRect(*hand, Vector2(0.5f, 0.5f), Vector2(40.0f, -50.0f), Vector2(150.0f, 170.0f));
  AddPanel(*hand, Color(1.0f, 0.87f, 0.74f, 1.0f), 60.0f)->sprite("UI/TutorialHand");
  GameObject* finger = Child(*hand, "Finger");
  AddRect(*finger, Vector2(0.0f, 1.0f), Vector2(0.0f, 40.0f), Vector2(56.0f, 110.0f));
  AddPanel(*finger, Color(1.0f, 0.87f, 0.74f, 1.0f), 28.0f);
  hand->AddComponent<engine::Animation>()->clip = engine::StandardClips::Bounce("TutorialTap", 0.8f, 1.15f);
  thumb->SetActive(false);

  auto* manager = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
  manager->thumb = thumb;
  const Vector3 rightHand(1.0f, 1.0f, 1.0f);
  const Vector3 leftHand(-1.0f, 1.0f, 1.0f);
  manager->types = {
      MakeStep(canvas, TutorialType::TapBattleButton, "BattleBtn", Vector2(127.0f, -95.0f), rightHand),
      MakeStep(canvas, TutorialType::TapBattleEarning, "NoThanksBtn", Vector2(237.0f, -95.0f), rightHand),
      MakeStep(canvas, TutorialType::PurchaseCard, "CardPurchaseBtn", Vector2(-127.0f, -95.0f), leftHand),
  };
  return manager;
}

}  // namespace Orvik
