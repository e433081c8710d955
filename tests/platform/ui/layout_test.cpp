// Rect layout: anchors, pivots, stretching, margins and canvas scaling.

#include <cmath>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

struct LayoutCase {
  std::string name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect at1280;  // screen rect on a 1280 x 720 screen
  Rect at2560;  // and on 2560 x 1440 (canvas scale 2)
};

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotsAndStretchGiveTheScreenRectAtTwoScreenSizes) {
  const std::vector<LayoutCase> cases = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {{540, 310}, {740, 410}},
       {{1080, 620}, {1480, 820}}},
      {"top right corner, pivot on the corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {{1170, 650}, {1270, 700}},
       {{2340, 1300}, {2540, 1400}}},
      {"lower left pivot at the centre anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 100},
       {{640, 360}, {740, 460}},
       {{1280, 720}, {1480, 920}}},
      {"stretched across the bottom",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 10},
       {-100, 60},
       {{50, 10}, {1230, 70}},
       {{100, 20}, {2460, 140}}},
      {"stretched over the whole canvas",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {{0, 0}, {1280, 720}},
       {{0, 0}, {2560, 1440}}},
      {"stretched down the right edge, pivot at the top",
       {1, 0},
       {1, 1},
       {1, 1},
       {-5, 0},
       {40, -20},
       {{1235, 20}, {1275, 720}},
       {{2470, 40}, {2550, 1440}}},
  };
  GameObject& canvas = MakeCanvas();
  for (const LayoutCase& c : cases) {
    GameObject& object = MakeChild(canvas, c.name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    SetScreen(1280, 720);
    ExpectRect(rect.GetWorldRect(), c.at1280, c.name + " at 1280x720");
    SetScreen(2560, 1440);
    ExpectRect(rect.GetWorldRect(), c.at2560, c.name + " at 2560x1440");
  }
}

TEST_F(LayoutTest, OffsetsMoveOneCornerAndReadBack) {
  GameObject& canvas = MakeCanvas();
  RectTransform& rect = MakeChild(canvas, "inset").AddComponent<RectTransform>();
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.pivot = glm::vec2(0.0f, 1.0f);  // an off-centre pivot must not change where corners go
  rect.sizeDelta = glm::vec2(0.0f);
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  EXPECT_NEAR(rect.offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(rect.offsetMin().y, 20, 1e-4f);
  EXPECT_NEAR(rect.offsetMax().x, -30, 1e-4f);
  EXPECT_NEAR(rect.offsetMax().y, -40, 1e-4f);
  ExpectRect(rect.GetWorldRect(), {{10, 20}, {1250, 680}}, "inset at 1280x720");
  SetScreen(2560, 1440);
  ExpectRect(rect.GetWorldRect(), {{20, 40}, {2500, 1360}}, "inset at 2560x1440");

  // Negative offsets at the lower left and positive at the upper right grow the rect past a
  // parent: a highlight frame around a button.
  SetScreen(1280, 720);
  GameObject& button = MakeRect(canvas, "button", {{100, 100}, {300, 160}});
  RectTransform& frame = MakeChild(button, "frame").AddComponent<RectTransform>();
  frame.anchorMin = glm::vec2(0.0f);
  frame.anchorMax = glm::vec2(1.0f);
  frame.SetOffsetMin({-8, -8});
  frame.SetOffsetMax({8, 8});
  ExpectRect(frame.GetWorldRect(), {{92, 92}, {308, 168}}, "frame");
  // Moving the lower left corner leaves the upper right one where it was.
  frame.SetOffsetMin({0, 0});
  ExpectRect(frame.GetWorldRect(), {{100, 100}, {308, 168}}, "frame after SetOffsetMin");
}

TEST_F(LayoutTest, NestedRectsLayOutInsideTheirParentAndScaleAboutTheirPivot) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeRect(canvas, "panel", {{100, 100}, {500, 400}});
  RectTransform& child = MakeChild(panel, "child").AddComponent<RectTransform>();
  child.anchorMin = glm::vec2(0.0f);
  child.anchorMax = glm::vec2(1.0f);
  child.sizeDelta = glm::vec2(0.0f);
  child.SetOffsetMin({10, 10});
  child.SetOffsetMax({-10, -10});
  ExpectRect(child.GetWorldRect(), {{110, 110}, {490, 390}}, "child");

  // A plain object between two rects passes the outer rect on.
  GameObject& group = MakeChild(panel, "group (no rect)");
  RectTransform& grandchild = MakeChild(group, "grandchild").AddComponent<RectTransform>();
  grandchild.anchorMin = grandchild.anchorMax = glm::vec2(1.0f);
  grandchild.pivot = glm::vec2(1.0f);
  grandchild.sizeDelta = {50, 50};
  ExpectRect(grandchild.GetWorldRect(), {{450, 350}, {500, 400}}, "grandchild");

  // The panel at half scale about its centre pivot (a pop-in tween's first frame): it and its
  // children shrink towards the panel's centre (300, 250).
  panel.GetComponent<RectTransform>()->pivot = glm::vec2(0.5f);
  panel.GetComponent<RectTransform>()->anchoredPosition = {300, 250};
  panel.transform().localScale = glm::vec3(0.5f);
  ExpectRect(panel.GetComponent<RectTransform>()->GetWorldRect(), {{200, 175}, {400, 325}},
             "half-scale panel");
  ExpectRect(child.GetWorldRect(), {{205, 180}, {395, 320}}, "child of the half-scale panel");
  EXPECT_NEAR(child.WorldScale().x, 0.5f, 1e-6f);
  // Its own space is unscaled.
  ExpectRect(child.rect(), {{-190, -140}, {190, 140}}, "child's own rect");
}

struct ScaleCase {
  float match;
  float scale;
};

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
  // A wide phone screen against the 1280 x 720 reference: width ratio 1.875, height ratio 1.5.
  SetScreen(2400, 1080);
  const std::vector<ScaleCase> cases = {
      {0.0f, 1.875f}, {1.0f, 1.5f}, {0.5f, std::sqrt(1.875f * 1.5f)}, {2.0f, 1.5f}};
  for (const ScaleCase& c : cases) {
    GameObject& canvasObject = MakeCanvas();
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << "match " << c.match;
    // A button pinned 20 units in from the upper right corner, 100 x 40 units.
    RectTransform& rect = MakeChild(canvasObject, "corner").AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(1.0f);
    rect.anchoredPosition = {-20, -20};
    rect.sizeDelta = {100, 40};
    const float s = c.scale;
    ExpectRect(rect.GetWorldRect(),
               {{2400 - 120 * s, 1080 - 60 * s}, {2400 - 20 * s, 1080 - 20 * s}},
               "corner at match " + std::to_string(c.match));
    engine().Destroy(canvasObject);
  }
}

}  // namespace
}  // namespace Platform::Testing
