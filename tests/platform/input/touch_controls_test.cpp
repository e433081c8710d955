/*
 * Drives the on-screen stick, look pad and buttons with simulated fingers and checks the values
 * the game would read. A test sends pointer events through ui(), each finger under its own id,
 * then calls Step() to run the frame, and only then reads the axes and button states. The later
 * tests look controls up through TouchControls and move them with TouchDriver, whose fingers must
 * give the same results as direct pointer events. The control positions come from the fixture, so
 * the pixel offsets here depend on its layout.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "input_fixture.h"
#include "platform/input/touch_controls.h"
#include "platform/input/touch_driver.h"

namespace Platform::Testing {
namespace {

// Absolute, for axis values up to 1 as well as pixel distances such as 60, so it leaves room for
// float rounding only.
constexpr float kTolerance = 1e-4f;

// Uses EXPECT rather than ASSERT, so a wrong x doesn't hide a wrong y and the calling test runs
// on.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// ---- The stick ----

struct PullCase {
  // Also becomes the test's name, so it must stay unique among the cases once its punctuation is
  // replaced.
  const char* what;
  glm::vec2 offset;  // of the finger from the stick's centre, pixels (radius 100)
  // A fraction of the radius: 0.1 ignores pulls shorter than 10 pixels.
  float deadZone;
  glm::vec2 expected;
};

class StickPullTest : public TouchTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(StickPullTest, DragGivesTheAxisValue) {
  const PullCase& c = GetParam();
  stick->deadZone = c.deadZone;
  ui().PointerDown(kStickCentre, 1);
  ui().PointerMove(kStickCentre + c.offset, 1);
  Step();
  ExpectNear(stick->GetAxis(), c.expected);
  EXPECT_TRUE(stick->isHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, StickPullTest,
    ::testing::Values(PullCase{"half right", {50, 0}, 0.0f, {0.5f, 0.0f}},
                      PullCase{"full down", {0, -100}, 0.0f, {0.0f, -1.0f}},
                      PullCase{"diagonal", {60, 80}, 0.0f, {0.6f, 0.8f}},
                      PullCase{"past the rim is clamped", {300, 400}, 0.0f, {0.6f, 0.8f}},
                      PullCase{"inside the dead zone", {0, 9}, 0.1f, {0.0f, 0.0f}},
                      PullCase{"rescaled past the dead zone", {-55, 0}, 0.1f, {-0.5f, 0.0f}},
                      PullCase{"rim with a dead zone", {0, 100}, 0.2f, {0.0f, 1.0f}},
                      PullCase{"centre with a negative dead zone", {0, 0}, -0.1f, {0.0f, 0.0f}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "half right"
      // turns into "half_right". The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(TouchTest, StickFollowsTheDragAndSnapsBackOnRelease) {
  stick->deadZone = 0.0f;
  ui().PointerDown({250, 200}, 1);  // pressed off-centre: the pull counts from the centre
  Step();
  ExpectNear(stick->GetAxis(), {0.5f, 0.0f});
  ExpectNear(knob->anchoredPosition, {50.0f, 0.0f});

  ui().PointerMove({200, 125}, 1);
  Step();
  ExpectNear(stick->GetAxis(), {0.0f, -0.75f});
  ExpectNear(knob->anchoredPosition, {0.0f, -75.0f});

  // A drag outside the stick's rect keeps pulling at full length.
  ui().PointerMove({600, 200}, 1);
  Step();
  ExpectNear(stick->GetAxis(), {1.0f, 0.0f});

  ui().PointerUp({600, 200}, 1);
  Step();
  ExpectNear(stick->GetAxis(), {0.0f, 0.0f});
  ExpectNear(knob->anchoredPosition, {0.0f, 0.0f});
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(TouchTest, StickValueLastsWhileTheFingerRests) {
  stick->deadZone = 0.0f;
  ui().PointerDown(kStickCentre + glm::vec2(0, 40), 3);
  // Five frames with no new pointer event: the axis must come from where the finger is, not from
  // its latest movement.
  Step(5);
  ExpectNear(stick->GetAxis(), {0.0f, 0.4f});
}

// ---- The look pad ----

TEST_F(TouchTest, PadGivesThisFramesMotionTimesSensitivity) {
  pad->sensitivity = 2.0f;
  ui().PointerDown(kPadCentre, 2);
  Step();
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});  // landing is no motion

  ui().PointerMove(kPadCentre + glm::vec2(10, 0), 2);
  // Positions are absolute, so the frame's motion is (30, -5) from the landing point, not the sum
  // of the two offsets.
  ui().PointerMove(kPadCentre + glm::vec2(30, -5), 2);
  Step();
  ExpectNear(pad->GetAxis(), {60.0f, -10.0f});  // both moves of the frame, doubled

  Step();  // the finger rests
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});

  ui().PointerUp(kPadCentre + glm::vec2(30, -5), 2);
  Step();
  EXPECT_FALSE(pad->isHeld());
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});
}

// ---- Several fingers ----

TEST_F(TouchTest, StickPadAndButtonWorkWithThreeFingersAtOnce) {
  stick->deadZone = 0.0f;
  TouchButton& jump = ButtonNamed("Jump");
  ui().PointerDown(kStickCentre, 1);
  ui().PointerDown(kPadCentre, 2);
  ui().PointerDown(CentreOf(jump), 3);
  ui().PointerMove(kStickCentre + glm::vec2(-100, 0), 1);
  ui().PointerMove(kPadCentre + glm::vec2(0, 25), 2);
  Step();
  ExpectNear(stick->GetAxis(), {-1.0f, 0.0f});
  // Sensitivity is left alone here, so this also relies on a default of 1.
  ExpectNear(pad->GetAxis(), {0.0f, 25.0f});
  EXPECT_TRUE(jump.IsDown());

  // The look finger lifts: the stick and button stay held.
  ui().PointerUp(kPadCentre + glm::vec2(0, 25), 2);
  ui().PointerMove(kStickCentre + glm::vec2(0, 50), 1);
  Step();
  ExpectNear(stick->GetAxis(), {0.0f, 0.5f});
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});
  EXPECT_TRUE(jump.IsDown());

  ui().PointerUp(CentreOf(jump), 3);
  Step();
  EXPECT_FALSE(jump.IsDown());
  EXPECT_TRUE(stick->isHeld());
}

// ---- Buttons ----

TEST_F(TouchTest, ButtonEdgesLastOneFrame) {
  TouchButton& sprint = ButtonNamed("Sprint");
  struct Frame {
    const char* event;  // "down", "up" or "" for none
    bool down, pressed, released;
  };
  // One row per frame: the event goes in before Step() and the three states are read after it. The
  // closing "down" shows that a released button can be pressed afresh.
  const Frame frames[] = {
      {"", false, false, false},   {"down", true, true, false}, {"", true, false, false},
      {"", true, false, false},    {"up", false, false, true},  {"", false, false, false},
      {"down", true, true, false},
  };
  int index = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(index++));
    if (std::string(f.event) == "down") ui().PointerDown(CentreOf(sprint), 4);
    if (std::string(f.event) == "up") ui().PointerUp(CentreOf(sprint), 4);
    Step();
    EXPECT_EQ(sprint.IsDown(), f.down);
    EXPECT_EQ(sprint.IsPressed(), f.pressed);
    EXPECT_EQ(sprint.IsReleased(), f.released);
  }
}

TEST_F(TouchTest, TapInOneFrameGivesBothEdgesButIsNotHeld) {
  TouchButton& interact = ButtonNamed("Interact");
  ui().Tap(CentreOf(interact));
  Step();
  EXPECT_TRUE(interact.IsPressed());
  EXPECT_TRUE(interact.IsReleased());
  EXPECT_FALSE(interact.IsDown());
}

TEST_F(TouchTest, ButtonStaysHeldWhenTheFingerSlidesOffAndTwoFingersNeedBothLifted) {
  TouchButton& crouch = ButtonNamed("Crouch");
  ui().PointerDown(CentreOf(crouch), 1);
  // Well outside Crouch, which spans (260, 600) to (360, 700).
  ui().PointerMove({500, 300}, 1);
  ui().PointerDown(CentreOf(crouch), 2);
  Step();
  EXPECT_TRUE(crouch.IsDown());
  ui().PointerUp({500, 300}, 1);
  Step();
  EXPECT_TRUE(crouch.IsDown());
  // The release edge belongs to the last finger to leave, not the first.
  EXPECT_FALSE(crouch.IsReleased());
  ui().PointerUp(CentreOf(crouch), 2);
  Step();
  EXPECT_FALSE(crouch.IsDown());
  EXPECT_TRUE(crouch.IsReleased());
}

TEST_F(TouchTest, DisabledControlLetsGo) {
  TouchButton& jump = ButtonNamed("Jump");
  ui().PointerDown(CentreOf(jump), 1);
  ui().PointerDown(kStickCentre + glm::vec2(50, 0), 2);
  Step();
  ASSERT_TRUE(jump.IsDown());
  jump.SetEnabled(false);
  stick->SetEnabled(false);
  // No Step() comes between disabling and these checks, so letting go must show at once and not on
  // the next frame.
  EXPECT_FALSE(jump.IsDown());
  EXPECT_TRUE(jump.IsReleased());
  ExpectNear(stick->GetAxis(), {0.0f, 0.0f});
}

// ---- Finding by name ----

TEST_F(TouchTest, ControlsAreFoundByNameWhenActive) {
  EXPECT_EQ(TouchControls::Joystick(engine(), "Joystick"), stick);
  EXPECT_EQ(TouchControls::Pad(engine(), "Touchpad"), pad);
  EXPECT_EQ(TouchControls::Button(engine(), "Jump"), &ButtonNamed("Jump"));
  EXPECT_EQ(TouchControls::Button(engine(), "Joystick"), nullptr);  // not a button
  EXPECT_EQ(TouchControls::Joystick(engine(), "Stick"), nullptr);
  // The object still exists; being inactive is enough to hide it from the lookup.
  engine().Find("Jump")->SetActive(false);
  EXPECT_EQ(TouchControls::Button(engine(), "Jump"), nullptr);
}

// ---- The bot's fingers ----

TEST_F(TouchTest, DriverHoldsAndReleasesControlsThroughThePointerPath) {
  stick->deadZone = 0.0f;
  TouchDriver fingers(engine());
  TouchButton& sprint = ButtonNamed("Sprint");
  // The driver takes the axis value wanted, from -1 to 1, not a position in pixels.
  ASSERT_TRUE(fingers.SetStick("Joystick", {0.0f, 1.0f}));
  ASSERT_TRUE(fingers.MovePad("Touchpad", {12.0f, -3.0f}));
  ASSERT_TRUE(fingers.PressButton("Sprint"));
  Step();
  ExpectNear(stick->GetAxis(), {0.0f, 1.0f});
  ExpectNear(pad->GetAxis(), {12.0f, -3.0f});
  EXPECT_TRUE(sprint.IsPressed());

  ASSERT_TRUE(fingers.SetStick("Joystick", {-0.5f, 0.0f}));
  Step();
  ExpectNear(stick->GetAxis(), {-0.5f, 0.0f});
  // MovePad counts for one frame, while the stick and button fingers stay down until released.
  ExpectNear(pad->GetAxis(), {0.0f, 0.0f});
  EXPECT_TRUE(sprint.IsDown());
  EXPECT_FALSE(sprint.IsPressed());

  ASSERT_TRUE(fingers.ReleaseStick("Joystick"));
  ASSERT_TRUE(fingers.ReleaseButton("Sprint"));
  Step();
  ExpectNear(stick->GetAxis(), {0.0f, 0.0f});
  EXPECT_TRUE(sprint.IsReleased());
  EXPECT_FALSE(fingers.ReleaseButton("Sprint"));  // no finger there any more
  EXPECT_FALSE(fingers.PressButton("Dance"));     // no such control
}

TEST_F(TouchTest, DriverTapGoesToWhateverCoversTheButton) {
  TouchDriver fingers(engine());
  TouchButton& interact = ButtonNamed("Interact");
  ASSERT_TRUE(fingers.TapButton("Interact"));
  Step();
  EXPECT_TRUE(interact.IsPressed());
  EXPECT_FALSE(interact.IsDown());

  // A panel over the button takes the finger, as it would a person's.
  GameObject& cover = MakeCanvas("Cover", 10);
  MakeImage(cover, "Panel", {{0, 0}, {1280, 720}});
  // Still true although the button gets nothing: the result tells that the tap was made, not that
  // it reached the control.
  ASSERT_TRUE(fingers.TapButton("Interact"));
  Step();
  EXPECT_FALSE(interact.IsPressed());
}

}  // namespace
}  // namespace Platform::Testing
