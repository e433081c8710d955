#pragma once
// Clips everything below it to its rect: drawing (the renderer scissors to ClipRectAt) and
// taps (a point outside the mask never reaches the masked graphics). A scroll area's viewport
// carries one.

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace Platform {

class GameObject;

class RectMask : public Component {
  COMPONENT(RectMask, Component)

 public:
  // The screen rect that `object` is clipped to by the enabled masks on it and its ancestors;
  // nothing when no mask applies.
  static std::optional<Rect> ClipRectAt(const GameObject& object);
  // True when no mask hides `screenPoint` from `object`.
  static bool IsVisibleAt(const GameObject& object, glm::vec2 screenPoint);
};

}  // namespace Platform
