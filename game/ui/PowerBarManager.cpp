/*
 * Keeps a map from character to bar and turns each character's world position into a canvas
 * position for its bar. Start enters the player's bar and takes screenBounds from the canvas;
 * CreatePowerBar and PoolPowerBar move opponents' bars between the map and the pool. During a
 * battle LateUpdate hands the mapped pairs to Layout, which compares a fresh LayoutKey with the
 * one kept on the bar and does only the work the difference calls for. The bounds are all zero
 * until Start has run, so laying out opponents depends on it.
 */
#include "game/ui/PowerBarManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternions.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/OpponentPower.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/ui/PowerBar.h"
#include "game/ui/UIController.h"

namespace Orvik {

namespace {

// A clamped point closer to the centre than this has no usable direction; dividing by its length
// could divide by zero.
constexpr float kMinDirectionLength = 1e-5f;
constexpr float kRadToDeg = 57.29577951308232f;

// Falls back to the character's root, so a character without a bar location still gets a position
// to follow.
engine::Vector3 PowerBarAnchor(const Character& character) {
  const engine::Transform* location =
      character.powerBarLocation != nullptr ? character.powerBarLocation : character.transform();
  return location->position();
}

}  // namespace

// The two halves are independent: a missing player or player bar is logged, yet the bounds are
// still set for the opponents' bars.
void PowerBarManager::Start() {
  Player* player = CharacterManager::Instance != nullptr ? CharacterManager::Instance->player : nullptr;
  if (playerPowerBar == nullptr || player == nullptr) {
    engine::Log::Error("PowerBarManager: no player or no player power bar");
  } else {
    playerPowerBar->gameObject()->SetActive(true);
    powerBars.insert_or_assign(engine::Ref<Character>(player), engine::Ref<PowerBar>(playerPowerBar));
    playerPowerBar->barColor(BarColorFor(0));
  }

  const engine::RectTransform* canvasRt = uiController != nullptr ? uiController->canvasRt : nullptr;
  if (canvasRt == nullptr) {
    engine::Log::Error("PowerBarManager: no UI controller with a canvas rect; bars are not placed");
    return;
  }
  const engine::Rect canvas = canvasRt->rect();
  // Half the size either way of the centre: a canvas of 1080 by 1920 gives x from -540 to 540 and
  // y from -960 to 960.
  screenBounds = {{{-canvas.width / 2.0f, canvas.width / 2.0f}, {-canvas.height / 2.0f, canvas.height / 2.0f}}};
}

void PowerBarManager::LateUpdate() {
  if (Config::isBattleActive()) UpdateAllPowerBars();
}

PowerBar* PowerBarManager::GetPowerBar(Character* character) const {
  const auto found = powerBars.find(engine::Ref<Character>(character));
  return found != powerBars.end() ? found->second.get() : nullptr;
}

// An index outside the list is logged and gives white, so the bar stays usable: with three
// colours, index 3 is already white.
engine::Color PowerBarManager::BarColorFor(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < barColors.size()) return barColors[static_cast<size_t>(index)];
  engine::Log::Error("PowerBarManager: no bar colour for character index " + std::to_string(index));
  return engine::Color::white;
}

// --- Bars per opponent ---------------------------------------------------------

void PowerBarManager::CreatePowerBar(Character* opponent) {
  // A second call for the same opponent keeps the bar it already has.
  if (opponent == nullptr || powerBars.contains(engine::Ref<Character>(opponent))) return;

  PowerBar* bar = nullptr;
  // Takes the bar that has waited longest and drops pool entries whose reference is empty on the
  // way.
  while (bar == nullptr && !powerBarPool.empty()) {
    bar = powerBarPool.front().get();
    powerBarPool.erase(powerBarPool.begin());
  }
  if (bar != nullptr) {
    bar->gameObject()->SetActive(true);
  } else {
    if (powerBarPrefab == nullptr) {
      engine::Log::Error("PowerBarManager: no power bar template for " + opponent->name());
      // Leaving here adds no map entry, so the opponent simply has no bar and Layout is never
      // called for it.
      return;
    }
    engine::GameObject* made = engine::Instantiate(*powerBarPrefab, transform());
    bar = made != nullptr ? made->GetComponent<PowerBar>() : nullptr;
    if (bar == nullptr) {
      engine::Log::Error("PowerBarManager: the power bar template has no PowerBar");
      // Without this the useless copy would stay behind as a child of the manager.
      if (made != nullptr) engine::Destroy(made);
      return;
    }
    // First child: new bars are drawn beneath the others.
    made->transform()->SetAsFirstSibling();
    made->transform()->localScale(powerBarPrefab->templateObject()->transform()->localScale());
  }
  if (opponent->powerBarLocation == nullptr) {
    engine::Log::Error("PowerBarManager: " + opponent->name() + " has no power bar location; its root is used");
  }

  // Starting values only: Layout later writes battleLevel() over this level, and the label and
  // fill again once the opponent is on screen. The power level and the colour are not touched by
  // Layout, so they must be right here.
  bar->level(opponent->level());
  bar->collectionLabel(opponent->collectionLabel());
  bar->fillRate(opponent->fillRate());
  bar->powerLevel(static_cast<int32_t>(OpponentPower::Higher));
  bar->barColor(BarColorFor(opponent->index));
  // A reused bar still holds the key of its former character; if that happened to match, Layout
  // would skip the switch between body and arrow.
  bar->laidOut.reset();
  powerBars.insert_or_assign(engine::Ref<Character>(opponent), engine::Ref<PowerBar>(bar));
}

void PowerBarManager::PoolPowerBar(Character* opponent) {
  const auto found = powerBars.find(engine::Ref<Character>(opponent));
  if (found == powerBars.end()) return;
  // The pointer is taken before the erase, after which the found entry can no longer be read.
  PowerBar* bar = found->second.get();
  powerBars.erase(engine::Ref<Character>(opponent));
  if (bar == nullptr) return;
  // Level 0 makes the next use write its level texts whatever the level.
  bar->level(0);
  bar->gameObject()->SetActive(false);
  powerBarPool.emplace_back(bar);
}

// --- Layout ---------------------------------------------------------------------

void PowerBarManager::UpdatePowerBarPositions() {
  engine::Log::Debug("PowerBarManager.UpdatePowerBarPositions");
  // A new battle lays every bar out afresh, whatever the last one showed.
  for (const auto& [character, bar] : powerBars) {
    if (bar) bar->laidOut.reset();
  }
  UpdateAllPowerBars();
}

void PowerBarManager::UpdateAllPowerBars() {
  for (const auto& [character, bar] : powerBars) {
    // A pair with an empty reference on either side is skipped but stays in the map.
    if (character && bar) Layout(*character, *bar);
  }
}

// Tests a single point and ignores z, so a bar whose point is just inside counts as on screen even
// if part of it sticks out.
bool PowerBarManager::CheckBoundary(engine::Vector3 pos) const {
  return screenBounds[0][0] <= pos.x && pos.x <= screenBounds[0][1] && screenBounds[1][0] <= pos.y &&
         pos.y <= screenBounds[1][1];
}

void PowerBarManager::UpdatePowerBar(Character* character) {
  PowerBar* bar = GetPowerBar(character);
  if (bar != nullptr) Layout(*character, *bar);
}

// Has three outcomes: nothing when the key and the followed point are unchanged, a move when only
// the point changed, and a full rewrite when the shown values changed or no key is kept.
void PowerBarManager::Layout(Character& character, PowerBar& bar) {
  if (uiController == nullptr) return;

  const engine::Vector2 p = uiController->Convert3DPosition(PowerBarAnchor(character));
  const bool isOpponent = character.side == Character::Side::Opponent;
  // The player's bar counts as on screen wherever the player is, so it never turns into an arrow.
  const bool onScreen = !isOpponent || CheckBoundary(engine::Vector3(p, 0.0f));
  // Set ahead of the early return below, so the flag is current even when the bar needs no work.
  if (isOpponent) character.inScreen = onScreen;

  // Off screen the arrow follows the character's own position.
  const engine::Vector2 followed = onScreen ? p : uiController->Convert3DPosition(character.transform()->position());
  const PowerBar::LayoutKey key{onScreen, character.collectedPoint, character.battleLevel(),
                                character.rank.shallShowCrown(), followed};
  const bool sameShow = bar.laidOut.has_value() && bar.laidOut->ShowsTheSameAs(key);
  if (sameShow && bar.laidOut->followedPoint == followed) return;
  bar.laidOut = key;

  if (onScreen) {
    if (!sameShow) {
      if (bar.body != nullptr) bar.body->SetActive(true);
      bar.collectionLabel(character.collectionLabel());
      bar.fillRate(character.fillRate());
      bar.level(character.battleLevel());
      if (bar.directionIndicator != nullptr) bar.directionIndicator->SetActive(false);
      if (bar.crown != nullptr) bar.crown->SetActive(character.rank.shallShowCrown());
    }
    bar.pos(p);
    return;
  }

  // Towards the character's own position, pulled in from the edge it lies beyond.
  const float a = std::clamp(followed.x, screenBounds[0][0], screenBounds[0][1]) * kEdgePull;
  const float b = std::clamp(followed.y, screenBounds[1][0], screenBounds[1][1]) * kEdgePull;
  const float length = std::sqrt(a * a + b * b);
  const engine::Vector2 direction = length > kMinDirectionLength ? engine::Vector2(a / length, b / length)
                                                                 : engine::Vector2(0.0f);
  const float angle = std::atan2(direction.y, direction.x) * kRadToDeg;
  if (bar.directionIndicator != nullptr) {
    // atan2 measures from the x axis while the unrotated arrow points up, hence the 90 degrees
    // off. For (432, 160) the angle is about 20.3, so the arrow is turned to about -69.7. A zero
    // direction gives angle 0 and an arrow pointing right.
    bar.directionIndicator->transform()->localRotation(engine::Quaternions::Euler(0.0f, 0.0f, angle - 90.0f));
  }

  // The points label and the fill are left stale while the body is hidden; coming back on screen
  // changes the key's onScreen, which rewrites them.
  if (!sameShow) {
    if (bar.body != nullptr) bar.body->SetActive(false);
    if (bar.directionIndicator != nullptr) bar.directionIndicator->SetActive(true);
    bar.level(character.battleLevel());
  }
  bar.pos(engine::Vector2(a, b));
}

}  // namespace Orvik
