// The engine note follows the car's revs through its AudioSource's pitch, and the tyres squeal
// only when the wheels skid; a car driven on a real Bullet world.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_sound.h"

namespace Platform {
namespace {

class SoundScene : public PhysicsScene {
 protected:
  SoundScene() {
    AddBox("Ground", {0, -0.5f, 0}, {600, 1, 600});
    Engine::LoadBatch batch(engine);
    GameObject& body = engine.CreateObject("Car");
    body.transform().localPosition = {0, 1.0f, 0};
    body.AddComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
    body.AddComponent<Rigidbody>().mass = 1200.0f;
    car = &body.AddComponent<Vehicle>();
    engineSource = &body.AddComponent<AudioSource>();
    engineSource->loop = true;
    tyreSource = &body.AddComponent<AudioSource>();
    tyreSource->loop = true;
    sound = &body.AddComponent<VehicleSound>();
    sound->engine = engineSource;
    sound->tyres = tyreSource;
  }
  Vehicle* car = nullptr;
  AudioSource* engineSource = nullptr;
  AudioSource* tyreSource = nullptr;
  VehicleSound* sound = nullptr;
};

TEST_F(SoundScene, EnginePitchRisesWithSpeedAndDropsAtEachChangeUp) {
  Simulate(1.0);
  EXPECT_NEAR(engineSource->pitch, sound->idlePitch, 0.02f);
  EXPECT_EQ(tyreSource->volume, 0.0f);

  car->throttle = 1.0f;
  int changes = 0;
  int lastGear = car->gear();
  float lastPitch = engineSource->pitch;
  float highest = lastPitch;
  for (int i = 0; i < 64 * 20 && car->speedKmh() < 110.0f; ++i) {
    Step();
    highest = std::max(highest, engineSource->pitch);
    if (car->gear() > lastGear && lastGear >= 1) {
      ++changes;
      // A few frames later the note has fallen from where it was before the change.
      for (int k = 0; k < 16; ++k) Step();
      EXPECT_LT(engineSource->pitch, lastPitch) << "change to gear " << car->gear();
    }
    lastGear = car->gear();
    lastPitch = engineSource->pitch;
  }
  EXPECT_GE(changes, 2);
  EXPECT_GT(highest, sound->idlePitch + 0.5f * (sound->maxPitch - sound->idlePitch));
  EXPECT_LE(highest, sound->maxPitch + 1e-4f);
}

TEST_F(SoundScene, TyresSqueakOnlyWhenTheWheelsSkid) {
  Simulate(0.5);
  car->throttle = 0.6f;
  float straight = 0.0f;
  for (int i = 0; i < 64 * 4; ++i) {
    Step();
    straight = std::max(straight, tyreSource->volume);
  }
  EXPECT_LT(straight, 0.05f);
  ASSERT_GT(car->speedKmh(), 25.0f);

  // A handbrake turn at speed slides the rear wheels.
  car->throttle = 0.0f;
  car->handbrake = true;
  car->steer = 1.0f;
  float sliding = 0.0f;
  for (int i = 0; i < 64; ++i) {
    Step();
    sliding = std::max(sliding, tyreSource->volume);
  }
  EXPECT_GT(sliding, 0.1f);
  EXPECT_LE(sliding, sound->tyreVolume);
}

}  // namespace
}  // namespace Platform
