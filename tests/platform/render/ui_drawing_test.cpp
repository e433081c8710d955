// UI canvases drawn over the frame: images, fills, pictures, text, masks, group alpha.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace Platform::Testing {
namespace {

// Builds small UI trees whose layout can be worked out by hand, draws them, and checks single
// pixels. The inherited constructors let UiSpriteTest pass its own assets folder through to
// RenderTest.
class UiDrawingTest : public RenderTest {
 protected:
  using RenderTest::RenderTest;
  // A canvas laid out for this frame's size, so one canvas unit is one pixel.
  GameObject& MakeCanvas(int sortingOrder = 0) {
    GameObject& object = engine().CreateObject("Canvas");
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = {kWidth, kHeight};
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }
  // A child pinned at `rect`, from the parent's lower left.
  GameObject& MakeRect(GameObject& parent, const Rect& rect) {
    GameObject& child = engine().CreateObject("Element");
    child.transform().SetParent(&parent.transform(), false);
    RectTransform& t = child.AddComponent<RectTransform>();
    // With both anchors and the pivot in the parent's lower left corner, the position is a plain
    // offset and sizeDelta is the full size. The rect {{10, 20}, {50, 60}} becomes position (10,
    // 20) and size (40, 40).
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.0f);
    t.anchoredPosition = rect.min;
    t.sizeDelta = rect.size();
    return child;
  }
  // Returns the component so that a test can go on to set its sprite, fill or slicing before it
  // draws.
  Image& MakeImage(GameObject& parent, const Rect& rect, glm::vec4 color) {
    Image& image = MakeRect(parent, rect).AddComponent<Image>();
    image.color = color;
    return image;
  }
};

// Takes the same coordinates as MakeRect on an unscaled canvas, with y counted from the bottom.
glm::ivec4 At(const Bitmap& frame, int x, int y) {
  return Channels(frame.ScreenPixel(x, y));
}

// Rects are half open on screen: 10 to 50 covers the columns 10 to 49. The samples sit on the last
// pixel inside and the first one outside, so an edge off by one pixel fails.
TEST_F(UiDrawingTest, ImageWithoutAPictureIsASolidRectOfItsColour) {
  GameObject& canvas = MakeCanvas();
  MakeImage(canvas, {{10, 20}, {50, 60}}, {1, 0, 0, 1});
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(At(frame, 10, 20), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(At(frame, 49, 59), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(At(frame, 50, 59), glm::ivec4(0, 0, 0, 255));
  EXPECT_EQ(At(frame, 9, 20), glm::ivec4(0, 0, 0, 255));
}

TEST_F(UiDrawingTest, CanvasScalesItsLayoutToTheScreen) {
  GameObject& canvas = MakeCanvas();
  // A reference twice the frame's size gives a scale of 0.5, so the image from (20, 40) to (100,
  // 120) lands on (10, 20) to (50, 60). The samples keep a pixel or two away from those edges.
  canvas.GetComponent<Canvas>()->referenceResolution = {kWidth * 2, kHeight * 2};
  MakeImage(canvas, {{20, 40}, {100, 120}}, {0, 1, 0, 1});  // half size on screen
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(At(frame, 11, 21), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(At(frame, 48, 58), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(At(frame, 52, 62), glm::ivec4(0, 0, 0, 255));
}

TEST_F(UiDrawingTest, HigherSortingOrderAndLaterSiblingsDrawOnTop) {
  // This canvas is created first, yet its order of 5 beats the 0 of the other one, so creation
  // order alone cannot explain the result.
  GameObject& back = MakeCanvas(5);
  GameObject& front = MakeCanvas(0);
  MakeImage(front, {{0, 0}, {40, 40}}, {0, 0, 1, 1});
  MakeImage(front, {{20, 20}, {60, 60}}, {0, 1, 0, 1});  // later sibling: over the blue one
  MakeImage(back, {{50, 50}, {70, 70}}, {1, 0, 0, 1});   // higher sorting order: over both
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(At(frame, 10, 10), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(At(frame, 30, 30), glm::ivec4(0, 255, 0, 255));
  // (55, 55) lies in both the green image, which ends at 60, and the red one, which starts at 50;
  // the canvas order decides for red.
  EXPECT_EQ(At(frame, 55, 55), glm::ivec4(255, 0, 0, 255));
}

TEST_F(UiDrawingTest, FilledImageShowsItsFillAmount) {
  GameObject& canvas = MakeCanvas();
  Image& bar = MakeImage(canvas, {{0, 0}, {100, 10}}, {1, 1, 1, 1});
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillOrigin = 1;  // from the right
  // A quarter of 100 pixels counted from the right fills the columns 75 to 99, so 70 stays black
  // and 80 is white.
  bar.SetFillAmount(0.25f);
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(At(frame, 70, 5).x, 0);
  EXPECT_EQ(At(frame, 80, 5).x, 255);
  EXPECT_EQ(At(frame, 99, 5).x, 255);

  // The same component is changed between two frames, which also shows that the fill is worked out
  // anew for each frame. The samples at 25 and 75 lie on either side of the centre at 50.
  bar.fillMethod = FillMethod::Radial360;
  bar.fillOrigin = 2;  // from the top, clockwise: a half fills the right half
  bar.SetFillAmount(0.5f);
  const Bitmap radial = DrawFrame();
  EXPECT_EQ(At(radial, 25, 5).x, 0);
  EXPECT_EQ(At(radial, 75, 5).x, 255);
}

TEST_F(UiDrawingTest, RuntimePictureIsDrawnTintedAndKeepsItsAspectWhenAsked) {
  auto picture = std::make_shared<Texture>();
  picture->width = 2;
  picture->height = 1;
  // Two opaque green pixels side by side, which makes the picture twice as wide as it is high.
  picture->rgba = {0, 255, 0, 255, 0, 255, 0, 255};
  GameObject& canvas = MakeCanvas();
  Image& image = MakeImage(canvas, {{0, 0}, {40, 40}}, {1, 1, 1, 1});
  image.runtimeSprite = picture;
  image.preserveAspect = true;  // 40 x 20, centred: rows 10..29
  RawImage& raw = MakeRect(canvas, {{60, 0}, {100, 40}}).AddComponent<RawImage>();
  raw.runtimeTexture = picture;
  // Tinting multiplies: 255 * 0.5 is 127.5, hence 128 with a tolerance of 1. The sample at y = 5
  // would stay black if the raw image kept the picture's aspect.
  raw.color = {0.5f, 0.5f, 0.5f, 1};
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(At(frame, 20, 20), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(At(frame, 20, 5), glm::ivec4(0, 0, 0, 255)) << "outside the kept aspect";
  EXPECT_EQ(At(frame, 20, 35), glm::ivec4(0, 0, 0, 255));
  EXPECT_NEAR(At(frame, 80, 5).y, 128, 1) << "raw image fills its rect, tinted";
}

// A 4 x 4 picture: red corners, blue edges, a green middle; sliced with a one-pixel border.
// Pictures are filtered, so each point is judged by its strongest channel.
TEST_F(UiDrawingTest, SlicedImageKeepsItsCornersAndStretchesTheRest) {
  auto picture = std::make_shared<Texture>();
  picture->width = 4;
  picture->height = 4;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Counts the borders a pixel touches: (0, 0) touches two and is a corner, (1, 0) touches one
      // and is an edge, (1, 1) touches none and belongs to the middle.
      const int edges = (x == 0 || x == 3) + (y == 0 || y == 3);
      const glm::ivec4 colour = edges == 2   ? glm::ivec4(255, 0, 0, 255)
                                : edges == 1 ? glm::ivec4(0, 0, 255, 255)
                                             : glm::ivec4(0, 255, 0, 255);
      for (int c = 0; c < 4; ++c) picture->rgba.push_back(static_cast<std::uint8_t>(colour[c]));
    }
  }
  // Names the dominant channel, so colours blended by filtering still count as the one they are
  // nearest to.
  const auto strongest = [](glm::ivec4 pixel) {
    return pixel.x > pixel.y && pixel.x > pixel.z ? 'r' : pixel.y > pixel.z ? 'g' : 'b';
  };
  GameObject& canvas = MakeCanvas();
  Image& wide = MakeImage(canvas, {{0, 0}, {80, 40}}, {1, 1, 1, 1});
  wide.runtimeSprite = picture;
  wide.sliceBorder = 1;
  // One border pixel divided by 0.1 pixels per unit gives 10 units, which leaves 60 x 20 units for
  // the stretched middle of the 80 x 40 image.
  wide.slicePixelsPerUnit = 0.1f;  // corners 10 units square
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(strongest(At(frame, 4, 4)), 'r') << "corner";
  EXPECT_EQ(strongest(At(frame, 75, 35)), 'r') << "corner";
  EXPECT_EQ(strongest(At(frame, 14, 3)), 'b') << "past 10 units the bottom edge begins";
  EXPECT_EQ(strongest(At(frame, 40, 4)), 'b') << "bottom edge";
  EXPECT_EQ(strongest(At(frame, 4, 20)), 'b') << "left edge";
  EXPECT_EQ(strongest(At(frame, 40, 20)), 'g') << "middle";

  // Broken border values draw the picture whole, stretched: its corner reaches past x = 14.
  for (const float border : {-1.0f, std::nanf("")}) {
    // Drawn whole, each of the four columns is 20 units wide and each row 10 high, so (14, 3)
    // falls into the red corner, where the sliced image above was blue.
    wide.sliceBorder = border;
    const Bitmap whole = DrawFrame();
    EXPECT_EQ(strongest(At(whole, 14, 3)), 'r') << "border " << border;
    EXPECT_EQ(strongest(At(whole, 40, 20)), 'g') << "border " << border;
  }
}

TEST_F(UiDrawingTest, MaskClipsItsChildren) {
  GameObject& canvas = MakeCanvas();
  GameObject& viewport = MakeRect(canvas, {{20, 20}, {60, 60}});
  viewport.AddComponent<RectMask>();
  // Relative to the viewport at (20, 20) this child spans 0 to 120 on the canvas. Both outer
  // samples would be red without the mask.
  MakeImage(viewport, {{-20, -20}, {100, 100}}, {1, 0, 0, 1});
  const Bitmap frame = DrawFrame();
  EXPECT_EQ(At(frame, 30, 30), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(At(frame, 10, 10), glm::ivec4(0, 0, 0, 255));
  EXPECT_EQ(At(frame, 70, 70), glm::ivec4(0, 0, 0, 255));
}

TEST_F(UiDrawingTest, CanvasGroupAlphaFadesEverythingBelow) {
  // The black background makes the blend easy to predict: white at half alpha over it is 127.5.
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  GameObject& canvas = MakeCanvas();
  canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
  MakeImage(canvas, {{0, 0}, {20, 20}}, {1, 1, 1, 1});
  EXPECT_NEAR(At(DrawFrame(), 10, 10).x, 128, 1);
  canvas.GetComponent<CanvasGroup>()->alpha = 0.0f;
  EXPECT_EQ(At(DrawFrame(), 10, 10).x, 0);
}

TEST_F(UiDrawingTest, TextIsDrawnInsideItsRectAndHiddenWhenDisabled) {
  GameObject& canvas = MakeCanvas();
  Text& text = MakeRect(canvas, {{20, 40}, {140, 80}}).AddComponent<Text>();
  text.text = "00:59";
  text.fontSize = 24;
  text.color = {1, 1, 1, 1};
  text.alignment = TextAnchor::MiddleCenter;
  // Counts the bright pixels within the text's rect and those beyond it. The threshold of 128
  // passes over the faint rims of smoothed letters, and the red channel is enough because the text
  // is white.
  const auto countWhite = [&](const Bitmap& frame) {
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (frame.ScreenPixel(x, y).x < 128) continue;
        const bool in = x >= 20 && x < 140 && y >= 40 && y < 80;
        (in ? inside : outside) += 1;
      }
    }
    return std::pair{inside, outside};
  };
  const auto [inside, outside] = countWhite(DrawFrame());
  // A lower limit well below what five characters of size 24 cover, so the check does not hang on
  // exact glyph shapes.
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
  text.SetEnabled(false);
  EXPECT_EQ(countWhite(DrawFrame()).first, 0);
}

TEST_F(UiDrawingTest, MissingSpriteDrawsThePlainColour) {
  GameObject& canvas = MakeCanvas();
  Image& image = MakeImage(canvas, {{0, 0}, {10, 10}}, {0, 0, 1, 1});
  // No picture exists under this name; the image must neither vanish nor fail the frame, but fall
  // back to its colour.
  image.sprite = "UI/NoSuchPicture";
  EXPECT_EQ(At(DrawFrame(), 5, 5), glm::ivec4(0, 0, 255, 255));
}

// An engine whose assets folder is a fresh temporary one holding Resources/UI/Dot.png.
std::filesystem::path MakeAssetsWithDot() {
  const auto folder =
      std::filesystem::temp_directory_path() / ("render_tests_assets_" + std::to_string(getpid()));
  // Starts from an empty tree, so that Dot.png is the only resource the engine can find.
  std::filesystem::remove_all(folder);
  Bitmap dot;
  dot.width = dot.height = 2;
  dot.rgba.assign(16, 255);
  // Clears red and blue in each of the four pixels; green and alpha keep the 255 assigned above.
  for (int i = 0; i < 4; ++i) dot.rgba[i * 4] = dot.rgba[i * 4 + 2] = 0;  // green
  // An ASSERT macro returns from its function without a value, which does not compile in one that
  // returns a path, so this is an EXPECT.
  EXPECT_TRUE(SavePng(dot, folder / "Resources" / "UI" / "Dot.png").ok());
  return folder;
}

// The picture is written while the argument of the base constructor is evaluated, before the
// engine exists. The destructor can still ask the engine for the folder, because the base part is
// destroyed after it.
class UiSpriteTest : public UiDrawingTest {
 protected:
  UiSpriteTest() : UiDrawingTest(MakeAssetsWithDot()) {}
  ~UiSpriteTest() override { std::filesystem::remove_all(engine().assetsFolder()); }
};

TEST_F(UiSpriteTest, SpriteIsLoadedFromResourcesOnce) {
  GameObject& canvas = MakeCanvas();
  MakeImage(canvas, {{0, 0}, {10, 10}}, {1, 1, 1, 1}).sprite = "UI/Dot";
  EXPECT_EQ(At(DrawFrame(), 5, 5), glm::ivec4(0, 255, 0, 255));
  // With the file gone, a second read would fail and the image would fall back to its own colour,
  // white. Green proves that the loaded picture was kept.
  std::filesystem::remove_all(engine().assetsFolder() / "Resources");
  EXPECT_EQ(At(DrawFrame(), 5, 5), glm::ivec4(0, 255, 0, 255)) << "kept, not read again";
}

}  // namespace
}  // namespace Platform::Testing
