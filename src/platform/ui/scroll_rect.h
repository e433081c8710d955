#pragma once
// A scroll area: `content` (usually a child of `viewport`, which carries a RectMask) moves
// under the viewport when dragged or scrolled with the wheel, along the enabled axes. Content
// stays covering the viewport (no elastic overshoot, no inertia); along an axis where the
// content is smaller than the viewport it does not move.
//
// Drags start on any graphic inside the area that is not itself dragged (a slider): a press on
// a button that moves farther than the drag threshold becomes a scroll and clicks nothing.

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/ui/rect.h"

namespace Platform {

class RectTransform;

class ScrollRect : public Component {
  COMPONENT(ScrollRect, Component)

 public:
  Ref<RectTransform> content;
  // The visible window; this object's own rect when none is set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 20.0f;  // canvas units per wheel step
  // Runs with the normalized position after each move.
  EventList<glm::vec2> onValueChanged;

  // Operations for event lists.
  void SetHorizontal(bool value) { horizontal = value; }
  void SetVertical(bool value) { vertical = value; }

  // Where the viewport is over the content, per axis: 0 shows the content's left / bottom
  // edge, 1 its right / top edge. 0 along an axis where the content fits.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  bool isDragging() const { return dragging_; }

 private:
  friend class UiInput;
  void BeginDrag(glm::vec2 screenPoint);
  void Drag(glm::vec2 screenPoint);
  void EndDrag() { dragging_ = false; }
  // Wheel steps; y > 0 scrolls away from the user (towards the content's top).
  void Scroll(glm::vec2 steps);

  Rect ViewportRect() const;
  // Moves the content by a screen distance along the enabled axes, kept covering the viewport.
  void MoveContent(glm::vec2 screenDelta);

  bool dragging_ = false;
  // The content follows the pointer from where both were when the drag began.
  glm::vec2 dragStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
};

}  // namespace Platform
