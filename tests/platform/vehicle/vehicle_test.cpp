// The car on a real Bullet world and the simulated clock: driving, braking, steering, slopes,
// parking and bad values.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/log/log.h"
#include "platform/vehicle/vehicle.h"

namespace Platform {
namespace {

// Drives a car over a flat ground box and judges it by what can be read back: position, speed,
// gear, steer angle and wheel contact. A test builds the car with AddCar, lets it drop onto its
// wheels with Simulate, and then writes the control fields, which keep their values until they are
// written again. Reference positions are taken after settling, since the car starts above the
// ground. SpeedUpTo leaves the throttle fully open, so a test that wants to coast, brake or corner
// sets it afresh. The clock makes 64 steps a second, so a loop bound of 64 * 4 means four seconds.
class VehicleScene : public PhysicsScene {
 protected:
  // The centre is half the thickness below zero, which puts the top of the ground at y = 0;
  // heights in the tests are measured from there. It reaches 200 units from the origin each way.
  VehicleScene() { AddBox("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

  // A 1200 kg car resting at `position`, facing +z unless turned by `yawDegrees`.
  Vehicle& AddCar(glm::vec3 position, float yawDegrees = 0.0f) {
    // The batch lives until the return, so the transform, the collider size and the mass are all
    // set before it closes.
    Engine::LoadBatch batch(engine);
    GameObject& car = engine.CreateObject("Car");
    car.transform().localPosition = position;
    car.transform().localRotation = QuatFromEuler({0, yawDegrees, 0});
    car.AddComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
    car.AddComponent<Rigidbody>().mass = 1200.0f;
    return car.AddComponent<Vehicle>();
  }
  static float Heading(const Vehicle& car) {
    // Taking x before z measures the angle from +z: forward (0, 0, 1) gives 0 and (1, 0, 0) gives
    // 90. The result jumps from 180 to -180 when the car faces backwards, so it suits turns that
    // end well before that.
    const glm::vec3 f = car.gameObject().transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;  // degrees, positive towards +x
  }
  static glm::vec3 Position(const Vehicle& car) { return car.gameObject().transform().position(); }
  // Drives with full throttle until the car reaches `kmh` (or gives up after 20 s).
  void SpeedUpTo(Vehicle& car, float kmh) {
    car.throttle = 1.0f;
    // The speed is signed, negative in reverse. Giving up is silent, so a test that depends on the
    // speed has to assert it afterwards.
    for (int i = 0; i < 64 * 20 && car.speedKmh() < kmh; ++i) Step();
  }
};

TEST_F(VehicleScene, SettlesOnItsWheelsAndAcceleratesUnderThrottle) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(1.0);
  for (auto wheel :
       {Vehicle::FrontLeft, Vehicle::FrontRight, Vehicle::RearLeft, Vehicle::RearRight})
    EXPECT_TRUE(car.wheelOnGround(wheel)) << wheel;
  const glm::vec3 rest = Position(car);
  // The collider is 0.6 high, so a car lying on its box would have its centre at 0.3.
  EXPECT_GT(rest.y, 0.3f);  // on its suspension, not on its belly
  EXPECT_NEAR(car.speedKmh(), 0.0f, 0.5f);
  EXPECT_EQ(car.gear(), 0);

  car.throttle = 1.0f;
  Simulate(3.0);
  EXPECT_GT(car.speedKmh(), 20.0f);
  EXPECT_GT(Position(car).z - rest.z, 10.0f);  // forward is +z
  EXPECT_NEAR(Position(car).x, rest.x, 0.3f);  // straight
  EXPECT_GE(car.gear(), 1);

  // Higher speed, higher gear.
  const int low = car.gear();
  // The throttle is still open from above, so this continues the same run through the gears.
  SpeedUpTo(car, 100.0f);
  EXPECT_GT(car.gear(), low);
}

TEST_F(VehicleScene, CoastsToAStopWithoutThrottle) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(0.5);
  SpeedUpTo(car, 30.0f);
  car.throttle = 0.0f;
  Simulate(1.0);
  // Coasting starts at about 30 km/h, so the two bounds ask for a loss of more than 1 but less
  // than 15 km/h in the first second.
  const float coasting = car.speedKmh();
  EXPECT_LT(coasting, 29.0f);
  EXPECT_GT(coasting, 15.0f);  // rolling on, not braking
  Simulate(30.0);
  EXPECT_NEAR(car.speedKmh(), 0.0f, 0.5f);
}

TEST_F(VehicleScene, ADisabledCarStopsDriving) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(0.5);
  SpeedUpTo(car, 20.0f);
  // The throttle is still at 1 here, so a falling speed shows that the component no longer drives
  // the body.
  car.SetEnabled(false);
  // The speed comes from the Rigidbody, so the check does not depend on what the disabled Vehicle
  // reports.
  const float before = glm::length(car.gameObject().GetComponent<Rigidbody>()->velocity());
  Simulate(1.0);
  EXPECT_LT(glm::length(car.gameObject().GetComponent<Rigidbody>()->velocity()), before);
}

TEST_F(VehicleScene, WheelRaysPassThroughTriggers) {
  Vehicle& plain = AddCar({-10.0f, 1.0f, 0});
  // The zone fills the space under the second car up to y = 1. Wheel rays that stopped at it would
  // hold that car about one unit higher than the plain one.
  AddBox("Zone", {10.0f, 0.5f, 0}, {6, 1, 8}, 0, true);
  Vehicle& overZone = AddCar({10.0f, 1.0f, 0});
  Simulate(2.0);
  EXPECT_NEAR(Position(overZone).y, Position(plain).y, 0.01f);
}

TEST_F(VehicleScene, WithoutABodyItSaysSoAndStays) {
  MemorySink sink;
  ScopedLogSink scope(sink);
  GameObject* bare = nullptr;
  {
    Engine::LoadBatch batch(engine);
    bare = &engine.CreateObject("Bare");
    bare->transform().localPosition = {0, 2, 0};
    // An open throttle gives the component a reason to move the object in every step.
    bare->AddComponent<Vehicle>().throttle = 1.0f;
  }
  Simulate(1.0);
  // Exact comparison is right here: without a body nothing may touch the position, not even by
  // rounding.
  EXPECT_EQ(bare->transform().position(), glm::vec3(0, 2, 0));
  EXPECT_EQ(bare->GetComponent<Vehicle>()->speedKmh(), 0.0f);
  int messages = 0;
  for (const LogLine& line : sink.Lines())
    messages += line.text.find("Vehicle on 'Bare'") != std::string::npos ? 1 : 0;
  // A second of simulation is 64 steps, so a message repeated in each step would show up in the
  // count.
  EXPECT_EQ(messages, 1);
}

TEST_F(VehicleScene, BrakesToAStopAndThenReverses) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(0.5);
  SpeedUpTo(car, 60.0f);
  // Without this a car that never got fast would pass the stopping check below for the wrong
  // reason.
  ASSERT_GE(car.speedKmh(), 60.0f);
  car.throttle = 0.0f;
  car.brake = 1.0f;
  Simulate(6.0);
  EXPECT_NEAR(car.speedKmh(), 0.0f, 0.5f);
  const glm::vec3 stopped = Position(car);
  // The brake is still fully on, and this second shows that it holds the car instead of driving it
  // backwards.
  Simulate(1.0);
  EXPECT_LT(glm::length(Position(car) - stopped), 0.05f);

  // Reverse throttle at rest backs the car up.
  car.brake = 0.0f;
  // The brake is released first, so the negative throttle acts alone on a standing car.
  car.throttle = -1.0f;
  Simulate(2.0);
  EXPECT_LT(car.speedKmh(), -3.0f);
  EXPECT_LT(Position(car).z, stopped.z - 1.0f);
  EXPECT_EQ(car.gear(), -1);
}

TEST_F(VehicleScene, ReverseThrottleBrakesACarRollingForward) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(0.5);
  SpeedUpTo(car, 40.0f);
  car.throttle = -1.0f;
  float lowest = car.speedKmh();
  for (int i = 0; i < 64 * 4; ++i) {
    Step();
    lowest = std::min(lowest, car.speedKmh());
    // The loop ends at the first step below 1 km/h, before the same throttle has time to back the
    // car up. That last speed is already in the minimum, so a jump from rolling forward straight
    // into reverse would be caught.
    if (car.speedKmh() < 1.0f) break;
  }
  EXPECT_LT(car.speedKmh(), 1.0f);
  EXPECT_GT(lowest, -1.0f);  // it stopped before backing up
}

// Each setting raises the car on its wheels when made larger, and never makes it sink in.
TEST_F(VehicleScene, SuspensionSettingsSetTheRideHeight) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop body write a different field of the car in each case.
    float Vehicle::*setting;
    float low;
    float high;
  };
  const Case cases[] = {{"stiffness", &Vehicle::suspensionStiffness, 12.0f, 60.0f},
                        {"rest length", &Vehicle::suspensionRestLength, 0.25f, 0.6f},
                        {"wheel radius", &Vehicle::wheelRadius, 0.25f, 0.5f}};
  // Each case puts its pair 10 units apart and the next pair 30 further on: -100 and -90, then -70
  // and -60, then -40 and -30. Earlier cars stay in the world, so the places must not overlap.
  float x = -100.0f;
  for (const Case& c : cases) {
    Vehicle& low = AddCar({x, 1.5f, 0});
    low.*c.setting = c.low;
    Vehicle& high = AddCar({x + 10.0f, 1.5f, 0});
    high.*c.setting = c.high;
    for (Vehicle* car : {&low, &high}) {  // rebuilt with the new value
      car->SetParked(true);
      car->SetParked(false);
    }
    x += 30.0f;
    Simulate(2.0);
    EXPECT_GT(Position(high).y, Position(low).y + 0.05f) << c.name;
    EXPECT_GT(Position(low).y, 0.3f) << c.name;  // the box (0.3 below its centre) is off the ground
  }
}

struct TurnCase {
  const char* name;
  float steer;
  // Multiplying a measured heading or x by this sign makes both directions pass the same limits: a
  // left turn to -90 gives -90 * -1 = 90.
  float headingSign;  // +1: towards +x (right)
};

class VehicleTurn : public VehicleScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(VehicleTurn, SteersAroundACornerTheRightWay) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(0.5);
  SpeedUpTo(car, 25.0f);
  car.throttle = 0.3f;
  car.steer = GetParam().steer;
  float heading = 0.0f;
  // The turn is cut off at the first step that reaches 90 degrees either way, so the heading
  // cannot wrap round. A car that turns too slowly leaves after ten seconds and has to be past 85
  // by then.
  for (int i = 0; i < 64 * 10 && std::abs(heading) < 90.0f; ++i) {
    Step();
    heading = Heading(car);
  }
  EXPECT_GT(heading * GetParam().headingSign, 85.0f) << GetParam().name;
  EXPECT_GT(Position(car).x * GetParam().headingSign, 3.0f) << GetParam().name;
  EXPECT_GT(car.steerAngle() * GetParam().steer, 0.0f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleTurn,
                         ::testing::Values(TurnCase{"right", 1.0f, 1.0f},
                                           TurnCase{"left", -1.0f, -1.0f}));

TEST_F(VehicleScene, SteeringLockShrinksWithSpeed) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(0.5);
  car.steer = 1.0f;
  // The steer angle and its limit are brought up to date by a step, so they are read only after
  // one.
  Step();
  EXPECT_NEAR(car.steerLimit(), car.maxSteerAngle, 0.5f);
  EXPECT_NEAR(car.steerAngle(), car.maxSteerAngle, 0.5f);
  // Straight wheels keep the car on its line while it gathers speed.
  car.steer = 0.0f;
  SpeedUpTo(car, 60.0f);
  const float atSixty = car.steerLimit();
  EXPECT_LT(atSixty, car.maxSteerAngle - 5.0f);
  // At 60 km/h the lock lies strictly between its two end values, so it shrinks gradually and does
  // not switch over at one speed.
  EXPECT_GT(atSixty, car.highSpeedSteerAngle);
  SpeedUpTo(car, 130.0f);
  // The lock has its smallest value only from steerLimitSpeed upwards, so the next check needs
  // this speed.
  ASSERT_GE(car.speedKmh(), car.steerLimitSpeed);
  EXPECT_NEAR(car.steerLimit(), car.highSpeedSteerAngle, 0.01f);
  car.steer = -1.0f;
  Step();
  EXPECT_NEAR(car.steerAngle(), -car.highSpeedSteerAngle, 0.01f);
}

class SlopeScene : public VehicleScene {
 protected:
  // A 12 degree ramp rising towards +z, the car across it facing up the hill.
  Vehicle& AddCarOnSlope() {
    // This batch encloses the one in AddCar, so the ramp and the car are both still loading when
    // they are tilted.
    Engine::LoadBatch batch(engine);
    GameObject& ramp = AddBox("Ramp", {0, 2.0f, 0}, {20, 1, 40});
    // A negative turn about x lifts the +z end. The car gets the same angle, so its wheels meet
    // the ramp together.
    ramp.transform().localRotation = QuatFromEuler({-12.0f, 0, 0});
    Vehicle& car = AddCar({0, 4.0f, 0});
    car.gameObject().transform().localRotation = QuatFromEuler({-12.0f, 0, 0});
    return car;
  }
};

TEST_F(SlopeScene, StaysStillOnASlopeWithTheBrakeAndRollsWithout) {
  Vehicle& car = AddCarOnSlope();
  // The brake is on before the first step, so the car cannot roll while it drops and settles.
  car.brake = 1.0f;
  Simulate(1.5);
  const glm::vec3 held = Position(car);
  Simulate(3.0);
  EXPECT_LT(glm::length(Position(car) - held), 0.05f);

  // The handbrake alone holds it too.
  car.brake = 0.0f;
  car.handbrake = true;
  Simulate(3.0);
  // The distance is still taken from the first held position, so it includes any creep from
  // changing over between the brakes.
  EXPECT_LT(glm::length(Position(car) - held), 0.1f);

  car.handbrake = false;
  Simulate(3.0);
  EXPECT_LT(Position(car).z, held.z - 1.0f);  // rolls down the hill
}

TEST_F(VehicleScene, ParkedCarDoesNotMoveWhenPushed) {
  Vehicle& car = AddCar({0, 1.0f, 0});
  Simulate(1.0);
  car.SetParked(true);
  EXPECT_TRUE(car.parked());
  const glm::vec3 parkedAt = Position(car);
  // The open throttle is a second push, this time from the car's own drive, and parking has to
  // resist it as well.
  car.throttle = 1.0f;
  // A heavy crate thrown at its side.
  GameObject* crate = nullptr;
  {
    Engine::LoadBatch batch(engine);
    // The crate's near face is at x = -3.5 and the car's side at -0.9. At 15 units a second it
    // closes the 2.6 between them in less than a fifth of a second.
    crate = &AddBox("Crate", {-4.0f, parkedAt.y, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>().mass = 5000.0f;
  }
  Step();
  crate->GetComponent<Rigidbody>()->SetVelocity({15.0f, 0, 0});
  Simulate(2.0);
  // A crate resting against the side has its centre at -0.9 - 0.5 = -1.4, and one that went
  // through would be beyond -1.
  EXPECT_LT(crate->transform().position().x, -1.0f);  // it hit the car and stopped there
  EXPECT_LT(glm::length(Position(car) - parkedAt), 1e-4f);
  EXPECT_EQ(car.speedKmh(), 0.0f);

  // Unparked, it drives again.
  car.SetParked(false);
  // The throttle set while parked is still 1, so the car needs no new input to leave.
  Simulate(2.0);
  EXPECT_GT(car.speedKmh(), 10.0f);
  EXPECT_GT(Position(car).z, parkedAt.z + 3.0f);
}

struct BadValueCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*spoil)(Vehicle&);
};

class VehicleBadValue : public VehicleScene, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(VehicleBadValue, IsClampedWithAMessage) {
  // The sink is in place before the car exists, so a message from any moment of its life is
  // counted.
  MemorySink sink;
  ScopedLogSink scope(sink);
  Vehicle& car = AddCar({0, 1.0f, 0});
  GetParam().spoil(car);
  Simulate(2.0);
  int messages = 0;  // once, not every step
  for (const LogLine& line : sink.Lines())
    messages += line.text.find("Vehicle on 'Car'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(messages, 1) << GetParam().name;
  EXPECT_TRUE(std::isfinite(Position(car).x) && std::isfinite(Position(car).y) &&
              std::isfinite(Position(car).z))
      << GetParam().name;
  EXPECT_TRUE(std::isfinite(car.speedKmh())) << GetParam().name;
  EXPECT_LT(std::abs(car.speedKmh()), 200.0f) << GetParam().name;
  // These checks read the public fields, so the clamped values must be written back to them and
  // not just used inside the car. All of them run for every case, which also shows that the fields
  // a case leaves alone stay in range.
  EXPECT_GE(car.wheelRadius, 0.05f);
  EXPECT_TRUE(std::isfinite(car.throttle) && car.throttle >= -1.0f && car.throttle <= 1.0f);
  EXPECT_TRUE(car.steer >= -1.0f && car.steer <= 1.0f);
  EXPECT_TRUE(car.brake >= 0.0f && car.brake <= 1.0f);
  EXPECT_GT(Position(car).y, 0.0f);  // not through the ground
  EXPECT_LE(std::abs(car.steerAngle()), 80.0f);
  EXPECT_LE(car.maxSteerAngle, 80.0f);
  EXPECT_GE(car.brakeForce, 0.0f);
  // The case with 60 degrees at speed tests this order: the fast lock may not exceed the lock at
  // rest.
  EXPECT_LE(car.highSpeedSteerAngle, car.maxSteerAngle);
  EXPECT_LE(car.steerLimit(), car.maxSteerAngle);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleBadValue,
    ::testing::Values(BadValueCase{"nan throttle", [](Vehicle& c) { c.throttle = kNaN; }},
                      BadValueCase{"huge throttle", [](Vehicle& c) { c.throttle = 50.0f; }},
                      BadValueCase{
                          "infinite steer",
                          [](Vehicle& c) { c.steer = std::numeric_limits<float>::infinity(); }},
                      BadValueCase{"negative brake", [](Vehicle& c) { c.brake = -3.0f; }},
                      BadValueCase{"steering lock past the stops",
                                   [](Vehicle& c) {
                                     // Full steer turns the wheels to the limit, so the check on
                                     // the angle sees the clamped lock and not just straight
                                     // wheels.
                                     c.maxSteerAngle = 500.0f;
                                     c.steer = 1.0f;
                                   }},
                      BadValueCase{"more lock at speed than at rest",
                                   [](Vehicle& c) { c.highSpeedSteerAngle = 60.0f; }},
                      BadValueCase{"no gears", [](Vehicle& c) { c.gearCount = 0; }},
                      BadValueCase{"negative brake force",
                                   [](Vehicle& c) {
                                     // The brake is pressed so that the force is really used
                                     // during the run.
                                     c.brakeForce = -100.0f;
                                     c.brake = 1.0f;
                                   }},
                      BadValueCase{"negative radius", [](Vehicle& c) {
                                     // Parking and unparking rebuilds the car, which makes it take
                                     // up the new radius.
                                     c.wheelRadius = -1.0f;
                                     c.SetParked(true);
                                     c.SetParked(false);
                                   }}));

}  // namespace
}  // namespace Platform
