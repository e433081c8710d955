#pragma once
// The player scene with the game's on-screen controls on a 1280 x 720 screen ("Joystick",
// "Touchpad", "Sprint", "Jump", "Crouch", "Interact") and fingers to drive them.

#include <string>

#include "gameplay/player/first_person_player_input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_driver.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/ui/canvas.h"
#include "player_fixture.h"

namespace PlayerTesting {

using Platform::RectTransform;

class PlayerInputTest : public PlayerScene {
 protected:
  PlayerInputTest() : fingers(engine()) {
    engine().display().width = 1280;
    engine().display().height = 720;
    GameObject& canvas = engine().CreateObject("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    canvas.AddComponent<RectTransform>();
    Place(canvas, "Joystick", {100, 100}, {200, 200}).AddComponent<Platform::TouchJoystick>();
    Place(canvas, "Touchpad", {640, 0}, {640, 720}).AddComponent<Platform::TouchPad>();
    float x = 20.0f;
    for (const char* name : {"Sprint", "Jump", "Crouch", "Interact"}) {
      Place(canvas, name, {x, 600}, {100, 100}).AddComponent<Platform::TouchButton>();
      x += 120.0f;
    }
  }

  // A touchable control at `at` (canvas pixels from the lower left) of `size`.
  GameObject& Place(GameObject& canvas, const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject& object = engine().CreateObject(name);
    object.transform().SetParent(&canvas.transform(), false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    object.AddComponent<Platform::Image>();
    return object;
  }

  // The prefab's player reading these controls.
  FirstPersonPlayerInput& MakeInputPlayer() {
    Platform::Engine::LoadBatch batch(engine());
    MakePlayer();
    input->SetEnabled(true);
    return *input;
  }

  Platform::TouchDriver fingers;
};

}  // namespace PlayerTesting
