// Measuring and laying out text with the shipped fonts; no display needed.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "platform/render/overlay.h"

namespace Platform::Testing {
namespace {

// Captures the log while fonts are loaded and text is measured. The members depend on their order:
// the sink exists before the scope that refers to it, and both exist before the font library, so a
// complaint made while it is built or used lands in log_. Destruction runs the other way, and the
// overlay goes before the fonts it was given.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() : scope_(log_) {}

  MemorySink log_;
  ScopedLogSink scope_;
  FontLibrary fonts{std::filesystem::path(THIEF_ASSETS_DIR) / "Fonts"};
  Overlay overlay{fonts};
};

TEST_F(TextLayoutTest, ShippedFontsAreFound) {
  EXPECT_NE(fonts.Get(FontFace::Regular, 14), nullptr);
  EXPECT_NE(fonts.Get(FontFace::Bold, 14), nullptr);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(TextLayoutTest, LongerTextIsWiderAndBiggerTextIsTaller) {
  TextStyle style;
  style.fontSize = 20;
  const glm::vec2 short_ = overlay.MeasureText("Coin", style);
  const glm::vec2 long_ = overlay.MeasureText("Coins collected", style);
  // 15 characters against 4, so more than double the width holds even in a proportional font.
  EXPECT_GT(long_.x, short_.x * 2);
  EXPECT_FLOAT_EQ(long_.y, short_.y);
  style.fontSize = 40;
  const glm::vec2 big = overlay.MeasureText("Coin", style);
  // From size 20 to 40 both measures should double; the tolerances are in pixels and leave a
  // little room for rounding.
  EXPECT_NEAR(big.x, short_.x * 2, 2.0f);
  EXPECT_NEAR(big.y, short_.y * 2, 1.0f);
  // A line of DejaVu Sans is a little taller than its size.
  EXPECT_GT(short_.y, 20.0f);
  EXPECT_LT(short_.y, 26.0f);
}

TEST_F(TextLayoutTest, BoldIsWiderThanRegular) {
  TextStyle style;
  style.fontSize = 20;
  const float regular = overlay.MeasureText("Mission complete", style).x;
  style.face = FontFace::Bold;
  EXPECT_GT(overlay.MeasureText("Mission complete", style).x, regular + 5);
}

// Past kLargestBakedSize the glyphs are enlarged from the largest baked ones, so twice that size
// must measure twice as wide and as high.
TEST_F(TextLayoutTest, SizesAboveTheLargestBakedOneScale) {
  TextStyle style;
  style.fontSize = FontLibrary::kLargestBakedSize;
  const glm::vec2 baked = overlay.MeasureText("Timer", style);
  style.fontSize = FontLibrary::kLargestBakedSize * 2;
  const glm::vec2 scaled = overlay.MeasureText("Timer", style);
  EXPECT_NEAR(scaled.x, baked.x * 2, 1.0f);
  EXPECT_NEAR(scaled.y, baked.y * 2, 1.0f);
}

TEST_F(TextLayoutTest, LineBreaksAndWrappingAddLines) {
  TextStyle style;
  style.fontSize = 16;
  const glm::vec2 one = overlay.MeasureText("Open the garage door", style);
  const glm::vec2 two = overlay.MeasureText("Open the\ngarage door", style);
  // One break adds exactly one line, so the difference in height is the distance between lines;
  // the checks below count lines with it.
  const float lineStep = two.y - one.y;
  EXPECT_GT(lineStep, 16.0f);
  EXPECT_LT(two.x, one.x);

  // The full text cannot fit into 60 percent of its own width, so it has to wrap, and two lines
  // are enough for it.
  const glm::vec2 wrapped = overlay.MeasureText("Open the garage door", style, one.x * 0.6f);
  EXPECT_LE(wrapped.x, one.x * 0.6f);
  EXPECT_NEAR(wrapped.y, two.y, 0.01f) << "two lines";
  const glm::vec2 narrow = overlay.MeasureText("Open the garage door", style, 1.0f);
  // Breaking at spaces alone would give four lines, or three steps more than one line. Over ten
  // steps is reached only when words are split too; one letter per line would make 17 lines.
  EXPECT_GT(narrow.y, one.y + 10 * lineStep) << "a word wider than the line is split";
}

TEST_F(TextLayoutTest, EmptyTextTakesNoSpace) {
  EXPECT_EQ(overlay.MeasureText("", TextStyle{}), glm::vec2(0, 0));
}

TEST_F(TextLayoutTest, LayoutKeepsEveryGlyphInsideARectThatFitsTheText) {
  TextStyle style;
  style.fontSize = 18;
  const glm::vec2 size = overlay.MeasureText("Keypad: 1234", style);
  // One pixel of slack each way, so that rounding cannot make the text wrap or overflow.
  const ScreenRect rect{100, 200, size.x + 1, size.y + 1};
  for (const TextAlignment alignment :
       {TextAlignment::UpperLeft, TextAlignment::MiddleCenter, TextAlignment::LowerRight}) {
    style.alignment = alignment;
    const TextLayout layout =
        LayoutText(*fonts.Get(FontFace::Regular, 18), "Keypad: 1234", rect, style);
    // "Keypad: 1234" has 12 characters, and the space produces no quad.
    ASSERT_EQ(layout.glyphs.size(), 11u) << "one quad per visible character";
    for (const GlyphQuad& g : layout.glyphs) {
      // A glyph's quad may reach slightly past the space measured for it, hence the 1.5 pixels of
      // tolerance on each side.
      EXPECT_GE(g.rect.x, rect.x - 1.5f);
      EXPECT_LE(g.rect.xMax(), rect.xMax() + 1.5f);
      EXPECT_GE(g.rect.y, rect.y - 1.5f);
      EXPECT_LE(g.rect.yMax(), rect.yMax() + 1.5f);
    }
  }
}

TEST_F(TextLayoutTest, UnknownCharactersDrawAsQuestionMarks) {
  TextStyle style;
  // The advance width serves as a fingerprint of the glyph: an uncovered character must report
  // exactly the question mark's, and a covered one must differ from it.
  const FontAtlas& atlas = *fonts.Get(FontFace::Regular, 14);
  const float question = atlas.glyph(U'?').advance;
  EXPECT_EQ(atlas.glyph(U'\u4E2D').advance, question);  // a CJK character
  EXPECT_NE(atlas.glyph(U'\u00E9').advance, question) << "é is covered";
  EXPECT_NE(atlas.glyph(U'\u20AC').advance, question) << "€ is covered";
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Malformed input is expected to decode as well, with U+FFFD in place of the bad bytes and the
// good characters around them kept.
TEST_P(DecodeUtf8Test, Decodes) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// In TwoBytes, C3 gives the bits 3 and A9 gives 41, so 3 * 64 + 41 = 233, which is U+00E9.
// CutShort yields two replacement characters, one for each byte of the unfinished sequence. Some
// literals are split in two because a \x escape takes in every hex digit after it: written
// together, "\x80b" would be one escape and not a byte followed by the letter b.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8Test,
                         ::testing::Values(Utf8Case{"Ascii", "Go!", U"Go!"},
                                           Utf8Case{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
                                           Utf8Case{"ThreeBytes",
                                                    "\xE2\x82\xAC"
                                                    "5",
                                                    U"\u20AC"
                                                    "5"},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x94\x91", U"\U0001F511"},
                                           Utf8Case{"StrayContinuation",
                                                    "a\x80"
                                                    "b",
                                                    U"a\uFFFD"
                                                    "b"},
                                           Utf8Case{"CutShort", "x\xE2\x82", U"x\uFFFD\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Platform::Testing
