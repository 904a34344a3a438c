/*
 * Tests event channels on their own first, then the EventManager component, which sends through
 * static channels shared by the whole game. A channel calls its listeners in order of connection,
 * and the EventConnection that Connect returns owns the subscription, so each test keeps it in a
 * variable for as long as the listener should live. The scene tests load a scene, tick it so that
 * starts and destructions take effect, and then read listenerCount or the gameEvents list filled
 * by the fixture's recorder. Static channels outlive a scene, so what a reload or a destruction
 * leaves in them is what these tests measure.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "tests/game/GameTestScene.h"

namespace {

using Orvik::EarningCollectionEventType;
using Orvik::EventManager;
using Orvik::GameEventType;
using Orvik::UIRefreshType;

TEST(EventChannel, CallsListenersInSubscriptionOrderAndNestedSendsAtOnce) {
  Orvik::GameEvent channel;
  std::vector<std::string> calls;
  // The connection must be kept in a variable: as an unnamed temporary it would end at the
  // semicolon and take the listener with it.
  const Orvik::EventConnection first = channel.Connect([&](GameEventType type) {
    calls.push_back("first " + Orvik::ToString(type));
    // The nested send runs to its end inside the first listener, so the second one hears
    // HideGameMenu before the PrepareForBattle that caused it. The check on the type keeps the
    // nested send from starting another one without end.
    if (type == GameEventType::PrepareForBattle) channel.Invoke(GameEventType::HideGameMenu);
  });
  const Orvik::EventConnection second =
      channel.Connect([&](GameEventType type) { calls.push_back("second " + Orvik::ToString(type)); });

  channel.Invoke(GameEventType::PrepareForBattle);

  EXPECT_EQ(calls, (std::vector<std::string>{"first PrepareForBattle", "first HideGameMenu",
                                             "second HideGameMenu", "second PrepareForBattle"}));
}

TEST(EventChannel, AConnectionEndsItsListenerWhenItGoes) {
  Orvik::GameEvent channel;
  int calls = 0;
  // Declared outside the block so that it outlives scoped, from which it takes over the
  // subscription.
  Orvik::EventConnection moved;
  {
    Orvik::EventConnection scoped = channel.Connect([&](GameEventType) { ++calls; });
    EXPECT_TRUE(scoped.connected());
    // After the move, the end of the block destroys only an empty connection, so the listener
    // stays in the channel.
    moved = std::move(scoped);
    EXPECT_FALSE(scoped.connected());  // NOLINT: a moved-from connection is empty
  }
  channel.Invoke(GameEventType::None);
  EXPECT_EQ(calls, 1) << "the moved connection still holds the listener";

  // Assigning an empty connection over a held one ends the held subscription: calls stays at 1 and
  // the channel is left with no listener.
  moved = Orvik::EventConnection();
  channel.Invoke(GameEventType::None);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(channel.listenerCount(), 0u);

  // Here the subscription is ended from the channel's side, and the connection has to notice it
  // although nobody touched it.
  Orvik::EventConnection cleared = channel.Connect([&](GameEventType) { ++calls; });
  channel.Clear();
  EXPECT_FALSE(cleared.connected());
  EXPECT_FALSE(channel.Connect(nullptr).connected()) << "an empty listener is not connected";

  Orvik::EventConnection outlives;
  {
    // The lifetimes are reversed here: the channel dies first, so a connection must be able to
    // tell that its channel is gone before it tries to reach it.
    Orvik::GameEvent shortLived;
    outlives = shortLived.Connect([&](GameEventType) { ++calls; });
  }
  EXPECT_FALSE(outlives.connected());
  outlives.Disconnect();  // its channel is gone: nothing to do
}

// Listeners that connect and disconnect others, and themselves, while a send
// runs: an added one is first called by the next send, a removed one is not
// called after its removal, and every remaining one is called once.
TEST(EventChannel, ConnectingAndDisconnectingDuringASendIsWellDefined) {
  Orvik::GameEvent channel;
  std::vector<std::string> calls;
  // Both are declared ahead of the listeners that capture them by reference, and are filled in
  // below before the first Invoke reads them.
  Orvik::EventConnection selfRemoving;
  Orvik::EventConnection removedByFirst;
  std::vector<Orvik::EventConnection> added;

  const Orvik::EventConnection first = channel.Connect([&](GameEventType) {
    calls.push_back("first");
    // In the second send this connection is already empty, so disconnecting it again has to be
    // harmless.
    removedByFirst.Disconnect();
    for (int i = 0; i < 100; ++i) {  // the storage grows under the running send
      // Only the listener with i 0 writes to calls, so a single entry shows whether the added ones
      // ran. i is captured by value because the loop has ended by the time they are called.
      added.push_back(channel.Connect([&calls, i](GameEventType) {
        if (i == 0) calls.push_back("added");
      }));
    }
  });
  selfRemoving = channel.Connect([&](GameEventType) {
    calls.push_back("self-removing");
    // This drops the subscription of the very lambda that is running. Its captures must stay alive
    // until it returns, since the next line still reaches calls through them.
    selfRemoving = Orvik::EventConnection();  // frees nothing under the running call
    calls.push_back("self-removing still runs");
  });
  removedByFirst = channel.Connect([&](GameEventType) { calls.push_back("removed"); });
  const Orvik::EventConnection last = channel.Connect([&](GameEventType) { calls.push_back("last"); });

  channel.Invoke(GameEventType::None);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self-removing", "self-removing still runs", "last"}));
  // Four listeners were connected before the send; two left during it and 100 joined: 4 - 2 + 100
  // = 102.
  EXPECT_EQ(channel.listenerCount(), 102u);

  calls.clear();
  // Keeps the added listener with i 0, the one that writes to calls. That leaves 102 - 99 = 3
  // listeners, and the send below adds 100 more through first, which makes 103.
  added.resize(1);  // 99 disconnect
  channel.Invoke(GameEventType::None);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "added"}));
  EXPECT_EQ(channel.listenerCount(), 103u) << "first, last, the one kept and 100 more from this send";
}

TEST(EventChannel, ClearDuringASendStopsTheDroppedListenersAtOnce) {
  Orvik::UIRefreshEvent channel;
  int dropped = 0;
  int fresh = 0;
  Orvik::EventConnection freshConnection;
  const Orvik::EventConnection clearing = channel.Connect([&](UIRefreshType) {
    // Clear also drops the listener that is calling it. The lambda goes on to use its captures on
    // the next line, so the channel must not destroy it before it returns.
    channel.Clear();
    freshConnection = channel.Connect([&](UIRefreshType) { ++fresh; });
  });
  const Orvik::EventConnection droppedConnection = channel.Connect([&](UIRefreshType) { ++dropped; });

  channel.Invoke(UIRefreshType::Earnings);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(fresh, 0);
  // The clearing listener went with its own Clear, so only the fresh one is left, and the second
  // send reaches it without clearing again.
  EXPECT_EQ(channel.listenerCount(), 1u);

  channel.Invoke(UIRefreshType::Earnings);
  EXPECT_EQ(fresh, 1);
}

TEST(UIRefreshTypeFlags, BitwiseOperatorsAndFlagTest) {
  const UIRefreshType both = UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter;
  // The two flags share no bit, so together they give 2 + 4 = 6.
  EXPECT_EQ(static_cast<int32_t>(both), 6);
  EXPECT_EQ(both & UIRefreshType::Earnings, UIRefreshType::Earnings);
  EXPECT_EQ(static_cast<int32_t>(UIRefreshType::Earnings & UIRefreshType::DidUpgradeCharacter), 0);
  EXPECT_EQ(both ^ UIRefreshType::Earnings, UIRefreshType::DidUpgradeCharacter);
  // Taking the None bit out of All leaves exactly the three other flags, so All holds no bit
  // beyond those four.
  EXPECT_EQ(UIRefreshType::All & ~UIRefreshType::None,
            UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter | UIRefreshType::RefreshBattleBars);

  EXPECT_TRUE(Orvik::HasFlag(both, UIRefreshType::Earnings));
  EXPECT_TRUE(Orvik::HasFlag(both, UIRefreshType::DidUpgradeCharacter));
  EXPECT_FALSE(Orvik::HasFlag(both, UIRefreshType::None));  // None is a bit of its own, 1
  // HasFlag wants every bit of the flag and not just an overlap: Earnings is part of All but does
  // not cover it.
  EXPECT_FALSE(Orvik::HasFlag(UIRefreshType::Earnings, UIRefreshType::All));
  EXPECT_TRUE(Orvik::HasFlag(UIRefreshType::All, UIRefreshType::RefreshBattleBars));
}

TEST(EventNames, ToStringGivesTheEnumeratorName) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // A value without a name prints as its number, such as 77 or 16. Combined flags are joined with
  // a bar, yet All prints its own name instead of the list of its flags. 0 is not None, which has
  // a bit of its own, so it prints as a number too.
  const Case cases[] = {
      {Orvik::ToString(GameEventType::ActivateTapBlocker), "ActivateTapBlocker"},
      {Orvik::ToString(GameEventType::PlayerDidUpgrade), "PlayerDidUpgrade"},
      {Orvik::ToString(static_cast<GameEventType>(77)), "77"},
      {Orvik::ToString(EarningCollectionEventType::DidCompleteLevelEndEarnings), "DidCompleteLevelEndEarnings"},
      {Orvik::ToString(EarningCollectionEventType::RehreshMergeManagerSlots), "RehreshMergeManagerSlots"},
      {Orvik::ToString(UIRefreshType::None), "None"},
      {Orvik::ToString(UIRefreshType::All), "All"},
      {Orvik::ToString(UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter), "Earnings|DidUpgradeCharacter"},
      {Orvik::ToString(static_cast<UIRefreshType>(0)), "0"},
      {Orvik::ToString(static_cast<UIRefreshType>(16)), "16"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

class EventManagerTest : public OrvikTest::GameTestScene {};

// A component that listens as the game's components do: it connects when it
// wakes and keeps the connection as a member.
class CountingListener : public engine::Behaviour {
 public:
  // Static, so that it can still be read once the component is gone. It also lasts from test to
  // test, so a test has to set it to 0 first.
  static inline int heard = 0;

 protected:
  void Awake() override {
    // The lambda captures nothing of the component, so a call that came after the destruction
    // would raise heard and fail the test instead of reading freed memory.
    _connection = EventManager::gameEvent.Connect([](GameEventType) { ++heard; });
  }

 private:
  // Destroyed along with the component, which is what ends the subscription; the class needs no
  // clean-up code of its own.
  Orvik::EventConnection _connection;
};

TEST_F(EventManagerTest, ADestroyedListenerIsNotCalledAndLeavesNoListener) {
  CountingListener::heard = 0;
  engine::GameObject* listener = nullptr;
  LoadScene([&](engine::Scene&) {
    listener = engine::GameObject::Create("Listener");
    listener->AddComponent<CountingListener>();
  });
  // The fixture's recorder may listen on this channel too, so the test compares against this count
  // and expects one less, not a fixed number.
  const size_t withListener = EventManager::gameEvent.listenerCount();
  EventManager::gameEvent.Invoke(GameEventType::ShowGameMenu);
  EXPECT_EQ(CountingListener::heard, 1);

  engine::Destroy(listener);
  // The tick lets the destruction take effect before the next send.
  Tick();

  EventManager::gameEvent.Invoke(GameEventType::ShowGameMenu);
  EXPECT_EQ(CountingListener::heard, 1);
  EXPECT_EQ(EventManager::gameEvent.listenerCount(), withListener - 1);
}

// The Engine component subscribes on its start; a reload destroys it and
// starts a new one. With or without an EventManager to empty the channels,
// the count of listeners stays what one scene has.
TEST_F(EventManagerTest, AReloadLeavesNoExtraListener) {
  for (const bool withEventManager : {false, true}) {
    SCOPED_TRACE(withEventManager ? "with an EventManager" : "without an EventManager");
    LoadScene([withEventManager](engine::Scene&) {
      engine::GameObject::Create("Engine")->AddComponent<Orvik::Engine>();
      if (withEventManager) engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    });
    // Takes the test's own listener out of the channel, so that the count below is the Engine's
    // alone.
    gameEventRecorder.Disconnect();
    Tick();
    ASSERT_EQ(EventManager::gameEvent.listenerCount(), 1u) << "the Engine's own";

    for (int reload = 0; reload < 3; ++reload) {
      // A listener that outlived its scene would raise the count to 2 on the first reload and by
      // one more on each later one. A channel emptied after the Engine had connected would give 0.
      scene->Reload();
      Tick();
      EXPECT_EQ(EventManager::gameEvent.listenerCount(), 1u) << "after reload " << reload + 1;
    }
  }
}

TEST_F(EventManagerTest, TheMainSceneReloadedKeepsItsListeners) {
  ASSERT_TRUE(LoadMainScene());
  // The recorder belongs to the test and not to the scene, so a reload would not connect it again,
  // and counting it could make the two counts differ.
  gameEventRecorder.Disconnect();
  Tick(2);
  const size_t listeners = EventManager::gameEvent.listenerCount();
  // With no listeners at all, the comparison after the reload would be 0 against 0 and prove
  // nothing.
  ASSERT_GT(listeners, 0u);

  scene->Reload();
  Tick(2);
  EXPECT_EQ(EventManager::gameEvent.listenerCount(), listeners);
}

TEST_F(EventManagerTest, SendEventReachesEachChannel) {
  LoadScene([](engine::Scene&) { engine::GameObject::Create("EventManager")->AddComponent<EventManager>(); });
  ASSERT_NE(EventManager::Instance, nullptr);
  std::vector<UIRefreshType> refreshes;
  std::vector<EarningCollectionEventType> earnings;
  // Connected only after the scene has loaded, because an EventManager that joins a scene empties
  // the channels and would drop earlier listeners.
  const Orvik::EventConnection refreshListener =
      EventManager::uiRefreshEvent.Connect([&](UIRefreshType type) { refreshes.push_back(type); });
  const Orvik::EventConnection earningsListener =
      EventManager::earningCollectionEvent.Connect([&](EarningCollectionEventType type) { earnings.push_back(type); });

  // A value nobody acts on is still delivered.
  EventManager::Instance->SendEvent(GameEventType::ShowMergeManager);
  // Combined flags travel as one send with one value; they are not split into a call per flag.
  EventManager::Instance->SendEvent(UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter);
  EventManager::Instance->SendEvent(EarningCollectionEventType::DidCompleteLevelEndEarnings);

  EXPECT_EQ(gameEvents, std::vector<GameEventType>{GameEventType::ShowMergeManager});
  EXPECT_EQ(refreshes, std::vector<UIRefreshType>{UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter});
  EXPECT_EQ(earnings, std::vector<EarningCollectionEventType>{EarningCollectionEventType::DidCompleteLevelEndEarnings});
}

TEST_F(EventManagerTest, SecondManagerKeepsTheFirstAsInstanceButReplacesTheChannels) {
  LoadScene([](engine::Scene&) { engine::GameObject::Create("EventManager")->AddComponent<EventManager>(); });
  EventManager* first = EventManager::Instance;
  ASSERT_NE(first, nullptr);
  int earlier = 0;
  const Orvik::EventConnection refreshListener = EventManager::uiRefreshEvent.Connect([&](UIRefreshType) { ++earlier; });
  const Orvik::EventConnection earningsListener =
      EventManager::earningCollectionEvent.Connect([&](EarningCollectionEventType) { ++earlier; });

  engine::GameObject* other = engine::GameObject::Create("Other");
  // The second manager gives way to the first, but its arrival still replaces the static channels.
  // Instance is unchanged while the listeners connected so far are gone, the fixture's recorder
  // among them.
  other->AddComponent<EventManager>();
  Tick();

  EXPECT_EQ(EventManager::Instance, first);
  EXPECT_EQ(other->GetComponent<EventManager>(), nullptr) << "the second one removes its own component";
  EXPECT_EQ(EventManager::gameEvent.listenerCount(), 0u);
  // One send per channel: the game event would show in gameEvents, the other two would raise
  // earlier.
  first->SendEvent(GameEventType::HideGameMenu);
  first->SendEvent(UIRefreshType::Earnings);
  first->SendEvent(EarningCollectionEventType::DidCompleteLevelEndEarnings);
  EXPECT_TRUE(gameEvents.empty());
  EXPECT_EQ(earlier, 0);

  int later = 0;
  // A listener connected after the replacement is reached through the first manager, so that
  // manager sends on the current channels and not on the ones it started with.
  const Orvik::EventConnection laterListener = EventManager::gameEvent.Connect([&](GameEventType) { ++later; });
  first->SendEvent(GameEventType::HideGameMenu);
  EXPECT_EQ(later, 1);
}

TEST_F(EventManagerTest, DestroyingTheInstanceDropsTheSceneListeners) {
  LoadScene([](engine::Scene&) { engine::GameObject::Create("EventManager")->AddComponent<EventManager>(); });
  // Fetched before the destruction, as Instance is null afterwards.
  engine::GameObject* owner = EventManager::Instance->gameObject();

  engine::Destroy(owner);
  Tick();

  EXPECT_EQ(EventManager::Instance, nullptr);
  // Sent on the static channel directly, since no instance is left to call SendEvent on.
  EventManager::gameEvent.Invoke(GameEventType::ShowGameMenu);
  EXPECT_TRUE(gameEvents.empty());
}

}  // namespace
