/*
 * Builds the animal, rock, piece, shadow, ring and sea models and measures their geometry. The
 * animal test walks the kinds from smallest to largest, carrying the last length and the palettes
 * from one pass to the next. The prop tests take their rock and sea size from the shipped layout,
 * and the last one builds the same input twice to show that the vertices come out equal.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ContentChecks.h"
#include "content/models/AnimalModels.h"
#include "content/models/PropModels.h"
#include "content/models/WorldMeshes.h"

namespace Orvik::Models {
namespace {

using engine::Vector3;
using Type = Collectible::Type;
using namespace Checks;

constexpr float groundHeight = 0.5f;
const Type kinds[] = {Type::Duck, Type::Chicken, Type::Goat, Type::Sheep, Type::Cow};

// The colours of a mesh, as 8-bit triples.
std::set<std::tuple<int, int, int>> Palette(const engine::Mesh& mesh) {
  // Going through 8-bit channels into a set makes equal colours count once, whatever their number
  // or order in the mesh; alpha is left out.
  std::set<std::tuple<int, int, int>> colors;
  for (const engine::Color& c : mesh.colors()) {
    const engine::Color32 c32 = c.ToColor32();
    colors.insert({c32.r, c32.g, c32.b});
  }
  return colors;
}

TEST(AnimalModelTest, EachKindHasTheBodyHierarchyTheAnimalExpectsAndItsOwnLook) {
  // Zero lets the first kind pass; after that each kind must be longer than the one before, so the
  // order of `kinds` matters.
  float previousLength = 0.0f;
  std::vector<std::set<std::tuple<int, int, int>>> palettes;
  for (Type kind : kinds) {
    const AnimalModel model = AnimalModels::Build(kind, groundHeight);
    SCOPED_TRACE(AnimalModels::Name(kind));
    ASSERT_EQ(model.type, kind);
    ASSERT_GE(model.nodes.size(), 3u);
    // The body; its first child the animated asset; the asset's first
    // child the drawn mesh.
    EXPECT_EQ(model.nodes[0].name, AnimalModels::Name(kind));
    EXPECT_EQ(model.nodes[0].parent, -1);
    EXPECT_EQ(model.nodes[1].parent, 0);
    EXPECT_EQ(model.nodes[1].name, AnimalModels::assetNode);
    EXPECT_EQ(model.nodes[1].mesh, nullptr);
    EXPECT_EQ(model.nodes[2].parent, 1);
    ASSERT_NE(model.nodes[2].mesh, nullptr);
    const engine::Mesh& mesh = *model.nodes[2].mesh;
    ExpectFlatShaded(mesh);

    // Standing on the island top, the kinds growing from duck to cow.
    const float scale = model.nodes[2].localScale.x;
    // The lowest vertex, scaled and then shifted by the node, must land on the ground: with a
    // lowest point of -0.3 and scale 2, localPosition.y has to be 1.1 to give 0.5.
    EXPECT_NEAR(model.nodes[2].localPosition.y + mesh.bounds().min().y * scale, groundHeight, 0.01f);
    EXPECT_NEAR(mesh.bounds().size().z * scale, AnimalModels::Length(kind), 1e-4f);
    EXPECT_GE(model.length, 0.4f - 1e-4f);
    EXPECT_LE(model.length, 1.0f + 1e-4f);
    EXPECT_GT(model.length, previousLength);
    previousLength = model.length;
    palettes.push_back(Palette(mesh));
  }
  // Each pair is compared once, ten pairs for five kinds. Two kinds may share colours as long as
  // their sets differ as a whole.
  for (size_t i = 0; i < palettes.size(); ++i) {
    for (size_t j = i + 1; j < palettes.size(); ++j) EXPECT_NE(palettes[i], palettes[j]);
  }
  EXPECT_TRUE(AnimalModels::Build(Type::None, groundHeight).nodes.empty());
}

TEST(PropModelTest, FlatPropsFaceUpAndEveryMeshIsFlatShaded) {
  const Archipelago archipelago = ShippedArchipelago();
  // Fatal checks, because the lines below index islands[1] and its first rock.
  ASSERT_GT(archipelago.islands.size(), 1u);
  ASSERT_FALSE(archipelago.islands[1].rocks.empty());
  const RockModel rock = BuildRockModel(archipelago.islands[1].rocks[0]);
  const PieceModel piece = BuildPieceModel(3);
  const auto shadow = BuildBlobShadowMesh(0.5f);
  const auto ring = BuildRingMesh(0.8f, 1.0f);
  const auto sea = BuildSeaMesh(archipelago.seaSize);

  for (const auto& mesh : {rock.mesh, piece.mesh, shadow, ring, sea}) ExpectFlatShaded(*mesh);
  for (const auto& mesh : {shadow, ring, sea}) {
    SCOPED_TRACE(mesh->name);
    for (const Vector3& normal : mesh->normals()) EXPECT_GT(normal.y, 0.999f);
    EXPECT_EQ(mesh->bounds().size().y, 0.0f);
  }
  EXPECT_NEAR(sea->bounds().size().x, archipelago.seaSize, 1e-3f);
  EXPECT_NEAR(sea->bounds().size().z, archipelago.seaSize, 1e-3f);
  // The shadow fades out towards its edge.
  EXPECT_GT(shadow->colors()[0].a, 0.2f);
  EXPECT_EQ(shadow->colors()[1].a, 0.0f);
  // The colliders sit inside what is drawn, near its size.
  EXPECT_LE(rock.collider.radius, 0.5f * rock.mesh->bounds().size().x + 1e-3f);
  // A rock of size 2 needs a collider radius above 0.5, so the collider can't pass by being tiny.
  EXPECT_GT(rock.collider.radius, 0.25f * archipelago.islands[1].rocks[0].size);
  EXPECT_NEAR(piece.collider.radius, 0.5f * piece.mesh->bounds().size().y, 0.1f);
}

TEST(PropModelTest, AModelDependsOnlyOnItsSeed) {
  // The deduced return type is a plain value, so the vertices are copied out before the temporary
  // model is destroyed.
  const auto vertices = [](uint32_t seed) { return BuildPieceModel(seed).mesh->vertices(); };
  EXPECT_EQ(vertices(4), vertices(4));
  EXPECT_NE(vertices(4), vertices(5));
  const Archipelago archipelago = ShippedArchipelago();
  ASSERT_GT(archipelago.islands.size(), 2u);
  EXPECT_EQ(BuildIslandGroundMesh(archipelago.islands[1])->vertices(),
            BuildIslandGroundMesh(archipelago.islands[1])->vertices());
  EXPECT_NE(IslandShape::Rim(archipelago.islands[1]), IslandShape::Rim(archipelago.islands[2]));
}

}  // namespace
}  // namespace Orvik::Models
