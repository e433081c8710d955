#pragma once
// The static entry points of the rating and feedback dialog, used by the menus' buttons. The
// dialog is made from its template (by screen orientation) on first use and kept for the run.

#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

class RateSystem {
 public:
  static constexpr std::string_view chars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr std::string_view DialogResourcePath = "Prefabs/Rate-Dialog ({0})";

  // Raised when the server accepted a rating of 4 or 5 from the rating panel.
  static inline Platform::Event<> OnGoodRating;
  // Raised when the server accepted a submission.
  static inline Platform::Event<> OnFeedbackSubmitted;

  static void ShowRatePopup();
  static void ShowFeedbackPopup();
  // The store's rating page.
  static void ShowNativeRatePopup();
  // 32 characters of `chars` from the cryptographic random source; empty when it fails.
  static std::string GenerateRandomUserId();

  // "Prefabs/Rate-Dialog (Landscape)" or "(Portrait)", by the game's orientation.
  static std::string DialogPath();
};

}  // namespace MirelGames::Briskwork::Controllers
