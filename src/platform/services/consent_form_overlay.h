#pragma once
// The consent platform's form as a UI overlay over everything: a dimmed backdrop that takes
// every tap, a panel with the title and the question, and one button per answer. The objects
// are kept across scene loads and go when the overlay goes.

#include <functional>

#include "platform/core/object.h"
#include "platform/services/consent_platform.h"
#include "platform/services/service_overlay.h"

namespace Platform {

class Engine;
class GameObject;

class ConsentFormOverlay {
 public:
  static constexpr int kSortingOrder = 32000;
  static constexpr std::string_view kRootName = "ConsentForm";

  ConsentFormOverlay(Engine& engine, std::function<void(ConsentAnswer)> onAnswer);
  ~ConsentFormOverlay();
  ConsentFormOverlay(const ConsentFormOverlay&) = delete;
  ConsentFormOverlay& operator=(const ConsentFormOverlay&) = delete;

 private:
  ServiceOverlay overlay_;
};

}  // namespace Platform
