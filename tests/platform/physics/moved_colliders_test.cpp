// A fixed step syncs only the colliders whose transforms moved: every way of moving a static
// collider is still seen, and a step at rest leaves nothing to sync. Layers set to ignore each
// other let movers and triggers pass through.

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The distance along +z from the origin to the first thing hit, or -1.
float DistanceAhead() {
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  return hit ? hit->distance : -1.0f;
}

TEST_F(PhysicsScene, EveryWayOfMovingAStaticColliderIsSynced) {
  struct Case {
    const char* name;
    std::function<void(GameObject& box, GameObject& holder)> move;
    float distance;  // to the crate's near face afterwards
  };
  const Case cases[] = {
      {"assign",
       [](GameObject& box, GameObject&) {
         box.transform().localPosition = {0, 0, 9};
       },
       8.5f},
      {"add",
       [](GameObject& box, GameObject&) { box.transform().localPosition += glm::vec3(0, 0, 2); },
       6.5f},
      {"world setter",
       [](GameObject& box, GameObject&) {
         box.transform().SetPosition({0, 0, 4});
       },
       3.5f},
      {"scale",
       [](GameObject& box, GameObject&) {
         box.transform().localScale = {4, 4, 4};
       },
       3.0f},
      {"rotation",
       [](GameObject& box, GameObject&) {
         box.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
       },
       5.0f - 0.5f * std::sqrt(2.0f)},
      {"parent moved",
       [](GameObject& box, GameObject& holder) {
         box.transform().SetParent(&holder.transform());
         holder.transform().localPosition = {0, 0, 3};  // the crate, a child, goes along
       },
       7.5f},
      {"reparented",
       [this](GameObject& box, GameObject& holder) {
         holder.transform().localPosition = {0, 0, -2};
         Step();  // the holder's move is synced: nothing under it yet
         box.transform().SetParent(&holder.transform(), /*worldPositionStays=*/false);
       },
       2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& box = AddBox("Crate", {0, 0, 5}, {1, 1, 1});
    GameObject& holder = engine.CreateObject("Holder");
    Step();
    Step();  // at rest now
    ASSERT_NEAR(DistanceAhead(), 4.5f, 1e-3f);
    c.move(box, holder);
    Step();
    EXPECT_NEAR(DistanceAhead(), c.distance, 1e-3f);
    engine.Destroy(holder);
    engine.Destroy(box);
    Step();
    ASSERT_EQ(DistanceAhead(), -1.0f);
  }
}

TEST_F(PhysicsScene, AStepAtRestLeavesNothingToSync) {
  for (int i = 0; i < 50; ++i) AddBox("Crate", {float(i), 0, 5}, {0.5f, 0.5f, 0.5f});
  Step();
  EXPECT_THAT(engine.TakeMovedTransforms(), IsEmpty());
  Step();
  EXPECT_THAT(engine.TakeMovedTransforms(), IsEmpty());
  // A component written alone is not seen until the colliders are synced by hand.
  GameObject& crate = AddBox("Near", {0, 0, 3}, {1, 1, 1});
  Step();
  crate.transform().localPosition.z = 20;  // not noticed
  Step();
  EXPECT_NEAR(DistanceAhead(), 2.5f, 1e-3f);
  world().SyncTransforms();
  EXPECT_NEAR(DistanceAhead(), 4.75f, 1e-3f);
}

TEST_F(PhysicsScene, ShapeFieldsOfAStaticColliderAreTakenUpWhenSyncedByHand) {
  GameObject& crate = AddBox("Crate", {0, 0, 5}, {1, 1, 1});
  Step();
  crate.GetComponent<BoxCollider>()->size = {4, 4, 4};
  world().SyncTransforms();
  EXPECT_NEAR(DistanceAhead(), 3.0f, 1e-3f);
}

TEST_F(PhysicsScene, IgnoredLayersLetMoversAndTriggersPassThrough) {
  constexpr int kGhostLayer = 12;
  constexpr int kWallLayer = 13;
  constexpr int kZoneLayer = 15;
  AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  AddBox("Wall", {0, 1, 3}, {10, 2, 0.2f}, kWallLayer);
  GameObject& zone = AddBox("Zone", {0, 1, 6}, {10, 2, 1}, kZoneLayer, /*trigger=*/true);
  auto& zoneLog = zone.AddComponent<TriggerLog>();
  GameObject& ghost = engine.CreateObject("Ghost");
  ghost.layer = kGhostLayer;
  auto& mover = ghost.AddComponent<CharacterController>();
  mover.center = {0, 1, 0};
  ghost.transform().localPosition = {0, 0.05f, 0};
  // Walks 8 m toward +z through the wall and the zone, 5 cm a frame.
  auto walk = [&] {
    for (int i = 0; i < 160; ++i) {
      mover.Move({0, -0.01f, 0.05f});
      Step();
    }
  };
  world().IgnoreLayerCollision(kGhostLayer, kWallLayer);
  world().IgnoreLayerCollision(kZoneLayer, kGhostLayer);
  EXPECT_TRUE(world().GetIgnoreLayerCollision(kWallLayer, kGhostLayer));
  EXPECT_FALSE(world().GetIgnoreLayerCollision(kWallLayer, 0));
  walk();
  EXPECT_GT(ghost.transform().position().z, 7.5f);
  EXPECT_NEAR(ghost.transform().position().y, 0.0f, 0.1f);  // still on the floor
  EXPECT_THAT(zoneLog.events, IsEmpty());
  // Turned back on, the wall stops it and the zone sees it.
  world().IgnoreLayerCollision(kGhostLayer, kWallLayer, false);
  world().IgnoreLayerCollision(kZoneLayer, kGhostLayer, false);
  ghost.transform().localPosition = {0, 0.05f, 0};
  walk();
  EXPECT_LT(ghost.transform().position().z, 3.0f - 0.1f - 0.5f + 1e-3f);
  ghost.transform().localPosition = {0, 0.05f, 6};
  Step();
  EXPECT_THAT(zoneLog.events, ElementsAre("Enter Ghost"));
}

}  // namespace
}  // namespace Platform
