/*
 * Runs the Animation component inside a ticking scene and checks when it plays, stops, restarts
 * and raises events. MakeElement builds an object with a clip and an EventNotes receiver, Frames
 * advances the scene at 60 frames per second, and the shared journal tells in which frame an event
 * came.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "RenderTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using testing::AnimationJournal;

constexpr double kFrame = 1.0 / 60.0;

class AnimationTest : public ::testing::Test {
 protected:
  // The journal is a static shared by the whole program, so lines left by an earlier test would
  // otherwise count in this one.
  AnimationTest() { AnimationJournal().clear(); }

  // A UI element whose animation is set up before it first wakes.
  Animation* MakeElement(std::shared_ptr<const AnimationClip> clip, bool playAutomatically = true) {
    GameObject* go = GameObject::Create("label");
    go->SetActive(false);
    auto* animation = go->AddComponent<Animation>();
    animation->clip = std::move(clip);
    animation->playAutomatically = playAutomatically;
    go->AddComponent<testing::EventNotes>();
    go->SetActive(true);
    return animation;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.scene->Tick(kFrame);
  }

  // Reads one axis, which is enough for clips that scale evenly.
  static float Scale(const Animation* animation) { return animation->transform()->localScale().x; }

  testing::RenderTestScene world;
};

TEST_F(AnimationTest, PlaysItsClipWhenActivatedAndStopsAtItsEndHoldingThePose) {
  auto pulse = StandardClips::Pulse("Pulse", 0.5f, 1.5f);
  pulse->AddEvent(0.5f, "DidPulse");
  Animation* animation = MakeElement(pulse);
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_FLOAT_EQ(animation->GetClip("Pulse")->length(), 0.5f);
  // 15 frames are 0.25 s, the middle of the pulse, where the scale peaks at 1.5.
  Frames(15);
  EXPECT_NEAR(Scale(animation), 1.5f, 1e-4f);
  Frames(15);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ(Scale(animation), 1.0f);
  Frames(30);
  // The event at 0.5 s falls in frame 30, the frame that ends the clip. The 30 frames after it add
  // no second line.
  EXPECT_EQ(AnimationJournal(), (Journal{"DidPulse@30"}));
}

TEST_F(AnimationTest, PlaysClipsByNameRestartingOrSwitchingAndStopsWhereItIs) {
  Animation* animation = MakeElement(StandardClips::Pulse("Pulse", 0.5f, 1.5f), false);
  animation->AddClip(StandardClips::Bounce("Bounce", 0.4f, 1.2f));
  EXPECT_EQ(animation->GetClipCount(), 2);
  EXPECT_FALSE(animation->isPlaying());

  ASSERT_TRUE(animation->Play("Bounce"));
  Frames(120);
  EXPECT_TRUE(animation->IsPlaying("Bounce"));  // loops

  ASSERT_TRUE(animation->Play());  // the default clip
  EXPECT_FALSE(animation->IsPlaying("Bounce"));
  Frames(10);
  ASSERT_TRUE(animation->Play("Pulse"));  // again from the start
  // Play rewinds at once, before the next tick moves the time on.
  EXPECT_EQ(animation->time(), 0.0f);
  Frames(6);
  const float held = Scale(animation);
  animation->Stop();
  Frames(10);
  EXPECT_FALSE(animation->isPlaying());
  // Stop leaves the object in the pose it had reached and does not put the scale back to its
  // start.
  EXPECT_EQ(Scale(animation), held);

  LogCapture log;
  EXPECT_FALSE(animation->Play("Spin"));
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Animation on 'label': no clip named \"Spin\""}));
}

TEST_F(AnimationTest, AFadeFeedsItsPropertyAndSaysOnceWhenItIsDone) {
  Animation* animation = MakeElement(StandardClips::Fade("FadeIn", 0.25f, 0.0f, 1.0f, "alpha", "DidFadeIn"), false);
  auto* sink = animation->gameObject()->AddComponent<testing::PropertySink>();
  animation->Play();
  Frames(30);
  // The fade of 0.25 s takes 15 frames and hands over one value in each. The other 15 frames add
  // none, so a finished clip no longer writes its property.
  ASSERT_EQ(sink->values.size(), 15u);
  EXPECT_EQ(sink->values.front().first, "alpha");
  // Index 6 is the seventh frame, hence 7/15 of the way from 0 to 1.
  EXPECT_NEAR(sink->values[6].second, 7.0f / 15.0f, 1e-4f);
  EXPECT_FLOAT_EQ(sink->values.back().second, 1.0f);
  EXPECT_EQ(AnimationJournal(), (Journal{"DidFadeIn@15"}));
}

TEST_F(AnimationTest, DeactivationStopsItAndReactivationPlaysFromTheStart) {
  auto pulse = StandardClips::Pulse("Pulse", 0.5f, 1.5f);
  pulse->AddEvent(0.5f, "DidPulse");
  Animation* animation = MakeElement(pulse);
  Frames(10);
  animation->gameObject()->SetActive(false);
  EXPECT_FALSE(animation->isPlaying());
  LogCapture log;
  // An inactive object refuses to play: the call returns false and logs one warning.
  EXPECT_FALSE(animation->Play());
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  Frames(60);
  EXPECT_TRUE(AnimationJournal().empty());
  animation->gameObject()->SetActive(true);
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_EQ(animation->time(), 0.0f);
  Frames(30);
  // The frame count runs on while the object is inactive: 10 frames before, 60 during and 30 after
  // make 100. Had the clip resumed at frame 10 of its run, the event would have come in frame 90.
  EXPECT_EQ(AnimationJournal(), (Journal{"DidPulse@100"}));
}

}  // namespace
}  // namespace engine
