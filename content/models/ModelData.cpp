/*
 * Samples animation curves by walking their time-sorted keys, and finds clips by name, the first
 * match winning.
 */
#include "content/models/ModelData.h"

namespace Orvik::Models {

engine::Vector3 NodeCurve::Sample(float time) const {
  if (keys.empty()) return engine::Vector3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& next = keys[i];
    if (time <= next.time) {
      const Keyframe& previous = keys[i - 1];
      const float span = next.time - previous.time;
      // Time 0.5 between keys at 0.2 and 0.6 gives t = 0.75. Of two keys at the same time, the
      // first counts at that moment and the second right after it.
      const float t = span > 0.0f ? (time - previous.time) / span : 1.0f;
      return previous.value + (next.value - previous.value) * t;
    }
  }
  return keys.back().value;
}

const ClipData* FindClip(const std::vector<ClipData>& clips, std::string_view name) {
  for (const ClipData& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

}  // namespace Orvik::Models
