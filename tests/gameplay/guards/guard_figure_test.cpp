// The shipped guard and dog: their prefabs load with every part their animator keys, walk and
// run on "Vel_x", punch (the right arm swings out and the punch lands at the impact), wave on
// the gesture layer, and fall when they die.

#include "guard_fixture.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"

namespace GuardTesting {
namespace {

// Runs the same checks on each prefab named at the end, loaded from the project's real assets
// instead of being assembled in code like the other tests' guards. The constructor copies the
// prefab into the test's assets folder, next to the animators the base scene has already put
// there, and `Spawn` instantiates it and ties it to the scene's player and health bar.
// `MakePlayer` therefore has to come before `Spawn`. One test checks the loaded parts and the log,
// the other plays the animator through its states and reads the pose.
class GuardFigure : public GuardScene, public ::testing::WithParamInterface<const char*> {
 protected:
  GuardFigure() {
    std::filesystem::copy_file(
        std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Prefabs" /
            (std::string(GetParam()) + ".json"),
        assetsFolder() / "Resources/Prefabs" / (std::string(GetParam()) + ".json"));
  }
  NpcController& Spawn(glm::vec3 feet) {
    const auto prefab = Platform::Resources::LoadPrefab(std::string("Prefabs/") + GetParam());
    EXPECT_TRUE(prefab) << "the shipped prefab can't be read";
    GameObject& npc = Platform::Instantiate(*prefab);
    npc.transform().localPosition = feet;
    auto* controller = npc.GetComponent<NpcController>();
    controller->playerHealth = health;
    npc.GetComponent<FollowThePerson>()->playerObject = player;
    return *controller;
  }
  Platform::Animator& AnimatorOf(NpcController& npc) {
    return *npc.gameObject().GetComponent<Platform::Animator>();
  }
  // Euler angles in -180..180.
  static glm::vec3 Signed(glm::vec3 degrees) {
    // The remainder is taken to the nearest multiple of 360, so 330 becomes -30 and a swing can be
    // compared by its sign.
    return {std::remainder(degrees.x, 360.0f), std::remainder(degrees.y, 360.0f),
            std::remainder(degrees.z, 360.0f)};
  }
  glm::vec3 PartAngles(NpcController& npc, const char* path) {
    return Signed(npc.transform().Find(std::string("Pose/") + path)->localEulerAngles());
  }
};

TEST_P(GuardFigure, LoadsWithEveryAnimatedPart) {
  MakePlayer({0, 0.05f, -25});
  NpcController& npc = Spawn({0, 0.05f, 20});
  // Without a route the controller logs that it has no way points; this one keeps that line out of
  // the log scanned below.
  npc.wayPointParent = &MakeRoute({{0, 0, 20}, {2, 0, 20}});
  Step();
  for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
    EXPECT_TRUE(npc.transform().Find(std::string("Pose/") + part)) << part;
  }
  EXPECT_EQ(AnimatorOf(npc).GetCurrentAnimatorStateInfo(0).name, "Idle");
  EXPECT_TRUE(npc.gameObject().GetComponent<FollowThePerson>()->alertMark);
  for (const auto& line : log_.Lines()) {
    EXPECT_NE(line.level, Platform::LogLevel::Warning) << line.text;
  }
}

TEST_P(GuardFigure, WalksRunsPunchesWavesAndFalls) {
  MakePlayer({0, 0.05f, -25});
  NpcController& npc = Spawn({0, 0.05f, 20});
  npc.SetEnabled(false);  // the test drives the animator as the states do
  Step();
  Platform::Animator& animator = AnimatorOf(npc);
  struct Gait {
    float velX;
    const char* state;
  };
  // Idle comes last, so the return from Run is covered too and the punch starts from Idle.
  for (const Gait& gait : {Gait{6.4f, "Walk"}, Gait{11.4f, "Run"}, Gait{0.001f, "Idle"}}) {
    animator.SetFloat("Vel_x", gait.velX);
    Step(2);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, gait.state);
  }
  // A full bar makes one punch readable as 0.95.
  health->SetFillAmount(1.0f);
  animator.SetTrigger(NpcController::Punch);
  Step();
  ASSERT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Punch");
  Simulate(0.3);
  EXPECT_LT(PartAngles(npc, "ArmR").x, -30.0f) << "the arm swings out";
  // The arm is already out at 0.3 s, and by 0.4 s the damage has landed. The controller is
  // disabled, so playing the animation is enough to land it.
  Simulate(0.1);
  EXPECT_FLOAT_EQ(health->fillAmount(), 0.95f) << "the punch lands at its impact";

  // The gesture layer needs weight before its wave can show on the arm.
  animator.SetLayerWeight(1, 1.0f);
  animator.SetTrigger("Gesture1");
  Simulate(0.3);
  EXPECT_GT(std::abs(PartAngles(npc, "ArmL").z), 60.0f) << "it waves";

  Damage(npc).ApplyDamage(100.0f);
  Simulate(1.0);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Dead");
  const glm::vec3 pose = Signed(npc.transform().Find("Pose")->localEulerAngles());
  // The absolute value accepts a fall forwards or backwards.
  EXPECT_GT(std::abs(pose.x), 80.0f) << "it lies on the floor";
}

// Each name is the stem of a prefab file under Resources/Prefabs; a name added here runs through
// both tests.
INSTANTIATE_TEST_SUITE_P(Shipped, GuardFigure, ::testing::Values("Guard", "Dog"));

}  // namespace
}  // namespace GuardTesting
