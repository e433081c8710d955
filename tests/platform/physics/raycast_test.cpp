// Ray casts: what they hit, what masks and trigger rules skip, where colliders are.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"

namespace Platform {
namespace {

using RaycastScene = PhysicsScene;

// AddBox closes its load batch on return, so the collider is in the world with its layer, position
// and size set, and the ray needs no Step first. A 1 m cube centred at z = 5 has its near face at
// 5 - 0.5 = 4.5, and that face's outward normal points back along the ray.
TEST_F(RaycastScene, RayAlongZHitsTheNearFaceOfABox) {
  GameObject& box = AddBox("Crate", {0, 0, 5}, {1, 1, 1});
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  // Ends the test on a miss, since the lines below dereference the optional.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &box);
  EXPECT_EQ(hit->collider, box.GetComponent<Collider>());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

// The near face is at 4.5, so a 4.4 m ray stops 0.1 m short. The second ray has length to spare
// but points away from the crate.
TEST_F(RaycastScene, RayShorterThanTheGapMisses) {
  AddBox("Crate", {0, 0, 5}, {1, 1, 1});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
}

// One collider layer against one ray mask, where bit n of the mask lets the ray hit layer n.
struct MaskCase {
  int layer;
  std::uint32_t mask;
  bool hits;
};

class RaycastMask : public PhysicsScene, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMask, HitsOnlyLayersInTheMask) {
  AddBox("Target", {0, 0, 5}, {1, 1, 1}, GetParam().layer);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, GetParam().mask).has_value(),
            GetParam().hits);
}

// The cases cover a mask that names the layer, one that names another, one that is everything but
// the layer, and one with several bits. The last shows that an empty mask hits nothing, not even
// layer 0.
INSTANTIATE_TEST_SUITE_P(
    Layers, RaycastMask,
    ::testing::Values(MaskCase{0, kDefaultRaycastLayers, true}, MaskCase{9, LayerBit(9), true},
                      MaskCase{9, LayerBit(0), false}, MaskCase{14, ~LayerBit(14), false},
                      MaskCase{14, LayerBit(14) | LayerBit(9), true},
                      MaskCase{kIgnoreRaycastLayer, kDefaultRaycastLayers, false},
                      MaskCase{0, 0u, false}));

// A masked-out collider must not end the ray: the volume's near face at z = 1.5 is passed over and
// the door is met at 6 - 0.5 = 5.5.
TEST_F(RaycastScene, MaskedOutNearColliderLetsTheRayReachTheFarOne) {
  AddBox("WeaponVolume", {0, 0, 2}, {1, 1, 1}, 14);
  GameObject& door = AddBox("Door", {0, 0, 6}, {1, 1, 1}, 9);
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~LayerBit(14));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &door);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

TEST_F(RaycastScene, TriggerIsHitOrSkippedByQueryTriggerInteraction) {
  GameObject& zone = AddBox("Zone", {0, 0, 3}, {1, 1, 1}, 0, true);
  GameObject& wall = AddBox("Wall", {0, 0, 8}, {1, 1, 1});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(Physics::Raycast(ray, 100.0f, kAllLayers, QueryTriggerInteraction::Collide)->gameObject,
            &zone);
  EXPECT_EQ(Physics::Raycast(ray, 100.0f, kAllLayers, QueryTriggerInteraction::Ignore)->gameObject,
            &wall);
  // A query that names no trigger rule follows this world-wide flag, which is read at query time:
  // flipping it changes the next ray without a step.
  world().queriesHitTriggers = false;
  EXPECT_EQ(Physics::Raycast(ray, 100.0f, kAllLayers)->gameObject, &wall);
  world().queriesHitTriggers = true;
  EXPECT_EQ(Physics::Raycast(ray, 100.0f, kAllLayers)->gameObject, &zone);
}

TEST_F(RaycastScene, RaycastAllListsEachColliderOnceNearestFirst) {
  GameObject& far = AddBox("Far", {0, 0, 9}, {1, 1, 1});
  GameObject& near = AddBox("Near", {0, 0, 3}, {1, 1, 1});
  GameObject& mesh = engine.CreateObject("Mesh");
  mesh.transform().localPosition = {0, 0, 6};
  // Outside a load batch the component joins the world before this assignment, hence the sync that
  // follows.
  mesh.AddComponent<MeshCollider>().primitive = ShapeType::Box;
  world().SyncTransforms();  // picks up the changed shape
  AddBox("Aside", {4, 0, 5}, {1, 1, 1});
  const auto hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, &near);
  EXPECT_EQ(hits[1].gameObject, &mesh);
  EXPECT_EQ(hits[2].gameObject, &far);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
}

// Both objects are positioned before their collider is added, so the shapes join in the right
// place with default sizes and need no sync. The downward ray starts at y = 5 and meets the cap at
// y = 1, 4 m on.
TEST_F(RaycastScene, ShapesAreHitAtTheirSurfaces) {
  GameObject& ball = engine.CreateObject("Ball");
  ball.transform().localPosition = {0, 0, 5};
  ball.AddComponent<SphereCollider>();  // radius 0.5
  GameObject& pillar = engine.CreateObject("Pillar");
  pillar.transform().localPosition = {3, 0, 5};
  pillar.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
  const auto ballHit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(ballHit);
  EXPECT_NEAR(ballHit->distance, 4.5f, 1e-3f);
  // From above, the capsule's cap is 1 m over its centre.
  const auto capHit = Physics::Raycast({3, 5, 5}, {0, -1, 0});
  ASSERT_TRUE(capHit);
  EXPECT_EQ(capHit->gameObject, &pillar);
  EXPECT_NEAR(capHit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(capHit->normal.y, 1.0f, 1e-3f);
}

TEST_F(RaycastScene, ColliderFollowsItsTransformAndScale) {
  GameObject& box = AddBox("Crate", {0, 0, 5}, {1, 1, 1});
  box.transform().localPosition = {0, 0, 10};
  // Scale multiplies the box size: the half depth becomes 1, so the near face is at 10 - 1 = 9.
  box.transform().localScale = {2, 2, 2};
  Step();  // a fixed step moves the collider
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  // A rotated child follows its parent.
  GameObject& parent = engine.CreateObject("Parent");
  // With false the crate keeps its local values instead of its world pose, so the position set
  // next is read in the parent's space.
  box.transform().SetParent(&parent.transform(), false);
  box.transform().localPosition = {0, 0, 3};
  box.transform().localScale = {1, 1, 1};
  parent.transform().SetEulerAngles({0, 90, 0});  // local +z now points to world +x
  world().SyncTransforms();
  const auto turned = Physics::Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(turned);
  // Local z = 3 becomes world x = 3, and the half depth of 0.5 leaves 2.5. The ray along +z then
  // checks that nothing stayed behind at the old place.
  EXPECT_NEAR(turned->distance, 2.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// Each change must show in the very next ray, with no step or sync between. The collider is
// enabled again before the object is deactivated, so that miss comes from the object's state
// alone.
TEST_F(RaycastScene, DisabledColliderAndInactiveObjectAreNotHit) {
  GameObject& box = AddBox("Crate", {0, 0, 5}, {1, 1, 1});
  box.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box.GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box.SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  engine.Destroy(box);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// The ray starts at y = 1.6 within the mover's capsule, which is centred at y = 1, and must pass
// out of it to the floor's top at -0.5 + 0.5 = 0, 1.6 m below.
TEST_F(RaycastScene, RayFromInsideASolidIgnoresItButHitsTheFloor) {
  GameObject& floor = AddBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& player = engine.CreateObject("Player");
  auto& mover = player.AddComponent<CharacterController>();
  mover.center = {0, 1, 0};
  // The mover's centre was set after the component was added, so the sync brings the capsule up to
  // it before the rays.
  world().SyncTransforms();
  const auto hit = Physics::Raycast({0, 1.6f, 0}, {0, -1, 0}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &floor);
  EXPECT_NEAR(hit->distance, 1.6f, 1e-3f);
  // From outside, the mover's capsule is hit.
  const auto fromAside = Physics::Raycast({-3, 1, 0}, {1, 0, 0}, 5.0f);
  ASSERT_TRUE(fromAside);
  EXPECT_EQ(fromAside->gameObject, &player);
  EXPECT_NEAR(fromAside->distance, 2.5f, 1e-2f);
}

// Vertex order decides the front: the edges from the first vertex, (1, 2, 0) and (2, 0, 0), have
// the cross product (0, 0, -4), which points to -z. The second ray crosses the same spot from
// behind and must miss.
TEST_F(RaycastScene, MeshIsHitOnItsFrontFacesOnly) {
  GameObject& mesh = engine.CreateObject("Panel");
  // One triangle in the plane z = 4, facing -z (towards the origin).
  mesh.AddComponent<MeshCollider>().SetTriangles({{-1, -1, 4}, {0, 1, 4}, {1, -1, 4}});
  world().SyncTransforms();
  const auto front = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(front);
  EXPECT_NEAR(front->distance, 4.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 8}, {0, 0, -1}));
}

// The unrotated camera looks along +z at the door's height, so the centre ray meets the near face
// at z = 4.5. The distance is compared with the ray's own origin, so the test does not assume that
// the ray starts exactly at the eye.
TEST_F(RaycastScene, ViewportCentreRayHitsWhatTheCameraFaces) {
  GameObject& box = AddBox("Door", {0, 1, 5}, {1, 1, 1}, 9);
  GameObject& eye = engine.CreateObject("Camera");
  eye.transform().localPosition = {0, 1, 0};
  const Camera& camera = eye.AddComponent<Camera>();
  const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f});
  const auto hit = Physics::Raycast(ray, 10.0f, LayerBit(9));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &box);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->distance, glm::distance(ray.origin, hit->point), 1e-3f);
}

}  // namespace
}  // namespace Platform
