// The chase camera behind a car driving on a real Bullet world, frame by frame on the simulated
// clock.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/log/log.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"

namespace Platform {
namespace {

class ChaseScene : public PhysicsScene {
 protected:
  ChaseScene() {
    AddBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Engine::LoadBatch batch(engine);
    GameObject& body = engine.CreateObject("Car");
    body.transform().localPosition = {0, 1.0f, 0};
    body.AddComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
    body.AddComponent<Rigidbody>().mass = 1200.0f;
    car = &body.AddComponent<Vehicle>();
    GameObject& eye = engine.CreateObject("Eye");
    eye.transform().localPosition = {30, 20, -30};  // far off: it must find its way
    chase = &eye.AddComponent<ChaseCamera>();
    chase->target = &body.transform();
  }
  glm::vec3 CarAt() const { return car->gameObject().transform().position(); }
  glm::vec3 EyeAt() const { return chase->gameObject().transform().position(); }
  // How well the camera looks at the point it should: 1 dead on.
  float Aim() const {
    const glm::vec3 focus = CarAt() + glm::vec3(0, chase->lookHeight, 0);
    return glm::dot(chase->gameObject().transform().forward(), glm::normalize(focus - EyeAt()));
  }

  Vehicle* car = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(ChaseScene, StartsBehindAndAboveTheTarget) {
  Step();
  EXPECT_LT(glm::length(EyeAt() - chase->DesiredPosition()), 0.05f);
  EXPECT_NEAR(EyeAt().z, CarAt().z - chase->distance, 0.1f);
  EXPECT_NEAR(EyeAt().y, CarAt().y + chase->height, 0.1f);
  EXPECT_GT(Aim(), 0.999f);
}

TEST_F(ChaseScene, TrailsAMovingCarWithoutOvershooting) {
  Simulate(0.5);
  car->throttle = 1.0f;
  float worstLead = -1e9f;  // how far the eye got ahead of where it heads for, along +z
  for (int i = 0; i < 64 * 4; ++i) {
    Step();
    worstLead = std::max(worstLead, EyeAt().z - chase->DesiredPosition().z);
    EXPECT_GT(Aim(), 0.999f) << "frame " << i;
  }
  EXPECT_LT(worstLead, 1e-3f);
  const glm::vec3 offset = EyeAt() - CarAt();
  EXPECT_LT(offset.z, -chase->distance);  // behind, lagging further while speeding up
  EXPECT_GT(offset.y, chase->height * 0.8f);

  // Braking to a stop, it closes in on its place behind the car and stops there.
  car->throttle = 0.0f;
  car->brake = 1.0f;
  for (int i = 0; i < 64 * 8; ++i) {
    Step();
    worstLead = std::max(worstLead, EyeAt().z - chase->DesiredPosition().z);
  }
  EXPECT_LT(worstLead, 1e-3f);
  EXPECT_LT(glm::length(EyeAt() - chase->DesiredPosition()), 0.05f);
}

TEST_F(ChaseScene, SwingsBehindATurnedTargetAndIgnoresItsPitch) {
  Step();
  // Now facing +x, nose 30 degrees up: the camera stays level behind it.
  car->gameObject().transform().localRotation = QuatFromEuler({-30, 90, 0});
  car->SetParked(true);
  for (int i = 0; i < 64 * 4; ++i) Step();
  EXPECT_NEAR(EyeAt().x, CarAt().x - chase->distance, 0.1f);
  EXPECT_NEAR(EyeAt().z, CarAt().z, 0.1f);
  EXPECT_NEAR(EyeAt().y, CarAt().y + chase->height, 0.1f);
}

TEST_F(ChaseScene, WithoutATargetItStaysWhereItIs) {
  chase->target = nullptr;
  Simulate(1.0);
  EXPECT_EQ(EyeAt(), glm::vec3(30, 20, -30));
  // A target destroyed under it is the same.
  chase->target = &car->gameObject().transform();
  Step();
  const glm::vec3 at = EyeAt();
  engine.Destroy(car->gameObject());
  Simulate(1.0);
  EXPECT_EQ(EyeAt(), at);
}

struct BrokenSetting {
  const char* name;
  float ChaseCamera::*setting;
  float value;
};

class ChaseBroken : public ChaseScene, public ::testing::WithParamInterface<BrokenSetting> {};

TEST_P(ChaseBroken, IsClampedWithOneMessage) {
  MemorySink sink;
  ScopedLogSink scope(sink);
  chase->*GetParam().setting = GetParam().value;
  Simulate(1.0);
  int messages = 0;
  for (const LogLine& line : sink.Lines())
    messages += line.text.find("ChaseCamera on 'Eye'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(messages, 1) << GetParam().name;
  EXPECT_TRUE(std::isfinite(chase->*GetParam().setting)) << GetParam().name;
  EXPECT_TRUE(std::isfinite(EyeAt().x) && std::isfinite(EyeAt().y) && std::isfinite(EyeAt().z))
      << GetParam().name;
  EXPECT_GE(chase->distance, 0.0f);
  EXPECT_GE(chase->damping, 0.0f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, ChaseBroken,
    ::testing::Values(BrokenSetting{"nan damping", &ChaseCamera::damping, kNaN},
                      BrokenSetting{"negative damping", &ChaseCamera::damping, -2.0f},
                      BrokenSetting{"negative distance", &ChaseCamera::distance, -5.0f},
                      BrokenSetting{"nan distance", &ChaseCamera::distance, kNaN},
                      BrokenSetting{"infinite height", &ChaseCamera::height, kInf},
                      BrokenSetting{"nan look height", &ChaseCamera::lookHeight, kNaN}));

}  // namespace
}  // namespace Platform
