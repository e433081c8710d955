/*
 * Checks that keyboard and mouse input reaches the game through the on-screen touch controls. Each
 * test writes into a hand-made input state, runs one engine frame and then reads the stick, the
 * buttons or the look pad, as the game would. Some tests also put a finger on the same control, to
 * settle which source wins or how the two combine. The frame helper fixes the order: begin the
 * frame, change the input, step the engine.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/input/desktop_touch_input.h"

namespace Platform::Testing {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// The keyboard and mouse written by hand, one frame at a time, as the window's pump would.
class DesktopTest : public TouchTest {
 protected:
  // The mapping is pointed at `keys` before any frame runs, so real devices play no part.
  DesktopTest() : desktop(engine().System<DesktopTouchInput>()) { desktop.UseInputState(&keys); }
  // Runs one frame with what `change` did to the keyboard and mouse.
  template <class Change>
  void Frame(Change change) {
    // Held keys carry over from frame to frame, while motion and taps belong to one frame only.
    // This call ends them, so it must come before the new changes.
    keys.BeginFrame();
    change(keys);
    Step();
  }
  void Frame() {
    Frame([](InputState&) {});
  }

  InputState keys;
  DesktopTouchInput& desktop;
};

// `held` is the full set of keys down for the case, not a change from the case before.
struct KeysCase {
  std::vector<KeyCode> held;
  glm::vec2 expected;
};

TEST_F(DesktopTest, WasdSetsTheJoystick) {
  // About 0.707 on each axis: W and D together give a vector of length 1, so walking diagonally is
  // no faster than walking straight. Opposite keys cancel before that, which is why W, S and A
  // give a full -1 to the left.
  const float d = std::sqrt(0.5f);
  const KeysCase cases[] = {
      {{}, {0, 0}},
      {{KeyCode::W}, {0, 1}},
      {{KeyCode::S}, {0, -1}},
      {{KeyCode::A}, {-1, 0}},
      {{KeyCode::D}, {1, 0}},
      {{KeyCode::W, KeyCode::D}, {d, d}},
      {{KeyCode::S, KeyCode::A}, {-d, -d}},
      {{KeyCode::W, KeyCode::S}, {0, 0}},
      {{KeyCode::W, KeyCode::S, KeyCode::A}, {-1, 0}},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.held.size()) + " keys, expecting " +
                 ::testing::PrintToString(c.expected.x) + "," +
                 ::testing::PrintToString(c.expected.y));
    Frame([&](InputState& input) {
      // Clears the keys of the previous case, so that only this case's set is down.
      input.ReleaseAll();
      for (KeyCode key : c.held) input.PressKey(key);
    });
    ExpectNear(stick->GetAxis(), c.expected);
  }
}

TEST_F(DesktopTest, AFingerOnTheStickWinsOverTheKeys) {
  stick->deadZone = 0.0f;
  // 50 units below the centre read as -0.5, half of the stick's travel. The dead zone is off, so
  // the value comes through unaltered. The finger pulls down while W asks for up, which shows
  // whose value is used.
  ui().PointerDown(kStickCentre + glm::vec2(0, -50), 1);
  Frame([](InputState& input) { input.PressKey(KeyCode::W); });
  ExpectNear(stick->GetAxis(), {0.0f, -0.5f});
  ui().PointerUp(kStickCentre, 1);
  Frame();
  ExpectNear(stick->GetAxis(), {0.0f, 1.0f});  // W still held
}

TEST_F(DesktopTest, KeysHoldTheButtonsWithTheirEdges) {
  struct Mapping {
    KeyCode key;
    const char* button;
  };
  // Both shift keys drive Sprint. Each pass ends with its key released, so the second shift starts
  // from a button that is up.
  const Mapping mappings[] = {{KeyCode::LeftShift, "Sprint"},
                              {KeyCode::RightShift, "Sprint"},
                              {KeyCode::Space, "Jump"},
                              {KeyCode::C, "Crouch"},
                              {KeyCode::E, "Interact"}};
  for (const Mapping& m : mappings) {
    SCOPED_TRACE(m.button);
    TouchButton& button = ButtonNamed(m.button);
    Frame([&](InputState& input) { input.PressKey(m.key); });
    EXPECT_TRUE(button.IsDown());
    EXPECT_TRUE(button.IsPressed());
    // An empty frame with the key still held: the button stays down, but its press edge lasts one
    // frame only.
    Frame();
    EXPECT_TRUE(button.IsDown());
    EXPECT_FALSE(button.IsPressed());
    Frame([&](InputState& input) { input.ReleaseKey(m.key); });
    EXPECT_FALSE(button.IsDown());
    EXPECT_TRUE(button.IsReleased());
  }
}

TEST_F(DesktopTest, AKeyTappedWithinOneFrameStillPressesOnce) {
  TouchButton& interact = ButtonNamed("Interact");
  Frame([](InputState& input) {
    input.PressKey(KeyCode::E);
    input.ReleaseKey(KeyCode::E);
    input.PressKey(KeyCode::W);
    input.ReleaseKey(KeyCode::W);
  });
  // The key is already up when the engine looks, yet the tap counts as held for this frame. The
  // release then shows in the next one, so the game sees both edges.
  EXPECT_TRUE(interact.IsPressed());
  ExpectNear(stick->GetAxis(), {0.0f, 1.0f});
  Frame();
  EXPECT_FALSE(interact.IsDown());
  EXPECT_TRUE(interact.IsReleased());
  ExpectNear(stick->GetAxis(), {0.0f, 0.0f});
}

TEST_F(DesktopTest, KeyAndFingerOnOneButtonMakeOnePress) {
  TouchButton& jump = ButtonNamed("Jump");
  Frame([](InputState& input) { input.PressKey(KeyCode::Space); });
  // The finger goes straight to the UI while Space is still held, so the button now has two
  // holders and comes up only when both have let go.
  ui().PointerDown(CentreOf(jump), 1);
  Frame();
  EXPECT_TRUE(jump.IsDown());
  EXPECT_FALSE(jump.IsPressed());  // already down by the key
  Frame([](InputState& input) { input.ReleaseKey(KeyCode::Space); });
  EXPECT_TRUE(jump.IsDown());  // the finger still holds it
  ui().PointerUp(CentreOf(jump), 1);
  Frame();
  EXPECT_FALSE(jump.IsDown());
  EXPECT_TRUE(jump.IsReleased());
}

TEST_F(DesktopTest, LockedMouseMovesThePadAndEscapeUnlocks) {
  pad->sensitivity = 0.5f;
  // Unlocked: motion does not look around.
  Frame([](InputState& input) { input.MoveMouse({300, 500}, {40, 10}); });
  EXPECT_FALSE(desktop.cursorLocked());
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});

  // A click on a button does not lock the cursor ...
  const glm::vec2 jump = CentreOf(ButtonNamed("Jump"));
  Frame([&](InputState& input) {
    input.MoveMouse(jump, {0, 0});
    input.PressMouseButton(MouseButton::Left);
  });
  EXPECT_FALSE(desktop.cursorLocked());
  Frame([](InputState& input) { input.ReleaseMouseButton(MouseButton::Left); });

  // ... a click on no UI does.
  Frame([](InputState& input) {
    input.MoveMouse({400, 300}, {0, 0});
    input.PressMouseButton(MouseButton::Left);
  });
  EXPECT_TRUE(desktop.cursorLocked());
  Frame([](InputState& input) {
    input.ReleaseMouseButton(MouseButton::Left);
    input.MoveMouse({400, 300}, {20, -8});
  });
  // Motion (20, -8) times the sensitivity of 0.5 gives (10, -4).
  ExpectNear(pad->GetAxis(), {10.0f, -4.0f});
  Frame();
  // The pad reports the motion of one frame, so a still mouse brings it back to zero while the
  // lock stays on.
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});

  Frame([](InputState& input) { input.PressKey(KeyCode::Escape); });
  EXPECT_FALSE(desktop.cursorLocked());
  Frame([](InputState& input) { input.MoveMouse({400, 300}, {20, -8}); });
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});
}

TEST_F(DesktopTest, TurnedOffItLetsGoOfHeldKeys) {
  TouchButton& sprint = ButtonNamed("Sprint");
  Frame([](InputState& input) {
    input.PressKey(KeyCode::LeftShift);
    input.PressKey(KeyCode::W);
  });
  ASSERT_TRUE(sprint.IsDown());
  // Both keys remain held in `keys`. The mapping itself has to release the button and the stick,
  // or the player would go on running.
  desktop.enabled = false;
  Frame();
  EXPECT_FALSE(sprint.IsDown());
  ExpectNear(stick->GetAxis(), {0.0f, 0.0f});
}

}  // namespace
}  // namespace Platform::Testing
