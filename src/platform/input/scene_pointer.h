#pragma once
// Presses on the world: a finger or mouse press that no UI element takes (a press on the look
// pad counts too, it lies over the world) is cast as a ray from the main camera through the
// touch point; the first solid collider hit gets OnMouseDown on its object's components, and
// the same object gets OnMouseUp when that pointer goes up, wherever it is by then. Triggers
// and the "Ignore Raycast" layer are not pressed.
//
// UiInput hands it the presses and releases it does not keep for itself; the desktop mapping
// hands it the clicks made while the cursor is locked for looking, at the screen's centre.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace Platform {

class ScenePointer final : public EngineSystem {
 public:
  explicit ScenePointer(Engine& engine);

  // A press by pointer `pointerId` at a screen point (pixels, origin bottom left).
  void Press(int pointerId, glm::vec2 screenPoint);
  // That pointer went up: the object it pressed, if any, gets its release.
  void Release(int pointerId);
  // The object pointer `pointerId` holds pressed; null when none.
  GameObject* Pressed(int pointerId) const;

 private:
  struct Held {
    int pointerId = 0;
    Ref<GameObject> object;
  };

  Engine& engine_;
  std::vector<Held> held_;
  Subscription onPress_;
  Subscription onRelease_;
};

}  // namespace Platform
