// How a guard notices the thief: the straight-line notice radius by default (through walls),
// and the per-guard options: sight along a view cone blocked by walls, a shorter radius for a
// crouching thief, footsteps heard when running, and the alert mark over a guard on the chase.

#include "gameplay/player/flashlight.h"
#include "guard_fixture.h"
#include "platform/render/light.h"

namespace GuardTesting {
namespace {

// Places a guard at chosen distances and angles from a thief who stays at the origin, steps a few
// frames, and reads what the guard's sense decided. The base settings come from `MakeGuard`: an 8
// m notice radius, running beyond 4 m and punching inside 1.2 m. Tests set further options either
// before the guard wakes or anew for each case. Several disable the controller, which keeps the
// guard in place while its sense goes on working. Tables that reuse one guard must undo what the
// previous case left behind.
class GuardSenses : public GuardScene {};

// Expected answers at one distance; `follows` and `runs` are separate because they disagree at the
// edge.
struct RadiusCase {
  float distance;
  bool follows;
  bool runs;
};

TEST_F(GuardSenses, TheNoticeRadiusIsAStraightDistanceAndItsEdgeRunsWithoutFollowing) {
  MakePlayer({0, 0.05f, 0});
  NpcController& npc = MakeGuard({0, 0, 20});
  FollowThePerson& sense = Sense(npc);
  // Following needs less than 8 m, while running covers distances above 4 m up to and including 8
  // m. So 8.0 runs without following, and 4.0 follows at a walk. Taking 8.0 right after 7.9 also
  // shows that the chase is dropped within one step.
  for (const RadiusCase& c :
       {RadiusCase{7.9f, true, true}, RadiusCase{8.0f, false, true}, RadiusCase{8.1f, false, false},
        RadiusCase{4.0f, true, false}, RadiusCase{1.0f, true, false}}) {
    SCOPED_TRACE(c.distance);
    // The guard has the thief's height of 0.05, so the straight distance equals the gap along z.
    npc.transform().SetPosition({0, 0.05f, c.distance});
    Step();
    EXPECT_NEAR(sense.GetCurrentDistanceFromPlayer(), c.distance, 1e-3f);
    EXPECT_EQ(sense.GetFollowThePlayer(), c.follows);
    EXPECT_EQ(sense.IsRun(), c.runs);
    EXPECT_EQ(sense.MakeDistanceFromPlayer(), c.distance >= 1.2f);
  }
}

struct SightCase {
  const char* name;
  bool lineOfSight;
  bool wall;
  float guardYaw;  // degrees; 180 faces the thief
  bool follows;
};

TEST_F(GuardSenses, LineOfSightNeedsAClearLineInsideTheViewCone) {
  MakePlayer({0, 0.05f, 0});
  // The wall stands halfway between the thief at z 0 and the guard at z 6.
  GameObject& wall = AddWall("Wall", {0, 0, 3}, {4, 3, 0.2f});
  NpcController& npc = MakeGuard({0, 0.05f, 6});
  FollowThePerson& sense = Sense(npc);
  // Facing the thief is 180 degrees, so 235 puts him 55 degrees off the guard's axis and 245 puts
  // him 65 off. The cone's half angle must lie between the two.
  for (const SightCase& c : {
           SightCase{"default, wall between", false, true, 0.0f, true},
           SightCase{"default, facing away", false, false, 0.0f, true},
           SightCase{"sight, clear and facing", true, false, 180.0f, true},
           SightCase{"sight, wall between", true, true, 180.0f, false},
           SightCase{"sight, facing away", true, false, 0.0f, false},
           SightCase{"sight, thief just inside the cone's edge", true, false, 180.0f + 55.0f, true},
           SightCase{"sight, thief just outside the cone's edge", true, false, 180.0f + 65.0f,
                     false},
       }) {
    SCOPED_TRACE(c.name);
    wall.SetActive(c.wall);
    sense.useLineOfSight = c.lineOfSight;
    // With any memory left, a sighting in one case would keep the guard following into the next.
    sense.memorySeconds = 0.0f;
    sense.followThePlayer = false;
    // The controller is running here, so the guard may have moved or turned during the previous
    // case.
    npc.transform().SetPosition({0, 0.05f, 6});
    npc.transform().SetEulerAngles({0, c.guardYaw, 0});
    Step(2);
    EXPECT_EQ(sense.GetFollowThePlayer(), c.follows);
  }
}

TEST_F(GuardSenses, AGuardOnTheChaseKeepsFollowingForItsMemoryAfterLosingSight) {
  MakePlayer({0, 0.05f, 0});
  GameObject& wall = AddWall("Wall", {0, 0, 3}, {4, 3, 0.2f});
  wall.SetActive(false);
  NpcController& npc = MakeGuard({0, 0.05f, 6}, [](NpcController&, FollowThePerson& sense) {
    sense.useLineOfSight = true;
    sense.memorySeconds = 1.0f;
  });
  // Guards are made facing +z, away from the thief; without this turn the first sighting would
  // never happen.
  npc.transform().SetEulerAngles({0, 180, 0});
  FollowThePerson& sense = Sense(npc);
  npc.SetEnabled(false);  // the guard stays where it is
  Step(2);
  ASSERT_TRUE(sense.GetFollowThePlayer());
  wall.SetActive(true);
  // Memory lasts 1 s from losing sight: the guard still follows at 0.8 s and has given up by 1.2
  // s.
  Simulate(0.8);
  EXPECT_TRUE(sense.GetFollowThePlayer());
  Simulate(0.4);
  EXPECT_FALSE(sense.GetFollowThePlayer());
}

TEST_F(GuardSenses, ACrouchingThiefIsNoticedOnlyInsideTheCrouchRadius) {
  MakePlayer({0, 0.05f, 0});
  NpcController& npc = MakeGuard({0, 0.05f, 5}, [](NpcController&, FollowThePerson& sense) {
    sense.crouchNoticeRadius = 3.0f;
  });
  npc.SetEnabled(false);
  FollowThePerson& sense = Sense(npc);
  Step(2);
  EXPECT_TRUE(sense.GetFollowThePlayer()) << "standing, 5 m is inside the 8 m radius";
  // The last argument is the crouch key. The thief crouches on the spot, so only the radius
  // changes, from 8 m to 3 m, and the guard at 5 m falls outside it.
  Hold({0.0f, 0.0f}, false, false, true);
  Step(3);
  ASSERT_TRUE(controller->isCrouched);
  EXPECT_FLOAT_EQ(sense.NoticeRadius(), 3.0f);
  EXPECT_FALSE(sense.GetFollowThePlayer());
  npc.transform().SetPosition({0, 0.05f, 2.5f});
  Step();
  EXPECT_TRUE(sense.GetFollowThePlayer());
}

// `None` switches the whole lamp object off, while `LampSwitchedOff` leaves the object active and
// disables only its light. Both must count as dark.
enum class Lighting {
  None,
  Lamp,
  LampSwitchedOff,
  LampBehindWall,
  LampOutOfRange,
  SpotOnThief,
  SpotAway,
  Moon
};

struct DarknessCase {
  const char* name;
  // Zero turns the darkness option off, leaving the normal radius in force.
  float darkRadius;
  Lighting light;
  bool torch;
  bool crouch;
  float distance;
  bool follows;
};

// Three radii compete: 8 m normally, 3 m in the dark and 2 m crouching, and the smaller applies.
// Crouching in the dark at 2.5 m thus goes unnoticed and at 1.5 m does not. A lamp lifts only the
// dark limit, so crouching under it still leaves 2 m. The moon, a directional light, does not
// count as lighting the thief.
TEST_F(GuardSenses, DarknessShrinksTheNoticeRadiusUnlessALightOrTheTorchShowsTheThief) {
  MakePlayer({0, 0.05f, 0});
  GameObject& wall = AddWall("Wall", {3, 0, 0}, {0.2f, 3, 4});
  GameObject& lampObject = engine().CreateObject("Lamp");
  Platform::Light& lamp = lampObject.AddComponent<Platform::Light>();
  NpcController& npc = MakeGuard({0, 0.05f, 5}, [](NpcController&, FollowThePerson& sense) {
    sense.crouchNoticeRadius = 2.0f;
  });
  npc.SetEnabled(false);
  FollowThePerson& sense = Sense(npc);
  Flashlight& torch = *player->GetComponent<Flashlight>();
  Step(2);
  for (const DarknessCase& c : {
           DarknessCase{"the option off, in the dark", 0.0f, Lighting::None, false, false, 5, true},
           DarknessCase{"dark", 3.0f, Lighting::None, false, false, 5, false},
           DarknessCase{"dark, inside the dark radius", 3.0f, Lighting::None, false, false, 2.5f,
                        true},
           DarknessCase{"under a lamp", 3.0f, Lighting::Lamp, false, false, 5, true},
           DarknessCase{"under a lamp switched off", 3.0f, Lighting::LampSwitchedOff, false, false,
                        5, false},
           DarknessCase{"in the moonlight", 3.0f, Lighting::Moon, false, false, 5, false},
           DarknessCase{"a lamp behind a wall", 3.0f, Lighting::LampBehindWall, false, false, 5,
                        false},
           DarknessCase{"beyond the lamp's range", 3.0f, Lighting::LampOutOfRange, false, false, 5,
                        false},
           DarknessCase{"in a spot light's cone", 3.0f, Lighting::SpotOnThief, false, false, 5,
                        true},
           DarknessCase{"beside a spot light's cone", 3.0f, Lighting::SpotAway, false, false, 5,
                        false},
           DarknessCase{"torch on in the dark", 3.0f, Lighting::None, true, false, 5, true},
           DarknessCase{"crouching in the dark", 3.0f, Lighting::None, false, true, 2.5f, false},
           DarknessCase{"crouching in the dark, closer still", 3.0f, Lighting::None, false, true,
                        1.5f, true},
           DarknessCase{"crouching under a lamp", 3.0f, Lighting::Lamp, false, true, 2.5f, false},
       }) {
    SCOPED_TRACE(c.name);
    sense.darkNoticeRadius = c.darkRadius;
    lampObject.SetActive(c.light != Lighting::None);
    lamp.type = c.light == Lighting::SpotOnThief || c.light == Lighting::SpotAway
                    ? Platform::LightType::Spot
                : c.light == Lighting::Moon ? Platform::LightType::Directional
                                            : Platform::LightType::Point;
    lamp.SetEnabled(c.light != Lighting::LampSwitchedOff);
    // A range of 1 m from a lamp 3 m up ends well above the floor. The usual 6 m reaches the thief
    // even from behind the wall, about 4.9 m from his feet, so in that case it is the wall that
    // keeps him dark.
    lamp.range = c.light == Lighting::LampOutOfRange ? 1.0f : 6.0f;
    // Taken as the full angle, 40 degrees gives a circle of about 1.1 m on the floor 3 m below (3
    // × tan 20°), so a spot 1.5 m aside misses the thief.
    lamp.spotAngle = 40.0f;
    // Spots shine straight down, from over the thief or from a metre and a half beside him.
    const bool behindWall = c.light == Lighting::LampBehindWall;
    lampObject.transform().SetPosition(behindWall                      ? glm::vec3(4.5f, 2.0f, 0)
                                       : c.light == Lighting::SpotAway ? glm::vec3(1.5f, 3.0f, 0)
                                                                       : glm::vec3(0, 3.0f, 0));
    lampObject.transform().SetEulerAngles({90, 0, 0});
    wall.SetActive(behindWall);
    // The torch keeps its state from case to case and can only be toggled, so it is switched just
    // when it differs.
    if (torch.IsOn() != c.torch) torch.Toggle();
    Hold({0.0f, 0.0f}, false, false, c.crouch);
    npc.transform().SetPosition({0, 0.05f, c.distance});
    Step(4);
    // If the crouch had not taken effect, the radius check below would be testing the wrong case.
    ASSERT_EQ(controller->isCrouched, c.crouch);
    EXPECT_EQ(sense.GetFollowThePlayer(), c.follows) << "radius " << sense.NoticeRadius();
  }
}

TEST_F(GuardSenses, RunningFootstepsAreHeardBehindTheGuardWalkingOnesAreNot) {
  MakePlayer({0, 0.05f, 0});
  NpcController& npc = MakeGuard({0, 0.05f, 4}, [](NpcController&, FollowThePerson& sense) {
    // Sight is required and the guard faces away, so hearing is the one way left to notice the
    // thief. Zero memory makes the answer follow each step.
    sense.useLineOfSight = true;
    sense.memorySeconds = 0.0f;
    sense.hearingRadius = 6.0f;
  });
  npc.SetEnabled(false);
  FollowThePerson& sense = Sense(npc);  // faces +z, away from the thief
  controller->_sprint = false;
  Step(2);
  EXPECT_FALSE(sense.GetFollowThePlayer());
  // The sprint flag is set directly and the thief stays where he is; the flag alone makes him
  // heard at 4 m.
  controller->_sprint = true;
  Step();
  EXPECT_TRUE(sense.HearsPlayer());
  EXPECT_TRUE(sense.GetFollowThePlayer());
  // Still sprinting, and still inside the 8 m notice radius, but outside the 6 m of hearing.
  npc.transform().SetPosition({0, 0.05f, 7});
  Step();
  EXPECT_FALSE(sense.GetFollowThePlayer()) << "7 m is beyond the hearing radius";
}

TEST_F(GuardSenses, TheAlertMarkShowsExactlyWhileTheGuardFollowsAndGoesWhenItDies) {
  MakePlayer({0, 0.05f, 0});
  GameObject* mark = nullptr;
  NpcController& npc = MakeGuard({0, 0.05f, 12}, [&](NpcController& n, FollowThePerson& sense) {
    // The mark is created active, so finding it hidden after the first steps shows that the
    // guard's sense switched it off.
    mark = &engine().CreateObject("AlertMark");
    mark->transform().SetParent(&n.transform(), false);
    sense.alertMark = mark;
  });
  npc.SetEnabled(false);
  Step(2);
  EXPECT_FALSE(mark->activeSelf());
  npc.transform().SetPosition({0, 0.05f, 5});
  Step();
  EXPECT_TRUE(mark->activeSelf());
  npc.transform().SetPosition({0, 0.05f, 9});
  Step();
  EXPECT_FALSE(mark->activeSelf());
  // Brought back into range first, so that the mark is showing when the guard dies and only the
  // death can hide it.
  npc.transform().SetPosition({0, 0.05f, 5});
  Step();
  Damage(npc).ApplyDamage(100.0f);
  Step();
  EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
}  // namespace GuardTesting
