#pragma once
// A full-screen ad of the simulated LevelPlay SDK as a UI overlay over everything (see
// NetworkAdOverlay); its detail line is the network that served the ad.

#include <functional>
#include <string_view>

#include "platform/services/levelplay_types.h"
#include "platform/services/network_ad_overlay.h"

namespace Platform {

class LevelPlayAdOverlay : public NetworkAdOverlay {
 public:
  static constexpr std::string_view kRootName = "LevelPlayAdOverlay";
  // Tappable by name.
  static constexpr std::string_view kCloseButton = "LevelPlayCloseButton";
  static constexpr std::string_view kAdAreaButton = "LevelPlayAdArea";

  LevelPlayAdOverlay(Engine& engine, LevelPlayFormat format, const LevelPlayAdInfo& info,
                     std::function<void()> onClose, std::function<void()> onClick);
};

}  // namespace Platform
