/*
 * Runs the daily reward from the time check to the claim. Initialize wires the panels and starts
 * CheckTime, which settles serverTime, lets IsRewardAvailable judge it against the saved claim
 * time, builds the list and sets timeFetchComplete; until then ShowRewardPanel does nothing.
 * ClaimReward moves the saved day on, stamps the claim with serverTime and starts WaitTimer, the
 * countdown to the next claim. isRewardReady_ links these steps: the availability check raises it
 * and the claim lowers it. RewardDay and DailyRewardClaimTime in the save carry the state between
 * runs.
 */
#include "framework/daily_rewards/drs_core.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

#include "framework/daily_rewards/drs_notification.h"
#include "framework/daily_rewards/reward_prefab.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/screen_support.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/device_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/web/web_request.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Shared::SharedUtils;

namespace {

void Info(std::string_view message) {
  SharedUtils::ShowMessage_Brisk(message);
}

void Error(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
}

void SetShown(const Platform::Ref<Platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class Widget>
void SetShown(const Platform::Ref<Widget>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

// The device clock's instant (never its local reading: a zone change must not count).
UtcInstant DeviceNow() {
  return std::chrono::floor<std::chrono::seconds>(
      Platform::Engine::Current().System<Platform::DeviceClock>().UtcNow());
}

double RealTime() {
  return Platform::Engine::Current().time().unscaledTime;
}

// The fall-back service's JSON: "dateTime", with "utcOffset" when the service gives it.
std::optional<UtcInstant> ReadWebTime(std::string_view body) {
  auto parsed = Platform::ParseJsonWithLocation(body, "the time service's reply");
  if (!parsed.ok()) return std::nullopt;
  WebTime web;
  Platform::ReadContext context;
  context.ignoreKeyCase = true;
  Platform::Codec<WebTime>::Read(*parsed, web, context);
  if (!context.ok()) return std::nullopt;
  // A dateTime with an offset of its own does not take a second one.
  if (!web.utcOffset.empty()) {
    // When dateTime already ends in "Z" or an offset, the joined text runs on after a complete
    // offset, ParseDateTime refuses it, and the plain dateTime is read instead.
    if (auto instant = ParseDateTime(web.dateTime + web.utcOffset)) return instant;
  }
  return ParseDateTime(web.dateTime);
}

std::string Clock(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace

void DRSCore::Reflect(Platform::TypeBuilder<DRSCore>& type) {
  type.Field("timeFetchComplete", &DRSCore::timeFetchComplete, "run time")
      .Field("DRSEnabled", &DRSCore::DRSEnabled, "default true")
      .Field("orientation", &DRSCore::orientation, "layout of the list")
      .Field("useLocalTime", &DRSCore::useLocalTime, "the device clock instead of the web")
      .Field("destroyDRSAfterClaim", &DRSCore::destroyDRSAfterClaim)
      .Field("enableInternetCheck", &DRSCore::enableInternetCheck, "default true")
      .Field("scheduleNotfication", &DRSCore::scheduleNotfication, "default true")
      .Field("internetIsMust", &DRSCore::internetIsMust)
      .Field("timeURL", &DRSCore::timeURL, "default: the project server's time")
      .Field("backupTimeURL", &DRSCore::backupTimeURL, "default: the project server's zone time")
      .Field("rewardPrefab", &DRSCore::rewardPrefab, "resource path of one entry")
      .Field("rewardsParent", &DRSCore::rewardsParent)
      .Field("enableScroll", &DRSCore::enableScroll, "default true")
      .Field("showNextRewardSprite", &DRSCore::showNextRewardSprite, "default true")
      .Field("showDummyRewardImage", &DRSCore::showDummyRewardImage, "default true")
      .Field("entrySpacing", &DRSCore::entrySpacing, "UI units; 20")
      .Field("dailyRewardList", &DRSCore::dailyRewardList)
      .Field("aSource", &DRSCore::aSource)
      .Field("buttonSFX", &DRSCore::buttonSFX, "clip resource path")
      .Field("claimSFX", &DRSCore::claimSFX, "clip resource path")
      .Field("checkInternetPanel", &DRSCore::checkInternetPanel)
      .Field("closeInternetBtn", &DRSCore::closeInternetBtn)
      .Field("retryInternetBtn", &DRSCore::retryInternetBtn)
      .Field("rewardPanel", &DRSCore::rewardPanel)
      .Field("rewardCloseBtn", &DRSCore::rewardCloseBtn)
      .Field("quickClaimBtn", &DRSCore::quickClaimBtn)
      .Field("waitPanel", &DRSCore::waitPanel)
      .Field("timerTxt", &DRSCore::timerTxt)
      .Field("dummyRewardIcon", &DRSCore::dummyRewardIcon, "sprite resource path")
      .Operation("Initialize", &DRSCore::Initialize)
      .Operation("QuickClaim", &DRSCore::QuickClaim)
      .Operation("ClaimReward", &DRSCore::ClaimReward)
      .Operation("PlaySound", &DRSCore::PlaySound)
      .Operation("DestroyDRS", &DRSCore::DestroyDRS)
      .Operation("OpenRewardPanel", &DRSCore::OpenRewardPanel);
}

DRSCore::DRSCore()
    : timeURL(Shared::SharedConstants::CORE_URL + std::string(TimePath)),
      backupTimeURL(Shared::SharedConstants::API_URL + std::string(BackupTimePath)) {}

DRSCore::~DRSCore() = default;

void DRSCore::Awake() {
  sceneLoaded_ = Platform::SceneManager::Current().sceneLoaded.Subscribe(
      [this](Platform::Scene& scene) { OnSceneLoaded(scene); });
  gameObject().engine().DontDestroyOnLoad(gameObject());
}

void DRSCore::Start() {
  Initialize();
}

void DRSCore::OnDestroy() {
  sceneLoaded_.Reset();
}

void DRSCore::OnSceneLoaded(Platform::Scene& scene) {
  if (scene.name() == "MainMenu" || scene.name() == "GamePlay") {
    // The start-up flag lets the panel open only with a reward ready. A scene that loads before
    // the time check is done opens nothing.
    ShowRewardPanel(true, true, false);
  }
}

int DRSCore::RewardDay() const {
  return Progress().RewardDay;
}

void DRSCore::Initialize() {
  gameObject().name = "DRS";
  if (!DRSEnabled) {
    Error("Enable DRS From Prefab");
    return;
  }
  InitDRS();
  timeCheck_ = StartCoroutine(CheckTime(false));
}

void DRSCore::InitDRS() {
  SetShown(checkInternetPanel, false);
  SetShown(rewardPanel, false);
  SetShown(waitPanel, false);
  SetShown(rewardCloseBtn, false);
  SetShown(timerTxt, false);
  if (rewardsParent && rewardsParent->parent() && rewardsParent->parent()->parent()) {
    Platform::GameObject& view = rewardsParent->parent()->parent()->gameObject();
    if (auto* scroll = view.GetComponent<Platform::ScrollRect>()) {
      const bool portrait = orientation == Shared::Orientation::Portrait;
      scroll->horizontal = enableScroll && !portrait;
      scroll->vertical = enableScroll && portrait;
    }
  }
  const Platform::Ref<DRSCore> self(this);
  if (rewardCloseBtn) {
    // Initialize can run more than once; clearing first keeps one press from acting twice.
    rewardCloseBtn->onClick.RemoveAllListeners();
    rewardCloseBtn->onClick.AddListener([self] {
      if (!self) return;
      self->ShowRewardPanel(false, false, false);
      // Closing the panel may destroy this object through CloseDown, so the reference is tested
      // again before the sound.
      if (self) self->PlaySound(DRSSFX::Button);
    });
  }
  if (quickClaimBtn) {
    quickClaimBtn->onClick.RemoveAllListeners();
    quickClaimBtn->onClick.AddListener([self] {
      if (self) self->QuickClaim();
    });
  }
  if (useLocalTime || (!enableInternetCheck && !internetIsMust)) return;
  if (internetIsMust) {
    SetShown(closeInternetBtn, false);
  } else if (closeInternetBtn) {
    closeInternetBtn->onClick.RemoveAllListeners();
    closeInternetBtn->onClick.AddListener([self] {
      if (!self) return;
      SetShown(self->checkInternetPanel, false);
      self->PlaySound(DRSSFX::Button);
    });
  }
  if (retryInternetBtn) {
    retryInternetBtn->onClick.RemoveAllListeners();
    retryInternetBtn->onClick.AddListener([self] {
      if (!self) return;
      SetShown(self->waitPanel, true);
      SetShown(self->checkInternetPanel, false);
      self->timeCheck_ = self->StartCoroutine(self->CheckTime(false));
      self->PlaySound(DRSSFX::Button);
    });
  }
}

// Tries timeURL first and, on failure, starts itself once more with backupCall set for
// backupTimeURL. The attempt that ends the chain builds the list and sets timeFetchComplete. With
// the device clock no request is made.
Platform::Routine DRSCore::CheckTime(bool backupCall) {
  if (useLocalTime) {
    serverTime = DeviceNow();
    fetchRealTime_ = RealTime();
    IsRewardAvailable();
  } else {
    Platform::WebRequest request = Platform::WebRequest::Get(backupCall ? backupTimeURL : timeURL);
    co_await request.Send();
    std::optional<UtcInstant> fetched;
    std::string failure = request.error();
    if (request.result() == Platform::WebResult::Success) {
      fetched = backupCall ? ReadWebTime(request.text()) : ParseDateTime(request.text());
      // A time that cannot be read is a failed check, never a claim.
      if (!fetched) failure = "the reply of " + request.url() + " is not a date and time";
    }
    if (!fetched) {
      if (!backupCall) {
        Info(" Error Connecting To Web Server. Rerouting: " + failure);
        // Returning here skips the wait-panel and list steps below, which the second attempt
        // carries out when it ends.
        timeCheck_ = StartCoroutine(CheckTime(true));
        co_return;
      }
      // With both services failed, serverTime keeps its old value, which is kMinimumDate if no
      // check has succeeded yet. A saved claim then lies ahead of it and the next day is not paid.
      if (internetIsMust || enableInternetCheck) {
        SetShown(checkInternetPanel, true);
      } else {
        Info("No Internet. Skipped Reward Till App Restart. DRS open button disabled");
      }
    } else {
      serverTime = *fetched;
      fetchRealTime_ = RealTime();
      IsRewardAvailable();
    }
    SetShown(waitPanel, false);
  }
  InitRewardsUI();
  // Set after a failed check as well, so the panel can still be asked for and IsRewardAvailable
  // decides from what is known.
  timeFetchComplete = true;
}

// Raises isRewardReady_ with every true result and leaves it alone on false; ClaimReward is what
// lowers it. The comparison uses serverTime as fetched, without the time the game has run since.
bool DRSCore::IsRewardAvailable() {
  SaveData& save = Progress();
  if (save.DailyRewardClaimTime.empty()) {
    isRewardReady_ = true;
    return true;
  }
  const std::optional<UtcInstant> claimed = ParseDateTime(save.DailyRewardClaimTime);
  if (!claimed) {
    // A damaged claim time costs the player nothing: the day is offered.
    SharedUtils::Log("The last claim time '" + save.DailyRewardClaimTime +
                         "' cannot be read; the reward is offered.",
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Warning);
    isRewardReady_ = true;
    return true;
  }
  // For a claim at 12:00 on the 24th, a serverTime of 12:00 on the 25th gives 24.0 and the reward
  // is ready, while 12:00 on the 26th gives 48.0 and restarts the streak. A serverTime before the
  // claim gives negative hours and is refused.
  const double hours = static_cast<double>((serverTime - *claimed).count()) / 3600.0;
  if (hours < 24.0) {
    Info("Reward Not Available");
    return false;
  }
  isRewardReady_ = true;
  if (hours < 48.0) {
    Info("Reward Available");
    return true;
  }
  Info("Reward Reset To Day 1!");
  // Clearing the claim time sends the next check down the empty path, so day 1 stays on offer
  // until it is claimed. Saving now keeps that across a restart.
  save.RewardDay = 1;
  save.DailyRewardClaimTime.clear();
  Brisk_SaveSystem::SaveProgress();
  return true;
}

// A claim at 12:00 with serverTime at 20:00 the same day leaves 57600 seconds; 600 seconds after
// the fetch that is 57000. In the claim case the stamp was just written from serverTime, so the
// result is a full 86400 and no run time is taken off. A missing or unreadable claim gives 0.
int DRSCore::NextRewardInterval(bool claimScenerio) const {
  const std::optional<UtcInstant> claimed = ParseDateTime(Progress().DailyRewardClaimTime);
  if (!claimed) return 0;
  double seconds = static_cast<double>((*claimed + std::chrono::days{1} - serverTime).count());
  if (!claimScenerio) seconds -= RealTime() - fetchRealTime_;
  // Casting a double outside the range of int is undefined. With serverTime still at kMinimumDate
  // and a claim in 2026, seconds is about 64 billion, far beyond INT_MAX.
  return static_cast<int>(std::clamp(seconds, double(INT_MIN), double(INT_MAX)));
}

// Relies on the children of rewardsParent standing in list order, child 0 for day 1. The result
// can be null, so callers must test it.
RewardPrefab* DRSCore::Entry(int index) const {
  if (!rewardsParent || index < 0 || index >= rewardsParent->childCount()) return nullptr;
  return rewardsParent->GetChild(index)->gameObject().GetComponent<RewardPrefab>();
}

void DRSCore::InitRewardsUI() {
  Platform::Transform* parent = rewardsParent.Get();
  if (!parent) {
    Error("The daily reward list has no rewardsParent; the days are not shown.");
    return;
  }
  std::shared_ptr<const Platform::Prefab> prefab;
  // The first successful pass makes the entries and later calls refresh them. A missing prefab
  // leaves entriesBuilt_ false, so the next call tries again.
  if (!entriesBuilt_) {
    prefab = Platform::Resources::LoadPrefab(rewardPrefab);
    if (!prefab) {
      Error("Daily reward prefab not found at path: " + rewardPrefab);
      return;
    }
  }
  const bool portrait = orientation == Shared::Orientation::Portrait;
  const int r = RewardDay();
  // The running edge where the next entry starts. Three entries 100 wide with a spacing of 20
  // start at 20, 140 and 260, and the content becomes 380 wide, with a gap at both ends.
  float extent = entrySpacing;
  for (int i = 0; i < TotalRewarCount(); ++i) {
    RewardPrefab* entry = nullptr;
    if (!entriesBuilt_) {
      Platform::GameObject& made = Platform::Instantiate(*prefab, parent);
      entry = made.GetComponent<RewardPrefab>();
      // One row (landscape) or one column (portrait), in list order.
      if (auto* layout = made.GetComponent<Platform::RectTransform>()) {
        if (portrait) {
          layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.5f, 1.0f);
          layout->anchoredPosition = glm::vec2(0.0f, -extent);
          extent += layout->sizeDelta.y + entrySpacing;
        } else {
          layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.0f, 0.5f);
          layout->anchoredPosition = glm::vec2(extent, 0.0f);
          extent += layout->sizeDelta.x + entrySpacing;
        }
      }
    } else {
      entry = Entry(i);
    }
    if (!entry) continue;
    const int d = i + 1;
    // With RewardDay 3, days 1 and 2 are Claimed, day 3 is Available and later days are Locked;
    // the 24 hours play no part here.
    const RewardState state = d < r    ? RewardState::Claimed
                              : d == r ? RewardState::Available
                                       : RewardState::Locked;
    const DRSData& day = dailyRewardList[static_cast<std::size_t>(i)];
    entry->InItPrefab(*this, day.icon, day.name, d, state);
  }
  if (!entriesBuilt_) {
    if (auto* content = parent->gameObject().GetComponent<Platform::RectTransform>()) {
      (portrait ? content->sizeDelta.y : content->sizeDelta.x) = extent;
    }
  }
  entriesBuilt_ = true;
}

void DRSCore::PrepareTodaysClaim() {
  if (RewardPrefab* entry = Entry(RewardDay() - 1)) entry->AddClaimRewardEvent(*this);
  SetShown(timerTxt, false);
  SetShown(rewardCloseBtn, false);
  SetInteractable(quickClaimBtn, true);
}

// A reward already known to be ready is set up for claiming whether the call opens or closes the
// panel. Opening without one asks IsRewardAvailable again and, if that fails, shows the countdown
// unless the call came from a scene load.
void DRSCore::ShowRewardPanel(bool activate, bool onAppStartup, bool ignoreDestroy) {
  if (!timeFetchComplete) {
    Info("Reward Being Determined");
    return;
  }
  if (!activate && !isRewardReady_) {
    CloseDown(ignoreDestroy);
  } else if (isRewardReady_) {
    PrepareTodaysClaim();
    if (!activate) CloseDown(ignoreDestroy);
  } else if (IsRewardAvailable()) {
    PrepareTodaysClaim();
  } else if (!onAppStartup) {
    // Only an opening call without a ready reward gets here. An older countdown is stopped first,
    // or two routines would both write timerTxt.
    if (timerRoutine) StopCoroutine(timerRoutine);
    timerRoutine = StartCoroutine(WaitTimer(false));
    SetShown(rewardCloseBtn, true);
    SetInteractable(quickClaimBtn, false);
  }
  // CloseDown may have destroyed the object, so the panel is not touched after that.
  if (IsDestroyed()) return;
  if (onAppStartup && activate && !isRewardReady_) return;
  SetShown(rewardPanel, activate);
}

void DRSCore::CloseDown(bool ignoreDestroy) {
  if (timerRoutine) StopCoroutine(timerRoutine);
  timerRoutine = {};
  if (destroyDRSAfterClaim && !ignoreDestroy) {
    Info("Hide DRS Show Button if Any or Disable Destroy After Claim");
    DestroyDRS();
  }
}

void DRSCore::QuickClaim() {
  if (quickClaimAction) {
    // The action is moved out and cleared before it runs, so a repeated call finds nothing to run,
    // and a new action set during the claim is not lost.
    const DRSRewardAction claim = std::move(quickClaimAction);
    quickClaimAction = nullptr;
    claim();
  }
  SetInteractable(quickClaimBtn, false);
}

// The order matters. DailyRewardClaimTime is written before the notification and the countdown,
// since both get their seconds from it through NextRewardInterval. The save comes last, so coins,
// claim time and the wrapped day are stored together.
void DRSCore::ClaimReward(int day) {
  if (day < 1 || day > TotalRewarCount()) {
    Error("Daily reward day " + std::to_string(day) + " is not in the list of " +
          std::to_string(TotalRewarCount()) + " days.");
    return;
  }
  const DRSData& item = dailyRewardList[static_cast<std::size_t>(day - 1)];
  SaveData& save = Progress();
  if (item.type == DailyRewardType::Coins) save.AddCoins(item.amount);
  isRewardReady_ = false;
  if (customRewardAction) customRewardAction();
  dailyRewardList[static_cast<std::size_t>(day - 1)].customAction.Invoke();
  PlaySound(DRSSFX::Claim);

  // Without an answer from any time source the claim is measured on the device clock, so the
  // next run does not see a claim made at the beginning of time (and pay the day again).
  if (serverTime == kMinimumDate) {
    serverTime = DeviceNow();
    fetchRealTime_ = RealTime();
  }
  save.RewardDay += 1;
  save.DailyRewardClaimTime = FormatDateTime(serverTime);
  SetInteractable(quickClaimBtn, false);
  if (scheduleNotfication) {
    const int seconds = NextRewardInterval(true);
    if (Platform::Ref<DRSNotification> notification = DRSNotification::Instance()) {
      notification->ScheduleNotification(seconds);
    }
    Info("Notification scheduled For Seconds: " + std::to_string(seconds));
  }
  if (timerRoutine) StopCoroutine(timerRoutine);
  timerRoutine = StartCoroutine(WaitTimer(true));
  // RewardDay is already raised, so RewardDay - 1 is the index of the following day. In a list of
  // 7, claiming day 6 makes it 7 and index 6 exists; claiming day 7 makes it 8, index 7 does not
  // exist, and the list starts over at day 1.
  if (save.RewardDay - 1 < TotalRewarCount()) {
    if (RewardPrefab* next = Entry(save.RewardDay - 1)) {
      const DRSData& nextDay = dailyRewardList[static_cast<std::size_t>(save.RewardDay - 1)];
      next->InItPrefab(*this, nextDay.icon, nextDay.name, save.RewardDay, RewardState::Available);
    }
  } else {
    save.RewardDay = 1;
  }
  SetShown(rewardCloseBtn, true);
  Brisk_SaveSystem::SaveProgress();
}

Platform::Routine DRSCore::WaitTimer(bool claimScenario) {
  // Read once; from here the countdown follows its own one-second waits in real time, so a changed
  // time scale does not slow it.
  int remaining = NextRewardInterval(claimScenario);
  SetShown(timerTxt, true);
  for (;;) {
    if (remaining <= 0) {
      if (RewardPrefab* entry = Entry(RewardDay() - 1)) entry->AddClaimRewardEvent(*this);
      InitRewardsUI();
      SetShown(timerTxt, false);
      co_return;
    }
    // One second comes off before the text is set, because Clock wraps hours at 24 and would show
    // 86400 as "00:00:00". A full day therefore starts at "23:59:59", and the closing "00:00:00"
    // stays up for a second.
    remaining -= 1;
    if (timerTxt) timerTxt->text = "Reward Available In: " + Clock(remaining);
    co_await Platform::WaitForSecondsRealtime{1.0};
  }
}

void DRSCore::PlaySound(DRSSFX sfx) {
  const std::string& path = sfx == DRSSFX::Claim ? claimSFX : buttonSFX;
  // Sound is optional: no source, an empty path or a clip that fails to load means silence.
  if (!aSource || path.empty()) return;
  if (auto clip = Platform::AudioClip::Load(path)) aSource->PlayOneShot(std::move(clip));
}

void DRSCore::DestroyDRS() {
  gameObject().engine().Destroy(gameObject());
}

}  // namespace MirelGames::Briskwork::Controllers
