/*
 * Builds a placeholder banner from ordinary UI objects: a canvas root, a coloured clickable area
 * anchored to the screen, and three text rows for network and format, a test label and the ad
 * unit. The constructor creates the whole tree, and the destructor removes it through the root.
 */
#include "platform/services/banner_overlay.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {

namespace {

RectTransform& Place(GameObject& object, GameObject& parent) {
  object.transform().SetParent(&parent.transform(), false);
  return object.AddComponent<RectTransform>();
}

void AddLabel(Engine& engine, GameObject& parent, std::string name, std::string text,
              glm::vec2 position, glm::vec2 size, int fontSize, glm::vec4 color) {
  GameObject& object = engine.CreateObject(std::move(name));
  RectTransform& rect = Place(object, parent);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  Text& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = color;
  // The labels cover the area, so they must not catch taps meant for its button.
  label.raycastTarget = false;
}

}  // namespace

BannerOverlay::BannerOverlay(Engine& engine, std::string_view rootName, std::string_view network,
                             std::string_view format, std::string_view adUnit, Placement placement,
                             std::function<void()> onClick)
    : placement_(placement) {
  GameObject& root = engine.CreateObject(std::string(rootName));
  // Keeps the banner alive across scene loads; its lifetime follows this object instead.
  engine.DontDestroyOnLoad(root);
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<RectTransform>();
  root_ = Ref<GameObject>(&root);

  // The banner hangs inside the screen edge it is anchored to: its pivot is its anchor.
  const glm::vec2 size = placement.sizeDp * kPixelsPerDp;
  GameObject& area = engine.CreateObject(std::string(rootName) + "Area");
  RectTransform& rect = Place(area, root);
  // Equal anchors pin the area to one point, so sizeDelta is its full size and doesn't stretch
  // with the parent.
  rect.anchorMin = rect.anchorMax = placement.anchor;
  rect.pivot = placement.anchor;
  rect.anchoredPosition = glm::vec2(0.0f);
  rect.sizeDelta = size;
  area.AddComponent<Image>().color = {0.95f, 0.78f, 0.25f, 1.0f};
  area.AddComponent<Button>().onClick.AddListener(std::move(onClick));

  const glm::vec4 dark{0.1f, 0.1f, 0.12f, 1.0f};
  // Three equal rows, centred at +line, 0 and -line. A height of 150 gives rows of 50, where 40 is
  // capped to font size 28 and the unit row gets 22. A height of 30 gives size 8, and the unit row
  // is held at 8 instead of 2.
  const float line = size.y / 3.0f;
  const int fontSize = static_cast<int>(std::min(line * 0.8f, 28.0f));
  AddLabel(engine, area, "Network", std::string(network) + " " + std::string(format), {0.0f, line},
           {size.x, line}, fontSize, dark);
  AddLabel(engine, area, "Label", "Test ad", {0.0f, 0.0f}, {size.x, line}, fontSize, dark);
  AddLabel(engine, area, "Unit", std::string(adUnit), {0.0f, -line}, {size.x, line},
           std::max(8, fontSize - 6), dark);
}

// Only the root is destroyed here, as the area and labels hang below it. The check on root_ covers
// a root that has already gone.
BannerOverlay::~BannerOverlay() {
  // While the engine tears down it destroys the objects itself.
  if (GameObject* root = root_.Get(); root && Engine::HasCurrent()) root->engine().Destroy(*root);
}

}  // namespace Platform
