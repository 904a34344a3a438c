/*
 * Builds small scenes, has a WorldSnapshotWriter turn them into a FrameSnapshot, and compares the
 * result with the live components. The snapshot keeps flat lists of mesh draws, lines, line points
 * and particles; a camera or a line refers to its own part by a first index and a count. Checks
 * therefore go from the camera to its range and from there to the entry. Writer and frame are
 * shared by all writes of a test, so a second write must replace what the first left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldSnapshotWriter.h"
#include "tests/engine/render/RenderTestScene.h"

namespace engine {
namespace {

std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>();
  // Two opposite corners and one more point give the bounds of a cube of side 1. One triangle is
  // enough, as these tests look at the mesh's identity, not its shape.
  mesh->vertices({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  mesh->triangles({0, 1, 2});
  return mesh;
}

// Deriving from the scene helper lets tests use scene and MakeCamera directly, and has the scene
// loaded before a test body creates objects.
class WorldSnapshotTest : public ::testing::Test, public testing::RenderTestScene {
 protected:
  MeshRenderer* MakeMesh(const char* name, const Vector3& position, int layer, bool throughFilter = false) {
    GameObject* object = GameObject::Create(name);
    object->transform()->position(position);
    object->layer(layer);
    auto* renderer = object->AddComponent<MeshRenderer>();
    // A mesh can come from the renderer itself or from a MeshFilter on the same object; the
    // snapshot must find it either way.
    if (throughFilter) {
      object->AddComponent<MeshFilter>()->sharedMesh = Cube();
    } else {
      renderer->mesh = Cube();
    }
    return renderer;
  }

  const FrameSnapshot& Write() {
    writer.Write(*scene, frame);
    return frame;
  }

  WorldSnapshotWriter writer;
  FrameSnapshot frame;
};

TEST_F(WorldSnapshotTest, CamerasComeInDepthOrderEachWithWhatItSeesOnItsLayers) {
  // Made first but given the greater depth, so the expected order can only come from depth, not
  // from creation.
  Camera* front = MakeCamera("Front");
  front->depth = 1.0f;
  Camera* back = MakeCamera("Back", false);
  back->depth = -1.0f;
  // One bit, for layer 3 alone, so this camera must leave out the mesh on layer 0.
  back->cullingMask = 1 << 3;
  back->backgroundColor = Color::red;
  MeshRenderer* ahead = MakeMesh("Ahead", Vector3(0.0f, 0.0f, 10.0f), 0);
  MeshRenderer* filtered = MakeMesh("Filtered", Vector3(1.0f, 0.0f, 10.0f), 3, true);
  ahead->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
  // This one and the inactive one below must stay out of the lists: the front camera's count of 2
  // fails if either gets in.
  MakeMesh("Behind", Vector3(0.0f, 0.0f, -10.0f), 0);
  MakeMesh("Hidden", Vector3(0.0f, 0.0f, 12.0f), 0)->gameObject()->SetActive(false);

  Write();
  ASSERT_EQ(frame.cameras.size(), 2u);
  const FrameSnapshot::Camera& first = frame.cameras[0];
  const FrameSnapshot::Camera& second = frame.cameras[1];
  EXPECT_EQ(first.background, Color::red);
  EXPECT_TRUE(first.clearsColor);
  // The second camera draws over the first one's picture; clearing the colour here would wipe it.
  EXPECT_FALSE(second.clearsColor);
  EXPECT_EQ(first.worldToCamera, back->worldToCameraMatrix());
  EXPECT_EQ(second.projection, front->projectionMatrix());
  EXPECT_EQ(first.cullingMask, 1 << 3);

  // The back camera sees layer 3 only; the front one both meshes ahead.
  ASSERT_EQ(first.meshes.count, 1u);
  EXPECT_EQ(frame.meshDraws[first.meshes.first].mesh.get(),
            filtered->GetComponent<MeshFilter>()->sharedMesh.get());
  ASSERT_EQ(second.meshes.count, 2u);
  const FrameSnapshot::MeshDraw& draw = frame.meshDraws[second.meshes.first];
  EXPECT_EQ(draw.mesh, ahead->mesh);
  EXPECT_EQ(draw.meshId, ahead->mesh->id());
  EXPECT_EQ(draw.meshVersion, ahead->mesh->version());
  EXPECT_EQ(draw.world, ahead->transform()->localToWorldMatrix());
  EXPECT_EQ(draw.tint, ahead->color);
  EXPECT_EQ(draw.layer, 0);

  // A changed mesh is listed at its new version; a steady one keeps it.
  const uint64_t version = draw.meshVersion;
  // The version was copied because draw refers into a list that Write fills anew. For the same
  // reason the entry is looked up again after each write.
  Write();
  EXPECT_EQ(frame.meshDraws[frame.cameras[1].meshes.first].meshVersion, version);
  // Reversing the winding leaves the bounds alone, so the mesh stays visible and first in the
  // range, and just its version differs.
  ahead->mesh->triangles({2, 1, 0});
  Write();
  EXPECT_NE(frame.meshDraws[frame.cameras[1].meshes.first].meshVersion, version);
}

TEST_F(WorldSnapshotTest, LinesAndParticlesAreWrittenAsPlainPoints) {
  MakeCamera();
  GameObject* ring = GameObject::Create("Ring");
  auto* line = ring->AddComponent<LineRenderer>();
  line->loop = true;
  line->startWidth = 1.0f;
  line->endWidth = 3.0f;
  // Tile mode is what the snapshot reports as dashed.
  line->textureMode = LineRenderer::TextureMode::Tile;
  line->SetPositions({{-1.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 10.0f}, {0.0f, 1.0f, 10.0f}});
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->position(Vector3(0.0f, 0.0f, 8.0f));
  auto* particles = sparks->AddComponent<ParticleSystem>();
  // No tick runs before the write, so exactly these three particles exist.
  particles->Emit(3);

  Write();
  ASSERT_EQ(frame.cameras.size(), 1u);
  ASSERT_EQ(frame.cameras[0].lines.count, 1u);
  const FrameSnapshot::Line& ribbon = frame.lines[frame.cameras[0].lines.first];
  EXPECT_TRUE(ribbon.loop);
  EXPECT_TRUE(ribbon.dashed);
  // A loop closes on its first point again, at the line's end width.
  ASSERT_EQ(ribbon.points.count, 4u);
  const FrameSnapshot::LinePoint* points = &frame.linePoints[ribbon.points.first];
  EXPECT_EQ(points[0].position, points[3].position);
  EXPECT_FLOAT_EQ(points[0].width, 1.0f);
  EXPECT_FLOAT_EQ(points[3].width, 3.0f);
  EXPECT_FLOAT_EQ(points[1].u, line->TextureCoordinate(1));
  // The closing point carries on along the line rather than going back to the first point's
  // coordinate: it adds the length of the closing segment, from (0, 1, 10) to (-1, 0, 10), about
  // 1.414. Reusing the first value would squeeze the whole texture backwards into that segment.
  EXPECT_FLOAT_EQ(points[3].u, points[2].u + glm::length(points[0].position - points[2].position));

  ASSERT_EQ(frame.cameras[0].particles.count, 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    const FrameSnapshot::Particle& written = frame.particles[frame.cameras[0].particles.first + i];
    const ParticleSystem::Particle& live = particles->particles()[i];
    // Positions are written in world space, so the reader needs no transform, and in the same
    // order as the system's own list.
    EXPECT_EQ(written.position, particles->WorldPosition(live));
    EXPECT_FLOAT_EQ(written.size, live.size);
    EXPECT_EQ(written.color, live.color);
  }
}

}  // namespace
}  // namespace engine
