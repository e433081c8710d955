#pragma once
// A running engine with a 1280 x 720 screen, and builders for small UI trees. Rects are given
// in canvas units from the canvas's lower left corner (pinned anchors at (0, 0)).

#include <string>

#include "../core/engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"

namespace Platform::Testing {

class UiTest : public EngineTest {
 protected:
  UiTest() { SetScreen(1280, 720); }

  void SetScreen(int width, int height) {
    engine().display().width = width;
    engine().display().height = height;
  }
  UiInput& ui() { return engine().System<UiInput>(); }

  GameObject& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    GameObject& object = engine().CreateObject(std::move(name));
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }
  GameObject& MakeChild(GameObject& parent, std::string name) {
    GameObject& child = engine().CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
  }
  // A child pinned at `rect` (canvas units inside the parent, from its lower left).
  GameObject& MakeRect(GameObject& parent, std::string name, Rect rect) {
    GameObject& child = MakeChild(parent, std::move(name));
    RectTransform& t = child.AddComponent<RectTransform>();
    t.anchorMin = t.anchorMax = glm::vec2(0.0f);
    t.pivot = glm::vec2(0.0f);
    t.anchoredPosition = rect.min;
    t.sizeDelta = rect.size();
    return child;
  }
  Image& MakeImage(GameObject& parent, std::string name, Rect rect) {
    return MakeRect(parent, std::move(name), rect).AddComponent<Image>();
  }
  // An image with a button on it that counts its clicks.
  Button& MakeButton(GameObject& parent, std::string name, Rect rect, int* clicks = nullptr) {
    GameObject& object = MakeRect(parent, std::move(name), rect);
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    if (clicks) button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
  static glm::vec2 CenterOf(const Component& c) {
    return c.gameObject().GetComponent<RectTransform>()->GetWorldRect().center();
  }
  // Taps and lets the input phase deliver it.
  void TapAt(glm::vec2 point) {
    ui().Tap(point);
    Step();
  }
};

}  // namespace Platform::Testing
