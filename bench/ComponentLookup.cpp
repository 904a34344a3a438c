// GetComponent on an object of several components, for the exact class, a
// base class and a class it does not hold. Each component knows its exact
// class, so a lookup is a compare per component, with no dynamic_cast once
// the classes have been met.

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

template <int N>
class Part : public engine::Behaviour {};
class Body : public engine::Behaviour {};
class Wheel : public Body {};
class Absent : public engine::Behaviour {};

// An object of a Transform, five parts and, last, a Wheel.
template <class Query>
void Lookup(benchmark::State& state) {
  engine::ResetEngineStatics();
  engine::Scene scene("bench", nullptr);
  scene.Load();
  engine::GameObject* go = engine::GameObject::Create("car");
  go->AddComponent<Part<1>>();
  go->AddComponent<Part<2>>();
  go->AddComponent<Part<3>>();
  go->AddComponent<Part<4>>();
  go->AddComponent<Part<5>>();
  go->AddComponent<Wheel>();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Query>());
}

void GetComponentOfItsExactClass(benchmark::State& state) { Lookup<Wheel>(state); }
void GetComponentOfABaseClass(benchmark::State& state) { Lookup<Body>(state); }
void GetComponentOfAClassNotThere(benchmark::State& state) { Lookup<Absent>(state); }

}  // namespace

BENCHMARK(GetComponentOfItsExactClass);
BENCHMARK(GetComponentOfABaseClass);
BENCHMARK(GetComponentOfAClassNotThere);

BENCHMARK_MAIN();
