// The spawner puts the player at the level's start point and turns its look to face the way
// the start point faces; free looking goes on from there.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../../framework/audio/sound_test_support.h"
#include "../../framework/framework_fixture.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/player/player_spawner.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

class PlayerSpawnerTest : public FrameworkTest {
 protected:
  PlayerSpawnerTest() { UseDummyAudioDriver(); }

  // A floor, the player standing at the origin facing +z, and a start point on the floor at
  // (6, 0, -3) facing +x.
  void BuildLevel(bool withPlayerReference = true) {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& floor = engine().CreateObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Platform::BoxCollider>().size = {40.0f, 1.0f, 40.0f};

    player_ = &engine().CreateObject("FirstPersonPlayer");
    player_->tag = "FirstPersonPlayer";
    player_->transform().SetPosition({0.0f, 1.0f, 0.0f});
    player_->AddComponent<Platform::CharacterController>();
    camera_ = &player_->AddComponent<FirstPersonCamera>();
    player_->AddComponent<FirstPersonController>();

    GameObject& start = engine().CreateObject("PlayerSpawn");
    start.transform().SetPosition({6.0f, 1.0f, -3.0f});
    start.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    spawner_ = &start.AddComponent<PlayerSpawner>();
    if (withPlayerReference) spawner_->Player = &player_->transform();
  }

  static float Yaw(const Platform::Transform& t) { return t.eulerAngles().y; }

  GameObject* player_ = nullptr;
  FirstPersonCamera* camera_ = nullptr;
  PlayerSpawner* spawner_ = nullptr;
};

TEST_F(PlayerSpawnerTest, ThePlayerStartsAtTheStartPointFacingItsWay) {
  BuildLevel();
  Step();  // first frame: placed, the turn begins
  glm::vec3 at = player_->transform().position();
  EXPECT_NEAR(at.x, 6.0f, 1e-3f);
  EXPECT_NEAR(at.z, -3.0f, 1e-3f);
  EXPECT_TRUE(camera_->lockRotation);

  Simulate(0.5);  // the turn is done and the player has settled on the floor
  at = player_->transform().position();
  EXPECT_NEAR(at.x, 6.0f, 1e-3f);
  EXPECT_NEAR(at.z, -3.0f, 1e-3f);
  EXPECT_LT(at.y, 1.5f);
  EXPECT_FALSE(camera_->lockRotation);
  EXPECT_NEAR(Yaw(player_->transform()), 90.0f, 0.1f);
  // Free looking continues from the new heading rather than snapping back.
  EXPECT_NEAR(camera_->xRotation, 90.0f, 0.1f);
  Simulate(0.5);
  EXPECT_NEAR(Yaw(player_->transform()), 90.0f, 0.1f);
}

TEST_F(PlayerSpawnerTest, WithoutAPlayerItSaysSoAndMovesNothing) {
  BuildLevel(false);
  Step();
  EXPECT_EQ(Count("[Error] PlayerSpawner on 'PlayerSpawn' has no Player to place."), 1);
  EXPECT_NEAR(player_->transform().position().x, 0.0f, 1e-3f);
  EXPECT_FALSE(camera_->lockRotation);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
