// The capsule character mover on a floor: walls, steps, slopes, ceilings, crouching.

#include <cmath>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/log/log.h"
#include "platform/physics/character_controller.h"

namespace Platform {
namespace {

// Drives a CharacterController over boxes in a physics scene and checks where it ends up, what it
// reports touching and whether it is grounded. The MoverScene constructor lays the floor and lets
// the capsule land, so every test starts from standing. Walk runs a frame and then makes one Move
// scaled by that frame's time, with a steady downward push added, and returns the flags of all its
// moves joined together. Tests that turn a ramp after adding it sync the transforms before
// walking.
constexpr float kWalkSpeed = 3.0f;  // m/s
constexpr float kFallSpeed = 4.0f;  // m/s, a steady push down as a controller's gravity gives

class MoverScene : public PhysicsScene {
 protected:
  MoverScene()
      : player(engine.CreateObject("Player")), mover(player.AddComponent<CharacterController>()) {
    // Centred at −0.5 and 1 m thick, so its top is at y = 0.
    AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    mover.center = {0, 1, 0};  // feet at the object's origin
    player.transform().localPosition = {0, 0.2f, 0};
    // At 4 m/s the push covers up to 0.8 m in 0.2 s, enough for the 0.2 m drop.
    Walk({0, 0, 0}, 0.2);  // lands
  }
  // Walks for `seconds` one Move per frame, pressed down like a controller with gravity.
  CollisionFlags Walk(glm::vec3 direction, double seconds) {
    CollisionFlags all = CollisionFlags::None;
    const double end = engine.time().time + seconds;
    while (engine.time().time < end) {
      Step();
      const float dt = float(engine.time().deltaTime);
      // The direction is not normalised here, so callers pass a unit vector for full walking speed
      // or zero to stand still. Joining the flags keeps a contact that only some of the frames
      // saw.
      all = all | mover.Move(direction * kWalkSpeed * dt + glm::vec3(0, -kFallSpeed * dt, 0));
    }
    return all;
  }
  // This is the capsule's bottom only while center.y is half the height, so a test that changes
  // one must change the other.
  glm::vec3 feet() const { return player.transform().position(); }

  // Declared before mover because members are initialised in this order and mover is made from
  // player.
  GameObject& player;
  CharacterController& mover;
};

TEST_F(MoverScene, StandingOnTheFloorIsGroundedAndBelow) {
  const CollisionFlags flags = Walk({0, 0, 0}, 0.2);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_TRUE(mover.isGrounded());
  EXPECT_FALSE(HasFlag(mover.collisionFlags(), CollisionFlags::Sides));
  // The capsule comes to rest a skin width above the floor, not on it.
  EXPECT_NEAR(feet().y, mover.skinWidth, 0.02f);
}

TEST_F(MoverScene, FallsUntilItLandsAndIsNotGroundedInTheAir) {
  player.transform().localPosition = {0, 3, 0};  // a teleport
  // No frame runs after the teleport, so Move itself must start from the newly set position.
  EXPECT_EQ(mover.Move({0, -0.1f, 0}), CollisionFlags::None);
  EXPECT_FALSE(mover.isGrounded());
  EXPECT_NEAR(feet().y, 2.9f, 1e-4f);
  // The remaining 2.9 m take about 0.73 s at 4 m/s.
  Walk({0, 0, 0}, 1.0);
  EXPECT_TRUE(mover.isGrounded());
  EXPECT_NEAR(feet().y, mover.skinWidth, 0.02f);
}

TEST_F(MoverScene, WalksFreelyAndReportsItsVelocity) {
  Walk({0, 0, 1}, 1.0);
  EXPECT_NEAR(feet().z, kWalkSpeed * 1.0f, 0.1f);
  EXPECT_NEAR(mover.velocity().z, kWalkSpeed, 0.01f);
  EXPECT_TRUE(mover.isGrounded());
}

TEST_F(MoverScene, SlidesAlongAWallItWalksInto) {
  AddBox("Wall", {2.5f, 1.5f, 0}, {1, 3, 40});  // its face at x = 2
  // The part of the speed along the wall is 3 × 0.707 ≈ 2.1 m/s, about 4.2 m in two seconds, so
  // the bound of 3 m on z leaves room for some loss.
  const CollisionFlags flags = Walk(glm::normalize(glm::vec3(1, 0, 1)), 2.0);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_LT(feet().x, 2.0f - mover.radius + 1e-3f);
  EXPECT_GT(feet().x, 2.0f - mover.radius - 2 * mover.skinWidth);
  // It kept moving along the wall at the wall-parallel part of its speed.
  EXPECT_GT(feet().z, 3.0f);
}

struct StepCase {
  float height;
  bool climbs;
};

class MoverStep : public MoverScene, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStep, ClimbsStepsNoHigherThanStepOffset) {
  const float h = GetParam().height;
  // Centred at half its height, the step stands on the floor with its top at h. A free walk of 1.5
  // s covers 4.5 m and so ends on top of it, before the far edge at 6.
  AddBox("Step", {4, h / 2, 0}, {4, h, 4});  // from x = 2 to 6
  Walk({1, 0, 0}, 1.5);
  if (GetParam().climbs) {
    EXPECT_GT(feet().x, 2.5f);
    EXPECT_NEAR(feet().y, h + mover.skinWidth, 0.03f);
  } else {
    EXPECT_LT(feet().x, 2.0f - mover.radius + 1e-3f);
    EXPECT_NEAR(feet().y, mover.skinWidth, 0.03f);
    EXPECT_TRUE(HasFlag(mover.collisionFlags(), CollisionFlags::Sides));
  }
}

// stepOffset keeps its default, which these cases expect to lie between 0.25 and 0.4.
INSTANTIATE_TEST_SUITE_P(Heights, MoverStep,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{0.4f, false}, StepCase{0.8f, false}));

struct SlopeCase {
  float degrees;
  bool climbs;
};

class MoverSlope : public MoverScene, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlope, WalksUpGentleSlopesAndStopsAtSteepOnes) {
  // A ramp rising towards +x from the floor at x = 2.
  const float a = glm::radians(GetParam().degrees);
  const float length = 8.0f;
  const glm::vec3 along(std::cos(a), std::sin(a), 0);
  const glm::vec3 normal(-std::sin(a), std::cos(a), 0);
  const glm::vec3 topCentre = glm::vec3(2, 0, 0) + along * (length / 2);
  // Moving the centre down the normal by half the 0.2 m thickness puts the top surface through (2,
  // 0, 0), so the ramp meets the floor without a lip that could count as a step.
  GameObject& ramp = AddBox("Ramp", topCentre - normal * 0.1f, {length, 0.2f, 4});
  ramp.transform().SetEulerAngles({0, 0, GetParam().degrees});
  // The ramp was turned after AddBox, so the physics world has to take over the new rotation
  // before the walk.
  world().SyncTransforms();
  Walk({1, 0, 0}, 2.0);
  if (GetParam().climbs) {
    EXPECT_GT(feet().x, 3.5f);
    EXPECT_GT(feet().y, 0.8f);
    EXPECT_TRUE(mover.isGrounded());
  } else {
    EXPECT_LT(feet().x, 2.0f);
    EXPECT_LT(feet().y, 0.35f);
  }
}

// slopeLimit keeps its default too, expected here between 35 and 55 degrees.
INSTANTIATE_TEST_SUITE_P(Angles, MoverSlope,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{35.0f, true},
                                           SlopeCase{55.0f, false}, SlopeCase{70.0f, false}));

TEST_F(MoverScene, SlopeLimitDecidesTheSameSlope) {
  const float a = glm::radians(40.0f);
  const glm::vec3 along(std::cos(a), std::sin(a), 0);
  const glm::vec3 normal(-std::sin(a), std::cos(a), 0);
  GameObject& ramp =
      AddBox("Ramp", glm::vec3(2, 0, 0) + along * 4.0f - normal * 0.1f, {8, 0.2f, 4});
  ramp.transform().SetEulerAngles({0, 0, 40});
  world().SyncTransforms();
  mover.slopeLimit = 30.0f;
  Walk({1, 0, 0}, 2.0);
  EXPECT_LT(feet().x, 2.0f);
  // The second walk goes on from where the first was stopped; only the limit has changed, from
  // below the ramp's 40 degrees to above it.
  mover.slopeLimit = 50.0f;
  Walk({1, 0, 0}, 2.0);
  EXPECT_GT(feet().y, 0.8f);
}

TEST_F(MoverScene, JumpIntoACeilingReportsAbove) {
  AddBox("Ceiling", {0, 3.0f, 0}, {10, 1, 10});  // underside at 2.5
  Walk({0, 0, 0}, 0.1);
  // The metre asked for is more than the room overhead, so the move is cut short just under the
  // ceiling.
  const CollisionFlags flags = mover.Move({0, 1.0f, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
  EXPECT_FALSE(mover.isGrounded());
  EXPECT_LE(feet().y + mover.height, 2.5f);
  EXPECT_GT(feet().y + mover.height, 2.5f - 2 * mover.skinWidth);
  // Without the ceiling the same jump is free.
  engine.Destroy(*engine.Find("Ceiling"));
  // No frame runs after Destroy, so the ceiling must stop blocking at once.
  EXPECT_EQ(mover.Move({0, 0.2f, 0}), CollisionFlags::None);
}

TEST_F(MoverScene, CrouchedFitsUnderALowCeilingWhereStandingDoesNot) {
  AddBox("Overhang", {4, 2.0f, 0}, {4, 1, 4});  // underside at 1.5, from x = 2 to 6
  Walk({1, 0, 0}, 1.5);
  EXPECT_LT(feet().x, 2.0f - mover.radius + 1e-3f);
  EXPECT_TRUE(HasFlag(mover.collisionFlags(), CollisionFlags::Sides));
  // Crouch: half the height, centre lowered with it.
  mover.height = 1.0f;
  // Half the new height keeps the feet at the object's origin; left at 1, the capsule would span
  // 0.5 to 1.5 above it.
  mover.center = {0, 0.5f, 0};
  Walk({1, 0, 0}, 1.0);
  EXPECT_GT(feet().x, 3.0f);
  EXPECT_TRUE(mover.isGrounded());
}

TEST_F(MoverScene, TeleportBySettingThePositionMovesTheCapsule) {
  player.transform().localPosition = {10, 0.5f, 10};
  Walk({0, 0, 0}, 0.5);
  EXPECT_NEAR(feet().x, 10.0f, 1e-4f);
  EXPECT_NEAR(feet().z, 10.0f, 1e-4f);
  EXPECT_TRUE(mover.isGrounded());
  // Another body walking into the old place meets nothing there.
  AddBox("Pillar", {10, 1, 12}, {1, 2, 1});
  // The pillar's near face is at z = 11.5, and a free walk of 3 m from z = 10 would go past it.
  Walk({0, 0, 1}, 1.0);
  EXPECT_LT(feet().z, 11.5f - mover.radius + 1e-3f);
}

TEST_F(MoverScene, ABrokenMotionLeavesItWhereItIsAndIsReportedOnce) {
  MemorySink log;
  ScopedLogSink capture(log);
  const glm::vec3 before = feet();
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // A single bad component must reject the whole motion: the last case has a usable x of 0.1, yet
  // the position may not change at all.
  for (const glm::vec3 motion : {glm::vec3(nan, 0, 0), glm::vec3(0, -inf, 0),
                                 glm::vec3(inf, 0, -inf), glm::vec3(0.1f, nan, 0)}) {
    SCOPED_TRACE(testing::Message() << motion.x << " " << motion.y << " " << motion.z);
    mover.Move(motion);
    EXPECT_EQ(feet(), before);
    EXPECT_TRUE(mover.isGrounded());
  }
  int reports = 0;
  for (const LogLine& line : log.Lines())
    reports += line.text.find("not a finite number") != std::string::npos ? 1 : 0;
  // Four bad moves, one report.
  EXPECT_EQ(reports, 1);
  // It still walks afterwards.
  Walk({1, 0, 0}, 0.5);
  EXPECT_GT(feet().x, before.x + 1.0f);
}

}  // namespace
}  // namespace Platform
