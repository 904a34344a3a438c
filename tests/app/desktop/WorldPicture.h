#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GameWindow.h"
#include "content/scene/SceneLayers.h"
#include "engine/core/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/gles/FrameCapture.h"
#include "engine/render/gles/WorldRenderer.h"
#include "engine/render/gles/ui/CanvasRenderer.h"
#include "engine/render/FrameSnapshotWriter.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// The game's scene drawn by the world and canvas renderers into an offscreen window
// (SDL's offscreen video driver: EGL, no display), read back as a picture.
// A test skips only when no OpenGL ES 3.0 context can be made at all.
class WorldPicture : public GameTestScene {
 public:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  void SetUp() override {
    // No display is needed; one that exists is left alone unless asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window = std::make_unique<OrvikDesktop::GameWindow>();
    if (!window->Open("Orvik Arena test", kWidth, kHeight, error)) {
      window.reset();
      GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here: " << error;
    }
    window->DrawableSize(pixelWidth, pixelHeight);
    engine::Screen::SetSize(pixelWidth, pixelHeight);
    renderer = std::make_unique<engine::gles::WorldRenderer>();
    using namespace Orvik::SceneLayers;
    renderer->seaMask = 1 << Sea;
    ASSERT_TRUE(renderer->Init());
    canvas = std::make_unique<engine::gles::CanvasRenderer>();
    ASSERT_TRUE(canvas->Init("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  }

  void TearDown() override {
    // The GL objects go while their context is still there.
    canvas.reset();
    renderer.reset();
    scene.reset();
    window.reset();
  }

  enum class Part { World, Interface, Both };

  // Draws the current scene from its snapshot and reads the picture back.
  // The interface alone is drawn over black, so its colours read as they
  // are (times their alpha).
  engine::gles::FrameCapture Draw(Part part = Part::World) {
    // No scene, nothing to show.
    if (scene) {
      writer.Write(*scene, frame);
    } else {
      frame.Clear();
    }
    // The sea at a fixed phase, whatever the game's clock reads.
    frame.time = 1.0f;
    if (part == Part::Interface) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      renderer->Draw(frame, pixelWidth, pixelHeight);
    }
    if (part != Part::World) canvas->Draw(frame, pixelWidth, pixelHeight);
    engine::gles::FrameCapture capture;
    EXPECT_TRUE(capture.Read(pixelWidth, pixelHeight));
    return capture;
  }

  std::unique_ptr<OrvikDesktop::GameWindow> window;
  std::unique_ptr<engine::gles::WorldRenderer> renderer;
  std::unique_ptr<engine::gles::CanvasRenderer> canvas;
  engine::FrameSnapshotWriter writer;
  engine::FrameSnapshot frame;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

}  // namespace OrvikTest
