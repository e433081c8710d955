/*
 * Turns requests by control name into pointer events on UiInput. A request finds the control
 * through TouchControls, takes a screen point from its world rect, and moves the finger listed
 * under that name or puts a new one down. The list of fingers ties the calls together: its stored
 * points are where later moves start and where the up events land.
 */
#include "platform/input/touch_driver.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_controls.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"

namespace Platform {

namespace {

// Null covers both a missing control and one without a RectTransform, so callers need one check.
const RectTransform* RectOf(const Component* control) {
  return control ? control->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

TouchDriver::~TouchDriver() {
  ReleaseAll();
}

bool TouchDriver::SetStick(std::string_view name, glm::vec2 value) {
  const RectTransform* rect = RectOf(TouchControls::Joystick(engine_, name));
  if (!rect) return false;
  const Rect world = rect->GetWorldRect();
  const float radius = 0.5f * std::min(world.width(), world.height());
  // A 200 by 100 rect centred at (300, 200) has radius 50, so value (0, 1) gives the point (300,
  // 250).
  const glm::vec2 point = world.center() + value * radius;
  UiInput& ui = engine_.System<UiInput>();
  if (Finger* finger = FingerOn(name)) {
    finger->point = point;
    ui.PointerMove(point, finger->id);
    return true;
  }
  // The finger lands in the middle and pulls, as a thumb does.
  Finger& finger = PutDown(name, world.center());
  finger.point = point;
  ui.PointerMove(point, finger.id);
  return true;
}

bool TouchDriver::MovePad(std::string_view name, glm::vec2 pixels) {
  const RectTransform* rect = RectOf(TouchControls::Pad(engine_, name));
  if (!rect) return false;
  Finger* finger = FingerOn(name);
  if (!finger) finger = &PutDown(name, rect->GetWorldRect().center());
  // The point adds up over calls and may leave the rect; the pad reads only the difference between
  // points.
  finger->point += pixels;
  engine_.System<UiInput>().PointerMove(finger->point, finger->id);
  return true;
}

bool TouchDriver::PressButton(std::string_view name) {
  const RectTransform* rect = RectOf(TouchControls::Button(engine_, name));
  if (!rect) return false;
  // Pressing a held button queues nothing and still succeeds.
  if (!FingerOn(name)) PutDown(name, rect->GetWorldRect().center());
  return true;
}

bool TouchDriver::TapButton(std::string_view name) {
  if (!PressButton(name)) return false;
  return Lift(name);
}

bool TouchDriver::PressAt(std::string_view name, glm::vec2 screenPoint) {
  if (FingerOn(name)) return false;
  PutDown(name, screenPoint);
  return true;
}

void TouchDriver::ReleaseAll() {
  // The destructor comes through here too, so a missing UiInput is tolerated and the list is still
  // cleared.
  UiInput* ui = engine_.FindSystem<UiInput>();
  for (const Finger& finger : fingers_) {
    if (ui) ui->PointerUp(finger.point, finger.id);
  }
  fingers_.clear();
}

TouchDriver::Finger* TouchDriver::FingerOn(std::string_view name) {
  for (Finger& finger : fingers_) {
    if (finger.control == name) return &finger;
  }
  return nullptr;
}

TouchDriver::Finger& TouchDriver::PutDown(std::string_view name, glm::vec2 point) {
  // The lowest free id, so UiInput sees the same few fingers over a long run.
  int id = kFirstFinger;
  // With 1000 and 1002 in use, the new finger gets 1001.
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
    ++id;
  fingers_.push_back(Finger{std::string(name), id, point});
  engine_.System<UiInput>().PointerDown(point, fingers_.back().id);
  // The reference holds only until the list next changes.
  return fingers_.back();
}

// Looks only at the list of fingers, so a control disabled since the press can still be released.
bool TouchDriver::Lift(std::string_view name) {
  Finger* finger = FingerOn(name);
  if (!finger) return false;
  // Must precede the erase, which invalidates the pointer.
  engine_.System<UiInput>().PointerUp(finger->point, finger->id);
  std::erase_if(fingers_, [&](const Finger& f) { return f.control == name; });
  return true;
}

}  // namespace Platform
