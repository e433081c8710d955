// The first-person look: yaw and pitch from the look input, the pitch limit, the eased view,
// the main camera on the head, and the scripted turns that lock free looking.

#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "player_fixture.h"

namespace PlayerTesting {
namespace {

class CameraTest : public PlayerScene {
 protected:
  // The head's world pitch, -180..180, positive down.
  float HeadPitch() const {
    float pitch = head->transform().eulerAngles().x;
    return pitch > 180.0f ? pitch - 360.0f : pitch;
  }
};

// The look runs on game time too: paused (time scale 0.01) a drag barely turns the view.
struct LookCase {
  const char* name;
  double timeScale;
  float degreesPerUnit;  // sensitivity 0.1 x 160 dpi x the frame's game time
};

class LookScaleTest : public CameraTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookScaleTest, LookInputIsScaledBySensitivityDotsPerInchAndFrameTime) {
  engine().display().dpi = 160.0f;  // a phone's screen
  MakePlayer();
  Platform::Time::SetTimeScale(GetParam().timeScale);
  Step();
  EXPECT_FLOAT_EQ(look->dpiValue, 160.0f);
  look->GetInputs({2.0f, -1.0f});
  EXPECT_FLOAT_EQ(look->_lookInput.x, 2.0f * GetParam().degreesPerUnit);
  EXPECT_FLOAT_EQ(look->_lookInput.y, -GetParam().degreesPerUnit);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LookScaleTest,
                         ::testing::Values(LookCase{"Playing", 1.0, 0.25f},
                                           LookCase{"Paused", 0.01, 0.0025f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, YawTurnsTheBodyWithoutLimitAndPitchTiltsTheHeadWithinNinetyDegrees) {
  MakePlayer();
  look->_lookInput = {30.0f, 0.0f};
  Step(15);  // 450 degrees of yaw
  EXPECT_FLOAT_EQ(look->xRotation, 450.0f);
  look->_lookInput = {0.0f, 0.0f};
  Simulate(1.0);  // the eased view catches up
  EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 0.01f);

  struct Sweep {
    float lookY;
    float limit;
  };
  for (const Sweep sweep : {Sweep{-25.0f, 90.0f}, Sweep{25.0f, -90.0f}}) {
    look->_lookInput = {0.0f, sweep.lookY};
    for (int i = 0; i < 20; ++i) {
      Step();
      ASSERT_LE(std::abs(look->yRotation), 90.0f);
      ASSERT_LE(std::abs(HeadPitch()), 90.0f + 1e-3f);
    }
    look->_lookInput = {0.0f, 0.0f};
    Simulate(1.0);
    EXPECT_FLOAT_EQ(look->yRotation, sweep.limit);
    EXPECT_NEAR(HeadPitch(), sweep.limit, 0.05f);
    // The head only tilts: no yaw or roll of its own.
    const glm::vec3 local = head->transform().localEulerAngles();
    EXPECT_NEAR(std::fmod(local.y, 360.0f), 0.0f, 0.05f);
    EXPECT_NEAR(std::fmod(local.z, 360.0f), 0.0f, 0.05f);
  }
}

TEST_F(CameraTest, TheViewEasesTowardsTheTargetBySmoothing) {
  MakePlayer();
  look->_lookInput = {40.0f, 20.0f};
  Step();
  look->_lookInput = {0.0f, 0.0f};
  // The prefab's smoothing of 20 per second moves the view 20/64 of the way in a frame.
  EXPECT_NEAR(look->xRotationSmooth, 12.5f, 1e-4f);
  EXPECT_NEAR(look->yRotationSmooth, -6.25f, 1e-4f);
  Simulate(2.0);
  EXPECT_NEAR(look->xRotationSmooth, 40.0f, 1e-3f);
  EXPECT_NEAR(look->yRotationSmooth, -20.0f, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraFollowsTheHead) {
  MakePlayer({2.0f, 0.05f, 3.0f});
  look->_lookInput = {90.0f, 10.0f};
  Step();
  EXPECT_EQ(look->MainCamera(), camera);
  const glm::vec3 eye = head->transform().position();
  const glm::vec3 at = camera->transform().position();
  EXPECT_NEAR(glm::length(at - eye), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(camera->transform().forward(), head->transform().forward()), 1.0f, 1e-5f);
}

TEST_F(CameraTest, LookingAtAPointAboveEyeLevelKeepsLookingUpWhenFreeLookResumes) {
  MakePlayer();
  Step();
  Platform::GameObject& lamp = engine().CreateObject("Lamp");
  lamp.transform().localPosition = {3.0f, kHeadHeight + 3.0f, 3.0f};
  look->LookAtTarget(&lamp.transform());
  EXPECT_TRUE(look->lockRotation);
  look->GetInputs({50.0f, 50.0f});  // stored, not applied while the turn runs
  const float yawTarget = look->xRotation;
  Step();
  EXPECT_EQ(look->xRotation, yawTarget);
  look->_lookInput = {0.0f, 0.0f};
  Simulate(0.5);
  EXPECT_TRUE(look->lockRotation);
  Simulate(0.6);
  EXPECT_FALSE(look->lockRotation);
  EXPECT_NEAR(look->xRotation, 45.0f, 0.1f);
  EXPECT_LT(look->yRotation, -30.0f);  // looks up
  Step(30);
  const glm::vec3 toLamp =
      glm::normalize(lamp.transform().position() - head->transform().position());
  EXPECT_NEAR(glm::dot(head->transform().forward(), toLamp), 1.0f, 1e-3f);
  EXPECT_NEAR(player->transform().eulerAngles().y, 45.0f, 0.1f);
}

TEST_F(CameraTest, RotateCameraTurnsTheBodyInATenthOfASecondThenFreesTheLook) {
  MakePlayer();
  Step();
  look->RotateCamera(Platform::QuatFromEuler({0.0f, 120.0f, 0.0f}));
  EXPECT_TRUE(look->lockRotation);
  Simulate(0.05);
  EXPECT_TRUE(look->lockRotation);
  Simulate(0.1);
  EXPECT_FALSE(look->lockRotation);
  EXPECT_NEAR(look->xRotation, 120.0f, 0.05f);
  EXPECT_NEAR(look->xRotationSmooth, 120.0f, 0.05f);
  look->_lookInput = {10.0f, 0.0f};
  Step();
  look->_lookInput = {0.0f, 0.0f};
  Simulate(1.0);
  EXPECT_NEAR(player->transform().eulerAngles().y, 130.0f, 0.05f);
}

}  // namespace
}  // namespace PlayerTesting
