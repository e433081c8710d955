#pragma once
// A full-screen ad of a simulated ad network as a UI overlay over everything: a dark backdrop
// that takes every tap, the network's name, the format, a detail line (the unit id, the serving
// network), an ad area that counts as a click, a line for the rewarded video's countdown and a
// Close button. The objects are kept across scene loads and go when the overlay goes. Each
// network names its objects after itself and has its own colours.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/services/service_overlay.h"

namespace Platform {

class Engine;
class GameObject;
class Text;

class NetworkAdOverlay {
 public:
  static constexpr int kSortingOrder = 32100;

  // How one network's overlay looks; its objects are named `network` + "Backdrop", ...
  struct Look {
    std::string_view network;  // "AdMob": the title and the prefix of every object's name
    glm::vec4 backdropColor;
    glm::vec4 detailColor;
    glm::vec4 adAreaColor;
  };
  // The detail line under the format: its object's name (after the prefix) and its text.
  struct Detail {
    std::string_view name;
    std::string text;
  };

  NetworkAdOverlay(Engine& engine, const Look& look, std::string_view formatTitle, Detail detail,
                   std::function<void()> onClose, std::function<void()> onClick);
  ~NetworkAdOverlay();
  NetworkAdOverlay(const NetworkAdOverlay&) = delete;
  NetworkAdOverlay& operator=(const NetworkAdOverlay&) = delete;

  // The line under the ad: the reward countdown, or empty.
  void SetStatus(std::string text);
  GameObject* root() const { return overlay_.root(); }

 private:
  ServiceOverlay overlay_;
  Ref<Text> status_;
};

}  // namespace Platform
