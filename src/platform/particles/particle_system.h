#pragma once
// A small CPU particle emitter: a burst when it starts and an optional steady rate, each
// particle flying from the emitter with its own speed inside a cone, pulled by gravity and
// fading from the start colour to the end colour over its lifetime. The renderer draws the
// particles as camera-facing squares. Particles live in world space: moving the emitter does
// not drag the ones already out. Game time drives it, so a paused game holds them still.
//
// The random spread comes from `randomSeed`, so the same run gives the same particles.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Platform {

struct Particle {
  glm::vec3 position{0.0f};  // world space, metres
  glm::vec3 velocity{0.0f};  // metres per second
  float age = 0.0f;          // seconds
  float lifetime = 1.0f;     // seconds
  // 0 at birth, 1 when the particle dies.
  float LifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
  COMPONENT(ParticleSystem, Component)

 public:
  // ---- Fields, in the order of the scene data ----
  bool playOnAwake = false;
  std::int32_t burstCount = 30;     // particles emitted at once by Play
  float emissionRate = 0.0f;        // particles per second while playing; 0: the burst only
  std::int32_t maxParticles = 500;  // alive at once; emission beyond is dropped
  float lifetime = 1.0f;            // seconds
  float startSpeed = 4.0f;          // metres per second
  float speedVariation = 0.5f;      // 0..1: each speed is startSpeed x (1 - up to this)
  float coneAngle = 30.0f;          // degrees from the emitter's up axis
  float gravity = 9.81f;            // metres per second squared, downwards
  float startSize = 0.15f;          // metres, the side of each square
  float endSize = 0.15f;            // metres
  glm::vec4 startColor{1.0f};       // RGBA 0..1
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  std::uint32_t randomSeed = 1;

  // Emits the burst and starts the steady rate.
  void Play();
  // Stops emitting; particles already out live their lifetime.
  void Stop();
  // Removes every particle.
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // The colour and size of a particle at its age.
  glm::vec4 ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  // Moves the particles on by `seconds` and emits the steady rate's share.
  void Simulate(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Particle Spawn();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  float emitDebt_ = 0.0f;  // fractional particles owed by the steady rate
  bool playing_ = false;
};

}  // namespace Platform
