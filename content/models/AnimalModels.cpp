/*
 * Builds low-poly farm animals from spheres, boxes and cones, and wraps each mesh in a small node
 * tree ready for placing in a scene. A per-kind function adds parts to a MeshBuilder in free
 * proportions, with the feet at y = 0 and the nose towards +z. Build then measures the finished
 * mesh, scales it to the kind's fixed length and hangs it under the nodes with a blob shadow. The
 * placement helpers keep no state; the builder and the random generator live for one Build call
 * and are passed down by reference.
 */
#include "content/models/AnimalModels.h"

#include <string>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelRandom.h"
#include "content/models/PropModels.h"
#include "engine/math/Vectors.h"

namespace Orvik::Models {

using engine::Color;
using engine::Quaternions;
using engine::Vector3;
using Type = Collectible::Type;

namespace {

const Color black(0.10f, 0.10f, 0.12f);
const Color white(0.98f, 0.98f, 0.96f);
const Color orange(1.0f, 0.58f, 0.12f);
const Color yellow(1.0f, 0.86f, 0.20f);
const Color red(0.92f, 0.18f, 0.20f);
const Color pink(1.0f, 0.68f, 0.72f);
// Used by the goat alone; the cow's horns have their own pale colour.
const Color horn(0.45f, 0.40f, 0.36f);

// Leaves the rotation at its default, so a tilted ellipsoid needs it set afterwards, as the goat's
// neck does.
Placement Blob(const Vector3& center, const Vector3& radii) {
  Placement placement;
  placement.position = center;
  placement.scale = radii;
  return placement;
}

// The position is the middle of the box, so a part standing on the ground needs its centre at half
// its height.
Placement Block(const Vector3& center, const Vector3& size, const Vector3& euler = Vector3(0.0f)) {
  Placement placement;
  placement.position = center;
  placement.scale = size;
  placement.rotation = Quaternions::Euler(euler);
  return placement;
}

// Turns the cone's +y axis onto the direction and stretches it along that axis. The direction is
// normalized here, so callers pass rough slopes such as (0, 0.8, -1) and only the length argument
// sets how far the spike reaches.
Placement Spike(const Vector3& base, const Vector3& direction, float length, float radius) {
  Placement placement;
  placement.position = base;
  placement.rotation = Quaternions::FromToRotation(Vector3(0.0f, 1.0f, 0.0f), engine::Normalized(direction));
  placement.scale = Vector3(radius, length, radius);
  return placement;
}

// Takes the point midway between the eyes and mirrors across x. It must lie at the face's surface,
// or the head hides them.
void Eyes(MeshBuilder& builder, const Vector3& at, float spread, float size) {
  for (float side : {-1.0f, 1.0f}) {
    builder.AddSphere(Blob(at + Vector3(side * spread, 0.0f, 0.0f), Vector3(size)), 5, 3, black);
  }
}

// Four legs under a body: `spread` apart sideways, `reach` forward and back.
void Legs(MeshBuilder& builder, float spread, float reach, float height, float width, const Color& color) {
  for (float side : {-1.0f, 1.0f}) {
    for (float end : {-1.0f, 1.0f}) {
      // Centred at half the height so the feet rest on y = 0: the goat's 0.26 legs are centred at
      // 0.13.
      builder.AddBox(Block(Vector3(side * spread, 0.5f * height, end * reach), Vector3(width, height, width)), color);
    }
  }
}

void Duck(MeshBuilder& builder, ModelRandom& random) {
  builder.AddSphere(Blob(Vector3(0.0f, 0.15f, 0.0f), Vector3(0.13f, 0.11f, 0.18f)), 8, 5, yellow, &random, 0.04f, 0.05f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.30f, 0.11f), Vector3(0.085f)), 7, 5, yellow, &random, 0.03f, 0.05f);
  builder.AddBox(Block(Vector3(0.0f, 0.285f, 0.215f), Vector3(0.07f, 0.025f, 0.08f)), orange);
  builder.AddCone(Spike(Vector3(0.0f, 0.17f, -0.15f), Vector3(0.0f, 0.8f, -1.0f), 0.07f, 0.05f), 4, yellow);
  Eyes(builder, Vector3(0.0f, 0.33f, 0.175f), 0.045f, 0.017f);
  for (float side : {-1.0f, 1.0f}) {
    builder.AddBox(Block(Vector3(side * 0.05f, 0.012f, 0.03f), Vector3(0.05f, 0.024f, 0.07f)), orange);
  }
}

void Chicken(MeshBuilder& builder, ModelRandom& random) {
  builder.AddSphere(Blob(Vector3(0.0f, 0.24f, 0.0f), Vector3(0.15f, 0.15f, 0.19f)), 8, 5, white, &random, 0.04f, 0.04f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.42f, 0.11f), Vector3(0.08f)), 7, 5, white, &random, 0.03f, 0.04f);
  // The comb: three red lumps, the middle one highest.
  for (int i = 0; i < 3; ++i) {
    // Lumps sit at z 0.07, 0.11 and 0.15, centred on the head's z of 0.11; the middle one rises
    // from 0.505 to 0.52.
    const float lift = i == 1 ? 0.015f : 0.0f;
    builder.AddSphere(Blob(Vector3(0.0f, 0.505f + lift, 0.07f + 0.04f * static_cast<float>(i)), Vector3(0.02f, 0.035f, 0.025f)),
                      5, 3, red);
  }
  builder.AddCone(Spike(Vector3(0.0f, 0.41f, 0.18f), Vector3(0.0f, -0.2f, 1.0f), 0.06f, 0.025f), 4, yellow);
  builder.AddSphere(Blob(Vector3(0.0f, 0.36f, 0.17f), Vector3(0.018f, 0.03f, 0.018f)), 4, 3, red);
  // Fans three tail feathers: the tilt leans each sideways and also shifts its base, by 0.028 at
  // the outer two, so they spread from almost one point.
  for (float tilt : {-0.35f, 0.0f, 0.35f}) {
    builder.AddCone(Spike(Vector3(tilt * 0.08f, 0.28f, -0.15f), Vector3(tilt, 1.0f, -0.8f), 0.13f, 0.04f), 4,
                    Shade(white, -0.08f));
  }
  Eyes(builder, Vector3(0.0f, 0.445f, 0.165f), 0.045f, 0.015f);
  for (float side : {-1.0f, 1.0f}) {
    builder.AddBox(Block(Vector3(side * 0.06f, 0.05f, 0.0f), Vector3(0.025f, 0.1f, 0.025f)), yellow);
    builder.AddBox(Block(Vector3(side * 0.06f, 0.01f, 0.025f), Vector3(0.05f, 0.02f, 0.07f)), yellow);
  }
}

void Goat(MeshBuilder& builder, ModelRandom& random) {
  const Color coat(0.88f, 0.84f, 0.76f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.36f, 0.0f), Vector3(0.16f, 0.15f, 0.28f)), 8, 5, coat, &random, 0.04f, 0.05f);
  Legs(builder, 0.09f, 0.17f, 0.26f, 0.055f, Shade(coat, -0.35f));
  // Tipped 35 degrees about x, which carries the upper end forward to meet the head.
  Placement neck = Blob(Vector3(0.0f, 0.46f, 0.22f), Vector3(0.07f, 0.12f, 0.07f));
  neck.rotation = Quaternions::Euler(35.0f, 0.0f, 0.0f);
  builder.AddSphere(neck, 6, 4, coat, &random, 0.03f, 0.05f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.55f, 0.30f), Vector3(0.095f, 0.1f, 0.13f)), 7, 5, coat, &random, 0.03f, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    builder.AddCone(Spike(Vector3(side * 0.04f, 0.62f, 0.27f), Vector3(side * 0.2f, 1.0f, -0.7f), 0.14f, 0.022f), 4, horn);
    // The roll changes sign with the side, so both ears droop at their outer ends.
    builder.AddBox(Block(Vector3(side * 0.1f, 0.57f, 0.26f), Vector3(0.07f, 0.02f, 0.035f), Vector3(0.0f, 0.0f, side * -25.0f)),
                   Shade(coat, -0.15f));
  }
  builder.AddCone(Spike(Vector3(0.0f, 0.47f, 0.37f), Vector3(0.0f, -1.0f, 0.2f), 0.08f, 0.025f), 4, Shade(coat, -0.25f));
  builder.AddCone(Spike(Vector3(0.0f, 0.42f, -0.26f), Vector3(0.0f, 1.0f, -0.6f), 0.08f, 0.03f), 4, coat);
  Eyes(builder, Vector3(0.0f, 0.57f, 0.40f), 0.05f, 0.016f);
}

void Sheep(MeshBuilder& builder, ModelRandom& random) {
  const Color wool(0.97f, 0.97f, 0.94f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.38f, 0.0f), Vector3(0.23f, 0.2f, 0.31f)), 8, 5, wool, &random, 0.08f, 0.05f);
  // Puffs of wool over the back and sides.
  const Vector3 puffs[] = {Vector3(0.0f, 0.52f, 0.12f), Vector3(0.0f, 0.53f, -0.12f), Vector3(0.15f, 0.42f, 0.0f),
                           Vector3(-0.15f, 0.42f, 0.0f), Vector3(0.0f, 0.42f, -0.24f)};
  for (const Vector3& puff : puffs) {
    // The radius is drawn before AddSphere receives the same generator, so adding or reordering
    // puffs can change the shapes of the parts after them.
    builder.AddSphere(Blob(puff, Vector3(random.Range(0.11f, 0.14f))), 6, 4, wool, &random, 0.06f, 0.05f);
  }
  Legs(builder, 0.12f, 0.18f, 0.24f, 0.06f, black);
  builder.AddSphere(Blob(Vector3(0.0f, 0.44f, 0.34f), Vector3(0.09f, 0.1f, 0.11f)), 7, 5, black, &random, 0.03f, 0.05f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.54f, 0.3f), Vector3(0.08f, 0.05f, 0.06f)), 6, 4, wool, &random, 0.05f, 0.04f);
  for (float side : {-1.0f, 1.0f}) {
    builder.AddBox(Block(Vector3(side * 0.11f, 0.47f, 0.31f), Vector3(0.08f, 0.025f, 0.04f), Vector3(0.0f, 0.0f, side * 20.0f)),
                   black);
    builder.AddSphere(Blob(Vector3(side * 0.045f, 0.47f, 0.43f), Vector3(0.018f)), 5, 3, white);
  }
}

void Cow(MeshBuilder& builder, ModelRandom& random) {
  builder.AddSphere(Blob(Vector3(0.0f, 0.46f, 0.0f), Vector3(0.22f, 0.2f, 0.36f)), 9, 6, white, &random, 0.03f, 0.03f);
  // Black patches standing a little proud of the hide.
  const Vector3 patches[] = {Vector3(0.15f, 0.52f, 0.08f), Vector3(-0.16f, 0.44f, -0.12f), Vector3(0.05f, 0.62f, -0.2f)};
  for (const Vector3& patch : patches) {
    builder.AddSphere(Blob(patch, Vector3(0.09f, 0.08f, 0.11f)), 6, 4, black, &random, 0.1f, 0.03f);
  }
  Legs(builder, 0.13f, 0.24f, 0.3f, 0.08f, white);
  for (float side : {-1.0f, 1.0f}) {
    for (float end : {-1.0f, 1.0f}) {
      // Hooves repeat the 0.13 and 0.24 offsets given to Legs and must change with them. At 0.085
      // wide against 0.08, they enclose the leg ends instead of sharing their faces.
      builder.AddBox(Block(Vector3(side * 0.13f, 0.025f, end * 0.24f), Vector3(0.085f, 0.05f, 0.085f)), black);
    }
  }
  builder.AddSphere(Blob(Vector3(0.0f, 0.27f, -0.08f), Vector3(0.07f, 0.05f, 0.07f)), 6, 4, pink);
  builder.AddSphere(Blob(Vector3(0.0f, 0.6f, 0.4f), Vector3(0.13f, 0.13f, 0.14f)), 8, 5, white, &random, 0.03f, 0.03f);
  builder.AddSphere(Blob(Vector3(0.0f, 0.55f, 0.52f), Vector3(0.11f, 0.07f, 0.05f)), 7, 4, pink);
  for (float side : {-1.0f, 1.0f}) {
    builder.AddCone(Spike(Vector3(side * 0.08f, 0.7f, 0.38f), Vector3(side * 1.0f, 0.8f, 0.0f), 0.09f, 0.025f), 4,
                    Color(0.96f, 0.92f, 0.80f));
    builder.AddBox(Block(Vector3(side * 0.15f, 0.64f, 0.36f), Vector3(0.08f, 0.025f, 0.05f), Vector3(0.0f, 0.0f, side * -15.0f)),
                   black);
  }
  builder.AddBox(Block(Vector3(0.0f, 0.46f, -0.38f), Vector3(0.025f, 0.22f, 0.025f), Vector3(-15.0f, 0.0f, 0.0f)), black);
  Eyes(builder, Vector3(0.0f, 0.65f, 0.51f), 0.06f, 0.02f);
}

}  // namespace

// Also names the mesh and the root node in Build. A value outside the enum gets "None" too.
const char* AnimalModels::Name(Type type) {
  switch (type) {
    case Type::Duck: return "Duck";
    case Type::Chicken: return "Chicken";
    case Type::Goat: return "Goat";
    case Type::Sheep: return "Sheep";
    case Type::Cow: return "Cow";
    case Type::None: break;
  }
  return "None";
}

// The nose-to-tail size Build scales to, which also sets the shadow's size.
float AnimalModels::Length(Type type) {
  switch (type) {
    case Type::Duck: return 0.4f;
    case Type::Chicken: return 0.5f;
    case Type::Goat: return 0.7f;
    case Type::Sheep: return 0.8f;
    case Type::Cow: return 1.0f;
    case Type::None: break;
  }
  return 0.0f;
}

AnimalModel AnimalModels::Build(Type type, float groundHeight) {
  AnimalModel model;
  model.type = type;
  MeshBuilder builder;
  // Each kind has its own fixed seed, so rebuilding a kind starts from the same sequence.
  // Renumbering the enum would change the seeds.
  ModelRandom random(0xA41Aull + static_cast<uint64_t>(type));
  switch (type) {
    case Type::Duck: Duck(builder, random); break;
    case Type::Chicken: Chicken(builder, random); break;
    case Type::Goat: Goat(builder, random); break;
    case Type::Sheep: Sheep(builder, random); break;
    case Type::Cow: Cow(builder, random); break;
    // Returns before any mesh is built, with only the type set.
    case Type::None: return model;
  }
  const std::string name = Name(type);
  auto mesh = builder.Build(name);
  // Drawn at the kind's length, nose to tail.
  const float drawnLength = mesh->bounds().size().z;
  // One factor for all axes keeps the proportions: a duck drawn 0.5 long gets 0.4 / 0.5 = 0.8. The
  // test avoids dividing by zero for a mesh with no depth.
  const float scale = drawnLength > 0.0f ? Length(type) / drawnLength : 1.0f;
  model.length = drawnLength * scale;

  ModelNode body;
  body.name = name;
  ModelNode asset;
  asset.name = assetNode;
  // Parents are indices into model.nodes, so these numbers depend on the order of the list
  // assigned below.
  asset.parent = 0;
  ModelNode drawn;
  drawn.name = modelNode;
  drawn.parent = 1;
  // Scaling about the mesh origin keeps the feet at zero, so this offset alone puts them at ground
  // height.
  drawn.localPosition = Vector3(0.0f, groundHeight, 0.0f);
  drawn.localScale = Vector3(scale);
  drawn.mesh = std::move(mesh);
  ModelNode shadow;
  shadow.name = shadowNode;
  shadow.parent = 0;
  // Raised slightly so it does not coincide with the ground surface. Its parent is the root, not
  // the asset node, so moving the asset leaves the shadow in place.
  shadow.localPosition = Vector3(0.0f, groundHeight + 0.015f, 0.0f);
  // Sized from the target length, as this node is not scaled: 0.26 for a duck, 0.5 for a cow.
  shadow.mesh = BuildBlobShadowMesh(0.4f * Length(type) + 0.1f);
  model.nodes = {std::move(body), std::move(asset), std::move(drawn), std::move(shadow)};
  return model;
}

// One sphere for every kind, whatever its length; it reaches from 0.05 below the ground height to
// 0.55 above it.
SphereShape AnimalModels::RootCollider(float groundHeight) {
  SphereShape collider;
  collider.center = Vector3(0.0f, groundHeight + 0.25f, 0.0f);
  collider.radius = 0.3f;
  return collider;
}

}  // namespace Orvik::Models
