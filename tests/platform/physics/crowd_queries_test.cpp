// Queries in a world of static colliders and movers: triggers see every kind of entrant and no
// near miss, rays find colliders added after the load, moved without a step, or left beside a
// removed one, and movers on layers that meet block each other while ignoring layers pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

GameObject& AddMover(Engine& engine, const std::string& name, glm::vec3 position, int layer = 0) {
  GameObject& object = engine.CreateObject(name);
  object.layer = layer;
  object.transform().localPosition = position;
  auto& mover = object.AddComponent<CharacterController>();
  mover.radius = 0.5f;
  mover.height = 2.0f;  // the segment runs 0.5 m either side of the centre
  return object;
}

TEST_F(PhysicsScene, TriggersSeeEntrantsAndNoNearMiss) {
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 side(1, 0, 0);
  struct Case {
    const char* name;
    glm::quat rotation;  // of the 2 m trigger cube at the origin
    bool mover;          // a character mover, else a box under a kinematic Rigidbody's object
    glm::vec3 at;
    bool enters;
  };
  const glm::quat none(1, 0, 0, 0);
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), up);
  const glm::quat onItsSide = glm::angleAxis(glm::radians(90.0f), side);
  const glm::quat tilted = glm::angleAxis(glm::radians(45.0f), side);
  const Case cases[] = {
      {"mover inside", none, true, {0.2f, 0, 0}, true},
      {"mover through a face", none, true, {1.4f, 0, 0}, true},
      {"mover beyond a face", none, true, {1.6f, 0, 0}, false},
      // Boxes overlap at a corner, the round sides do not: 0.57 m from the edge.
      {"mover beside an edge", none, true, {1.4f, 0, 1.4f}, false},
      {"mover at an edge", none, true, {1.3f, 0, 1.3f}, true},
      {"mover above the top", none, true, {0, 2.1f, 0}, false},
      {"mover on the top", none, true, {0, 1.9f, 0}, true},
      // The turned cube's edge is at x = 1.414.
      {"mover at a turned edge", turned, true, {1.8f, 0, 0}, true},
      {"mover beside a turned edge", turned, true, {2.0f, 0, 0}, false},
      {"mover along a cube on its side", onItsSide, true, {0, 1.9f, 0}, true},
      {"mover beside a cube on its side", onItsSide, true, {1.4f, 0, 1.4f}, false},
      // The tilted cube's edge is at y = 1.414.
      {"mover on a tilted edge", tilted, true, {0, 2.3f, 0}, true},
      {"mover above a tilted edge", tilted, true, {0, 2.5f, 0}, false},
      {"body's child inside", none, false, {0.5f, 0, 0}, true},
      {"body's child beyond", none, false, {1.6f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = AddBox("Zone", {0, 0, 0}, {2, 2, 2}, 0, /*trigger=*/true);
    zone.transform().localRotation = c.rotation;
    auto& log = zone.AddComponent<TriggerLog>();
    GameObject& holder = engine.CreateObject("Holder");
    holder.transform().localPosition = {0, 0, 10};
    if (c.mover) {
      AddMover(engine, "Thief", {0, 0, 10});
    } else {
      holder.AddComponent<Rigidbody>().isKinematic = true;
      GameObject& child = AddBox("Thief", {0, 0, 10}, {1, 1, 1});
      child.transform().SetParent(&holder.transform());
    }
    GameObject& thief = *engine.Find("Thief");
    Step();
    ASSERT_THAT(log.events, IsEmpty());
    if (c.mover) {
      thief.transform().localPosition = c.at;
    } else {
      holder.transform().localPosition = c.at;
    }
    Step();
    if (c.enters) {
      EXPECT_THAT(log.events, ElementsAre("Enter Thief"));
    } else {
      EXPECT_THAT(log.events, IsEmpty());
    }
    engine.Destroy(thief);
    engine.Destroy(holder);
    engine.Destroy(zone);
    Step();
  }
}

// The name of the first thing hit along +x from (0, 0, z), or "".
std::string HitAlongX(float z, std::uint32_t layers = kDefaultRaycastLayers) {
  const auto hit = Physics::Raycast({0, 0, z}, {1, 0, 0}, 100.0f, layers);
  return hit ? hit->gameObject->name : "";
}

TEST_F(PhysicsScene, RaysFindCollidersAddedMovedAndLeftBesideARemovedOne) {
  // A row of crates at x = 2, 4, ... 20, loaded at once, and one more after the load.
  std::vector<GameObject*> crates;
  {
    Engine::LoadBatch batch(engine);
    for (int i = 1; i <= 10; ++i)
      crates.push_back(&AddBox("Crate" + std::to_string(i), {2.0f * i, 0, 0}, {1, 1, 1}));
  }
  Step();
  EXPECT_EQ(HitAlongX(0), "Crate1");
  AddBox("Late", {1, 0, 5}, {1, 1, 1});
  EXPECT_EQ(HitAlongX(5), "Late");  // before any step
  // Taking out crates in the middle and at the front leaves the rest where they were.
  engine.Destroy(*crates[0]);
  engine.Destroy(*crates[4]);
  engine.Destroy(*crates[5]);
  EXPECT_EQ(HitAlongX(0), "Crate2");
  const auto all = Physics::RaycastAll(Ray{{0, 0, 0}, {1, 0, 0}}, 100.0f);
  std::vector<std::string> names;
  for (const RaycastHit& hit : all) names.push_back(hit.gameObject->name);
  EXPECT_THAT(names,
              ElementsAre("Crate2", "Crate3", "Crate4", "Crate7", "Crate8", "Crate9", "Crate10"));
  // A mover is found where it moved to, before the step, and on the layer it is on now.
  constexpr int kGuardLayer = 10;
  GameObject& guard = AddMover(engine, "Guard", {1, 0, -50}, kGuardLayer);
  guard.GetComponent<CharacterController>()->Move({0, 0, 53});
  EXPECT_EQ(HitAlongX(3), "Guard");
  EXPECT_EQ(HitAlongX(3, LayerBit(0)), "");
  guard.layer = 0;
  guard.GetComponent<CharacterController>()->Move({0, 0, 0.01f});
  EXPECT_EQ(HitAlongX(3, LayerBit(0)), "Guard");
  EXPECT_EQ(HitAlongX(3, LayerBit(kGuardLayer)), "");
}

TEST_F(PhysicsScene, MoversOnLayersThatMeetBlockEachOther) {
  constexpr int kGuardLayer = 10;
  constexpr int kThiefLayer = 8;
  struct Case {
    const char* name;
    int walkerLayer;
    int standerLayer;
    bool ignore;  // the two layers pass through each other
    bool blocked;
  };
  const Case cases[] = {
      {"guard into guard", kGuardLayer, kGuardLayer, false, true},
      {"guard through guard", kGuardLayer, kGuardLayer, true, false},
      {"guard into thief", kGuardLayer, kThiefLayer, false, true},
      {"guard through thief", kGuardLayer, kThiefLayer, true, false},
  };
  AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().IgnoreLayerCollision(c.walkerLayer, c.standerLayer, c.ignore);
    GameObject& walker = AddMover(engine, "Walker", {0, 1.01f, 0}, c.walkerLayer);
    GameObject& stander = AddMover(engine, "Stander", {0, 1.01f, 4}, c.standerLayer);
    auto& mover = *walker.GetComponent<CharacterController>();
    for (int i = 0; i < 80; ++i) {
      mover.Move({0, -0.01f, 0.1f});
      Step();
    }
    const float z = walker.transform().position().z;
    if (c.blocked) {
      EXPECT_NEAR(z, 3.0f - 0.08f, 0.01f);  // the two radii and the skin apart
    } else {
      EXPECT_GT(z, 7.9f);
    }
    engine.Destroy(walker);
    engine.Destroy(stander);
    world().IgnoreLayerCollision(c.walkerLayer, c.standerLayer, false);
    Step();
  }
}

}  // namespace
}  // namespace Platform
