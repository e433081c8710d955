// The first-person body on a floor: walking and its easing, sprinting, jumping, crouching
// (also under a low ceiling), head bob and the footstep and landing sounds.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/physics/physics_types.h"
#include "player_fixture.h"

namespace PlayerTesting {
namespace {

using MirelGames::Briskwork::Controllers::SaveData;

class ControllerTest : public PlayerScene {};

TEST_F(ControllerTest, WalkingEasesUpToMoveSpeedAndReleasingEasesBackToZero) {
  FirstPersonController& c = MakePlayer();
  Simulate(0.25);  // settles on the floor
  Hold({0.0f, 1.0f});
  Step();
  EXPECT_GT(c._currentSpeed, 0.0f);
  EXPECT_LT(c._currentSpeed, c.MoveSpeed * 0.5f);  // eased, not at once
  Simulate(1.0);
  EXPECT_NEAR(c._currentSpeed, 3.5f, 0.01f);  // the prefab's walking speed, m/s
  EXPECT_NEAR(c.inputDirection.z, 1.0f, 1e-3f);
  // A second at 3.5 m/s, less the ease-in (a tenth of a second at SpeedChangeRate 10/s).
  EXPECT_GT(feet().z, 3.0f);
  EXPECT_LT(feet().z, 3.5f);
  EXPECT_TRUE(mover->isGrounded());

  Hold({0.0f, 0.0f});
  Step();
  EXPECT_EQ(c.targetSpeed, 0.0f);
  EXPECT_GT(c._currentSpeed, 1.0f);  // still easing down
  Simulate(1.0);
  EXPECT_NEAR(c._currentSpeed, 0.0f, 0.01f);
  EXPECT_NEAR(glm::length(c.inputDirection), 0.0f, 1e-3f);
}

TEST_F(ControllerTest, TheStickMovesInThePlayersOwnFrame) {
  FirstPersonController& c = MakePlayer();
  player->transform().localRotation = Platform::QuatFromEuler({0.0f, 90.0f, 0.0f});
  look->xRotation = look->xRotationSmooth = 90.0f;  // faces +x
  Simulate(0.25);
  Hold({0.0f, 1.0f});
  Simulate(1.0);
  EXPECT_GT(feet().x, 3.0f);
  EXPECT_NEAR(feet().z, 0.0f, 0.05f);
  EXPECT_NEAR(c.inputDirection.x, 1.0f, 1e-3f);
}

struct StickCase {
  const char* name;
  glm::vec2 stick;
};
class SprintTest : public PlayerScene, public ::testing::WithParamInterface<StickCase> {};

TEST_P(SprintTest, SprintRunsStraightAheadAtSprintSpeedWhateverTheStickSays) {
  FirstPersonController& c = MakePlayer();
  Simulate(0.25);
  Hold(GetParam().stick, /*sprint=*/true);
  EXPECT_EQ(c._moveInput, glm::vec2(0.0f, 1.0f));
  Simulate(1.0);
  EXPECT_NEAR(c._currentSpeed, c.SprintSpeed, 0.01f);
  EXPECT_NEAR(feet().x, 0.0f, 0.05f);
  EXPECT_GT(feet().z, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, SprintTest,
                         ::testing::Values(StickCase{"Released", {0.0f, 0.0f}},
                                           StickCase{"PulledBack", {0.0f, -1.0f}},
                                           StickCase{"Right", {1.0f, 0.0f}},
                                           StickCase{"BackLeft", {-0.7f, -0.7f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, AJumpPressedInTheAirDoesNothing) {
  FirstPersonController& c = MakePlayer({0.0f, 4.0f, 0.0f});
  Step();
  ASSERT_FALSE(mover->isGrounded());
  Hold({0.0f, 0.0f}, false, /*jump=*/true);
  float highest = feet().y;
  for (int i = 0; i < 10; ++i) {
    Step();
    highest = std::max(highest, feet().y);
    EXPECT_LT(c._velocity.y, 0.0f);
  }
  EXPECT_LE(highest, 4.0f);
}

TEST_F(ControllerTest, AHeldJumpJumpsToJumpHeightAgainOnEachLanding) {
  FirstPersonController& c = MakePlayer();
  Simulate(0.25);
  const float ground = feet().y;
  Hold({0.0f, 0.0f}, false, /*jump=*/true);
  int takeOffs = 0;
  bool wasGrounded = true;
  float highest = ground;
  for (double t = 0.0; t < 4.0; t += kStep) {
    Step();
    highest = std::max(highest, feet().y);
    if (wasGrounded && !mover->isGrounded()) ++takeOffs;
    wasGrounded = mover->isGrounded();
  }
  // Up and down takes 2 sqrt(2 h / g) = 0.90 s with the prefab's 1 m and 9.8 m/s2: take-offs
  // at 0, 0.9, 1.8, 2.7 and 3.6 s.
  EXPECT_EQ(takeOffs, 5);
  EXPECT_NEAR(highest - ground, c.JumpHeight, 0.15f);
}

TEST_F(ControllerTest, AJumpPlaysAJumpClipAndTheLandingAClipOfItsOwn) {
  MakePlayer();
  Simulate(0.25);
  Hold({0.0f, 0.0f}, false, /*jump=*/true);
  Step();
  EXPECT_NEAR(MixLevel(), 0.05f, 0.005f);  // the jump clip
  Hold({0.0f, 0.0f});
  bool landed = false;
  for (int i = 0; i < 200 && !landed; ++i) {
    Step();
    landed = std::abs(MixLevel() - 0.06f) < 0.005f;
  }
  EXPECT_TRUE(landed);
}

TEST_F(ControllerTest, AMoverThatHitsACeilingFallsBackAtOnce) {
  FirstPersonController& c = MakePlayer();
  AddBox("Ceiling", {0.0f, 3.0f, 0.0f}, {4.0f, 0.2f, 4.0f});  // underside at 2.9 m
  Simulate(0.25);
  Hold({0.0f, 0.0f}, false, /*jump=*/true);
  Step();
  Hold({0.0f, 0.0f});
  float highest = 0.0f;
  bool pushedDown = false;
  for (int i = 0; i < 120; ++i) {
    Step();
    highest = std::max(highest, feet().y);
    pushedDown = pushedDown || (!mover->isGrounded() && c._velocity.y < 0.0f && feet().y > 0.9f);
  }
  EXPECT_LT(highest + kHeight, 2.9f + 0.01f);
  EXPECT_TRUE(pushedDown);
}

TEST_F(ControllerTest, CrouchingLowersTheCapsuleAndTheHeadAndStandingRestoresThem) {
  FirstPersonController& c = MakePlayer();
  Simulate(0.25);
  Hold({0.0f, 0.0f}, false, false, /*crouch=*/true);
  Step();
  EXPECT_NEAR(MixLevel(), 0.07f, 0.005f);  // the crouch-start clip, once
  EXPECT_TRUE(c.isCrouched);
  const float lowered = 0.6f;  // the prefab's head from 1.6 m down to 1 m
  EXPECT_FLOAT_EQ(c.controllerLoweringAmount, lowered);
  EXPECT_FLOAT_EQ(mover->height, kHeight - lowered);
  EXPECT_FLOAT_EQ(mover->center.y, (kHeight - lowered) / 2);
  Step();
  EXPECT_NEAR(MixLevel(), 0.0f, 1e-4f);
  // With the prefab's TimeToCrouch of 8 per second the head covers an eighth of the rest of
  // the way in each 1/64 s frame: 1.6 m, 1.525 m, 1.459 m, 1.402 m, ... and is down within a
  // second.
  Step();
  EXPECT_NEAR(HeadHeight(), 1.40195f, 1e-4f);
  Simulate(1.0);
  EXPECT_NEAR(HeadHeight(), 1.0f, 1e-3f);
  Hold({0.0f, 0.0f});
  Step();
  EXPECT_NEAR(MixLevel(), 0.08f, 0.005f);  // the crouch-end clip
  EXPECT_FALSE(c.isCrouched);
  EXPECT_FLOAT_EQ(mover->height, kHeight);
  Simulate(1.0);
  EXPECT_NEAR(HeadHeight(), kHeadHeight, 1e-3f);
}

TEST_F(ControllerTest, UnderALowCeilingTheCrouchedPlayerCannotStandUpUntilClear) {
  FirstPersonController& c = MakePlayer();
  // Underside at 1.5 m: room for the crouched capsule (1.2 m), not for the standing one.
  AddBox("LowCeiling", {0.0f, 1.75f, 4.0f}, {6.0f, 0.5f, 4.0f});
  Simulate(0.25);
  Hold({0.0f, 1.0f}, false, false, /*crouch=*/true);
  for (int i = 0; i < 400 && feet().z < 3.5f; ++i) Step();
  ASSERT_GE(feet().z, 3.5f);  // under the ceiling
  ASSERT_TRUE(c.isCrouched);

  Hold({0.0f, 0.0f});  // crouch released
  Simulate(0.5);
  EXPECT_TRUE(c.isCrouched);
  EXPECT_LT(mover->height, kHeight - 0.5f);
  EXPECT_NEAR(feet().y, mover->skinWidth, 0.03f);  // still on the floor, not pushed through
  EXPECT_NEAR(HeadHeight(), 1.0f, 0.05f);          // the crouched head, not up at 1.6 m

  Hold({0.0f, -1.0f});  // walks back out (at the crouched speed) and stands up in the open
  for (int i = 0; i < 400 && c.isCrouched; ++i) Step();
  EXPECT_FALSE(c.isCrouched);
  EXPECT_FLOAT_EQ(mover->height, kHeight);
  EXPECT_LT(feet().z, 2.0f + mover->radius + 0.1f);
}

TEST_F(ControllerTest, AJumpUnderALowCeilingStaysCrouchedInsteadOfWedgingIntoIt) {
  FirstPersonController& c = MakePlayer();
  constexpr float kUnderside = 1.5f;
  AddBox("LowCeiling", {0.0f, kUnderside + 0.25f, 4.0f}, {6.0f, 0.5f, 4.0f});
  Simulate(0.25);
  Hold({0.0f, 1.0f}, false, false, /*crouch=*/true);
  for (int i = 0; i < 400 && feet().z < 3.5f; ++i) Step();
  ASSERT_GE(feet().z, 3.5f);
  ASSERT_TRUE(c.isCrouched);

  // Jumping ends the crouch input; the capsule must not grow into the ceiling on the way up.
  Hold({0.0f, 0.0f}, false, /*jump=*/true);
  Step();
  Hold({0.0f, 0.0f});
  bool leftTheGround = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    leftTheGround = leftTheGround || !mover->isGrounded();
    ASSERT_LE(feet().y + mover->height, kUnderside + 0.01f) << "frame " << i;
    ASSERT_TRUE(c.isCrouched) << "frame " << i;
  }
  EXPECT_TRUE(leftTheGround);
  EXPECT_NEAR(feet().y, mover->skinWidth, 0.03f);  // back on the floor
  EXPECT_NEAR(c._velocity.y, -2.0f, 0.5f);         // and not stuck with its take-off speed

  Hold({0.0f, -1.0f});  // still free to walk out and stand up
  for (int i = 0; i < 400 && c.isCrouched; ++i) Step();
  EXPECT_FALSE(c.isCrouched);
  EXPECT_FLOAT_EQ(mover->height, kHeight);
}

TEST_F(ControllerTest, CrouchHeldWhileAirborneStandsUpAndCrouchesAgainOnLanding) {
  FirstPersonController& c = MakePlayer();
  Simulate(0.25);
  Hold({0.0f, 0.0f}, false, false, /*crouch=*/true);
  Simulate(0.25);
  ASSERT_TRUE(c.isCrouched);
  player->transform().SetPosition({0.0f, 1.5f, 0.0f});  // off a ledge
  Step();
  EXPECT_FALSE(mover->isGrounded());
  EXPECT_FALSE(c.isCrouched);
  EXPECT_NEAR(MixLevel(), 0.08f, 0.005f);
  EXPECT_FLOAT_EQ(mover->height, kHeight);
  Simulate(1.0);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_TRUE(c.isCrouched);
}

TEST_F(ControllerTest, TheHeadBobsOnlyWhileMovingOnTheGround) {
  FirstPersonController& c = MakePlayer();
  c.CanCrouch = false;  // no easing back: the bob alone moves the head
  Simulate(0.25);
  const float rest = HeadHeight();
  Simulate(0.5);
  EXPECT_FLOAT_EQ(HeadHeight(), rest);
  EXPECT_EQ(c.bobTimer, 0.0f);

  Hold({0.0f, 1.0f});
  Step();
  EXPECT_FLOAT_EQ(c.currentBobSpeed, c.walkBobSpeed);
  EXPECT_NEAR(c.bobTimer, c.walkBobSpeed * kStep, 1e-5f);
  EXPECT_NEAR(HeadHeight(), rest + std::sin(c.bobTimer) * c.walkBobAmount, 1e-5f);

  Hold({0.0f, 1.0f}, /*sprint=*/true);
  Step();
  EXPECT_FLOAT_EQ(c.currentBobAmount, c.sprintBobAmount);
  Hold({0.0f, 1.0f}, false, false, /*crouch=*/true);
  Step();
  EXPECT_FLOAT_EQ(c.currentBobAmount, c.crouchBobAmount);

  // In the air the bob stops.
  player->transform().SetPosition({0.0f, 3.0f, 0.0f});
  Step();
  const float timer = c.bobTimer;
  Step(5);
  EXPECT_EQ(c.bobTimer, timer);
}

struct SurfaceCase {
  const char* name;
  const char* tag;
  float level;
};
class FootstepTest : public PlayerScene, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(FootstepTest, TheFootstepFollowsTheSurfaceTagAtTheSavedEffectsVolume) {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->SFXVolume = 0.5f;
  AddBox("Rug", {0.0f, 0.05f, 0.0f}, {4.0f, 0.1f, 40.0f}, 0, GetParam().tag);
  FirstPersonController& c =
      MakePlayer({0.0f, 0.2f, 0.0f}, [](FirstPersonController& f) { f.landClips.clear(); });
  Simulate(0.25);
  EXPECT_NEAR(MixLevel(), 0.0f, 1e-4f);
  Hold({0.0f, 1.0f});
  Step();  // the first step sounds at once
  EXPECT_NEAR(MixLevel(), GetParam().level * 0.5f, 0.005f);
  EXPECT_NEAR(c.footstepTimer, c.baseStepSpeed, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FootstepTest,
                         ::testing::Values(SurfaceCase{"Grass", "Footsteps/Grass", 0.10f},
                                           SurfaceCase{"Metal", "Footsteps/Metal", 0.20f},
                                           SurfaceCase{"Wood", "Footsteps/Wood", 0.30f},
                                           SurfaceCase{"Untagged", "Untagged", 0.40f},
                                           SurfaceCase{"OtherTag", "Footsteps/Stone", 0.40f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, FootstepsComeAtTheIntervalOfTheGait) {
  struct Gait {
    bool sprint;
    bool crouch;
    float interval;
  };
  FirstPersonController& c = MakePlayer({0.0f, 0.05f, 0.0f}, [](FirstPersonController& f) {
    f.MoveSpeed = 2.0f;  // stays on the floor for the whole walk
    f.landClips.clear();
    f.crouchStartClips.clear();
    f.crouchEndClips.clear();
  });
  Simulate(0.25);
  for (const Gait gait :
       {Gait{false, false, 0.5f}, Gait{true, false, 0.3f}, Gait{false, true, 0.75f}}) {
    SCOPED_TRACE(gait.interval);
    player->transform().SetPosition({0.0f, 0.05f, -20.0f});  // room to walk on the floor
    Hold({0.0f, 1.0f}, gait.sprint, false, gait.crouch);
    EXPECT_FLOAT_EQ(c.GetCurrentOffset(), gait.interval);
    c.footstepTimer = 0.0f;
    int steps = 0;
    const int frames = int(std::lround(3.0 / kStep));
    for (int i = 0; i < frames; ++i) {
      Step();
      steps += MixLevel() > 0.01f ? 1 : 0;
    }
    // One at once, then one per interval over the 3 seconds.
    EXPECT_EQ(steps, 1 + int(3.0f / gait.interval - 1e-3f));
  }
}

TEST_F(ControllerTest, NoStepsWhileStandingStillOrInTheAir) {
  MakePlayer({0.0f, 0.05f, 0.0f}, [](FirstPersonController& f) { f.landClips.clear(); });
  Simulate(1.0);
  EXPECT_NEAR(MixLevel(), 0.0f, 1e-4f);
  player->transform().SetPosition({0.0f, 30.0f, 0.0f});
  Step();
  Hold({0.0f, 1.0f});
  for (int i = 0; i < 60; ++i) {
    Step();
    ASSERT_NEAR(MixLevel(), 0.0f, 1e-4f);
  }
}

TEST_F(ControllerTest, EmptyClipListsPlayNothingAndNeverFail) {
  FirstPersonController& c = MakePlayer({0.0f, 0.6f, 0.0f}, [](FirstPersonController& f) {
    f.jumpClips.clear();
    f.landClips.clear();
    f.crouchStartClips.clear();
    f.crouchEndClips.clear();
    f.grassClips.clear();
    f.metalClips.clear();
    f.woodClips.clear();
    f.defaultClips.clear();
  });
  float loudest = 0.0f;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      loudest = std::max(loudest, std::abs(MixLevel()));
    }
  };
  run(30);  // lands
  Hold({0.0f, 1.0f}, false, false, /*crouch=*/true);
  run(30);
  Hold({0.0f, 1.0f}, false, /*jump=*/true);
  run(120);
  EXPECT_EQ(loudest, 0.0f);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_GT(feet().z, 1.0f);  // it kept working meanwhile
  EXPECT_FALSE(c.isCrouched);
}

TEST_F(ControllerTest, WithoutAMoverItSaysSoAndStaysPut) {
  GameObject& object = engine().CreateObject("Broken");
  FirstPersonController& c = object.AddComponent<FirstPersonController>();
  EXPECT_TRUE(log_.Contains("FirstPersonController on 'Broken' needs a CharacterController"));
  c.GetInputs({0.0f, 1.0f}, false, true, true, true);
  Step(10);
  EXPECT_EQ(object.transform().position(), glm::vec3(0.0f));
}

// The game pauses by slowing its clock to the settings' pause time scale, 0.01 (the pause
// screen, the briefing, the revival offer): a player held walking, or falling, nearly stops.
struct ClockCase {
  const char* name;
  double timeScale;
  float walkedMin, walkedMax;  // metres walked in 2 s of real time
  float fallenMin, fallenMax;  // metres fallen from 3 m in 0.5 s of real time
};

class GameClockTest : public PlayerScene, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(GameClockTest, WalkingAndFallingRunOnGameTime) {
  const ClockCase& clock = GetParam();
  MakePlayer();
  Simulate(0.25);
  Platform::Time::SetTimeScale(clock.timeScale);
  Hold({0.0f, 1.0f});
  Simulate(2.0);
  EXPECT_GE(feet().z, clock.walkedMin);
  EXPECT_LE(feet().z, clock.walkedMax);

  Hold({0.0f, 0.0f});
  player->transform().localPosition = {0.0f, 3.0f, 0.0f};
  controller->_velocity = glm::vec3(0.0f);
  Simulate(0.5);
  EXPECT_GE(3.0f - feet().y, clock.fallenMin);
  EXPECT_LE(3.0f - feet().y, clock.fallenMax);
}

INSTANTIATE_TEST_SUITE_P(
    TimeScales, GameClockTest,
    ::testing::Values(
        // 3.5 m/s less the ease-in; about g t^2 / 2 = 1.2 m, no further than the floor.
        ClockCase{"Playing", 1.0, 6.5f, 7.0f, 1.0f, 3.0f},
        // 0.02 s of game time: at most 3.5 m/s x 0.02 s walked, a few millimetres fallen.
        ClockCase{"Paused", 0.01, 0.0f, 0.07f, 0.0f, 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PlayerTesting
