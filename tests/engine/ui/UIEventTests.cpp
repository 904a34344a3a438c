/*
 * Checks how long a UIEvent listener lives, and what Invoke does when a listener changes the list
 * while it runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/UIEvent.h"

namespace engine {
namespace {

class UIEventTest : public testing::UiTest {};

TEST_F(UIEventTest, ListenersLastAsLongAsTheirConnectionOrTheirOwner) {
  UIEvent<int> event;
  std::vector<int> heard;
  UIConnection first = event.Connect([&](int v) { heard.push_back(v); });
  GameObject* owner = GameObject::Create("Owner");
  // The factor of 10 tells this listener's entries from those of the first.
  event.AddListener(owner, [&](int v) { heard.push_back(v * 10); });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));

  first.Disconnect();
  EXPECT_FALSE(first.connected());
  DestroyImmediate(owner);
  EXPECT_EQ(event.listenerCount(), 0u);
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));
  {
    // Leaving the block destroys the connection, which also removes the listener.
    UIConnection scoped = event.Connect([&](int v) { heard.push_back(v); });
  }
  event.Invoke(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));
}

TEST_F(UIEventTest, ListenersMayChangeTheListWhileItRuns) {
  UIEvent<> event;
  std::vector<int> heard;
  UIConnection second;
  UIConnection added;
  // A listener disconnected before its turn is skipped in the same Invoke, and one added meanwhile
  // waits for the next. The first call therefore records 1 alone, and the second adds 1 and 3.
  UIConnection first = event.Connect([&] {
    heard.push_back(1);
    second.Disconnect();
    if (!added.connected()) added = event.Connect([&] { heard.push_back(3); });
  });
  second = event.Connect([&] { heard.push_back(2); });
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1}));
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 3}));
}

}  // namespace
}  // namespace engine
