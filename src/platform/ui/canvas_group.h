#pragma once
// Opacity and input switches for a whole UI subtree. Groups nest: alphas multiply, and any
// enclosing group that is not interactable (or does not block raycasts) switches that off for
// everything below, up to a group that ignores its parents. Disabled groups have no effect.
//
// A graphic under a group that blocks raycasts takes taps even at alpha 0 (a fade overlay
// swallows touches that way); one under a non-blocking group lets them through. Widgets under a
// non-interactable group still take taps (so nothing behind them does) but ignore them.

#include "platform/core/component.h"

namespace Platform {

class GameObject;

class CanvasGroup : public Component {
  COMPONENT(CanvasGroup, Component)

 public:
  float alpha = 1.0f;  // 0..1, multiplies the opacity of everything below
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Operations for event lists.
  void SetAlpha(float value) { alpha = value; }
  void SetInteractable(bool value) { interactable = value; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  // This group combined with the groups enclosing it.
  float EffectiveAlpha() const;
  bool IsInteractableInHierarchy() const;
  bool BlocksRaycastsInHierarchy() const;

  // The combined effect of the groups on `object` and its ancestors (1 / true when none).
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace Platform
