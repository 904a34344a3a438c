#include "content/scene/HudBuilder.h"

#include <string>

#include "content/scene/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/RankBox.h"
#include "game/ui/UIController.h"

namespace Orvik {

namespace {

using engine::GameObject;
using engine::Vector2;

// The rank column, in canvas units of the 1080 x 1920 reference.
const Vector2 rankBoxSize(300.0f, 76.0f);
constexpr float rankBoxTop = -150.0f;
constexpr float rankBoxSpacing = 86.0f;

engine::RectTransform* AddRect(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  object.layer(SceneLayers::UI);
  auto* rect = object.AddComponent<engine::RectTransform>();
  rect->anchorMin(anchor);
  rect->anchorMax(anchor);
  rect->pivot(anchor);
  rect->anchoredPosition(position);
  rect->sizeDelta(size);
  return rect;
}

}  // namespace

Hud BuildHud(int rankBoxCount) {
  Hud hud;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->layer(SceneLayers::UI);
  // The canvas sizes its own rect to the screen.
  canvas->AddComponent<engine::Canvas>();
  hud.uiController = canvas->AddComponent<UIController>();

  GameObject* bars = GameObject::Create("PowerBars", canvas->transform());
  AddRect(*bars, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight));
  hud.powerBarManager = bars->AddComponent<PowerBarManager>();

  GameObject* column = GameObject::Create("RankBoxes", canvas->transform());
  AddRect(*column, Vector2(0.0f, 1.0f), Vector2(30.0f, 0.0f), Vector2(rankBoxSize.x, 1920.0f));
  for (int i = 0; i < rankBoxCount; ++i) {
    GameObject* box = GameObject::Create("RankBox-" + std::to_string(i), column->transform());
    AddRect(*box, Vector2(0.0f, 1.0f), Vector2(0.0f, rankBoxTop - rankBoxSpacing * static_cast<float>(i)),
            rankBoxSize);
    hud.rankBoxes.push_back(box->AddComponent<RankBox>());
  }

  GameObject* timer = GameObject::Create("BattleTimer", canvas->transform());
  AddRect(*timer, Vector2(0.5f, 1.0f), Vector2(0.0f, -150.0f), Vector2(360.0f, 120.0f));
  hud.battleTimer = timer->AddComponent<BattleTimer>();
  timer->SetActive(false);
  return hud;
}

}  // namespace Orvik
