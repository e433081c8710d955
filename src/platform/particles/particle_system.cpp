/*
 * Keeps the live particles in one vector and steps them with simple integration. Play and Simulate
 * both emit through Emit, which enforces maxParticles and takes each particle from Spawn. Simulate
 * moves and removes the old particles before it emits, so new ones first move in the following
 * step. Every spawn draws from the shared generator random_, so the result depends on the order of
 * spawns.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
  type.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("burstCount", &ParticleSystem::burstCount, "particles emitted by Play")
      .Field("emissionRate", &ParticleSystem::emissionRate, "particles per second")
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("lifetime", &ParticleSystem::lifetime, "seconds")
      .Field("startSpeed", &ParticleSystem::startSpeed, "metres per second")
      .Field("speedVariation", &ParticleSystem::speedVariation, "0..1")
      .Field("coneAngle", &ParticleSystem::coneAngle, "degrees from the up axis")
      .Field("gravity", &ParticleSystem::gravity, "metres per second squared, downwards")
      .Field("startSize", &ParticleSystem::startSize, "metres")
      .Field("endSize", &ParticleSystem::endSize, "metres")
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  // Seeded here and not in Play, so repeated bursts differ from one another while the whole
  // sequence stays repeatable.
  random_.seed(randomSeed);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  playing_ = true;
  // Drops the fraction left by an earlier run. Calling Play while already playing adds another
  // burst.
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // The floor of 0 covers a maxParticles lowered beneath the live count. With 490 of 500 alive, a
  // request for 30 emits 10.
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) particles_.push_back(Spawn());
}

Particle ParticleSystem::Spawn() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction inside the cone, spread evenly over its cap.
  const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  // Equal steps of the cosine cover equal areas of the sphere; an evenly drawn angle would crowd
  // the axis. For 30 degrees cosMax is 0.866, and a draw of 0.5 gives 0.933, about 21 degrees.
  const float cosTheta = 1.0f - unit(random_) * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random_) * glm::two_pi<float>();
  const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
  // With startSpeed 4 and a variation of 0.5 the speeds lie between 2 and 4.
  const float speed = startSpeed * (1.0f - std::clamp(speedVariation, 0.0f, 1.0f) * unit(random_));

  Particle particle;
  particle.position = transform().position();
  // Only the rotation is applied, so the emitter's scale does not change the speed.
  particle.velocity = transform().rotation() * local * speed;
  particle.lifetime = lifetime;
  return particle;
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const glm::vec3 pull{0.0f, -gravity * seconds, 0.0f};
  for (Particle& particle : particles_) {
    particle.age += seconds;
    // Velocity changes before position, so the new velocity already counts in this step: from
    // rest, 0.1 s at 9.81 gives -0.981 m/s and a drop of 0.0981 m.
    particle.velocity += pull;
    particle.position += particle.velocity * seconds;
  }
  // Done before emitting, so the dead make room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && emissionRate > 0.0f) {
    // Carries fractions over so that low rates still emit: at 20 per second, a 0.03 s step owes
    // 0.6 and emits none; the next owes 1.2, emits one and keeps 0.2.
    emitDebt_ += emissionRate * seconds;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
  // glm::mix would run past endColor for a fraction above 1, hence the clamp.
  return glm::mix(startColor, endColor, std::clamp(particle.LifeFraction(), 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return glm::mix(startSize, endSize, std::clamp(particle.LifeFraction(), 0.0f, 1.0f));
}

}  // namespace Platform
