#include "content/scene/MainScene.h"

#include <utility>

#include "content/scene/SettingsAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/services/OrvikBit.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/UIController.h"

namespace Orvik {

MainScene::Result MainScene::Create(const std::filesystem::path& contentDir) {
  auto settings = std::make_shared<SettingsAssets>(SettingsAssets::Load(contentDir));
  Result result;
  if (!settings->ok()) {
    result.error = settings->error;
    return result;
  }
  result.scene = std::make_unique<engine::Scene>(
      sceneName, [settings](engine::Scene& scene) { Build(scene, *settings); });
  return result;
}

void MainScene::Build(engine::Scene& /*scene*/, SettingsAssets& settings) {
  using engine::GameObject;

  // The privacy-policy address and the time server, before anything uses them.
  settings.serviceSettings.Apply();

  // Engine first: its creation reads the preferences and versions that the
  // others depend on (Gamification picks its character table from them).
  Engine* gameEngine = GameObject::Create("Engine")->AddComponent<Engine>();
  GameObject::Create("EventManager")->AddComponent<EventManager>();

  Gamification* gamification = GameObject::Create("Gamification")->AddComponent<Gamification>();
  gamification->gameSettings = &settings.gameSettings;
  // The player identity and the analytics clients.
  GameObject::Create("OrvikBit")->AddComponent<OrvikBit>();

  // The islands before the animals' spawn points are laid on them.
  GameObject::Create("EnvironmentManager")->AddComponent<EnvironmentManager>();
  GameObject::Create("CollectibleManager")->AddComponent<CollectibleManager>();

  GameObject* characters = GameObject::Create("CharacterManager");
  auto* characterManager = characters->AddComponent<CharacterManager>();
  characterManager->player = GameObject::Create("Player", characters->transform())->AddComponent<Player>();

  GameObject* canvas = GameObject::Create("Canvas");
  gameEngine->uiController = canvas->AddComponent<UIController>();
  characterManager->powerBarManager =
      GameObject::Create("PowerBars", canvas->transform())->AddComponent<PowerBarManager>();
}

}  // namespace Orvik
