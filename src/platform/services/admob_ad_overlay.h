#pragma once
// A full-screen ad of the simulated AdMob SDK as a UI overlay over everything (see
// NetworkAdOverlay); its detail line is the ad unit id.

#include <functional>
#include <string_view>

#include "platform/services/admob_types.h"
#include "platform/services/network_ad_overlay.h"

namespace Platform {

class AdMobAdOverlay : public NetworkAdOverlay {
 public:
  static constexpr std::string_view kRootName = "AdMobAdOverlay";
  // Tappable by name.
  static constexpr std::string_view kCloseButton = "AdMobCloseButton";
  static constexpr std::string_view kAdAreaButton = "AdMobAdArea";

  AdMobAdOverlay(Engine& engine, AdMobFormat format, std::string_view adUnitId,
                 std::function<void()> onClose, std::function<void()> onClick);
};

}  // namespace Platform
