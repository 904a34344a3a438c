// Lines and particles as the world renderer draws them, in a small scene
// seen from above against a black background.

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/app/desktop/WorldPicture.h"

namespace OrvikTest {
namespace {

using engine::Color;
using engine::Vector3;

// Holds what both tests need: LoadLooking sets up the camera and the test's objects, and PixelAt
// reads the drawn colour at a world point. PixelAt asks the main camera, so LoadLooking has to run
// before it, and the camera must not move between the drawing and the reading.
class EffectsPictureTest : public WorldPicture {
 protected:
  void LoadLooking(std::function<void()> build) {
    LoadScene([build](engine::Scene&) {
      engine::GameObject* object = engine::GameObject::Create("Main Camera");
      object->tag = "MainCamera";
      // Almost straight above the origin: the half unit in z keeps the view from running exactly
      // along the vertical, where the picture's up direction would be undefined.
      object->transform()->position(Vector3(0.0f, 12.0f, -0.5f));
      object->transform()->LookAt(Vector3(0.0f, 0.0f, 0.0f));
      auto* camera = object->AddComponent<engine::Camera>();
      camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
      // Runs inside the scene load, after the camera exists, so the test's objects join the same
      // scene.
      build();
    });
    Tick();
  }

  // The pixel a world point lands on: red, green, blue 0..255.
  std::array<int, 3> PixelAt(const engine::gles::FrameCapture& picture, const Vector3& world) const {
    const Vector3 viewport = engine::Camera::main()->WorldToViewportPoint(world);
    uint8_t p[4];
    // Viewport y grows upward while picture rows count from the top, hence the flip: viewport y
    // 0.75 in a picture 400 pixels high gives row 100. Nothing here checks the range, so the point
    // has to be in view.
    picture.At(static_cast<int>(viewport.x * static_cast<float>(picture.width)),
               static_cast<int>((1.0f - viewport.y) * static_cast<float>(picture.height)), p);
    return {p[0], p[1], p[2]};
  }
};

TEST_F(EffectsPictureTest, ALineIsARibbonOfItsColourAndARepeatingLineIsDashed) {
  LoadLooking([] {
    auto* solid = engine::GameObject::Create("Solid")->AddComponent<engine::LineRenderer>();
    solid->SetPositions({Vector3(-3.0f, 0.0f, 2.0f), Vector3(3.0f, 0.0f, 2.0f)});
    solid->startWidth = solid->endWidth = 0.5f;
    solid->startColor = solid->endColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto* dashed = engine::GameObject::Create("Dashed")->AddComponent<engine::LineRenderer>();
    dashed->SetPositions({Vector3(-3.0f, 0.0f, -2.0f), Vector3(3.0f, 0.0f, -2.0f)});
    dashed->startWidth = dashed->endWidth = 0.5f;
    dashed->startColor = dashed->endColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    dashed->textureMode = engine::LineRenderer::TextureMode::Tile;
    // Stretched over its 6 units six times: dashed alike.
    auto* stretched = engine::GameObject::Create("Stretched")->AddComponent<engine::LineRenderer>();
    stretched->SetPositions({Vector3(-3.0f, 0.0f, -4.0f), Vector3(3.0f, 0.0f, -4.0f)});
    stretched->startWidth = stretched->endWidth = 0.5f;
    stretched->startColor = stretched->endColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    stretched->textureScale = engine::Vector2(6.0f, 1.0f);
  });
  const engine::gles::FrameCapture picture = Draw();
  // Includes x -2.2 and 0.8, which fall in gaps of the dashed lines below, so a solid line wrongly
  // drawn with dashes would fail here.
  for (float x : {-2.75f, -2.2f, 0.1f, 0.8f, 2.5f}) {
    EXPECT_GT(PixelAt(picture, Vector3(x, 0.0f, 2.0f))[0], 200) << "solid line at x " << x;
  }
  // Tiled once per unit: the first 0.55 of each unit drawn, the rest a gap.
  for (float x : {-2.75f, -1.75f, 0.25f}) {
    EXPECT_GT(PixelAt(picture, Vector3(x, 0.0f, -2.0f))[1], 200) << "a dash at x " << x;
    EXPECT_GT(PixelAt(picture, Vector3(x, 0.0f, -4.0f))[2], 200) << "a stretched dash at x " << x;
  }
  // The lines start at x -3, so these points lie 0.8 into their unit, past the 0.55 that is drawn;
  // the dash points above lie 0.25 into theirs.
  for (float x : {-2.2f, -1.2f, 0.8f}) {
    EXPECT_LT(PixelAt(picture, Vector3(x, 0.0f, -2.0f))[1], 30) << "a gap at x " << x;
    EXPECT_LT(PixelAt(picture, Vector3(x, 0.0f, -4.0f))[2], 30) << "a stretched gap at x " << x;
  }
  // Beside the ribbons: the background.
  EXPECT_LT(PixelAt(picture, Vector3(0.0f, 0.0f, 0.0f))[0], 30);
}

TEST_F(EffectsPictureTest, ParticlesAreSoftDiscsOfTheirColourWhereTheyAre) {
  engine::ParticleSystem* particles = nullptr;
  LoadLooking([&particles] {
    engine::GameObject* object = engine::GameObject::Create("Burst");
    object->transform()->position(Vector3(2.0f, 0.0f, 0.0f));
    particles = object->AddComponent<engine::ParticleSystem>();
    // With no play on awake and a rate of zero, the one particle comes from the Emit call below,
    // and the picture taken before it must be empty.
    particles->main.playOnAwake = false;
    // No speed and no emission shape: the particle stays at the object's position, (2, 0, 0),
    // where the pixels are read.
    particles->main.startSpeed = 0.0f;
    particles->main.startSize = 1.5f;
    particles->main.startLifetime = 10.0f;
    particles->main.startColor = Color(0.0f, 0.4f, 1.0f, 1.0f);
    particles->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    particles->shape.enabled = false;
    particles->emission.rateOverTime = 0.0f;
  });
  const engine::gles::FrameCapture before = Draw();
  EXPECT_LT(PixelAt(before, Vector3(2.0f, 0.0f, 0.0f))[2], 30) << "nothing emitted yet";

  particles->Emit(1);
  const engine::gles::FrameCapture picture = Draw();
  const auto centre = PixelAt(picture, Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_GT(centre[2], 200);
  EXPECT_LT(centre[0], 30);
  // Fading towards the rim (0.75 units out), nothing beyond it.
  const auto nearRim = PixelAt(picture, Vector3(2.6f, 0.0f, 0.0f));
  EXPECT_GT(nearRim[2], 0);
  EXPECT_LT(nearRim[2], centre[2]);
  EXPECT_EQ(PixelAt(picture, Vector3(3.2f, 0.0f, 0.0f))[2], 0);
}

}  // namespace
}  // namespace OrvikTest
