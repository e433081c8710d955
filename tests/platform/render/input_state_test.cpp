// The per-frame keyboard and mouse state, and how SDL's events feed it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/input/input_state.h"
#include "platform/render/sdl_events.h"

namespace Platform::Testing {
namespace {

// Feeds keys, mouse and text to an InputState, first by direct calls and then through SDL events,
// and checks what it reports within a frame. BeginFrame marks the border: presses, releases,
// motion, wheel and text are forgotten there, while held keys and buttons and the pointer's
// position carry over. ApplySdlEvent updates the same state, with a PointerMapping to convert
// window points to pixels, and its result tells whether to quit. KeyFrame is the expected answer
// to the three questions asked about a key.
struct KeyFrame {
  bool down;
  bool pressed;
  bool released;
};

void ExpectKey(const InputState& input, KeyCode key, KeyFrame expected, const char* when) {
  EXPECT_EQ(input.IsKeyDown(key), expected.down) << when;
  EXPECT_EQ(input.IsKeyPressed(key), expected.pressed) << when;
  EXPECT_EQ(input.IsKeyReleased(key), expected.released) << when;
}

TEST(InputStateTest, PressHoldAndReleaseEachShowOnTheirFrame) {
  InputState input;
  input.BeginFrame();
  input.PressKey(KeyCode::Space);
  ExpectKey(input, KeyCode::Space, {true, true, false}, "frame of the press");
  input.BeginFrame();
  ExpectKey(input, KeyCode::Space, {true, false, false}, "held");
  // A press counts only when the key was up before, so repeats sent while it is held must not set
  // the mark again.
  input.PressKey(KeyCode::Space);  // key repeat
  ExpectKey(input, KeyCode::Space, {true, false, false}, "a repeat is not a press");
  input.BeginFrame();
  input.ReleaseKey(KeyCode::Space);
  ExpectKey(input, KeyCode::Space, {false, false, true}, "frame of the release");
  input.BeginFrame();
  ExpectKey(input, KeyCode::Space, {false, false, false}, "after");
}

TEST(InputStateTest, TapWithinOneFrameIsBothPressedAndReleased) {
  InputState input;
  input.BeginFrame();
  input.PressKey(KeyCode::E);
  input.ReleaseKey(KeyCode::E);
  // The key is already up when the frame is read, but the press must not be lost, or quick taps
  // would do nothing on slow frames.
  ExpectKey(input, KeyCode::E, {false, true, true}, "tap");
  EXPECT_FALSE(input.IsKeyPressed(KeyCode::Q));
}

TEST(InputStateTest, MouseMotionWheelAndTextLastOneFrame) {
  InputState input;
  input.BeginFrame();
  input.MoveMouse({10, 20}, {4, -2});
  // A second move in the same frame replaces the position but adds to the motion: 4 + 2 is 6 and
  // -2 + 5 is 3.
  input.MoveMouse({12, 25}, {2, 5});
  input.Scroll({0, 1});
  input.AddText("ab");
  // Two bytes outside ASCII, to check that text is joined byte for byte.
  input.AddText("\xC3\xA9");
  input.PressMouseButton(MouseButton::Left);
  EXPECT_EQ(input.mousePosition(), glm::vec2(12, 25));
  EXPECT_EQ(input.mouseDelta(), glm::vec2(6, 3));
  EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0, 1));
  EXPECT_EQ(input.inputString(), "ab\xC3\xA9");
  EXPECT_TRUE(input.IsMouseButtonPressed(MouseButton::Left));

  input.BeginFrame();
  EXPECT_EQ(input.mousePosition(), glm::vec2(12, 25)) << "the pointer stays where it is";
  EXPECT_EQ(input.mouseDelta(), glm::vec2(0, 0));
  EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0, 0));
  EXPECT_EQ(input.inputString(), "");
  EXPECT_TRUE(input.IsMouseButtonDown(MouseButton::Left));
  EXPECT_FALSE(input.IsMouseButtonPressed(MouseButton::Left));
}

TEST(InputStateTest, ReleaseAllLetsGoOfEverythingHeld) {
  InputState input;
  input.PressKey(KeyCode::W);
  input.PressMouseButton(MouseButton::Right);
  // Ends the frame of the presses, so that what is seen below comes from ReleaseAll and not from a
  // tap within one frame.
  input.BeginFrame();
  input.ReleaseAll();
  ExpectKey(input, KeyCode::W, {false, false, true}, "after focus loss");
  EXPECT_TRUE(input.IsMouseButtonReleased(MouseButton::Right));
  EXPECT_FALSE(input.IsAnyKeyDown());
}

TEST(InputStateTest, KeyNamesRoundTrip) {
  EXPECT_EQ(EnumName(KeyCode::LeftShift), "LeftShift");
  EXPECT_EQ(EnumFromName<KeyCode>("Escape"), KeyCode::Escape);
  // 101 is the ASCII code of the lower-case letter e.
  EXPECT_EQ(static_cast<int>(KeyCode::E), 101);
}

// ---- SDL events ----

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  // Only the key symbol is filled in and the scancode stays zero, so these tests rely on the
  // mapping going by symbol.
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

struct KeyMapCase {
  SDL_Keycode sdl;
  KeyCode key;
};

class KeyMapTest : public ::testing::TestWithParam<KeyMapCase> {};

TEST_P(KeyMapTest, MapsToOurKey) {
  EXPECT_EQ(KeyCodeFromSdl(GetParam().sdl), GetParam().key);
}

// Several SDL keys may share one of ours: the back key acts as Escape, and the keypad's Enter as
// Return. A key without a counterpart, here Caps Lock, gives None.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
        KeyMapCase{SDLK_a, KeyCode::A}, KeyMapCase{SDLK_z, KeyCode::Z},
        KeyMapCase{SDLK_0, KeyCode::Alpha0}, KeyMapCase{SDLK_9, KeyCode::Alpha9},
        KeyMapCase{SDLK_ESCAPE, KeyCode::Escape}, KeyMapCase{SDLK_AC_BACK, KeyCode::Escape},
        KeyMapCase{SDLK_RETURN, KeyCode::Return}, KeyMapCase{SDLK_KP_ENTER, KeyCode::Return},
        KeyMapCase{SDLK_LSHIFT, KeyCode::LeftShift}, KeyMapCase{SDLK_LEFT, KeyCode::LeftArrow},
        KeyMapCase{SDLK_F12, KeyCode::F12}, KeyMapCase{SDLK_CAPSLOCK, KeyCode::None}));

TEST(SdlEventsTest, KeysTextAndQuitReachTheInputState) {
  InputState input;
  // The scale for x and y comes first, then the height in pixels that is used to turn y upside
  // down.
  const PointerMapping mapping{{1, 1}, 600};
  EXPECT_FALSE(ApplySdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_c), input, mapping));
  EXPECT_TRUE(input.IsKeyPressed(KeyCode::C));
  input.BeginFrame();
  ApplySdlEvent(KeyEvent(SDL_KEYUP, SDLK_c), input, mapping);
  EXPECT_TRUE(input.IsKeyReleased(KeyCode::C));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "7");
  ApplySdlEvent(text, input, mapping);
  EXPECT_EQ(input.inputString(), "7");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Only the quit event is expected to give true; the key press above gave false.
  EXPECT_TRUE(ApplySdlEvent(quit, input, mapping));
}

TEST(SdlEventsTest, MousePositionIsFlippedToYUpAndScaledToPixels) {
  InputState input;
  // A 400 x 300 point window drawn at 800 x 600 pixels.
  const PointerMapping mapping{{2, 2}, 600};
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  motion.motion.xrel = 3;
  motion.motion.yrel = 4;  // SDL counts down
  ApplySdlEvent(motion, input, mapping);
  // x is 100 * 2 = 200. y is scaled first and then flipped, 600 - 50 * 2 = 500. The motion is
  // scaled and its y only changes sign: 3 * 2 = 6 and -(4 * 2) = -8.
  EXPECT_EQ(input.mousePosition(), glm::vec2(200, 500));
  EXPECT_EQ(input.mouseDelta(), glm::vec2(6, -8));

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  ApplySdlEvent(button, input, mapping);
  EXPECT_TRUE(input.IsMouseButtonDown(MouseButton::Right));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.0f;
  // A flipped wheel reports the opposite sign, so 1 has to arrive as -1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  ApplySdlEvent(wheel, input, mapping);
  EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0, -1));
}

TEST(SdlEventsTest, FocusLossReleasesHeldKeys) {
  InputState input;
  const PointerMapping mapping{{1, 1}, 100};
  ApplySdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_w), input, mapping);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The key-up event may go to another window once the focus is lost. Without this release, W
  // would stay held after the player had let go.
  ApplySdlEvent(focus, input, mapping);
  EXPECT_FALSE(input.IsKeyDown(KeyCode::W));
}

}  // namespace
}  // namespace Platform::Testing
