#pragma once
// The plain records of the simulated AdMob SDK (Google Mobile Ads): requests, the request
// configuration, errors, response info, ad values, rewards, sizes and positions.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The full-screen and banner formats the SDK serves.
enum class AdMobFormat : std::int32_t {
  AppOpen = 0,
  Interstitial = 1,
  Rewarded = 2,
  Banner = 3,
  Mrec = 4
};

// The format's name as the script and the recorded calls spell it: "appOpen", "interstitial",
// "rewarded", "banner", "mrec".
const char* AdMobFormatKey(AdMobFormat format);
// The name shown on the ad overlay: "App Open", "Interstitial", ...
const char* AdMobFormatTitle(AdMobFormat format);

// Where a banner view sits on the screen (the SDK's order).
enum class AdMobAdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
const char* AdMobAdPositionName(AdMobAdPosition position);

enum class AdMobAppState : std::int32_t { Background = 0, Foreground = 1 };
const char* AdMobAppStateName(AdMobAppState state);

enum class AdMobOrientation : std::int32_t { Current = 0, Landscape = 1, Portrait = 2 };

struct AdMobAdSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;

  static AdMobAdSize Banner() { return {320, 50, false}; }
  static AdMobAdSize MediumRectangle() { return {300, 250, false}; }
  // The anchored adaptive banner for the current orientation at the given width.
  static AdMobAdSize CurrentOrientationAnchoredAdaptive(int width);
  bool operator==(const AdMobAdSize&) const = default;
};

// One ad request. Extras travel to the network as they are; "npa" = "1" asks for
// non-personalised ads (the user has not consented to personalisation).
struct AdMobAdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;

  bool NonPersonalized() const;
};

enum class AdMobTag : std::int32_t { Unspecified = -1, False = 0, True = 1 };

// Settings that apply to every later request.
struct AdMobRequestConfiguration {
  AdMobTag tagForChildDirectedTreatment = AdMobTag::Unspecified;
  AdMobTag tagForUnderAgeOfConsent = AdMobTag::Unspecified;
  std::string maxAdContentRating;  // empty: not set
  std::vector<std::string> testDeviceIds;
};

struct AdMobResponseInfo {
  std::string responseId;
  std::string mediationAdapterClassName;
  // "{ ResponseId: ..., MediationAdapterClassName: ... }"
  std::string ToString() const;
};

// A load or show error. Codes follow the SDK: 0 internal error, 1 invalid request, 2 network
// error, 3 no fill.
struct AdMobAdError {
  int code = 0;
  std::string domain = "com.google.android.gms.ads";
  std::string message;

  const std::string& GetMessage() const { return message; }
  // The full description: code, domain and message.
  std::string ToString() const;
};

// The SDK's estimate of what an impression earned.
struct AdMobAdValue {
  enum class Precision : std::int32_t {
    Unknown = 0,
    Estimated = 1,
    PublisherProvided = 2,
    Precise = 3
  };
  Precision precision = Precision::Estimated;
  std::int64_t Value = 0;  // millionths of the currency unit
  std::string CurrencyCode;
};

struct AdMobReward {
  double Amount = 0.0;
  std::string Type;
};

struct AdMobAdapterStatus {
  enum class State : std::int32_t { NotReady = 0, Ready = 1 };
  State state = State::NotReady;
  std::string description;
  int latencyMillis = 0;
};

// What the SDK's start reports: one status per mediation adapter, by class name.
struct AdMobInitializationStatus {
  std::map<std::string, AdMobAdapterStatus> adapterStatusMap;
};

}  // namespace Platform
