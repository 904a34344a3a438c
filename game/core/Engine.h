#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace Orvik {

class UIController;

// The scene's start-up component: initialises Config, fixes the frame rate,
// warms the battle managers' pools behind the tap blocker, and drives both ends
// of the battle cycle (PrepareForBattle and CleanUpBattle game events); a
// PrepareForBattle while a battle is prepared and not yet cleaned up is
// refused with an error line.
class Engine : public engine::Behaviour {
 public:
  // Designer-set; none of them is read by Engine's own operations.
  UIController* uiController = nullptr;
  std::vector<const engine::Mesh*> testMeshes;
  std::vector<engine::Transform*> testMeshTransforms;

  static constexpr int kTargetFrameRate = 60;

  void GameEventHandler(GameEventType eventType);

  engine::Routine PreheatManagers();
  engine::Routine PrepareForBattle();
  // Waits 2 s, then loads the active scene again. Nothing in the game starts it.
  engine::Routine ReloadScene();

  // Total area of the mesh's upward-facing triangles (normal within about
  // 2.6 degrees of straight up), in world space when a transform is given.
  static float CalculateTopSurfaceArea(const engine::Mesh& mesh, const engine::Transform* transform);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void Send(GameEventType eventType);
  static void SetPlayerActive(bool value);

  EventConnection _gameEvents;  // ends with this component
  // From an accepted PrepareForBattle until the next CleanUpBattle.
  bool _isBattlePrepared = false;
};

}  // namespace Orvik
