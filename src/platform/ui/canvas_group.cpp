/*
 * Combines the groups on an object and its ancestors into one opacity and two input switches. The
 * three static queries each hand a visitor to the same upward walk, and the member versions start
 * that walk at the group's own object. Nothing is cached, so a changed group counts from the next
 * query.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {

// Calls `visit` for each enabled group from `object` upwards, stopping after a group that
// ignores its parents or when `visit` returns false.
template <class Visit>
void ForEachGroupAt(const GameObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      // Only noted here, so that other groups on the same object are still visited before the walk
      // ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha, "0..1, default 1")
      .Field("interactable", &CanvasGroup::interactable, "default true")
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, "default true")
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, "default false")
      .Operation("SetAlpha", &CanvasGroup::SetAlpha)
      .Operation("SetInteractable", &CanvasGroup::SetInteractable)
      .Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

float CanvasGroup::EffectiveAlpha() const {
  // A disabled group is skipped by the walk, so its own alpha is then left out.
  return AlphaAt(gameObject());
}

bool CanvasGroup::IsInteractableInHierarchy() const {
  return InteractableAt(gameObject());
}

bool CanvasGroup::BlocksRaycastsInHierarchy() const {
  return BlocksRaycastsAt(gameObject());
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float result = 1.0f;
  ForEachGroupAt(object, [&](const CanvasGroup& group) {
    // Clamping each factor first keeps an alpha of 3 from cancelling a parent's 0.5.
    result *= std::clamp(group.alpha, 0.0f, 1.0f);
    return true;
  });
  return result;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool result = true;
  ForEachGroupAt(object, [&](const CanvasGroup& group) {
    // Returning false ends the walk at the first group that switches input off, so no group
    // further up can overwrite the answer.
    result = group.interactable;
    return result;
  });
  return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool result = true;
  ForEachGroupAt(object, [&](const CanvasGroup& group) {
    result = group.blocksRaycasts;
    return result;
  });
  return result;
}

}  // namespace Platform
