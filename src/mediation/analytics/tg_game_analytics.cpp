/*
 * Sends the game's analytics to the SDK and writes a matching log line for what it sends.
 * Initialize has to come first: it creates the object that hosts the SDK's components, starts the
 * SDK with the settings slot of this build and then sends the opening events. After that each
 * public operation is a thin front: plain names go straight out as design events, while complete
 * and fail, resource flows and ad formats pass through one shared private helper per kind. The
 * only state kept between calls is the reference to the host object, which guards against a second
 * start and is used to remove the host at the end.
 */
#include "mediation/analytics/tg_game_analytics.h"

#include <charconv>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/analytics_sdk.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Shared::Platforms;
using MirelGames::Shared::SharedUtils;

void Log(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Info);
}

// The settings' platform slot of this build: Android for Google, iOS for Apple, the second
// Android entry for Amazon. UDP builds are Android builds.
int SlotOfBuild() {
  switch (SharedUtils::Platform) {
    case Platforms::Apple:
      return 1;
    case Platforms::Amazon:
      return 2;
    case Platforms::Google:
    case Platforms::UDP:
      break;
  }
  return 0;
}

// The shortest text that reads back as the same float ("10", "2.5").
std::string FloatText(float value) {
  // The shortest form of a float needs about 15 characters at most, such as "-1.1754944e-38", so
  // 32 bytes cannot run out and the error code in the result needs no check.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero; result.ptr points just past the last character and so
  // gives the string its end.
  return std::string(buffer, result.ptr);
}

Platform::AnalyticsSdk& Sdk(const Platform::Component& component) {
  return component.gameObject().engine().System<Platform::AnalyticsSdk>();
}

constexpr std::string_view kProgressionLine = "GameAnalytics: Progression Event -> Event Name : ";

// Written at once, so it survives a crash; a store that cannot be written is reported.
void SavePreferences(Platform::Preferences& prefs) {
  if (const Platform::Status saved = prefs.Save(); !saved.ok()) {
    SharedUtils::Log(saved.error(), SharedUtils::MessageSource::TG,
                     SharedUtils::MessageTypes::Warning);
  }
}

}  // namespace

void TG_GameAnalytics::Reflect(Platform::TypeBuilder<TG_GameAnalytics>& type) {
  type.Operation("Initialize", &TG_GameAnalytics::Initialize);
}

void TG_GameAnalytics::Initialize() {
  // Without this guard a second call would create another host object and send "app_start" again.
  if (host_) return;  // the SDK runs already
  Log("Initializing GameAnalytics");
  Platform::Engine& engine = gameObject().engine();
  Platform::GameObject& host = engine.CreateObject(std::string(kHostObjectName));
  // The host has to outlive scene changes, because the SDK's components sit on it and not on a
  // scene object.
  engine.DontDestroyOnLoad(host);
  host.AddComponent<Platform::AnalyticsHost>();
  host.AddComponent<Platform::AnalyticsSessionEvents>();
  host_ = Platform::Ref<Platform::GameObject>(&host);
  // The SDK is started only after its host components exist and before the first event below is
  // sent.
  Sdk(*this).Initialize(SlotOfBuild());

  Platform::Preferences& prefs = engine.preferences();
  // The mere presence of the key marks an installation that has been opened before; its value is
  // not read.
  if (!prefs.HasKey(kFirstOpenKey)) {
    // The mark is stored before the event goes out. If the app dies between the two, "first_open"
    // is lost for this installation rather than counted twice.
    prefs.SetInt(kFirstOpenKey, 1);
    SavePreferences(prefs);
    Sdk(*this).NewDesignEvent("first_open");
  }
  // Sent on every start that passes the guard above, so a first run sends "first_open" and then
  // "app_start", and later runs send "app_start" alone.
  Sdk(*this).NewDesignEvent("app_start");
}

void TG_GameAnalytics::OnDestroy() {
  // The reference yields null when Initialize never ran, and then there is nothing to remove.
  if (Platform::GameObject* host = host_.Get()) host->engine().Destroy(*host);
}

void TG_GameAnalytics::GenericDesignEvent(std::string_view eventName) {
  Sdk(*this).NewDesignEvent(eventName);
  Log("GameAnalytics: Design Event -> Event Name : " + std::string(eventName));
}

// The three generic progression operations send an ordinary design event under the given name, not
// an SDK progression event; start, complete and fail differ in the log text alone. The caller's
// name must therefore carry the stage itself if reports are to tell them apart.
void TG_GameAnalytics::GenericProgressionStart(std::string_view eventName) {
  Sdk(*this).NewDesignEvent(eventName);
  Log("GameAnalytics: Progression Start Event -> Event Name : " + std::string(eventName));
}

void TG_GameAnalytics::GenericProgressionComplete(std::string_view eventName) {
  Sdk(*this).NewDesignEvent(eventName);
  Log("GameAnalytics: Progression Complete Event -> Event Name : " + std::string(eventName));
}

void TG_GameAnalytics::GenericProgressionFail(std::string_view eventName) {
  Sdk(*this).NewDesignEvent(eventName);
  Log("GameAnalytics: Progression Fail Event -> Event Name : " + std::string(eventName));
}

void TG_GameAnalytics::ProgressionStart(std::string_view EventName, std::int32_t Index) {
  // Index is passed as an integer here, which selects a different overload from the text passed in
  // ProgressionEvent. Start with index 7 sends the number 7, while complete with index 7 sends the
  // text "7".
  Sdk(*this).NewProgressionEvent(Platform::GAProgressionStatus::Start, EventName, Index);
  Log(std::string(kProgressionLine) + std::string(EventName) +
      " | Value : " + std::to_string(Index));
}

void TG_GameAnalytics::ProgressionComplete(std::string_view EventName, std::int32_t Index) {
  ProgressionEvent(Platform::GAProgressionStatus::Complete, EventName, Index);
}

void TG_GameAnalytics::ProgressionFail(std::string_view EventName, std::int32_t Index) {
  ProgressionEvent(Platform::GAProgressionStatus::Fail, EventName, Index);
}

void TG_GameAnalytics::ProgressionEvent(Platform::GAProgressionStatus status,
                                        std::string_view EventName, std::int32_t Index) {
  // The text is kept in a local because the call below receives only a view of it; the same text
  // then serves the log line.
  const std::string index = std::to_string(Index);
  Sdk(*this).NewProgressionEvent(status, EventName, std::string_view(index));
  Log(std::string(kProgressionLine) + std::string(EventName) + " | Value : " + index);
}

void TG_GameAnalytics::ResourceAddedEvent(std::string_view Currency, float Amount,
                                          std::string_view ResourceType, std::string_view ItemId) {
  // Added and spent amounts differ only in the flow type, Source or Sink. Amount is passed on
  // unchanged, so its sign is the caller's business.
  ResourceEvent(Platform::GAResourceFlowType::Source, Currency, Amount, ResourceType, ItemId);
}

void TG_GameAnalytics::ResourceSpentEvent(std::string_view Currency, float Amount,
                                          std::string_view ResourceType, std::string_view ItemId) {
  ResourceEvent(Platform::GAResourceFlowType::Sink, Currency, Amount, ResourceType, ItemId);
}

void TG_GameAnalytics::ResourceEvent(Platform::GAResourceFlowType flow, std::string_view Currency,
                                     float Amount, std::string_view ResourceType,
                                     std::string_view ItemId) {
  Sdk(*this).NewResourceEvent(flow, Currency, Amount, ResourceType, ItemId);
  // FloatText keeps the amount short in the log: 10 appears as "10", where std::to_string would
  // give "10.000000".
  Log("GameAnalytics: Resource Event -> Currency : " + std::string(Currency) +
      " | Amount : " + FloatText(Amount) + " | Resource Type : " + std::string(ResourceType) +
      " | Item Id : " + std::string(ItemId));
}

// Builds the event names for all ad formats. With prefix "banner", type "show" and placement
// "menu" it sends "banner_show" and then "banner_show_menu"; with type "fail" it sends only
// "banner_fail_menu". The tail affects the log line and never the event names.
void TG_GameAnalytics::AdEvent(std::string_view prefix, std::string_view tail,
                               std::string_view eventType, std::string_view adPlacement) {
  const std::string p(prefix);
  // The extra event without a placement gives one total of shows per format. The comparison is
  // case-sensitive, so the type must arrive in lower case.
  if (eventType == "show") Sdk(*this).NewDesignEvent(p + "_show");
  Sdk(*this).NewDesignEvent(p + "_" + std::string(eventType) + "_" + std::string(adPlacement));
  const char* action = eventType == "show" ? "Show" : eventType == "fail" ? "FailedShow" : "Loaded";
  Log("GameAnalytics: Ad " + std::string(action) + std::string(tail) + std::string(adPlacement));
}

void TG_GameAnalytics::BannerEvent(std::string_view eventType, std::string_view adPlacement) {
  AdEvent("banner",
          " Event -> Ad Network : mediation | Ad Type : Banner | Ad Placement : ", eventType,
          adPlacement);
}

void TG_GameAnalytics::AppOpenEvent(std::string_view eventType, std::string_view adPlacement) {
  AdEvent("appopen",
          " Event -> Ad Network : mediation | Ad Type : AppOpen | Ad Placement : ", eventType,
          adPlacement);
}

void TG_GameAnalytics::MRECEvent(std::string_view eventType, std::string_view adPlacement) {
  AdEvent("mrec",
          " Event -> Ad Network : \"mediation\" | Ad Type : MREC | Ad Placement : ", eventType,
          adPlacement);
}

void TG_GameAnalytics::InterstitialEvent(std::string_view eventType, std::string_view adPlacement) {
  AdEvent("interstitial",
          " Event -> Ad Network : mediation | Ad Type : Interstitial | Ad Placement : ", eventType,
          adPlacement);
}

void TG_GameAnalytics::RewardedVideoEvent(std::string_view eventType,
                                          std::string_view adPlacement) {
  AdEvent("rewardedvideo",
          " Event -> Ad Network : mediation | Ad Type : RewardedVideo | Ad Placement : ", eventType,
          adPlacement);
}

void TG_GameAnalytics::MirelAdDisplayed(std::string_view AppName) {
  // House ads use the SDK's ad event instead of AdEvent: the network is fixed to "MirelAd" and the
  // promoted app's name fills the last argument.
  Sdk(*this).NewAdEvent(Platform::GAAdAction::Show, Platform::GAAdType::Video, "MirelAd", AppName);
  Log("GameAnalytics: MirelAds Event -> App Name : " + std::string(AppName));
}

void TG_GameAnalytics::MirelAdClicked(std::string_view AppName) {
  Sdk(*this).NewAdEvent(Platform::GAAdAction::Clicked, Platform::GAAdType::Video, "MirelAd",
                        AppName);
  Log("GameAnalytics: MirelAds Event -> App Name : " + std::string(AppName));
}
