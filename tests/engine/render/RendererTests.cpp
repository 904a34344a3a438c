/*
 * Checks what renderers share whatever they draw: visibility to the main camera, the box they fill
 * in the world, and their place in the RenderSystem list. Cubes of side 1 with known positions
 * make the expected boxes easy to work out. Visibility depends on that box, the layer mask and the
 * enabled and active states together. The box is kept between calls, so one test changes each
 * thing it depends on in turn and compares the result with a fresh calculation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/math/Quaternions.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "RenderTestScene.h"

namespace engine {
namespace {

// A cube of side 1 around its origin.
std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vector3> corners;
  // The three low bits of i pick the sign on x, y and z: i = 5 gives (0.5, -0.5, 0.5). The corners
  // alone set the bounds, so no triangles are needed.
  for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  mesh->vertices(corners);
  return mesh;
}

class RendererTest : public ::testing::Test {
 protected:
  MeshRenderer* MakeCube(Vector3 position) {
    GameObject* object = GameObject::Create("cube");
    object->transform()->position(position);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = Cube();
    return renderer;
  }

  testing::RenderTestScene world;
};

TEST_F(RendererTest, IsVisibleAgainstTheMainCamera) {
  Camera* camera = world.MakeCamera();
  // Brought in from the default 1000 so that the cube at z = 101, whose near face is at 100.5,
  // lies wholly beyond it.
  camera->farClipPlane = 100.0f;

  struct Case {
    const char* label;
    Vector3 position;
    bool visible;
  };
  // At z = 10 the view reaches 10 * tan(30°) = 5.77 up and, with the 1080 x 1920 screen, 5.77 *
  // 0.5625 = 3.25 sideways. The cube at x = 3.3 starts at 2.8 and so is partly in; the one at x =
  // 5 starts at 4.5 and is out. A test of centres alone would get the first one wrong.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"partly in at the side", {3.3f, 0, 10}, true},
      {"out to the side", {5, 0, 10}, false},
      {"above the top", {0, 7, 10}, false},
      {"behind", {0, 0, -3}, false},
      {"beyond the far plane", {0, 0, 101}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(MakeCube(c.position)->isVisible(), c.visible);
  }

  MeshRenderer* cube = MakeCube({0, 0, 10});
  cube->gameObject()->layer(LayerMask::NameToLayer("Water"));
  EXPECT_TRUE(cube->isVisible());
  // Clears just this layer's bit. It is set again below, since otherwise the cube would stay
  // hidden in the checks that follow.
  camera->cullingMask &= ~LayerMask::GetMask({"Water"});
  EXPECT_FALSE(cube->isVisible());
  camera->cullingMask |= LayerMask::GetMask({"Water"});

  // Each switch is put back before the next is tried, so every false result has a single cause.
  cube->enabled(false);
  EXPECT_FALSE(cube->isVisible());
  cube->enabled(true);
  cube->gameObject()->SetActive(false);
  EXPECT_FALSE(cube->isVisible());
  cube->gameObject()->SetActive(true);
  EXPECT_TRUE(cube->isVisible());

  camera->enabled(false);
  EXPECT_FALSE(cube->isVisible());  // no main camera
}

TEST_F(RendererTest, WorldBoundsFollowTheScaledAndRotatedTransform) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->position({5, 0, 0});
  parent->transform()->localScale({2, 1, 1});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->localRotation(Quaternions::Euler(0, 90, 0));
  child->transform()->localScale({1, 3, 4});
  child->transform()->localPosition({1, 0, 0});

  // The mesh comes from the object's MeshFilter.
  child->AddComponent<MeshFilter>()->sharedMesh = Cube();
  auto* renderer = child->AddComponent<MeshRenderer>();
  ASSERT_NE(renderer->sharedMesh(), nullptr);

  // Child's local z (size 4) turns onto the x axis and meets the parent's
  // 2x stretch: 8 wide; its x (size 1) becomes z; y keeps 3.
  const Bounds bounds = renderer->bounds();
  // The parent's scale also stretches the child's offset: 5 + 2 * 1 = 7.
  EXPECT_NEAR(bounds.center.x, 7.0f, 1e-4f);
  EXPECT_NEAR(bounds.size().x, 8.0f, 1e-4f);
  EXPECT_NEAR(bounds.size().y, 3.0f, 1e-4f);
  EXPECT_NEAR(bounds.size().z, 1.0f, 1e-4f);

  // No mesh at all: a point at the object.
  child->GetComponent<MeshFilter>()->sharedMesh.reset();
  EXPECT_EQ(renderer->sharedMesh(), nullptr);
  EXPECT_EQ(renderer->bounds().size(), Vector3(0));
}

// The world box is kept between calls; whatever it is carried from must make
// the next call work it out again.
TEST_F(RendererTest, WorldBoundsFollowTheMeshAndEveryTransformUpTheChain) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* filter = child->AddComponent<MeshFilter>();
  filter->sharedMesh = Cube();
  auto* renderer = child->AddComponent<MeshRenderer>();
  // Works the box out from the mesh and matrix on every call, without the renderer's kept one.
  // With no mesh it is a box of size 0 at the object's position.
  const auto expected = [&] {
    const Mesh* drawn = renderer->sharedMesh();
    return drawn == nullptr ? Bounds(child->transform()->position(), Vector3(0))
                            : drawn->bounds().Transformed(child->transform()->localToWorldMatrix());
  };
  std::vector<Vector3> bigger = filter->sharedMesh->vertices();
  for (Vector3& corner : bigger) corner *= 3.0f;

  // The changes build on each other, so their order matters: the filter's mesh must get its new
  // vertices while it is still the one drawn, before the renderer's own mesh takes its place.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the parent moves", [&] { parent->transform()->position({4, 0, 0}); }},
      {"the parent turns", [&] { parent->transform()->rotation(Quaternions::Euler(0, 45, 0)); }},
      {"the child is scaled", [&] { child->transform()->localScale({1, 2, 1}); }},
      {"the mesh gets new vertices", [&] { filter->sharedMesh->vertices(bigger); }},
      {"its own mesh replaces the filter's", [&] { renderer->mesh = Cube(); }},
      {"no mesh at all",
       [&] {
         renderer->mesh.reset();
         filter->sharedMesh.reset();
       }},
      {"the point follows the object", [&] { child->transform()->localPosition({0, 1, 0}); }},
  };
  for (const auto& [label, change] : changes) {
    SCOPED_TRACE(label);
    // This call fills the kept box, so a renderer that missed the change would return the same one
    // again. The inequality below also shows that the change really moves or resizes the box.
    const Bounds before = renderer->bounds();
    change();
    const Bounds after = renderer->bounds();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, expected());
  }
}

TEST_F(RendererTest, TheRegistryListsLiveComponentsInEnableOrder) {
  MeshRenderer* a = MakeCube({0, 0, 0});
  MeshRenderer* b = MakeCube({0, 0, 0});
  MeshRenderer* c = MakeCube({0, 0, 0});
  EXPECT_EQ(RenderSystem::renderers(), (std::vector<Renderer*>{a, b, c}));

  b->gameObject()->SetActive(false);
  EXPECT_EQ(RenderSystem::renderers(), (std::vector<Renderer*>{a, c}));
  b->gameObject()->SetActive(true);
  // Enabling again puts a renderer at the end; it does not get its old place back.
  EXPECT_EQ(RenderSystem::renderers(), (std::vector<Renderer*>{a, c, b}));

  // The list is read after a tick, so the destroyed object has had a frame in which to go.
  Destroy(a->gameObject());
  world.scene->Tick(1.0 / 60.0);
  EXPECT_EQ(RenderSystem::renderers(), (std::vector<Renderer*>{c, b}));

  // Components of an inactive prefab template or a torn-down scene are never
  // left behind.
  world.scene.reset();
  // The lists are static and outlive the scene, so a pointer left in them here would dangle.
  EXPECT_TRUE(RenderSystem::renderers().empty());
  EXPECT_TRUE(RenderSystem::cameras().empty());
}

}  // namespace
}  // namespace engine
