// Rigid bodies: dynamic ones fall and rest, kinematic and frozen ones do not.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace Platform {
namespace {

// Builds a crate at y 3 above a floor and checks whether its Rigidbody settings let it fall or
// hold it. The fixture's constructor lays the floor before each test, AddCrate adds the crate,
// Simulate or Step advances the engine, and the tests then read the Transform or cast a ray down.
// The parameterised hold suite runs the same scene with settings that must keep the crate where it
// was put.
class RigidbodyScene : public PhysicsScene {
 protected:
  // The floor is 1 thick and centred at y -0.5, so its top face lies at y 0.
  RigidbodyScene() { AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
  GameObject& AddCrate(bool kinematic, bool gravity, RigidbodyConstraints constraints) {
    // The batch lives until the function returns, so the body's three settings are assigned while
    // it is still open.
    Engine::LoadBatch batch(engine);
    GameObject& crate = AddBox("Crate", {0, 3, 0}, {1, 1, 1});
    auto& body = crate.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    body.useGravity = gravity;
    body.constraints = constraints;
    return crate;
  }
};

TEST_F(RigidbodyScene, DynamicBoxFallsAndRestsOnTheFloor) {
  GameObject& crate = AddCrate(false, true, RigidbodyConstraints::None);
  Simulate(3.0);
  // A unit cube resting on y 0 has its centre at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate.GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
  // Ray casts see it where it came to rest.
  const auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &crate);
  // The ray starts at y 5 and the crate's top face is at 1, which gives 4.
  EXPECT_NEAR(hit->distance, 4.0f, 0.05f);
}

struct HoldCase {
  const char* name;
  bool kinematic;
  bool gravity;
  RigidbodyConstraints constraints;
};

class RigidbodyHold : public RigidbodyScene, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RigidbodyHold, BoxStaysInTheAir) {
  GameObject& crate = AddCrate(GetParam().kinematic, GetParam().gravity, GetParam().constraints);
  Simulate(1.0);
  EXPECT_NEAR(crate.transform().position().y, 3.0f, 1e-3f) << GetParam().name;
}

// The first and last cases leave gravity on, so the kinematic flag or the frozen axis alone has to
// hold the crate.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigidbodyHold,
    ::testing::Values(HoldCase{"kinematic", true, true, RigidbodyConstraints::None},
                      HoldCase{"no gravity", false, false, RigidbodyConstraints::None},
                      HoldCase{"frozen y", false, true, RigidbodyConstraints::FreezePositionY}));

TEST_F(RigidbodyScene, KinematicBodyFollowsItsTransform) {
  GameObject& crate = AddCrate(true, true, RigidbodyConstraints::None);
  crate.transform().localPosition = {4, 3, 0};
  Step();
  // A collider left behind at x 0 would end at x 0.5, and this ray would reach the floor after 5.
  // The moved crate's top is at 3.5, so the distance is 1.5.
  const auto hit = Physics::Raycast({4, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &crate);
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
}

TEST_F(RigidbodyScene, SwitchingToKinematicAtRunTimeStopsTheFall) {
  GameObject& crate = AddCrate(false, true, RigidbodyConstraints::None);
  Simulate(0.2);
  const float y = crate.transform().position().y;
  // Without this check the test would also pass for a crate that had never started to fall.
  EXPECT_LT(y, 3.0f);
  crate.GetComponent<Rigidbody>()->isKinematic = true;
  // Refresh comes after the field is set, so the running body takes up the new value.
  crate.GetComponent<Rigidbody>()->Refresh();
  Simulate(0.5);
  EXPECT_NEAR(crate.transform().position().y, y, 1e-3f);
}

}  // namespace
}  // namespace Platform
