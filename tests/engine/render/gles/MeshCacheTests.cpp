#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/render/gles/MeshCache.h"
#include "tests/engine/render/gles/OffscreenGl.h"

namespace engine::gles {
namespace {

std::shared_ptr<Mesh> Triangle(float size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices({Vector3(0.0f), Vector3(size, 0.0f, 0.0f), Vector3(0.0f, 0.0f, size)});
  mesh->triangles({0, 1, 2});
  return mesh;
}

class MeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context stays until the process ends (see the canvas renderer's tests).
    if (gl == nullptr) gl = new testing::OffscreenGl(16, 16);
    if (!gl->failure().empty()) GTEST_SKIP() << "no GL context can be made here: " << gl->failure();
  }

  const MeshCache::GpuMesh* Get(const std::shared_ptr<Mesh>& mesh) {
    return cache.Get(mesh, mesh->id(), mesh->version());
  }

  static inline testing::OffscreenGl* gl = nullptr;
  MeshCache cache;
};

TEST_F(MeshCacheTest, AMeshIsUploadedOnceAndAgainAfterEveryChangeWhereverItsArraysLie) {
  std::shared_ptr<Mesh> mesh = Triangle(1.0f);
  ASSERT_NE(Get(mesh), nullptr);
  ASSERT_NE(Get(mesh), nullptr);
  EXPECT_EQ(cache.uploadCount(), 1u);
  // Set twice between two draws, with as many vertices each time: the
  // second array is likely to lie where the uploaded one did, which must
  // not pass for it.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const float size = 2.0f * static_cast<float>(round);
    mesh->vertices({Vector3(0.0f), Vector3(size, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)});
    mesh->vertices({Vector3(0.0f), Vector3(size, 0.0f, 0.0f), Vector3(0.0f, 0.0f, size)});
    const MeshCache::GpuMesh* gpu = Get(mesh);
    ASSERT_NE(gpu, nullptr);
    EXPECT_EQ(gpu->vertexCount, 3);
    EXPECT_EQ(cache.uploadCount(), 1u + static_cast<uint64_t>(round));
  }
  // A colour with alpha, set in place of none: uploaded again, see-through.
  mesh->colors(std::vector<Color>(3, Color(0.0f, 0.0f, 0.0f, 0.5f)));
  EXPECT_TRUE(Get(mesh)->seeThrough);
  EXPECT_EQ(cache.uploadCount(), 5u);
}

TEST_F(MeshCacheTest, AMeshMadeWhereAFreedOneLayIsANewMesh) {
  std::shared_ptr<Mesh> first = Triangle(1.0f);
  ASSERT_NE(Get(first), nullptr);
  first.reset();
  std::shared_ptr<Mesh> second = Triangle(1.0f);
  ASSERT_NE(Get(second), nullptr);
  EXPECT_EQ(cache.uploadCount(), 2u);
  EXPECT_EQ(cache.size(), 2u) << "the first entry waits for the next sweep";
}

}  // namespace
}  // namespace engine::gles
