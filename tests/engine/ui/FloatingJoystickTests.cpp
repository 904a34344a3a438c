/*
 * Checks a joystick that appears where a press lands, turns drags into a direction and can be
 * steered by keys instead. The fixture builds the touch area with a background and a handle and
 * counts press and release notifications; tests queue input, run Frame() and compare direction,
 * handle offset and counts. Either one pointer or the keys hold the joystick, and other input is
 * ignored until the holder lets go. The background is 300 units wide, so the handle's reach is
 * 150, and the expected axes are drag distances divided by that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/FloatingJoystick.h"

namespace engine {
namespace {

using testing::ExpectVectorNear;
using testing::Layout;

class FloatingJoystickTest : public testing::UiTest {
 protected:
  FloatingJoystickTest() {
    // The lower half of the screen is the touch area.
    RectTransform* area =
        MakeRect("FloatingJoystick", nullptr, Layout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}});
    // Neither this image nor the handle is a raycast target, so they do not take presses meant for
    // the area around them.
    background = MakeImage("Background", area->transform(), Layout{{0.0f, 0.0f}, {300.0f, 300.0f}}, false)->rectTransform();
    knob = MakeImage("Handle", background->transform(), Layout{{0.0f, 0.0f}, {100.0f, 100.0f}}, false)->rectTransform();
    // Wired before it wakes, as a scene builder does.
    area->gameObject()->SetActive(false);
    joystick = area->gameObject()->AddComponent<FloatingJoystick>();
    joystick->background = background;
    joystick->handle = knob;
    area->gameObject()->SetActive(true);
    pressConnection = joystick->onPress.Connect([this] { ++presses; });
    releaseConnection = joystick->onRelease.Connect([this] { ++releases; });
  }

  // Converts to canvas units, so that results compare directly with the points given to Press and
  // Drag.
  Vector2 CentreOf(const RectTransform* rect) const { return canvas->WorldToCanvasPoint(rect->transform()->position()); }
  bool BackgroundShown() const { return background->gameObject()->activeSelf(); }

  RectTransform* background = nullptr;
  RectTransform* knob = nullptr;
  FloatingJoystick* joystick = nullptr;
  Connection pressConnection;
  Connection releaseConnection;
  int presses = 0;
  int releases = 0;
};

TEST_F(FloatingJoystickTest, APressAnywhereInItsRectShowsItThere) {
  EXPECT_FALSE(BackgroundShown());
  EventSystem::Press({900.0f, 200.0f});
  Frame();
  EXPECT_TRUE(joystick->isPressed());
  EXPECT_TRUE(BackgroundShown());
  ExpectVectorNear(CentreOf(background), {900.0f, 200.0f});
  ExpectVectorNear(CentreOf(knob), {900.0f, 200.0f});
  // The background is centred on the press point, so a press without a drag gives no direction.
  EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
  EXPECT_EQ(presses, 1);
  EventSystem::Release();
  Frame();

  // The area ends at half of 1920, y = 960, so this press misses it and the count stays at 1.
  EventSystem::Press({540.0f, 1500.0f});  // above its rect
  Frame();
  EXPECT_FALSE(joystick->isPressed());
  EXPECT_EQ(presses, 1);
}

TEST_F(FloatingJoystickTest, DraggingGivesAxesInsideTheUnitCircleAndMovesTheHandleWithinTheRadius) {
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    Vector2 drag;  // from the press point
    Vector2 axes;
    Vector2 handle;  // the handle's offset from the background's centre
  };
  // The axes are the drag over 150, shortened to length 1 when longer, and the handle sits at the
  // axes times 150. The drag of 300, 300 is 424 long, so it ends at 0.707 on both axes with the
  // handle at about 106, 106. Limiting each axis by itself would give 1, 1, which is outside the
  // unit circle.
  const Case cases[] = {
      {{75.0f, 0.0f}, {0.5f, 0.0f}, {75.0f, 0.0f}},
      {{0.0f, -150.0f}, {0.0f, -1.0f}, {0.0f, -150.0f}},
      {{600.0f, 0.0f}, {1.0f, 0.0f}, {150.0f, 0.0f}},
      {{300.0f, 300.0f}, {diagonal, diagonal}, {150.0f * diagonal, 150.0f * diagonal}},
      {{-30.0f, 45.0f}, {-0.2f, 0.3f}, {-30.0f, 45.0f}},
  };
  const Vector2 pressPoint{300.0f, 400.0f};
  EventSystem::Press(pressPoint);
  // One press serves all the cases. Each drag is measured from the press point and not from the
  // drag before it, so the order of the cases does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
    EventSystem::Drag(pressPoint + c.drag);
    Frame();
    EXPECT_NEAR(joystick->Horizontal(), c.axes.x, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), c.axes.y, 1e-4f);
    ExpectVectorNear(CentreOf(knob) - CentreOf(background), c.handle);
  }
  // The background stays where the press went down.
  ExpectVectorNear(CentreOf(background), pressPoint);
}

TEST_F(FloatingJoystickTest, ReleaseRecentresHidesAndNotifiesOnce) {
  EventSystem::Press({300.0f, 400.0f});
  EventSystem::Drag({400.0f, 400.0f});
  Frame();
  // 100 / 150 is about 0.67.
  EXPECT_GT(joystick->Horizontal(), 0.5f);
  EventSystem::Release({1000.0f, 1800.0f});  // lifted far outside its rect
  Frame();
  EXPECT_FALSE(joystick->isPressed());
  EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
  EXPECT_FALSE(BackgroundShown());
  ExpectVectorNear(CentreOf(knob), CentreOf(background));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  // No pointer is down any more, so this release must not notify again.
  EventSystem::Release();
  Frame();
  EXPECT_EQ(releases, 1);
}

TEST_F(FloatingJoystickTest, TheDeadZoneZeroesSmallPushesButTheHandleStillFollows) {
  // The zone is a fraction of the radius: 0.2 * 150 = 30 units, so the push of 15 below reads as
  // zero.
  joystick->deadZone = 0.2f;
  EventSystem::Press({300.0f, 400.0f});
  EventSystem::Drag({315.0f, 400.0f});
  Frame();
  EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
  ExpectVectorNear(CentreOf(knob) - CentreOf(background), {15.0f, 0.0f});
  EventSystem::Drag({345.0f, 400.0f});
  Frame();
  // Past the zone the value is the plain 45 / 150 = 0.3; it is not rescaled to start from zero at
  // the zone's edge.
  EXPECT_NEAR(joystick->Horizontal(), 0.3f, 1e-4f);
}

TEST_F(FloatingJoystickTest, OnePointerAtATimeAndOnlyWhenNothingCoversIt) {
  EventSystem::Press({300.0f, 400.0f}, 0);
  EventSystem::Press({700.0f, 400.0f}, 1);
  EventSystem::Drag({800.0f, 400.0f}, 1);
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
  // Pointer 1 was not accepted, so lifting it must not end the hold of pointer 0.
  EventSystem::Release(1);
  Frame();
  EXPECT_TRUE(joystick->isPressed());
  EventSystem::Release(0);
  Frame();

  // It fills the canvas and is made last, so it takes the press before the joystick can.
  Image* blocker = MakeImage("TapBlocker", nullptr, Layout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}, true);
  EventSystem::Press({300.0f, 400.0f});
  Frame();
  EXPECT_FALSE(joystick->isPressed());
  EventSystem::Release();
  blocker->gameObject()->SetActive(false);
  // Delivers the release that is still queued, so that pointer 0 does not stay down.
  Frame();
}

TEST_F(FloatingJoystickTest, DeactivatingItWhileHeldReleasesIt) {
  EventSystem::Press({300.0f, 400.0f});
  EventSystem::Drag({400.0f, 400.0f});
  Frame();
  joystick->gameObject()->SetActive(false);
  // Counted without a frame, so deactivating lets go by itself. The pointer's own release further
  // down must then add nothing, or listeners would be told twice.
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(joystick->isPressed());
  EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
  joystick->gameObject()->SetActive(true);
  EXPECT_FALSE(BackgroundShown());
  EventSystem::Release();
  Frame();
  EXPECT_EQ(releases, 1);
}

TEST_F(FloatingJoystickTest, KeysPressSteerAndReleaseItWhenNoThumbHoldsIt) {
  // Both keys together have a length of 1.41, which is cut to 1 like a long drag, leaving 0.707 on
  // each axis.
  EventSystem::SteerWithKeys({1.0f, 1.0f});
  Frame();
  EXPECT_TRUE(joystick->isPressed());
  // Keys have no press point to show the background at, so it stays hidden.
  EXPECT_FALSE(BackgroundShown());
  EXPECT_NEAR(joystick->Horizontal(), std::sqrt(0.5f), 1e-4f);
  EventSystem::SteerWithKeys({-1.0f, 0.0f});
  EventSystem::Press({300.0f, 400.0f});  // the keys hold it
  Frame();
  EXPECT_EQ(joystick->Direction(), Vector2(-1.0f, 0.0f));
  EXPECT_EQ(presses, 1);
  // The thumb did not get hold of the joystick, so lifting it changes nothing; it is the keys
  // going back to zero that release it.
  EventSystem::Release();
  EventSystem::SteerWithKeys({0.0f, 0.0f});
  Frame();
  EXPECT_FALSE(joystick->isPressed());
  EXPECT_EQ(releases, 1);

  EventSystem::Press({300.0f, 400.0f});
  EventSystem::SteerWithKeys({0.0f, 1.0f});  // now the thumb holds it
  // Zero keys let go only of what the keys hold. The thumb keeps the joystick, and as it has not
  // moved the direction is zero.
  EventSystem::SteerWithKeys({0.0f, 0.0f});
  Frame();
  EXPECT_TRUE(joystick->isPressed());
  EXPECT_EQ(joystick->Direction(), Vector2(0.0f));
}

}  // namespace
}  // namespace engine
