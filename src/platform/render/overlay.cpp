/*
 * Turns rectangles, pictures and text into tinted, textured triangles and gathers them in one
 * vertex list, cut into batches that share a texture and a clip. Draws that yield triangles end in
 * AddTriangles, which extends the last batch or opens a new one, so drawing order is kept. Plain
 * shapes use a white pixel as their texture and so take the same path as pictures. Each PushClip
 * needs its PopClip before Clear empties the lists for the next frame. Positions count y upwards.
 */
#include "platform/render/overlay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace Platform {

namespace {

// White times the tint is the tint itself. Overlay makes this texture once, so neighbouring plain
// shapes can share a batch.
std::shared_ptr<const Texture> MakeWhite() {
  auto white = std::make_shared<Texture>();
  white->width = 1;
  white->height = 1;
  white->rgba = {255, 255, 255, 255};
  white->path = "white";
  return white;
}

// The point of the rectangle's boundary in direction `angle` (radians) from its centre.
glm::vec2 BoundaryPoint(const ScreenRect& rect, float angle) {
  const glm::vec2 direction{std::cos(angle), std::sin(angle)};
  const glm::vec2 half = rect.size() * 0.5f;
  // The ray leaves through the side it meets first, so the shorter distance wins. A component near
  // zero never reaches its sides and is skipped to avoid a huge quotient; sine and cosine cannot
  // both be that small, so the starting value is always replaced.
  float reach = std::numeric_limits<float>::max();
  if (std::abs(direction.x) > 1e-6f) reach = std::min(reach, half.x / std::abs(direction.x));
  if (std::abs(direction.y) > 1e-6f) reach = std::min(reach, half.y / std::abs(direction.y));
  return rect.center() + direction * reach;
}

// Angles run counter-clockwise from the right with y up, which puts Top at a quarter turn.
float OriginAngle(OverlayFill::Origin origin) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (origin) {
    case OverlayFill::Origin::Right:
      return 0.0f;
    case OverlayFill::Origin::Top:
      return pi * 0.5f;
    case OverlayFill::Origin::Left:
      return pi;
    case OverlayFill::Origin::Bottom:
      return pi * 1.5f;
  }
  return 0.0f;
}

void AddQuad(std::vector<FillPoint>& out, const ScreenRect& r, const ScreenRect& uvRect,
             const ScreenRect& whole) {
  const auto point = [&](float x, float y) {
    const glm::vec2 p{x, y};
    // Texture coordinates follow the place within `whole`, not within `r`, so a partial fill crops
    // the picture instead of squeezing it: the left quarter of the rectangle shows the left
    // quarter of uvRect.
    const glm::vec2 t = (p - whole.min()) / glm::max(whole.size(), glm::vec2(1e-6f));
    return FillPoint{p, uvRect.min() + t * uvRect.size()};
  };
  const FillPoint a = point(r.x, r.y), b = point(r.xMax(), r.y), c = point(r.xMax(), r.yMax()),
                  d = point(r.x, r.yMax());
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<FillPoint> FillTriangles(const ScreenRect& rect, const ScreenRect& uvRect,
                                     const OverlayFill& fill) {
  std::vector<FillPoint> out;
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return out;
  // A full fill is the same plain quad for each method, so a complete radial fill needs no fan.
  if (amount >= 1.0f) {
    AddQuad(out, rect, uvRect, rect);
    return out;
  }
  switch (fill.method) {
    case OverlayFill::Method::Horizontal: {
      ScreenRect part = rect;
      part.width = rect.width * amount;
      // The filled part keeps touching the right edge: x 10, width 100 and amount 0.25 give x =
      // 110 - 25 = 85. Any other origin fills from the left.
      if (fill.origin == OverlayFill::Origin::Right) part.x = rect.xMax() - part.width;
      AddQuad(out, part, uvRect, rect);
      return out;
    }
    case OverlayFill::Method::Vertical: {
      ScreenRect part = rect;
      part.height = rect.height * amount;
      // Top makes the part hang from the upper edge; any other origin lets it rise from the
      // bottom.
      if (fill.origin == OverlayFill::Origin::Top) part.y = rect.yMax() - part.height;
      AddQuad(out, part, uvRect, rect);
      return out;
    }
    case OverlayFill::Method::Radial360: {
      // A fan round the centre; its rim follows the rectangle's edges, so the corners inside
      // the sweep are rim points too.
      const float sign = fill.clockwise ? -1.0f : 1.0f;
      const float start = OriginAngle(fill.origin);
      const float sweep = amount * 2.0f * std::numbers::pi_v<float>;
      // These are distances along the sweep from its start, not absolute angles, so both
      // directions can be sorted and compared alike.
      std::vector<float> angles{0.0f};
      const glm::vec2 half = rect.size() * 0.5f;
      const float cornerAngles[] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                    std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
      for (const float corner : cornerAngles) {
        // How far along the sweep this corner lies, 0..2 pi.
        float along = sign * (corner - start);
        // fmod keeps the sign, so a negative remainder gets a full turn added. On a square,
        // clockwise from Top, the top right corner gives -(pi/4 - pi/2) = pi/4, and the top left
        // gives -pi/4, which becomes 7 pi/4. A quarter fill sweeps pi/2 and takes in only the
        // first.
        along = std::fmod(along, 2.0f * std::numbers::pi_v<float>);
        if (along < 0) along += 2.0f * std::numbers::pi_v<float>;
        // Corners exactly at either end are left out, since they would repeat an end point and add
        // an empty triangle.
        if (along > 0.0f && along < sweep) angles.push_back(along);
      }
      angles.push_back(sweep);
      std::sort(angles.begin(), angles.end());
      const auto point = [&](glm::vec2 p) {
        // The division needs no guard here: rectangles without width or height returned at the
        // top.
        const glm::vec2 t = (p - rect.min()) / rect.size();
        return FillPoint{p, uvRect.min() + t * uvRect.size()};
      };
      const FillPoint centre = point(rect.center());
      for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // The sign turns a distance back into an absolute angle, going down for a clockwise fill.
        const FillPoint from = point(BoundaryPoint(rect, start + sign * angles[i]));
        const FillPoint to = point(BoundaryPoint(rect, start + sign * angles[i + 1]));
        out.insert(out.end(), {centre, from, to});
      }
      return out;
    }
  }
  return out;
}

Overlay::Overlay(FontLibrary& fonts) : fonts_(fonts), white_(MakeWhite()) {}

void Overlay::DrawRect(const ScreenRect& rect, const glm::vec4& color, const OverlayFill& fill) {
  DrawTexture(white_, rect, color, fill);
}

void Overlay::DrawTexture(std::shared_ptr<const Texture> texture, const ScreenRect& rect,
                          const glm::vec4& tint, const OverlayFill& fill,
                          const ScreenRect& uvRect) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  std::vector<OverlayVertex> triangles;
  for (const FillPoint& p : FillTriangles(rect, uvRect, fill)) {
    // Pictures are stored top row first: v up in the rectangle is v down in the texture.
    triangles.push_back({p.position, {p.uv.x, 1.0f - p.uv.y}, tint});
  }
  AddTriangles(texture, triangles);
}

void Overlay::DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style) {
  if (utf8.empty()) return;
  const FontAtlas* atlas = Atlas(style);
  // Without a readable font the text is skipped; the font library has already logged the failure.
  if (!atlas) return;
  const TextLayout layout = LayoutText(*atlas, utf8, rect, style);
  std::vector<OverlayVertex> triangles;
  triangles.reserve(layout.glyphs.size() * 6);
  for (const GlyphQuad& g : layout.glyphs) {
    // Corners a to d go round from the bottom left. The screen's y goes up while the atlas's v
    // goes down, so the lower corners take the v of uvBottomRight.
    const OverlayVertex a{{g.rect.x, g.rect.y}, {g.uvTopLeft.x, g.uvBottomRight.y}, style.color};
    const OverlayVertex b{{g.rect.xMax(), g.rect.y}, g.uvBottomRight, style.color};
    const OverlayVertex c{
        {g.rect.xMax(), g.rect.yMax()}, {g.uvBottomRight.x, g.uvTopLeft.y}, style.color};
    const OverlayVertex d{{g.rect.x, g.rect.yMax()}, g.uvTopLeft, style.color};
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
  }
  AddTriangles(atlas->texture(), triangles);
}

void Overlay::DrawTriangles(const std::vector<OverlayVertex>& triangles) {
  AddTriangles(white_, triangles);
}

glm::vec2 Overlay::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  if (utf8.empty()) return {0, 0};
  const FontAtlas* atlas = Atlas(style);
  if (!atlas) return {0, 0};
  TextStyle measured = style;
  // The width alone decides on wrapping here, whatever the style says: zero or less measures the
  // text unwrapped.
  measured.wrap = wrapWidth > 0;
  return LayoutText(*atlas, utf8, {0, 0, wrapWidth, 0}, measured).size;
}

void Overlay::PushClip(const ScreenRect& rect) {
  // Each entry is already cut by those below it, so the top one is the whole effective clip and
  // popping restores the outer one. A clip from 50 to 150 inside one from 0 to 100 becomes 50 to
  // 100.
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void Overlay::PopClip() {
  assert(!clips_.empty() && "PopClip without PushClip");
  // Where asserts are compiled out, a surplus pop is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

void Overlay::Clear() {
  assert(clips_.empty() && "a PushClip was not popped this frame");
  vertices_.clear();
  batches_.clear();
  clips_.clear();
}

void Overlay::AddTriangles(const std::shared_ptr<const Texture>& texture,
                           const std::vector<OverlayVertex>& triangles) {
  if (triangles.empty()) return;
  const std::optional<ScreenRect> clip =
      clips_.empty() ? std::nullopt : std::optional<ScreenRect>(clips_.back());
  // Only the last batch is considered, because joining an earlier one would change what covers
  // what: textures A, B, A make three batches.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip) {
    // The batch starts at the current end of the vertex list, so it must be added before the
    // vertices are.
    batches_.push_back({texture, clip, vertices_.size(), 0});
  }
  vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
  batches_.back().vertexCount += triangles.size();
}

const FontAtlas* Overlay::Atlas(const TextStyle& style) {
  // Atlases exist for whole pixel sizes only, so 13.5 asks for 14. A font file named in the style
  // takes precedence over its face.
  const int size = static_cast<int>(std::lround(style.fontSize));
  return style.fontFile.empty() ? fonts_.Get(style.face, size) : fonts_.Get(style.fontFile, size);
}

}  // namespace Platform
