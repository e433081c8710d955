/*
 * Builds a full-screen UI out of scene objects and takes it down again through its root. The
 * constructor makes the root with its canvas and the stretched backdrop; the Add functions then
 * hang pieces under whichever parent the caller passes. They build on one another, AddButton on
 * AddImage and AddImage on AddChild, so placement is decided in AddChild alone.
 */
#include "platform/services/service_overlay.h"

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

ServiceOverlay::ServiceOverlay(Engine& engine, std::string_view rootName, int sortingOrder,
                               std::string_view backdropName, glm::vec4 backdropColor)
    : engine_(engine) {
  GameObject& root = engine.CreateObject(std::string(rootName));
  engine.DontDestroyOnLoad(root);
  root.AddComponent<Canvas>().sortingOrder = sortingOrder;
  root.AddComponent<RectTransform>();
  // Held as a Ref, so the destructor can tell that the object is already gone: Get() then gives
  // null.
  root_ = Ref<GameObject>(&root);

  GameObject& backdrop = engine.CreateObject(std::string(backdropName));
  backdrop.transform().SetParent(&root.transform(), false);
  RectTransform& full = backdrop.AddComponent<RectTransform>();
  // Anchors at (0, 0) and (1, 1) pin the corners to the parent's, and a zero sizeDelta adds
  // nothing to that span, so the backdrop follows the root's size.
  full.anchorMin = glm::vec2(0.0f);
  full.anchorMax = glm::vec2(1.0f);
  full.sizeDelta = glm::vec2(0.0f);
  backdrop.AddComponent<Image>().color = backdropColor;
}

ServiceOverlay::~ServiceOverlay() {
  // While the engine tears down it destroys the objects itself.
  if (GameObject* root = root_.Get(); root && Engine::HasCurrent()) root->engine().Destroy(*root);
}

GameObject& ServiceOverlay::AddChild(GameObject& parent, std::string name,
                                     const OverlayRect& rect) {
  GameObject& child = engine_.CreateObject(std::move(name));
  child.transform().SetParent(&parent.transform(), false);
  RectTransform& placed = child.AddComponent<RectTransform>();
  // Equal anchors make a point instead of a span, so rect.size is the piece's own size and does
  // not stretch with the parent.
  placed.anchorMin = placed.anchorMax = rect.anchor;
  placed.anchoredPosition = rect.position;
  placed.sizeDelta = rect.size;
  return child;
}

GameObject& ServiceOverlay::AddImage(GameObject& parent, std::string name, const OverlayRect& rect,
                                     glm::vec4 color) {
  GameObject& object = AddChild(parent, std::move(name), rect);
  object.AddComponent<Image>().color = color;
  return object;
}

Text& ServiceOverlay::AddLabel(GameObject& parent, std::string name, std::string text,
                               const OverlayRect& rect, int fontSize, glm::vec4 color) {
  Text& label = AddChild(parent, std::move(name), rect).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

Button& ServiceOverlay::AddButton(GameObject& parent, std::string name, const OverlayRect& rect,
                                  glm::vec4 color, std::function<void()> onClick) {
  Button& button = AddImage(parent, std::move(name), rect, color).AddComponent<Button>();
  // The button keeps the listener, so whatever onClick captures by reference must stay valid for
  // as long as the button can be pressed.
  button.onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace Platform
