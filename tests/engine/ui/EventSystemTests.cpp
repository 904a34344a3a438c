/*
 * Checks how queued pointer input reaches controls: which graphic a point hits, who receives the
 * press, drags, release and click, and what a throwing handler does to the rest. Press, Drag,
 * Release and Tap only queue events and Frame() delivers them, so a test queues input, runs a
 * frame and then reads counters or notes; raycast queries answer at once. Positions are canvas
 * points, not pixels. A pointer belongs to the target it went down on until it is lifted, even
 * when it is dragged elsewhere.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::ExpectVectorNear;
using testing::Layout;

// Writes down what it is told, for the order of pointer callbacks.
class PointerNotes : public Behaviour, public PointerHandler {
 public:
  // The two lists grow together, so data[i] belongs to notes[i]. Clear both or neither, or the
  // indices no longer match.
  std::vector<std::string> notes;
  std::vector<PointerEventData> data;

  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnDrag(const PointerEventData& d) override { Note("drag", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }

 private:
  void Note(const char* what, const PointerEventData& d) {
    notes.emplace_back(what);
    data.push_back(d);
  }
};

// A touch area whose click handler fails.
class FailingTapArea : public Behaviour, public PointerHandler {
 public:
  // Both counters go up before anything is thrown, so they tell how often a callback was called,
  // not how often it succeeded.
  int presses = 0;
  int clicks = 0;

  void OnPointerDown(const PointerEventData&) override { ++presses; }
  void OnPointerClick(const PointerEventData&) override {
    ++clicks;
    throw std::runtime_error("tap failed");
  }
};

class EventSystemTest : public testing::UiTest {
 protected:
  // The middle of the canvas: where every test's controls sit.
  static constexpr Vector2 kCentre{540.0f, 960.0f};
};

TEST_F(EventSystemTest, ATapIsHandledAtTheNextFramesInputPhase) {
  int clicks = 0;
  MakeButton("PlayBtn", nullptr, Layout{{0.0f, 0.0f}, {300.0f, 120.0f}}, &clicks);
  EventSystem::Tap(kCentre);
  // A tap is a press and a release, hence two events, and no click happens until a frame runs.
  EXPECT_EQ(EventSystem::queuedEventCount(), 2u);
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::queuedEventCount(), 0u);
  // The button reaches from 900 to 1020 in height, so 1100 misses it by 80 units.
  EventSystem::Tap({540.0f, 1100.0f});  // beside it
  Frame();
  EXPECT_EQ(clicks, 1);
}

// A handler that throws is logged; the rest of the frame's input is still
// delivered, and nothing is delivered again in a later frame.
TEST_F(EventSystemTest, AFailingHandlerLosesNoInputAndRepeatsNone) {
  Image* area = MakeImage("TouchArea", nullptr, Layout{{0.0f, -400.0f}, {300.0f, 120.0f}}, true);
  auto* failing = area->gameObject()->AddComponent<FailingTapArea>();
  int clicks = 0;
  Button* button = MakeButton("PlayBtn", nullptr, Layout{{0.0f, 0.0f}, {300.0f, 120.0f}}, &clicks);
  // This listener comes on top of the one that counts in clicks; its exception must not cost that
  // one its call.
  button->onClick.AddListener(button, []() -> void { throw std::runtime_error("click failed"); });
  std::vector<EventSystem::InputEvent> seen;
  const Connection tap = EventSystem::Observe([&seen](const EventSystem::InputEvent& event) { seen.push_back(event); });

  LogCapture log;
  EventSystem::Tap({540.0f, 560.0f});  // the touch area
  EventSystem::Tap(kCentre);           // the button, in the same frame
  Frame();
  EXPECT_EQ(failing->clicks, 1);
  EXPECT_EQ(clicks, 1) << "the tap after the failing one is delivered in the same frame";
  // Exceptions are caught per callback and logged in the order of the taps, with the object's
  // name. The texts are compared whole, so a change to the log wording has to be made here too.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"OnPointerClick of TouchArea stopped by an exception: tap failed",
                                      "onClick listener of PlayBtn stopped by an exception: click failed"}));
  EventSystem::Tap({100.0f, 100.0f});  // later input, on nothing
  // An event left in the queue by an exception would show up in these two frames as a second press
  // or click.
  Frame();
  Frame();
  EXPECT_EQ(failing->presses, 1);
  EXPECT_EQ(failing->clicks, 1) << "each tap is delivered once";
  EXPECT_EQ(clicks, 1);
  // Three taps of two events each make six; the tap that hit nothing counts as well.
  EXPECT_EQ(seen.size(), 6u) << "the observer sees each event once";
  EXPECT_FALSE(EventSystem::IsPointerDown(0));
}

TEST_F(EventSystemTest, LabelsAndDecorationsAboveAButtonLetTheTapThrough) {
  int clicks = 0;
  Button* button = MakeButton("SettingsBtn", nullptr, Layout{{0.0f, 0.0f}, {300.0f, 120.0f}}, &clicks);
  auto* label = MakeRect("Label", button->transform())->gameObject()->AddComponent<Text>();
  label->text("SETTINGS");
  // The last argument of MakeImage says whether the image is a raycast target. With false the
  // sparkle covers the button but is skipped by the search.
  MakeImage("Sparkle", nullptr, Layout{{0.0f, 0.0f}, {600.0f, 600.0f}}, false);  // a later sibling, on top

  EXPECT_EQ(EventSystem::TopTargetAt(kCentre), button->targetGraphic());
  EventSystem::Tap(kCentre);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheTopMostTargetTakesTheTapLaterSiblingsAndHigherCanvasesFirst) {
  int backClicks = 0;
  int frontClicks = 0;
  Button* back = MakeButton("Back", nullptr, Layout{{0.0f, 0.0f}, {400.0f, 400.0f}}, &backClicks);
  Button* front = MakeButton("Front", nullptr, Layout{{100.0f, 0.0f}, {400.0f, 400.0f}}, &frontClicks);
  // Across, Back covers 340 to 740, Front 440 to 840 and this child 390 to 490. At 540 both
  // buttons overlap without the child; at 420 the child lies over Back and Front is not there.
  Image* child = MakeImage("BackChild", back->transform(), Layout{{-100.0f, 0.0f}, {100.0f, 100.0f}}, true);

  EXPECT_EQ(EventSystem::RaycastAll(kCentre),
            (std::vector<Graphic*>{front->targetGraphic(), back->targetGraphic()}));
  EXPECT_EQ(EventSystem::TopTargetAt({420.0f, 960.0f}), child);  // a child is above its parent
  EventSystem::Tap(kCentre);
  EventSystem::Tap({420.0f, 960.0f});  // the child bubbles up to its button
  Frame();
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);

  // A second canvas sorted above the first takes the point, whatever the order they were made in.
  auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
  Image* sheet = MakeImage("Sheet", overlay->transform(), Layout{{0.0f, 0.0f}, {1080.0f, 1920.0f}}, true);
  // At -1 the overlay sorts below the fixture's canvas although it was made later, and at 5 above
  // it. The new order counts in the next query, without a frame.
  overlay->sortingOrder(-1);
  EXPECT_EQ(EventSystem::TopTargetAt(kCentre), front->targetGraphic());
  overlay->sortingOrder(5);
  EXPECT_EQ(EventSystem::TopTargetAt(kCentre), sheet);
}

TEST_F(EventSystemTest, ATapBlockerSwallowsTapsUntilItIsDeactivated) {
  int clicks = 0;
  MakeButton("NoThanksBtn", nullptr, Layout{{0.0f, 0.0f}, {300.0f, 120.0f}}, &clicks);
  // Anchors from 0, 0 to 1, 1 with a size of zero fill the whole canvas, and being made last puts
  // it above the button.
  Image* blocker = MakeImage("TapBlocker", nullptr,
                             Layout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}, true);
  // A fully transparent image still blocks: the hit test does not look at alpha.
  blocker->color(Color::clear);
  EventSystem::Tap(kCentre);
  Frame();
  EXPECT_EQ(clicks, 0);
  blocker->gameObject()->SetActive(false);
  EventSystem::Tap(kCentre);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupsLetTapsThroughOrLockTheirButtons) {
  int underClicks = 0;
  int panelClicks = 0;
  MakeButton("Under", nullptr, Layout{{0.0f, 0.0f}, {300.0f, 120.0f}}, &underClicks);
  RectTransform* panel = MakeRect("Panel", nullptr, Layout{{0.0f, 0.0f}, {600.0f, 600.0f}});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Button* panelButton = MakeButton("Over", panel->transform(), Layout{{0.0f, 0.0f}, {300.0f, 120.0f}}, &panelClicks);

  // blocksRaycasts decides whether the panel's graphics are found at all, interactable whether a
  // button that was found clicks. When locked, the panel's button still takes the tap, so Under
  // gets nothing either; when see-through, the search passes the panel by and reaches Under.
  struct Case {
    const char* name;
    bool blocksRaycasts;
    bool interactable;
    int under, panel;
  };
  for (const Case& c : {Case{"open", true, true, 0, 1}, Case{"locked: swallowed, not clicked", true, false, 0, 0},
                        Case{"see-through", false, true, 1, 0}}) {
    SCOPED_TRACE(c.name);
    underClicks = panelClicks = 0;
    group->blocksRaycasts(c.blocksRaycasts);
    group->interactable(c.interactable);
    EventSystem::Tap(kCentre);
    Frame();
    EXPECT_EQ(underClicks, c.under);
    EXPECT_EQ(panelClicks, c.panel);
  }
  // The button takes the group's lock into account and changes its tint at once, with no frame in
  // between.
  group->interactable(false);
  EXPECT_FALSE(panelButton->IsInteractable());
  EXPECT_EQ(panelButton->targetGraphic()->tintColor(), panelButton->disabledColor);
  group->interactable(true);
  EXPECT_EQ(panelButton->targetGraphic()->tintColor(), panelButton->normalColor);
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  int leftClicks = 0;
  int rightClicks = 0;
  Button* left = MakeButton("Left", nullptr, Layout{{-200.0f, 0.0f}, {300.0f, 120.0f}}, &leftClicks);
  MakeButton("Right", nullptr, Layout{{200.0f, 0.0f}, {300.0f, 120.0f}}, &rightClicks);
  // Left covers 190 to 490 across and Right 590 to 890, so each point hits just one button.
  const Vector2 onLeft{340.0f, 960.0f};
  const Vector2 onRight{740.0f, 960.0f};

  EventSystem::Press(onLeft);
  Frame();
  EXPECT_TRUE(left->isPressed());
  EXPECT_EQ(left->targetGraphic()->tintColor(), left->pressedColor);
  EventSystem::Release(onRight);
  Frame();
  EXPECT_FALSE(left->isPressed());
  EXPECT_EQ(leftClicks + rightClicks, 0);

  // Out and back in before the release still clicks.
  EventSystem::Press(onLeft);
  EventSystem::Drag(onRight);
  EventSystem::Drag(onLeft);
  // Release() without a position lifts the pointer where it last was, here back on Left. The four
  // events are delivered in order within one frame.
  EventSystem::Release();
  Frame();
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(rightClicks, 0);

  // A button deactivated while held gets neither the release nor a click.
  EventSystem::Press(onLeft);
  Frame();
  left->gameObject()->SetActive(false);
  EventSystem::Release(onLeft);
  Frame();
  // The release went by while the button was inactive; coming back, it must not still count as
  // held.
  left->gameObject()->SetActive(true);
  EXPECT_EQ(leftClicks, 1);
  EXPECT_FALSE(left->isPressed());

  left->interactable(false);
  EventSystem::Tap(onLeft);
  Frame();
  EXPECT_EQ(leftClicks, 1);
}

TEST_F(EventSystemTest, TheHandlerGetsPressDragsAndReleaseWithCanvasPositions) {
  Image* area = MakeImage("Area", nullptr, Layout{{0.0f, 0.0f}, {600.0f, 600.0f}}, true);
  auto* notes = area->gameObject()->AddComponent<PointerNotes>();
  // Pointer 1 goes down inside and is dragged out; it is still the area's.
  EventSystem::Press(kCentre, 1);
  // The area covers 240 to 840 across and 660 to 1260 up, so this drag stays inside and the next
  // one leaves it.
  EventSystem::Drag({600.0f, 900.0f}, 1);
  EventSystem::Drag({1000.0f, 100.0f}, 1);
  EventSystem::Drag({0.0f, 0.0f}, 2);  // another pointer, never down
  EventSystem::Release(1);
  Frame();
  // No click follows the up, because the pointer was lifted outside the area.
  EXPECT_EQ(notes->notes, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  // Refers into the vector, so it must not be read after data is cleared below.
  const PointerEventData& drag = notes->data[1];
  EXPECT_EQ(drag.pointerId, 1);
  ExpectVectorNear(drag.position, {600.0f, 900.0f});
  ExpectVectorNear(drag.pressPosition, kCentre);
  // The step from the pointer's previous position, which here is the press: 600 - 540 and 900 -
  // 960.
  ExpectVectorNear(drag.delta, {60.0f, -60.0f});
  EXPECT_EQ(drag.pressTarget, area);
  // Release(1) names only the pointer, so the up event carries the position of its last drag.
  ExpectVectorNear(notes->data[3].position, {1000.0f, 100.0f});
  EXPECT_FALSE(EventSystem::IsPointerDown(1));

  // On a half-size screen canvas points still mean the same place.
  Screen::SetSize(540, 960);
  notes->notes.clear();
  notes->data.clear();
  // The scale is now 0.5, yet the canvas still measures 1080 by 1920 units. Read as pixels, 820
  // would lie off the 540 wide screen; in canvas units it is inside the area, which ends at 840,
  // and 850 further down just misses.
  EventSystem::Tap({820.0f, 960.0f});
  Frame();
  EXPECT_EQ(notes->notes, (std::vector<std::string>{"down", "up", "click"}));
  ExpectVectorNear(notes->data[0].position, {820.0f, 960.0f});
  EXPECT_EQ(EventSystem::TopTargetAt({850.0f, 960.0f}), nullptr);
}

}  // namespace
}  // namespace engine
