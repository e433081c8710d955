#pragma once
// The base of everything a canvas draws (Image, RawImage, Text), and what taps hit. A plain
// Graphic draws nothing: on its own it is an invisible tap area.
//
// For the renderer: draw active, enabled graphics of a canvas in Canvas::GraphicsInDrawOrder,
// over RectTransform::GetWorldRect (screen pixels, y up), in DrawColor(), clipped to
// RectMask::ClipRectAt.

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Platform {

class RectTransform;

class Graphic : public Component {
  COMPONENT(Graphic, Component)

 public:
  glm::vec4 color{1.0f};  // RGBA 0..1
  // Takes taps (and so hides what lies behind it from them).
  bool raycastTarget = true;
  // Set by a widget's colour transition (Selectable); white otherwise. Run time only.
  glm::vec4 tintColor{1.0f};

  // Operations for event lists.
  void SetAlpha(float alpha) { color.w = alpha; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }

  // color × tintColor, its alpha multiplied by the enclosing canvas groups' alpha.
  glm::vec4 DrawColor() const;
  RectTransform* rectTransform() const;
};

}  // namespace Platform
