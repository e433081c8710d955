#pragma once
// The simulated analytics SDK (GameAnalytics-like). Its settings object holds one entry per
// build platform (slot) with that platform's game key and secret key; Initialize picks a slot,
// checks that a host object exists, and after a scripted latency of real time starts a
// session. Events sent before the session has started are queued and go out when it starts
// (they are dropped, with a warning, if the start fails). Every call is recorded in the
// ServiceCallLog with the secret key redacted; the secret key is never logged.
//
// Script: the "analytics" section of the ServiceProfile (docs/services-profile.md).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace Platform {

enum class GAPlatform : std::int32_t { Android = 0, iOS = 1 };
enum class GAProgressionStatus : std::int32_t { Start = 1, Complete = 2, Fail = 3 };
enum class GAResourceFlowType : std::int32_t { Source = 1, Sink = 2 };
enum class GAAdAction : std::int32_t { Clicked = 1, Show = 2, FailedShow = 3, Loaded = 6 };
enum class GAAdType : std::int32_t { Video = 1 };

// The SDK's settings object. Its changes are calls into the SDK and are recorded too, the
// secret key as "<redacted>".
class AnalyticsSettings {
 public:
  explicit AnalyticsSettings(Engine& engine) : engine_(engine) {}

  struct PlatformEntry {
    GAPlatform platform = GAPlatform::Android;
    std::string gameKey;
    std::string secretKey;  // a credential: never logged or recorded
    std::string build;
  };

  // The basic view of the settings (as the SDK's settings inspector shows it).
  void SetBasicView();
  bool basicView() const { return basicView_; }

  void RemoveAllPlatforms();
  // Adds an entry and returns its slot.
  int AddPlatform(GAPlatform platform);
  int PlatformCount() const { return static_cast<int>(entries_.size()); }
  // A slot that does not exist is refused with a warning.
  void UpdateGameKey(int slot, std::string_view gameKey);
  void UpdateSecretKey(int slot, std::string_view secretKey);
  void UpdateBuild(int slot, std::string_view build);
  // Null for a slot that does not exist.
  const PlatformEntry* Entry(int slot) const;

 private:
  // Refuses, with a warning naming what was not stored, a slot that does not exist.
  PlatformEntry* Writable(int slot, std::string_view what);

  Engine& engine_;
  bool basicView_ = false;
  std::vector<PlatformEntry> entries_;
};

// One event as the SDK sent it.
struct AnalyticsEvent {
  std::string kind;  // "design", "progression", "resource", "ad", "session"
  std::string eventId;
  // progression
  GAProgressionStatus progressionStatus = GAProgressionStatus::Start;
  std::string progression01, progression02;
  std::optional<std::int32_t> score;
  // resource
  GAResourceFlowType flowType = GAResourceFlowType::Source;
  std::string currency, itemType, itemId;
  float amount = 0.0f;
  // ad
  GAAdAction adAction = GAAdAction::Show;
  GAAdType adType = GAAdType::Video;
  std::string adSdkName, adPlacement;
};

class AnalyticsSdk final : public EngineSystem {
 public:
  enum class State { NotInitialized, Initializing, Running, Failed };

  explicit AnalyticsSdk(Engine& engine) : engine_(engine), settings_(engine) {}

  AnalyticsSettings& settings() { return settings_; }
  const AnalyticsSettings& settings() const { return settings_; }

  // Starts the SDK with the keys of `slot`. Needs a host object (an AnalyticsHost component) and
  // both keys; otherwise it fails with a warning that names what is missing.
  void Initialize(int slot);
  State state() const { return state_; }
  bool IsInitialized() const { return state_ == State::Running; }

  void NewDesignEvent(std::string_view eventId);
  // Without a score (the second level may be empty).
  void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                           std::string_view progression02 = {});
  // With a score and no second level.
  void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                           std::int32_t score);
  void NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount,
                        std::string_view itemType, std::string_view itemId);
  void NewAdEvent(GAAdAction action, GAAdType type, std::string_view sdkName,
                  std::string_view placement);

  // Events that went out, oldest first, and those still waiting for the session.
  const std::vector<AnalyticsEvent>& SentEvents() const { return sent_; }
  const std::vector<AnalyticsEvent>& QueuedEvents() const { return queued_; }
  int SessionCount() const { return sessions_; }

  // Used by the host components.
  void AttachHost() { ++hosts_; }
  void DetachHost();
  bool HasHost() const { return hosts_ > 0; }
  // Closes the running session (the host object goes when the app quits).
  void EndSession();

  void OnAfterRoutines() override;

 private:
  void Submit(AnalyticsEvent event);
  void Record(const AnalyticsEvent& event);

  Engine& engine_;
  AnalyticsSettings settings_;
  State state_ = State::NotInitialized;
  double startDue_ = 0.0;
  bool startFails_ = false;
  int hosts_ = 0;
  int sessions_ = 0;
  std::vector<AnalyticsEvent> queued_;
  std::vector<AnalyticsEvent> sent_;
};

// The SDK's main component on its host object: while it exists the SDK can be initialized.
class AnalyticsHost final : public Component {
  COMPONENT(AnalyticsHost, Component)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool attached_ = false;
};

// The SDK's session component on the host object: ends the session when the host goes (the
// app quits), so the last session is closed with a "session_end" event.
class AnalyticsSessionEvents final : public Component {
  COMPONENT(AnalyticsSessionEvents, Component)

 protected:
  void OnDestroy() override;
};

}  // namespace Platform
