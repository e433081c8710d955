#pragma once
// Shows a minimap camera's view in a square in a corner of the screen: the scene's shapes seen
// from above, the routes of the MinimapRoutes, and the markers
// (MinimapItem) over them, all clipped to the square. It queues its drawing each frame after
// the game's moves; the renderer draws it over the scene and under the UI, in the window and
// headless alike.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/reflect/enum_traits.h"
#include "platform/render/screen_rect.h"

namespace Platform {

enum class MinimapCorner : std::int32_t {
  TopLeft = 0,
  TopRight = 1,
  BottomLeft = 2,
  BottomRight = 3
};

template <>
struct EnumTraits<MinimapCorner> {
  static constexpr std::array entries{
      EnumEntry<MinimapCorner>{MinimapCorner::TopLeft, "TopLeft"},
      EnumEntry<MinimapCorner>{MinimapCorner::TopRight, "TopRight"},
      EnumEntry<MinimapCorner>{MinimapCorner::BottomLeft, "BottomLeft"},
      EnumEntry<MinimapCorner>{MinimapCorner::BottomRight, "BottomRight"}};
};

class MinimapRenderer final : public Component {
  COMPONENT(MinimapRenderer, Platform::Component)

 public:
  Ref<MinimapCamera> camera;  // whose view is shown; nothing is drawn without one
  MinimapCorner corner = MinimapCorner::TopRight;
  float screenShare = 0.3f;        // the square's side as a share of the screen's shorter side
  glm::vec2 margin{12.0f, 12.0f};  // pixels from the screen's side and from its top or bottom
  glm::vec4 backgroundColor{0.12f, 0.14f, 0.16f, 1.0f};  // RGBA 0..1 where nothing stands
  glm::vec4 borderColor{0.95f, 0.95f, 0.95f, 1.0f};
  float borderWidth = 2.0f;  // pixels

  // The square on the screen, in pixels from the bottom left.
  ScreenRect ScreenArea() const;
  // Where a world point shows on the screen through this map (pixels), before clipping.
  glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;

 protected:
  void LateUpdate() override;

 private:
  void DrawRoutes(const ScreenRect& area);
  void DrawMarkers(const ScreenRect& area);
};

}  // namespace Platform
