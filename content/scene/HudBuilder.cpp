/*
 * Builds the battle UI as one tree of game objects under a canvas and returns pointers to the
 * parts that other code wires up. BuildHud drives the work: it creates the canvas and its
 * UIController, then the local builders add children and store them in the fields of the
 * controller or component they are given. The order of calls matters twice. Later siblings draw on
 * top of earlier ones, and some steps read what earlier ones left behind, such as the gold label
 * or the pop-up container. The prefab makers wrap similar building code in lambdas, so opponent
 * and player bars share one layout routine.
 */
#include "content/scene/HudBuilder.h"

#include <string>

#include "content/scene/EndScreenBuilder.h"
#include "content/scene/MenuBuilder.h"
#include "content/scene/SceneLayers.h"
#include "content/scene/SettingsPopUpBuilder.h"
#include "content/scene/TutorialBuilder.h"
#include "content/scene/UiBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/Fader.h"
#include "game/ui/PointCollectLabel.h"
#include "game/ui/PopUp.h"
#include "game/ui/PowerBar.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/RankBox.h"
#include "game/ui/UIController.h"

namespace Orvik {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using namespace UiBuilding;

// The characters' bar colours by index, the player's first.
const std::vector<Color> kBarColors = {
    Color(0.22f, 0.84f, 0.35f), Color(0.98f, 0.33f, 0.33f), Color(0.27f, 0.60f, 1.0f),
    Color(1.0f, 0.62f, 0.13f),  Color(0.74f, 0.42f, 0.98f), Color(0.98f, 0.45f, 0.76f),
};

// The rank column, in canvas units of the 1080 x 1920 reference.
const Vector2 rankBoxSize(300.0f, 76.0f);
// Counted downwards from the top of the column, hence negative. The countdown hangs at the same
// offset of -190, so the first box and the timer line up.
constexpr float rankBoxTop = -190.0f;
// The step from one box to the next. With boxes 76 units high, 86 leaves a gap of 10; a taller box
// needs a larger step or neighbours will touch.
constexpr float rankBoxSpacing = 86.0f;

// The power bar: a rounded track with the fill, the level on a badge at the
// left, and the points under it.
const Vector2 barSize(220.0f, 34.0f);

// Creates the bar's objects under `root` and stores them in the fields of `bar`. Body and
// DirectionIndicator are siblings, so one can be shown while the other is hidden. A null
// `pointLabelPrefab` gives the plain bar of an opponent: the function returns before it makes the
// label container and the flash, and leaves those fields as PowerBar initialised them.
void BuildPowerBar(GameObject& root, PowerBar& bar, const engine::Prefab* pointLabelPrefab) {
  AddRect(root, Vector2(0.5f, 0.5f), Vector2(0.0f), barSize);

  GameObject* body = Child(root, "Body");
  AddStretchedRect(*body);
  bar.body = body;

  GameObject* track = Child(*body, "Track");
  AddStretchedRect(*track);
  // The corner radius is half the height, 17 for a height of 34, which turns the ends into half
  // circles. The fill, badge and flash keep the same ratio, so a new height needs a new radius.
  AddPanel(*track, Palette::track, barSize.y * 0.5f);

  GameObject* fill = Child(*track, "Fill");
  // Eight units smaller than the track both ways, 212 by 26 inside 220 by 34. The position counts
  // from the middle of the track's left edge, so 4 units is half of the width taken off.
  bar.fill = AddRect(*fill, Vector2(0.0f, 0.5f), Vector2(4.0f, 0.0f), Vector2(barSize.x - 8.0f, barSize.y - 8.0f));
  bar.fillImage = AddPanel(*fill, Color::white, (barSize.y - 8.0f) * 0.5f);

  GameObject* badge = Child(*body, "Badge");
  AddRect(*badge, Vector2(0.0f, 0.5f), Vector2(-34.0f, 0.0f), Vector2(96.0f, 48.0f));
  bar.badgeImage = AddPanel(*badge, Palette::ink, 24.0f);
  // The shadow under the level gives it depth over bright ground.
  bar.levelShadowTxt = AddChildLabel(*badge, "LevelShadow", PowerBar::LevelText(1), 28.0f, Color(0.0f, 0.0f, 0.0f, 0.6f));
  bar.levelShadowTxt->rectTransform()->anchoredPosition(Vector2(2.0f, -3.0f));
  // Made after the shadow so that it draws over it. Both labels start with the same level text, so
  // code that changes the level has to write both, or the shadow will show another number.
  bar.levelTxt = AddChildLabel(*badge, "Level", PowerBar::LevelText(1), 28.0f, Color::white);

  GameObject* points = Child(*body, "Points");
  AddRect(*points, Vector2(0.5f, 0.0f), Vector2(20.0f, -34.0f), Vector2(barSize.x, 32.0f));
  bar.collectionsTxt = AddLabel(*points, "0/0", 26.0f, Color::white);

  GameObject* crown = Child(*body, "Crown");
  AddRect(*crown, Vector2(0.5f, 1.0f), Vector2(0.0f, 40.0f), Vector2(64.0f, 48.0f));
  AddPanel(*crown, Palette::gold, 10.0f);
  // Hidden but kept in a field, so the bar can switch it on later without a search by name.
  // DirectionIndicator and SpeedFlash are handled the same way.
  crown->SetActive(false);
  bar.crown = crown;

  // Off the screen: an arrow at the edge pointing at the character, with its level.
  GameObject* away = Child(root, "DirectionIndicator");
  AddRect(*away, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(96.0f, 96.0f));
  GameObject* arrow = Child(*away, "Arrow");
  AddRect(*arrow, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(72.0f, 72.0f));
  bar.awayArrow = AddPanel(*arrow, Color::white, 0.0f);
  GameObject* awayLevel = Child(*away, "AwayLevel");
  AddRect(*awayLevel, Vector2(0.5f, 0.5f), Vector2(0.0f, -70.0f), Vector2(140.0f, 40.0f));
  bar.awayLevelTxt = AddLabel(*awayLevel, PowerBar::LevelText(1), 28.0f, Color::white);
  away->SetActive(false);
  bar.directionIndicator = away;

  if (pointLabelPrefab == nullptr) return;
  // The player's bar: the "+N" labels pop either side of it, and the flash
  // when the battle level rises.
  GameObject* labels = Child(root, "PointLabels");
  bar.pointLabelsContainer = AddRect(*labels, Vector2(0.5f, 0.5f), Vector2(0.0f, 60.0f), Vector2(barSize.x, 60.0f));
  bar.pointCollectLabelPrefab = pointLabelPrefab;

  GameObject* flash = Child(root, "SpeedFlash");
  // Centred on the bar and larger by 30 units at each side and 20 above and below: 280 by 74
  // around 220 by 34. As a later child of the root it draws over the body.
  AddRect(*flash, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(barSize.x + 60.0f, barSize.y + 40.0f));
  AddPanel(*flash, Color(1.0f, 1.0f, 0.75f, 0.85f), (barSize.y + 40.0f) * 0.5f);
  auto* flashAnim = flash->AddComponent<engine::Animation>();
  flashAnim->clip = engine::StandardClips::Pulse("SpeedFlash", 0.35f, 1.25f);
  flash->SetActive(false);
  bar.speedFlash = flash;
}

void BuildRankBox(GameObject& box, RankBox& rankBox) {
  AddPanel(box, Palette::panel, 22.0f);
  // The first entry is the colour the panel was just given, so an untouched box already shows the
  // first state. Keep the two in step.
  rankBox.stateColors = {Palette::panel, Palette::eliminated};
  rankBox.rankTxt = AddChildLabel(box, "Rank", RankBox::RankText(1), 44.0f, Color::white, Text::Alignment::MiddleLeft);
  rankBox.rankTxt->rectTransform()->anchoredPosition(Vector2(22.0f, 0.0f));
  rankBox.percentTxt =
      AddChildLabel(box, "Percent", RankBox::PercentText(0.0f), 36.0f, Palette::gold, Text::Alignment::MiddleRight);
  rankBox.percentTxt->rectTransform()->anchoredPosition(Vector2(-20.0f, 0.0f));
  GameObject* icon = Child(box, "EliminationIcon");
  AddRect(*icon, Vector2(0.0f, 0.5f), Vector2(16.0f, 0.0f), Vector2(52.0f, 52.0f));
  AddPanel(*icon, Color(0.95f, 0.30f, 0.30f), 26.0f);
  // The icon sits at the left end, where the rank text also begins (16 against 22 units), so it
  // has to start hidden for the rank to be readable.
  icon->SetActive(false);
  rankBox.eliminationIcon = icon;
}

void BuildBattleHeader(GameObject& battleHud, UIController& controller) {
  GameObject* header = Child(battleHud, "BattleHeader");
  AddRect(*header, Vector2(0.5f, 1.0f), Vector2(0.0f, -40.0f), Vector2(1000.0f, 110.0f));

  GameObject* arena = Child(*header, "ArenaPanel");
  AddRect(*arena, Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(300.0f, 96.0f));
  AddPanel(*arena, Palette::panel, 48.0f);
  controller.gameLevelTxt = AddChildLabel(*arena, "ArenaTxt", "ARENA 1", 48.0f, Color::white);
}

// The pop-ups (the end screen, its coins flying to the gold label) and,
// over them, the tutorial hand.
void BuildPopUps(GameObject& canvas, UIController& controller, int rowCount, const engine::Prefab* coinPrefab) {
  // BuildHud looks this object up by the name "PopUps" to add the settings pop-up, so a new name
  // here must be changed there too.
  GameObject* popUps = Child(canvas, "PopUps");
  AddStretchedRect(*popUps);
  // A missing gold label is tolerated here: the end screen is then built with a null target
  // instead of dereferencing `goldTxt`.
  engine::Transform* goldLabel = controller.goldTxt != nullptr ? controller.goldTxt->transform() : nullptr;
  BuildEndScreen(*popUps, rowCount, coinPrefab, goldLabel);
  // The hand goes under the canvas and not under PopUps. It therefore stays above the settings
  // pop-up as well, although that is added to PopUps later.
  BuildTutorial(canvas);
}

engine::FloatingJoystick* BuildJoystick(GameObject& canvas, UIController& controller) {
  GameObject* area = Child(canvas, "FloatingJoystick");
  // The lower screen until the controller widens it to the whole canvas.
  auto* rect = area->AddComponent<RectTransform>();
  rect->anchorMin(Vector2(0.0f, 0.0f));
  rect->anchorMax(Vector2(1.0f, 0.6f));
  rect->pivot(Vector2(0.5f, 0.5f));
  // With a zero size delta the rect is exactly the area between its anchors: the full width and
  // the lowest 60 percent, which is 1152 units of the reference height of 1920.
  rect->sizeDelta(Vector2(0.0f));
  // The clear panel shows nothing but is there to receive the touch, which is why it must be a
  // raycast target.
  AddPanel(*area, Palette::clear, 0.0f)->raycastTarget = true;

  GameObject* background = Child(*area, "JoystickBg");
  auto* backgroundRect = AddRect(*background, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(300.0f, 300.0f));
  AddPanel(*background, Color(1.0f, 1.0f, 1.0f, 0.3f), 150.0f);
  GameObject* handle = Child(*background, "Handle");
  auto* handleRect = AddRect(*handle, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(130.0f, 130.0f));
  AddPanel(*handle, Color(1.0f, 1.0f, 1.0f, 0.9f), 65.0f);
  // Hides the handle too, since it is a child. The touch area around them stays active, so it can
  // still receive a press.
  background->SetActive(false);

  auto* joystick = area->AddComponent<engine::FloatingJoystick>();
  joystick->background = engine::Ref<RectTransform>(backgroundRect);
  joystick->handle = engine::Ref<RectTransform>(handleRect);
  joystick->deadZone = 0.05f;
  // The thumb on the stick is the pointer that starts the battle clock and runs the player.
  joystick->onPress.AddListener(joystick, [] { Config::isPointerDown(true); });
  // Has to mirror the press listener; without it the flag would stay true after the thumb is
  // lifted.
  joystick->onRelease.AddListener(joystick, [] { Config::isPointerDown(false); });

  // The controller gets the rect of the touch area, which it needs for widening it, while the
  // joystick component itself goes back to the caller.
  controller.floatingJoystick = rect;
  controller.floatingJoystickBg = background;
  return joystick;
}

}  // namespace

// Passing null for the label prefab selects the variant without point labels and flash. The lambda
// captures nothing, so it relies on no local that could go out of scope before the prefab is used.
std::shared_ptr<engine::Prefab> MakePowerBarPrefab() {
  return std::make_shared<engine::Prefab>("PowerBar", [](GameObject& root) {
    auto* bar = root.AddComponent<PowerBar>();
    BuildPowerBar(root, *bar, nullptr);
  });
}

std::shared_ptr<engine::Prefab> MakePointCollectLabelPrefab() {
  return std::make_shared<engine::Prefab>("PointCollectLabel", [](GameObject& root) {
    AddRect(root, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(140.0f, 70.0f));
    auto* label = root.AddComponent<PointCollectLabel>();
    label->colors = {Color::white, Palette::gold};
    label->labelTxt = AddChildLabel(root, "Label", "+1", PointCollectLabel::FontSizeFor(1), Color::white);
    // The pop: a swell that also sets how long the label shows.
    label->labelTxt->gameObject()->AddComponent<engine::Animation>()->clip =
        engine::StandardClips::Pulse("PointPop", 0.8f, 1.3f);
  });
}

// The prefabs come in as plain pointers and are only passed on, so the caller must keep them alive
// as long as the HUD may copy them. `rankBoxCount` sizes both the rank column and the end screen's
// ranking, which keeps the two equal; with 0 the loop adds nothing and `rankBoxes` stays empty.
Hud BuildHud(int rankBoxCount, const engine::Prefab* powerBarPrefab, const engine::Prefab* pointLabelPrefab,
             const engine::Prefab* earningCoinPrefab) {
  Hud hud;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->layer(SceneLayers::UI);
  // The canvas sizes its own rect to the screen.
  canvas->AddComponent<engine::Canvas>();
  UIController* controller = canvas->AddComponent<UIController>();
  hud.uiController = controller;

  // Later siblings draw on top and take taps first: the joystick lies lowest.
  hud.joystick = BuildJoystick(*canvas, *controller);

  // Everything drawn only during a battle: the controller shows it when the
  // menu hides and hides it when the menu returns, so the menu shows no
  // power bar, rank box or countdown.
  GameObject* battleHud = Child(*canvas, "BattleHud");
  AddStretchedRect(*battleHud);
  // Despite the field's name this is the whole BattleHud, not the "BattleHeader" object inside it.
  // Switching it therefore also switches the power bars, the rank column and the timer.
  controller->battleHeader = battleHud;

  GameObject* bars = Child(*battleHud, "PowerBars");
  AddRect(*bars, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight));
  hud.powerBarManager = bars->AddComponent<PowerBarManager>();
  hud.powerBarManager->uiController = controller;
  hud.powerBarManager->powerBarPrefab = powerBarPrefab;
  hud.powerBarManager->barColors = kBarColors;
  GameObject* playerBar = Child(*bars, "PlayerPowerBar");
  hud.playerPowerBar = playerBar->AddComponent<PowerBar>();
  // The component must be added first, because this call fills its fields. The label prefab is
  // what makes this the player's bar.
  BuildPowerBar(*playerBar, *hud.playerPowerBar, pointLabelPrefab);
  hud.powerBarManager->playerPowerBar = hud.playerPowerBar;

  GameObject* column = Child(*battleHud, "RankBoxes");
  AddRect(*column, Vector2(0.0f, 1.0f), Vector2(30.0f, 0.0f), Vector2(rankBoxSize.x, 1920.0f));
  for (int i = 0; i < rankBoxCount; ++i) {
    GameObject* box = Child(*column, "RankBox-" + std::to_string(i));
    // Box 0 lies at -190, box 1 at -190 - 86 = -276 and box 5 at -190 - 430 = -620.
    AddRect(*box, Vector2(0.0f, 1.0f), Vector2(0.0f, rankBoxTop - rankBoxSpacing * static_cast<float>(i)),
            rankBoxSize);
    auto* rankBox = box->AddComponent<RankBox>();
    BuildRankBox(*box, *rankBox);
    hud.rankBoxes.push_back(rankBox);
  }

  GameObject* timer = Child(*battleHud, "BattleTimer");
  AddRect(*timer, Vector2(0.5f, 1.0f), Vector2(0.0f, -190.0f), Vector2(300.0f, 110.0f));
  AddPanel(*timer, Palette::panel, 55.0f);
  hud.battleTimer = timer->AddComponent<BattleTimer>();
  hud.battleTimer->countdownTxt = AddChildLabel(*timer, "Countdown", "00:00", 64.0f, Color::white);
  auto* pulse = hud.battleTimer->countdownTxt->gameObject()->AddComponent<engine::Animation>();
  pulse->clip = engine::StandardClips::Pulse("CountdownPulse", 0.3f, 1.2f);
  // Keeps the pulse from starting by itself when the timer is shown; it waits until it is played
  // through `countdownAnim`.
  pulse->playAutomatically = false;
  hud.battleTimer->countdownAnim = pulse;
  // The timer has its own inactive state, so showing BattleHud does not bring the countdown up
  // with it.
  timer->SetActive(false);

  BuildBattleHeader(*battleHud, *controller);
  battleHud->SetActive(false);
  // Must come before BuildPopUps, which reads the controller's gold label at once; none of the
  // builders called above sets it.
  hud.menu = BuildMenu(*canvas, *controller);
  BuildPopUps(*canvas, *controller, rankBoxCount, earningCoinPrefab);
  // Works only after BuildPopUps has created the container, as the result of the lookup is used
  // directly.
  BuildSettingsPopUp(*canvas->transform()->Find("PopUps")->gameObject());

  // Catches every tap while a routine must not be interrupted.
  GameObject* blocker = Child(*canvas, "TapBlocker");
  AddStretchedRect(*blocker);
  AddPanel(*blocker, Palette::clear, 0.0f)->raycastTarget = true;
  blocker->SetActive(false);
  controller->tapBlocker = blocker;
  hud.tapBlocker = blocker;

  // Over everything; active only while a fade runs.
  GameObject* faderObject = Child(*canvas, "Fader");
  AddStretchedRect(*faderObject);
  AddPanel(*faderObject, Color(0.05f, 0.06f, 0.12f, 1.0f), 0.0f)->raycastTarget = true;
  // The panel's own colour is opaque, so the group's alpha alone decides how much of it is seen.
  // Starting at 0 lets a fade begin from a clear screen.
  faderObject->AddComponent<engine::CanvasGroup>()->alpha(0.0f);
  auto* fader = faderObject->AddComponent<Fader>();
  fader->fadeDuration = 0.5f;
  faderObject->SetActive(false);
  controller->fader = fader;
  return hud;
}

}  // namespace Orvik
