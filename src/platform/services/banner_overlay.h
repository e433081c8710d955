#pragma once
// A banner or MREC of a simulated ad SDK as it sits on the screen: a strip (or rectangle) of its
// size anchored at its position, with the network's name, the format and the unit, over the
// game but under full-screen ads and forms. Only the banner itself takes taps (a tap is a click
// on the ad); the game around it stays playable. The objects are kept across scene loads and go
// when the overlay goes.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace Platform {

class Engine;
class GameObject;

class BannerOverlay {
 public:
  static constexpr int kSortingOrder = 31900;
  // Banner sizes are density-independent pixels. A phone of today held sideways is about 870 dp
  // wide, and the 1280-pixel canvas spans it: 1.5 canvas pixels for each dp.
  static constexpr float kPixelsPerDp = 1.5f;

  struct Placement {
    glm::vec2 sizeDp{320.0f, 50.0f};
    // Where it hangs on the screen: (0.5, 1) top centre, (0, 0) bottom left, (0.5, 0.5) centre.
    glm::vec2 anchor{0.5f, 1.0f};
  };

  // `rootName` names the root object and, with "Area" appended, the tappable banner.
  BannerOverlay(Engine& engine, std::string_view rootName, std::string_view network,
                std::string_view format, std::string_view adUnit, Placement placement,
                std::function<void()> onClick);
  ~BannerOverlay();
  BannerOverlay(const BannerOverlay&) = delete;
  BannerOverlay& operator=(const BannerOverlay&) = delete;

  GameObject* root() const { return root_.Get(); }
  // The banner's rectangle on the canvas: its anchor, pivot and size in canvas pixels.
  const Placement& placement() const { return placement_; }

 private:
  Ref<GameObject> root_;
  Placement placement_;
};

}  // namespace Platform
