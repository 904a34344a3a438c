/*
 * Builds the model of a character of a given level from code: mesh, node tree, collision capsule
 * and animation clips. CharacterModels::Build is the entry; it puts a root that carries the
 * level's scale over two children, the visual node with the creature's mesh and the blob shadow.
 * The level adds parts and a little bulk to the mesh, while most of the growth in size comes from
 * the root. The clips move the visual node, so root and shadow stay put during a hop or lunge.
 * Levels out of range take the look, size and timing of the nearest valid one.
 */
#include "content/models/CharacterModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelRandom.h"
#include "content/models/PropModels.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

namespace Orvik::Models {

using engine::Color;
using engine::Mathf;
using engine::Quaternions;
using engine::Vector3;

namespace {

struct Palette {
  Color body;
  Color accent;
};

// One bright body colour per level, with the colour of its horns and spikes.
const std::array<Palette, CharacterModels::levelCount> palettes = {{
    {Color(0.45f, 0.86f, 0.74f), Color(0.25f, 0.55f, 0.48f)},  // mint
    {Color(0.45f, 0.70f, 0.98f), Color(0.95f, 0.55f, 0.70f)},  // sky blue
    {Color(0.55f, 0.86f, 0.35f), Color(0.96f, 0.92f, 0.78f)},  // leaf green
    {Color(0.98f, 0.62f, 0.25f), Color(0.55f, 0.30f, 0.15f)},  // orange
    {Color(0.70f, 0.45f, 0.92f), Color(0.98f, 0.80f, 0.30f)},  // purple
    {Color(0.40f, 0.64f, 0.35f), Color(0.30f, 0.25f, 0.20f)},  // moss
    {Color(0.55f, 0.63f, 0.74f), Color(0.25f, 0.28f, 0.35f)},  // steel
    {Color(0.36f, 0.42f, 0.88f), Color(0.98f, 0.92f, 0.35f)},  // storm indigo
    {Color(0.90f, 0.30f, 0.32f), Color(0.25f, 0.18f, 0.20f)},  // crimson
    {Color(0.96f, 0.76f, 0.26f), Color(0.55f, 0.25f, 0.75f)},  // amber with violet
}};

const Color cream(0.99f, 0.95f, 0.82f);
const Color white(0.99f, 0.99f, 0.99f);
const Color pupil(0.08f, 0.08f, 0.10f);
const Color blush(1.0f, 0.60f, 0.68f);
const Color ivory(0.98f, 0.95f, 0.86f);
const Color gold(1.0f, 0.84f, 0.20f);

// The creature's body, an ellipsoid standing on y = 0.
constexpr float bodyHeight = 0.46f;

// A cone from `base` along `direction`, `length` long and `radius` wide.
Placement Spike(const Vector3& base, const Vector3& direction, float length, float radius) {
  Placement placement;
  placement.position = base;
  // Turns +y onto the direction, so the cone is taken to rise along +y from its base. Normalizing
  // means the length of `direction` has no effect on the spike.
  placement.rotation = Quaternions::FromToRotation(Vector3(0.0f, 1.0f, 0.0f), engine::Normalized(direction));
  placement.scale = Vector3(radius, length, radius);
  return placement;
}

Placement Blob(const Vector3& center, const Vector3& radii) {
  Placement placement;
  placement.position = center;
  placement.scale = radii;
  return placement;
}

// Thresholds on `look` add parts to those of the lower levels; the feet and the ears or horns are
// the exception, where one form replaces another.
std::shared_ptr<engine::Mesh> BuildCreatureMesh(int level, const std::string& name) {
  const int look = std::clamp(level, 1, CharacterModels::levelCount);
  // Runs from 0 at level 1 to 1 at the last; the casts keep the division from being done in
  // integers.
  const float growth = static_cast<float>(look - 1) / static_cast<float>(CharacterModels::levelCount - 1);
  const Palette& palette = palettes[static_cast<size_t>(look - 1)];
  ModelRandom random(0xC4A2ull * static_cast<uint64_t>(look));
  MeshBuilder builder;

  // Body: rounder and bulkier with the level.
  const Vector3 radii(0.42f + 0.04f * growth, 0.40f + 0.03f * growth, 0.44f + 0.03f * growth);
  const Vector3 center(0.0f, bodyHeight, 0.0f);
  builder.AddSphere(Blob(center, radii), 9, 6, palette.body, &random, 0.04f, 0.06f);
  // A point on the body's surface in a direction from its centre.
  auto surface = [&](const Vector3& direction) {
    const Vector3 d = engine::Normalized(direction);
    // Scales the unit direction until it meets the ellipsoid, where the squares of x, y and z over
    // their radii add up to 1. Straight up at level 1 gives k = 0.40, so the point lies at 0.46 +
    // 0.40 = 0.86.
    const float k = 1.0f / std::sqrt((d.x * d.x) / (radii.x * radii.x) + (d.y * d.y) / (radii.y * radii.y) +
                                     (d.z * d.z) / (radii.z * radii.z));
    return center + d * k;
  };

  // Belly, eyes and cheeks on the front (+z).
  builder.AddSphere(Blob(Vector3(0.0f, 0.30f, 0.24f), Vector3(0.27f, 0.21f, 0.21f)), 8, 5, cream, &random, 0.02f, 0.03f);
  Placement mouth = Blob(surface(Vector3(0.0f, 0.02f, 1.0f)), Vector3(0.12f, 0.025f, 0.05f));
  builder.AddBox(mouth, Shade(palette.body, -0.6f));
  for (float side : {-1.0f, 1.0f}) {
    // Sunk by 0.03 so that the eye sits in the head. The pupil goes 0.065 forward with a radius of
    // 0.048 and so reaches 0.113, past the white's 0.095; too small a shift would hide it.
    const Vector3 eye = surface(Vector3(side * 0.36f, 0.36f, 0.86f)) - Vector3(0.0f, 0.0f, 0.03f);
    builder.AddSphere(Blob(eye, Vector3(0.095f)), 6, 4, white);
    builder.AddSphere(Blob(eye + Vector3(side * 0.005f, 0.01f, 0.065f), Vector3(0.048f)), 5, 3, pupil);
    builder.AddSphere(Blob(surface(Vector3(side * 0.62f, 0.05f, 0.78f)), Vector3(0.055f, 0.04f, 0.03f)), 5, 3, blush);
  }

  // Feet: two at first, four from level 4.
  const Color footColor = Shade(palette.body, -0.3f);
  if (look < 4) {
    for (float side : {-1.0f, 1.0f}) {
      builder.AddSphere(Blob(Vector3(side * 0.2f, 0.06f, 0.12f), Vector3(0.11f, 0.07f, 0.14f)), 6, 3, footColor);
    }
  } else {
    for (float side : {-1.0f, 1.0f}) {
      for (float end : {-1.0f, 1.0f}) {
        builder.AddSphere(Blob(Vector3(side * 0.24f, 0.06f, end * 0.2f), Vector3(0.11f, 0.08f, 0.12f)), 6, 3, footColor);
      }
    }
  }

  // Ears (round at level 1, pointed at level 2), then horns that grow.
  for (float side : {-1.0f, 1.0f}) {
    // Base point shared by ears and horns; the cones start 0.03 lower, so that no gap shows under
    // their rims.
    const Vector3 top = surface(Vector3(side * 0.5f, 0.85f, 0.05f));
    if (look == 1) {
      builder.AddSphere(Blob(top, Vector3(0.09f, 0.08f, 0.05f)), 6, 3, footColor);
    } else if (look == 2) {
      builder.AddCone(Spike(top - Vector3(0.0f, 0.03f, 0.0f), Vector3(side * 0.5f, 1.0f, 0.0f), 0.2f, 0.08f), 5,
                      palette.accent);
    } else {
      // Level 3 gets 0.16, level 10 gets 0.16 + 0.035 * 7 = 0.405.
      const float length = 0.16f + 0.035f * static_cast<float>(look - 3);
      builder.AddCone(Spike(top - Vector3(0.0f, 0.03f, 0.0f), Vector3(side * 0.45f, 1.0f, 0.15f), length,
                            0.06f + 0.006f * static_cast<float>(look)),
                      5, look >= 9 ? gold : ivory);
    }
  }

  // A tail from level 2.
  if (look >= 2) {
    // The tail points backwards, so the shift into the body is towards +z here, against -z for the
    // parts on the face.
    builder.AddCone(Spike(surface(Vector3(0.0f, -0.2f, -1.0f)) + Vector3(0.0f, 0.0f, 0.03f), Vector3(0.0f, 0.5f, -1.0f),
                          0.16f + 0.015f * static_cast<float>(look), 0.06f),
                    5, Shade(palette.body, -0.15f));
  }

  // Tusks from level 4.
  if (look >= 4) {
    for (float side : {-1.0f, 1.0f}) {
      builder.AddCone(Spike(surface(Vector3(side * 0.3f, -0.15f, 0.95f)) - Vector3(0.0f, 0.0f, 0.03f),
                            Vector3(side * 0.15f, 0.7f, 1.0f), 0.11f + 0.02f * static_cast<float>(look - 4), 0.04f),
                      5, ivory);
    }
  }

  // A row of back spikes from level 5, one more per level.
  if (look >= 5) {
    const int count = look - 3;
    for (int i = 0; i < count; ++i) {
      // From the crown of the head (20° behind the top) round to the rump.
      const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
      // Angle from straight up towards the back: 25° for the first spike, 110° for the last, the
      // rest spaced evenly. Level 6 has three, at 25°, 67.5° and 110°.
      const float polar = (25.0f + 85.0f * t) * Mathf::Deg2Rad;
      const Vector3 direction(0.0f, std::cos(polar), -std::sin(polar));
      builder.AddCone(Spike(surface(direction) - direction * 0.03f, direction, 0.12f + 0.01f * static_cast<float>(look),
                            0.055f),
                      4, palette.accent);
    }
  }

  // A stern brow from level 6, a nose horn from level 8.
  if (look >= 6) {
    Placement brow = Blob(surface(Vector3(0.0f, 0.55f, 0.83f)) + Vector3(0.0f, 0.0f, 0.01f), Vector3(0.34f, 0.05f, 0.07f));
    // Blob leaves the rotation at its default, so the tilt is set afterwards.
    brow.rotation = Quaternions::Euler(-20.0f, 0.0f, 0.0f);
    builder.AddBox(brow, Shade(palette.body, -0.35f));
  }
  if (look >= 8) {
    builder.AddCone(Spike(surface(Vector3(0.0f, 0.1f, 1.0f)) - Vector3(0.0f, 0.0f, 0.03f), Vector3(0.0f, 0.8f, 1.0f),
                          0.14f + 0.03f * static_cast<float>(look - 8), 0.05f),
                    5, ivory);
  }
  // A crown of small gold points at the last level.
  if (look >= 10) {
    for (int i = 0; i < 5; ++i) {
      const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / 5.0f;
      const Vector3 direction(0.3f * std::sin(angle), 1.0f, 0.3f * std::cos(angle));
      builder.AddCone(Spike(surface(direction) - Vector3(0.0f, 0.02f, 0.0f), direction, 0.12f, 0.04f), 4, gold);
    }
  }
  return builder.Build(name);
}

Keyframe Key(float time, const Vector3& value) { return Keyframe{time, value}; }

NodeCurve Curve(NodeCurve::Property property, std::vector<Keyframe> keys) {
  NodeCurve curve;
  curve.node = CharacterModels::visualNode;
  curve.property = property;
  curve.keys = std::move(keys);
  return curve;
}

// Looping clips end on the value they start with, since a difference would show as a jump when
// they wrap. Key times are fractions of the clip's length, so a longer clip stretches the whole
// movement.
std::vector<ClipData> BuildClips(int level) {
  using Property = NodeCurve::Property;
  std::vector<ClipData> clips;

  ClipData idle;
  idle.name = "Idle";
  idle.length = CharacterModels::idleLength;
  idle.loop = true;
  const float half = 0.5f * idle.length;
  idle.curves.push_back(Curve(Property::LocalScale, {Key(0.0f, Vector3(1.0f)), Key(half, Vector3(0.98f, 1.04f, 0.98f)),
                                                      Key(idle.length, Vector3(1.0f))}));
  // A character that survived the battle stands idling: the state's own
  // name plays the idle loop, whichever model it wears.
  ClipData survive = idle;
  survive.name = "Survive";
  // Moved only now, after Survive has been copied from it.
  clips.push_back(std::move(idle));
  clips.push_back(std::move(survive));

  ClipData run;
  run.name = "Run";
  run.length = CharacterModels::RunLength(level);
  run.loop = true;
  // One hop per loop, highest at the half: 0.20 of 0.40 at level 1. The rock from -4° to 4° and
  // back takes the same time.
  const float step = 0.5f * run.length;
  run.curves.push_back(Curve(Property::LocalPosition, {Key(0.0f, Vector3(0.0f)), Key(step, Vector3(0.0f, 0.08f, 0.0f)),
                                                         Key(run.length, Vector3(0.0f))}));
  run.curves.push_back(Curve(Property::LocalEulerAngles, {Key(0.0f, Vector3(8.0f, 0.0f, -4.0f)),
                                                            Key(step, Vector3(8.0f, 0.0f, 4.0f)),
                                                            Key(run.length, Vector3(8.0f, 0.0f, -4.0f))}));
  clips.push_back(std::move(run));

  // Wind up, lunge and bite, settle back: the end raises the completion.
  ClipData attack;
  attack.name = "Attack";
  attack.length = CharacterModels::AttackLength(level);
  attack.loop = false;
  const float length = attack.length;
  // The three curves share their key times, wind-up at 0.3 and bite at 0.55 of the length, so move
  // them together. At level 1 that is 0.12 and 0.22 of 0.40. The root's scale also stretches the
  // lunge: 0.24 becomes 0.528 at the last level.
  attack.curves.push_back(Curve(Property::LocalPosition, {Key(0.0f, Vector3(0.0f)),
                                                            Key(0.3f * length, Vector3(0.0f, 0.02f, -0.06f)),
                                                            Key(0.55f * length, Vector3(0.0f, 0.04f, 0.24f)),
                                                            Key(length, Vector3(0.0f))}));
  attack.curves.push_back(Curve(Property::LocalScale, {Key(0.0f, Vector3(1.0f)),
                                                         Key(0.3f * length, Vector3(1.08f, 0.92f, 1.08f)),
                                                         Key(0.55f * length, Vector3(0.94f, 1.08f, 0.94f)),
                                                         Key(length, Vector3(1.0f))}));
  attack.curves.push_back(Curve(Property::LocalEulerAngles, {Key(0.0f, Vector3(0.0f)),
                                                               Key(0.3f * length, Vector3(-10.0f, 0.0f, 0.0f)),
                                                               Key(0.55f * length, Vector3(14.0f, 0.0f, 0.0f)),
                                                               Key(length, Vector3(0.0f))}));
  attack.events.push_back(ClipEvent{length, CharacterModels::attackEvent});
  clips.push_back(std::move(attack));
  return clips;
}

}  // namespace

// Grows linearly from 1.0 at level 1 to 2.2 at the last level.
float CharacterModels::Scale(int level) {
  const int look = std::clamp(level, 1, levelCount);
  return 1.0f + 1.2f * static_cast<float>(look - 1) / static_cast<float>(levelCount - 1);
}

// 0.40 at level 1, 0.52 at level 4: higher levels bite more slowly, and the clip's keys and event
// follow.
float CharacterModels::AttackLength(int level) {
  return 0.40f + 0.04f * static_cast<float>(std::clamp(level, 1, levelCount) - 1);
}

float CharacterModels::RunLength(int level) {
  return 0.40f + 0.02f * static_cast<float>(std::clamp(level, 1, levelCount) - 1);
}

// Applies the root's scale to the capsule, which is kept in unscaled space. The larger of x and z
// decides the radius, so an uneven scale still covers both. At the last level, radius 0.46 and
// height 0.92 become 1.012 and 2.024.
CapsuleShape CharacterModel::WorldCapsule() const {
  CapsuleShape world;
  world.center = capsule.center * scale;
  world.radius = capsule.radius * std::max(scale.x, scale.z);
  world.height = capsule.height * scale.y;
  return world;
}

CharacterModel CharacterModels::Build(int level, std::string name) {
  CharacterModel model;
  // Kept as passed, while the scale, mesh and clips clamp it.
  model.level = level;
  model.scale = Vector3(Scale(level));

  ModelNode root;
  root.name = std::move(name);
  root.localScale = model.scale;
  ModelNode visual;
  visual.name = visualNode;
  visual.parent = 0;
  // Takes root.name because `name` was moved from above, and must run before the root itself is
  // moved into the node list.
  visual.mesh = BuildCreatureMesh(level, root.name);
  ModelNode shadow;
  shadow.name = shadowNode;
  shadow.parent = 0;
  shadow.localPosition = Vector3(0.0f, 0.02f, 0.0f);
  shadow.mesh = BuildBlobShadowMesh(0.6f);
  // The children's parent index 0 means the root's place in this list, so the root must stay
  // first.
  model.nodes = {std::move(root), std::move(visual), std::move(shadow)};

  model.capsule.center = Vector3(0.0f, bodyHeight, 0.0f);
  // With the height twice the radius the capsule is in effect a sphere, reaching from 0 up to
  // 0.92.
  model.capsule.radius = 0.46f;
  model.capsule.height = 0.92f;
  model.clips = BuildClips(level);
  return model;
}

}  // namespace Orvik::Models
