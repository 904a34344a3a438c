/*
 * Applies a switch's state to its knob and background; the knob is placed first, so it moves even
 * when no sprite exists for the state.
 */
#include "game/ui/ToggleSwitch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Orvik {

void ToggleSwitch::state(bool value) {
  _state = value;
  const size_t index = value ? 1 : 0;
  if (knob != nullptr) {
    // At the end of its state, as far in from that end as from the top.
    const engine::Vector2 end(value ? 1.0f : 0.0f, 0.5f);
    knob->anchorMin(end);
    knob->anchorMax(end);
    knob->pivot(end);
    const engine::RectTransform* track = knob->parentRect();
    // A track 40 high with a knob 32 high gives a margin of 4, applied as -4 from the right end
    // when on. A knob taller than its track gets 0 instead of hanging over the end.
    const float margin = track != nullptr ? std::max(0.0f, (track->rect().height - knob->rect().height) * 0.5f) : 0.0f;
    knob->anchoredPosition(engine::Vector2(value ? -margin : margin, 0.0f));
  }
  if (background == nullptr || index >= sprites.size()) {
    engine::Log::Warning("ToggleSwitch: '" + gameObject()->name() + "' has no background or sprite to show its state");
    return;
  }
  background->sprite(sprites[index]);
  if (index < colors.size()) background->color(colors[index]);
}

}  // namespace Orvik
