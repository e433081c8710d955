/*
 * Keeps the fill amount within 0..1 on both ways in: the setter clamps what it stores, and the
 * getter clamps again because reflection writes the field directly.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {
// NaN is caught first because its comparisons are all false, so std::clamp would hand it back
// unchanged. An input of 1.7 gives 1, and -0.2 gives 0.
float Clamp01(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void Image::Reflect(TypeBuilder<Image>& type) {
  type.Field("sprite", &Image::sprite, "resource path, empty for a plain colour")
      .Field("fillMethod", &Image::fillMethod, "default Horizontal")
      .Field("fillOrigin", &Image::fillOrigin, "default 0 (left / bottom)")
      .Field("fillClockwise", &Image::fillClockwise, "default true")
      .Field("fillAmount", &Image::fillAmount_, "0..1, default 1")
      .Field("preserveAspect", &Image::preserveAspect, "default false")
      .Field("sliceBorder", &Image::sliceBorder, "picture pixels; 0 for no slicing")
      .Field("slicePixelsPerUnit", &Image::slicePixelsPerUnit, "default 1")
      .Operation("SetFillAmount", &Image::SetFillAmount);
}

// Read through the clamp too: a scene file may hold any number.
float Image::fillAmount() const {
  return Clamp01(fillAmount_);
}

void Image::SetFillAmount(float value) {
  fillAmount_ = Clamp01(value);
}

}  // namespace Platform
