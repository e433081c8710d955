#pragma once
// A picture (or a plain colour) stretched over its rect, optionally only partly filled: a
// progress bar or a radial timer. The renderer draws `runtimeSprite` when set, otherwise the
// picture at `sprite`, otherwise a solid rect of the colour.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/texture.h"
#include "platform/reflect/enum_traits.h"
#include "platform/ui/graphic.h"

namespace Platform {

// How a partly filled image is cut. The numbers are the stored values.
enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

template <>
struct EnumTraits<FillMethod> {
  static constexpr std::array entries{EnumEntry<FillMethod>{FillMethod::Horizontal, "Horizontal"},
                                      EnumEntry<FillMethod>{FillMethod::Vertical, "Vertical"},
                                      EnumEntry<FillMethod>{FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
  COMPONENT(Image, Graphic)

 public:
  // Resource path of the picture (a .png under Resources, without the extension); empty for a
  // plain colour.
  std::string sprite;
  // A picture set in code (a loaded logo, a video frame); drawn instead of `sprite`. Not saved.
  std::shared_ptr<const Texture> runtimeSprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360 only
  // Draw the picture at its own aspect ratio, centred in the rect.
  bool preserveAspect = false;
  // Nine-slice drawing for buttons and panels of any size: the picture's corners, this many of
  // its pixels square, keep their size; its edges and middle stretch. 0 stretches it whole.
  float sliceBorder = 0.0f;
  // Picture pixels per canvas unit for the corners: 2 draws a 40-pixel corner 20 units wide.
  float slicePixelsPerUnit = 1.0f;

  // The visible part, 0..1; 1 (the default) draws the whole image.
  float fillAmount() const;
  // Clamped to 0..1 (a NaN counts as 0).
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace Platform
