// Which door a solved dial lock unlocks: the door or garage whose lock object holds it, and the
// level's door when none does; and the keys' values, labels and single subscription.

#include <string>

#include "../../framework/framework_fixture.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/doors/garage_controller.h"
#include "gameplay/locks/dial_button.h"
#include "gameplay/locks/lock_dial_sequence.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

// Builds ten-key dial locks beside doors or a garage, clicks in the sequence and checks what turns
// from Locked to Unlocked. The link runs from the door to the lock: a door or garage names the
// panel in lockObject, and a panel that none of them names falls back to the level's door. Each
// test runs a frame after building, and those that open a lock then call Solve, which waits for
// the playback before clicking.
class DialLockWiringTest : public FrameworkTest {
 protected:
  // A one-sequence dial lock on `panel` with keys 0 to 9 under it.
  LockDialSequence& MakeLock(GameObject& panel, const std::string& sequence) {
    Platform::Engine::LoadBatch batch(engine());
    LockDialSequence& lock = panel.AddComponent<LockDialSequence>();
    lock.dailSequenceList = {sequence};
    // Keeps index, object name and digit equal, so dialButtons[7] is the key named "7". Solve
    // depends on this order.
    for (int digit = 0; digit < 10; ++digit) {
      GameObject& key = engine().CreateObject(std::to_string(digit));
      key.transform().SetParent(&panel.transform());
      key.AddComponent<Platform::Image>();
      lock.dailKeyUI.dialButtons.emplace_back(&key.AddComponent<Platform::Button>());
      GameObject& label = engine().CreateObject("Label");
      label.transform().SetParent(&key.transform());
      label.AddComponent<Platform::Text>();
      key.AddComponent<DialButton>().lockDialSequence = &lock;
    }
    return lock;
  }
  // A null lockObject makes a door that holds no lock. Creation order matters when there are
  // several: the test with two doors expects Instance() to be the one made first.
  DoorController& MakeDoor(const std::string& name, GameObject* lockObject) {
    DoorController& door = engine().CreateObject(name).AddComponent<DoorController>();
    door.doorState = DoorController::DoorState::Locked;
    door.lockObject = lockObject;
    return door;
  }
  // Waits out the playback, then clicks the keys of `digits` as their buttons would.
  void Solve(LockDialSequence& lock, const std::string& digits) {
    // The wait grows by half a second per digit: 3.7 s for "3" and 4.2 s for "42". Clicks made
    // before the playback ends would not be taken.
    Simulate(1.0 + 2.0 + 0.5 * static_cast<double>(digits.size()) + 0.2);
    for (const char digit : digits) {
      // Turns the character into an index, '4' into 4, so `digits` may hold only 0 to 9.
      lock.dailKeyUI.dialButtons[digit - '0']->onClick.Invoke();
    }
    Simulate(3.5);  // judged, granted after two more seconds
  }
};

TEST_F(DialLockWiringTest, TheKeysTakeTheirObjectsNamesAndFeedTheirLockOncePerClick) {
  GameObject& panel = engine().CreateObject("Panel");
  LockDialSequence& lock = MakeLock(panel, "42");
  Step();
  // MakeLock sets neither the value nor the label text, so both can only have come from the key's
  // own start-up, out of the object's name.
  const auto* key = lock.dailKeyUI.dialButtons[7]->gameObject().GetComponent<DialButton>();
  EXPECT_EQ(key->value, "7");
  EXPECT_EQ(key->gameObject().GetComponentInChildren<Platform::Text>()->text, "7");
  Simulate(4.3);  // the sequence is played; the keys take presses
  lock.dailKeyUI.dialButtons[4]->onClick.Invoke();
  // A listener added twice would give "44" here.
  EXPECT_EQ(lock.compareString, "4") << "one click, one digit";
  // A key whose value is not a number appends nothing.
  lock.AddInput("Enter");
  EXPECT_EQ(lock.compareString, "4");
}

TEST_F(DialLockWiringTest, ALockHeldByADoorUnlocksThatDoorNotTheFirstOneFound) {
  DoorController& first = MakeDoor("FrontDoor", nullptr);
  GameObject& panel = engine().CreateObject("BackDoorLock");
  DoorController& own = MakeDoor("BackDoor", &panel);
  LockDialSequence& lock = MakeLock(panel, "42");
  int granted = 0;
  lock.onAccessGranted.AddListener([&] { ++granted; });
  Step();
  ASSERT_EQ(DoorController::Instance(), &first);
  // Made active before solving, so that finding it inactive afterwards shows that the unlocking
  // hid it.
  panel.SetActive(true);
  Solve(lock, "42");
  EXPECT_EQ(own.doorState, DoorController::DoorState::Unlocked);
  EXPECT_EQ(first.doorState, DoorController::DoorState::Locked);
  EXPECT_FALSE(panel.activeSelf()) << "the door hides its lock";
  EXPECT_EQ(granted, 1) << "the lock runs its own success list";
}

TEST_F(DialLockWiringTest, ALockHeldByAGarageUnlocksTheGarage) {
  // This door is the one a lock without an owner would open. It must stay Locked, which shows that
  // the garage's claim on the panel comes before the fallback.
  DoorController& door = MakeDoor("FrontDoor", nullptr);
  GameObject& panel = engine().CreateObject("GarageLock");
  GarageController& garage = engine().CreateObject("Garage").AddComponent<GarageController>();
  garage.garageState = GarageController::GarageState::Locked;
  garage.lockObject = &panel;
  LockDialSequence& lock = MakeLock(panel, "3");
  Step();
  panel.SetActive(true);
  Solve(lock, "3");
  EXPECT_EQ(garage.garageState, GarageController::GarageState::Unlocked);
  EXPECT_EQ(door.doorState, DoorController::DoorState::Locked);
}

TEST_F(DialLockWiringTest, ALockNoDoorHoldsUnlocksTheLevelsDoor) {
  DoorController& door = MakeDoor("FrontDoor", nullptr);
  GameObject& panel = engine().CreateObject("LooseLock");
  LockDialSequence& lock = MakeLock(panel, "15");
  Step();
  Solve(lock, "15");
  EXPECT_TRUE(lock.isAccessGuarenteed);
  EXPECT_EQ(door.doorState, DoorController::DoorState::Unlocked);
}

// The success list still runs once with nothing to unlock, so listeners on onAccessGranted cannot
// assume that a door was opened.
TEST_F(DialLockWiringTest, ALockWithNoDoorAtAllOnlyWarns) {
  GameObject& panel = engine().CreateObject("LooseLock");
  LockDialSequence& lock = MakeLock(panel, "15");
  int granted = 0;
  lock.onAccessGranted.AddListener([&] { ++granted; });
  Step();
  Solve(lock, "15");
  EXPECT_TRUE(log_.Contains("solved, but there is no door to unlock"));
  EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
