#pragma once
// The keyboard and mouse as the game sees them this frame. The display's event pump writes
// it once per frame (before any Update); game code reads it. Edges (pressed, released) last
// exactly one frame: IsKeyPressed is true on the frame the key went down, IsKeyDown while held.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/reflect/enum_traits.h"

namespace Platform {

// Key names and numbers as design data stores them.
enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
};

enum class MouseButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

class InputState {
 public:
  static constexpr std::size_t kKeySlots = 512;  // above the largest KeyCode

  // ---- Reading ----
  bool IsKeyDown(KeyCode key) const { return Test(keysDown_, key); }
  bool IsKeyPressed(KeyCode key) const { return Test(keysPressed_, key); }
  bool IsKeyReleased(KeyCode key) const { return Test(keysReleased_, key); }
  bool IsAnyKeyDown() const { return keysDown_.any() || buttonsDown_.any(); }

  bool IsMouseButtonDown(MouseButton button) const { return buttonsDown_[Index(button)]; }
  bool IsMouseButtonPressed(MouseButton button) const { return buttonsPressed_[Index(button)]; }
  bool IsMouseButtonReleased(MouseButton button) const { return buttonsReleased_[Index(button)]; }

  // Screen pixels, origin at the bottom left, y up (the same space as Camera::ScreenPointToRay
  // and the overlay's rectangles).
  glm::vec2 mousePosition() const { return mousePosition_; }
  // How far the mouse moved this frame, in pixels, y up.
  glm::vec2 mouseDelta() const { return mouseDelta_; }
  // Wheel steps this frame; y > 0 scrolls away from the user.
  glm::vec2 mouseScrollDelta() const { return mouseScroll_; }
  // Text typed this frame, UTF-8 (what a text field appends).
  const std::string& inputString() const { return text_; }
  // The cursor is locked for first-person look: hidden, only its motion counts.
  bool cursorLocked() const { return cursorLocked_; }

  // ---- Writing (the display's event pump and tests) ----
  // Starts a new frame: forgets this frame's edges, motion, wheel and text; held keys stay.
  void BeginFrame() {
    keysPressed_.reset();
    keysReleased_.reset();
    buttonsPressed_.reset();
    buttonsReleased_.reset();
    mouseDelta_ = {0, 0};
    mouseScroll_ = {0, 0};
    text_.clear();
  }
  void PressKey(KeyCode key) {
    const std::size_t i = Slot(key);
    if (i == 0 || keysDown_[i]) return;  // key repeat is not a new press
    keysDown_[i] = true;
    keysPressed_[i] = true;
  }
  void ReleaseKey(KeyCode key) {
    const std::size_t i = Slot(key);
    if (i == 0 || !keysDown_[i]) return;
    keysDown_[i] = false;
    keysReleased_[i] = true;
  }
  void PressMouseButton(MouseButton button) {
    const std::size_t i = Index(button);
    if (buttonsDown_[i]) return;
    buttonsDown_[i] = true;
    buttonsPressed_[i] = true;
  }
  void ReleaseMouseButton(MouseButton button) {
    const std::size_t i = Index(button);
    if (!buttonsDown_[i]) return;
    buttonsDown_[i] = false;
    buttonsReleased_[i] = true;
  }
  // The pointer is now at `position` after moving by `delta` (which still counts when the
  // cursor is locked and the position stays put).
  void MoveMouse(glm::vec2 position, glm::vec2 delta) {
    mouseDelta_ += delta;
    mousePosition_ = position;
  }
  void Scroll(glm::vec2 steps) { mouseScroll_ += steps; }
  void AddText(std::string_view utf8) { text_ += utf8; }
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  // Everything held goes up, as when the window loses focus.
  void ReleaseAll() {
    for (std::size_t i = 0; i < kKeySlots; ++i) {
      if (keysDown_[i]) keysReleased_[i] = true;
    }
    keysDown_.reset();
    buttonsReleased_ |= buttonsDown_;
    buttonsDown_.reset();
  }

 private:
  static std::size_t Slot(KeyCode key) {
    const auto value = static_cast<std::size_t>(key);
    return value < kKeySlots ? value : 0;
  }
  static bool Test(const std::bitset<kKeySlots>& bits, KeyCode key) {
    const std::size_t i = Slot(key);
    return i != 0 && bits[i];
  }
  static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button) % 3; }

  std::bitset<kKeySlots> keysDown_;
  std::bitset<kKeySlots> keysPressed_;
  std::bitset<kKeySlots> keysReleased_;
  std::bitset<3> buttonsDown_;
  std::bitset<3> buttonsPressed_;
  std::bitset<3> buttonsReleased_;
  glm::vec2 mousePosition_{0, 0};
  glm::vec2 mouseDelta_{0, 0};
  glm::vec2 mouseScroll_{0, 0};
  std::string text_;
  bool cursorLocked_ = false;
};

}  // namespace Platform

template <>
struct Platform::EnumTraits<Platform::KeyCode> {
  using E = Platform::KeyCode;
  static constexpr std::array entries{
      EnumEntry<E>{E::None, "None"},
      EnumEntry<E>{E::Backspace, "Backspace"},
      EnumEntry<E>{E::Tab, "Tab"},
      EnumEntry<E>{E::Return, "Return"},
      EnumEntry<E>{E::Escape, "Escape"},
      EnumEntry<E>{E::Space, "Space"},
      EnumEntry<E>{E::Alpha0, "Alpha0"},
      EnumEntry<E>{E::Alpha1, "Alpha1"},
      EnumEntry<E>{E::Alpha2, "Alpha2"},
      EnumEntry<E>{E::Alpha3, "Alpha3"},
      EnumEntry<E>{E::Alpha4, "Alpha4"},
      EnumEntry<E>{E::Alpha5, "Alpha5"},
      EnumEntry<E>{E::Alpha6, "Alpha6"},
      EnumEntry<E>{E::Alpha7, "Alpha7"},
      EnumEntry<E>{E::Alpha8, "Alpha8"},
      EnumEntry<E>{E::Alpha9, "Alpha9"},
      EnumEntry<E>{E::A, "A"},
      EnumEntry<E>{E::B, "B"},
      EnumEntry<E>{E::C, "C"},
      EnumEntry<E>{E::D, "D"},
      EnumEntry<E>{E::E, "E"},
      EnumEntry<E>{E::F, "F"},
      EnumEntry<E>{E::G, "G"},
      EnumEntry<E>{E::H, "H"},
      EnumEntry<E>{E::I, "I"},
      EnumEntry<E>{E::J, "J"},
      EnumEntry<E>{E::K, "K"},
      EnumEntry<E>{E::L, "L"},
      EnumEntry<E>{E::M, "M"},
      EnumEntry<E>{E::N, "N"},
      EnumEntry<E>{E::O, "O"},
      EnumEntry<E>{E::P, "P"},
      EnumEntry<E>{E::Q, "Q"},
      EnumEntry<E>{E::R, "R"},
      EnumEntry<E>{E::S, "S"},
      EnumEntry<E>{E::T, "T"},
      EnumEntry<E>{E::U, "U"},
      EnumEntry<E>{E::V, "V"},
      EnumEntry<E>{E::W, "W"},
      EnumEntry<E>{E::X, "X"},
      EnumEntry<E>{E::Y, "Y"},
      EnumEntry<E>{E::Z, "Z"},
      EnumEntry<E>{E::Delete, "Delete"},
      EnumEntry<E>{E::UpArrow, "UpArrow"},
      EnumEntry<E>{E::DownArrow, "DownArrow"},
      EnumEntry<E>{E::RightArrow, "RightArrow"},
      EnumEntry<E>{E::LeftArrow, "LeftArrow"},
      EnumEntry<E>{E::Insert, "Insert"},
      EnumEntry<E>{E::Home, "Home"},
      EnumEntry<E>{E::End, "End"},
      EnumEntry<E>{E::PageUp, "PageUp"},
      EnumEntry<E>{E::PageDown, "PageDown"},
      EnumEntry<E>{E::F1, "F1"},
      EnumEntry<E>{E::F2, "F2"},
      EnumEntry<E>{E::F3, "F3"},
      EnumEntry<E>{E::F4, "F4"},
      EnumEntry<E>{E::F5, "F5"},
      EnumEntry<E>{E::F6, "F6"},
      EnumEntry<E>{E::F7, "F7"},
      EnumEntry<E>{E::F8, "F8"},
      EnumEntry<E>{E::F9, "F9"},
      EnumEntry<E>{E::F10, "F10"},
      EnumEntry<E>{E::F11, "F11"},
      EnumEntry<E>{E::F12, "F12"},
      EnumEntry<E>{E::RightShift, "RightShift"},
      EnumEntry<E>{E::LeftShift, "LeftShift"},
      EnumEntry<E>{E::RightControl, "RightControl"},
      EnumEntry<E>{E::LeftControl, "LeftControl"},
      EnumEntry<E>{E::RightAlt, "RightAlt"},
      EnumEntry<E>{E::LeftAlt, "LeftAlt"},
  };
};

template <>
struct Platform::EnumTraits<Platform::MouseButton> {
  using E = Platform::MouseButton;
  static constexpr std::array entries{EnumEntry<E>{E::Left, "Left"},
                                      EnumEntry<E>{E::Right, "Right"},
                                      EnumEntry<E>{E::Middle, "Middle"}};
};
