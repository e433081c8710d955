#pragma once
// 2D drawing over the scene for the user interface: filled rectangles, pictures, partly filled
// images and text. Calls made during a frame queue up and are drawn after the 3D scene, in
// call order (later calls on top); the queue empties every frame. Coordinates are screen
// pixels, origin at the bottom left, y up. Works without a display: nothing is then drawn,
// but MeasureText still answers (layouts can be computed headless).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/texture.h"
#include "platform/render/font.h"
#include "platform/render/screen_rect.h"
#include "platform/render/text_layout.h"

namespace Platform {

// How an image is partly shown: Horizontal from the left or right edge, Vertical from the
// bottom or top, Radial360 sweeping round the centre from the given edge's midpoint.
struct OverlayFill {
  enum class Method { Horizontal, Vertical, Radial360 };
  enum class Origin { Left, Right, Bottom, Top };

  Method method = Method::Horizontal;
  float amount = 1.0f;  // 0..1 of the picture shown
  Origin origin = Origin::Left;
  bool clockwise = true;  // Radial360 only
};

struct OverlayVertex {
  glm::vec2 position;  // screen pixels
  glm::vec2 uv;        // texture coordinates, v down (row 0 of the picture at v = 0)
  glm::vec4 color;
};

// A run of triangles that share one picture and one clip rectangle.
struct OverlayBatch {
  std::shared_ptr<const Texture> texture;
  std::optional<ScreenRect> clip;
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;
};

class Overlay {
 public:
  explicit Overlay(FontLibrary& fonts);

  // ---- Drawing (this frame) ----
  void DrawRect(const ScreenRect& rect, const glm::vec4& color, const OverlayFill& fill = {});
  // `uvRect` picks the part of the picture shown, 0..1 with the origin at its bottom left.
  void DrawTexture(std::shared_ptr<const Texture> texture, const ScreenRect& rect,
                   const glm::vec4& tint = {1, 1, 1, 1}, const OverlayFill& fill = {},
                   const ScreenRect& uvRect = {0, 0, 1, 1});
  void DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style);
  // Plain coloured triangles, three vertices each (debug drawing).
  void DrawTriangles(const std::vector<OverlayVertex>& triangles);
  // Until the matching PopClip, draws show only inside `rect` (and inside any outer clip).
  void PushClip(const ScreenRect& rect);
  void PopClip();

  // ---- Measuring ----
  // The size the text takes: unwrapped when wrapWidth <= 0, else broken to that width. Zero
  // for empty text or when the font cannot be read.
  glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);

  // ---- For the renderer ----
  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<OverlayBatch>& batches() const { return batches_; }
  // Forgets the frame's drawing; clips must be balanced by then.
  void Clear();
  FontLibrary& fonts() { return fonts_; }

 private:
  void AddTriangles(const std::shared_ptr<const Texture>& texture,
                    const std::vector<OverlayVertex>& triangles);
  const FontAtlas* Atlas(const TextStyle& style);

  FontLibrary& fonts_;
  std::shared_ptr<const Texture> white_;
  std::vector<OverlayVertex> vertices_;
  std::vector<OverlayBatch> batches_;
  std::vector<ScreenRect> clips_;
};

// The filled part of a rectangle as triangles (three vertices each), in screen pixels, with
// the matching point of `uvRect` (origin bottom left, v up) for each vertex.
struct FillPoint {
  glm::vec2 position;
  glm::vec2 uv;
};
std::vector<FillPoint> FillTriangles(const ScreenRect& rect, const ScreenRect& uvRect,
                                     const OverlayFill& fill);

}  // namespace Platform
