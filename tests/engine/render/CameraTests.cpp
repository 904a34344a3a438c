/*
 * Checks the camera's conversions between world, viewport and screen, its lens settings, its
 * cached matrices and planes, and the choice of the main camera. Expected values come from plain
 * trigonometry or from matrices built with glm out of the same settings, independent of the
 * camera's own results. Viewport points run from 0 to 1 across the view and carry the depth along
 * the viewing direction in z. Each test starts with a fresh world and one camera in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternions.h"
#include "RenderTestScene.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  testing::RenderTestScene world;
  // Members are initialized in order of declaration, so the world must stay above the camera it
  // makes.
  Camera* camera = world.MakeCamera();
};

TEST_F(CameraTest, WorldToViewportPointOverThePortraitView) {
  ASSERT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  const float d = 10.0f;
  // 30 degrees is half of the vertical field of view, so at depth 10 the view reaches about 5.77
  // up and, at an aspect of 0.5625, about 3.25 to the side.
  const float halfHeight = d * std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * camera->aspect();

  struct Case {
    const char* label;
    Vector3 world;
    Vector3 viewport;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, d}, {0.5f, 0.5f, d}},
      {"top edge", {0, halfHeight, d}, {0.5f, 1, d}},
      {"bottom edge", {0, -halfHeight, d}, {0.5f, 0, d}},
      {"right edge", {halfWidth, 0, d}, {1, 0.5f, d}},
      {"left edge", {-halfWidth, 0, d}, {0, 0.5f, d}},
      {"top-right corner, further", {2 * halfWidth, 2 * halfHeight, 2 * d}, {1, 1, 2 * d}},
      {"beside the camera", {5, 0, 0}, {0, 0, 0}},  // z only; x, y stay finite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Vector3 v = camera->WorldToViewportPoint(c.world);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // At depth 0 there is no meaningful perspective division, so the x and y in the table are not
    // compared.
    if (c.world.z == 0.0f) {
      EXPECT_EQ(v.z, 0.0f);
      continue;
    }
    ExpectNear(v, c.viewport);
  }
  EXPECT_LT(camera->WorldToViewportPoint({0, 0, -5}).z, 0.0f);
  // Depth keeps its sign, which is how a caller can tell a point behind the camera from one in
  // front.
  EXPECT_NEAR(camera->WorldToViewportPoint({0, 0, -5}).z, -5.0f, 1e-5f);

  // Screen points are viewport points times the size in pixels, so the tolerance is wider here.
  ExpectNear(camera->WorldToScreenPoint({halfWidth, halfHeight, d}), {1080, 1920, d}, 1e-2f);
}

TEST_F(CameraTest, FollowsTheCameraTransform) {
  // Above and behind the origin, tilted down 45 degrees onto it.
  camera->transform()->position({0, 10, -10});
  camera->transform()->rotation(Quaternions::Euler(45, 0, 0));
  // The depth is the straight distance to the origin, the root of 10² + 10², about 14.14.
  ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, std::sqrt(200.0f)});

  // Turned to look along +x: +z is then on the left, -z on the right.
  camera->transform()->position({0, 0, 0});
  camera->transform()->rotation(Quaternions::Euler(0, 90, 0));
  ExpectNear(camera->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
  EXPECT_LT(camera->WorldToViewportPoint({10, 0, 1}).x, 0.5f);
  EXPECT_GT(camera->WorldToViewportPoint({10, 0, -1}).x, 0.5f);
  EXPECT_GT(camera->WorldToViewportPoint({10, 1, 0}).y, 0.5f);

  // The camera's own scale changes nothing.
  camera->transform()->localScale({3, 3, 3});
  // With the scale in the view matrix the depth would come out as 10/3 instead of 10.
  ExpectNear(camera->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, ViewportToWorldUndoesTheProjection) {
  camera->transform()->position({1, 2, 3});
  camera->transform()->rotation(Quaternions::Euler(20, -35, 10));
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    camera->orthographic = orthographic;
    // With this pose the first point lies about 1.1 behind the camera, so the way back has to work
    // for negative depths too.
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(4, -2, 9), Vector3(-3, 5, 20)}) {
      const Vector3 viewport = camera->WorldToViewportPoint(p);
      ExpectNear(camera->ViewportToWorldPoint(viewport), p, 1e-3f);
      ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
    }
  }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
  camera->transform()->position({0, 5, 0});
  camera->transform()->rotation(Quaternions::Euler(90, 0, 0));  // looking straight down
  const Ray centre = camera->ScreenPointToRay({540, 960, 0});
  // The camera stands at height 5 and looks down, so the near plane lies below it by the near
  // distance.
  ExpectNear(centre.origin, {0, 5 - camera->nearClipPlane, 0});
  ExpectNear(centre.direction, {0, -1, 0});

  // A ray through a screen point passes through the world point seen there.
  const Vector3 target(1.5f, 0, -2);
  const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
  // Walking the ray by the measured distance reaches the target only if the direction has unit
  // length.
  ExpectNear(ray.GetPoint(glm::distance(ray.origin, target)), target, 1e-3f);
}

TEST_F(CameraTest, AspectAndPixelSize) {
  camera->pixelWidth(800);
  camera->pixelHeight(400);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // A set aspect wins over the one from the pixel size, here 800 / 400 = 2, until ResetAspect
  // drops it.
  camera->aspect(1.5f);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);

  LogCapture log;
  // Bad values are refused with one error each, and the earlier settings stay in force.
  camera->pixelWidth(0);
  camera->aspect(-1.0f);
  EXPECT_EQ(camera->pixelWidth(), 800);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(CameraTest, AnImpossibleLensIsReportedOnceAndStaysFinite) {
  camera->nearClipPlane = 0.0f;
  camera->farClipPlane = -5.0f;
  LogCapture log;
  const Vector3 first = camera->WorldToViewportPoint({1, 1, 10});
  // The same bad lens is used again, here and for the planes below, and must not add a second
  // error.
  camera->WorldToViewportPoint({1, 1, 10});
  EXPECT_TRUE(std::isfinite(first.x) && std::isfinite(first.y));
  for (const Plane& plane : camera->frustumPlanes()) EXPECT_TRUE(std::isfinite(plane.distance));
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// The matrices and planes are kept between calls; every setting they are
// built from must make the next call build them again. The expected values
// are built here straight from the settings.
TEST_F(CameraTest, ViewMatricesAndPlanesFollowEveryChangeOfViewOrLens) {
  GameObject* rig = GameObject::Create("rig");
  // Under a parent, the view can change without the camera's own local values being touched, which
  // a cache watching just those would miss.
  camera->transform()->SetParent(rig->transform());
  const auto expectNear = [](const Matrix4x4& actual, const Matrix4x4& expected, const char* what) {
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) {
        EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << what << " [" << column << "][" << row << "]";
      }
    }
  };
  // The changes pile up, so their order matters. Field of view comes before the switch to
  // orthographic and orthographic size after it, since each counts in one of the two projections.
  // The set aspect comes after the pixel size, which it would otherwise hide.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the parent moves", [&] { rig->transform()->position({0, 0, 5}); }},
      {"the camera turns", [&] { camera->transform()->localRotation(Quaternions::Euler(0, 30, 0)); }},
      {"field of view", [&] { camera->fieldOfView = 40.0f; }},
      {"near plane", [&] { camera->nearClipPlane = 2.0f; }},
      {"far plane", [&] { camera->farClipPlane = 50.0f; }},
      {"the screen size", [&] { Screen::SetSize(1920, 1080); }},
      {"its own pixel size", [&] { camera->pixelWidth(500); }},
      {"a set aspect", [&] { camera->aspect(3.0f); }},
      {"orthographic", [&] { camera->orthographic = true; }},
      {"orthographic size", [&] { camera->orthographicSize = 12.0f; }},
  };
  const Vector3 probe(1, 2, 20);
  for (const auto& [label, change] : changes) {
    SCOPED_TRACE(label);
    // Fills the caches with the old settings first; without this a stale matrix could not show up.
    camera->WorldToViewportPoint(probe);
    // Taken as a copy, so that rebuilding the planes cannot overwrite the old values they are
    // compared with.
    const FrustumPlanes planesBefore = camera->frustumPlanes();
    change();

    const Transform* t = camera->transform();
    // The inverse of the camera's pose: move by the negated position, then turn by the conjugate,
    // which undoes a unit quaternion. Scale is left out on purpose, as the camera ignores it.
    const Matrix4x4 view =
        glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(Matrix4x4(1.0f), -t->position());
    // The orthographic size is half the height, so a size of 12 at an aspect of 3 gives a half
    // width of 36.
    const float halfWidth = camera->orthographicSize * camera->aspect();
    const Matrix4x4 projection =
        camera->orthographic
            ? glm::orthoLH_NO(-halfWidth, halfWidth, -camera->orthographicSize, camera->orthographicSize,
                              camera->nearClipPlane, camera->farClipPlane)
            : glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), camera->aspect(), camera->nearClipPlane,
                                    camera->farClipPlane);
    expectNear(camera->worldToCameraMatrix(), view, "view");
    expectNear(camera->projectionMatrix(), projection, "projection");
    const FrustumPlanes expected = GeometryUtility::CalculateFrustumPlanes(projection * view);
    const FrustumPlanes& planes = camera->frustumPlanes();
    // Guards the test itself: a change without effect would let stale planes match the expected
    // ones.
    bool planesMoved = false;
    for (size_t i = 0; i < planes.size(); ++i) {
      ExpectNear(planes[i].normal, expected[i].normal, 1e-5f);
      EXPECT_NEAR(planes[i].distance, expected[i].distance, 1e-4f);
      planesMoved = planesMoved || planes[i].normal != planesBefore[i].normal ||
                    planes[i].distance != planesBefore[i].distance;
    }
    EXPECT_TRUE(planesMoved) << "the change must show in the planes";
    const Vector4 clip = projection * view * Vector4(probe, 1.0f);
    const Vector3 seen = camera->WorldToViewportPoint(probe);
    // Dividing by w gives -1 to 1 across the view, and halving and shifting maps that to 0 to 1.
    // In the orthographic cases w is 1 and the division does nothing.
    EXPECT_NEAR(seen.x, clip.x / clip.w * 0.5f + 0.5f, 1e-4f);
    EXPECT_NEAR(seen.y, clip.y / clip.w * 0.5f + 0.5f, 1e-4f);
  }
}

TEST_F(CameraTest, MainIsTheTaggedCameraWithTheLowestDepth) {
  Camera* second = world.MakeCamera("second");
  Camera* untagged = world.MakeCamera("untagged", false);
  untagged->depth = -10;
  // The untagged camera has the lowest depth of all, yet the tag counts before the depth.
  EXPECT_EQ(Camera::main(), camera);  // equal depths: the first

  second->depth = -1;
  EXPECT_EQ(Camera::main(), second);

  second->enabled(false);
  EXPECT_EQ(Camera::main(), camera);

  camera->gameObject()->SetActive(false);
  // The second camera is disabled and the first sits on an inactive object, so neither can be
  // chosen despite its tag.
  EXPECT_EQ(Camera::main(), untagged);  // no tagged camera left: the first enabled

  DestroyImmediate(untagged->gameObject());
  // With no enabled camera left the result is null, so callers have to check it.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
