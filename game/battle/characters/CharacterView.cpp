/*
 * Borrows the start level's model from CharacterManager, mounts it under a menu container and
 * returns it through ReleaseModel. assetData ties these steps together: it records the level, the
 * model and the scale to restore, and CheckUpgrade compares its level with the current start
 * level. Show and Hide mirror each other on the container placement, the main camera's culling
 * mask and the view's active flag.
 */
#include "game/battle/characters/CharacterView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Gamification.h"

namespace Orvik {

namespace {

const char* const kCharacterLayer = "Character";

}  // namespace

void CharacterView::Show() {
  Show(false);
  SetCharacterLayerOnMainCamera(false);
  gameObject()->SetActive(true);
}

void CharacterView::Show(bool /*initial*/) {
  CharacterManager* manager = CharacterManager::Instance;
  const Gamification* rules = Gamification::Instance;
  // Tested before ReleaseModel, so when either singleton is missing the model already held stays
  // in place.
  if (manager == nullptr || rules == nullptr) {
    engine::Log::Error("CharacterView: no character manager or progression rules; no menu character is shown");
    return;
  }
  // At most one model is held: an earlier one goes back first.
  ReleaseModel();

  engine::GameObject* model = manager->playerAsset();
  if (model == nullptr) {
    engine::Log::Error("CharacterView: no model for start level " + std::to_string(rules->playerStartLevel()));
    return;
  }
  model->transform()->SetParent(characterContainer, false);
  model->transform()->SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternions::identity());
  model->transform()->localScale(manager->playerAssetScale());
  model->SetActive(true);

  if (characterContainer != nullptr) {
    const Character::Meta& meta = rules->playerMeta();
    characterContainer->localScale(engine::Vector3(meta.upgradeBoardScale));
    characterContainer->localPosition(meta.upgradeBoardPos);
  }
  assetData = AssetData{rules->playerStartLevel(), model, model->transform()->localScale()};
}

void CharacterView::CheckUpgrade() {
  const Gamification* rules = Gamification::Instance;
  // With level 3 shown, a start level of 4 goes on to the swap, while 3 or lower returns here.
  if (rules == nullptr || assetData.level >= rules->playerStartLevel()) return;
  ReleaseModel();
  Show();
  // Started after Show, which has activated the object the routine is started on.
  StartRoutine(ShowUpgradeFX());
}

engine::Routine CharacterView::ShowUpgradeFX() {
  if (upgradeFX == nullptr) co_return;
  upgradeFX->transform()->SetParent(container, false);
  upgradeFX->transform()->SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternions::identity());
  upgradeFX->SetActive(true);
  co_await engine::Seconds(upgradeFXTime);
  upgradeFX->SetActive(false);
}

void CharacterView::Hide() {
  if (characterContainer != nullptr) {
    characterContainer->localScale(engine::Vector3(1.0f));
    characterContainer->localPosition(engine::Vector3(0.0f));
  }
  ReleaseModel();
  SetCharacterLayerOnMainCamera(true);
  // An effect cut short by the battle must not greet the next menu.
  if (upgradeFX != nullptr) upgradeFX->SetActive(false);
  gameObject()->SetActive(false);
}

void CharacterView::ReleaseModel() {
  engine::GameObject* model = assetData.value.get();
  // Clearing the reference makes a second call do nothing: CheckUpgrade releases, then Show
  // releases again, and the model is pooled once.
  assetData.value = nullptr;
  if (model == nullptr) return;
  // assetData.level must still be the level of this model, which is why Show overwrites assetData
  // only after releasing.
  if (CharacterManager::Instance != nullptr) CharacterManager::Instance->PoolCharacterAsset(assetData.level, model);
  // Pooling keeps the world placement, which would carry the menu's scale along.
  model->transform()->localScale(assetData.originalScale);
}

// Touches one bit of the mask: if the layer were number 3, its bit would be 8, and a mask of 15
// would become 7 when hidden and 15 again when drawn.
void CharacterView::SetCharacterLayerOnMainCamera(bool drawn) {
  engine::Camera* camera = engine::Camera::main();
  const int layer = engine::LayerMask::NameToLayer(kCharacterLayer);
  if (camera == nullptr || layer < 0) return;
  if (drawn) {
    camera->cullingMask |= 1 << layer;
  } else {
    camera->cullingMask &= ~(1 << layer);
  }
}

}  // namespace Orvik
