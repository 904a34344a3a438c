#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
  channel.AddListener([&](GameEventType type) {
    calls.push_back("first " + Orvik::ToString(type));
    if (type == GameEventType::PrepareForBattle) channel.Invoke(GameEventType::HideGameMenu);
  });
  channel.AddListener([&](GameEventType type) { calls.push_back("second " + Orvik::ToString(type)); });

  channel.Invoke(GameEventType::PrepareForBattle);

  EXPECT_EQ(calls, (std::vector<std::string>{"first PrepareForBattle", "first HideGameMenu",
                                             "second HideGameMenu", "second PrepareForBattle"}));
}

TEST(EventChannel, ListenerAddedDuringASendHearsFromTheNextSend) {
  Orvik::GameEvent channel;
  int late = 0;
  bool added = false;
  channel.AddListener([&](GameEventType) {
    if (added) return;
    added = true;
    for (int i = 0; i < 100; ++i) channel.AddListener([&](GameEventType) { ++late; });  // storage grows
  });

  channel.Invoke(GameEventType::None);
  EXPECT_EQ(late, 0);
  channel.Invoke(GameEventType::None);
  EXPECT_EQ(late, 100);
}

TEST(EventChannel, ClearDuringASendStopsTheDroppedListenersAtOnce) {
  Orvik::UIRefreshEvent channel;
  int dropped = 0;
  int fresh = 0;
  channel.AddListener([&](UIRefreshType) {
    channel.Clear();
    channel.AddListener([&](UIRefreshType) { ++fresh; });
  });
  channel.AddListener([&](UIRefreshType) { ++dropped; });

  channel.Invoke(UIRefreshType::Earnings);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(fresh, 0);
  EXPECT_EQ(channel.listenerCount(), 1u);

  channel.Invoke(UIRefreshType::Earnings);
  EXPECT_EQ(fresh, 1);
}

TEST(UIRefreshTypeFlags, BitwiseOperatorsAndFlagTest) {
  const UIRefreshType both = UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter;
  EXPECT_EQ(static_cast<int32_t>(both), 6);
  EXPECT_EQ(both & UIRefreshType::Earnings, UIRefreshType::Earnings);
  EXPECT_EQ(static_cast<int32_t>(UIRefreshType::Earnings & UIRefreshType::DidUpgradeCharacter), 0);
  EXPECT_EQ(both ^ UIRefreshType::Earnings, UIRefreshType::DidUpgradeCharacter);
  EXPECT_EQ(UIRefreshType::All & ~UIRefreshType::None,
            UIRefreshType::Earnings | UIRefreshType::DidUpgradeCharacter | UIRefreshType::RefreshBattleBars);

  EXPECT_TRUE(Orvik::HasFlag(both, UIRefreshType::Earnings));
  EXPECT_TRUE(Orvik::HasFlag(both, UIRefreshType::DidUpgradeCharacter));
  EXPECT_FALSE(Orvik::HasFlag(both, UIRefreshType::None));  // None is a bit of its own, 1
  EXPECT_FALSE(Orvik::HasFlag(UIRefreshType::Earnings, UIRefreshType::All));
  EXPECT_TRUE(Orvik::HasFlag(UIRefreshType::All, UIRefreshType::RefreshBattleBars));
}

TEST(EventNames, ToStringGivesTheEnumeratorName) {
  struct Case {
    std::string actual;
    std::string expected;
  };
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

TEST_F(EventManagerTest, SendEventReachesEachChannel) {
  LoadScene([](engine::Scene&) { engine::GameObject::Create("EventManager")->AddComponent<EventManager>(); });
  ASSERT_NE(EventManager::Instance, nullptr);
  std::vector<UIRefreshType> refreshes;
  std::vector<EarningCollectionEventType> earnings;
  EventManager::uiRefreshEvent.AddListener([&](UIRefreshType type) { refreshes.push_back(type); });
  EventManager::earningCollectionEvent.AddListener(
      [&](EarningCollectionEventType type) { earnings.push_back(type); });

  // A value nobody acts on is still delivered.
  EventManager::Instance->SendEvent(GameEventType::ShowMergeManager);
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
  EventManager::uiRefreshEvent.AddListener([&](UIRefreshType) { ++earlier; });
  EventManager::earningCollectionEvent.AddListener([&](EarningCollectionEventType) { ++earlier; });

  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<EventManager>();
  Tick();

  EXPECT_EQ(EventManager::Instance, first);
  EXPECT_EQ(other->GetComponent<EventManager>(), nullptr) << "the second one removes its own component";
  EXPECT_EQ(EventManager::gameEvent.listenerCount(), 0u);
  first->SendEvent(GameEventType::HideGameMenu);
  first->SendEvent(UIRefreshType::Earnings);
  first->SendEvent(EarningCollectionEventType::DidCompleteLevelEndEarnings);
  EXPECT_TRUE(gameEvents.empty());
  EXPECT_EQ(earlier, 0);

  int later = 0;
  EventManager::gameEvent.AddListener([&](GameEventType) { ++later; });
  first->SendEvent(GameEventType::HideGameMenu);
  EXPECT_EQ(later, 1);
}

TEST_F(EventManagerTest, DestroyingTheInstanceDropsTheSceneListeners) {
  LoadScene([](engine::Scene&) { engine::GameObject::Create("EventManager")->AddComponent<EventManager>(); });
  engine::GameObject* owner = EventManager::Instance->gameObject();

  engine::Destroy(owner);
  Tick();

  EXPECT_EQ(EventManager::Instance, nullptr);
  EventManager::gameEvent.Invoke(GameEventType::ShowGameMenu);
  EXPECT_TRUE(gameEvents.empty());
}

}  // namespace
