/*
 * Turns the requests that reach the mediation core into lines of text in one vector, so a test can
 * compare a whole sequence of calls with a list of strings. A line holds the method name and then
 * the arguments in order, separated by spaces. Two public flags decide what the core answers about
 * its readiness and about rewarded videos. Construction makes the object the registered core and
 * destruction clears the registration, so it has to stay alive while the facades are used.
 */
#pragma once
// A mediation core that records every call, registered for its lifetime.

#include <string>
#include <vector>

#include "platform/reflect/enum_traits.h"
#include "shared/mediation_core.h"

namespace MirelGames::Briskwork::Testing {

class FakeMediationCore : public Shared::MediationCore {
 public:
  FakeMediationCore() { Register(this); }
  // Clears the registration whichever core holds it by then, so two of these must not overlap: the
  // end of the inner one would leave the outer one unregistered.
  ~FakeMediationCore() override { Register(nullptr); }

  bool initialized = true;
  bool rewardedAvailable = true;
  // Grows in call order until the test clears it.
  std::vector<std::string> calls;

  // Not recorded, so readiness checks made by a facade do not turn up in the expected lists.
  bool IsInitialized() const override { return initialized; }
  void ShowInterstitial(std::string_view placementName, Shared::Networks network,
                        std::int32_t index) override {
    // Gives for example "ShowInterstitial LevelComplete AUTO 0". The view is copied into a string
    // because the record outlives the call.
    calls.push_back("ShowInterstitial " + std::string(placementName) + " " +
                    Platform::EnumName(network) + " " + std::to_string(index));
  }
  void ShowBanner(std::int32_t index) override {
    calls.push_back("ShowBanner " + std::to_string(index));
  }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowMRECBanner(std::int32_t index) override {
    calls.push_back("ShowMRECBanner " + std::to_string(index));
  }
  void HideMRECBanner() override { calls.push_back("HideMRECBanner"); }
  bool IsRewardedVideoAvailable(std::int32_t index) override {
    // The query is recorded as well, so a test that asks for availability must expect this line in
    // its list.
    calls.push_back("IsRewardedVideoAvailable " + std::to_string(index));
    return rewardedAvailable;
  }
  void ShowRewardedVideo(std::string_view placementName, std::int32_t index) override {
    calls.push_back("ShowRewardedVideo " + std::string(placementName) + " " +
                    std::to_string(index));
  }
  void ShowSpotlightAd() override { calls.push_back("ShowSpotlightAd"); }
  void HideSpotlightAd() override { calls.push_back("HideSpotlightAd"); }
  void PauseBackgroundAds() override { calls.push_back("PauseBackgroundAds"); }
  void ShowConsentDialogue() override { calls.push_back("ShowConsentDialogue"); }
  void ResumeBackgroundAds() override { calls.push_back("ResumeBackgroundAds"); }
  void PlayButtonEvent() override { calls.push_back("PlayButtonEvent"); }
  void ShopOpenEvent() override { calls.push_back("ShopOpenEvent"); }
  void ShopExitEvent() override { calls.push_back("ShopExitEvent"); }
  void UnlockAllPanelOpenEvent() override { calls.push_back("UnlockAllPanelOpenEvent"); }
  void UnlockAllPanelCloseEvent() override { calls.push_back("UnlockAllPanelCloseEvent"); }
  void GenericDesignEvent(std::string_view eventName) override {
    calls.push_back("GenericDesignEvent " + std::string(eventName));
  }
  void GenericProgressionStart(std::string_view eventName) override {
    calls.push_back("GenericProgressionStart " + std::string(eventName));
  }
  void GenericProgressionComplete(std::string_view eventName) override {
    calls.push_back("GenericProgressionComplete " + std::string(eventName));
  }
  void GenericProgressionFail(std::string_view eventName) override {
    calls.push_back("GenericProgressionFail " + std::string(eventName));
  }
};

}  // namespace MirelGames::Briskwork::Testing
