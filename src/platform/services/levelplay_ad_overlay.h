#pragma once
// A full-screen ad of the simulated LevelPlay SDK as a UI overlay over everything: a dark
// backdrop that takes every tap, the network's name, the format and the serving network, an ad
// area that counts as a click, a line for the rewarded video's countdown and a Close button.
// The objects are kept across scene loads and go when the overlay goes.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/services/levelplay_types.h"
#include "platform/services/service_overlay.h"

namespace Platform {

class Engine;
class GameObject;
class Text;

class LevelPlayAdOverlay {
 public:
  static constexpr int kSortingOrder = 32100;
  static constexpr std::string_view kRootName = "LevelPlayAdOverlay";
  // Tappable by name.
  static constexpr std::string_view kCloseButton = "LevelPlayCloseButton";
  static constexpr std::string_view kAdAreaButton = "LevelPlayAdArea";

  LevelPlayAdOverlay(Engine& engine, LevelPlayFormat format, const LevelPlayAdInfo& info,
                     std::function<void()> onClose, std::function<void()> onClick);
  ~LevelPlayAdOverlay();
  LevelPlayAdOverlay(const LevelPlayAdOverlay&) = delete;
  LevelPlayAdOverlay& operator=(const LevelPlayAdOverlay&) = delete;

  // The line under the ad: the reward countdown, or empty.
  void SetStatus(std::string text);
  GameObject* root() const { return overlay_.root(); }

 private:
  ServiceOverlay overlay_;
  Ref<Text> status_;
};

}  // namespace Platform
