#include "game/battle/characters/Player.h"

#include "engine/core/GameObject.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/core/Config.h"

namespace Orvik {

void Player::AnimationEvent(const std::string& type) {
  if (type != "DidCompleteAttack") return;
  state(Config::isPointerDown() ? State::Run : State::Idle);
}

void Player::HideBoundaryItems() {
  if (distantWarning != nullptr) distantWarning->SetActive(false);
  if (battleBoundary != nullptr) battleBoundary->ShowLegend(engine::Vector3(0.0f));
}

void Player::Start() {
  inScreen = true;
  const engine::Vector3 position = transform()->position();
  worldCenter = engine::Vector3(0.0f, position.y, 0.0f);
}

}  // namespace Orvik
