/*
 * Finds what part of the screen an object may show in by walking up its ancestors, itself
 * included, and intersecting the masks it meets.
 */
#include "platform/ui/rect_mask.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void RectMask::Reflect(TypeBuilder<RectMask>&) {}

std::optional<Rect> RectMask::ClipRectAt(const GameObject& object) {
  std::optional<Rect> clip;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& owner = t->gameObject();
    const RectMask* mask = owner.GetComponent<RectMask>();
    const RectTransform* rect = owner.GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rect) continue;
    const Rect r = rect->GetWorldRect();
    if (!clip) {
      clip = r;
    } else {
      clip->min = glm::max(clip->min, r.min);
      // Masks that do not overlap collapse to zero size, not to an inverted rect: x spans 0..10
      // and 20..30 give min 20, max 20, which contains no point.
      clip->max = glm::max(clip->min, glm::min(clip->max, r.max));
    }
  }
  return clip;
}

bool RectMask::IsVisibleAt(const GameObject& object, glm::vec2 screenPoint) {
  const std::optional<Rect> clip = ClipRectAt(object);
  return !clip || clip->Contains(screenPoint);
}

}  // namespace Platform
