#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvik {

// A gold label showing the player's gold shortened ("12.34K").
class EarningsController : public engine::Behaviour {
 public:
  engine::GameObject* golds = nullptr;  // designer-set
  engine::Text* goldTxt = nullptr;      // designer-set

  void Refresh();

 protected:
  void Start() override;
};

}  // namespace Orvik
