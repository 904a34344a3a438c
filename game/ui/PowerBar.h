#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Image;
class Prefab;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvik {

class PointCollectLabel;

// One character's power bar: its battle level ("LVL 3"), its points against
// the next level's target, a fill in the character's colour and, for the
// leader, a crown. Off screen the body gives way to an arrow that points at
// the character, with the level beside it. The player's bar also pops up the
// "+N" labels of the points eaten, from 20 labels with slots either side of
// their container, and flashes when the player's battle level rises.
class PowerBar : public engine::Behaviour {
 public:
  engine::GameObject* body = nullptr;                       // designer-set
  engine::GameObject* directionIndicator = nullptr;         // designer-set; the arrow points up at 0 degrees
  engine::GameObject* crown = nullptr;                      // designer-set
  const engine::Prefab* pointCollectLabelPrefab = nullptr;  // designer-set on the player's bar only
  engine::Text* levelTxt = nullptr;                         // designer-set
  engine::Text* levelShadowTxt = nullptr;                   // designer-set
  engine::Text* awayLevelTxt = nullptr;                     // designer-set
  engine::Text* collectionsTxt = nullptr;                   // designer-set
  engine::Image* awayArrow = nullptr;                       // designer-set
  engine::RectTransform* pointLabelsContainer = nullptr;    // designer-set
  engine::GameObject* speedFlash = nullptr;                 // designer-set
  engine::RectTransform* fill = nullptr;                    // designer-set; its width shows progress

 private:
  int32_t _level = 0;
  int32_t _powerLevel = 0;

 public:
  engine::Image* badgeImage = nullptr;  // designer-set; not driven by code
  engine::Image* fillImage = nullptr;   // designer-set; takes the bar colour
  std::vector<std::string> opponentBadgeSprites;  // designer-set; not read by code
  std::vector<std::string> opponentFillSprites;   // designer-set; not read by code
  engine::Vector2 fillDefaultSize{0.0f};
  std::vector<engine::Ref<PointCollectLabel>> pointCollectLabels;
  std::vector<engine::Ref<PointCollectLabel>> pointCollectLabelsPool;
  engine::RectTransform* rt = nullptr;

  // What PowerBarManager last laid out on the bar (it alone lays bars out),
  // so that a frame that finds the same is skipped, and one where only the
  // character moved just moves the bar. Cleared when the bar passes to
  // another character and when a battle is prepared.
  struct LayoutKey {
    bool onScreen = false;
    int32_t collectedPoint = 0;
    int32_t battleLevel = 0;
    bool crown = false;
    // On screen the bar location's canvas point, else the character's own.
    engine::Vector2 followedPoint{0.0f};

    bool ShowsTheSameAs(const LayoutKey& other) const {
      return onScreen == other.onScreen && collectedPoint == other.collectedPoint &&
             battleLevel == other.battleLevel && crown == other.crown;
    }
  };
  std::optional<LayoutKey> laidOut;

  // --- Write-only properties --------------------------------------------

  // A new value rewrites the three level texts as "LVL n".
  void level(int32_t value);
  void collectionLabel(const std::string& value);
  void pos(engine::Vector2 value);
  void powerLevel(int32_t value);
  // The fill, the away arrow and the away level text.
  void barColor(const engine::Color& value);
  // The fill's width: its laid-out width times the rate.
  void fillRate(float value);

  // --- Point labels and the flash -----------------------------------------

  void ShowCollectionLabel(int32_t points);
  void HideCollectionLabel(PointCollectLabel* label);
  PointCollectLabel* GetCollectionLabel();
  void UpdatePosition(float rate) { fillRate(rate); }
  engine::Routine ShowSpeedFlash();

  static constexpr int kPointLabelCount = 20;
  // "LVL 3".
  static std::string LevelText(int32_t value);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Orvik
