/*
 * Simulates particles: Play resets the clocks and the random sequence, and Simulate then ages the
 * living before it emits new ones. Emission cuts the step into slices that end at cycle borders,
 * and EmitOne places each particle as if it had been born at its exact moment within the slice.
 * _time runs within the cycle and returns to 0 on a loop, while _elapsed keeps growing until the
 * next Play. Random draws come from the system's own saved state, so they do not disturb the
 * game's sequence.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kGravity = 9.81f;
constexpr double kMinDuration = 0.05;
// A frame never runs more emission cycles than this (a stalled frame must
// not turn into thousands of cycles of work).
constexpr int kMaxCyclesPerStep = 64;

// Puts the system's own sequence into engine::Random for the draws of one
// call, and the game's sequence back afterwards.
class RandomScope {
 public:
  // The game's state must be saved before the system's own replaces it.
  explicit RandomScope(Random::State& own) : _own(own), _saved(Random::state()) { Random::state(own); }
  ~RandomScope() {
    // Written back so that the next scope carries on the sequence instead of repeating it.
    _own = Random::state();
    Random::state(_saved);
  }
  RandomScope(const RandomScope&) = delete;
  RandomScope& operator=(const RandomScope&) = delete;

 private:
  Random::State& _own;
  Random::State _saved;
};

// How far through its life a particle is, 0 at birth to 1 at death.
inline float LifeFraction(const ParticleSystem::Particle& particle) {
  // A lifetime of zero counts as fully used, which avoids the division.
  return particle.startLifetime > 0.0f ? particle.age() / particle.startLifetime : 1.0f;
}

}  // namespace

ParticleSystem::~ParticleSystem() {
  // The registry is given raw pointers to this object, so both entries must go before it does.
  if (RenderSystem* registry = RenderSystem::Existing(*this)) {
    registry->RemoveParticleSystem(this);
    registry->RemoveRenderer(this);
  }
}

namespace {
// The first hook registers the system in two lists, and each of the others must withdraw it from
// both. The second also stops it, which resets _playing; otherwise a later Play would return at
// once.
const SystemHooks kParticleHooks{
    [](Behaviour& b) {
      auto& system = static_cast<ParticleSystem&>(b);
      if (RenderSystem* registry = RenderSystem::Of(system)) {
        registry->AddRenderer(&system);
        registry->AddParticleSystem(&system);
      }
      if (system.main.playOnAwake) system.Play();
    },
    [](Behaviour& b) {
      auto& system = static_cast<ParticleSystem&>(b);
      system.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
      if (RenderSystem* registry = RenderSystem::Existing(system)) {
        registry->RemoveParticleSystem(&system);
        registry->RemoveRenderer(&system);
      }
    },
    [](Behaviour& b) {
      auto& system = static_cast<ParticleSystem&>(b);
      if (RenderSystem* registry = RenderSystem::Existing(system)) {
        registry->RemoveParticleSystem(&system);
        registry->RemoveRenderer(&system);
      }
    },
};
}  // namespace

ParticleSystem::ParticleSystem() { SetSystemHooks(kParticleHooks); }

void ParticleSystem::Play() {
  // Playing again without a Stop changes nothing. After a Stop that kept the particles, the clocks
  // restart and the old particles live on.
  if (_playing) return;
  _playing = true;
  _cycleEnded = false;
  _time = 0.0;
  _elapsed = 0.0;
  _delayLeft = std::max(0.0f, main.startDelay);

  _rateCarry = 0.0;
  // Seeding goes through the shared generator, so the game's state is put aside and restored
  // around it. Each start with the same seed repeats the same sequence.
  const Random::State saved = Random::state();
  Random::InitState(randomSeed);
  _random = Random::state();
  Random::state(saved);
  // Room for the most particles now, so simulating never allocates.
  _particles.reserve(static_cast<size_t>(std::clamp(main.maxParticles, 0, 100000)));
}

void ParticleSystem::Stop(StopBehavior behavior) {
  _playing = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  // Works without Play too: Simulate ages these particles even when the system is not playing.
  RandomScope scope(_random);
  for (int i = 0; i < count; ++i) EmitOne(0.0f, _elapsed);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  // Must come before emission: newborns already receive their share of this step in EmitOne and
  // would otherwise move twice.
  Advance(dt);

  if (_playing && !_cycleEnded) {
    double step = dt;
    if (_delayLeft > 0.0) {
      // Only the rest of the step emits: with 0.04 s of delay left, a 0.1 s step leaves 0.06 s.
      const double waited = std::min(_delayLeft, step);
      _delayLeft -= waited;
      step -= waited;
    }
    const double duration = std::max(static_cast<double>(main.duration), kMinDuration);
    RandomScope scope(_random);
    // With a duration of 1, a 0.3 s step from 0.9 runs as a slice of 0.1 and, when looping, one of
    // 0.2 from 0. Time left over at the cycle limit is dropped.
    for (int cycles = 0; step > Time::epsilon && !_cycleEnded && cycles < kMaxCyclesPerStep;) {
      const double start = _time;
      const double end = std::min(start + step, duration);
      const double slice = end - start;
      if (emission.enabled) {
        // Particles owed by the rate, spread evenly over the slice and aged
        // by the part of the slice since their own moment of birth.
        _rateCarry += static_cast<double>(std::max(0.0f, emission.rateOverTime)) * slice;
        // At 10 per second a 0.25 s slice adds 2.5: two are emitted and 0.5 is carried over. The
        // epsilon lets a sum that rounding left just under a whole number count as whole.
        const int owed = static_cast<int>(std::floor(_rateCarry + Time::epsilon));
        _rateCarry -= owed;
        for (int k = 0; k < owed; ++k) {
          // Two particles owed in 0.25 s are born at 0.125 and 0.25, so they start with ages 0.125
          // and 0.
          const double born = slice * static_cast<double>(k + 1) / static_cast<double>(owed);
          EmitOne(static_cast<float>(slice - born), _elapsed + born);
        }
        for (const Burst& burst : emission.bursts) {
          const int cyclesOfBurst = std::max(1, burst.cycleCount);
          const double interval = std::max(burst.repeatInterval, 0.0001f);
          for (int c = 0; c < cyclesOfBurst; ++c) {
            const double at = burst.time + static_cast<double>(c) * interval;
            // The start is included and the end is not, so a burst on the border of two slices
            // fires in the later one alone. A burst at or past the duration does not fire.
            if (at < start || at >= end) continue;
            for (int n = 0; n < burst.count; ++n) EmitOne(static_cast<float>(end - at), _elapsed + (at - start));
          }
        }
      }
      _elapsed += slice;
      _time = end;
      step -= slice;
      // The epsilon keeps rounding from leaving a sliver of a cycle to run as a slice of its own.
      if (_time >= duration - Time::epsilon) {
        if (main.loop) {
          _time = 0.0;
          ++cycles;
        } else {
          _cycleEnded = true;
        }
      }
    }
  }

  // A system that does not loop still counts as playing until its last particle is gone.
  if (_playing && _cycleEnded && _particles.empty()) _playing = false;
}

void ParticleSystem::Advance(float dt) {
  const float fall = kGravity * main.gravityModifier * dt;
  // Tint, inlined: this loop runs for every particle of every frame.
  const bool tinted = colorOverLifetime.enabled;
  const Gradient& overLifetime = colorOverLifetime.color;
  // The living move down over the dead in place; until the first death
  // each stays where it is (no copy onto itself).
  const size_t count = _particles.size();
  // If the third of five dies, the fourth and fifth move down one place and the list shrinks to
  // four, in the same order.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Particle& particle = _particles[i];
    particle.remainingLifetime -= dt;
    if (particle.remainingLifetime <= 0.0f) continue;
    particle.velocity.y -= fall;
    particle.position += particle.velocity * dt;
    particle.color = tinted ? particle.startColor * overLifetime.Evaluate(LifeFraction(particle)) : particle.startColor;
    if (kept != i) _particles[kept] = particle;
    ++kept;
  }
  _particles.resize(kept);
}

void ParticleSystem::EmitOne(float age, double elapsedAtBirth) {
  // A particle refused here is lost, not postponed: the caller has already taken it off the rate
  // carry.
  if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
  // In a long step a particle may already have outlived its lifetime, so it is not created at all.
  if (!(main.startLifetime > 0.0f) || age >= main.startLifetime) return;

  Vector3 direction(0.0f, 0.0f, 1.0f);
  Vector3 position(0.0f);
  if (shape.enabled) {
    const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    if (shape.shapeType == ShapeType::Circle) {
      const float angle = ArcAngle(elapsedAtBirth);
      direction = Vector3(std::cos(angle), 0.0f, std::sin(angle));
    } else {
      // Uniform over the sphere: the height uniform, the heading uniform.
      const float y = shape.shapeType == ShapeType::Hemisphere ? Random::Range(0.0f, 1.0f)
                                                               : Random::Range(-1.0f, 1.0f);
      const float heading = Random::Range(0.0f, kTwoPi);
      // The radius of the unit sphere's cross-section at height y: 0.8 for y = 0.6. The max keeps
      // rounding from passing a negative number to the root.
      const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
      direction = Vector3(across * std::cos(heading), y, across * std::sin(heading));
    }
    // Thickness 0 keeps births on the surface, and 1 lets them reach towards the centre. Radius 2,
    // thickness 0.5 and a draw of 0.5 give 1.5.
    const float reach = shape.radius * (1.0f - thickness * Random::value());
    position = direction * reach;
  }

  Particle particle;
  particle.velocity = direction * main.startSpeed;
  particle.position = position;
  // World particles are converted once, at birth, and no longer follow the object. Local ones stay
  // in its space and are converted when WorldPosition is asked.
  if (main.simulationSpace == SimulationSpace::World) {
    particle.position = transform()->TransformPoint(position);
    particle.velocity = transform()->TransformDirection(particle.velocity);
  }
  particle.startLifetime = main.startLifetime;
  particle.remainingLifetime = main.startLifetime - age;
  particle.size = main.startSize;
  particle.startColor = main.startColor;
  // Velocity before position, as in Advance, so the newborn moves as in one step of length age.
  particle.velocity.y -= kGravity * main.gravityModifier * age;
  particle.position += particle.velocity * age;
  particle.color = Tint(particle);
  _particles.push_back(particle);
}

float ParticleSystem::ArcAngle(double elapsedAtBirth) {
  const float arc = std::clamp(shape.arc, 0.0f, 360.0f) * (kTwoPi / 360.0f);
  const double turns = elapsedAtBirth * static_cast<double>(shape.arcSpeed);
  switch (shape.arcMode) {
    case ArcMode::Loop:
      // 2.25 turns leave 0.25, a quarter of the arc. Taking the floor keeps the fraction from
      // going negative when the speed is negative.
      return static_cast<float>(turns - std::floor(turns)) * arc;
    case ArcMode::PingPong: {
      // 3.25 turns give phase 1.25, which folds back to 0.75 of the arc.
      const double phase = turns - 2.0 * std::floor(turns / 2.0);  // 0..2
      return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase) * arc;
    }
    case ArcMode::Random:
    default:
      return Random::Range(0.0f, arc);
  }
}

// Advance repeats this formula inline, so a change here must be made there too.
Color ParticleSystem::Tint(const Particle& particle) const {
  if (!colorOverLifetime.enabled) return particle.startColor;
  return particle.startColor * colorOverLifetime.color.Evaluate(LifeFraction(particle));
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main.simulationSpace == SimulationSpace::World) return particle.position;
  return transform()->TransformPoint(particle.position);
}

Bounds ParticleSystem::bounds() const {
  if (_particles.empty()) return Bounds(transform()->position(), Vector3(0.0f));
  // Starts at a particle, not at the object, which may be far from world-space particles.
  Bounds box(WorldPosition(_particles.front()), Vector3(0.0f));
  float largest = 0.0f;
  for (const Particle& particle : _particles) {
    box.Encapsulate(WorldPosition(particle));
    largest = std::max(largest, particle.size);
  }
  box.Expand(largest);
  return box;
}

}  // namespace engine
