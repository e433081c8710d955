#include "platform/input/desktop_touch_input.h"

#include "platform/input/scene_pointer.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_controls.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_input.h"

namespace Platform {

DesktopTouchInput::DesktopTouchInput(Engine& engine) : engine_(engine) {
  // UiInput first, so the mouse on the controls is handled before the keys are applied.
  engine_.System<UiInput>();
}

const InputState* DesktopTouchInput::input() const {
  if (override_) return override_;
  const Renderer* renderer = engine_.FindSystem<Renderer>();
  return renderer ? &renderer->input() : nullptr;
}

void DesktopTouchInput::SetCursorLocked(bool locked) {
  cursorLocked_ = locked;
  if (Renderer* renderer = engine_.FindSystem<Renderer>()) {
    if (auto* window = dynamic_cast<Window*>(renderer->display())) window->SetCursorLocked(locked);
  }
}

void DesktopTouchInput::OnInput() {
  const InputState* state = input();
  if (!enabled || !state) {
    if (driving_) LetGo();
    return;
  }
  Apply(*state);
}

void DesktopTouchInput::Apply(const InputState& input) {
  driving_ = true;
  const glm::vec2 centre{engine_.display().width * 0.5f, engine_.display().height * 0.5f};
  const bool looking = IsLookPadAt(centre);
  // Only motion made while locked looks: not the move that brought the pointer to the click.
  const bool wasLocked = cursorLocked_;
  if (cursorLocked_ && (input.IsKeyPressed(KeyCode::Escape) || !looking)) {
    SetCursorLocked(false);
  } else if (!cursorLocked_ && looking && input.IsMouseButtonPressed(MouseButton::Left)) {
    const glm::vec2 click = input.mousePosition();
    if (!engine_.System<UiInput>().IsPointerOverUi(click) || IsLookPadAt(click)) {
      SetCursorLocked(true);
    }
  }

  // While looking, the mouse points where the crosshair is: a click presses the world there.
  if (wasLocked && cursorLocked_) {
    ScenePointer& world = engine_.System<ScenePointer>();
    if (input.IsMouseButtonPressed(MouseButton::Left)) world.Press(UiInput::kMousePointer, centre);
    if (input.IsMouseButtonReleased(MouseButton::Left) &&
        !input.IsMouseButtonDown(MouseButton::Left)) {
      world.Release(UiInput::kMousePointer);
    }
  }

  // A key pressed and let go within one frame still holds for that frame: a quick tap counts.
  const auto held = [&input](KeyCode key) {
    return input.IsKeyDown(key) || input.IsKeyPressed(key);
  };
  if (TouchJoystick* stick = TouchControls::Joystick(engine_, kJoystick)) {
    glm::vec2 value{0.0f};
    if (held(KeyCode::D)) value.x += 1.0f;
    if (held(KeyCode::A)) value.x -= 1.0f;
    if (held(KeyCode::W)) value.y += 1.0f;
    if (held(KeyCode::S)) value.y -= 1.0f;
    // Diagonals are as long as straight pulls, as on the stick.
    if (glm::length(value) > 1.0f) value = glm::normalize(value);
    stick->SetDesktopValue(value);
  }
  if (TouchPad* pad = TouchControls::Pad(engine_, kTouchpad)) {
    if (wasLocked && cursorLocked_ && input.mouseDelta() != glm::vec2(0.0f)) {
      pad->AddDesktopDelta(input.mouseDelta());
    }
  }
  for (const ButtonKey& mapping : kButtonKeys) {
    TouchButton* button = TouchControls::Button(engine_, mapping.control);
    if (!button) continue;
    button->SetDesktopHeld(held(mapping.key) || held(mapping.alternative));
  }
}

bool DesktopTouchInput::IsLookPadAt(glm::vec2 screenPoint) const {
  const TouchPad* pad = TouchControls::Pad(engine_, kTouchpad);
  const Graphic* hit = pad ? engine_.System<UiInput>().Raycast(screenPoint) : nullptr;
  return hit && &hit->gameObject() == &pad->gameObject();
}

void DesktopTouchInput::LetGo() {
  driving_ = false;
  if (TouchJoystick* stick = TouchControls::Joystick(engine_, kJoystick)) {
    stick->SetDesktopValue(glm::vec2(0.0f));
  }
  for (const ButtonKey& mapping : kButtonKeys) {
    if (TouchButton* button = TouchControls::Button(engine_, mapping.control)) {
      button->SetDesktopHeld(false);
    }
  }
}

}  // namespace Platform
