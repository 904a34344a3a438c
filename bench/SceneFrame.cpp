// One scene frame with a few hundred behaviours, each running a routine that
// waits on frames, seconds and conditions and calls nested routines, and now
// and then starting a short one. Reports
// the heap allocations per frame after warm-up (the battle loop must make
// none).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

class Mover : public engine::Behaviour {
 public:
  int index = 0;
  float phase = 0.0f;
  bool flag = false;

  engine::Routine Pulse(int frames) {
    for (int i = 0; i < frames; ++i) {
      phase += engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
  }

  engine::Routine Loop() {
    for (;;) {
      co_await Pulse(3 + index % 4);  // a nested routine each round
      co_await engine::Seconds(0.05f * static_cast<float>(index % 3));
      co_await engine::Until([this] { return flag; });
    }
  }

 protected:
  void Start() override { StartRoutine(Loop()); }
  void FixedUpdate() override { phase += 0.001f; }
  void Update() override {
    flag = !flag;
    if ((engine::Time::frameCount() + index) % 30 == 0) StartRoutine(Pulse(2));  // short routines come and go
    transform()->localPosition(engine::Vector3(phase, 0.0f, static_cast<float>(index)));
  }
  void LateUpdate() override { benchmark::DoNotOptimize(transform()->position()); }
};

void SceneFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ResetEngineStatics();
  engine::Scene scene("bench", [count](engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = engine::GameObject::Create("mover", root->transform());
      go->AddComponent<Mover>()->index = i;
    }
  });
  scene.Load();
  for (int i = 0; i < 600; ++i) scene.Tick(1.0 / 60.0);  // warm-up: every routine has cycled

  state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, [&] { scene.Tick(1.0 / 60.0); });
  state.counters["behaviours"] = count;
}

}  // namespace

BENCHMARK(SceneFrame)->Arg(300);

BENCHMARK_MAIN();
