#pragma once

#include <memory>

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Orvik {

namespace UI {
class BattleEnd;
}  // namespace UI

// One flying gold coin of the earnings animation.
std::shared_ptr<engine::Prefab> MakeEarningCoinPrefab();

// The end screen under the pop-up container: a dimming backdrop and a panel
// with the headline, the ranking section of `rowCount` rows, the failure
// section, the earned gold and the "NoThanksBtn", whose coins fly to
// `goldTarget` (the gold label). The backdrop plays no clip: a "DidFadeIn"
// on opening would switch the panel off. Built inactive.
UI::BattleEnd* BuildEndScreen(engine::GameObject& popUps, int rowCount, const engine::Prefab* coinPrefab,
                              engine::Transform* goldTarget);

}  // namespace Orvik
