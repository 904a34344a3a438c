#pragma once

#include <string>
#include <vector>

#include "content/models/ModelData.h"
#include "engine/math/Math.h"

namespace Orvik::Models {

// The model of one character level: a round low-poly creature that grows
// with the level and gains ears, a tail, horns, tusks, back spikes, a brow,
// a nose horn and at last a crown as the levels rise.
//
// Nodes: [0] the root, named as asked, whose local scale is the template's
// scale; it carries the capsule collider, the animator and the animation-
// event sender. [1] "Visual", the creature's mesh, the node the clips move
// (so the collider stays put). [2] "Shadow", a blob shadow at the feet.
// The feet stand at the root's origin and the creature faces +z.
struct CharacterModel {
  int level = 0;
  std::vector<ModelNode> nodes;
  // In the root's local units (the root's scale applies on top).
  CapsuleShape capsule;
  engine::Vector3 scale{1.0f};
  // "Idle" and "Run" loop; "Attack" plays once and raises
  // "DidCompleteAttack" at its end.
  std::vector<ClipData> clips;

  const ClipData* FindClip(std::string_view name) const { return Models::FindClip(clips, name); }
  // The capsule in world units under the template's scale.
  CapsuleShape WorldCapsule() const;
};

struct CharacterModels {
  // Levels with a model of their own; a higher level gets the last one's
  // look (and a lower one the first's).
  static constexpr int levelCount = 10;
  static constexpr const char* visualNode = "Visual";
  static constexpr const char* shadowNode = "Shadow";
  static constexpr const char* attackEvent = "DidCompleteAttack";

  // 1 at level 1 up to 2.2 at level 10.
  static float Scale(int level);
  // Each level's own attack length, 0.40 s at level 1 up to 0.76 s.
  static float AttackLength(int level);
  static float RunLength(int level);
  static constexpr float idleLength = 1.2f;

  // `name` names the root (the resource name, as "007-Ironhoof").
  static CharacterModel Build(int level, std::string name);
};

}  // namespace Orvik::Models
