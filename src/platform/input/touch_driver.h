#pragma once
// Drives the on-screen controls from code exactly as fingers would: every call queues pointer
// events on UiInput (delivered in the next input phase), one finger per control, at the
// control's place on screen. Whatever covers a control gets the touch, as it would a real
// finger. For the player bot and tests:
//
//   TouchDriver fingers(engine);
//   fingers.SetStick("Joystick", {0, 1});   // push forward and keep holding
//   fingers.MovePad("Touchpad", {30, 0});   // look right by 30 pixels this frame
//   fingers.PressButton("Sprint");          // hold ...
//   fingers.ReleaseButton("Sprint");        // ... and let go
//   fingers.TapButton("Interact");          // down and up in one frame
//
// Each call returns false (and queues nothing) when no active control has that name.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

class Engine;
class RectTransform;

class TouchDriver {
 public:
  // Finger ids start here, clear of the mouse's and of a phone's own touches.
  static constexpr int kFirstFinger = 1000;

  explicit TouchDriver(Engine& engine) : engine_(engine) {}
  // Lifts every finger still down.
  ~TouchDriver();
  TouchDriver(const TouchDriver&) = delete;
  TouchDriver& operator=(const TouchDriver&) = delete;

  // Puts a finger on the stick (if not there yet) and pulls it to `value` (-1..1 per axis;
  // the dead zone applies as for a person).
  bool SetStick(std::string_view name, glm::vec2 value);
  bool ReleaseStick(std::string_view name) { return Lift(name); }
  // Puts a finger on the pad (if not there yet) and moves it by `pixels` this frame.
  bool MovePad(std::string_view name, glm::vec2 pixels);
  bool ReleasePad(std::string_view name) { return Lift(name); }
  bool PressButton(std::string_view name);
  bool ReleaseButton(std::string_view name) { return Lift(name); }
  bool TapButton(std::string_view name);
  // Puts a finger down at a screen point (an object of the level, say), named `name` for
  // ReleaseButton; false when a finger of that name is down already.
  bool PressAt(std::string_view name, glm::vec2 screenPoint);
  // Lifts every finger.
  void ReleaseAll();

 private:
  struct Finger {
    std::string control;
    int id = 0;
    glm::vec2 point{0.0f};
  };
  Finger* FingerOn(std::string_view name);
  Finger& PutDown(std::string_view name, glm::vec2 point);
  bool Lift(std::string_view name);

  Engine& engine_;
  std::vector<Finger> fingers_;
};

}  // namespace Platform
