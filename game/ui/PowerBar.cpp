/*
 * Drives a bar with a fill, level texts, a speed flash and a pool of "+N" point labels. Awake
 * records the full fill size, and Start makes the labels and spreads them over random slots on
 * both sides. ShowCollectionLabel takes a label from the pool and sets its points; when the
 * showing ends, the label calls HideCollectionLabel, which puts it back. Labels keep their slot
 * through this cycle, so the pool decides where the next one appears.
 */
#include "game/ui/PowerBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/RefLists.h"
#include "game/ui/PointCollectLabel.h"

namespace Orvik {

namespace {

constexpr int kSlotsPerSide = 10;
// The labels take slots left and right in turn, each slot once: the left side
// needs one for every other label, the first included.
static_assert(kSlotsPerSide >= (PowerBar::kPointLabelCount + 1) / 2,
              "every point label needs a free slot on its side of the power bar");
constexpr float kFirstSlotOffset = 10.0f;
constexpr float kSlotStep = 5.0f;
constexpr float kSpeedFlashTime = 1.5f;

}  // namespace

void PowerBar::Awake() {
  rt = GetComponent<engine::RectTransform>();
  // The size must be read before fillRate(0.0f) below sets the width to 0, as later rates are
  // scaled from it.
  if (fill != nullptr) fillDefaultSize = fill->sizeDelta();
  fillRate(0.0f);
}

void PowerBar::Start() {
  if (pointCollectLabelPrefab == nullptr) return;

  std::vector<engine::Vector2> leftSlots;
  std::vector<engine::Vector2> rightSlots;
  for (int i = 0; i < kSlotsPerSide; ++i) {
    // Offsets run from 10 for the first slot to 10 + 5 * 9 = 55 for the tenth, mirrored to the
    // left.
    const float offset = kFirstSlotOffset + kSlotStep * static_cast<float>(i);
    leftSlots.emplace_back(-offset, 0.0f);
    rightSlots.emplace_back(offset, 0.0f);
  }

  for (int i = 0; i < kPointLabelCount; ++i) {
    PointCollectLabel* label = GetCollectionLabel();
    // Without a usable template each further try would fail alike, so the loop ends after one
    // error line.
    if (label == nullptr) break;
    label->gameObject()->SetActive(false);
    // New labels are held in this list until the loop is done. Put in the pool at once, a label
    // would be handed out again by the next GetCollectionLabel.
    pointCollectLabels.emplace_back(label);
    // Labels 0, 2, 4 go left and 1, 3, 5 go right.
    std::vector<engine::Vector2>& slots = i % 2 == 1 ? rightSlots : leftSlots;
    const int slot = engine::Random::Range(0, static_cast<int>(slots.size()));
    if (auto* rect = label->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition(slots[static_cast<size_t>(slot)]);
    }
    // A used slot is removed, so no two of these labels share a position.
    slots.erase(slots.begin() + slot);
  }

  pointCollectLabelsPool.insert(pointCollectLabelsPool.end(), pointCollectLabels.begin(), pointCollectLabels.end());
  pointCollectLabels.clear();
}

// --- Write-only properties ---------------------------------------------------

std::string PowerBar::LevelText(int32_t value) {
  std::string text = "LVL ";
  text += std::to_string(value);
  return text;
}

void PowerBar::level(int32_t value) {
  // A repeated level leaves the texts untouched, which saves building the string again.
  if (value == _level) return;
  _level = value;
  const std::string text = LevelText(value);
  for (engine::Text* label : {levelTxt, levelShadowTxt, awayLevelTxt}) {
    if (label != nullptr) label->text(text);
  }
}

void PowerBar::collectionLabel(const std::string& value) {
  if (collectionsTxt != nullptr) collectionsTxt->text(value);
}

void PowerBar::pos(engine::Vector2 value) {
  // rt is fetched in Awake; on an object without a RectTransform this does nothing.
  if (rt != nullptr) rt->anchoredPosition(value);
}

void PowerBar::powerLevel(int32_t value) {
  if (value != _powerLevel) _powerLevel = value;
}

void PowerBar::barColor(const engine::Color& value) {
  if (fillImage != nullptr) fillImage->color(value);
  if (awayArrow != nullptr) awayArrow->color(value);
  if (awayLevelTxt != nullptr) awayLevelTxt->color(value);
}

void PowerBar::fillRate(float value) {
  if (fill == nullptr) return;
  // Only the width follows the rate: a full width of 200 at 0.25 becomes 50. The rate is not
  // clamped, so a value above 1 draws past the full width.
  fill->sizeDelta(engine::Vector2(fillDefaultSize.x * value, fill->sizeDelta().y));
}

// --- Point labels and the flash -------------------------------------------------

PointCollectLabel* PowerBar::GetCollectionLabel() {
  PointCollectLabel* label = TakeFirst(pointCollectLabelsPool);
  if (label == nullptr) {
    if (pointCollectLabelPrefab == nullptr) {
      engine::Log::Error("PowerBar: " + gameObject()->name() + " has no point label template");
      return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*pointCollectLabelPrefab);
    label = made != nullptr ? made->GetComponent<PointCollectLabel>() : nullptr;
    if (label == nullptr) {
      engine::Log::Error("PowerBar: the point label template has no PointCollectLabel");
      // The copy is already in the scene, so it is removed rather than left there unused.
      if (made != nullptr) engine::Destroy(made);
      return nullptr;
    }
  }
  label->powerBar = this;
  engine::Transform* container = pointLabelsContainer != nullptr ? pointLabelsContainer->transform() : transform();
  label->transform()->SetParent(container, false);
  // Start moves its labels from here to a slot. A label made later, when the pool is empty, stays
  // at the container's origin.
  label->transform()->localPosition(engine::Vector3(0.0f));
  return label;
}

void PowerBar::ShowCollectionLabel(int32_t points) {
  // The pool is asked directly first, because GetCollectionLabel resets the position and the label
  // would lose its slot.
  PointCollectLabel* label = TakeFirst(pointCollectLabelsPool);
  if (label == nullptr) label = GetCollectionLabel();
  if (label == nullptr) return;
  // The label must be active before its points are set, since an inactive one drops the value and
  // goes back to the pool.
  label->gameObject()->SetActive(true);
  label->points(points);
}

void PowerBar::HideCollectionLabel(PointCollectLabel* label) {
  if (label == nullptr) return;
  label->gameObject()->SetActive(false);
  std::erase(pointCollectLabels, engine::Ref<PointCollectLabel>(label));
  // A label may be handed back more than once; a second entry in the pool would let two showings
  // share it.
  const bool pooled = std::find(pointCollectLabelsPool.begin(), pointCollectLabelsPool.end(),
                                engine::Ref<PointCollectLabel>(label)) != pointCollectLabelsPool.end();
  if (!pooled) pointCollectLabelsPool.emplace_back(label);
}

engine::Routine PowerBar::ShowSpeedFlash() {
  // Without a flash object the routine ends at once; otherwise the flash stays on for 1.5 s.
  if (speedFlash == nullptr) co_return;
  speedFlash->SetActive(true);
  co_await engine::Seconds(kSpeedFlashTime);
  speedFlash->SetActive(false);
}

}  // namespace Orvik
