// The animated full body: spawned under the player on the first frame and fed from the
// player's input every frame.

#include <fstream>
#include <string>

#include "gameplay/player/first_person_full_body.h"
#include "platform/platform_types.h"
#include "player_input_fixture.h"

namespace PlayerTesting {
namespace {

// Puts a body prefab and the animator controller it names into the test's own assets folder before
// a test makes a body. The prefab path in a test is relative to Resources and has no extension, so
// "Prefabs/TestBody" finds Resources/Prefabs/TestBody.json.
class FullBodyTest : public PlayerInputTest {
 protected:
  FullBodyTest() {
    Platform::RegisterPlatformTypes();  // the body prefab names an Animator
    Write("Resources/Animators/TestBody.json", R"({"$type": "AnimatorController",
      "parameters": [{"name": "MoveX", "type": "Float"}, {"name": "MoveY", "type": "Float"},
                     {"name": "Crouch", "type": "Bool"}, {"name": "Sprint", "type": "Bool"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "duration": 1}]}]})");
    Write("Resources/Prefabs/TestBody.json", R"({"$type": "Prefab", "root": {
      "name": "Body", "components": [{"$type": "Animator", "controller": "Animators/TestBody"}]}})");
  }
  // Creates the parent folders first because an output stream does not make them and would fail
  // without a word. The stream is a temporary, so the file is flushed and closed by the time this
  // returns.
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = assetsFolder() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Sets the fields after AddComponent but before the first Step. The body is spawned on that
  // first frame, so the prefab path and offset have to be in place by then.
  FirstPersonFullBody& MakeBody(const std::string& prefab) {
    MakeInputPlayer();
    FirstPersonFullBody& body = player->AddComponent<FirstPersonFullBody>();
    body.bodyPrefab = prefab;
    body.bodyOffset = {0.0f, -0.2f, 0.15f};
    body.blendSpeed = 1.0f;
    return body;
  }
};

TEST_F(FullBodyTest, TheBodyIsSpawnedUnderThePlayerAndFollowsTheInput) {
  FirstPersonFullBody& body = MakeBody("Prefabs/TestBody");
  Step();
  ASSERT_TRUE(body.fullBody);
  EXPECT_EQ(body.fullBody->parent(), &player->transform());
  EXPECT_NEAR(glm::length(body.fullBody->position() - glm::vec3(0.0f, -0.2f, 0.15f)), 0.0f, 1e-5f);
  ASSERT_TRUE(body.bodyAnim);
  EXPECT_EQ(body.playerInput.Get(), input);
  // Equal ids would make both stick axes write to one animator parameter.
  EXPECT_NE(body._animIDMoveX, body._animIDMoveY);

  ASSERT_TRUE(fingers.SetStick("Joystick", {0.0f, 1.0f}));
  ASSERT_TRUE(fingers.PressButton("Sprint"));
  Step();
  // One frame is 1/64 s, about a sixth of the 0.1 s damping time, so the value has left zero but
  // is not yet half way to 1.
  const float first = body.bodyAnim->GetFloat("MoveY");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.5f);  // damped over 0.1 s
  Simulate(1.0);
  EXPECT_NEAR(body.bodyAnim->GetFloat("MoveY"), 1.0f, 0.01f);
  EXPECT_NEAR(body.bodyAnim->GetFloat("MoveX"), 0.0f, 0.01f);
  EXPECT_TRUE(body.bodyAnim->GetBool("Sprint"));
  EXPECT_FALSE(body.bodyAnim->GetBool("Crouch"));

  // Sprint is let go before the crouch tap because a held sprint ends the crouch toggle.
  ASSERT_TRUE(fingers.ReleaseButton("Sprint"));
  ASSERT_TRUE(fingers.TapButton("Crouch"));
  Step();
  EXPECT_FALSE(body.bodyAnim->GetBool("Sprint"));
  EXPECT_TRUE(body.bodyAnim->GetBool("Crouch"));
}

TEST_F(FullBodyTest, AMissingBodyPrefabIsAWarningAndNothingElse) {
  FirstPersonFullBody& body = MakeBody("Prefabs/NoSuchBody");
  // Runs past the spawning frame, so the updates that follow also have to cope with having no body
  // and no animator.
  Step(3);
  EXPECT_FALSE(body.fullBody);
  EXPECT_TRUE(
      log_.Contains("FirstPersonFullBody on 'FirstPersonPlayer(Clone)': no body prefab at "
                    "'Prefabs/NoSuchBody'."));
}

}  // namespace
}  // namespace PlayerTesting
