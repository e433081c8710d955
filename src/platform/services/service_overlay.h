#pragma once
// The full-screen UI overlay a simulated service draws over everything (an ad, the consent
// form): a root canvas at its sort order, kept across scene loads, under it a backdrop that
// covers the screen and takes every tap, so nothing beneath can be pressed. The builders add
// rectangles, labels and buttons; all of it goes with the overlay.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace Platform {

class Button;
class Engine;
class GameObject;
class Text;

// Where a piece hangs on its parent, in canvas pixels.
struct OverlayRect {
  glm::vec2 position{0.0f};  // offset from the anchor
  glm::vec2 size{0.0f};
  glm::vec2 anchor{0.5f};  // (0.5, 0.5): the parent's centre; (1, 1): its top right corner
};

class ServiceOverlay {
 public:
  ServiceOverlay(Engine& engine, std::string_view rootName, int sortingOrder,
                 std::string_view backdropName, glm::vec4 backdropColor);
  ~ServiceOverlay();
  ServiceOverlay(const ServiceOverlay&) = delete;
  ServiceOverlay& operator=(const ServiceOverlay&) = delete;

  // Null only while the engine tears the scene objects down.
  GameObject* root() const { return root_.Get(); }

  GameObject& AddImage(GameObject& parent, std::string name, const OverlayRect& rect,
                       glm::vec4 color);
  // Labels never take taps: the button or backdrop under them does.
  Text& AddLabel(GameObject& parent, std::string name, std::string text, const OverlayRect& rect,
                 int fontSize, glm::vec4 color);
  // An image that runs onClick when tapped; its object is found by `name`.
  Button& AddButton(GameObject& parent, std::string name, const OverlayRect& rect, glm::vec4 color,
                    std::function<void()> onClick);

 private:
  GameObject& AddChild(GameObject& parent, std::string name, const OverlayRect& rect);

  Engine& engine_;
  Ref<GameObject> root_;
};

}  // namespace Platform
