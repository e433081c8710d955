// The CPU particle emitter: the burst and the steady rate, flight under gravity inside the
// cone, colour and size over the lifetime, and the same particles from the same seed.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "../core/engine_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/particles/particle_system.h"

namespace Platform::Testing {
namespace {

// Each test builds an emitter with MakeEmitter, starts it and reads its particles back directly.
// Most tests advance the system by hand with its own Simulate, so the time step is known exactly
// and no engine frame has to run. The frame test uses the fixture's Simulate instead, because the
// time scale acts on the engine's clock. The configure callback sets the fields while a load batch
// is open, and settings read at emission must be in place before Play.
class ParticleSystemTest : public EngineTest {
 protected:
  // An emitter at `position`, set up before it wakes as scene values are.
  template <class Configure>
  ParticleSystem& MakeEmitter(glm::vec3 position, Configure configure) {
    // The batch stays open until this function returns, so the component wakes only after
    // configure has run. That is why playOnAwake set in a callback still takes effect.
    Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("Emitter");
    object.transform().localPosition = position;
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    configure(system);
    return system;
  }
  ParticleSystem& MakeEmitter() {
    return MakeEmitter({0, 0, 0}, [](ParticleSystem&) {});
  }
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstUpToTheLimitAndOnlyThen) {
  struct Case {
    int burst;
    int max;
    int expected;
  };
  // With a burst of 30, a limit of 500 lets all 30 out and a limit of 12 cuts it to 12. No time
  // passes between Play and the count, so the burst has to come out inside Play itself.
  for (const Case& c : {Case{30, 500, 30}, Case{30, 12, 12}, Case{0, 500, 0}}) {
    SCOPED_TRACE(c.burst);
    ParticleSystem& system = MakeEmitter({0, 0, 0}, [&c](ParticleSystem& s) {
      s.burstCount = c.burst;
      s.maxParticles = c.max;
    });
    Step();
    EXPECT_EQ(system.particleCount(), 0);  // no play on awake
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, AStraightUpShotRisesToItsApexAndFallsBack) {
  ParticleSystem& system = MakeEmitter({1, 2, 3}, [](ParticleSystem& s) {
    // No cone and no speed variation leave one exact velocity, 5 m/s straight up, so the flight
    // can be worked out by hand.
    s.burstCount = 1;
    s.coneAngle = 0.0f;
    s.speedVariation = 0.0f;
    s.startSpeed = 5.0f;
    s.gravity = 10.0f;
    s.lifetime = 5.0f;
  });
  system.Play();
  ASSERT_EQ(system.particleCount(), 1);
  EXPECT_EQ(system.particles()[0].position, glm::vec3(1, 2, 3));
  float highest = 2.0f;
  for (int i = 0; i < 100; ++i) {  // one second in hundredths
    // Updating the velocity once per step can put the end height off by g·t·dt/2 = 10 × 1 × 0.01 /
    // 2 = 0.05 m, which the 0.06 tolerances admit.
    system.Simulate(0.01f);
    highest = std::max(highest, system.particles()[0].position.y);
  }
  // v² / 2g = 1.25 m above the start; back at the start after 2v/g = 1 s.
  EXPECT_NEAR(highest - 2.0f, 1.25f, 0.06f);
  EXPECT_NEAR(system.particles()[0].position.y, 2.0f, 0.06f);
  EXPECT_FLOAT_EQ(system.particles()[0].position.x, 1.0f);
  EXPECT_FLOAT_EQ(system.particles()[0].position.z, 3.0f);
}

TEST_F(ParticleSystemTest, EveryDirectionStaysInsideTheConeAroundTheEmittersUp) {
  // Turned a quarter about z, the emitter's up points along -x.
  ParticleSystem& system = MakeEmitter({0, 0, 0}, [](ParticleSystem& s) {
    s.burstCount = 200;
    s.coneAngle = 25.0f;
    s.speedVariation = 0.5f;
    s.startSpeed = 4.0f;
  });
  // Turned before Play, since a particle gets its direction when it is emitted.
  system.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  system.Play();
  const glm::vec3 axis = system.transform().up();
  ASSERT_NEAR(axis.x, -1.0f, 1e-5f);
  float widest = 0.0f;
  for (const Particle& p : system.particles()) {
    const float speed = glm::length(p.velocity);
    // The variation only takes speed away: 4 × (1 − 0.5) = 2 is the slowest.
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
    // Rounding can push the dot product just past 1, where acos gives NaN; std::max would then
    // keep the old value and hide that particle.
    const float angle =
        glm::degrees(std::acos(std::clamp(glm::dot(p.velocity / speed, axis), -1.0f, 1.0f)));
    widest = std::max(widest, angle);
  }
  EXPECT_LE(widest, 25.0f + 1e-3f);
  EXPECT_GT(widest, 15.0f);  // spread over the cone, not bunched on its axis
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeFadingToTheEndColourAndSize) {
  ParticleSystem& system = MakeEmitter({0, 0, 0}, [](ParticleSystem& s) {
    s.burstCount = 5;
    s.lifetime = 1.0f;
    s.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    s.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    s.startSize = 0.2f;
    s.endSize = 0.6f;
  });
  system.Play();
  system.Simulate(0.5f);
  ASSERT_EQ(system.particleCount(), 5);
  const Particle& half = system.particles()[0];
  EXPECT_NEAR(half.LifeFraction(), 0.5f, 1e-5f);
  const glm::vec4 colour = system.ColorOf(half);
  EXPECT_NEAR(colour.x, 0.5f, 1e-5f);
  EXPECT_NEAR(colour.z, 0.5f, 1e-5f);
  EXPECT_NEAR(colour.w, 0.5f, 1e-5f);
  // Halfway from 0.2 to 0.6.
  EXPECT_NEAR(system.SizeOf(half), 0.4f, 1e-5f);
  // The age is now 0.99 s, and 1.01 s after the next step, so the two counts bracket the 1 s
  // lifetime.
  system.Simulate(0.49f);
  EXPECT_EQ(system.particleCount(), 5);
  system.Simulate(0.02f);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_TRUE(system.IsAlive());  // still playing, though nothing is out
  system.Stop();
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, TheSteadyRateKeepsItsFractionsAndStopsWithStop) {
  ParticleSystem& system = MakeEmitter({0, 0, 0}, [](ParticleSystem& s) {
    s.burstCount = 0;
    s.emissionRate = 10.0f;
    // Longer than the two seconds simulated, so no particle expires and the count equals the
    // number emitted.
    s.lifetime = 10.0f;
  });
  system.Play();
  // Each step earns only a sixth of a particle; if the fraction were dropped between steps, none
  // would ever come out.
  for (int i = 0; i < 60; ++i) system.Simulate(1.0f / 60.0f);  // 10 × 1/6 per step
  EXPECT_NEAR(system.particleCount(), 10, 1);
  system.Stop();
  const int out = system.particleCount();
  system.Simulate(1.0f);
  EXPECT_EQ(system.particleCount(), out);  // stopped: the ones out fly on, no new ones
}

TEST_F(ParticleSystemTest, TheFramesMoveItInGameTimeSoAPauseHoldsItAlmostStill) {
  ParticleSystem& system = MakeEmitter({0, 0, 0}, [](ParticleSystem& s) {
    s.burstCount = 1;
    s.coneAngle = 0.0f;
    s.speedVariation = 0.0f;
    s.startSpeed = 1.0f;
    s.gravity = 0.0f;
    s.lifetime = 2.0f;
    s.playOnAwake = true;
  });
  ASSERT_EQ(system.particleCount(), 1);
  Simulate(1.0);
  EXPECT_NEAR(system.particles()[0].position.y, 1.0f, 0.05f);
  Time::SetTimeScale(0.01);
  // A second at scale 0.01 moves the particle about 0.01 m; unscaled it would have reached 2 m.
  Simulate(1.0);
  EXPECT_NEAR(system.particles()[0].position.y, 1.0f, 0.05f);
  // The scale is set through a static call, so it is put back before the test ends.
  Time::SetTimeScale(1.0);

  system.gameObject().SetActive(false);  // switched off: its particles go with it
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto burst = [this](std::uint32_t seed) {
    ParticleSystem& system = MakeEmitter({0, 0, 0}, [seed](ParticleSystem& s) {
      s.burstCount = 8;
      s.randomSeed = seed;
    });
    system.Play();
    // The particles all start at the emitter's position, so they must fly a little before their
    // positions can tell two seeds apart.
    system.Simulate(0.3f);
    std::vector<glm::vec3> positions;
    for (const Particle& p : system.particles()) positions.push_back(p.position);
    return positions;
  };
  EXPECT_EQ(burst(7), burst(7));
  EXPECT_NE(burst(7), burst(8));
}

}  // namespace
}  // namespace Platform::Testing
