// A guard on the navigation mesh: it walks its route, chases the thief it notices, stands and
// punches inside punching range through its punch animation, and the punches empty the health
// bar and lose the level once. Also how it ends: dead where it fell, a route with no points,
// a camera shake that always comes back to rest, the hit sound from the one who punched.

#include "guard_fixture.h"

namespace GuardTesting {
namespace {

class GuardBehaviour : public GuardScene {
 protected:
  glm::vec3 HeadRest() const { return head->transform().localPosition; }
};

TEST_F(GuardBehaviour, TheSequentialRouteWalksBackAndForth) {
  MakePlayer({0, 0.05f, -25});
  GameObject& route = MakeRoute({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  NpcController& npc = MakeGuard(
      {0, 0.05f, 20}, [&](NpcController& n, FollowThePerson&) { n.wayPointParent = &route; });
  Step();
  ASSERT_EQ(npc.pointToMoveList.size(), 4u);
  npc.currentIndex = -1;
  std::vector<int> visited;
  for (int i = 0; i < 11; ++i) {
    visited.push_back(npc.GetTheNextPointToMove()->GetSiblingIndex());
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
}

TEST_F(GuardBehaviour, APatrollingGuardWalksToItsFirstWayPointOnTheMesh) {
  MakePlayer({0, 0.05f, -25});
  AddWall("Wall", {0, 0, 5}, {6, 3, 0.2f});
  GameObject& route = MakeRoute({{0, 0, 10}, {0, 0, 0}});
  NpcController& npc = MakeGuard(
      {0, 0.05f, 0}, [&](NpcController& n, FollowThePerson&) { n.wayPointParent = &route; });
  BuildNavMesh();
  // Round the wall to the point behind it at walking pace.
  float closest = 1e9f;
  bool throughWall = false;
  for (int frame = 0; frame < 64 * 12; ++frame) {
    Step();
    const glm::vec3 at = npc.transform().position();
    closest = std::min(closest, glm::distance(glm::vec2(at.x, at.z), glm::vec2(0, 10)));
    throughWall = throughWall || (std::abs(at.z - 5.0f) < 0.1f && std::abs(at.x) < 3.0f);
  }
  EXPECT_LT(closest, 0.6f);
  EXPECT_FALSE(throughWall);
  EXPECT_FLOAT_EQ(npc.gameObject().GetComponent<Platform::NavMeshAgent>()->speed, 1.4f);
}

TEST_F(GuardBehaviour, AChasingGuardStopsInPunchingRangeAndItsPunchesLand) {
  MakePlayer({0, 0.05f, 0});
  NpcController& npc = MakeGuard({0, 0.05f, 6});
  BuildNavMesh();
  health->SetFillAmount(1.0f);
  Simulate(6.0);
  const glm::vec3 at = npc.transform().position();
  const float distance = glm::distance(at, feet());
  EXPECT_LT(distance, 1.2f);
  EXPECT_TRUE(npc.gameObject().GetComponent<Platform::NavMeshAgent>()->isStopped);
  // A punch a second, each landing at the animation's impact.
  EXPECT_LT(health->fillAmount(), 1.0f);
  const float before = health->fillAmount();
  Simulate(3.0);
  EXPECT_NEAR(before - health->fillAmount(), 3 * 0.05f, 0.051f);
  EXPECT_TRUE(health->gameObject().activeSelf());
  EXPECT_EQ(glm::distance(npc.transform().position(), at), 0.0f) << "it stands while punching";
}

TEST_F(GuardBehaviour, TheTwentiethPunchEmptiesTheBarAndLosesTheLevelOnce) {
  MakePlayer({0, 0.05f, -25});
  NpcController& npc = MakeGuard({0, 0.05f, 20});
  // The bar sits in a hidden part of the HUD until the first punch shows it.
  GameObject& hud = engine().CreateObject("HealthHud");
  health->transform().SetParent(&hud.transform(), false);
  hud.SetActive(false);
  Step();
  health->SetFillAmount(1.0f);
  const glm::vec3 rest = head->transform().localPosition;
  npc.damagePlayer();
  EXPECT_TRUE(health->gameObject().activeInHierarchy());
  EXPECT_NE(head->transform().localPosition, rest) << "a punch shakes the view";
  auto* voice = npc.gameObject().GetComponent<Platform::AudioSource>();
  EXPECT_TRUE(voice->isPlaying()) << "and the puncher's hit sound plays";
  for (int i = 1; i < 19; ++i) npc.damagePlayer();
  EXPECT_NEAR(health->fillAmount(), 0.0499998f, 1e-6f);
  EXPECT_FALSE(Lost());
  npc.damagePlayer();
  EXPECT_EQ(health->fillAmount(), 0.0f);
  EXPECT_TRUE(Lost());
  EXPECT_FALSE(voice->isPlaying()) << "the guard falls silent when the thief loses";
  for (int i = 0; i < 3; ++i) npc.damagePlayer();
  EXPECT_EQ(LogCount(" Game Loose Called"), 1);
  EXPECT_FALSE(log_.Contains("Game loose is being called multiple times"));
}

TEST_F(GuardBehaviour, OverlappingAndCutShakesLeaveTheViewAtRest) {
  MakePlayer({0, 0.05f, -25});
  NpcController& first = MakeGuard({0, 0.05f, 20});
  NpcController& second = MakeGuard(
      {3, 0.05f, 20}, [](NpcController&, FollowThePerson&) {}, "SecondGuard");
  Step();
  const glm::vec3 rest = HeadRest();
  first.Shake();
  Step();
  EXPECT_NE(HeadRest(), rest) << "the shake moves the view";
  first.Shake();  // cuts its own running shake
  Step();
  second.Shake();  // overlaps from another guard
  Step();
  first.SetEnabled(false);  // cut off mid-shake
  Simulate(0.2);
  // Sideways the shake alone moves the view; the height the head's own easing settles too.
  EXPECT_NEAR(HeadRest().x, rest.x, 1e-6f);
  EXPECT_NEAR(HeadRest().z, rest.z, 1e-6f);
  Simulate(1.0);
  EXPECT_NEAR(HeadRest().y, rest.y, 1e-5f);
}

TEST_F(GuardBehaviour, TheHitSoundComesFromTheGuardThatPunched) {
  MakePlayer({0, 0.05f, -25});
  NpcController& first = MakeGuard({0, 0.05f, 20});
  NpcController& second = MakeGuard(
      {3, 0.05f, 20}, [](NpcController&, FollowThePerson&) {}, "SecondGuard");
  Step();
  second.Shake();
  auto clipOf = [](NpcController& npc) {
    auto* source = npc.gameObject().GetComponent<Platform::AudioSource>();
    return source->isPlaying() && source->clip() ? source->clip()->name() : std::string();
  };
  EXPECT_EQ(clipOf(second), "Test/Hit");
  EXPECT_EQ(clipOf(first), "");
}

TEST_F(GuardBehaviour, ADeadGuardStaysWhereItFellAndPunchesNoMore) {
  MakePlayer({0, 0.05f, 0});
  NpcController& npc = MakeGuard({0, 0.05f, 6});
  BuildNavMesh();
  health->SetFillAmount(1.0f);
  Simulate(1.0);
  ASSERT_TRUE(Sense(npc).GetFollowThePlayer());
  Damage(npc).ApplyDamage(150.0f);
  Step();
  const glm::vec3 fell = npc.transform().position();
  const float healthThen = health->fillAmount();
  auto* agent = npc.gameObject().GetComponent<Platform::NavMeshAgent>();
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(agent->hasPath());
  Simulate(4.0);
  EXPECT_EQ(npc.transform().position(), fell);
  npc.damagePlayer();  // a punch whose impact comes after the fall
  EXPECT_EQ(health->fillAmount(), healthThen);
  EXPECT_EQ(
      npc.gameObject().GetComponent<Platform::Animator>()->GetCurrentAnimatorStateInfo(0).name,
      "Dead");
}

TEST_F(GuardBehaviour, AGuardWithoutWayPointsStandsStillAndSaysSoOnce) {
  MakePlayer({0, 0.05f, -25});
  NpcController& npc = MakeGuard({2, 0.05f, 3});
  BuildNavMesh();
  const glm::vec3 start = npc.transform().position();
  const glm::quat facing = npc.transform().rotation();
  Simulate(3.0);
  EXPECT_LT(glm::distance(npc.transform().position(), start), 1e-4f);
  EXPECT_EQ(npc.transform().rotation(), facing);
  EXPECT_EQ(LogCount("NpcController on 'Guard' has no way points: it stands still."), 1);
}

TEST_F(GuardBehaviour, AGuardThatCannotReachTheThiefNeitherSpinsNorWanders) {
  // The thief in a closed room beside the guard, inside its notice radius.
  MakePlayer({5, 0.05f, 5});
  AddWall("RoomWest", {3, 0, 5}, {0.2f, 3, 4.2f});
  AddWall("RoomEast", {7, 0, 5}, {0.2f, 3, 4.2f});
  AddWall("RoomSouth", {5, 0, 3}, {4.2f, 3, 0.2f});
  AddWall("RoomNorth", {5, 0, 7}, {4.2f, 3, 0.2f});
  NpcController& npc = MakeGuard({0, 0.05f, 0});
  BuildNavMesh();
  Simulate(4.0);
  ASSERT_TRUE(Sense(npc).GetFollowThePlayer());
  const glm::vec3 settled = npc.transform().position();
  const glm::quat facing = npc.transform().rotation();
  Simulate(3.0);
  EXPECT_LT(glm::distance(npc.transform().position(), settled), 0.05f);
  EXPECT_LT(std::abs(glm::dot(npc.transform().rotation(), facing)), 1.0001f);
  EXPECT_GT(std::abs(glm::dot(npc.transform().rotation(), facing)), 0.9999f);
}

}  // namespace
}  // namespace GuardTesting
