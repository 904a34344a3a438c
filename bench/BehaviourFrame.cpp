// What a scene frame costs per behaviour: behaviours that define no frame
// callback (data holders, engine components) should cost next to nothing,
// those that define Update what their Update costs. Reports microseconds per
// frame and the heap allocations per frame after warm-up (0 expected).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

// Holds designer data and defines no frame callback.
class Inert : public engine::Behaviour {
 public:
  int value = 0;

 protected:
  void Awake() override { value = 1; }
};

class Spinner : public engine::Behaviour {
 public:
  float angle = 0.0f;

 protected:
  void Update() override {
    angle += 1.0f;
    transform()->localPosition(engine::Vector3(angle, 0.0f, 0.0f));
  }
};

void RunFrames(benchmark::State& state, int inert, int updating) {
  engine::ResetEngineStatics();
  engine::Scene scene("bench", [inert, updating](engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < inert; ++i) engine::GameObject::Create("inert", root->transform())->AddComponent<Inert>();
    for (int i = 0; i < updating; ++i) {
      engine::GameObject::Create("spinner", root->transform())->AddComponent<Spinner>();
    }
  });
  scene.Load();
  for (int i = 0; i < 120; ++i) scene.Tick(1.0 / 60.0);  // warm-up: every Start has run

  state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, [&] { scene.Tick(1.0 / 60.0); });
  state.counters["behaviours"] = inert + updating;
}

// 2,000 behaviours that define nothing the frame calls.
void FrameOfIdleBehaviours(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), 0); }

// 300 behaviours that define Update.
void FrameOfUpdatingBehaviours(benchmark::State& state) { RunFrames(state, 0, static_cast<int>(state.range(0))); }

// Both together: the idle ones should add next to nothing to the updating ones.
void FrameOfMixedBehaviours(benchmark::State& state) { RunFrames(state, 2000, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(FrameOfIdleBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfUpdatingBehaviours)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfMixedBehaviours)->Arg(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
