#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// Short effects made of points: rings, bursts, sparkles. RenderSystem
// advances every playing system once per frame (Simulate), so each particle
// has a position, age, size and colour for the frontend to draw, with or
// without a window. Draws come from the system's own random sequence
// (engine::Random's generator, seeded from randomSeed on every fresh Play),
// so an effect repeats exactly and never shifts the game's own draws.
class ParticleSystem : public Renderer {
 public:
  enum class SimulationSpace : int32_t { Local = 0, World = 1 };
  enum class ShapeType : int32_t { Sphere = 0, Hemisphere = 1, Circle = 2 };
  // How the emission angle moves around a circle's arc.
  enum class ArcMode : int32_t { Random = 0, Loop = 1, PingPong = 2 };
  enum class StopBehavior : int32_t { StopEmitting = 0, StopEmittingAndClear = 1 };

  struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float gravityModifier = 0.0f;  // times 9.81 units/s² downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;  // play whenever the component becomes active
    int maxParticles = 1000;
  };

  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
  };

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
  };

  // Where particles start and which way they fly. A circle lies in the
  // local x-z plane with angle 0 on +x turning towards +z; particles fly
  // outwards from the centre.
  struct ShapeModule {
    bool enabled = true;
    ShapeType shapeType = ShapeType::Sphere;
    float radius = 1.0f;
    // 0 emits from the rim or surface only, 1 from anywhere inside.
    float radiusThickness = 1.0f;
    float arc = 360.0f;  // degrees of the circle in use
    ArcMode arcMode = ArcMode::Random;
    // Turns around the arc per second in Loop and PingPong modes; the sign
    // gives the direction.
    float arcSpeed = 1.0f;
  };

  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies startColor, from birth (0) to death (1)
  };

  struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float size = 1.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);  // current, after colour over lifetime

    float age() const { return startLifetime - remainingLifetime; }
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  uint32_t randomSeed = 0;

  Kind kind() const override { return Kind::Particles; }
  // The box around the live particles, in world space; a point at the
  // system's position when there are none.
  Bounds bounds() const override;

  // Starts a fresh cycle from time 0 unless already playing; particles
  // still alive from before keep going.
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear();
  // Emits this many particles at once (up to maxParticles).
  void Emit(int count);
  // Advances ages, motion, colours and emission by dt seconds.
  void Simulate(float dt);

  // Playing from Play until Stop, or until a one-shot cycle has ended and
  // its last particle has died.
  bool isPlaying() const { return _playing; }
  bool isStopped() const { return !_playing && _particles.empty(); }
  bool isEmitting() const { return _playing && !_cycleEnded; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  float time() const { return static_cast<float>(_time); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Where a particle is in world space, whatever the simulation space.
  Vector3 WorldPosition(const Particle& particle) const;

  ParticleSystem();
  ~ParticleSystem() override;

 private:
  // One particle born `age` seconds ago, at `elapsedAtBirth` since Play.
  void EmitOne(float age, double elapsedAtBirth);
  void Advance(float dt);
  // The circle angle (radians) for a particle born at that moment.
  float ArcAngle(double elapsedAtBirth);
  Color Tint(const Particle& particle) const;

  std::vector<Particle> _particles;
  Random::State _random{};
  bool _playing = false;
  bool _cycleEnded = false;
  double _time = 0.0;       // within the current cycle
  double _elapsed = 0.0;    // since Play, across cycles
  double _delayLeft = 0.0;
  double _rateCarry = 0.0;  // fractional particles owed by the rate
};

}  // namespace engine
