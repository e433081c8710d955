/*
 * Runs the level selection screen: it collects the level buttons, shows which are open, closed,
 * passed or unlockable by video, and leads on to the next or previous scene. The saved Level, the
 * purchase flag and the BriskSettings limits decide each button's state, and GameManager's
 * CurrentLevel carries the choice out of the screen. Setup waits for the game-initialized event;
 * after that every selection goes through SelectLevel, which resets all buttons and then turns the
 * first locked one back into the video button. A finished video raises the saved Level, saves the
 * file and rebuilds the buttons from the start.
 */
#include "framework/scenes/brisk_level_selection.h"

#include <algorithm>
#include <functional>

#include "framework/facades/ads_manager.h"
#include "framework/facades/mediation_core.h"
#include "framework/game_controller/game_manager.h"
#include "framework/notifications/notification_system.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/scenes/object_copy.h"
#include "framework/scenes/scene_flow.h"
#include "framework/scenes/screen_support.h"
#include "framework/settings/brisk_settings.h"
#include "framework/store/brisk_in_app_controller.h"
#include "platform/core/event_list.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::Scenes;
using Generic::SoundType;
using Shared::PlacementNames;
using Shared::SharedUtils;

namespace {

constexpr std::string_view kNoVideoMessage = "No video is available right now. Try again soon.";

// Gives null when the button has too few children, so a button with children 0 to 2 simply has no
// video or selection mark. Just the upper bound is tested: the index must not be negative.
Platform::GameObject* ChildOf(const Platform::Button& button, int index) {
  const Platform::Transform& transform = button.transform();
  if (index >= transform.childCount()) return nullptr;
  return &transform.GetChild(index)->gameObject();
}

void SetChildActive(const Platform::Button& button, int index, bool active) {
  if (Platform::GameObject* child = ChildOf(button, index)) child->SetActive(active);
}

// Null when the label child is absent or holds no text; callers test for it before writing.
Platform::Text* LabelOf(const Platform::Button& button) {
  Platform::GameObject* child = ChildOf(button, Brisk_LevelSelection::LabelChild);
  return child ? child->GetComponentInChildren<Platform::Text>(true) : nullptr;
}

// A listener on one of the screen's buttons: it calls the screen only while the screen exists.
std::function<void()> Call(Brisk_LevelSelection& screen,
                           std::function<void(Brisk_LevelSelection&)> action) {
  // The action receives the live screen as its argument, so the lambdas passed in need not capture
  // a screen pointer that could outlive the screen.
  return [self = Platform::Ref<Brisk_LevelSelection>(&screen), action = std::move(action)] {
    if (Brisk_LevelSelection* live = self.Get()) action(*live);
  };
}

}  // namespace

// The registered names are plain strings, independent of the member pointers: renaming a member
// does not rename its entry. The subscriptions and private helpers are left out.
void Brisk_LevelSelection::Reflect(Platform::TypeBuilder<Brisk_LevelSelection>& type) {
  type.Field("PreviousScene", &Brisk_LevelSelection::PreviousScene, "default MainMenu")
      .Field("NextScene", &Brisk_LevelSelection::NextScene, "default PlayerSelection")
      .Field("EnableLoadingScreen", &Brisk_LevelSelection::EnableLoadingScreen, "default true")
      .Field("HighlightOffset", &Brisk_LevelSelection::HighlightOffset, "canvas units")
      .Field("EnableDynamicLabels", &Brisk_LevelSelection::EnableDynamicLabels, "default true")
      .Field("EnableLevelInfo", &Brisk_LevelSelection::EnableLevelInfo)
      .Field("LevelInfo", &Brisk_LevelSelection::LevelInfo, "one text per playable level")
      .Field("LevelsPanel", &Brisk_LevelSelection::LevelsPanel, "parent of the level buttons")
      .Field("HighlightState", &Brisk_LevelSelection::HighlightState)
      .Field("UnHighlightState", &Brisk_LevelSelection::UnHighlightState, "template")
      .Field("InfoPanel", &Brisk_LevelSelection::InfoPanel)
      .Field("InfoText", &Brisk_LevelSelection::InfoText)
      .Field("UnlockLevels", &Brisk_LevelSelection::UnlockLevels, "purchase button")
      .Field("StartLoadNextScene", &Brisk_LevelSelection::StartLoadNextScene, "run time")
      .Field("CurrentScene", &Brisk_LevelSelection::CurrentScene, "default LevelSelection")
      .Field("LevelButtons", &Brisk_LevelSelection::LevelButtons, "filled at run time")
      .Field("_LevelStatsControls", &Brisk_LevelSelection::_LevelStatsControls)
      .Operation("InitializeController", &Brisk_LevelSelection::InitializeController)
      .Operation("InitializeLevels", &Brisk_LevelSelection::InitializeLevels)
      .Operation("SelectLevel", &Brisk_LevelSelection::SelectLevel)
      .Operation("SwitchLevelState", &Brisk_LevelSelection::SwitchLevelState)
      .Operation("SetSelectedLevel", &Brisk_LevelSelection::SetSelectedLevel)
      .Operation("SetUnSelectedLevel", &Brisk_LevelSelection::SetUnSelectedLevel)
      .Operation("GetWatchVideoLevel", &Brisk_LevelSelection::GetWatchVideoLevel)
      .Operation("LevelUnlockByRewardedVideo", &Brisk_LevelSelection::LevelUnlockByRewardedVideo)
      .Operation("rewardedvideo", &Brisk_LevelSelection::rewardedvideo)
      .Operation("UnlockAllLevels", &Brisk_LevelSelection::UnlockAllLevels)
      .Operation("NextButton", &Brisk_LevelSelection::NextButton)
      .Operation("BackButton", &Brisk_LevelSelection::BackButton)
      .Operation("OpenSettingsScreen", &Brisk_LevelSelection::OpenSettingsScreen)
      .Operation("IntersitialAddCallingILevelSelection",
                 &Brisk_LevelSelection::IntersitialAddCallingILevelSelection)
      .Operation("ButtonPressed", &Brisk_LevelSelection::ButtonPressed);
}

void Brisk_LevelSelection::Awake() {
  GameManager& game = GameManager::Instance();
  // Subscribed before InitializeGame is called, so that an event raised during that call still
  // reaches the screen.
  gameInitialized_ = game.OnGameInitialized.Subscribe([this] { InitializeController(); });
  game.InitializeGame();
  AdsManager::ShowBanner();
}

void Brisk_LevelSelection::Start() {
  PlayMenuMusic();
  AdsManager::ShowAds(PlacementNames::LevelSelection);
  AdsManager::HideMRECBanner();
  GetWatchVideoLevel();
}

void Brisk_LevelSelection::OnDestroy() {
  // The mediation core outlives the screen: nothing of it may call into a destroyed screen.
  gameInitialized_.Reset();
  // Covers a screen that closes while its video is still pending.
  StopListeningForVideo();
}

void Brisk_LevelSelection::InitializeController() {
  // Dropping the subscription first makes this a one-time setup, even if the event is raised
  // again.
  gameInitialized_.Reset();
  SetObjectActive(HighlightState, false);
  // Two different things share a name here: the screen's purchase button object and the saved flag
  // that says every level was bought. The button shows just while the flag is false.
  Brisk_InAppController::ToggleButtonCanvas(UnlockLevels.Get(), !Progress().UnlockLevels);
  SetObjectActive(InfoPanel, EnableLevelInfo);
  InitializeLevels();
  GetWatchVideoLevel();
}

void Brisk_LevelSelection::InitializeLevels() {
  // Starting from an empty list lets this run again after a video unlock or a purchase without
  // listing a button twice.
  LevelButtons.clear();
  if (LevelsPanel) {
    for (Platform::Button* button : LevelsPanel->GetComponentsInChildren<Platform::Button>()) {
      // The search can return a button on the panel object itself, which is no level and would
      // shift every number by one.
      if (&button->gameObject() == LevelsPanel.Get()) continue;
      // The size is read before the button is added, so the first gets "1" and index i holds level
      // i + 1.
      button->gameObject().name = std::to_string(LevelButtons.size() + 1);
      LevelButtons.emplace_back(button);
    }
  }
  // Each is named by its position, so the list is already in level order.
  const bool withSound = GameManager::Instance().IsSFXControllerAvailable();
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    Platform::Button& button = *LevelButtons[i];
    const auto level = static_cast<std::int32_t>(i + 1);
    if (EnableDynamicLabels) {
      if (Platform::Text* label = LabelOf(button)) {
        label->text = "Level " + std::to_string(level);
        label->SetEnabled(true);
      }
    }
    // Clears what an earlier run attached, including the video listener of a level that has since
    // been unlocked; otherwise one tap would do both.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(
        Call(*this, [level](Brisk_LevelSelection& screen) { screen.SelectLevel(level); }));
    if (withSound) button.onClick.AddListener([] { PlayScreenSound(SoundType::ButtonPressed); });
    // Must follow the label and listener setup above: when this button is the first locked one,
    // the call replaces both with the video versions.
    SelectLevel(level);
  }
  ShowWonMarks();
  // The loop above leaves CurrentLevel at the last button's number, even a locked one, so a final
  // selection has to set it to the intended level. With locking on, a saved Level of 12 and 10
  // playable levels select 10; with locking off, level 1 is selected.
  std::int32_t selected = 1;
  if (BriskSettings::GetLockLevels()) {
    selected = std::min(Progress().Level, BriskSettings::GetPlayableLevels());
  }
  SelectLevel(selected);
}

void Brisk_LevelSelection::ShowWonMarks() {
  // Every level below the first unplayed one has been passed.
  const std::int32_t passed = Progress().Level - 1;
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    const Platform::Button* button = LevelButtons[i].Get();
    if (!button) continue;
    if (Platform::Transform* mark = button->transform().Find(WonMarkChild)) {
      // A saved Level of 4 gives passed = 3, which marks indexes 0 to 2, the buttons of levels 1
      // to 3.
      mark->gameObject().SetActive(static_cast<std::int64_t>(i) < passed);
    }
  }
}

void Brisk_LevelSelection::SelectLevel(std::int32_t Level) {
  GameManager::Instance().CurrentLevel = Level;
  if (EnableLevelInfo) {
    // A list that is too short shows no description for any level: with 10 playable levels and 8
    // texts, level 1 also keeps the old text. A longer list is accepted.
    if (static_cast<std::int64_t>(LevelInfo.size()) < BriskSettings::GetPlayableLevels()) {
      SharedUtils::ShowWarning_Brisk(
          "LevelInfo text string must be equal to the number of levels defined.");
    } else if (Level >= 1 && static_cast<std::size_t>(Level) <= LevelInfo.size() && InfoText) {
      InfoText->text = LevelInfo[static_cast<std::size_t>(Level - 1)];
    }
  }
  SwitchLevelState(Level);
  // Has to come after SwitchLevelState, which has just locked the first locked level and hidden
  // its video mark.
  GetWatchVideoLevel();
}

void Brisk_LevelSelection::SwitchLevelState(std::int32_t Level) {
  const bool lockedByProgress = LevelsLocked();
  const std::int32_t unlockedLevels = Progress().Level;
  const std::int32_t playableLevels = BriskSettings::GetPlayableLevels();
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    Platform::Button* button = LevelButtons[i].Get();
    if (!button) continue;
    const auto index = static_cast<std::int32_t>(i);
    // Progress compares a zero-based index with a one-based level, so Level 3 opens indexes 0 to
    // 2. With 5 playable levels and 8 buttons, indexes 3 and 4 are closed by progress, while 5 to
    // 7 stay closed even after the purchase.
    const bool locked = (lockedByProgress && index >= unlockedLevels) || index >= playableLevels;
    // The marks follow the state; GetWatchVideoLevel then marks the video button.
    SetChildActive(*button, LockMarkChild, locked);
    SetChildActive(*button, VideoMarkChild, false);
    if (locked) {
      button->disabledColor = LockedColor;
      button->SetInteractable(false);
    } else if (index + 1 == Level) {
      // Reached just for an open level. Asking for a locked one leaves the selection mark where it
      // was.
      SetSelectedLevel(Level - 1);
    } else {
      button->SetInteractable(true);
      button->onClick.AddListener(
          Call(*this, [](Brisk_LevelSelection& screen) { screen.NextButton(); }));
    }
  }
}

// Sets the mark on every button in one pass, so at most one shows; an index outside the list
// clears them all.
void Brisk_LevelSelection::SetSelectedLevel(std::int32_t index) {
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    if (Platform::Button* button = LevelButtons[i].Get()) {
      SetChildActive(*button, SelectionMarkChild, static_cast<std::int32_t>(i) == index);
    }
  }
}

void Brisk_LevelSelection::SetUnSelectedLevel(std::int32_t index) {
  Platform::Button* button = ButtonAt(index);
  if (!button || !UnHighlightState) return;
  // The copy becomes a child of the button and is stretched over it: anchors 0 to 1 follow the
  // button's size, and an offset of 10 extends the frame 10 units beyond each edge.
  Platform::GameObject& frame = CopyObject(*UnHighlightState, &button->transform());
  frame.SetActive(true);
  auto* rect = frame.GetComponent<Platform::RectTransform>();
  if (!rect) rect = &frame.AddComponent<Platform::RectTransform>();
  rect->anchorMin = glm::vec2(0.0f);
  rect->anchorMax = glm::vec2(1.0f);
  rect->SetOffsetMin(glm::vec2(-HighlightOffset));
  rect->SetOffsetMax(glm::vec2(HighlightOffset));
}

void Brisk_LevelSelection::GetWatchVideoLevel() {
  // With every level open there is nothing to unlock.
  if (!LevelsLocked()) return;
  // With Level 3, levels 1 to 3 sit at indexes 0 to 2, so index 3 is level 4, the first locked
  // one.
  const std::int32_t firstLocked = Progress().Level;  // its zero-based index
  if (firstLocked >= BriskSettings::GetPlayableLevels()) return;
  // SwitchLevelState does not touch the selected button's interactable state, so the highest
  // unlocked level is enabled here.
  if (Platform::Button* previous = ButtonAt(firstLocked - 1)) previous->SetInteractable(true);
  Platform::Button* button = ButtonAt(firstLocked);
  if (!button) return;
  SetChildActive(*button, LockMarkChild, false);
  SetChildActive(*button, VideoMarkChild, true);
  if (Platform::Text* label = LabelOf(*button)) label->text = std::string(WatchVideoLabel);
  // The usual select, sound and next listeners must go, or the tap would also choose a level that
  // is still locked. It also keeps a single video listener however often this runs;
  // InitializeLevels puts the usual ones back after the unlock.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(
      Call(*this, [](Brisk_LevelSelection& screen) { screen.LevelUnlockByRewardedVideo(); }));
  button->SetInteractable(true);
}

void Brisk_LevelSelection::LevelUnlockByRewardedVideo() {
  if (!AdsManager::IsRewardVideoAvailable()) {
    // The button stays: say why the tap unlocked nothing.
    NotificationSystem::ShowToast(kNoVideoMessage, Generic::NotificationType::Warning,
                                  Generic::NotificationPosition::Bottom);
    return;
  }
  // Listen once however often the button is pressed; the listeners go when the video ends,
  // fails, or this screen goes.
  if (!videoComplete_.active()) {
    MediationCore& core = *MediationCore::Current();  // a video is available: there is a core
    videoComplete_ = core.OnRewardedVideoCompleteEvent.Subscribe([this] { rewardedvideo(); });
    videoFailed_ = core.OnRewardedVideoFailedEvent.Subscribe([this] { StopListeningForVideo(); });
  }
  // Shown after subscribing, so that an event raised during this call is not missed.
  AdsManager::ShowRewardedVideo("LevelSelection");
}

void Brisk_LevelSelection::rewardedvideo() {
  // Done first, so one requested video unlocks one level.
  StopListeningForVideo();
  SaveData& save = Progress();
  // The level after the highest unlocked one, whichever level happens to be selected; the
  // unlocked level never goes down.
  const std::int32_t unlocked = std::min(save.Level + 1, BriskSettings::GetPlayableLevels());
  // With 10 playable levels, Level 3 becomes 4 and Level 10 stays 10. A stored 12 is capped to 10
  // by the min, and the max then keeps 12.
  save.Level = std::max(save.Level, unlocked);
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = save.Level;
  // Saved before the refresh below. The refresh reads the record in memory, so the level opens on
  // screen even if the write fails.
  Brisk_SaveSystem::SaveProgress();
  if (Platform::Button* button = ButtonAt(game.CurrentLevel - 1)) {
    SetChildActive(*button, VideoMarkChild, false);
  }
  if (_LevelStatsControls) {
    // The panel belongs to the game, which the framework does not include: called by name.
    Platform::PersistentCall refresh;
    refresh.target = _LevelStatsControls;
    refresh.component = "LevelStatsControls";
    refresh.operation = "ImplementLevelsStatus";
    Platform::RunPersistentCall(refresh, nullptr);
  }
  SetObjectActive(HighlightState, false);
  SetSelectedLevel(game.CurrentLevel - 1);
  // Needed for the listeners as well as the looks: the former video button becomes a normal level
  // button and the next locked level takes over its role.
  InitializeLevels();
  GetWatchVideoLevel();
}

// Does not set the saved purchase flag itself: the caller must have set it already, since the
// rebuild reads it to decide which buttons open.
void Brisk_LevelSelection::UnlockAllLevels() {
  Brisk_InAppController::ToggleButtonCanvas(UnlockLevels.Get(), false);
  InitializeLevels();
}

// Takes no level: the next scene's choice is whatever SelectLevel last stored in CurrentLevel.
void Brisk_LevelSelection::NextButton() {
  Leave(NextScene);
}

void Brisk_LevelSelection::BackButton() {
  Leave(PreviousScene);
}

void Brisk_LevelSelection::Leave(Scenes target) {
  // Lets the first call through and drops the rest, so a button carrying several NextButton
  // listeners still starts one scene change with one sound. Nothing in this class clears the flag
  // again.
  if (StartLoadNextScene) return;
  StartLoadNextScene = true;
  GameManager::Instance().SessionStartScene = CurrentScene;
  ButtonPressed();
  GoToScene(target, EnableLoadingScreen);
}

// Does not go through Leave, so the next and back buttons keep working afterwards.
void Brisk_LevelSelection::OpenSettingsScreen() {
  ButtonPressed();
  OpenSettingsPanel("OpenSettingsScreen");
}

void Brisk_LevelSelection::IntersitialAddCallingILevelSelection() {
  AdsManager::ShowAds(PlacementNames::LevelSelection);
}

void Brisk_LevelSelection::ButtonPressed() {
  PlayScreenSound(SoundType::ButtonPressed);
}

// Lifts the progress limit when either the settings do not lock levels or all were bought; the
// playable-level limit is tested separately by the callers.
bool Brisk_LevelSelection::LevelsLocked() const {
  return BriskSettings::GetLockLevels() && !Progress().UnlockLevels;
}

// Null for an index outside the list, such as -1 from a Level of 0, and for a button that no
// longer exists. Callers must test the result.
Platform::Button* Brisk_LevelSelection::ButtonAt(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= LevelButtons.size()) return nullptr;
  return LevelButtons[static_cast<std::size_t>(index)].Get();
}

// Resets both together: LevelUnlockByRewardedVideo and IsWaitingForVideo look at videoComplete_
// alone and take it to speak for the pair.
void Brisk_LevelSelection::StopListeningForVideo() {
  videoComplete_.Reset();
  videoFailed_.Reset();
}

}  // namespace MirelGames::Briskwork::Controllers
