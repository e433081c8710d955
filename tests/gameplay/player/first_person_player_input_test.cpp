// The player's input component driven through the real on-screen controls (fingers from
// TouchDriver, as the bot and a person use them): what it reads and what it pushes into the
// controller and the look camera.

#include <string>

#include "gameplay/player/first_person_player_input.h"
#include "platform/core/time.h"
#include "platform/input/desktop_touch_input.h"
#include "player_input_fixture.h"

namespace PlayerTesting {
namespace {

using Platform::KeyCode;

// No frame is run here, so the switch to MOBILE and the two component lookups must already be done
// when the player has been made.
TEST_F(PlayerInputTest, ControlTypePcStoredInTheSceneBecomesMobileOnCreation) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  EXPECT_EQ(in.controlType, FirstPersonPlayerInput::ControlTypes::MOBILE);
  EXPECT_EQ(in._firstPersonController.Get(), controller);
  EXPECT_EQ(in._firstPersonCamera.Get(), look);
}

TEST_F(PlayerInputTest, TheStickAndThePadReachTheControllerAndTheCamera) {
  engine().display().dpi = 160.0f;  // a phone's screen
  FirstPersonPlayerInput& in = MakeInputPlayer();
  // This direction has length 1 (0.36 + 0.64), so it is at the rim of the stick's range and
  // limiting the length to 1 leaves it as it is.
  ASSERT_TRUE(fingers.SetStick("Joystick", {0.6f, 0.8f}));
  ASSERT_TRUE(fingers.MovePad("Touchpad", {12.0f, -4.0f}));
  Step();
  EXPECT_NEAR(in.MoveInput.x, 0.6f, 0.02f);
  EXPECT_NEAR(in.MoveInput.y, 0.8f, 0.02f);
  // Without sprint the controller gets the stick value unchanged, so the comparison can be exact.
  EXPECT_EQ(controller->_moveInput, in.MoveInput);
  EXPECT_EQ(in.LookImput, glm::vec2(12.0f, -4.0f));
  // The prefab's sensitivity 0.1 x 160 dpi x a 1/64 s frame: 0.25 degrees per pixel.
  EXPECT_FLOAT_EQ(look->_lookInput.x, 3.0f);
  EXPECT_FLOAT_EQ(look->_lookInput.y, -1.0f);

  // No pad motion this frame: no look.
  Step();
  // The zero has to be pushed as well. If the component skipped frames without motion, the
  // controller's camera would keep the last look input and go on turning.
  EXPECT_EQ(look->_lookInput, glm::vec2(0.0f));
  ASSERT_TRUE(fingers.ReleaseStick("Joystick"));
  Step();
  EXPECT_EQ(controller->_moveInput, glm::vec2(0.0f));
}

// Sprint replaces the stick with (0, 1) on its way to the controller. The stick is never let go
// here, so its backward pull returns in the frame after sprint is released.
TEST_F(PlayerInputTest, HeldSprintRunsForwardEvenWithTheStickPulledBack) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  ASSERT_TRUE(fingers.SetStick("Joystick", {0.0f, -1.0f}));
  ASSERT_TRUE(fingers.PressButton("Sprint"));
  Step(3);
  EXPECT_TRUE(in.Sprint);
  EXPECT_TRUE(controller->_sprint);
  EXPECT_EQ(controller->_moveInput, glm::vec2(0.0f, 1.0f));
  ASSERT_TRUE(fingers.ReleaseButton("Sprint"));
  Step();
  EXPECT_FALSE(controller->_sprint);
  EXPECT_NEAR(controller->_moveInput.y, -1.0f, 0.02f);
}

// Runs one sequence of presses in which each row starts from the toggle the row before left
// behind. The crouch taps flip it on, off and on again, the held sprint clears it, the next tap
// sets it, and the held jump clears it once more. The last row shows that releasing jump does not
// bring the crouch back.
TEST_F(PlayerInputTest, CrouchTogglesOnEachPressAndSprintOrJumpEndsIt) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  struct Press {
    const char* button;  // tapped this frame (null: nothing)
    bool held;           // kept down afterwards
    bool crouch;         // the toggle afterwards
  };
  const Press presses[] = {
      {"Crouch", false, true}, {nullptr, false, true},  {"Crouch", false, false},
      {"Crouch", false, true}, {"Sprint", true, false}, {"Crouch", false, true},
      {nullptr, false, true},  {"Jump", true, false},   {nullptr, false, false},
  };
  // The button still down from an earlier row, or empty when there is none.
  std::string held;
  for (const Press& press : presses) {
    SCOPED_TRACE(press.button ? press.button : "none");
    // The release gets a frame to itself. Otherwise the next crouch tap could share a frame with a
    // sprint or jump that is still down, which would clear the toggle again.
    if (!held.empty()) {
      ASSERT_TRUE(fingers.ReleaseButton(held));
      Step();
      held.clear();
    }
    if (press.button) {
      if (press.held) {
        ASSERT_TRUE(fingers.PressButton(press.button));
        held = press.button;
      } else {
        ASSERT_TRUE(fingers.TapButton(press.button));
      }
    }
    Step();
    // The component's toggle and the value pushed into the controller have to agree in the same
    // frame.
    EXPECT_EQ(in.Crouch, press.crouch);
    EXPECT_EQ(controller->_crouch, press.crouch);
  }
}

// Interact is read as a press, not as a held state: 20 frames with the button down count once, and
// a new press needs a release in between.
TEST_F(PlayerInputTest, HoldingInteractTriggersOneInteraction) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  // Straight ahead at head height. The box is 0.5 m deep, so its near face is 0.95 m in front of
  // the player's axis.
  InteractableObject& box = AddInteractable("Box", {0.0f, kHeadHeight, 1.2f});
  int interactions = 0;
  box.OnInteract.AddListener([&interactions] { ++interactions; });
  // The controller must have focused the box before the press, since the interaction goes to the
  // current interactable.
  Step(3);
  ASSERT_EQ(controller->currentInteractable.Get(), &box);
  ASSERT_TRUE(fingers.PressButton("Interact"));
  int framesWithInteract = 0;
  for (int i = 0; i < 20; ++i) {
    Step();
    framesWithInteract += in.Interact ? 1 : 0;
  }
  EXPECT_EQ(framesWithInteract, 1);
  EXPECT_EQ(interactions, 1);
  // The release is stepped on its own so that the tap after it counts as a new press.
  ASSERT_TRUE(fingers.ReleaseButton("Interact"));
  Step();
  ASSERT_TRUE(fingers.TapButton("Interact"));
  Step();
  EXPECT_EQ(interactions, 2);
}

// Unlike Interact, Jump stays true for as long as the button is down, which is what lets the
// controller jump again on landing.
TEST_F(PlayerInputTest, HeldJumpFollowsTheButton) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  ASSERT_TRUE(fingers.PressButton("Jump"));
  Step(4);
  EXPECT_TRUE(in.Jump);
  EXPECT_TRUE(controller->_jump);
  ASSERT_TRUE(fingers.ReleaseButton("Jump"));
  Step();
  EXPECT_FALSE(controller->_jump);
}

// The controls are switched off after the player has been made, so the component has to handle a
// control that goes away during play and read it as zero or false.
TEST_F(PlayerInputTest, MissingControlsReadAsNothing) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  engine().Find("Joystick")->SetActive(false);
  engine().Find("Interact")->SetActive(false);
  Step();
  EXPECT_EQ(in.MoveInput, glm::vec2(0.0f));
  EXPECT_FALSE(in.Interact);
}

TEST_F(PlayerInputTest, TheKeyboardAndMouseDriveThePcType) {
  FirstPersonPlayerInput& in = MakeInputPlayer();
  auto& desktop = engine().System<Platform::DesktopTouchInput>();
  desktop.enabled = false;  // the touch controls stay untouched; only the PC type reads keys
  // Local to this test, while the engine belongs to the fixture and outlives it. The desktop
  // system is therefore given a null state again at the end, so it keeps no pointer to a destroyed
  // object.
  Platform::InputState keys;
  desktop.UseInputState(&keys);
  in.controlType = FirstPersonPlayerInput::ControlTypes::PC;

  keys.PressKey(KeyCode::W);
  keys.PressKey(KeyCode::LeftShift);
  keys.MoveMouse({0, 0}, {20.0f, 10.0f});
  Step();
  // The axis climbs by 3 per second, so one 1/64 s frame gives about 0.047. It reaches 1 after a
  // third of a second, well within the half second simulated below.
  EXPECT_NEAR(in.MoveInput.y, 3.0f * float(kStep), 1e-5f);  // the axis eases in
  EXPECT_TRUE(in.Sprint);
  EXPECT_EQ(controller->_moveInput, glm::vec2(0.0f, 1.0f));
  // Mouse motion is scaled by 0.1, so 20 and 10 pixels become 2 and 1.
  EXPECT_NEAR(in.LookImput.x, 2.0f, 1e-5f);
  EXPECT_NEAR(in.LookImput.y, 1.0f, 1e-5f);

  keys.BeginFrame();
  // Shift has to be up in the frame of the crouch press, because sprint would end the crouch at
  // once. W stays down throughout.
  keys.ReleaseKey(KeyCode::LeftShift);
  keys.PressKey(in.crouchKey);
  Step();
  // Ends the press as an event but leaves the key held. Without it the key would look newly
  // pressed in each simulated frame and the toggle would keep flipping.
  keys.BeginFrame();  // the key stays down
  Simulate(0.5);
  EXPECT_FLOAT_EQ(in.MoveInput.y, 1.0f);
  EXPECT_TRUE(in.Crouch);  // flipped once, not every frame the key is down
  keys.BeginFrame();
  keys.PressKey(in.interactKey);
  Step();
  EXPECT_TRUE(in.Interact);
  keys.BeginFrame();
  // The interact key is still down here, but its press belonged to the previous frame, so Interact
  // falls back to false.
  Step();
  EXPECT_FALSE(in.Interact);
  desktop.UseInputState(nullptr);
}

}  // namespace
}  // namespace PlayerTesting
