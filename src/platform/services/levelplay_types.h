#pragma once
// The plain records of the simulated LevelPlay (IronSource) SDK: ad info reported with its
// callbacks, errors, impression data, banner sizes and positions, and its formats.

#include <string>
#include <utility>

namespace Platform {

enum class LevelPlayFormat { Banner, Interstitial, Rewarded };

// The format's name as the script and the recorded calls spell it: "banner", "interstitial",
// "rewarded".
const char* LevelPlayFormatKey(LevelPlayFormat format);
// The name shown on the ad overlay: "Banner", "Interstitial", "Rewarded Video".
const char* LevelPlayFormatTitle(LevelPlayFormat format);

// What the SDK tells about the ad behind a callback.
struct LevelPlayAdInfo {
  std::string adUnit;     // "banner", "interstitial", "rewarded_video"
  std::string adNetwork;  // the mediated network that served it
  std::string country;
  std::string encryptedCPM;  // the eCPM as text, as the SDK reports it
};

// A load or show error: the SDK's numeric code and its description.
struct LevelPlayError {
  int code = 0;
  std::string description;

  int getCode() const { return code; }
  const std::string& getDescription() const { return description; }
  // "code: 509, description: No fill"
  std::string ToString() const;
};

struct LevelPlayImpressionData {
  std::string adUnit;
  std::string adNetwork;
  std::string country;
  double revenue = 0.0;  // in dollars
  std::string allData;   // the SDK's whole record as JSON text
};

// The reward of a rewarded video, as the SDK's placement names it.
struct LevelPlayPlacement {
  std::string placementName = "DefaultRewardedVideo";
  std::string rewardName = "coins";
  int rewardAmount = 10;
};

enum class LevelPlayBannerPosition { TOP, BOTTOM };
const char* LevelPlayBannerPositionName(LevelPlayBannerPosition position);

// A banner size: a fixed size of the SDK, or the smart size that follows the device. Adaptive
// sizing stretches the height to what the mediated network fills for the width (a custom width
// when one is given, or the screen's).
class LevelPlayBannerSize {
 public:
  static LevelPlayBannerSize BANNER() { return {"BANNER", 320, 50}; }
  static LevelPlayBannerSize LARGE() { return {"LARGE", 320, 90}; }
  static LevelPlayBannerSize RECTANGLE() { return {"RECTANGLE", 300, 250}; }
  static LevelPlayBannerSize SMART() { return {"SMART", 320, 50}; }

  const std::string& Description() const { return description_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsAdaptive() const { return adaptive_; }
  // 0: no custom width (the adaptive banner takes the screen's width).
  int CustomWidth() const { return customWidth_; }
  bool RespectsAndroidCutouts() const { return respectAndroidCutouts_; }

  void SetAdaptive(bool adaptive) { adaptive_ = adaptive; }
  // The width an adaptive banner is fitted to; taken only when the size is adaptive.
  void SetBannerContainerWidth(int width) { customWidth_ = width; }
  void SetRespectAndroidCutouts(bool respect) { respectAndroidCutouts_ = respect; }

  bool operator==(const LevelPlayBannerSize&) const = default;

 private:
  LevelPlayBannerSize(std::string description, int width, int height)
      : description_(std::move(description)), width_(width), height_(height) {}

  std::string description_;
  int width_ = 320;
  int height_ = 50;
  bool adaptive_ = false;
  int customWidth_ = 0;
  bool respectAndroidCutouts_ = false;
};

}  // namespace Platform
