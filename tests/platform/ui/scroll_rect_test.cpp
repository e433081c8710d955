// Scroll areas: dragging, the wheel, positions, masking, and presses that turn into scrolls.

#include <vector>

#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

// A 400 x 300 view at (100, 100) over a 400 x 1000 list that starts with its top showing.
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& view = MakeRect(canvas, "Scroll View", {{100, 100}, {500, 400}});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject& list = MakeChild(view, "Content");
    content = &list.AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = glm::vec2(0.0f, 1.0f);
    content->sizeDelta = {400, 1000};
    scroll->content = Ref<RectTransform>(content);
    scroll->onValueChanged.AddListener([this](glm::vec2 p) { positions.push_back(p); });
    first = &MakeButton(list, "Item0", {{0, 900}, {400, 1000}}, &firstClicks);
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* first = nullptr;
  int firstClicks = 0;
  std::vector<glm::vec2> positions;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndStopsAtItsEnds) {
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);  // the top shows
  const glm::vec2 start{300, 150};                        // on the view, below the first item

  ui().PointerDown(start);
  ui().PointerMove(start + glm::vec2(30, 200));  // up and sideways: only the vertical counts
  Step();
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 500.0f / 700.0f, 1e-4f);

  ui().PointerMove(start + glm::vec2(0, 5000));  // far past the bottom of the list
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 700, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);

  ui().PointerMove(start + glm::vec2(0, -5000));  // and back past the top
  ui().PointerUp(start + glm::vec2(0, -5000));
  Step();
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back().y, 1.0f);
}

TEST_F(ScrollRectTest, APressThatMovesPastTheThresholdScrollsInsteadOfClicking) {
  const glm::vec2 onItem = CenterOf(*first);
  const glm::vec2 nudge(0, ui().DragThreshold() / 2);
  ui().PointerDown(onItem);
  ui().PointerMove(onItem + nudge);
  ui().PointerUp(onItem + nudge);
  Step();
  EXPECT_EQ(firstClicks, 1) << "a small wobble is still a tap";
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);

  ui().PointerDown(onItem);
  ui().PointerMove(onItem + glm::vec2(0, -30));  // a pull down at the top: nothing to show
  ui().PointerMove(onItem + glm::vec2(0, 50));
  ui().PointerUp(onItem + glm::vec2(0, 50));
  Step();
  EXPECT_EQ(firstClicks, 1);
  EXPECT_FALSE(first->isPressed());
  EXPECT_NEAR(content->anchoredPosition.y, 50, 1e-3f);
}

TEST_F(ScrollRectTest, ASliderInsideKeepsItsDragAndTheListStays) {
  GameObject& row = MakeRect(content->gameObject(), "Volume", {{0, 700}, {400, 740}});
  row.AddComponent<Image>();
  Slider& slider = row.AddComponent<Slider>();
  const Rect at = row.GetComponent<RectTransform>()->GetWorldRect();
  ui().PointerDown({at.min.x + 40, at.center().y});
  ui().PointerMove({at.min.x + 300, at.center().y + 100});
  ui().PointerUp({at.min.x + 300, at.center().y + 100});
  Step();
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, TheWheelAndNormalizedPositionMoveTheContent) {
  ui().Wheel({300, 250}, {0, -1});  // towards the user: further down the list
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, scroll->scrollSensitivity, 1e-3f);
  ui().Wheel({300, 250}, {0, 3});  // away: back up, no further than the top
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  ui().Wheel({50, 50}, {0, -1});  // outside the area
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);

  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(content->anchoredPosition.y, 700, 1e-3f);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(content->anchoredPosition.y, 350, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ContentScrolledOutOfTheViewTakesNoTaps) {
  scroll->SetNormalizedPosition({0, 500.0f / 700.0f});  // the first item is above the view now
  const Rect item = first->gameObject().GetComponent<RectTransform>()->GetWorldRect();
  ASSERT_GT(item.min.y, 400);
  const std::optional<Rect> clip = RectMask::ClipRectAt(first->gameObject());
  ASSERT_TRUE(clip.has_value());
  EXPECT_NEAR(clip->max.y, 400, 1e-3f);
  EXPECT_EQ(ui().Raycast(item.center()), nullptr);
  TapAt(item.center());
  EXPECT_EQ(firstClicks, 0);
}

}  // namespace
}  // namespace Platform::Testing
