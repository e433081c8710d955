#pragma once
// The analytics wrapper: every operation sends one or two events to the analytics SDK and
// writes one log line (source TG, type Info). The core adds it during start-up and forwards its
// analytics calls here; none of the operations fails.

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/services/analytics_sdk.h"

class TG_GameAnalytics final : public Platform::Component {
  COMPONENT(TG_GameAnalytics, Platform::Component)

 public:
  static constexpr std::string_view kFirstOpenKey = "first_open";
  static constexpr std::string_view kHostObjectName = "GameAnalytics";

  // Creates the SDK's host object, initializes the SDK, then sends "first_open" (once per
  // installation) and "app_start".
  void Initialize();

  void GenericDesignEvent(std::string_view eventName);
  void GenericProgressionStart(std::string_view eventName);
  void GenericProgressionComplete(std::string_view eventName);
  void GenericProgressionFail(std::string_view eventName);

  // Start reports the index as the score; complete and fail as the second level.
  void ProgressionStart(std::string_view EventName, std::int32_t Index);
  void ProgressionComplete(std::string_view EventName, std::int32_t Index);
  void ProgressionFail(std::string_view EventName, std::int32_t Index);

  void ResourceAddedEvent(std::string_view Currency, float Amount, std::string_view ResourceType,
                          std::string_view ItemId);
  void ResourceSpentEvent(std::string_view Currency, float Amount, std::string_view ResourceType,
                          std::string_view ItemId);

  // eventType is "show", "fail" or "click"; a show also sends "<format>_show".
  void BannerEvent(std::string_view eventType, std::string_view adPlacement);
  void AppOpenEvent(std::string_view eventType, std::string_view adPlacement);
  void MRECEvent(std::string_view eventType, std::string_view adPlacement);
  void InterstitialEvent(std::string_view eventType, std::string_view adPlacement);
  void RewardedVideoEvent(std::string_view eventType, std::string_view adPlacement);

  // House-ad display and click, with the promoted app's name.
  void MirelAdDisplayed(std::string_view AppName);
  void MirelAdClicked(std::string_view AppName);

 protected:
  // Removes the SDK's host object with the wrapper, which closes the SDK's session.
  void OnDestroy() override;

 private:
  void AdEvent(std::string_view prefix, std::string_view tail, std::string_view eventType,
               std::string_view adPlacement);
  // Complete and fail: the index goes as the second level.
  void ProgressionEvent(Platform::GAProgressionStatus status, std::string_view EventName,
                        std::int32_t Index);
  void ResourceEvent(Platform::GAResourceFlowType flow, std::string_view Currency, float Amount,
                     std::string_view ResourceType, std::string_view ItemId);

  Platform::Ref<Platform::GameObject> host_;
};
