#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class Prefab;
}  // namespace engine

namespace Orvik {

class Character;
class PowerBar;
class UIController;

// Owner of the in-battle power bars: the player's bar is a scene object,
// each opponent gets a pooled copy of the bar template while it is in the
// battle. After each frame of a battle every bar follows its character's
// head on the canvas; an opponent off the screen is shown by the arrow of
// its bar, pulled in from the screen edge towards it.
class PowerBarManager : public engine::Behaviour {
 public:
  UIController* uiController = nullptr;           // designer-set
  PowerBar* playerPowerBar = nullptr;             // designer-set
  const engine::Prefab* powerBarPrefab = nullptr;  // designer-set; root carries a PowerBar
  // By character index; [0] is the player's.
  std::vector<engine::Color> barColors;           // designer-set
  engine::OrderedMap<engine::Ref<Character>, engine::Ref<PowerBar>> powerBars;
  std::vector<engine::Ref<PowerBar>> powerBarPool;
  // [0] left and right, [1] bottom and top edge of the canvas, relative to
  // its centre, in canvas units.
  std::array<std::array<float, 2>, 2> screenBounds{};

  void CreatePowerBar(Character* opponent);
  void PoolPowerBar(Character* opponent);
  // Lays out every bar now (the battle preparation's call, written to the
  // debug log like the other managers' calls).
  void UpdatePowerBarPositions();
  void UpdatePowerBar(Character* character);
  // x and y on the canvas within screenBounds, edges included.
  bool CheckBoundary(engine::Vector3 pos) const;

  // The bar shown for the character, or null.
  PowerBar* GetPowerBar(Character* character) const;

  // Share of the clamped edge position at which an off-screen arrow sits.
  static constexpr float kEdgePull = 0.8f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void UpdateAllPowerBars();
  void Layout(Character& character, PowerBar& bar);
  engine::Color BarColorFor(int index) const;
};

}  // namespace Orvik
