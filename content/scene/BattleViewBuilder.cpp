#include "content/scene/BattleViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/battle/characters/CameraFollow.h"
#include "game/battle/characters/Player.h"

namespace Orvik {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Behind (towards -z) and above the player, looking down on it at about 50
// degrees: close enough to read the animals, far enough to see the rivals coming.
const Vector3 kCameraOffset(0.0f, 17.0f, -14.0f);

void FollowPlayer(Player& player) {
  // Found by name: while the scene builds no camera is enabled yet, so
  // Camera::main() has none to give.
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* cameraObject = scene != nullptr ? scene->Find("Main Camera") : nullptr;
  engine::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (camera == nullptr) {
    engine::Log::Error("Battle view: the scene has no \"Main Camera\" to follow the player with");
    return;
  }
  engine::Transform* cameraTransform = camera->gameObject()->transform();
  const Vector3 target = player.transform()->position();
  // The follow takes its offset from this layout on its first frame.
  cameraTransform->position(target + kCameraOffset);
  cameraTransform->LookAt(target);
  camera->gameObject()->AddComponent<CameraFollow>()->characterTransform = player.transform();
}

void BuildBoundary(Player& player) {
  GameObject* object = GameObject::Create("BattleBoundary");
  auto* ring = object->AddComponent<engine::LineRenderer>();
  ring->startWidth = ring->endWidth = 0.35f;
  ring->startColor = ring->endColor = Color(1.0f, 1.0f, 1.0f, 0.85f);

  // The guide line: a dashed white arrow from the player towards the centre.
  GameObject* guide = GameObject::Create("GuideLine", object->transform());
  auto* line = guide->AddComponent<engine::LineRenderer>();
  line->startWidth = 0.6f;
  line->endWidth = 0.3f;
  line->startColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
  line->endColor = Color(1.0f, 1.0f, 1.0f, 0.2f);
  // Stretched: the boundary sets textureScale.x to the line's length as it
  // moves, so the dashes repeat once per unit (tiled they would repeat that
  // length times per unit, finer than a pixel).
  line->textureMode = engine::LineRenderer::TextureMode::Stretch;
  line->enabled(false);

  auto* boundary = object->AddComponent<BattleBoundary>();
  boundary->legendLine = line;
  player.battleBoundary = boundary;
}

}  // namespace

void BuildBattleView(Player& player) {
  FollowPlayer(player);
  BuildBoundary(player);
}

}  // namespace Orvik
