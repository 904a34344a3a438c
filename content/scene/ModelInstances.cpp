/*
 * Turns a flat list of model nodes into a tree of scene objects, and clip data into an animator
 * controller for that tree. The two sides meet only through names: objects are created under the
 * node names, and animation tracks address them by paths put together from the same list. Both
 * should therefore be given the same nodes, with the root first and parents ahead of their
 * children.
 */
#include "content/scene/ModelInstances.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshRenderer.h"

namespace Orvik {

namespace {

using engine::AnimatedProperty;

void Place(engine::GameObject& object, const Models::ModelNode& node) {
  object.transform()->SetLocalPositionAndRotation(node.localPosition, node.localRotation);
  object.transform()->localScale(node.localScale);
  // A node without a mesh still gets its placement, so it can serve as a joint for the nodes below
  // it.
  if (node.mesh) object.AddComponent<engine::MeshRenderer>()->mesh = node.mesh;
}

// The '/'-joined names from the root's child down to the node ("" for the root).
std::string NodePath(const std::vector<Models::ModelNode>& nodes, const std::string& name) {
  // The first node with the name wins, so curves can only reach a later namesake's twin at the
  // front of the list.
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name != name) continue;
    std::string path;
    // Climbs from the node to the root, putting each name in front. With root 0, "Body" 1 under it
    // and "Head" 2 under "Body", the path grows from "Head" to "Body/Head" and stops at index 0,
    // whose name is left out.
    for (int at = static_cast<int>(i); at > 0; at = nodes[static_cast<size_t>(at)].parent) {
      path = path.empty() ? nodes[static_cast<size_t>(at)].name : nodes[static_cast<size_t>(at)].name + "/" + path;
    }
    return path;
  }
  return {};
}

AnimatedProperty FirstAxis(Models::NodeCurve::Property property) {
  switch (property) {
    case Models::NodeCurve::Property::LocalPosition: return AnimatedProperty::PositionX;
    case Models::NodeCurve::Property::LocalEulerAngles: return AnimatedProperty::RotationX;
    case Models::NodeCurve::Property::LocalScale: return AnimatedProperty::ScaleX;
  }
  return AnimatedProperty::PositionX;
}

// One track per axis: straight lines between the curve's keys.
void AddTracks(engine::AnimationClip& clip, const Models::NodeCurve& curve, const std::string& path) {
  const int first = static_cast<int>(FirstAxis(curve.property));
  for (int axis = 0; axis < 3; ++axis) {
    engine::AnimationTrack track;
    track.path = path;
    // Counts on from the X property, so the X, Y and Z enumerators of each kind must stay
    // consecutive and in this order.
    track.property = static_cast<AnimatedProperty>(first + axis);
    const size_t count = curve.keys.size();
    for (size_t k = 0; k < count; ++k) {
      engine::Keyframe key;
      key.time = curve.keys[k].time;
      key.value = curve.keys[k].value[axis];
      // Slopes towards the neighbours make the cubic pieces straight lines.
      if (k > 0) {
        // Values 2 at time 1 and 5 at time 2.5 give a slope of 3 / 1.5 = 2 on both ends of the
        // piece. Two keys at the same time have no span; they get slope 0 instead of a division by
        // zero.
        const float span = curve.keys[k].time - curve.keys[k - 1].time;
        key.inTangent = span > 0.0f ? (curve.keys[k].value[axis] - curve.keys[k - 1].value[axis]) / span : 0.0f;
      }
      if (k + 1 < count) {
        const float span = curve.keys[k + 1].time - curve.keys[k].time;
        key.outTangent = span > 0.0f ? (curve.keys[k + 1].value[axis] - curve.keys[k].value[axis]) / span : 0.0f;
      }
      track.curve.AddKey(key);
    }
    clip.AddTrack(std::move(track));
  }
}

}  // namespace

std::vector<engine::GameObject*> BuildModelNodes(engine::GameObject& root, const std::vector<Models::ModelNode>& nodes) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Models::ModelNode& node = nodes[i];
    engine::GameObject* object = &root;
    if (i > 0) {
      // `objects` holds only the nodes before i, so a parent index is usable only below i. Any
      // other index, negative ones included, puts the node directly under the root.
      const bool parentKnown = node.parent >= 0 && static_cast<size_t>(node.parent) < i;
      engine::GameObject* parent = parentKnown ? objects[static_cast<size_t>(node.parent)] : &root;
      object = engine::GameObject::Create(node.name, parent->transform());
    }
    Place(*object, node);
    // One entry per node, the root included, keeps objects[i] matched to nodes[i]; the parent
    // lookup above depends on it.
    objects.push_back(object);
  }
  return objects;
}

void SetLayerInTree(engine::GameObject& object, int layer) {
  object.layer(layer);
  for (int i = 0; i < object.childObjectCount(); ++i) SetLayerInTree(*object.childObject(i), layer);
}

std::shared_ptr<const engine::AnimatorController> BuildAnimatorController(
    const std::vector<Models::ClipData>& clips, const std::vector<Models::ModelNode>& nodes) {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const Models::ClipData& data : clips) {
    auto clip = std::make_shared<engine::AnimationClip>(data.name, data.length, data.loop);
    for (const Models::NodeCurve& curve : data.curves) {
      // NodePath answers "" both for the root and for an unknown name. Without this check a curve
      // with a misspelt node would move the whole model; now it is logged and skipped, and the
      // clip's other curves still load.
      bool found = false;
      for (const Models::ModelNode& node : nodes) found = found || node.name == curve.node;
      if (!found) {
        engine::Log::Warning("Model clip \"" + data.name + "\" animates no node named \"" + curve.node + "\"");
        continue;
      }
      AddTracks(*clip, curve, NodePath(nodes, curve.node));
    }
    for (const Models::ClipEvent& event : data.events) clip->AddEvent(event.time, event.name);
    // The clip is moved away here, so its tracks and events have to be added before this line.
    controller->AddState(data.name, std::move(clip));
  }
  return controller;
}

}  // namespace Orvik
