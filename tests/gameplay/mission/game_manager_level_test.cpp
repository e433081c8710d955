// The scene manager's operations as the level's event lists call them: car targets, pick-ups
// that complete an objective half a second later, the weapon buttons, the HUD switch, car
// layers, the safe and the money burst.

#include <filesystem>
#include <fstream>
#include <string>

#include "../../framework/framework_fixture.h"
#include "framework/facades/instructions_manager.h"
#include "gameplay/doors/drawer_animated_controller.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/mission/game_manager_level.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

// One idle state left by each of the scene's animation triggers for a state of that name.
constexpr const char* kPickupController = R"({"$type": "AnimatorController",
 "parameters": [{"name": "CarKey", "type": "Trigger"}, {"name": "IronRoad", "type": "Trigger"},
                {"name": "DrawerClosed", "type": "Trigger"}, {"name": "OpenSafe", "type": "Trigger"}],
 "layers": [{"defaultState": "Idle", "states": [
   {"name": "Idle", "duration": 1, "loop": true}, {"name": "CarKey", "duration": 1},
   {"name": "IronRoad", "duration": 1}, {"name": "DrawerClosed", "duration": 1},
   {"name": "OpenSafe", "duration": 1}],
  "transitions": [
   {"from": "Idle", "to": "CarKey", "conditions": [{"parameter": "CarKey", "mode": "If"}]},
   {"from": "Idle", "to": "IronRoad", "conditions": [{"parameter": "IronRoad", "mode": "If"}]},
   {"from": "Idle", "to": "DrawerClosed",
    "conditions": [{"parameter": "DrawerClosed", "mode": "If"}]},
   {"from": "Idle", "to": "OpenSafe", "conditions": [{"parameter": "OpenSafe", "mode": "If"}]}]}]})";

// Shared set-up for the scene manager's tests: a pick-up controller file in the engine's assets
// folder and one Game_Manager on its own object. A test assigns only the manager fields its
// operation needs, calls the operation directly, and reads the outcome from active flags, layers,
// animator states, the objective count or logged warnings.
class GameManagerLevelTest : public FrameworkTest {
 protected:
  GameManagerLevelTest() {
    // Animators name this file as "Anim/Pickup", without the Resources folder and the extension,
    // so path and file name must stay in step with FocusPickup. It is written here so that it
    // exists before a test makes its first animator.
    const auto file = engine().assetsFolder() / "Resources/Anim/Pickup.json";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(file) << kPickupController;
    manager = &engine().CreateObject("LevelSceneManager").AddComponent<Game_Manager>();
  }
  // Passing false makes an object that starts hidden, so that a later switch to shown can only
  // come from the operation under test.
  GameObject& Shown(const std::string& name, bool active = true) {
    GameObject& object = engine().CreateObject(name);
    object.SetActive(active);
    return object;
  }
  // A focused pick-up with its animation controller, as the player's ray leaves it.
  Platform::Animator& FocusPickup(const std::string& name) {
    // Declared outside the block because the batch has to close before the animator is handed to
    // the test.
    Platform::Animator* animator = nullptr;
    {
      // The controller path is assigned after AddComponent, so both happen inside the batch and
      // the object is fully set up when the batch closes.
      Platform::Engine::LoadBatch batch(engine());
      GameObject& object = engine().CreateObject(name);
      animator = &object.AddComponent<Platform::Animator>();
      animator->controllerPath = "Anim/Pickup";
      // The manager holds one focused object at a time: a second call moves the focus to the newer
      // pick-up.
      manager->CurrentGameManagerinteractable = &object.AddComponent<InteractableObject>();
    }
    return *animator;
  }
  // Layer 0 is the only layer in kPickupController, and the state names are the ones listed there.
  static bool InState(const Platform::Animator& animator, const char* state) {
    return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  Game_Manager* manager = nullptr;
};

// The counter traces the rule: it stays at 0 while nothing is armed, goes to 1 on an armed change,
// to 3 after two changes with the chief's car, and to 4 through changeTarget.
TEST_F(GameManagerLevelTest, ACarTargetChangeNeedsAnArmingOrTheChiefsCar) {
  Game_Manager& m = *manager;
  m.ChangeCarTarget();
  EXPECT_EQ(m.levelCompleteObjectivenum, 0);
  m.ToggleSecondCarSelected();  // the second car is no arming
  EXPECT_TRUE(m.IsSeconCarSelected);
  m.ChangeCarTarget();
  EXPECT_EQ(m.levelCompleteObjectivenum, 0);

  // One toggle pays for one change: the counter goes from 0 to 1 and the flag falls back to false,
  // so the repeated call below leaves it at 1.
  m.ToggleChangeDirection();
  m.ChangeCarTarget();
  EXPECT_EQ(m.levelCompleteObjectivenum, 1);
  EXPECT_FALSE(m.IschangeDirection);
  m.ChangeCarTarget();  // the arming is used up
  EXPECT_EQ(m.levelCompleteObjectivenum, 1);

  m.ToggleChiefCarSelected();  // the chief's car keeps it enabled
  m.ChangeCarTarget();
  m.ChangeCarTarget();
  EXPECT_EQ(m.levelCompleteObjectivenum, 3);
  // This raises the same counter by one, here with the chief's car still selected.
  m.changeTarget();
  EXPECT_EQ(m.levelCompleteObjectivenum, 4);
}

// Two effects of one target change are told apart: the marker swap depends on the level, while the
// next line depends on whether the level's list has one left.
TEST_F(GameManagerLevelTest, OnLevelSixTheTargetChangeSwapsTheMarkersAndNextLinesShow) {
  struct Case {
    int level;
    // The list built below has two lines, so index 0 leaves something to show and index 2 is
    // already past the end.
    int instructionIndex;
    bool markerSwapped;
    bool linesUpdated;
  };
  const Case cases[] = {
      {6, 0, true, true},   // a line is left: the next one shows
      {6, 2, true, false},  // every line of the level shown: nothing more
      {2, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game().CurrentLevel = c.level;
    // The markers start in opposite states, so a swap changes both and a missing swap leaves both
    // as they are. Fresh objects are made each round because a swap would otherwise carry over
    // into the next case.
    GameObject& walk = Shown("Destination", false);
    GameObject& drive = Shown("DestinationCar", true);
    auto& instructions =
        engine().CreateObject("Instructions").AddComponent<Controllers::InstructionsManager>();
    // Lists are indexed by level minus one, so level 6 needs six entries and fills the last, index
    // 5.
    instructions.InstructionsList.resize(6);
    instructions.InstructionsList[static_cast<std::size_t>(c.level - 1)]._instructions = {
        "Find the key", "Drive away"};
    instructions.instructionIndex = c.instructionIndex;
    Platform::Text& text = engine().CreateObject("InstructionText").AddComponent<Platform::Text>();
    instructions.instText = &text;
    manager->DestinationPoint = &walk;
    manager->DestinationPointCar = &drive;
    manager->InstructionManager = &instructions;
    // Arming is a toggle that the change resets, so each round needs exactly one call: a second
    // one would disarm it again.
    manager->ToggleChangeDirection();
    manager->ChangeCarTarget();
    EXPECT_EQ(walk.activeSelf(), c.markerSwapped);
    EXPECT_EQ(drive.activeSelf(), !c.markerSwapped);
    // Only whether the index moved is compared, not how far.
    EXPECT_EQ(instructions.instructionIndex != c.instructionIndex, c.linesUpdated);
  }
}

// Starting from two objectives makes a double count visible: it would end at 0 instead of 1.
TEST_F(GameManagerLevelTest, TheCarKeyCompletesOneObjectiveHalfASecondAfterThePickUp) {
  game().Objectives = 2;
  Platform::Animator& key = FocusPickup("CarKey");
  Step();
  manager->GetCarKey();
  // 0.4 s and then 0.6 s in total lie on either side of the half-second delay. The animation has
  // to be running already at the first point, while the count has not yet changed.
  Simulate(0.4);
  EXPECT_EQ(game().Objectives, 2);
  EXPECT_TRUE(InState(key, "CarKey"));
  Simulate(0.2);
  EXPECT_EQ(game().Objectives, 1);
  // Two more seconds show that the delayed completion happens once and does not repeat.
  Simulate(2.0);
  EXPECT_EQ(game().Objectives, 1);
}

TEST_F(GameManagerLevelTest, TheIronRodGivesTheWeaponButtonsTheRightToDriveAndClosesTheDrawer) {
  game().Objectives = 3;
  GameObject& on = Shown("WeaponOn", false);
  GameObject& off = Shown("WeaponOff", true);
  manager->WeaponButtonOn = &on;
  manager->WeaponButtonOff = &off;
  // Set explicitly so that the true value checked below must come from GetIronRoad.
  manager->IsIronRoadSelected = false;
  int drawerClosed = 0;
  {
    Platform::Engine::LoadBatch batch(engine());
    auto& drawer = engine().CreateObject("Drawer").AddComponent<DrawerAnimatedController>();
    // The drawer is not assigned to the manager, so GetIronRoad has to reach its close event
    // without any wiring from this test. The listener refers to the local counter, so the event
    // must be raised before the test ends.
    drawer.eventAfterDrawerClose.AddListener([&drawerClosed] { ++drawerClosed; });
  }
  Platform::Animator& rod = FocusPickup("IronRod");
  Step();

  manager->GetIronRoad();
  // The flags, the button swap and the drawer event are all checked before the next frame: they
  // belong to the call itself, unlike the animation and the objective.
  EXPECT_TRUE(manager->IsIronRoadSelected);
  EXPECT_TRUE(manager->IsIronPlayerSelected);
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  EXPECT_EQ(drawerClosed, 1);
  // The trigger is taken up by the animator on a frame, so the state is read only after a step.
  // One step is far short of half a second, so the count is still 3.
  Step();
  EXPECT_TRUE(InState(rod, "IronRoad"));
  EXPECT_EQ(game().Objectives, 3);
  Simulate(0.6);
  EXPECT_EQ(game().Objectives, 2);
}

// No FocusPickup call is made here, so the manager has no focused object when both operations run.
TEST_F(GameManagerLevelTest, PickUpsWithoutAFocusedAnimatorAreLoggedAndStillCount) {
  game().Objectives = 2;
  manager->GetCarKey();
  manager->GetCloseDrawer();
  Simulate(0.6);
  // The count drops by one, not two: the car key completes an objective even without its
  // animation, while closing the drawer completes none.
  EXPECT_EQ(game().Objectives, 1);
  EXPECT_EQ(Count("[Warning] Game_Manager: GetCarKey needs a focused object with an animator."), 1);
  EXPECT_EQ(
      Count("[Warning] Game_Manager: GetCloseDrawer needs a focused object with an animator."), 1);
}

// The two triggers take different routes: the drawer is reached through the focused object, the
// safe through the manager's own safeanimator field.
TEST_F(GameManagerLevelTest, TheDrawerAndTheSafeTakeTheirTriggers) {
  Platform::Animator& drawer = FocusPickup("WeaponDrawer");
  Platform::Animator* safe = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    safe = &engine().CreateObject("Safe").AddComponent<Platform::Animator>();
    safe->controllerPath = "Anim/Pickup";
  }
  manager->safeanimator = safe;
  Step();
  // Both triggers are set before a single step. The animators share one controller file but keep
  // their own parameters and states, so neither trigger moves the other object.
  manager->GetCloseDrawer();
  manager->setTriggerSafeAnimation();
  Step();
  EXPECT_TRUE(InState(drawer, "DrawerClosed"));
  EXPECT_TRUE(InState(*safe, "OpenSafe"));
}

// The starting states match inactive controls: the off button is shown, the other three objects
// are hidden.
TEST_F(GameManagerLevelTest, TheHitButtonFlipsTheWeaponControls) {
  GameObject& hit = Shown("Hit", false);
  GameObject& hand = Shown("Hand", false);
  GameObject& on = Shown("On", false);
  GameObject& off = Shown("Off", true);
  manager->ActiveHitButton = &hit;
  manager->Weaponhhand = &hand;
  manager->WeaponButtonOn = &on;
  manager->WeaponButtonOff = &off;
  // The third press proves that the flip works from both sides and does not stop after one round
  // trip. The off button always has the opposite state of the rest.
  for (bool expected : {true, false, true}) {
    manager->Active_HitButton();
    EXPECT_EQ(manager->isweaponActive, expected);
    EXPECT_EQ(hit.activeSelf(), expected);
    EXPECT_EQ(hand.activeSelf(), expected);
    EXPECT_EQ(on.activeSelf(), expected);
    EXPECT_EQ(off.activeSelf(), !expected);
  }
}

TEST_F(GameManagerLevelTest, GettingIntoTheCarSwitchesTheHudAndCountsGettingOutPlacesThePlayer) {
  game().Objectives = 2;
  GameObject& foot = Shown("FirstPersonCanvas");
  GameObject& drive = Shown("RccCanvas", false);
  GameObject& player = Shown("Player");
  GameObject& car = Shown("Car");
  // The car stands away from the player, so the position check after getting out fails unless the
  // player is really moved.
  car.transform().localPosition = {5.0f, 0.0f, -3.0f};
  manager->FirstPersonCanvas = &foot;
  manager->RccCanvas = &drive;
  manager->fpObject = &player;
  manager->RccPlayer = &car;

  manager->RunRccCanvas();
  EXPECT_FALSE(foot.activeSelf());
  EXPECT_FALSE(player.activeSelf());
  EXPECT_TRUE(drive.activeSelf());
  // Getting in completes one objective, from 2 to 1. Getting out, checked at the end, must leave
  // it at 1.
  EXPECT_EQ(game().Objectives, 1);

  manager->RunFSCCanvas();
  EXPECT_TRUE(foot.activeSelf());
  EXPECT_TRUE(player.activeSelf());
  EXPECT_FALSE(drive.activeSelf());
  // The car has no parent, so its local position is also its world position, and the copied values
  // can be compared exactly.
  EXPECT_EQ(player.transform().position(), glm::vec3(5.0f, 0.0f, -3.0f));
  EXPECT_EQ(game().Objectives, 1);
}

TEST_F(GameManagerLevelTest, OnlyTheShownCarsChangeLayer) {
  GameObject& shown = Shown("Car1");
  GameObject& hidden = Shown("Car2", false);
  manager->PlayerCar1 = &shown;
  manager->PlayerCar2 = &hidden;
  // The shown car goes to layer 9 and the hidden one keeps 0: the choice depends on what is active
  // at the moment of the call.
  manager->ActivateLayer();
  EXPECT_EQ(shown.layer, 9);
  EXPECT_EQ(hidden.layer, 0);
  // Both cars are now on layer 9 and their visibility is swapped, so only Car2 may go back to 0
  // while the hidden Car1 keeps its 9.
  hidden.layer = 9;
  hidden.SetActive(true);
  shown.SetActive(false);
  manager->DeActivateLayer();
  EXPECT_EQ(shown.layer, 9);
  EXPECT_EQ(hidden.layer, 0);
}

// The revival flag is set and the offer closed even though GetGameController returns null, so the
// operation must not depend on a controller.
TEST_F(GameManagerLevelTest, AVideoRewardWithoutALevelControllerOnlyClosesTheOffer) {
  GameObject& offer = Shown("RevivalPanel");
  manager->RevivalPanel = &offer;
  manager->RewardedVideo();
  EXPECT_FALSE(offer.activeSelf());
  EXPECT_TRUE(game().isrevival);
  EXPECT_EQ(manager->GetGameController(), nullptr);
}

TEST_F(GameManagerLevelTest, TheBriefCaseShowsAfterOneAndAHalfSeconds) {
  GameObject& briefCase = Shown("BriefCase", false);
  manager->ActiveBriefCaseAfterTime(&briefCase);
  // 1.4 s and then 1.6 s in total enclose the delay of one and a half seconds.
  Simulate(1.4);
  EXPECT_FALSE(briefCase.activeSelf());
  Simulate(0.2);
  EXPECT_TRUE(briefCase.activeSelf());
}

TEST_F(GameManagerLevelTest, TheMoneyBurstFliesAndTheEmitterStopsAfterAFifthOfASecond) {
  Platform::ParticleSystem* money = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    money = &engine().CreateObject("DollarParticle").AddComponent<Platform::ParticleSystem>();
    // The numbers keep the two sources apart: 20 particles come at once, and 50 a second over
    // about 0.2 s add roughly ten more.
    money->burstCount = 20;
    money->emissionRate = 50.0f;
    money->lifetime = 1.0f;
  }
  manager->DollarParticle = money;
  manager->RunParticle_System();
  EXPECT_TRUE(money->isPlaying());
  EXPECT_EQ(money->particleCount(), 20);
  // The checks at 0.15 s and 0.25 s enclose the moment the emitter stops.
  Simulate(0.15);
  EXPECT_TRUE(money->isPlaying());
  Simulate(0.1);
  EXPECT_FALSE(money->isPlaying());
  const int out = money->particleCount();
  EXPECT_GT(out, 20);  // the steady rate added some while it played
  // About 0.55 s have passed, less than the one-second lifetime, so no particle has expired and an
  // equal count can only mean that none was added.
  Simulate(0.3);
  EXPECT_EQ(money->particleCount(), out);  // no more come
  // At about 1.55 s even the last particles, born around 0.2 s, have outlived their second.
  Simulate(1.0);
  EXPECT_EQ(money->particleCount(), 0);

  manager->DollarParticle = nullptr;
  manager->RunParticle_System();
  EXPECT_EQ(Count("[Warning] Game_Manager: no DollarParticle to play."), 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
