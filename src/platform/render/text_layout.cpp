/*
 * Turns UTF-8 text into positioned glyph quads. LayoutText decodes the bytes to code points, has
 * BreakLines cut them into index ranges, then walks each range with a pen that starts where the
 * alignment puts it. Measurer and that pen loop must add up advances and kerning in the same way,
 * or centred and right-aligned lines would miss their edge. Screen y grows upwards here, while the
 * font's glyph boxes count downwards from the baseline.
 */
#include "platform/render/text_layout.h"

#include <cmath>
#include <string>

namespace Platform {

// Reads one sequence per turn: the lead byte gives the length and the top bits, and each following
// byte adds six more. For example C3 A9 gives 3, then (3 << 6) | 0x29 = 233, which is U+00E9.
std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  // There are never more code points than bytes, so this one reservation is enough.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      length = 1, code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07;
    }
    // Length is still 0 for a stray continuation byte or a lead of 0xF8 and above. The size check
    // must come before the loop, which reads the following bytes.
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (valid) {
      out.push_back(code);
      i += static_cast<std::size_t>(length);
    } else {
      out.push_back(U'\uFFFD');
      // Skips only the bad byte, so a good character right after it is still decoded.
      ++i;
    }
  }
  return out;
}

namespace {

struct Line {
  std::size_t begin = 0;  // into the code points
  std::size_t end = 0;    // past the last shown character (trailing spaces excluded)
  float width = 0;
};

class Measurer {
 public:
  Measurer(const FontAtlas& atlas, float scale) : atlas_(atlas), scale_(scale) {}
  // Width of text[begin, end) on one line.
  float Width(const std::u32string& text, std::size_t begin, std::size_t end) const {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
      width += atlas_.glyph(text[i]).advance;
      if (i + 1 < end) width += atlas_.Kerning(text[i], text[i + 1]);
    }
    return width * scale_;
  }

 private:
  const FontAtlas& atlas_;
  float scale_;
};

std::size_t TrimSpaces(const std::u32string& text, std::size_t begin, std::size_t end) {
  while (end > begin && text[end - 1] == U' ') --end;
  return end;
}

// Greedy line breaking: as many words as fit; a word wider than a line is split.
std::vector<Line> BreakLines(const std::u32string& text, const Measurer& measure, bool wrap,
                             float maxWidth) {
  // Uses <= so that an empty text, or the end after a final '\n', still gives an empty line: "a\n"
  // makes two lines. The result therefore holds at least one line, which LayoutText relies on when
  // it takes size() - 1.
  std::vector<Line> lines;
  std::size_t paragraph = 0;
  while (paragraph <= text.size()) {
    std::size_t paragraphEnd = text.find(U'\n', paragraph);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = text.size();
    std::size_t start = paragraph;
    while (true) {
      std::size_t end = paragraphEnd;
      if (wrap && measure.Width(text, start, TrimSpaces(text, start, end)) > maxWidth) {
        // The longest run of whole words from `start` that fits.
        std::size_t fit = start;
        for (std::size_t i = start; i < paragraphEnd; ++i) {
          if (text[i] == U' ' && measure.Width(text, start, TrimSpaces(text, start, i)) <= maxWidth)
            fit = i;
        }
        // Also true when only spaces precede the break, which would otherwise give an empty line.
        // Taking at least one character moves `start` forward even if maxWidth is zero, so the
        // loop ends.
        if (fit == start || TrimSpaces(text, start, fit) == start) {
          // No space to break at: as many characters as fit, at least one.
          fit = start + 1;
          while (fit < paragraphEnd && measure.Width(text, start, fit + 1) <= maxWidth) ++fit;
        }
        end = fit;
      }
      const std::size_t shown = TrimSpaces(text, start, end);
      lines.push_back({start, shown, measure.Width(text, start, shown)});
      if (end >= paragraphEnd) break;
      start = end;
      while (start < paragraphEnd && text[start] == U' ') ++start;  // spaces at a break go
      if (start >= paragraphEnd) break;
    }
    paragraph = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace

TextLayout LayoutText(const FontAtlas& atlas, std::string_view utf8, const ScreenRect& rect,
                      const TextStyle& style) {
  TextLayout layout;
  const std::u32string text = DecodeUtf8(utf8);
  // Glyph metrics are in atlas pixels; an atlas of 24 px used at font size 36 gives a scale of
  // 1.5.
  const float scale = style.fontSize / static_cast<float>(atlas.pixelSize());
  const Measurer measure(atlas, scale);
  const std::vector<Line> lines = BreakLines(text, measure, style.wrap, rect.width);

  const float ascent = atlas.ascent() * scale;
  const float descent = atlas.descent() * scale;
  const float lineStep = atlas.lineHeight() * scale * style.lineSpacing;
  // Line steps lie only between baselines: three lines with a step of 20, ascent 15 and descent 5
  // are 2 * 20 + 20 = 60 high.
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineStep + ascent + descent;
  float blockWidth = 0;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
  layout.size = {blockWidth, blockHeight};

  // Relies on TextAlignment listing its values row by row, three to a row: MiddleRight is 5, so
  // column 2 and row 1.
  const int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
  float blockTop = rect.yMax();
  // Centres the block: in a rect from 0 to 100 a block 40 high has its top at 70 and its bottom at
  // 30.
  if (row == 1) blockTop = rect.y + (rect.height + blockHeight) * 0.5f;
  if (row == 2) blockTop = rect.y + blockHeight;

  const glm::vec2 atlasSize{static_cast<float>(atlas.texture()->width),
                            static_cast<float>(atlas.texture()->height)};
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float pen = rect.x;
    if (column == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
    if (column == 2) pen = rect.xMax() - line.width;
    // Whole pixels keep the glyphs sharp.
    pen = std::round(pen);
    const float baseline = std::round(blockTop - ascent - static_cast<float>(l) * lineStep);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = atlas.glyph(text[i]);
      // A glyph with an empty atlas box, such as a blank, makes no quad but still moves the pen.
      if (g.atlasX1 > g.atlasX0 && g.atlasY1 > g.atlasY0) {
        GlyphQuad quad;
        quad.rect = {pen + g.left * scale, baseline - g.bottom * scale, (g.right - g.left) * scale,
                     (g.bottom - g.top) * scale};
        quad.uvTopLeft = glm::vec2(g.atlasX0, g.atlasY0) / atlasSize;
        quad.uvBottomRight = glm::vec2(g.atlasX1, g.atlasY1) / atlasSize;
        layout.glyphs.push_back(quad);
      }
      pen += g.advance * scale;
      if (i + 1 < line.end) pen += atlas.Kerning(text[i], text[i + 1]) * scale;
    }
  }
  return layout;
}

}  // namespace Platform
