/*
 * Gives the LevelPlay formats, banner positions and errors their text. The enum functions return
 * string literals, so callers may keep the pointers and must not free them.
 */
#include "platform/services/levelplay_types.h"

#include <string>

namespace Platform {

const char* LevelPlayFormatKey(LevelPlayFormat format) {
  switch (format) {
    case LevelPlayFormat::Banner:
      return "banner";
    case LevelPlayFormat::Interstitial:
      return "interstitial";
    case LevelPlayFormat::Rewarded:
      return "rewarded";
  }
  // Reached only by a value outside the enum. With no default label, the compiler can warn when a
  // new format lacks a case.
  return "unknown";
}

const char* LevelPlayFormatTitle(LevelPlayFormat format) {
  switch (format) {
    case LevelPlayFormat::Banner:
      return "Banner";
    case LevelPlayFormat::Interstitial:
      return "Interstitial";
    case LevelPlayFormat::Rewarded:
      return "Rewarded Video";
  }
  return "Unknown";
}

const char* LevelPlayBannerPositionName(LevelPlayBannerPosition position) {
  return position == LevelPlayBannerPosition::BOTTOM ? "BOTTOM" : "TOP";
}

std::string LevelPlayError::ToString() const {
  return "code: " + std::to_string(code) + ", description: " + description;
}

}  // namespace Platform
