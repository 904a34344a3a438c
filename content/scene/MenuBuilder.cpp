/*
 * Builds two unconnected object trees: the menu under the canvas, and a character stand with its
 * own camera at a far-off spot in the world. BuildMenu creates the menu root, then the header,
 * then the upgrade board, because each helper needs its parent object first. The helpers leave
 * pointers to what they make in the controller, the board, the upgrade box and the returned
 * MenuScreen, so later code reaches the labels and buttons without searching the tree. Click
 * listeners hold references to the controller and the board, so both must live as long as the
 * buttons can be pressed.
 */
#include "content/scene/MenuBuilder.h"

#include <string>

#include "content/scene/EffectPrefabs.h"
#include "content/scene/ModelInstances.h"
#include "content/scene/SceneLayers.h"
#include "content/scene/UiBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/CharacterView.h"
#include "game/ui/CardPurchaseButton.h"
#include "game/ui/UIController.h"
#include "game/ui/UIDividersGraphic.h"
#include "game/ui/UpgradeBoard.h"
#include "game/ui/UpgradeBox.h"

namespace Orvik {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;
using engine::Vector3;
using namespace UiBuilding;

const Color kCardBlue(0.22f, 0.56f, 0.98f, 1.0f);
const Color kBarFill(0.30f, 0.86f, 0.42f, 1.0f);
const Color kBarTrack(0.0f, 0.0f, 0.0f, 0.14f);

// Where the menu character stands: far below the islands and the sea, where
// nothing of a battle comes.
const Vector3 kViewPosition(0.0f, -400.0f, 0.0f);

// Fills two outputs: the gold label goes to the controller, which can then update its text, while
// the settings button goes into `screen` for whoever wires the menu further.
void BuildHeader(GameObject& menu, UIController& controller, MenuScreen& screen) {
  GameObject* header = Child(menu, "MenuHeader");
  AddRect(*header, Vector2(0.5f, 1.0f), Vector2(0.0f, -40.0f), Vector2(1000.0f, 110.0f));

  GameObject* settings = Child(*header, "SettingsBtn");
  AddRect(*settings, Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(110.0f, 110.0f));
  AddPanel(*settings, Palette::panel, 55.0f);
  auto* button = settings->AddComponent<engine::Button>();
  // The button passes itself to the shared handler, which can tell by the pointer which button was
  // pressed. The controller is captured by reference and the button as a pointer copy, so the
  // local variable may go out of scope.
  button->onClick.AddListener(&controller, [&controller, button] { controller.ButtonHandler(button); });
  // Three bars: the usual sign of a settings menu.
  for (int i = 0; i < 3; ++i) {
    GameObject* bar = Child(*settings, "Bar-" + std::to_string(i));
    // The offsets come out as 20, 0 and -20 for i = 0, 1 and 2. With bars 10 high that leaves gaps
    // of 10 between them, centred on the button.
    AddRect(*bar, Vector2(0.5f, 0.5f), Vector2(0.0f, 20.0f - 20.0f * static_cast<float>(i)), Vector2(58.0f, 10.0f));
    AddPanel(*bar, Color::white, 5.0f);
  }
  screen.settingsBtn = button;

  GameObject* gold = Child(*header, "GoldPanel");
  AddRect(*gold, Vector2(1.0f, 0.5f), Vector2(0.0f), Vector2(300.0f, 96.0f));
  AddPanel(*gold, Palette::panel, 48.0f);
  GameObject* coin = Child(*gold, "Coin");
  AddRect(*coin, Vector2(0.0f, 0.5f), Vector2(14.0f, 0.0f), Vector2(68.0f, 68.0f));
  AddPanel(*coin, Palette::gold, 34.0f);
  controller.goldTxt = AddChildLabel(*gold, "GoldTxt", "0", 48.0f, Palette::gold, Text::Alignment::MiddleRight);
  // AddChildLabel takes no offset, so the label is shifted afterwards; 28 units to the left keep
  // the right-aligned digits off the panel's edge.
  controller.goldTxt->rectTransform()->anchoredPosition(Vector2(-28.0f, 0.0f));
}

// Level badge, name and unlock line over the bar with its dividers.
UpgradeBox* BuildUpgradeBox(GameObject& board) {
  GameObject* object = Child(board, "UpgradeBox");
  AddRect(*object, Vector2(0.5f, 1.0f), Vector2(0.0f, -30.0f), Vector2(920.0f, 330.0f));
  auto* box = object->AddComponent<UpgradeBox>();
  auto* swell = object->AddComponent<engine::Animation>();
  swell->clip = engine::StandardClips::Pulse("UpgradeSwell", 0.5f, 1.08f);
  // The swell must not run when the menu appears. It waits until it is played through
  // `upgradeAnim`.
  swell->playAutomatically = false;
  box->upgradeAnim = swell;

  GameObject* badge = Child(*object, "LevelBadge");
  AddRect(*badge, Vector2(0.0f, 1.0f), Vector2(20.0f, -20.0f), Vector2(130.0f, 130.0f));
  AddPanel(*badge, Palette::gold, 65.0f);
  box->levelTxt = AddChildLabel(*badge, "LevelTxt", "1", 68.0f, Palette::ink);

  GameObject* name = Child(*object, "NameTxt");
  AddRect(*name, Vector2(0.0f, 1.0f), Vector2(175.0f, -28.0f), Vector2(420.0f, 72.0f));
  // The name and the unlock line start empty and are kept in the box to be filled later; the
  // caption between them is fixed text, so no pointer to it is stored.
  box->nameTxt = AddLabel(*name, "", 58.0f, Palette::ink, Text::Alignment::MiddleLeft);
  GameObject* caption = Child(*object, "CaptionTxt");
  AddRect(*caption, Vector2(0.0f, 1.0f), Vector2(175.0f, -102.0f), Vector2(420.0f, 44.0f));
  AddLabel(*caption, "YOUR CHARACTER", 30.0f, Palette::caption, Text::Alignment::MiddleLeft);

  GameObject* unlock = Child(*object, "UnlockTxt");
  AddRect(*unlock, Vector2(1.0f, 1.0f), Vector2(-20.0f, -24.0f), Vector2(320.0f, 120.0f));
  box->unlockTxt = AddLabel(*unlock, "", 36.0f, Palette::ink, Text::Alignment::MiddleRight);

  GameObject* bar = Child(*object, "ProgressBar");
  AddRect(*bar, Vector2(0.5f, 0.0f), Vector2(0.0f, 40.0f), Vector2(880.0f, 70.0f));
  AddPanel(*bar, kBarTrack, 35.0f);
  GameObject* fill = Child(*bar, "BarFill");
  // The fill is the track less 8 on each side: 880 - 2 * 8 = 864 wide and 70 - 2 * 8 = 54 high.
  // Its rect is kept in the box, and it is anchored at the left, so the bar can grow from there.
  // Change the track's size and these numbers have to follow.
  box->barFill = AddRect(*fill, Vector2(0.0f, 0.5f), Vector2(8.0f, 0.0f), Vector2(864.0f, 54.0f));
  AddPanel(*fill, kBarFill, 27.0f);
  GameObject* dividers = Child(*bar, "Dividers");
  // Stretched over the whole track and created after the fill. The horizontal inset of 8 below
  // equals the fill's own inset, so the dividers span the same width as a full bar.
  AddStretchedRect(*dividers);
  auto* divider = dividers->AddComponent<UIDividersGraphic>();
  divider->color(Color(1.0f, 1.0f, 1.0f, 0.9f));
  divider->lineWidthPx = 6.0f;
  divider->horizontalInsetPx = 8.0f;
  divider->verticalInsetPx = 6.0f;
  box->divider = divider;
  return box;
}

// Hands the same button out twice: stored in the board, which works with it, and returned for the
// MenuScreen.
CardPurchaseButton* BuildPurchaseButton(GameObject& board, UpgradeBoard& upgradeBoard) {
  GameObject* object = Child(board, "CardPurchaseBtn");
  AddRect(*object, Vector2(0.5f, 0.0f), Vector2(0.0f, 250.0f), Vector2(620.0f, 150.0f));
  AddPanel(*object, kCardBlue, 44.0f);
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* button = object->AddComponent<CardPurchaseButton>();
  // The group sits on the button's root object, so it covers the icon, the label and the price
  // together.
  button->canvasGroup = group;
  // Bright and bouncing until the first refresh says otherwise.
  auto* bounce = object->AddComponent<engine::Animation>();
  bounce->clip = engine::StandardClips::Bounce("CardBounce", 0.9f, 1.06f);
  bounce->playAutomatically = true;
  button->bounceAnim = bounce;
  upgradeBoard.purchaseButton = button;

  GameObject* card = Child(*object, "CardIcon");
  AddRect(*card, Vector2(0.0f, 0.5f), Vector2(36.0f, 0.0f), Vector2(74.0f, 100.0f));
  AddPanel(*card, Color::white, 12.0f);
  GameObject* label = Child(*object, "Label");
  AddRect(*label, Vector2(0.0f, 0.5f), Vector2(136.0f, 0.0f), Vector2(260.0f, 100.0f));
  AddLabel(*label, "BUY CARD", 48.0f, Color::white, Text::Alignment::MiddleLeft);

  GameObject* price = Child(*object, "Price");
  AddRect(*price, Vector2(1.0f, 0.5f), Vector2(-24.0f, 0.0f), Vector2(190.0f, 96.0f));
  AddPanel(*price, Palette::panel, 48.0f);
  GameObject* coin = Child(*price, "Coin");
  AddRect(*coin, Vector2(0.0f, 0.5f), Vector2(14.0f, 0.0f), Vector2(64.0f, 64.0f));
  AddPanel(*coin, Palette::gold, 32.0f);
  // "40" is only the text shown at first; the label is kept in `costTxt` so that the price can be
  // replaced.
  button->costTxt = AddChildLabel(*price, "CostTxt", "40", 52.0f, Palette::gold, Text::Alignment::MiddleRight);
  button->costTxt->rectTransform()->anchoredPosition(Vector2(-24.0f, 0.0f));
  return button;
}

engine::Button* BuildBattleButton(GameObject& board, UpgradeBoard& upgradeBoard) {
  GameObject* object = Child(board, "BattleBtn");
  AddRect(*object, Vector2(0.5f, 0.0f), Vector2(0.0f, 50.0f), Vector2(780.0f, 170.0f));
  AddPanel(*object, Palette::go, 56.0f);
  auto* button = object->AddComponent<engine::Button>();
  // The board is captured by reference. It is a component that already exists at this point, which
  // is why BuildMenu adds it before calling this helper.
  button->onClick.AddListener(&upgradeBoard, [&upgradeBoard] { upgradeBoard.StartBattle(); });
  AddChildLabel(*object, "Label", "BATTLE", 84.0f, Color::white);
  upgradeBoard.startBattleBtn = button;
  return button;
}

}  // namespace

MenuScreen BuildMenu(GameObject& canvas, UIController& controller) {
  MenuScreen screen;
  GameObject* menu = Child(canvas, "Menu");
  AddStretchedRect(*menu);
  controller.menu = menu;
  screen.menu = menu;
  BuildHeader(*menu, controller, screen);

  GameObject* boardObject = Child(*menu, "UpgradeBoard");
  // The 830 units of height are shared by three blocks. Measured from the board's foot, with each
  // offset taken from the anchored edge, the battle button spans 50 to 220, the card button 250 to
  // 400 and the upgrade box 470 to 800. Making one taller means moving its neighbours.
  AddRect(*boardObject, Vector2(0.5f, 0.0f), Vector2(0.0f, 60.0f), Vector2(980.0f, 830.0f));
  AddPanel(*boardObject, Palette::panelLight, 48.0f);
  auto* board = boardObject->AddComponent<UpgradeBoard>();
  // A plain pointer with no ownership: the controller has to outlive the board's use of it.
  board->uiController = &controller;
  board->upgradeBox = BuildUpgradeBox(*boardObject);
  screen.purchaseButton = BuildPurchaseButton(*boardObject, *board);
  screen.startBattleBtn = BuildBattleButton(*boardObject, *board);
  controller.upgradeBoard = board;
  screen.upgradeBoard = board;
  return screen;
}

// Creates a root object of its own instead of hanging under the canvas, since the model lives in
// the world and reaches the screen through its camera.
CharacterView* BuildCharacterView() {
  GameObject* root = GameObject::Create("CharacterView");
  root->transform()->position(kViewPosition);
  // Turned a little towards the camera's right: a three-quarter look.
  root->transform()->rotation(engine::Quaternion(glm::radians(Vector3(0.0f, 200.0f, 0.0f))));
  auto* view = root->AddComponent<CharacterView>();

  // Both containers hang under the turned root, so whatever is put into them takes on the
  // three-quarter pose without a rotation of its own.
  GameObject* container = GameObject::Create("Container", root->transform());
  GameObject* characterContainer = GameObject::Create("CharacterContainer", root->transform());
  view->container = container->transform();
  view->characterContainer = characterContainer->transform();

  GameObject* effect = GameObject::Create("UpgradeFX", container->transform());
  BuildPlayerUpgradeEffect(*effect);
  // Must follow the building of the effect, because only children that exist by now get the layer.
  // A part left on another layer would not be drawn by the camera below.
  SetLayerInTree(*effect, SceneLayers::Character);
  // Hidden until something activates it through `upgradeFX`.
  effect->SetActive(false);
  view->upgradeFX = effect;

  // Draws the model alone, after the main camera, into the space between the
  // header and the upgrade board.
  GameObject* cameraObject = GameObject::Create("MenuCharacterCamera");
  cameraObject->transform()->SetParent(root->transform(), false);
  // Set after parenting and in world coordinates, so the root's turn of 200 degrees does not swing
  // the camera round the model.
  cameraObject->transform()->position(kViewPosition + Vector3(0.0f, 0.95f, -8.8f));
  // The target lies 1.07 below the camera and 8.8 in front of it, which tilts the view down by
  // about 7 degrees. The distance of roughly 8.9 falls well between the clip planes of 0.5 and 40.
  cameraObject->transform()->LookAt(kViewPosition + Vector3(0.0f, -0.12f, 0.0f));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 30.0f;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 40.0f;
  camera->depth = 1.0f;
  // The mask has one bit per layer: layer 9 gives 1 << 9 = 512. Models placed in the view later
  // need this layer too, or they stay invisible here.
  camera->cullingMask = 1 << SceneLayers::Character;
  return view;
}

}  // namespace Orvik
