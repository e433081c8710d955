// The 2D overlay drawn over the frame: rectangles, fills, pictures, text, clipping.

#include <string>

#include "render_fixture.h"

namespace Platform::Testing {
namespace {

using OverlayDrawingTest = RenderTest;

// Counts the pixels of `frame` inside and outside `rect` for which `lit` holds.
struct LitCount {
  // Zero start values matter, as CountLit only ever adds to these two.
  int inside = 0;
  int outside = 0;
};
// Walks the whole frame and tests each pixel at its centre, so a rect on whole-number edges claims
// exactly width * height pixels: for x = 20 and width 40 the centres 20.5 to 59.5 are in. Rows
// count upward from the bottom, as in ScreenPixel. With an empty rect every lit pixel lands in
// `outside`.
template <class Predicate>
LitCount CountLit(const Bitmap& frame, const ScreenRect& rect, Predicate lit) {
  LitCount count;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!lit(frame.ScreenPixel(x, y))) continue;
      const glm::vec2 centre{x + 0.5f, y + 0.5f};
      (rect.Contains(centre) ? count.inside : count.outside) += 1;
    }
  }
  return count;
}

// All three channels must pass the middle, so faint, smoothed glyph edges are not counted, nor is
// a pure red or green. Alpha is ignored.
bool IsWhiteish(glm::u8vec4 p) {
  return p.x > 128 && p.y > 128 && p.z > 128;
}
// The wide gap between the limits keeps white, green and half-blended pixels out of the count.
bool IsRed(glm::u8vec4 p) {
  return p.x > 200 && p.y < 50 && p.z < 50;
}

TEST_F(OverlayDrawingTest, FilledRectCoversExactlyItsPixels) {
  const ScreenRect rect{20, 10, 40, 30};
  overlay().DrawRect(rect, {1, 0, 0, 1});
  const LitCount count = CountLit(DrawFrame(), rect, IsRed);
  // The two counts work together: 1200 inside proves there are no gaps, and zero outside proves no
  // edge spills over by a pixel.
  EXPECT_EQ(count.inside, 40 * 30);
  EXPECT_EQ(count.outside, 0);
}

TEST_F(OverlayDrawingTest, RectAlphaBlendsOverTheSceneAndKeepsTheFrameOpaque) {
  AddCamera({0, 0, 0}, {0, 0, 1, 1});
  overlay().DrawRect({0, 0, kWidth, kHeight}, {1, 1, 1, 0.25f});
  const glm::ivec4 pixel = Channels(DrawFrame().ScreenPixel(5, 5));
  // A quarter of white over no red gives 0.25 * 255 = 64, while blue stays full because both
  // layers have it.
  EXPECT_NEAR(pixel.x, 64, 2);
  EXPECT_NEAR(pixel.z, 255, 1);
  // Blending alpha the same way as colour would give 0.25 * 0.25 + 0.75 = 0.81, about 207, so this
  // fails unless alpha is treated separately.
  EXPECT_EQ(pixel.w, 255);
}

TEST_F(OverlayDrawingTest, LaterDrawsGoOnTop) {
  overlay().DrawRect({0, 0, 50, 50}, {1, 0, 0, 1});
  overlay().DrawRect({25, 25, 50, 50}, {0, 1, 0, 1});
  const Bitmap frame = DrawFrame();
  // (30, 30) lies in both rects and shows the later one; (10, 10) lies only in the first, which
  // proves that it was drawn at all.
  EXPECT_EQ(Channels(frame.ScreenPixel(30, 30)), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(Channels(frame.ScreenPixel(10, 10)), glm::ivec4(255, 0, 0, 255));
}

TEST_F(OverlayDrawingTest, QueueEmptiesEveryFrame) {
  overlay().DrawRect({0, 0, 50, 50}, {1, 0, 0, 1});
  // This frame uses up the queued rect. The next one is drawn with nothing queued and must be
  // plain black.
  DrawFrame();
  EXPECT_EQ(Channels(DrawFrame().ScreenPixel(10, 10)), glm::ivec4(0, 0, 0, 255));
}

struct FillCase {
  const char* name;
  // The test overwrites the amount given here with one half; only the method, origin and direction
  // decide the outcome.
  OverlayFill fill;
  ScreenRect litHalf;  // within the 80 x 60 rect at (40, 30)
};

class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, HalfFillColoursHalfTheRect) {
  const ScreenRect rect{40, 30, 80, 60};
  // A copy, because the parameter itself is const and shared by the suite.
  OverlayFill fill = GetParam().fill;
  fill.amount = 0.5f;
  overlay().DrawRect(rect, {1, 0, 0, 1}, fill);
  const Bitmap frame = DrawFrame();
  const LitCount inRect = CountLit(frame, rect, IsRed);
  // Edge pixels cut by a diagonal may go either way.
  EXPECT_NEAR(inRect.inside, 80 * 60 / 2, 40) << GetParam().name;
  EXPECT_EQ(inRect.outside, 0) << GetParam().name;
  // The first count would also pass if the wrong half were lit. Counting again in the expected
  // half, 2400 pixels in size, ties the fill to its origin and direction.
  const LitCount inHalf = CountLit(frame, GetParam().litHalf, IsRed);
  EXPECT_NEAR(inHalf.inside, 80 * 60 / 2, 40) << GetParam().name << ": the expected half is lit";
}

using Method = OverlayFill::Method;
using Origin = OverlayFill::Origin;
// The halves follow from y growing upward: the bottom half of the rect starts at y = 30 and the
// top half at y = 60. The last argument builds the test names, which must be unique and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", {Method::Horizontal, 0.5f, Origin::Left}, {40, 30, 40, 60}},
        FillCase{
            "HorizontalFromRight", {Method::Horizontal, 0.5f, Origin::Right}, {80, 30, 40, 60}},
        FillCase{"VerticalFromBottom", {Method::Vertical, 0.5f, Origin::Bottom}, {40, 30, 80, 30}},
        FillCase{"VerticalFromTop", {Method::Vertical, 0.5f, Origin::Top}, {40, 60, 80, 30}},
        // Half a turn clockwise from the top sweeps the right half.
        FillCase{"RadialFromTopClockwise",
                 {Method::Radial360, 0.5f, Origin::Top, true},
                 {80, 30, 40, 60}},
        FillCase{"RadialFromTopCounterClockwise",
                 {Method::Radial360, 0.5f, Origin::Top, false},
                 {40, 30, 40, 60}},
        FillCase{"RadialFromLeftClockwise",
                 {Method::Radial360, 0.5f, Origin::Left, true},
                 {40, 60, 80, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillTrianglesTest, RadialQuarterFromTheTopClockwiseCoversTheUpperRightQuadrant) {
  const ScreenRect rect{0, 0, 100, 50};
  // The rect is not square, so mixing up width and height would show. Its centre is (50, 25), and
  // the quarter wanted is everything right of and above that.
  const auto triangles =
      FillTriangles(rect, {0, 0, 1, 1}, {Method::Radial360, 0.25f, Origin::Top, true});
  ASSERT_FALSE(triangles.empty());
  // Must stop the test on failure, since the loop reads three vertices at a time and would run
  // past the end.
  ASSERT_EQ(triangles.size() % 3, 0u);
  float area = 0;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position,
                    c = triangles[i + 2].position;
    // Half the cross product of two edges is the triangle's area. The absolute value makes the
    // winding order irrelevant.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    for (const auto* p : {&triangles[i], &triangles[i + 1], &triangles[i + 2]}) {
      // A triangle whose three corners lie on one side of a line lies there entirely, so checking
      // corners is enough. The small slack is for float rounding.
      EXPECT_GE(p->position.x, 50.0f - 1e-3f);
      EXPECT_GE(p->position.y, 25.0f - 1e-3f);
      // The picture's coordinates follow the position.
      EXPECT_NEAR(p->uv.x, p->position.x / 100.0f, 1e-5f);
      EXPECT_NEAR(p->uv.y, p->position.y / 50.0f, 1e-5f);
    }
  }
  // A gap would make the sum smaller than 1250 and an overlap would make it larger.
  EXPECT_NEAR(area, 100.0f * 50.0f / 4.0f, 1e-2f);
}

TEST(FillTrianglesTest, NothingAtZeroAndTheWholeRectAtOne) {
  const ScreenRect rect{0, 0, 10, 10};
  EXPECT_TRUE(FillTriangles(rect, {0, 0, 1, 1}, {Method::Radial360, 0.0f}).empty());
  // Amounts out of range act like the nearest end: -2 like empty, and 1.5 below like full, whose
  // six vertices are two triangles.
  EXPECT_TRUE(FillTriangles(rect, {0, 0, 1, 1}, {Method::Horizontal, -2.0f}).empty());
  EXPECT_EQ(FillTriangles(rect, {0, 0, 1, 1}, {Method::Vertical, 1.5f}).size(), 6u);
}

TEST_F(OverlayDrawingTest, TextureIsDrawnUprightAndTinted) {
  // Two rows: red on top, green below.
  auto texture = std::make_shared<Texture>();
  texture->width = 1;
  texture->height = 2;
  // Four bytes per pixel, with the top row first, whereas screen rows count from the bottom.
  texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  overlay().DrawTexture(texture, {0, 0, 40, 40}, {1, 1, 1, 1});
  overlay().DrawTexture(texture, {60, 0, 40, 40}, {0.5f, 0.5f, 0.5f, 1});
  const Bitmap frame = DrawFrame();
  // Each picture row covers 20 screen rows. Rows 35 and 5 lie towards the outer edges, far from
  // the seam at 20 where filtering could mix the colours.
  EXPECT_EQ(Channels(frame.ScreenPixel(20, 35)), glm::ivec4(255, 0, 0, 255)) << "top row on top";
  EXPECT_EQ(Channels(frame.ScreenPixel(20, 5)), glm::ivec4(0, 255, 0, 255));
  // The tint multiplies the red: 0.5 * 255 = 127.5, which may round either way.
  EXPECT_NEAR(frame.ScreenPixel(80, 35).x, 128, 1) << "tinted half";
}

TEST_F(OverlayDrawingTest, ClipHidesWhatFallsOutsideIt) {
  const ScreenRect clip{10, 10, 30, 20};
  // Drawing happens later, in DrawFrame, so each queued rect has to keep the clip that was in
  // force when it was queued.
  overlay().PushClip(clip);
  overlay().DrawRect({0, 0, kWidth, kHeight}, {1, 0, 0, 1});
  overlay().PopClip();
  overlay().DrawRect({100, 80, 10, 10}, {1, 0, 0, 1});  // after the clip: whole
  const LitCount count = CountLit(DrawFrame(), clip, IsRed);
  // The first rect covers the whole frame, so the 600 pixels here are what the clip lets through.
  // The 100 outside come from the second rect alone.
  EXPECT_EQ(count.inside, 30 * 20);
  EXPECT_EQ(count.outside, 10 * 10);
}

TEST_F(OverlayDrawingTest, WhiteTextOnBlackStaysInsideItsRect) {
  const ScreenRect rect{10, 40, 140, 40};
  TextStyle style;
  style.fontSize = 20;
  style.color = {1, 1, 1, 1};
  style.alignment = TextAlignment::MiddleCenter;
  overlay().DrawText("Thief 42", rect, style);
  const LitCount count = CountLit(DrawFrame(), rect, IsWhiteish);
  EXPECT_GT(count.inside, 80) << "glyph strokes are drawn";
  EXPECT_EQ(count.outside, 0);
  // A font that cannot be read is logged, so an empty log shows that the default font was found.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(OverlayDrawingTest, TextAlignmentMovesTheInkToThatSide) {
  const ScreenRect rect{0, 0, kWidth, kHeight};
  // The colour stays at its default, which must pass IsWhiteish for the ink to be found.
  TextStyle style;
  style.fontSize = 16;
  // Averages the positions of the lit pixels in a frame of its own. This relies on the queue
  // emptying every frame; otherwise the earlier texts would pull the average.
  const auto inkCentre = [&](TextAlignment alignment) {
    style.alignment = alignment;
    overlay().DrawText("Go", rect, style);
    const Bitmap frame = DrawFrame();
    glm::vec2 sum{0, 0};
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (IsWhiteish(frame.ScreenPixel(x, y))) sum += glm::vec2(x, y), ++n;
      }
    }
    // Without ink the result is (-1, -1), which avoids dividing by zero and fails at least one
    // check for each alignment below.
    return n > 0 ? sum / static_cast<float>(n) : glm::vec2(-1, -1);
  };
  const glm::vec2 upperLeft = inkCentre(TextAlignment::UpperLeft);
  const glm::vec2 middle = inkCentre(TextAlignment::MiddleCenter);
  const glm::vec2 lowerRight = inkCentre(TextAlignment::LowerRight);
  EXPECT_LT(upperLeft.x, 20);
  // Upper means a large y, above 100 of the 120 rows.
  EXPECT_GT(upperLeft.y, kHeight - 20);
  EXPECT_NEAR(middle.x, kWidth / 2.0f, 4);
  EXPECT_NEAR(middle.y, kHeight / 2.0f, 4);
  EXPECT_GT(lowerRight.x, kWidth - 20);
  EXPECT_LT(lowerRight.y, 20);
}

TEST_F(OverlayDrawingTest, MissingFontIsLoggedOnceAndDrawsNothing) {
  TextStyle style;
  style.fontFile = "/nonexistent/Nothing.ttf";
  overlay().DrawText("hidden", {0, 0, kWidth, kHeight}, style);
  overlay().DrawText("hidden", {0, 0, kWidth, kHeight}, style);
  // No pixel centre is inside an empty rect, so `outside` covers the whole frame.
  const LitCount count = CountLit(DrawFrame(), {0, 0, 0, 0}, IsWhiteish);
  EXPECT_EQ(count.outside, 0);
  // Two draws with the same missing font must leave one line. Stopping here on failure also keeps
  // the index below within bounds.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].text,
            "Cannot read the font /nonexistent/Nothing.ttf: text in it is not drawn");
}

}  // namespace
}  // namespace Platform::Testing
