/*
 * Keeps the settings slots and runs the session state machine of the simulated analytics SDK.
 * Initialize checks the host and keys and sets a deadline, and OnAfterRoutines later moves the
 * state to Running or Failed. Each New...Event method fills an AnalyticsEvent and gives it to
 * Submit, which records it and then sends, queues or drops it by state. The host components at the
 * end count the hosts that Initialize requires and close the session when they are destroyed.
 */
#include "platform/services/analytics_sdk.h"

#include <sstream>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/script_section.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "analytics";

// Stream formatting keeps six significant digits and no trailing zeros, so 5.0 is recorded as "5"
// where std::to_string would give "5.000000".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

// ---- Settings ----

void AnalyticsSettings::SetBasicView() {
  engine_.System<ServiceCallLog>().Record(kService, "SetBasicView");
  basicView_ = true;
}

void AnalyticsSettings::RemoveAllPlatforms() {
  engine_.System<ServiceCallLog>().Record(kService, "RemoveAllPlatforms");
  // Slot numbers are indexes into entries_, so numbering starts again at 0 and slots handed out
  // earlier no longer refer to their old entries.
  entries_.clear();
}

int AnalyticsSettings::AddPlatform(GAPlatform platform) {
  engine_.System<ServiceCallLog>().Record(
      kService, "AddPlatform", {{"platform", platform == GAPlatform::iOS ? "iOS" : "Android"}});
  entries_.push_back(PlatformEntry{platform, {}, {}, {}});
  // The new entry is last, so its index is the count minus one: the first platform gets slot 0,
  // the second slot 1.
  return PlatformCount() - 1;
}

// The pointer leads into the vector's storage. Adding or removing platforms can invalidate it, so
// use it at once and don't keep it.
const AnalyticsSettings::PlatformEntry* AnalyticsSettings::Entry(int slot) const {
  if (slot < 0 || slot >= PlatformCount()) return nullptr;
  return &entries_[static_cast<std::size_t>(slot)];
}

AnalyticsSettings::PlatformEntry* AnalyticsSettings::Writable(int slot, std::string_view what) {
  // Entry does the range check, which makes the unchecked indexing below valid.
  if (!Entry(slot)) {
    LogWarning("GameAnalytics settings: there is no platform in slot " + std::to_string(slot) +
               "; the " + std::string(what) + " is not stored.");
    return nullptr;
  }
  return &entries_[static_cast<std::size_t>(slot)];
}

void AnalyticsSettings::UpdateGameKey(int slot, std::string_view gameKey) {
  // Recorded before the slot is checked, so a refused update still appears in the call log. The
  // other two updates do the same.
  engine_.System<ServiceCallLog>().Record(
      kService, "UpdateGameKey",
      {{"slot", std::to_string(slot)}, {"gameKey", std::string(gameKey)}});
  if (PlatformEntry* entry = Writable(slot, "game key")) entry->gameKey = std::string(gameKey);
}

void AnalyticsSettings::UpdateSecretKey(int slot, std::string_view secretKey) {
  // The trailing true marks the argument as secret, which keeps the key itself out of the record.
  // Keep it on every argument that carries the key.
  engine_.System<ServiceCallLog>().Record(
      kService, "UpdateSecretKey",
      {{"slot", std::to_string(slot)}, {"secretKey", std::string(secretKey), true}});
  if (PlatformEntry* entry = Writable(slot, "secret key"))
    entry->secretKey = std::string(secretKey);
}

void AnalyticsSettings::UpdateBuild(int slot, std::string_view build) {
  engine_.System<ServiceCallLog>().Record(
      kService, "UpdateBuild", {{"slot", std::to_string(slot)}, {"build", std::string(build)}});
  if (PlatformEntry* entry = Writable(slot, "build")) entry->build = std::string(build);
}

// ---- SDK ----

void AnalyticsSdk::Initialize(int slot) {
  // Null for an unknown slot. The call is recorded all the same, with empty strings in place of
  // the entry's values.
  const AnalyticsSettings::PlatformEntry* entry = settings_.Entry(slot);
  engine_.System<ServiceCallLog>().Record(
      kService, "Initialize",
      {{"slot", std::to_string(slot)},
       {"gameKey", entry ? entry->gameKey : std::string()},
       {"secretKey", entry ? entry->secretKey : std::string(), true},
       {"build", entry ? entry->build : std::string()}});
  // Only a start in progress or a running session blocks the call. After a failure, Initialize may
  // be called again.
  if (state_ == State::Initializing || state_ == State::Running) {
    LogWarning("GameAnalytics: already initialized; the second call is ignored.");
    return;
  }
  std::string missing;
  // The first problem found is the one reported. The null test on entry must stay ahead of the key
  // test, which dereferences it.
  if (!HasHost()) {
    missing = "no GameAnalytics object with its components exists";
  } else if (!entry) {
    missing = "there is no platform in slot " + std::to_string(slot);
  } else if (entry->gameKey.empty() || entry->secretKey.empty()) {
    missing = "the game key or the secret key of slot " + std::to_string(slot) + " is empty";
  }
  if (!missing.empty()) {
    state_ = State::Failed;
    LogWarning("GameAnalytics: cannot initialize: " + missing + ". " +
               std::to_string(queued_.size()) + " queued event(s) dropped.");
    queued_.clear();
    return;
  }
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  state_ = State::Initializing;
  // Unscaled time keeps a paused or slowed game from delaying the start. With the default latency,
  // a call at 12.0 s is due at 12.1 s.
  startDue_ = engine_.time().unscaledTime + script.Seconds("latency", 0.1);
  // The outcome is read now but takes effect only once the latency has passed, so events submitted
  // meanwhile are queued even if the start will fail.
  startFails_ = script.Bool("failInitialize", false);
}

void AnalyticsSdk::OnAfterRoutines() {
  // Does nothing unless a start is pending, and acts on the first call at or after the deadline.
  if (state_ != State::Initializing || engine_.time().unscaledTime < startDue_) return;
  if (startFails_) {
    state_ = State::Failed;
    LogWarning("GameAnalytics: the session could not be started. " +
               std::to_string(queued_.size()) + " queued event(s) dropped.");
    queued_.clear();
    return;
  }
  state_ = State::Running;
  ++sessions_;
  std::vector<AnalyticsEvent> waiting;
  // The swap empties queued_ in one step, and the loop then appends the waiting events in the
  // order they were submitted, ahead of anything sent later.
  waiting.swap(queued_);
  for (AnalyticsEvent& event : waiting) sent_.push_back(std::move(event));
}

void AnalyticsSdk::Submit(AnalyticsEvent event) {
  // Recording comes first, so the call log also holds events that are dropped. It must also
  // precede the moves below, which empty the event. Queued events are not recorded again when they
  // go out.
  Record(event);
  switch (state_) {
    case State::Running:
      sent_.push_back(std::move(event));
      break;
    case State::NotInitialized:
    case State::Initializing:
      queued_.push_back(std::move(event));
      break;
    case State::Failed:
      break;  // the SDK is off for this run
  }
}

// Picks the arguments and the call name from event.kind; the two chains must agree on the kind
// strings. Enums are written as their numbers, so a progression status of Complete is recorded as
// "2". Any kind not named here, "session" included, is recorded as "EndSession".
void AnalyticsSdk::Record(const AnalyticsEvent& event) {
  std::vector<ServiceArg> args;
  if (event.kind == "design") {
    args = {{"eventId", event.eventId}};
  } else if (event.kind == "progression") {
    args = {{"status", std::to_string(static_cast<int>(event.progressionStatus))},
            {"progression01", event.progression01},
            {"progression02", event.progression02}};
    // The score argument is present only for the overload that takes one, so a score of 0 differs
    // from no score.
    if (event.score) args.push_back({"score", std::to_string(*event.score)});
  } else if (event.kind == "resource") {
    args = {{"flow", std::to_string(static_cast<int>(event.flowType))},
            {"currency", event.currency},
            {"amount", Number(event.amount)},
            {"itemType", event.itemType},
            {"itemId", event.itemId}};
  } else if (event.kind == "ad") {
    args = {{"action", std::to_string(static_cast<int>(event.adAction))},
            {"type", std::to_string(static_cast<int>(event.adType))},
            {"sdkName", event.adSdkName},
            {"placement", event.adPlacement}};
  } else {
    args = {{"eventId", event.eventId}};
  }
  const std::string name = event.kind == "design"        ? "NewDesignEvent"
                           : event.kind == "progression" ? "NewProgressionEvent"
                           : event.kind == "resource"    ? "NewResourceEvent"
                           : event.kind == "ad"          ? "NewAdEvent"
                                                         : "EndSession";
  engine_.System<ServiceCallLog>().Record(kService, name, std::move(args));
}

void AnalyticsSdk::NewDesignEvent(std::string_view eventId) {
  AnalyticsEvent event;
  event.kind = "design";
  event.eventId = std::string(eventId);
  Submit(std::move(event));
}

void AnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                       std::string_view progression02) {
  AnalyticsEvent event;
  event.kind = "progression";
  event.progressionStatus = status;
  event.progression01 = std::string(progression01);
  event.progression02 = std::string(progression02);
  Submit(std::move(event));
}

// The type of the third argument selects this overload: an integer is a score, text is the second
// level. progression02 stays empty here.
void AnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                       std::int32_t score) {
  AnalyticsEvent event;
  event.kind = "progression";
  event.progressionStatus = status;
  event.progression01 = std::string(progression01);
  event.score = score;
  Submit(std::move(event));
}

void AnalyticsSdk::NewResourceEvent(GAResourceFlowType flow, std::string_view currency,
                                    float amount, std::string_view itemType,
                                    std::string_view itemId) {
  AnalyticsEvent event;
  event.kind = "resource";
  event.flowType = flow;
  event.currency = std::string(currency);
  event.amount = amount;
  event.itemType = std::string(itemType);
  event.itemId = std::string(itemId);
  Submit(std::move(event));
}

void AnalyticsSdk::NewAdEvent(GAAdAction action, GAAdType type, std::string_view sdkName,
                              std::string_view placement) {
  AnalyticsEvent event;
  event.kind = "ad";
  event.adAction = action;
  event.adType = type;
  event.adSdkName = std::string(sdkName);
  event.adPlacement = std::string(placement);
  Submit(std::move(event));
}

void AnalyticsSdk::DetachHost() {
  // Stops at zero. A count of -1 would make the next AttachHost reach only 0, and HasHost would
  // still be false.
  if (hosts_ > 0) --hosts_;
}

void AnalyticsSdk::EndSession() {
  // A session that never started has nothing to close, so no "session_end" is recorded or queued.
  if (state_ != State::Running) return;
  AnalyticsEvent event;
  event.kind = "session";
  event.eventId = "session_end";
  Submit(std::move(event));
}

// ---- Host components ----

void AnalyticsHost::Reflect(TypeBuilder<AnalyticsHost>&) {}

void AnalyticsHost::Awake() {
  gameObject().engine().System<AnalyticsSdk>().AttachHost();
  // Remembers that this component was counted, so OnDestroy takes back exactly one attach, and
  // none if Awake never ran.
  attached_ = true;
}

void AnalyticsHost::OnDestroy() {
  if (!attached_) return;
  attached_ = false;
  // While the engine tears down, the SDK may already be gone; never make a new one then.
  if (AnalyticsSdk* sdk = gameObject().engine().FindSystem<AnalyticsSdk>()) sdk->DetachHost();
}

void AnalyticsSessionEvents::Reflect(TypeBuilder<AnalyticsSessionEvents>&) {}

// EndSession looks at the session state and not at the host count, so it makes no difference
// whether this component or AnalyticsHost is destroyed first.
void AnalyticsSessionEvents::OnDestroy() {
  if (AnalyticsSdk* sdk = gameObject().engine().FindSystem<AnalyticsSdk>()) sdk->EndSession();
}

}  // namespace Platform
