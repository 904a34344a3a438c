// A scene frame with the tween and animation work of a busy battle screen:
// hundreds of tweens that chain from their completions, boxes that stop
// their tweens and start new ones, a named progress tween restarted under
// the same name, animators looping with events and attacking now and then,
// and pulsing interface clips. Reports the heap allocations per frame after
// warm-up (the battle loop must make none).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StandardClips.h"
#include "engine/tween/Tween.h"

namespace {

using engine::Tween;
using engine::Vector2;
using engine::Vector3;

// Moves up and down for ever, each move started by the last one's end.
class Bobber : public engine::Behaviour {
 public:
  int index = 0;
  float value = 0.0f;

  void Bob(bool up) {
    const float time = 0.1f + 0.05f * static_cast<float>(index % 5);
    Tween::MoveLocal(gameObject(), Vector3(0.0f, up ? 1.0f : 0.0f, 0.0f), time)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this, up] { Bob(!up); });
  }

 protected:
  void Start() override { Bob(true); }
};

// Slides to a new slot every few frames, stopping the slide under way.
class Box : public engine::Behaviour {
 public:
  int index = 0;
  Vector2 position{0.0f};
  Vector2 size{100.0f, 40.0f};

 protected:
  void Update() override {
    if ((engine::Time::frameCount() + index) % 12 != 0) return;
    Tween::Cancel(gameObject());
    const Vector2 target(static_cast<float>((engine::Time::frameCount() / 12 + index) % 6) * 50.0f, 0.0f);
    Tween::Value(gameObject(), position, target, 0.4f)
        .SetEase(engine::Ease::OutQuad)
        .OnUpdate([this](Vector2 v) { position = v; });
    Tween::Value(gameObject(), size, size * 1.01f, 0.4f)
        .SetEase(engine::Ease::OutQuad)
        .OnUpdate([this](Vector2 v) { size = v; });
  }
};

// A progress bar that restarts its named tween, with a long-ish name.
class Bar : public engine::Behaviour {
 public:
  float progress = 0.0f;

 protected:
  void Update() override {
    if (engine::Time::frameCount() % 20 != 0) return;
    Tween::CancelByName("progressTweenWithALongerName");
    Tween::Value(gameObject(), progress, progress + 0.01f, 0.25f)
        .SetName("progressTweenWithALongerName")
        .OnUpdate([this](float v) { progress = v; })
        .OnComplete([this] { benchmark::DoNotOptimize(progress); });
  }
};

// A model's event receiver: attacks now and then, runs again when done.
class Model : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  int index = 0;
  engine::Animator* animator = nullptr;
  int steps = 0;

  void OnAnimationEvent(const std::string& eventName) override {
    if (eventName == "DidCompleteAttack") animator->Play("Run");
    if (eventName == "Step") ++steps;
  }

 protected:
  void Update() override {
    if ((engine::Time::frameCount() + index) % 90 == 0) animator->Play("Attack");
  }
};

std::shared_ptr<engine::AnimatorController> ModelController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  auto run = std::make_shared<engine::AnimationClip>("Run", 0.5f, true);
  run->AddEvent(0.25f, "Step");
  run->AddEvent(0.5f, "Step");
  engine::AnimationTrack bob;
  bob.property = engine::AnimatedProperty::PositionY;
  bob.curve = engine::AnimationCurve::Smooth({Vector2(0.0f, 0.0f), Vector2(0.25f, 0.2f), Vector2(0.5f, 0.0f)});
  run->AddTrack(bob);
  auto attack = std::make_shared<engine::AnimationClip>("Attack", 0.4f, false);
  attack->AddEvent(0.4f, "DidCompleteAttack");
  controller->AddState("Run", run);
  controller->AddState("Attack", attack);
  return controller;
}

void TweenFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ResetEngineStatics();
  engine::Scene scene("bench", [count](engine::Scene&) {
    const auto controller = ModelController();
    const auto pulse = engine::StandardClips::Pulse("Pulse", 0.3f, 1.2f);
    const auto bounce = engine::StandardClips::Bounce("Bounce", 0.6f, 1.1f);
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = engine::GameObject::Create("bobber", root->transform());
      go->AddComponent<Bobber>()->index = i;
      if (i % 4 == 0) go->AddComponent<Box>()->index = i;
      if (i % 5 == 0) {
        engine::GameObject* model = engine::GameObject::Create("model", go->transform());
        auto* animator = model->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        auto* receiver = model->AddComponent<Model>();
        receiver->index = i;
        receiver->animator = animator;
      }
      if (i % 10 == 0) {
        auto* animation = engine::GameObject::Create("label", go->transform())->AddComponent<engine::Animation>();
        animation->clip = i % 20 == 0 ? pulse : bounce;
      }
    }
    engine::GameObject::Create("bar")->AddComponent<Bar>();
  });
  scene.Load();
  for (int i = 0; i < 600; ++i) scene.Tick(1.0 / 60.0);  // warm-up: every pool has grown

  state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, [&] { scene.Tick(1.0 / 60.0); });
  state.counters["tweens"] = engine::World::current()->Get<engine::TweenSystem>().activeCount();
}

}  // namespace

BENCHMARK(TweenFrame)->Arg(300);

BENCHMARK_MAIN();
