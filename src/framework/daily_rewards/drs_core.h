#pragma once
// The daily reward system: one reward a day from a fixed list of days. A reward can be claimed
// 24 hours after the previous claim; from 48 hours on the streak starts again at day 1. The
// time comes from the main time service, then the fall-back one, or from the device clock;
// it is fetched once per run (and again by a retry). After a claim the panel counts down to the
// next reward and a notification is scheduled for it. The object lives for the whole run and
// shows its panel when the main menu or the gameplay scene loads with a reward ready.
//
// All times are UTC instants (see date_time_text.h): a time-zone or daylight change pays no day
// twice and breaks no streak, and a clock moved back pays nothing until the day has really
// passed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/daily_rewards/date_time_text.h"
#include "framework/daily_rewards/drs_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "shared/enums.h"

namespace Platform {
class AudioSource;
class Button;
class Scene;
class Text;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class RewardPrefab;

class DRSCore : public Platform::Component {
  COMPONENT(DRSCore, Platform::Component)

 public:
  using DRSRewardAction = std::function<void()>;

  static constexpr std::string_view TimePath = "/utilities/getServerTime.php";
  static constexpr std::string_view BackupTimePath =
      "/api/Time/current/zone?timeZone=Europe/Amsterdam";

  UtcInstant serverTime = kMinimumDate;  // fetched at start-up
  bool timeFetchComplete = false;
  Platform::RoutineHandle timerRoutine;  // the countdown
  bool IsRewardReady() const { return isRewardReady_; }

  bool DRSEnabled = true;
  Shared::Orientation orientation = Shared::Orientation::Landscape;
  bool useLocalTime = false;  // the device clock instead of the time services
  bool destroyDRSAfterClaim = false;
  bool enableInternetCheck = true;
  bool scheduleNotfication = true;
  bool internetIsMust = false;  // the check-internet panel cannot be closed
  std::string timeURL;          // default: the project server (CORE_URL) + TimePath
  std::string backupTimeURL;    // default: the public time service (API_URL) + BackupTimePath
  std::string rewardPrefab;     // resource path of one entry's template (carries RewardPrefab)
  Platform::Ref<Platform::Transform> rewardsParent;  // its grandparent carries the scroll view
  bool enableScroll = true;
  bool showNextRewardSprite = true;
  bool showDummyRewardImage = true;
  float entrySpacing = 20.0f;  // UI units between two entries of the list
  std::vector<DRSData> dailyRewardList;
  Platform::Ref<Platform::AudioSource> aSource;
  std::string buttonSFX;  // clips: resource paths
  std::string claimSFX;
  Platform::Ref<Platform::GameObject> checkInternetPanel;
  Platform::Ref<Platform::Button> closeInternetBtn;
  Platform::Ref<Platform::Button> retryInternetBtn;
  Platform::Ref<Platform::GameObject> rewardPanel;
  Platform::Ref<Platform::Button> rewardCloseBtn;
  Platform::Ref<Platform::Button> quickClaimBtn;
  Platform::Ref<Platform::GameObject> waitPanel;
  Platform::Ref<Platform::Text> timerTxt;
  std::string dummyRewardIcon;         // sprite for locked days
  DRSRewardAction customRewardAction;  // run on every claim
  DRSRewardAction quickClaimAction;    // today's entry's claim

  void Initialize();
  void ShowRewardPanel(bool activate, bool onAppStartup, bool ignoreDestroy);
  void QuickClaim();
  void ClaimReward(int day);
  void PlaySound(DRSSFX sfx);
  void DestroyDRS();
  void SetDelegateForReward(DRSRewardAction function) { customRewardAction = std::move(function); }
  int TotalRewarCount() const { return static_cast<int>(dailyRewardList.size()); }
  // Decides from the fetched time whether today's reward may be claimed (and resets the
  // streak after 48 hours).
  bool IsRewardAvailable();
  // Whole seconds until the next reward.
  int NextRewardInterval(bool claimScenerio) const;
  // The next day to claim, one-based.
  int RewardDay() const;

  // Button targets: the menus' daily reward button opens the panel.
  void OpenRewardPanel() { ShowRewardPanel(true, false, false); }

 protected:
  DRSCore();  // only DailyRewardSystem is made
  ~DRSCore() override = 0;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitDRS();
  Platform::Routine CheckTime(bool backupCall);
  void InitRewardsUI();
  RewardPrefab* Entry(int index) const;
  void PrepareTodaysClaim();
  void CloseDown(bool ignoreDestroy);
  Platform::Routine WaitTimer(bool claimScenario);
  void OnSceneLoaded(Platform::Scene& scene);

  bool isRewardReady_ = false;
  bool entriesBuilt_ = false;
  double fetchRealTime_ = 0.0;  // real time when serverTime was taken
  Platform::Subscription sceneLoaded_;
  Platform::RoutineHandle timeCheck_;
};

}  // namespace MirelGames::Briskwork::Controllers
