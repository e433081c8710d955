/*
 * Turns the SDK's enums and records into text for logs and overlays, and works out the adaptive
 * banner size and the consent flag of a request. The name functions return string literals, so
 * callers never free them.
 */
#include "platform/services/admob_types.h"

#include <algorithm>

namespace Platform {

const char* AdMobFormatKey(AdMobFormat format) {
  switch (format) {
    case AdMobFormat::AppOpen:
      return "appOpen";
    case AdMobFormat::Interstitial:
      return "interstitial";
    case AdMobFormat::Rewarded:
      return "rewarded";
    case AdMobFormat::Banner:
      return "banner";
    case AdMobFormat::Mrec:
      return "mrec";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

const char* AdMobFormatTitle(AdMobFormat format) {
  switch (format) {
    case AdMobFormat::AppOpen:
      return "App Open";
    case AdMobFormat::Interstitial:
      return "Interstitial";
    case AdMobFormat::Rewarded:
      return "Rewarded Video";
    case AdMobFormat::Banner:
      return "Banner";
    case AdMobFormat::Mrec:
      return "MREC";
  }
  return "Unknown";
}

const char* AdMobAdPositionName(AdMobAdPosition position) {
  switch (position) {
    case AdMobAdPosition::Top:
      return "Top";
    case AdMobAdPosition::Bottom:
      return "Bottom";
    case AdMobAdPosition::TopLeft:
      return "TopLeft";
    case AdMobAdPosition::TopRight:
      return "TopRight";
    case AdMobAdPosition::BottomLeft:
      return "BottomLeft";
    case AdMobAdPosition::BottomRight:
      return "BottomRight";
    case AdMobAdPosition::Center:
      return "Center";
  }
  return "Unknown";
}

const char* AdMobAppStateName(AdMobAppState state) {
  return state == AdMobAppState::Background ? "Background" : "Foreground";
}

// Integer division drops the fraction before the clamp: width 400 gives 20000 / 320 = 62. Widths
// of 320 or less give 50, and from 576 up the height stays at 90.
AdMobAdSize AdMobAdSize::CurrentOrientationAnchoredAdaptive(int width) {
  // The adaptive height grows with the width within the SDK's bounds (50 to 90 points).
  const int height = std::clamp(width * 50 / 320, 50, 90);
  return {width, height, true};
}

// Only the exact value "1" counts; a missing key or a value such as "true" gives false. Looking up
// with find leaves extras unchanged.
bool AdMobAdRequest::NonPersonalized() const {
  const auto found = extras.find("npa");
  return found != extras.end() && found->second == "1";
}

std::string AdMobResponseInfo::ToString() const {
  return "{ ResponseId: " + responseId +
         ", MediationAdapterClassName: " + mediationAdapterClassName + " }";
}

std::string AdMobAdError::ToString() const {
  return "{ Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message + " }";
}

}  // namespace Platform
