// The house door, the garage and the simple door on their own: prompts by state, automatic
// closing by distance, quick second presses, the lock's showing and hiding, and the trigger
// zone's tag filter. The shipped door and garage animators are used.

#include <filesystem>
#include <string>

#include "../../framework/framework_fixture.h"
#include "gameplay/doors/controlling_door.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/doors/garage_controller.h"
#include "gameplay/doors/trigger_system.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/mission/gm_helper.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;
using State = DoorController::DoorState;

// Gives each door test a player, a lock panel and copies of the shipped animators. The doors are
// built later by the tests themselves, since the state they start in differs.
class DoorsTest : public FrameworkTest {
 protected:
  DoorsTest() {
    const auto animators = engine().assetsFolder() / "Resources/Animators";
    std::filesystem::create_directories(animators);
    // The files go into the assets folder of the test's engine, where a controllerPath such as
    // "Animators/Door" finds them without "Resources/" and ".json". They must be there before a
    // door is made.
    for (const char* file : {"Door.json", "GarageDoor.json"}) {
      std::filesystem::copy_file(
          std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Animators" / file, animators / file);
    }
    player = &engine().CreateObject("Player");
    // MakeDoor does not set the door's playerObject; the prompt test expects the door to have
    // found this player on its own after half a second.
    engine().CreateObject("GmHelper").AddComponent<GmHelper>().fpsController = player;
    lock = &engine().CreateObject("LockPanel");
  }

  // A door at the origin whose leaf turns on a pivot with the shipped door animator.
  DoorController& MakeDoor(State state, bool texts = true, bool automatic = false) {
    // The batch stays open until the function returns, so the state, lock and pivot below are set
    // while the door is still being loaded. Leaving it out could let the door start with default
    // values.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& pivot = engine().CreateObject("Pivot");
    pivot.AddComponent<Platform::Animator>().controllerPath = "Animators/Door";
    GameObject& leaf = engine().CreateObject("Door");
    // The animator sits on the pivot and the leaf is its child, so turning the pivot swings the
    // leaf with it.
    leaf.transform().SetParent(&pivot.transform());
    // Keeps the source silent at start, so that a sound heard later comes from the door's own
    // actions.
    leaf.AddComponent<Platform::AudioSource>().playOnAwake = false;
    interactable = &leaf.AddComponent<InteractableObject>();
    DoorController& door = leaf.AddComponent<DoorController>();
    door.doorState = state;
    door.lockObject = lock;
    door.doorPivotObject = &pivot;
    door.doorDataObject.doorStateText.isTextEnabled = texts;
    if (automatic) {
      door.doorDataObject.doorControlsObject.doorCloseAction =
          DoorController::DoorControls::DoorActionType::Automatic;
    }
    return door;
  }
  // Names the state that layer 0 is in now. A play request shows here after the animator has been
  // updated, so the tests take a step between the press and this check.
  std::string PlayedState(const Platform::Animator& animator) {
    return animator.GetCurrentAnimatorStateInfo(0).name;
  }

  // These point to objects that belong to the engine. The fixture does not delete them, and they
  // are valid no longer than the engine and the objects themselves.
  GameObject* player = nullptr;
  GameObject* lock = nullptr;
  InteractableObject* interactable = nullptr;
};

// One starting state with its text switch, and the prompt and event counts expected from it.
struct PromptCase {
  State state;
  bool texts;
  const char* prompt;
  int lockEvents;    // fired per prompt while subscribed
  int unlockEvents;  // fired per prompt while subscribed
};

class DoorPromptTest : public DoorsTest, public testing::WithParamInterface<PromptCase> {};

// Checks that the prompt callback is installed late, and that calling it both returns the text and
// fires the event that belongs to the state.
TEST_P(DoorPromptTest, ThePromptAndItsEventFollowTheState) {
  const PromptCase& c = GetParam();
  DoorController& door = MakeDoor(c.state, c.texts);
  // Both subscriptions are switched on in every case, so a count of zero comes from the state or
  // the text switch and not from a missing subscription.
  door.subscribeDoorLockedEventbool = true;
  door.subscribeDoorUnlockedEventbool = true;
  int locked = 0;
  int unlocked = 0;
  door.EventForLockDoor.Add([&] { ++locked; });
  door.EventForUnLockDoor.Add([&] { ++unlocked; });
  Step();
  EXPECT_FALSE(interactable->InteractableDelegateEvent) << "installed only after half a second";
  Simulate(0.5);
  ASSERT_TRUE(interactable->InteractableDelegateEvent);
  EXPECT_EQ(door.playerObject.Get(), player);
  // The prompt is rebuilt on every focus: the events fire every time.
  for (int focus = 1; focus <= 2; ++focus) {
    EXPECT_EQ(interactable->InteractableDelegateEvent(), c.prompt);
    // The expected count grows with each focus. For a locked door with lockEvents = 1 it is 1
    // after the first call and 2 after the second; for an unlocked one it stays 0.
    EXPECT_EQ(locked, c.lockEvents * focus);
    EXPECT_EQ(unlocked, c.unlockEvents * focus);
  }
}

// An unlocked door with texts on shows an empty prompt and still fires its event, so an empty text
// does not mean that nothing happened. With texts off neither prompt nor event comes, although the
// subscriptions are on.
const PromptCase kPromptCases[] = {
    {State::Locked, true, "You need a key!", 1, 0},
    {State::Unlocked, true, "", 0, 1},
    {State::Opened, true, "", 0, 0},
    {State::Closed, true, "Door Unlocked", 0, 0},
    {State::Locked, false, "", 0, 0},
    {State::Unlocked, false, "", 0, 0},
    {State::Closed, false, "", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Door, DoorPromptTest, testing::ValuesIn(kPromptCases));

// The showing of the lock is delayed by a second for each try, and a try leaves the door locked.
TEST_F(DoorsTest, ALockedDoorShowsItsLockASecondAfterEachTryAndRattles) {
  DoorController& door = MakeDoor(State::Locked);
  // Switched on by hand first, so that finding it off after one step proves the door hid it.
  lock->SetActive(true);
  Step();
  EXPECT_FALSE(lock->activeSelf()) << "hidden on the first frame";
  door.PlayDoorAnimationAccordingToDoorState();
  Step();
  // Comes one step after the first try, so two showings are pending. At about 0.9 seconds the lock
  // is still hidden, at 1.1 the first has shown it, and by 2.1 the second has run as well. The
  // second must show it again and not toggle it off.
  door.PlayDoorAnimationAccordingToDoorState();  // a second try right after
  Simulate(0.9);
  EXPECT_FALSE(lock->activeSelf());
  Simulate(0.2);
  EXPECT_TRUE(lock->activeSelf());
  Simulate(1.0);
  EXPECT_TRUE(lock->activeSelf()) << "the second showing keeps it shown";
  EXPECT_EQ(door.doorState, State::Locked);

  // The lock's failure: the close animation, and the lock back a second later.
  lock->SetActive(false);
  // Plays "Close" at 1.5 times the speed although the door never opened, then brings the lock back
  // after the same one-second delay.
  door.AcessDenidFunctuion();
  Step();
  EXPECT_EQ(PlayedState(*door.doorAnimator), "Close");
  EXPECT_FLOAT_EQ(door.doorAnimator->speed, 1.5f);
  Simulate(1.1);
  EXPECT_TRUE(lock->activeSelf());
}

// The try at the start would show the lock after one second. Unlocking at 0.5 has to make that
// pending showing ineffective, so the lock is still hidden at about 1.5 seconds.
TEST_F(DoorsTest, ALockSolvedBeforeItsShowingDoesNotComeBackOverTheDoor) {
  DoorController& door = MakeDoor(State::Locked);
  Step();
  door.PlayDoorAnimationAccordingToDoorState();
  Simulate(0.5);
  door.UnlockTheDoor();
  EXPECT_EQ(door.doorState, State::Unlocked);
  Step();
  // The animator state is called "Locked" even though doorState is now Unlocked. The two names are
  // separate, so one cannot be worked out from the other.
  EXPECT_EQ(PlayedState(*door.doorAnimator), "Locked");
  EXPECT_FLOAT_EQ(door.doorAnimator->speed, 1.0f);
  Simulate(1.0);
  EXPECT_FALSE(lock->activeSelf());
}

// A press toggles the door at once without waiting for the running animation. Opening plays at
// speed 1.0 and closing at 1.5, so each press must set the speed again or the last one would carry
// over.
TEST_F(DoorsTest, ASecondPressWhileOpeningClosesAtOnceAtItsOwnSpeedAndSound) {
  DoorController& door = MakeDoor(State::Closed);
  door.doorDataObject.doorAudioObject.openAudioClip = "Sounds/DoorOpen";
  door.doorDataObject.doorAudioObject.closeAudioClip = "Sounds/DoorClose";
  Step();
  door.PlayDoorAnimationAccordingToDoorState();
  Step();
  EXPECT_EQ(door.doorState, State::Opened);
  EXPECT_EQ(PlayedState(*door.doorAnimator), "Open");
  EXPECT_FLOAT_EQ(door.doorAnimator->speed, 1.0f);
  EXPECT_EQ(door.audioSource->clipPath, "Sounds/DoorOpen");
  door.PlayDoorAnimationAccordingToDoorState();
  Step();
  EXPECT_EQ(door.doorState, State::Closed);
  EXPECT_EQ(PlayedState(*door.doorAnimator), "Close");
  EXPECT_FLOAT_EQ(door.doorAnimator->speed, 1.5f);
  EXPECT_EQ(door.audioSource->clipPath, "Sounds/DoorClose");
  // With the door's sounds switched off nothing is set; a sound without a clip is only logged.
  door.doorDataObject.doorAudioObject.isUseAudio = false;
  // Opens the door silently: the state still changes, but the clip stays the close clip from the
  // press before.
  door.PlayDoorAnimationAccordingToDoorState();
  EXPECT_EQ(door.audioSource->clipPath, "Sounds/DoorClose");
  door.doorDataObject.doorAudioObject.isUseAudio = true;
  door.PlayDoorAnimationAccordingToDoorState();  // closes: the close clip is set again
  // Checked before the open clip is cleared, so the message found later can be put down to the
  // missing clip.
  EXPECT_FALSE(log_.Contains("no clip set for this sound"));
  door.PlayDoorAnimationAccordingToDoorState();  // opens
  door.doorDataObject.doorAudioObject.openAudioClip.clear();
  door.PlayDoorAnimationAccordingToDoorState();  // closes
  // With no open clip the source keeps what it had, the close clip from the press before. The door
  // still opens, which matters below because the next press has to be a closing one.
  door.PlayDoorAnimationAccordingToDoorState();  // opens, with no open clip
  EXPECT_TRUE(log_.Contains("'Door': no clip set for this sound; skipped."));
  EXPECT_EQ(door.audioSource->clipPath, "Sounds/DoorClose");
  // Stopping leaves the sound alone while the door's sounds are switched off.
  const auto sounds = engine().assetsFolder() / "Resources/Sounds/Player";
  std::filesystem::create_directories(sounds);
  // The test needs a sound that really plays, as isPlaying is checked next, so a shipped file is
  // copied into the test's own assets folder.
  std::filesystem::copy_file(
      std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Sounds/Player/Land.wav",
      sounds / "Land.wav");
  door.doorDataObject.doorAudioObject.closeAudioClip = "Sounds/Player/Land";
  door.PlayDoorAnimationAccordingToDoorState();  // closes, with a clip that plays
  ASSERT_TRUE(door.audioSource->isPlaying());
  door.doorDataObject.doorAudioObject.isUseAudio = false;
  // The same switch guards stopping as well as starting, so a sound already under way goes on
  // until the switch is on again and StopAudio is called once more.
  door.StopAudio();
  EXPECT_TRUE(door.audioSource->isPlaying());
  door.doorDataObject.doorAudioObject.isUseAudio = true;
  door.StopAudio();
  EXPECT_FALSE(door.audioSource->isPlaying());
}

TEST_F(DoorsTest, CheckDoorStatusOperatesTheLevelsDoorOrShowsTheHint) {
  DoorController& door = MakeDoor(State::Locked);
  GameObject& hint = engine().CreateObject("Hint");
  hint.SetActive(false);
  Step();
  EXPECT_EQ(DoorController::Instance(), &door);
  // The door is locked, so the call shows the hint and leaves the state alone. After UnlockTheDoor
  // the same call opens the door instead.
  door.CheckDoorStatus(&hint);
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(door.doorState, State::Locked);
  door.UnlockTheDoor();
  door.CheckDoorStatus(&hint);
  EXPECT_EQ(door.doorState, State::Opened);
  // The door reference must not be used after this. The step lets the destruction finish before
  // Instance is expected to be null.
  engine().Destroy(door.gameObject());
  Step();
  EXPECT_EQ(DoorController::Instance(), nullptr);
}

// Automatic closing: the house door beyond its distance, the simple door at it or beyond.
struct DistanceCase {
  const char* name;
  bool simpleDoor;
  float distance;
  bool closes;
};

class AutomaticCloseTest : public DoorsTest, public testing::WithParamInterface<DistanceCase> {};

// Covers two door classes with one set of distances. They are built differently because the simple
// door can be set open directly, while the house door is opened by a press and needs time to find
// its player.
TEST_P(AutomaticCloseTest, ClosesOnlyOnceThePlayerIsFarEnough) {
  const DistanceCase& c = GetParam();
  if (c.simpleDoor) {
    GameObject& object = engine().CreateObject("SimpleDoor");
    object.AddComponent<Platform::Animator>().controllerPath = "Animators/Door";
    auto& box = object.AddComponent<Platform::BoxCollider>();
    // Starts disabled so that closing can be seen on it: the collider ends up enabled exactly when
    // the door has closed.
    box.SetEnabled(false);
    ControllingDoor& door = object.AddComponent<ControllingDoor>();
    // The instance is set as soon as the component is added, before a step has run.
    EXPECT_EQ(ControllingDoor::instance.Get(), &door);
    door.doorData.doorCloseAction = DoorData::DoorActionType::Automatic;
    door.Player = player;
    door.doorState = ControllingDoor::DoorState::Open;
    // The door stands at the origin and the player is moved along one axis, so the measured
    // distance equals c.distance.
    player->transform().SetPosition({0, 0, c.distance});
    Step();
    EXPECT_FLOAT_EQ(door.PlayerDISTANCE, c.distance);
    EXPECT_EQ(door.doorState,
              c.closes ? ControllingDoor::DoorState::Close : ControllingDoor::DoorState::Open);
    EXPECT_EQ(box.enabled(), c.closes);
    return;
  }
  DoorController& door = MakeDoor(State::Closed, true, true);
  Step();
  door.PlayDoorAnimationAccordingToDoorState();
  player->transform().SetPosition({0, 0, c.distance});
  // One step and 0.3 seconds stay below the half second the door needs to know its player, so it
  // stays open even at 3.05 metres. The next 0.3 seconds pass that mark, and then the distance
  // decides.
  Simulate(0.3);
  EXPECT_EQ(door.doorState, State::Opened) << "no player is known for half a second";
  Simulate(0.3);
  EXPECT_EQ(door.doorState, c.closes ? State::Closed : State::Opened);
}

// Each pair lies close around its limit. At exactly 3 metres the house door stays open, while at
// exactly 6 the simple door closes, so the two comparisons differ and must not be merged into one.
const DistanceCase kDistanceCases[] = {
    {"HouseDoorAtThreeMetresStaysOpen", false, 3.0f, false},
    {"HouseDoorJustBeyondThreeMetresCloses", false, 3.05f, true},
    {"SimpleDoorJustShortOfSixMetresStaysOpen", true, 5.95f, false},
    {"SimpleDoorAtSixMetresCloses", true, 6.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Doors, AutomaticCloseTest, testing::ValuesIn(kDistanceCases),
                         [](const testing::TestParamInfo<DistanceCase>& info) {
                           // GoogleTest uses this as part of the test name, so it must be unique
                           // within the suite and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(DoorsTest, ASimpleDoorTogglesAndIgnoresPressesWhileLocked) {
  // Filled inside the block below, which ends the load batch before the first step; the pointer
  // carries the door out of that block.
  ControllingDoor* made = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("SimpleDoor");
    object.AddComponent<Platform::Animator>().controllerPath = "Animators/Door";
    made = &object.AddComponent<ControllingDoor>();
  }
  ControllingDoor& door = *made;
  Step();
  // The first press opens a door whose state was never set, so the default state has to be one
  // that a press can open.
  door.PlayDoorAnimation();
  Step();
  EXPECT_EQ(door.doorState, ControllingDoor::DoorState::Open);
  EXPECT_EQ(PlayedState(*door.DoorAnimator), "Open");
  door.PlayDoorAnimation();
  Step();
  EXPECT_EQ(door.doorState, ControllingDoor::DoorState::Close);
  EXPECT_EQ(PlayedState(*door.DoorAnimator), "Close");
  // Set directly, as a lock placed on the door from outside. The press must then leave the state
  // as it is and not toggle it.
  door.doorState = ControllingDoor::DoorState::Locked;
  door.PlayDoorAnimation();
  EXPECT_EQ(door.doorState, ControllingDoor::DoorState::Locked);
}

// Takes one garage through its states in order: closed, locked, unlocked, opened and closed again.
// Each part relies on the state left by the part before, so the steps cannot be reordered.
TEST_F(DoorsTest, AGarageReadsUnlockedWhenUnlockedAndWhenClosedAndRollsUpAndDown) {
  GameObject* pivot = nullptr;
  GarageController* made = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    pivot = &engine().CreateObject("GaragePivot");
    pivot->AddComponent<Platform::Animator>().controllerPath = "Animators/GarageDoor";
    GameObject& object = engine().CreateObject("Garage");
    interactable = &object.AddComponent<InteractableObject>();
    made = &object.AddComponent<GarageController>();
    made->garageState = GarageController::GarageState::Closed;
    made->garagePivotObject = pivot;
    made->lockObject = lock;
    made->playerObject = player;
    made->garageDataObject.garageStateText.isTextEnabled = true;
    made->garageDataObject.garageControlsObject.garageCloseAction =
        GarageController::GarageControls::GarageActionType::Automatic;
  }
  GarageController& garage = *made;
  Step();
  EXPECT_FALSE(lock->activeSelf()) << "hidden on the first frame whatever the state";
  Simulate(0.5);
  ASSERT_TRUE(interactable->InteractableDelegateEvent);
  EXPECT_EQ(interactable->InteractableDelegateEvent(), "Garage Unlocked");

  // The callback installed earlier is not replaced; it reads the state when called, so a direct
  // change of garageState shows in the very next prompt.
  garage.garageState = GarageController::GarageState::Locked;
  EXPECT_EQ(interactable->InteractableDelegateEvent(), "You need a key to unlock!");
  garage.PlayDoorAnimationAccordingToGarageState();
  Simulate(1.1);
  EXPECT_TRUE(lock->activeSelf());
  // Hides the lock at once, with no step in between, whereas a try on a locked garage shows it
  // after a delay of about a second.
  garage.UnlockTheDoor();
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(interactable->InteractableDelegateEvent(), "Garage Unlocked");
  // The step gives an animation the chance to start, so still reading "Closed" afterwards means
  // that none was requested. The house door differs here, as it does play a state when unlocked.
  Step();
  EXPECT_EQ(pivot->GetComponent<Platform::Animator>()->GetCurrentAnimatorStateInfo(0).name,
            "Closed")
      << "unlocking plays nothing";

  garage.PlayDoorAnimationAccordingToGarageState();
  Step();
  EXPECT_EQ(interactable->InteractableDelegateEvent(), "");
  EXPECT_EQ(pivot->GetComponent<Platform::Animator>()->GetCurrentAnimatorStateInfo(0).name, "Open");
  // Automatic: closes once the player is more than six metres away.
  player->transform().SetPosition({0, 0, 6.0f});
  // At exactly 6.0 metres the garage stays open and at 6.1 it closes, so the limit itself is
  // excluded, unlike the simple door, which closes at 6.0.
  Step();
  EXPECT_EQ(garage.garageState, GarageController::GarageState::Opened);
  player->transform().SetPosition({0, 0, 6.1f});
  Step(2);
  EXPECT_EQ(garage.garageState, GarageController::GarageState::Closed);
  EXPECT_EQ(pivot->GetComponent<Platform::Animator>()->GetCurrentAnimatorStateInfo(0).name,
            "Close");
  EXPECT_FLOAT_EQ(pivot->GetComponent<Platform::Animator>()->speed, 1.5f);
  EXPECT_EQ(interactable->InteractableDelegateEvent(), "Garage Unlocked");
}

// The trigger zone reports only its tag, and only the kinds it is set to report.
struct ZoneCase {
  const char* name;
  const char* zoneTag;
  const char* visitorTag;
  TriggerSystem::TriggerType enterType;
  TriggerSystem::TriggerType exitType;
  int enters;
  int exits;
};

class TriggerZoneTest : public DoorsTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(TriggerZoneTest, ReportsItsTagEnteringAndLeaving) {
  const ZoneCase& c = GetParam();
  TriggerSystem* zone = nullptr;
  GameObject* visitor = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& volume = engine().CreateObject("Zone");
    auto& box = volume.AddComponent<Platform::BoxCollider>();
    // The box reaches from -1 to 1 on each axis and the visitor is half a metre wide. It is
    // therefore clear of the zone at x = -5 and x = 5 and wholly inside at 0, which makes one
    // entering and one leaving.
    box.size = {2, 2, 2};
    box.isTrigger = true;
    zone = &volume.AddComponent<TriggerSystem>();
    zone->objectTag = c.zoneTag;
    zone->triggerEnterType = c.enterType;
    zone->triggerExitType = c.exitType;
    visitor = &engine().CreateObject("Visitor");
    visitor->tag = c.visitorTag;
    visitor->transform().localPosition = {-5, 0, 0};
    visitor->AddComponent<Platform::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    // Kinematic, so that gravity and forces leave the visitor alone and it stays where the test
    // puts it.
    visitor->AddComponent<Platform::Rigidbody>().isKinematic = true;
  }
  int enters = 0;
  int exits = 0;
  zone->OnTriggerEnterEvent = [&] { ++enters; };
  zone->OnTriggerExitEvent = [&] { ++exits; };
  Step();
  visitor->transform().localPosition = {0, 0, 0};
  // Several steps are given after each move so that the physics can notice the new overlap before
  // the next move changes it.
  Step(3);
  visitor->transform().localPosition = {5, 0, 0};
  Step(3);
  EXPECT_EQ(enters, c.enters);
  EXPECT_EQ(exits, c.exits);
  // Without callbacks it does nothing.
  zone->OnTriggerEnterEvent = nullptr;
  zone->OnTriggerExitEvent = nullptr;
  // The visitor enters once more with the callbacks cleared. There is nothing to compare: the test
  // passes if the steps run without an empty callback being called.
  visitor->transform().localPosition = {0, 0, 0};
  Step(3);
}

using T = TriggerSystem::TriggerType;
// The enter setting reports when it is TriggerEnter and the exit setting when it is TriggerExit.
// Swapping them therefore silences both, and None silences one side while the other goes on
// counting. Blanks and tabs around the zone's tag are ignored before it is compared.
const ZoneCase kZoneCases[] = {
    {"BlanksAroundTheTagAreIgnored", "  Player \t", "Player", T::TriggerEnter, T::TriggerExit, 1,
     1},
    {"AnotherTagIsNotReported", "Player", "Guard", T::TriggerEnter, T::TriggerExit, 0, 0},
    {"OnlyEntering", "Player", "Player", T::TriggerEnter, T::None, 1, 0},
    {"OnlyLeaving", "Player", "Player", T::None, T::TriggerExit, 0, 1},
    {"KindsSwappedReportNothing", "Player", "Player", T::TriggerExit, T::TriggerEnter, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Zones, TriggerZoneTest, testing::ValuesIn(kZoneCases),
                         [](const testing::TestParamInfo<ZoneCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
