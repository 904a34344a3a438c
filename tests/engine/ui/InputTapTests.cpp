/*
 * Checks that observers of the EventSystem see its input and that the recorded stream can be
 * played back. Entry points such as Press and Tap only queue events; the next Frame() handles them
 * and hands them to the observers in screen points. Inject feeds such events back in, one frame's
 * worth at a time, and must lead to the same pointer callbacks. Observers belong to a scene's
 * World, so replacing the scene ends them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

using testing::Layout;
using Event = EventSystem::InputEvent;
using Kind = EventSystem::InputEvent::Kind;

// Notes each callback with the pointer and the canvas position.
class PointerLog : public Behaviour, public PointerHandler {
 public:
  std::vector<std::string> lines;

  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnDrag(const PointerEventData& d) override { Note("drag", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }

 private:
  // One string per callback lets a whole session be compared with a plain equality of lists.
  void Note(const char* what, const PointerEventData& d) {
    lines.push_back(std::string(what) + " " + std::to_string(d.pointerId) + " " + std::to_string(d.position.x) + "," +
                    std::to_string(d.position.y));
  }
};

class InputTapTest : public testing::UiTest {
 protected:
  void ObserveInto(std::vector<Event>& seen) {
    observer = EventSystem::Observe([&seen](const Event& event) { seen.push_back(event); });
  }

  // Keeps the observer connected after ObserveInto returns. Its callback refers to the caller's
  // vector, which therefore has to be alive whenever a frame runs.
  Connection observer;
};

TEST_F(InputTapTest, EveryEntryPointReachesTheTapAsScreenPointsInTheFrameItIsHandled) {
  // A half-size screen: canvas points become screen points at half scale.
  Screen::SetSize(540, 960);
  std::vector<Event> seen;
  ObserveInto(seen);

  EventSystem::Press({100.0f, 200.0f}, 1);
  EventSystem::Drag({110.0f, 210.0f}, 1);
  EventSystem::Release({120.0f, 220.0f}, 1);
  EventSystem::Release(3);
  EventSystem::Tap({300.0f, 400.0f});
  EventSystem::PointerDownAtScreen({5.0f, 6.0f}, 2);
  EventSystem::PointerMoveAtScreen({7.0f, 8.0f}, 2);
  EventSystem::PointerUpAtScreen({9.0f, 10.0f}, 2);
  EventSystem::SteerWithKeys({0.5f, -1.0f});
  EXPECT_TRUE(seen.empty()) << "queued events are seen when they are handled, not before";

  Frame();
  // The first three points are halved by the scale, while the AtScreen calls pass theirs through
  // unchanged. Release without a position arrives as Lift at zero, a Tap becomes Down and Up at
  // one point for pointer 0, and Keys carries its direction in the position.
  const std::vector<Event> expected{
      {Kind::Down, {50.0f, 100.0f}, 1}, {Kind::Move, {55.0f, 105.0f}, 1}, {Kind::Up, {60.0f, 110.0f}, 1},
      {Kind::Lift, {0.0f, 0.0f}, 3},    {Kind::Down, {150.0f, 200.0f}, 0}, {Kind::Up, {150.0f, 200.0f}, 0},
      {Kind::Down, {5.0f, 6.0f}, 2},    {Kind::Move, {7.0f, 8.0f}, 2},     {Kind::Up, {9.0f, 10.0f}, 2},
      {Kind::Keys, {0.5f, -1.0f}, 0},
  };
  EXPECT_EQ(seen, expected);
  seen.clear();
  Frame();
  EXPECT_TRUE(seen.empty()) << "each event is seen once";
}

TEST_F(InputTapTest, InjectingWhatTheTapSawGivesTheSameCallbacks) {
  // The logs are raw pointers to components owned by the scene, so the list is refilled for every
  // scene built.
  const auto build = [this](std::vector<PointerLog*>& logs) {
    logs.clear();
    Image* area = MakeImage("Area", nullptr, Layout{{0.0f, 0.0f}, {600.0f, 600.0f}}, true);
    logs.push_back(area->gameObject()->AddComponent<PointerLog>());
    Image* corner = MakeImage("Corner", nullptr, Layout{{-400.0f, 800.0f}, {200.0f, 200.0f}}, true);
    logs.push_back(corner->gameObject()->AddComponent<PointerLog>());
  };
  std::vector<PointerLog*> logs;
  build(logs);
  std::vector<std::vector<Event>> frames(3);
  // The observer captures this pointer by reference, so pointing it at another list redirects the
  // same observer to the next frame.
  std::vector<Event>* current = &frames[0];
  const Connection tap = EventSystem::Observe([&current](const Event& event) { current->push_back(event); });
  // A drag out of the area and a release where it was, a second pointer
  // tapping the corner, then a press whose release never comes.
  EventSystem::Press({540.0f, 960.0f}, 4);
  EventSystem::Drag({700.0f, 1000.0f}, 4);
  EventSystem::Tap({140.0f, 1760.0f}, 9);
  Frame();
  current = &frames[1];
  // x = 1000 is outside the area, which spans 240 to 840, yet the drag still goes to the object
  // that was pressed.
  EventSystem::Drag({1000.0f, 100.0f}, 4);
  EventSystem::Release(4);
  Frame();
  current = &frames[2];
  EventSystem::Press({600.0f, 900.0f});
  Frame();
  // The lines are copied out because the PointerLogs die with their scene.
  std::vector<std::vector<std::string>> played;
  for (PointerLog* log : logs) played.push_back(log->lines);
  ASSERT_EQ(played[0].size(), 5u) << "down, drag, drag, up and the later press";
  ASSERT_EQ(played[1].size(), 3u) << "the corner's tap";

  // The same interface in a fresh scene, fed only what the tap saw.
  scene.reset();
  // The tap ended with the old World, so the injected events are not appended to the very lists
  // being walked below.
  ResetEngineStatics();
  scene = std::make_unique<Scene>("replayed", [](Scene&) {});
  scene->Load();
  // MakeImage puts parentless objects under this member, so it has to name the new canvas before
  // build runs.
  canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  build(logs);
  for (const std::vector<Event>& frame : frames) {
    // Ticking after each recorded frame keeps events grouped as they first were.
    for (const Event& event : frame) EventSystem::Inject(event);
    Frame();
  }
  for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->lines, played[i]) << "log " << i;
  EXPECT_TRUE(EventSystem::IsPointerDown(0));
}

TEST_F(InputTapTest, SeveralObserversEachSeeEveryEventUntilTheirConnectionEnds) {
  std::vector<Event> first;
  std::vector<Event> second;
  Connection firstTap = EventSystem::Observe([&first](const Event& event) { first.push_back(event); });
  Connection secondTap = EventSystem::Observe([&second](const Event& event) { second.push_back(event); });
  EventSystem::Tap({10.0f, 10.0f});
  Frame();
  EXPECT_EQ(first.size(), 2u) << "a second observer replaces nobody";
  EXPECT_EQ(second, first);

  firstTap.Disconnect();
  EventSystem::Tap({10.0f, 10.0f});
  Frame();
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second.size(), 4u);

  // The new scene is constructed before the assignment destroys the old one, so both exist for a
  // moment.
  scene = std::make_unique<Scene>("fresh", [](Scene&) {});
  scene->Load();
  EXPECT_FALSE(secondTap.connected()) << "the old scene's World took its observers with it";
  EventSystem::Tap({10.0f, 10.0f});
  Frame();
  EXPECT_EQ(second.size(), 4u);
}

}  // namespace
}  // namespace engine
