/*
 * Steps particle systems by hand in frames of 1/60 second and checks what is alive, where and in
 * which colour. Make gives a system that is already playing but emits nothing, and each test then
 * switches on what it needs. Most tests call Simulate themselves; the last leaves the stepping to
 * the scene's Tick, to check that the scene drives each system once per frame and that
 * deactivation resets it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "RenderTestScene.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A looping system that emits only what a test asks for.
  ParticleSystem* Make(const char* name = "fx") {
    GameObject* object = GameObject::Create(name);
    auto* system = object->AddComponent<ParticleSystem>();
    // With no rate and a lifetime longer than any run here, a particle count changes only through
    // what the test sets up.
    system->emission.rateOverTime = 0;
    system->main.startLifetime = 10;
    return system;
  }

  // Rounds to whole frames: 1.0 second is 60 steps and 0.5 is 30. Truncating instead could lose a
  // step when the division lands just under a whole number.
  static void Run(ParticleSystem* system, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) system->Simulate(kFrame);
  }

  testing::RenderTestScene world;
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsUpToTheLimit) {
  ParticleSystem* system = Make();
  ASSERT_TRUE(system->isPlaying());  // plays on awake
  system->emission.rateOverTime = 10;
  Run(system, 1.0f);
  EXPECT_EQ(system->particleCount(), 10);

  ParticleSystem* burst = Make();
  burst->main.duration = 1;
  burst->main.maxParticles = 50;
  // The first step releases 30. The burst at 0.5 finds room for 20 of its 30, as the limit is 50.
  burst->emission.bursts = {{0.0f, 30}, {0.5f, 30}};
  burst->Simulate(kFrame);
  EXPECT_EQ(burst->particleCount(), 30);
  Run(burst, 1.0f);
  EXPECT_EQ(burst->particleCount(), 50);  // the second burst is cut at the limit
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsAfterItsLastParticleDies) {
  ParticleSystem* system = Make();
  system->main.loop = false;
  system->main.duration = 1;
  system->main.startLifetime = 0.5f;
  system->emission.bursts = {{0.0f, 5}, {0.9f, 5}};
  // After one second the first burst has died, at 0.5, while the second lives from 0.9 to about
  // 1.4. Emission is over, but the system counts as playing until those five are gone, which the
  // next half second covers.
  Run(system, 1.0f);
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 5);
  Run(system, 0.5f);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->isStopped());

  // Play starts a fresh cycle; Stop ends emission but lets particles live.
  system->Play();
  // Five particles after one step come from the burst at time 0, so the cycle's clock went back to
  // the start.
  system->Simulate(kFrame);
  EXPECT_EQ(system->particleCount(), 5);
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->IsAlive());
  system->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ColourOverLifetimeBlendsFromStartToEnd) {
  ParticleSystem* system = Make();
  system->main.startLifetime = 1;
  system->main.startColor = Color(1, 1, 1, 0.5f);
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color = Gradient(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
  // Emit adds a particle directly, whatever the emission rate.
  system->Emit(1);
  // The gradient is multiplied by the start colour: alpha is 1 * 0.5 at birth, and 0.5 * 0.5 =
  // 0.25 at half the lifetime.
  EXPECT_EQ(system->particles()[0].color, Color(1, 0, 0, 0.5f));
  Run(system, 0.5f);
  const Color half = system->particles()[0].color;
  EXPECT_NEAR(half.r, 0.5f, 1e-3f);
  EXPECT_NEAR(half.g, 0.0f, 1e-3f);
  EXPECT_NEAR(half.b, 0.5f, 1e-3f);
  EXPECT_NEAR(half.a, 0.25f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndLeavesTheGameRandomAlone) {
  Random::InitState(7);
  // Looks at the next shared random value and puts the state back. If a system drew from the
  // shared generator, the last check would get a different value.
  const float expectedNext = [] {
    Random::State saved = Random::state();
    const float value = Random::value();
    Random::state(saved);
    return value;
  }();

  ParticleSystem* a = Make("a");
  ParticleSystem* b = Make("b");
  for (ParticleSystem* s : {a, b}) {
    // The systems are already playing, so each is stopped and emptied before its seed and shape
    // are set; Play then starts a cycle that uses them from the first particle.
    s->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    s->randomSeed = 42;
    s->emission.rateOverTime = 30;
    s->shape.radius = 2;
    s->Play();
    Run(s, 1.0f);
  }
  ASSERT_EQ(a->particleCount(), 30);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
  }
  // Guards the comparison above: it would prove little if all particles were born at the same
  // spot.
  EXPECT_NE(a->particles()[0].position, a->particles()[1].position);
  EXPECT_EQ(Random::value(), expectedNext);
}

TEST_F(ParticleSystemTest, ArcSpeedTurnsTheRingAndItsSignTheDirection) {
  auto ring = [&](float arcSpeed) {
    ParticleSystem* system = Make();
    system->shape.shapeType = ParticleSystem::ShapeType::Circle;
    system->shape.arcMode = ParticleSystem::ArcMode::Loop;
    // No thickness puts births on the edge of the circle, and a start speed of 0 leaves them
    // there, so a position still shows the angle of birth.
    system->shape.radiusThickness = 0;
    system->shape.arcSpeed = arcSpeed;
    system->main.startSpeed = 0;
    system->emission.rateOverTime = 60;
    Run(system, 0.5f);
    return system;
  };
  const ParticleSystem* forward = ring(1.5f);
  const ParticleSystem* backward = ring(-1.5f);
  ASSERT_EQ(forward->particleCount(), 30);
  for (int i = 0; i < 30; ++i) {
    // Born at t = (i + 1) / 60: 1.5 turns a second puts it at that angle.
    const float t = static_cast<float>(i + 1) / 60.0f;
    // For i = 9, t is 1/6 second, which is 0.25 turns, so the particle sits at x = 0, z = 1.
    const float turns = 1.5f * t - std::floor(1.5f * t);
    const float angle = turns * 2 * 3.14159265f;
    const Vector3 p = forward->particles()[i].position;
    EXPECT_NEAR(p.x, std::cos(angle), 1e-3f);
    EXPECT_NEAR(p.z, std::sin(angle), 1e-3f);
    EXPECT_EQ(p.y, 0.0f);
    // The other way round: the mirror image across the x axis.
    EXPECT_NEAR(backward->particles()[i].position.x, p.x, 1e-3f);
    EXPECT_NEAR(backward->particles()[i].position.z, -p.z, 1e-3f);
  }
}

TEST_F(ParticleSystemTest, TheSceneStepsPlayingSystemsAndDeactivationClearsThem) {
  Make("another, so the scene has two");
  ParticleSystem* system = Make();
  system->emission.rateOverTime = 60;
  system->main.startSpeed = 1;
  system->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  system->transform()->position({0, 3, 0});
  for (int i = 0; i < 30; ++i) world.scene->Tick(kFrame);
  EXPECT_NEAR(system->particleCount(), 30, 1);  // stepped once per frame, not twice

  // World-space particles stay where they were born when the object moves.
  system->transform()->position({50, 3, 0});
  // At speed 1 the particles are still near x = 0. Had they followed the object, they would be
  // around x = 50.
  EXPECT_LT(system->bounds().max().x, 5.0f);
  EXPECT_EQ(system->WorldPosition(system->particles()[0]), system->particles()[0].position);

  system->gameObject()->SetActive(false);
  EXPECT_EQ(system->particleCount(), 0);
  world.scene->Tick(kFrame);
  EXPECT_EQ(system->particleCount(), 0);

  // Reactivated, it plays again from a fresh cycle (play on awake).
  system->gameObject()->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  // One frame at 60 per second yields exactly one particle, so nothing is carried over from before
  // the deactivation.
  world.scene->Tick(kFrame);
  EXPECT_EQ(system->particleCount(), 1);
}

}  // namespace
}  // namespace engine
