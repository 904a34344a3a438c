/*
 * Builds the scene shared by the camera and boundary tests and keeps pointers to the parts they
 * inspect. A test calls Load with a radius and positions, then ticks, since the camera's offset
 * and the ring come from the first frame. Each Load replaces the scene and sets the pointers anew,
 * so pointers copied from an earlier Load must not be used again.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/battle/characters/CameraFollow.h"
#include "game/core/CharacterSettings.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// A camera that follows a "Player" node, and the battle boundary (its ring
// renderer and the guide line), over Gamification with game settings whose
// boundary radius the test sets before loading.
class CameraTestScene : public GameTestScene {
 public:
  // A minimal character table, one model and two battle levels, is enough here because no battle
  // is run; both entries use the same one.
  CameraTestScene() {
    Orvik::CharacterSettings table;
    table.maxBattleLevel = 2;
    table.metas = {{"Pup"}};
    settings.characterSettings = {table, table};
  }

  void Load(float boundaryRadius, engine::Vector3 cameraPosition = {0.0f, 12.0f, -10.0f},
            engine::Vector3 targetPosition = {3.0f, 0.0f, 2.0f}, bool withTarget = true) {
    settings.battleBoundarySettings.radius = boundaryRadius;
    // Called after the radius is set and before the scene exists, so the components start with
    // prepared settings.
    settings.OnEnable();
    LoadScene([&](engine::Scene&) {
      engine::GameObject::Create("EventManager")->AddComponent<Orvik::EventManager>();
      engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>()->gameSettings = &settings;

      target = engine::GameObject::Create("Player")->transform();
      target->position(targetPosition);
      engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
      cameraObject->tag = "MainCamera";
      cameraObject->transform()->position(cameraPosition);
      cameraObject->transform()->rotation(engine::Quaternion(glm::radians(engine::Vector3(45.0f, 0.0f, 0.0f))));
      cameraObject->AddComponent<engine::Camera>();
      follow = cameraObject->AddComponent<Orvik::CameraFollow>();
      // Without a target the node still exists but is not wired to the camera, which is the case
      // of a camera with nothing to follow.
      if (withTarget) follow->characterTransform = target;

      engine::GameObject* boundaryObject = engine::GameObject::Create("BattleBoundary");
      ring = boundaryObject->AddComponent<engine::LineRenderer>();
      // The ring's points are relative to the boundary object.
      ring->useWorldSpace = false;
      boundary = boundaryObject->AddComponent<Orvik::BattleBoundary>();
      // As a child of the boundary, the guide line disappears with it when the boundary is
      // deactivated.
      legend = engine::GameObject::Create("Legend", boundaryObject->transform())->AddComponent<engine::LineRenderer>();
      boundary->legendLine = legend;
    });
  }

  // Gamification gets the address of these settings, so a change made by a test is seen by the
  // scene without copying.
  Orvik::GameSettings settings;
  engine::Transform* target = nullptr;
  Orvik::CameraFollow* follow = nullptr;
  Orvik::BattleBoundary* boundary = nullptr;
  engine::LineRenderer* ring = nullptr;
  engine::LineRenderer* legend = nullptr;
};

}  // namespace OrvikTest
