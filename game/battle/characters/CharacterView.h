#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Orvik {

// The player's character on the menu, beside the upgrade board: the model of
// the start level, placed and scaled by that character's meta record. A
// card purchase that raises the start level swaps in the new model with an
// upgrade effect; a battle's preparation hands the model back to the pool
// and hides the view.
//
// The model sits on the layer "Character", which the view's own camera
// draws: while the view shows, the main camera leaves that layer out.
class CharacterView : public engine::Behaviour {
 public:
  struct AssetData {
    int32_t level = 0;                      // the character level of the model shown
    engine::Ref<engine::GameObject> value;  // the model shown
    engine::Vector3 originalScale{1.0f};    // its local scale when placed
  };

  static constexpr float upgradeFXTime = 1.0f;

  engine::Transform* container = nullptr;           // designer-set; parent of the upgrade effect
  engine::Transform* characterContainer = nullptr;  // designer-set; parent of the model
  engine::GameObject* upgradeFX = nullptr;          // designer-set
  AssetData assetData;

  // Places the model and shows the view; the main camera stops drawing the
  // layer "Character".
  void Show();
  // Places the model of the start level (`initial` changes nothing).
  void Show(bool initial);
  // After a start-level rise: swaps the model and plays the upgrade effect.
  // Nothing when the model shown is of the start level already.
  void CheckUpgrade();
  engine::Routine ShowUpgradeFX();
  // Hands the model back to the pool with its own scale, gives the main
  // camera the layer "Character" back and hides the view.
  void Hide();

 private:
  // Hands the model held (if any) back to the pool with the scale it had
  // when placed, so a battle takes it at its own size.
  void ReleaseModel();
  static void SetCharacterLayerOnMainCamera(bool drawn);
};

}  // namespace Orvik
