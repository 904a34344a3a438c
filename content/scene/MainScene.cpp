/*
 * Turns the content folder into a scene that can be loaded and reloaded. ReadValues parses the
 * settings and the archipelago; Create copies them, lets PrepareContent register models and make
 * prefabs, and wraps the result in a scene whose callback runs Build. Build then creates the
 * managers and the UI in dependency order and joins them at the end, once the HUD exists. Settings
 * and content are shared state: the managers hold plain pointers into them, so the callback keeps
 * both alive. Errors travel as strings, where empty means success.
 */
#include "content/scene/MainScene.h"

#include <algorithm>
#include <utility>

#include "content/models/Archipelago.h"
#include "content/scene/CharacterPrefabs.h"
#include "content/scene/CollectiblePrefabs.h"
#include "content/scene/ContentCheck.h"
#include "content/scene/EffectPrefabs.h"
#include "content/scene/EndScreenBuilder.h"
#include "content/scene/BattleViewBuilder.h"
#include "content/scene/HudBuilder.h"
#include "content/scene/MenuBuilder.h"
#include "content/scene/SceneContent.h"
#include "content/scene/SceneLayers.h"
#include "content/scene/SettingsAssets.h"
#include "content/scene/SoundBuilder.h"
#include "content/scene/WorldBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/characters/CharacterView.h"
#include "game/battle/characters/FxManager.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/core/CharacterSettings.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/services/OrvikBit.h"
#include "game/ui/UIController.h"

namespace Orvik {

namespace {

using engine::GameObject;

// Registers the models and effects, makes the templates and checks the
// counts. The error, or empty.
std::string PrepareContent(const std::filesystem::path& contentDir, SettingsAssets& settings, SceneContent& content) {
  // Comes first because the animal bodies and the collectible prefab below are made with this
  // height, and Build later passes it to the player.
  content.groundHeight = GroundHeight(content.archipelago);
  // Finds the largest opponent count of all character tables, so one HUD fits each of them. Tables
  // with 3 and 5 opponents give 5, and with the player 6 rank boxes. Without a table the count
  // stays 0 and one box remains.
  int opponents = 0;
  for (const CharacterSettings& table : settings.gameSettings.characterSettings) {
    opponents = std::max(opponents, table.opponentCount);
  }
  content.rankBoxCount = opponents + 1;

  RegisterCharacterModels(settings.gameSettings);
  RegisterAnimalBodies(settings.gameSettings.collectibleSet, content.groundHeight);
  RegisterBattleEffects();
  // The animal kinds find their bodies now that they are registered.
  SettingsAssets::ResolvePrefabs(settings.gameSettings);
  content.opponentPrefab = MakeOpponentPrefab();
  content.characterPiecePrefab = MakeCharacterPiecePrefab();
  content.collectiblePrefab = MakeCollectiblePrefab(content.groundHeight);
  content.eliminateFxPrefab = MakeAnimalEliminationEffect();
  content.powerBarPrefab = MakePowerBarPrefab();
  content.pointCollectLabelPrefab = MakePointCollectLabelPrefab();
  content.earningCoinPrefab = MakeEarningCoinPrefab();
  content.sounds = LoadSoundClips(contentDir);
  // Runs last, since it checks the settings after their prefabs were resolved together with the
  // finished content. Its text becomes the result of the whole preparation.
  return CheckSceneContent(settings, content, contentDir / "settings");
}

// The main camera starts over the southern sea looking at the archipelago;
// the battle view's follow places it behind and above the player.
void BuildMainCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->tag = "MainCamera";
  // From here the target lies 50 units ahead and 62 below, so the camera looks down at about 51
  // degrees from about 80 units away, well inside the far plane of 300.
  object->transform()->position(engine::Vector3(0.0f, 62.0f, -48.0f));
  object->transform()->LookAt(engine::Vector3(0.0f, 0.0f, 2.0f));
  engine::Camera* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->farClipPlane = 300.0f;
  camera->backgroundColor = engine::Color(0.45f, 0.78f, 0.93f, 1.0f);
}

// The prefabs are handed over as plain pointers owned by `content`, which must outlive the
// manager. Live animals, pooled animals and pooled bodies get separate containers, all children of
// the manager's object.
CollectibleManager* BuildCollectibleManager(const SceneContent& content) {
  GameObject* object = GameObject::Create("CollectibleManager");
  auto* manager = object->AddComponent<CollectibleManager>();
  manager->collectiblePrefab = content.collectiblePrefab.get();
  manager->eliminateFxPrefab = content.eliminateFxPrefab.get();
  manager->maxSpawnRingRadius = content.archipelago.spawnRingRadius;
  manager->collectibleContainer = GameObject::Create("Collectibles", object->transform())->transform();
  manager->collectiblePoolContainer = GameObject::Create("CollectiblePool", object->transform())->transform();
  manager->bodyPoolContainer = GameObject::Create("BodyPool", object->transform())->transform();
  return manager;
}

// Returns the manager only partly wired: the character view, power bars, rank boxes and timer are
// set by Build once they exist. The player is already made here, so Build can use `player`
// straight after this call.
CharacterManager* BuildCharacterManager(const SettingsAssets& settings, const SceneContent& content) {
  GameObject* object = GameObject::Create("CharacterManager");
  auto* manager = object->AddComponent<CharacterManager>();
  manager->opponentPrefab = content.opponentPrefab.get();
  manager->characterPiecePrefab = content.characterPiecePrefab.get();
  manager->characterPoolContainer = GameObject::Create("CharacterPool", object->transform())->transform();
  manager->characterPiecePoolContainer = GameObject::Create("CharacterPiecePool", object->transform())->transform();
  manager->assetPoolContainer = GameObject::Create("CharacterAssetPool", object->transform())->transform();
  GameObject* effects = GameObject::Create("FxManager", object->transform());
  manager->fxManager = effects->AddComponent<FxManager>();
  manager->fxManager->prefabs = BattleEffectData(settings.effects);
  manager->player = BuildPlayer(object->transform(), content.groundHeight);
  return manager;
}

}  // namespace

// Stops at the first fault, so a bad settings file means the archipelago is not read at all. The
// values returned with an error are incomplete; test `error` before using them.
MainScene::ValuesRead MainScene::ReadValues(const std::filesystem::path& contentDir) {
  ValuesRead read;
  read.values.settings = SettingsAssets::Load(contentDir);
  if (!read.values.settings.ok()) {
    read.error = read.values.settings.error;
    return read;
  }
  const std::filesystem::path archipelagoFile = Models::ArchipelagoFile(contentDir);
  Models::ArchipelagoLoad loaded = Models::LoadArchipelago(archipelagoFile);
  if (!loaded.ok()) {
    read.error = loaded.error;
    engine::Log::Error(read.error);
    return read;
  }
  read.values.archipelago = std::move(loaded.archipelago);
  read.values.archipelagoFile = archipelagoFile.string();
  return read;
}

// Reads the values and passes them to the overload below. On a read error it returns with a null
// scene before the resource store is touched, and `services` is not used.
MainScene::Result MainScene::Create(const std::filesystem::path& contentDir, engine::WorldServices services) {
  ValuesRead read = ReadValues(contentDir);
  if (!read.error.empty()) {
    Result result;
    result.error = std::move(read.error);
    return result;
  }
  return Create(contentDir, read.values, std::move(services));
}

MainScene::Result MainScene::Create(const std::filesystem::path& contentDir, const Values& values,
                                    engine::WorldServices services) {
  SceneLayers::NameLayers();
  // A copy, because PrepareContent resolves prefabs inside the settings while the caller's
  // `values` are const. The shared pointer lets the scene callback hold on to it.
  auto settings = std::make_shared<SettingsAssets>(values.settings);
  auto content = std::make_shared<SceneContent>();
  content->archipelago = values.archipelago;
  content->archipelagoFile = values.archipelagoFile;
  Result result;
  result.error = PrepareContent(contentDir, *settings, *content);
  if (!result.error.empty()) {
    engine::Log::Error(result.error);
    return result;
  }
  // Nothing is built yet; the callback does that when the scene runs it. It captures both shared
  // pointers by value, so each run gets the same settings and prefabs, and the plain pointers
  // given to the managers stay valid while the scene keeps the callback.
  result.scene = std::make_unique<engine::Scene>(
      sceneName, [settings, content](engine::Scene& scene) { Build(scene, *settings, *content); }, std::move(services));
  return result;
}

void MainScene::Build(engine::Scene& /*scene*/, SettingsAssets& settings, const SceneContent& content) {
  // The privacy-policy address and the time server, before anything uses them.
  settings.serviceSettings.Apply();
  SceneLayers::ApplyCollisionMatrix();

  // Engine first: its creation reads the preferences and versions that the
  // others depend on (Gamification picks its character table from them).
  Engine* gameEngine = GameObject::Create("Engine")->AddComponent<Engine>();
  GameObject::Create("EventManager")->AddComponent<EventManager>();

  Gamification* gamification = GameObject::Create("Gamification")->AddComponent<Gamification>();
  // Points into the settings instead of copying them, which is one reason why they must outlive
  // the scene.
  gamification->gameSettings = &settings.gameSettings;
  // The player identity and the analytics clients.
  GameObject::Create("OrvikBit")->AddComponent<OrvikBit>();
  BuildSoundManager(content.sounds);

  // The camera before the power bars, which project through it.
  BuildMainCamera();

  // The islands before the animals' spawn points are laid on them.
  BuildArchipelago(content.archipelago);
  BuildCollectibleManager(content);
  CharacterManager* characterManager = BuildCharacterManager(settings, content);
  // The view is set before BuildBattleView, which needs the player that BuildCharacterManager has
  // just created.
  characterManager->characterView = BuildCharacterView();

  BuildBattleView(*characterManager->player);

  // `rankBoxCount` is the largest opponent count plus one, so even the fullest battle has a box
  // for each character.
  Hud hud = BuildHud(content.rankBoxCount, content.powerBarPrefab.get(), content.pointCollectLabelPrefab.get(),
                     content.earningCoinPrefab.get());
  // The links from here on close the loop between managers and UI. They have to wait until now,
  // because the HUD needs the camera and so is built after the managers.
  gameEngine->uiController = hud.uiController;
  characterManager->powerBarManager = hud.powerBarManager;
  // Moves the list out of the local `hud`, so do not read `hud.rankBoxes` after this line. The
  // order is kept, with the player's box at index 0.
  characterManager->rankBoxes = std::move(hud.rankBoxes);
  characterManager->battleTimer = hud.battleTimer;
  characterManager->player->floatingJoystick = hud.joystick;
}

}  // namespace Orvik
