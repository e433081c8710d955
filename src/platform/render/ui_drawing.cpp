/*
 * Walks the root canvases and their graphics in draw order and turns each widget into overlay
 * calls. DrawUi settles what is common to all widgets (rect, colour, clip) and then picks a path
 * by the widget's actual type. Images go on to a flat rect, nine slices or a single textured quad,
 * texts to the overlay's own text drawing. Pictures named by path come from the renderer's
 * UiPictures cache, while one set at run time takes precedence over the path.
 */
#include "platform/render/ui_drawing.h"

#include <algorithm>

#include "platform/assets/resources.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {

std::shared_ptr<const Texture> UiPictures::Get(const std::string& resourcePath) {
  // An empty path means no picture, so it is neither looked up nor stored.
  if (resourcePath.empty()) return nullptr;
  if (auto found = loaded_.find(resourcePath); found != loaded_.end()) return found->second;
  auto texture = Resources::LoadTexture(resourcePath);
  loaded_[resourcePath] = texture;
  return texture;
}

namespace {

ScreenRect ToScreen(const Rect& rect) {
  return {rect.min.x, rect.min.y, rect.width(), rect.height()};
}

// Translates the widget's integer fillOrigin, whose meaning depends on the fill method, into a
// named edge. For the two straight methods 1 is the far edge (right or top) and every other value
// the near one.
OverlayFill FillOf(const Image& image) {
  using Origin = OverlayFill::Origin;
  OverlayFill fill;
  fill.amount = image.fillAmount();
  fill.clockwise = image.fillClockwise;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      fill.method = OverlayFill::Method::Horizontal;
      fill.origin = image.fillOrigin == 1 ? Origin::Right : Origin::Left;
      break;
    case FillMethod::Vertical:
      fill.method = OverlayFill::Method::Vertical;
      fill.origin = image.fillOrigin == 1 ? Origin::Top : Origin::Bottom;
      break;
    case FillMethod::Radial360: {
      fill.method = OverlayFill::Method::Radial360;
      constexpr Origin kRadialOrigins[] = {Origin::Bottom, Origin::Right, Origin::Top,
                                           Origin::Left};
      // The clamp keeps the array index valid for out-of-range values: 7 is read as 3, so Left.
      fill.origin = kRadialOrigins[std::clamp(image.fillOrigin, 0, 3)];
      break;
    }
  }
  return fill;
}

// The largest rect of the picture's shape centred in `rect`.
ScreenRect FitAspect(const ScreenRect& rect, const Texture& picture) {
  const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
  ScreenRect fitted = rect;
  // Compares the shapes to find which side limits the size. A square picture in a 200 x 100 rect
  // has 2 > 1, so the width becomes 100 and x moves by 50. The floor on the height avoids a
  // division by zero.
  if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
    fitted.width = rect.height * aspect;
    fitted.x += (rect.width - fitted.width) * 0.5f;
  } else {
    fitted.height = rect.width / aspect;
    fitted.y += (rect.height - fitted.height) * 0.5f;
  }
  return fitted;
}

// Nine parts: corners at their own size (never more than half the rect), edges stretched along
// one axis, the middle along both. Pictures are square-cornered, so one border serves x and y.
void DrawSliced(const std::shared_ptr<const Texture>& picture, const ScreenRect& rect,
                float pictureBorder, float screenBorder, const glm::vec4& color, Overlay& overlay) {
  // Half the shorter side is the limit at which opposite corners meet. In a 100 x 30 rect a border
  // of 20 is cut to 15, leaving a middle row of height 0.
  const float side = std::min(rect.width, rect.height) * 0.5f;
  const float b = std::min(screenBorder, side);
  // The border as a fraction of the picture: 16 pixels of 64 give 0.25. The cap of 0.5 stops the
  // cuts at u and 1 - u from crossing.
  const float u = std::min(pictureBorder / static_cast<float>(picture->width), 0.5f);
  const float v = std::min(pictureBorder / static_cast<float>(picture->height), 0.5f);
  // The four cut positions on each axis. Screen and picture arrays share their indices, so part
  // (row, column) takes its pixels from the cell with the same numbers.
  const float xs[4] = {rect.x, rect.x + b, rect.xMax() - b, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + b, rect.yMax() - b, rect.yMax()};
  const float us[4] = {0.0f, u, 1.0f - u, 1.0f};
  const float vs[4] = {0.0f, v, 1.0f - v, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const ScreenRect part{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
      // Drops the empty middle parts that remain when the corners take up the whole width or
      // height.
      if (part.width <= 0.0f || part.height <= 0.0f) continue;
      const ScreenRect uv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
      overlay.DrawTexture(picture, part, color, {}, uv);
    }
  }
}

void DrawImage(const Image& image, const RectTransform& rectTransform, const ScreenRect& rect,
               const glm::vec4& color, Overlay& overlay, UiPictures& pictures) {
  auto picture = image.runtimeSprite ? image.runtimeSprite : pictures.Get(image.sprite);
  // Reached when no sprite is named and also when loading gave null; the fill still applies to the
  // plain rect.
  if (!picture) {
    overlay.DrawRect(rect, color, FillOf(image));
    return;
  }
  // A NaN or negative border (a broken scene value) draws the picture whole.
  const bool sliced = image.sliceBorder > 0.0f && image.slicePixelsPerUnit > 0.0f &&
                      image.fillAmount() >= 1.0f && !image.preserveAspect;
  // DrawSliced has no fill and covers the whole rect, so partly filled and aspect-preserving
  // images have to take the path below.
  if (sliced) {
    // Picture pixels to screen size: a border of 20 at 2 pixels per unit and a world scale of 3 is
    // 30 wide on screen.
    const float screenBorder =
        image.sliceBorder / image.slicePixelsPerUnit * rectTransform.WorldScale().y;
    DrawSliced(picture, rect, image.sliceBorder, screenBorder, color, overlay);
    return;
  }
  const ScreenRect shown = image.preserveAspect ? FitAspect(rect, *picture) : rect;
  overlay.DrawTexture(std::move(picture), shown, color, FillOf(image));
}

void DrawText(const Text& text, const RectTransform& rectTransform, const ScreenRect& rect,
              const glm::vec4& color, Overlay& overlay) {
  if (text.text.empty()) return;
  TextStyle style;
  // The font size is scaled like the slice border, by the vertical world scale, so text grows with
  // its canvas.
  style.fontSize = static_cast<float>(text.fontSize) * rectTransform.WorldScale().y;
  style.color = color;
  // Both enumerations list the nine placements in the same order.
  style.alignment = static_cast<TextAlignment>(static_cast<int>(text.alignment));
  style.wrap = true;
  // With no font named, fontFile stays empty and the style's default face is used.
  if (!text.font.empty()) style.fontFile = Resources::Root() / (text.font + ".ttf");
  overlay.DrawText(text.text, rect, style);
}

}  // namespace

void DrawUi(Engine& engine) {
  Renderer& renderer = engine.System<Renderer>();
  Overlay& overlay = renderer.overlay();
  for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder(engine)) {
    for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) {
      const RectTransform* rectTransform = graphic->rectTransform();
      if (!rectTransform) continue;
      const glm::vec4 color = graphic->DrawColor();
      // Both skips come before PushClip, so they cannot leave a clip on the overlay's stack. An
      // early exit added below this point would have to pop it first.
      if (color.w <= 0.0f) continue;
      const ScreenRect rect = ToScreen(rectTransform->GetWorldRect());
      const std::optional<Rect> clip = RectMask::ClipRectAt(graphic->gameObject());
      if (clip) overlay.PushClip(ToScreen(*clip));
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        DrawImage(*image, *rectTransform, rect, color, overlay, renderer.uiPictures());
      } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
        auto picture =
            raw->runtimeTexture ? raw->runtimeTexture : renderer.uiPictures().Get(raw->texture);
        // A RawImage with no picture draws nothing, whereas an Image falls back to a coloured
        // rect.
        if (picture) overlay.DrawTexture(std::move(picture), rect, color);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawText(*text, *rectTransform, rect, color, overlay);
      }
      // A plain Graphic is an invisible tap area: nothing to draw.
      if (clip) overlay.PopClip();
    }
  }
}

}  // namespace Platform
