#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Quaternions.h"
#include "engine/geometry/Mesh.h"

// Plain descriptions of procedural models: the node tree with its meshes,
// collider sizes and animation clips. The scene builder turns them into
// objects, colliders and animators; nothing here touches a scene.
namespace Orvik::Models {

// A capsule along the local y axis, in the local units of its node.
struct CapsuleShape {
  engine::Vector3 center{0.0f};
  float radius = 0.5f;
  // End to end, caps included (at least 2 × radius).
  float height = 1.0f;
};

struct SphereShape {
  engine::Vector3 center{0.0f};
  float radius = 0.5f;
};

// One node of a model. Nodes are listed parents first; `parent` indexes the
// list (-1 for the root) and children keep their list order under a parent.
struct ModelNode {
  std::string name;
  int parent = -1;
  engine::Vector3 localPosition{0.0f};
  engine::Quaternion localRotation = engine::Quaternions::identity();
  engine::Vector3 localScale{1.0f};
  // Drawn by a mesh renderer on this node; none for a plain node.
  std::shared_ptr<engine::Mesh> mesh;
};

struct Keyframe {
  float time = 0.0f;
  engine::Vector3 value{0.0f};
};

// One animated property of a node, interpolated linearly between keys
// (sorted by time); before the first key it holds the first value, after
// the last the last.
struct NodeCurve {
  enum class Property { LocalPosition, LocalEulerAngles, LocalScale };

  // The name of the animated node (a node of the same model).
  std::string node;
  Property property = Property::LocalPosition;
  std::vector<Keyframe> keys;

  engine::Vector3 Sample(float time) const;
};

// A named event of a clip. The model's animation-event sender passes `name`
// on to its handler as the event type.
struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

struct ClipData {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<ClipEvent> events;
  std::vector<NodeCurve> curves;
};

// The clip of that name, or null.
const ClipData* FindClip(const std::vector<ClipData>& clips, std::string_view name);

}  // namespace Orvik::Models
