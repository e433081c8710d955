#pragma once
// A 1280 x 720 screen (canvas units are pixels) with the game's on-screen controls:
//   "Joystick"  rect (100, 100)-(300, 300): centre (200, 200), radius 100, knob "Knob"
//   "Touchpad"  rect (640, 0)-(1280, 720)
//   "Sprint", "Jump", "Crouch", "Interact"  100 x 100 buttons along the top left

#include <string>

#include "../ui/ui_fixture.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"

namespace Platform::Testing {

class TouchTest : public UiTest {
 protected:
  static constexpr glm::vec2 kStickCentre{200.0f, 200.0f};
  static constexpr glm::vec2 kPadCentre{960.0f, 360.0f};

  TouchTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& stickObject = MakeRect(canvas, "Joystick", {{100, 100}, {300, 300}});
    stickObject.AddComponent<Image>();
    stick = &stickObject.AddComponent<TouchJoystick>();
    GameObject& knobObject = MakeRect(stickObject, "Knob", {{75, 75}, {125, 125}});
    knobObject.AddComponent<Image>();
    knob = knobObject.GetComponent<RectTransform>();
    // The knob's anchored position is measured from the stick's centre.
    knob->anchorMin = knob->anchorMax = knob->pivot = glm::vec2(0.5f);
    knob->anchoredPosition = glm::vec2(0.0f);
    stick->handle = Ref<RectTransform>(knob);

    GameObject& padObject = MakeRect(canvas, "Touchpad", {{640, 0}, {1280, 720}});
    padObject.AddComponent<Image>().color.w = 0.0f;
    pad = &padObject.AddComponent<TouchPad>();

    float x = 20.0f;
    for (const char* name : {"Sprint", "Jump", "Crouch", "Interact"}) {
      GameObject& object = MakeRect(canvas, name, {{x, 600}, {x + 100, 700}});
      object.AddComponent<Image>();
      object.AddComponent<TouchButton>();
      x += 120.0f;
    }
  }

  TouchButton& ButtonNamed(const std::string& name) {
    return *engine().Find(name)->GetComponent<TouchButton>();
  }
  static glm::vec2 CentreOf(const Component& c) { return CenterOf(c); }

  TouchJoystick* stick = nullptr;
  RectTransform* knob = nullptr;
  TouchPad* pad = nullptr;
};

}  // namespace Platform::Testing
