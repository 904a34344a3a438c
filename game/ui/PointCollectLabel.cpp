/*
 * Shows one "+N" text for a set time and then gives the label back. Setting points stops any
 * running routine and starts ShowLabel, which styles the text, activates it, waits and ends in
 * HandBack. The label's own object must be active before points is set, or the value is dropped.
 */
#include "game/ui/PointCollectLabel.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Text.h"
#include "game/ui/PowerBar.h"

namespace Orvik {

namespace {

// How long the text stays hidden before a new value replaces one on show.
constexpr float kRestartGap = 0.05f;
constexpr int32_t kLargestGrowingPoint = 5;

}  // namespace

void PointCollectLabel::Awake() {
  if (labelTxt == nullptr) return;
  // The clip's length replaces the default of 1 s, so the text goes away as its animation ends.
  if (const auto* animation = labelTxt->GetComponent<engine::Animation>(); animation != nullptr && animation->clip) {
    showDuration = animation->clip->length();
  }
}

float PointCollectLabel::FontSizeFor(int32_t point) {
  // 1 point gives size 36 and 5 points 52; from 6 on it stays at 56.
  return point <= kLargestGrowingPoint ? 32.0f + 4.0f * static_cast<float>(point) : 56.0f;
}

void PointCollectLabel::points(int32_t value) {
  // The old routine has to stop first, or its end would hide the new value and hand the label back
  // too early.
  StopRoutine(showCoroutine);
  showCoroutine = {};
  if (value <= 0) {
    HandBack();
    return;
  }
  if (!gameObject()->activeInHierarchy()) {
    // Nothing would ever hand it back: it goes back to the pool at once.
    engine::Log::Warning("PointCollectLabel: " + gameObject()->name() + " is not shown; +" + std::to_string(value) +
                         " is dropped");
    HandBack();
    return;
  }
  showCoroutine = StartRoutine(ShowLabel(value));
}

engine::Routine PointCollectLabel::ShowLabel(int32_t point) {
  if (labelTxt == nullptr) {
    engine::Log::Error("PointCollectLabel: " + gameObject()->name() + " has no label text");
    HandBack();
    co_return;
  }
  engine::GameObject* textObject = labelTxt->gameObject();
  // Text still active here would not replay its clip, which starts on activation, so it is
  // switched off for a moment first.
  if (textObject->activeSelf()) {
    textObject->SetActive(false);
    co_await engine::Seconds(kRestartGap);
  }

  const size_t colorIndex = ColorIndexFor(point);
  if (colorIndex < colors.size()) {
    labelTxt->color(colors[colorIndex]);
  } else {
    engine::Log::Error("PointCollectLabel: " + gameObject()->name() + " has no colour " + std::to_string(colorIndex));
  }
  labelTxt->fontSize(FontSizeFor(point));
  // "+N" written in place: the label keeps its own text's room.
  char digits[16] = {'+'};
  // An int32_t has at most ten digits here, as points lets only positive values through, so the
  // plus sign and number fit in 16 characters.
  const std::to_chars_result written = std::to_chars(digits + 1, digits + sizeof digits, point);
  labelTxt->text(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));

  textObject->SetActive(true);
  co_await engine::Seconds(showDuration);

  textObject->SetActive(false);
  HandBack();
}

void PointCollectLabel::HandBack() {
  if (powerBar != nullptr) {
    powerBar->HideCollectionLabel(this);
  } else {
    // A label without a bar has no pool to return to and is just hidden.
    gameObject()->SetActive(false);
  }
}

}  // namespace Orvik
