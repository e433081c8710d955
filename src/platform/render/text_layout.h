#pragma once
// Places the glyphs of a text in a rectangle: lines broken at '\n' and, when wrapping, at
// spaces (or inside a word too long for a line); each line aligned left, centre or right, the
// block aligned top, middle or bottom. Text may overflow the rectangle; it is not clipped.

#include <filesystem>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/font.h"
#include "platform/render/screen_rect.h"

namespace Platform {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  FontFace face = FontFace::Regular;
  std::filesystem::path fontFile;  // a TrueType file used instead of the face, when set
  float fontSize = 14.0f;          // pixels per em
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = false;         // break lines to fit the rectangle's width
  float lineSpacing = 1.0f;  // times the font's line height
};

struct GlyphQuad {
  ScreenRect rect;      // on the screen
  glm::vec2 uvTopLeft;  // in the atlas, 0..1, v down
  glm::vec2 uvBottomRight;
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  glm::vec2 size{0, 0};  // of the laid-out block, pixels
};

// `atlas` is the style's face at the style's size or smaller (scaled up to it).
TextLayout LayoutText(const FontAtlas& atlas, std::string_view utf8, const ScreenRect& rect,
                      const TextStyle& style);

// The code points of UTF-8 text; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace Platform
