// Trigger enter, stay and exit, computed after the physics step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_controller.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;

// Moves boxes and a character through a trigger zone at the origin and compares the events that
// TriggerLog components record as text, such as "Enter Thief". Bodies that are moved and colliders
// that are switched on show up at the next Step, while switching a collider off or destroying an
// object reports the exit at once. The zone and its log belong to the fixture's scene, so each
// test starts with an empty log.
class TriggerScene : public PhysicsScene {
 protected:
  TriggerScene()
      : zone(AddBox("Zone", {0, 0, 0}, {2, 2, 2}, 0, true)),
        zoneLog(zone.AddComponent<TriggerLog>()) {}
  // Must stay declared before zoneLog: members are initialised in declaration order, and zoneLog
  // is made from zone.
  GameObject& zone;
  TriggerLog& zoneLog;
};

TEST_F(TriggerScene, BodyWalkingThroughGetsEnterStayExitOnBothSides) {
  GameObject& thief = AddKinematicBox("Thief", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& thiefLog = thief.AddComponent<TriggerLog>();
  Simulate(0.1);
  // The thief's right face is at x -4.75 and the zone's left face at -1, so they are well apart.
  EXPECT_TRUE(zoneLog.events.empty());
  thief.transform().localPosition = {0, 0, 0};
  Step();
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Thief"));
  EXPECT_THAT(thiefLog.events, ElementsAre("Enter Zone"));
  Simulate(0.1);
  EXPECT_EQ(zoneLog.Count("Enter Thief"), 1);
  // The number of steps in 0.1 s is not pinned down here, only a lower bound. The next check is
  // exact, because both sides must hear the same number of stays.
  EXPECT_GE(zoneLog.Count("Stay Thief"), 4);
  EXPECT_EQ(zoneLog.Count("Stay Thief"), thiefLog.Count("Stay Zone"));
  thief.transform().localPosition = {5, 0, 0};
  Step();
  EXPECT_EQ(zoneLog.events.back(), "Exit Thief");
  EXPECT_EQ(thiefLog.events.back(), "Exit Zone");
  // Once the exit is reported the pair must be forgotten, so further steps add nothing to the log.
  const std::size_t count = zoneLog.events.size();
  Simulate(0.1);
  EXPECT_EQ(zoneLog.events.size(), count);
}

TEST_F(TriggerScene, ColliderSwitchedOnInsideEntersAndSwitchedOffExits) {
  GameObject& coin = AddKinematicBox("Coin", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
  Collider& coinCollider = *coin.GetComponent<Collider>();
  // The coin lies inside the zone from the start, so only its disabled collider keeps the log
  // empty.
  coinCollider.SetEnabled(false);
  Simulate(0.1);
  EXPECT_TRUE(zoneLog.events.empty());
  coinCollider.SetEnabled(true);
  EXPECT_TRUE(zoneLog.events.empty());  // nothing before the step
  Step();
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Coin"));
  zoneLog.events.clear();
  coinCollider.SetEnabled(false);
  // There is no Step before this check: the exit has to come from SetEnabled itself. The
  // simulation after it shows that the exit is not reported a second time.
  EXPECT_THAT(zoneLog.events, ElementsAre("Exit Coin"));
  Simulate(0.1);
  EXPECT_THAT(zoneLog.events, ElementsAre("Exit Coin"));
  // Switching the trigger itself on around the body enters as well.
  coinCollider.SetEnabled(true);
  zone.GetComponent<Collider>()->SetEnabled(false);
  Simulate(0.1);
  // Drops whatever the switching above has logged, so the last check sees only the entry caused by
  // the zone.
  zoneLog.events.clear();
  zone.GetComponent<Collider>()->SetEnabled(true);
  Step();
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Coin"));
}

TEST_F(TriggerScene, DestroyedObjectInsideExitsWithoutHearingItself) {
  GameObject& coin = AddKinematicBox("Coin", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  auto& coinLog = coin.AddComponent<TriggerLog>();
  Step();
  ASSERT_THAT(zoneLog.events, ElementsAre("Enter Coin"));
  ASSERT_THAT(coinLog.events, ElementsAre("Enter Zone"));
  engine.Destroy(coin);
  // The exit must arrive during Destroy, while the coin can still be named. coinLog lived on the
  // coin, so it is not read from here on.
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Coin", "Exit Coin"));
  Simulate(0.1);  // the coin's memory is gone now; nothing may reach it
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Coin", "Exit Coin"));
}

TEST_F(TriggerScene, DestroyedTriggerReleasesTheBodyInside) {
  GameObject& thief = AddKinematicBox("Thief", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& thiefLog = thief.AddComponent<TriggerLog>();
  Step();
  // From here on zone and zoneLog refer to a destroyed object, so the checks use the thief's log
  // alone.
  engine.Destroy(zone);
  EXPECT_EQ(thiefLog.events.back(), "Exit Zone");
  Simulate(0.1);
  EXPECT_EQ(thiefLog.Count("Exit Zone"), 1);
  EXPECT_EQ(thiefLog.Count("Enter Zone"), 1);
}

TEST_F(TriggerScene, CharacterMoverWalkingInAndOutEntersAndExits) {
  GameObject& player = engine.CreateObject("Player");
  player.transform().localPosition = {-4, -0.5f, 0};
  auto& mover = player.AddComponent<CharacterController>();
  // With the player at y -0.5 this puts the capsule's centre at y 0.5, within the zone's height of
  // -1 to 1.
  mover.center = {0, 1, 0};
  auto& playerLog = player.AddComponent<TriggerLog>();
  for (int frame = 0; frame < 100; ++frame) {  // 8 m at 5 cm a frame, through the zone
    mover.Move({0.08f, 0, 0});
    Step();
  }
  EXPECT_EQ(zoneLog.Count("Enter Player"), 1);
  EXPECT_EQ(zoneLog.Count("Exit Player"), 1);
  // The zone is 2 wide and each move covers 0.08, so the crossing takes at least 25 steps and ten
  // stays are easily passed.
  EXPECT_GT(zoneLog.Count("Stay Player"), 10);
  EXPECT_EQ(playerLog.Count("Enter Zone"), 1);
  EXPECT_EQ(playerLog.events.back(), "Exit Zone");
}

TEST_F(TriggerScene, TwoStaticCollidersReportNothing) {
  // The crate lies wholly inside the zone, so the silence comes from neither object having a
  // Rigidbody, not from a missing overlap.
  AddBox("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Simulate(0.1);
  EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(TriggerScene, ChildColliderReportsToItsRigidbodyObjectToo) {
  GameObject& car = engine.CreateObject("Car");
  car.transform().localPosition = {-5, 0, 0};
  car.AddComponent<Rigidbody>().isKinematic = true;
  auto& carLog = car.AddComponent<TriggerLog>();
  GameObject& bumper = AddBox("Bumper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  // Passing false makes the bumper's position count from the car, so it starts at x -5, outside
  // the zone.
  bumper.transform().SetParent(&car.transform(), false);
  Step();
  EXPECT_TRUE(carLog.events.empty());
  car.transform().localPosition = {0, 0, 0};
  Step();
  EXPECT_THAT(carLog.events, ElementsAre("Enter Zone"));
  // The zone is told of the object that holds the collider, the bumper, although the Rigidbody and
  // the other log sit on the car.
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Bumper"));
}

TEST_F(TriggerScene, BodiesEnteringTogetherAreReportedOldestFirstOnAnyLayers) {
  // The older body on a later layer and on an earlier one: the layers must not decide.
  struct Case {
    int olderLayer, newerLayer;
  };
  for (const Case& layers : {Case{9, 0}, Case{0, 9}}) {
    SCOPED_TRACE(layers.olderLayer);
    GameObject& van = AddKinematicBox("Van", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    GameObject& bike = AddKinematicBox("Bike", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
    van.layer = layers.olderLayer;
    bike.layer = layers.newerLayer;
    Step();
    // Also removes the exits logged when the bodies of the previous round were destroyed.
    zoneLog.events.clear();
    // The newer bike is moved first, so the order of the moves cannot produce the expected order
    // either; what remains is the order of creation.
    bike.transform().localPosition = {0.5f, 0, 0};
    van.transform().localPosition = {-0.5f, 0, 0};
    Step();
    EXPECT_THAT(zoneLog.events, ElementsAre("Enter Van", "Enter Bike"));
    engine.Destroy(van);
    engine.Destroy(bike);
    Step();
  }
}

// A handler that switches off the other collider must not break the event pass.
class SwitchOffOnEnter final : public Component {
  COMPONENT(SwitchOffOnEnter, Platform::Component)

 protected:
  // Runs in the middle of the event pass, and switching a collider off reports its exit
  // immediately, so the list of pairs changes while events are being sent.
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};
void SwitchOffOnEnter::Reflect(TypeBuilder<SwitchOffOnEnter>&) {}

TEST_F(TriggerScene, HandlerSwitchingOffTheOtherColliderGetsItsExit) {
  zone.AddComponent<SwitchOffOnEnter>();
  GameObject& coin = AddKinematicBox("Coin", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  auto& coinLog = coin.AddComponent<TriggerLog>();
  Step();
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Coin", "Exit Coin"));
  EXPECT_FALSE(coin.GetComponent<Collider>()->enabled());
  Simulate(0.1);
  EXPECT_EQ(zoneLog.events.size(), 2u);
  // Whether the coin hears of the entry depends on which side is told first, so none or one event
  // is accepted, but not two.
  EXPECT_LE(coinLog.events.size(), 1u);
}

}  // namespace
}  // namespace Platform
