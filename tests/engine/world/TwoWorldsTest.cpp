/*
 * Checks that two scenes alive at once keep their physics, tweens, canvases, input and sounds
 * apart, and that systems step in a fixed order within one scene. Static calls such as
 * GameObject::Create or EventSystem::Tap name no scene; they reach the one loaded or ticked last,
 * so the order of Load, Tick and these calls decides where an effect lands. Game bundles one scene
 * with something of each kind and records what happened to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What one scene's components saw while it ticked, through the engine's
// static front doors (which act on the scene being ticked).
class Probe : public Behaviour {
 public:
  Vector3 groundPoint{0.0f};
  bool groundHit = false;
  size_t canvases = 0;

 protected:
  void Update() override {
    // The ray starts 5 above the ground's centre and runs 10 down, so it passes through the ground
    // box wherever the ball is.
    groundHit = Physics::Raycast(groundPoint + Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f);
    canvases = Canvas::canvases().size();
  }
};

// One scene with a body falling onto its own ground, a tween, a canvas with a
// button over the whole screen and a speaker, its sounds recorded.
struct Game {
  // Shared with the scene's services, so the test can read the recorded sounds directly.
  std::shared_ptr<RecordingAudioBackend> sounds = std::make_shared<RecordingAudioBackend>();
  std::unique_ptr<Scene> scene;
  Rigidbody* ball = nullptr;
  Probe* probe = nullptr;
  AudioSource* speaker = nullptr;
  float tweened = 0.0f;
  int clicks = 0;

  Game(const std::string& name, float groundX) {
    WorldServices services;
    services.audio = sounds;
    scene = std::make_unique<Scene>(name, [](Scene&) {}, services);
    // From here on the objects created below belong to this scene, so a second Game has to be
    // built after this one is finished, not in between.
    scene->Load();
    GameObject* ground = GameObject::Create(name + " ground");
    ground->transform()->position(Vector3(groundX, 0.0f, 0.0f));
    ground->AddComponent<BoxCollider>()->size(Vector3(4.0f, 1.0f, 4.0f));
    GameObject* body = GameObject::Create(name + " ball");
    body->transform()->position(Vector3(groundX, 3.0f, 0.0f));
    body->AddComponent<SphereCollider>()->radius(0.5f);
    ball = body->AddComponent<Rigidbody>();
    probe = GameObject::Create(name + " probe")->AddComponent<Probe>();
    probe->groundPoint = Vector3(groundX, 0.0f, 0.0f);
    // The callbacks here and on the button hold this, so a Game has to stay at the address where
    // it was constructed.
    Tween::Value(probe->gameObject(), 0.0f, 1.0f, 1.0f).OnUpdate([this](float v) { tweened = v; });

    GameObject* canvasObject = GameObject::Create(name + " canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* buttonObject = GameObject::Create(name + " button", canvasObject->transform());
    auto* rect = buttonObject->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the button fill the canvas, so a tap
    // anywhere on the screen hits it.
    rect->anchorMin(Vector2(0.0f));
    rect->anchorMax(Vector2(1.0f));
    rect->sizeDelta(Vector2(0.0f));
    buttonObject->AddComponent<Image>()->raycastTarget = true;
    auto* button = buttonObject->AddComponent<Button>();
    button->onClick.AddListener(button, [this] { ++clicks; });

    speaker = GameObject::Create(name + " speaker")->AddComponent<AudioSource>();
    speaker->clip = std::make_shared<AudioClip>(name + " clip", 22050, 1, 22050);
  }

  void Tick() { scene->Tick(1.0 / 60.0); }
  PhysicsSystem& physics() { return scene->world().Get<PhysicsSystem>(); }
};

TEST(TwoWorlds, InterleavedScenesSeeOnlyTheirOwnBodiesTweensCanvasesAndSounds) {
  ResetEngineStatics();
  Game a("A", 0.0f);
  Game b("B", 100.0f);
  EXPECT_NE(a.scene->world().id(), b.scene->world().id());
  // The ground's box and the ball's sphere make two. A shared physics system would report four.
  EXPECT_EQ(a.physics().colliderCount(), 2);
  EXPECT_EQ(b.physics().colliderCount(), 2);

  for (int frame = 0; frame < 30; ++frame) {
    a.Tick();
    // The unequal frame counts separate the two clocks: a tween of one second reaches 30 / 60 =
    // 0.5 in A and 15 / 60 = 0.25 in B.
    if (frame < 15) b.Tick();  // B runs half as long
  }
  EXPECT_TRUE(a.probe->groundHit);
  EXPECT_TRUE(b.probe->groundHit);
  // Asks A's physics about the place where B's ground stands, which the static call could not do
  // without depending on the current scene.
  EXPECT_FALSE(a.physics().Raycast(Vector3(100.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, -1, nullptr))
      << "A's physics holds none of B's colliders";
  EXPECT_EQ(a.probe->canvases, 1u);
  EXPECT_EQ(b.probe->canvases, 1u);
  EXPECT_NEAR(a.tweened, 30.0f / 60.0f, 1e-4f) << "each tween advances with its own scene's frames";
  EXPECT_NEAR(b.tweened, 15.0f / 60.0f, 1e-4f);

  // A tap queued while A is current reaches A's button only; a sound plays
  // into its own World's backend.
  a.Tick();
  EventSystem::Tap(Vector2(540.0f, 960.0f));
  a.speaker->Play();
  a.Tick();
  // B has a button at the same point, so a shared input queue or canvas list could show up here as
  // a click.
  b.Tick();
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 0);
  EXPECT_EQ(a.sounds->PlayedClips(), (std::vector<std::string>{"A clip"}));
  EXPECT_TRUE(b.sounds->events.empty());
  EXPECT_FALSE(b.speaker->isPlaying());

  // Freeing one World leaves the other whole.
  a.scene.reset();
  // A's raw pointers died with its scene, so only B is read from here on.
  b.Tick();
  EXPECT_EQ(b.physics().colliderCount(), 2);
  EXPECT_TRUE(b.probe->groundHit);
}

// A system of the test's own, stepped after the engine's.
class JournalSystem : public SceneSystem {
 public:
  // The journal is held by reference and also written by the tween's callback, so a single list
  // shows the order of both.
  explicit JournalSystem(std::vector<std::string>& journal) : _journal(journal) {}
  void FrameStep(float /*dt*/) override { _journal.push_back("extra"); }

 private:
  std::vector<std::string>& _journal;
};

TEST(WorldOrder, EngineSystemsStepInTheirFixedOrderWhicheverWasNeededFirst) {
  ResetEngineStatics();
  Scene scene("order", [](Scene&) {});
  scene.Load();
  std::vector<std::string> journal;
  JournalSystem extra(journal);
  // The order of creation is the reverse of the expected stepping order: the extra system is in
  // place before the tween system exists.
  scene.AddSystem(&extra);  // before the tweens are first needed
  EXPECT_EQ(scene.world().Find<TweenSystem>(), nullptr) << "made on first use";
  GameObject* target = GameObject::Create("target");
  Tween::Value(target, 0.0f, 1.0f, 1.0f).OnUpdate([&journal](float) { journal.push_back("tween"); });
  scene.Tick(1.0 / 60.0);
  // The tween lasts one second, so it is still running in this second frame, and the order is seen
  // twice.
  scene.Tick(1.0 / 60.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"tween", "extra", "tween", "extra"}));
}

}  // namespace
}  // namespace engine
