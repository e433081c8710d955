// The controllers the game ships for doors, drawers and garage doors.

#include <cmath>
#include <string>

#include "anim_fixture.h"

namespace Platform::Testing {
namespace {

// Each test loads one controller by path onto a named object, fires its triggers or bool, lets
// simulated time pass and then reads the state name and the pose. Every check depends on the time
// already simulated in its test, so a changed wait shifts the ones after it. State reads layer 0
// and Yaw reads the local angle, so a parent's rotation would not count.
class ShippedControllersTest : public AnimTest {
 protected:
  ShippedControllersTest() : AnimTest(THIEF_ASSETS_DIR) {}
  static float Yaw(const Transform& t) { return t.localEulerAngles().y; }
  std::string State(const Animator& animator) {
    return animator.GetCurrentAnimatorStateInfo(0).name;
  }
};

TEST_F(ShippedControllersTest, TheDoorSwingsOpenAndShutOnItsTriggers) {
  Animator& door = MakeAnimated("Animators/Door", "DoorPivot");
  ASSERT_NE(door.controller(), nullptr);
  Step();
  EXPECT_EQ(State(door), "Closed");
  EXPECT_NEAR(Yaw(door.transform()), 0.0f, 0.01f);

  door.SetTrigger("DoorOpen");
  Simulate(0.5);
  EXPECT_EQ(State(door), "Open");
  // The wide band, 20 to 70 degrees, proves the door is between its poses without fixing the
  // curve's exact shape.
  EXPECT_GT(Yaw(door.transform()), 20.0f);
  EXPECT_LT(Yaw(door.transform()), 70.0f);
  Simulate(0.7);
  EXPECT_NEAR(Yaw(door.transform()), 90.0f, 0.01f);  // its end pose, held
  Simulate(1.0);
  EXPECT_NEAR(Yaw(door.transform()), 90.0f, 0.01f);

  // Closing at speed 1.5, as the door plays it.
  door.speed = 1.5f;
  door.SetTrigger("DoorClose");
  Simulate(0.5);
  EXPECT_EQ(State(door), "Close");
  EXPECT_GT(Yaw(door.transform()), 0.5f);
  // At speed 1.5 the first wait covers 0.75 s of animation and this one brings it to 1.125 s,
  // enough to finish.
  Simulate(0.25);
  EXPECT_NEAR(Yaw(door.transform()), 0.0f, 0.01f);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ShippedControllersTest, TheLockedDoorRattlesAndSettles) {
  Animator& door = MakeAnimated("Animators/Door", "DoorPivot");
  door.SetTrigger("DoorLocked");
  Simulate(0.15);
  EXPECT_EQ(State(door), "Locked");
  // The sign is dropped because a rattle may be caught on either side of zero.
  EXPECT_GT(std::abs(Yaw(door.transform())), 0.5f);
  Simulate(0.5);
  EXPECT_EQ(State(door), "Closed");
  EXPECT_NEAR(Yaw(door.transform()), 0.0f, 0.01f);
}

TEST_F(ShippedControllersTest, TheDrawerSlidesOnItsBool) {
  Animator& drawer = MakeAnimated("Animators/Drawer", "Drawer");
  drawer.SetBool("genericAnim", true);
  Simulate(0.7);
  EXPECT_EQ(State(drawer), "Open");
  EXPECT_NEAR(drawer.transform().localPosition.z, 0.4f, 1e-4);
  drawer.SetBool("genericAnim", false);
  Simulate(0.7);
  EXPECT_EQ(State(drawer), "Close");
  EXPECT_NEAR(drawer.transform().localPosition.z, 0.0f, 1e-4);
}

TEST_F(ShippedControllersTest, TheGarageDoorRollsUp) {
  Animator& garage = MakeAnimated("Animators/GarageDoor", "Garage");
  garage.SetTrigger("GarageOpen");
  Simulate(2.2);
  EXPECT_NEAR(garage.transform().localPosition.y, 2.2f, 1e-4);
  // Tipped back a quarter turn (Euler angles read back as 270, so compare rotations).
  const glm::quat up = QuatFromEuler({-90.0f, 0.0f, 0.0f});
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(garage.transform().localRotation, up)), 1.0f, 1e-4);
  garage.SetTrigger("GarageClose");
  Simulate(2.2);
  EXPECT_NEAR(garage.transform().localPosition.y, 0.0f, 1e-4);
}

}  // namespace
}  // namespace Platform::Testing
