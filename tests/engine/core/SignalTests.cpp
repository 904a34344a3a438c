/*
 * Checks how long a listener stays connected, what a send does when listeners change the list
 * under it, and how an exception from one listener is contained. Listeners append to a local
 * vector, so each test compares every call in order. A Connection disconnects its listener when it
 * goes out of scope, which is why the tests keep them in variables; a listener added for an owner
 * object ends with that object instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"

namespace {

using engine::Connection;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Signal;

class SignalTest : public coretest::CoreTest {};

TEST_F(SignalTest, ListenersLastAsLongAsTheirConnectionOrTheirOwner) {
  Signal<int> signal("values");
  std::vector<int> heard;
  Connection first = signal.Connect([&](int v) { heard.push_back(v); });
  GameObject* owner = GameObject::Create("Owner");
  // Times ten tells the owner's listener apart from the first one in the same list.
  signal.AddListener(owner, [&](int v) { heard.push_back(v * 10); });
  signal.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));

  first.Disconnect();
  EXPECT_FALSE(first.connected());
  engine::DestroyImmediate(owner);
  EXPECT_EQ(signal.listenerCount(), 0u);
  signal.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));
  {
    // Disconnected again at the closing brace, so the value 3 is never heard.
    Connection scoped = signal.Connect([&](int v) { heard.push_back(v); });
  }
  signal.Invoke(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));
}

TEST_F(SignalTest, ListenersMayChangeTheListWhileItRuns) {
  Signal<> signal("changes");
  std::vector<int> heard;
  Connection second;
  Connection added;
  // In the first send this listener notes 1, removes second before its turn and adds another,
  // which has to wait: {1}. The second send reaches both that are left: {1, 1, 3}.
  Connection first = signal.Connect([&] {
    heard.push_back(1);
    second.Disconnect();
    // The check keeps the second send from connecting it anew.
    if (!added.connected()) added = signal.Connect([&] { heard.push_back(3); });
  });
  second = signal.Connect([&] { heard.push_back(2); });
  signal.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1}));
  signal.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 3}));
}

// A throwing listener is logged with the signal's name (and its owner's),
// the listeners after it still run, and nothing escapes the send.
TEST_F(SignalTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  GameObject* button = GameObject::Create("PlayButton");
  Signal<int> signal("onClick", button);
  std::vector<std::string> heard;
  Connection before = signal.Connect([&](int) { heard.push_back("before"); });
  Connection thrower = signal.Connect([&](int) -> void { throw std::runtime_error("boom"); });
  // Sends again from inside a send. The inner send runs to its end before the outer one goes on,
  // so after 1 comes before after 0. Only depth 0 does this, which ends the recursion.
  Connection nested = signal.Connect([&](int depth) {
    heard.push_back("nested " + std::to_string(depth));
    if (depth == 0) signal.Invoke(1);
  });
  Connection after = signal.Connect([&](int depth) { heard.push_back("after " + std::to_string(depth)); });

  LogCapture log;
  EXPECT_NO_THROW(signal.Invoke(0));
  EXPECT_EQ(heard, (std::vector<std::string>{"before", "nested 0", "before", "nested 1", "after 1", "after 0"}));
  // One line for each of the two sends, as the thrower was reached in both.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>(2, "onClick listener of PlayButton stopped by an exception: boom")));
}

// After a send that met a throwing listener, removed listeners are still
// released: a thousand connect and disconnect cycles leave none of their
// captures alive and the list does not grow.
TEST_F(SignalTest, RemovedListenersAreReleasedAfterAThrowingListener) {
  Signal<> signal("gameEvent");
  Connection thrower = signal.Connect([]() -> void { throw std::logic_error("listener failed"); });
  {
    LogCapture log;
    signal.Invoke();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gameEvent listener stopped by an exception: listener failed"));
  }
  // Each listener holds a copy of this pointer, so a use count of 1 means that only this variable
  // is left.
  const auto capture = std::make_shared<int>(0);
  for (int i = 0; i < 1000; ++i) {
    Connection connection = signal.Connect([capture] { ++*capture; });
  }
  EXPECT_EQ(capture.use_count(), 1) << "every disconnected listener's captures are released";
  EXPECT_EQ(signal.releasePendingCount(), 0u);
  // The thrower alone: an exception does not disconnect its listener.
  EXPECT_EQ(signal.listenerCount(), 1u);
}

}  // namespace
