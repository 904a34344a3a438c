/*
 * Provides the fixture and helpers shared by the UI tests. UiTest builds a loaded scene with a
 * root canvas, its Make functions add rects, images and buttons under that canvas, and Frame()
 * advances the scene by one step so that queued input is handled. The free functions reduce a rect
 * to its world bounding box and compare results within a small tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// The defaults describe a 100 by 100 rect centred in its parent. The size is added to the anchors'
// span, so zero or negative values make sense for stretched rects.
struct Layout {
  Vector2 anchoredPosition{0.0f};
  Vector2 size{100.0f, 100.0f};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
};

// A fresh scene holding one root canvas on the default 1080 x 1920 screen.
class UiTest : public ::testing::Test {
 protected:
  // Create is given no scene, so one has to be loaded before the canvas is made.
  UiTest() {
    ResetEngineStatics();
    scene = std::make_unique<Scene>("ui test", [](Scene&) {});
    scene->Load();
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  ~UiTest() override {
    // The scene goes first, while the statics it was built on are still in place.
    scene.reset();
    ResetEngineStatics();
  }

  Transform* canvasTransform() const { return canvas->transform(); }

  RectTransform* MakeRect(const std::string& name, Transform* parent, const Layout& layout = {}) {
    // A null parent means the canvas.
    GameObject* go = GameObject::Create(name, parent != nullptr ? parent : canvasTransform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin(layout.anchorMin);
    rect->anchorMax(layout.anchorMax);
    rect->pivot(layout.pivot);
    rect->sizeDelta(layout.size);
    // Set last, once the anchors and the pivot that it relates to each other are in place.
    rect->anchoredPosition(layout.anchoredPosition);
    return rect;
  }

  // An image that catches taps (or a label-like one that does not).
  Image* MakeImage(const std::string& name, Transform* parent, const Layout& layout, bool tapTarget) {
    RectTransform* rect = MakeRect(name, parent, layout);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->raycastTarget = tapTarget;
    return image;
  }

  // A button whose clicks are counted in `clicks` under its name.
  Button* MakeButton(const std::string& name, Transform* parent, const Layout& layout, int* clicks) {
    Image* image = MakeImage(name, parent, layout, false);
    auto* button = image->gameObject()->AddComponent<Button>();
    // The button owns its own listener, so the two end together. The counter belongs to the caller
    // and has to outlive the clicks.
    button->onClick.AddListener(button, [clicks] { ++*clicks; });
    return button;
  }

  void Frame() { scene->Tick(1.0 / 60.0); }

  std::unique_ptr<Scene> scene;
  // Owned by the scene, so a test that replaces the scene has to set this again before using the
  // helpers.
  Canvas* canvas = nullptr;
};

// The rect's bounding box in world space, which under a root canvas is
// canvas points.
inline Rect WorldRectOf(const RectTransform* rect) {
  const auto corners = rect->GetWorldCorners();
  // Both bounds start at a real corner rather than at zero, which would stretch the box towards
  // the origin. For a rotated rect the box differs from the rect: 100 by 20 turned by 90 degrees
  // gives 20 by 100.
  Vector2 lo(corners[0]);
  Vector2 hi(corners[0]);
  for (const Vector3& c : corners) {
    lo = glm::min(lo, Vector2(c));
    hi = glm::max(hi, Vector2(c));
  }
  return Rect::MinMax(lo, hi);
}

inline void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

inline void ExpectVectorNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::testing
