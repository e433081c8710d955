#pragma once
// The level selection screen. Levels unlock one by one as they are won (SaveData.Level); the
// first locked one can be unlocked with a rewarded video, all of them with a purchase.
//
// Each level button below LevelsPanel has fixed children, by child index: 1 the label text,
// 2 the lock mark, 3 the video mark, 4 the selection mark (0 is free for a background).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/settings/generic_enums.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class Brisk_LevelSelection : public Platform::Component {
  COMPONENT(Brisk_LevelSelection, Platform::Component)

 public:
  static constexpr int LabelChild = 1;
  static constexpr int LockMarkChild = 2;
  static constexpr int VideoMarkChild = 3;
  static constexpr int SelectionMarkChild = 4;
  // The child, found by name, that marks a level already passed.
  static constexpr std::string_view WonMarkChild = "Won";
  // A locked button's disabled tint: opaque grey.
  static constexpr glm::vec4 LockedColor{157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1.0f};
  static constexpr std::string_view WatchVideoLabel = "WatchVideo";

  Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;  // the back button's target
  Generic::Scenes NextScene = Generic::Scenes::PlayerSelection;
  bool EnableLoadingScreen = true;
  float HighlightOffset = 0.0f;     // canvas units of the un-highlight frame beyond the button
  bool EnableDynamicLabels = true;  // label each button "Level <n>"
  bool EnableLevelInfo = false;
  std::vector<std::string> LevelInfo;  // one description per playable level
  Platform::Ref<Platform::GameObject> LevelsPanel;
  Platform::Ref<Platform::GameObject> HighlightState;
  Platform::Ref<Platform::GameObject> UnHighlightState;  // template of the un-highlight frame
  Platform::Ref<Platform::GameObject> InfoPanel;
  Platform::Ref<Platform::Text> InfoText;
  Platform::Ref<Platform::GameObject> UnlockLevels;  // the unlock-all purchase button
  bool StartLoadNextScene = false;  // a scene change has started: further presses are ignored
  Generic::Scenes CurrentScene = Generic::Scenes::LevelSelection;
  std::vector<Platform::Ref<Platform::Button>> LevelButtons;  // index = level - 1
  // The game's level stats panel (a LevelStatsControls): refreshed after a video unlock.
  Platform::Ref<Platform::GameObject> _LevelStatsControls;

  // The OnGameInitialized listener.
  void InitializeController();
  // Collects, names and wires the level buttons, then selects the highest unlocked level.
  void InitializeLevels();
  void SelectLevel(std::int32_t Level);  // one-based
  void SwitchLevelState(std::int32_t Level);
  void SetSelectedLevel(std::int32_t index);  // zero-based
  void SetUnSelectedLevel(std::int32_t index);
  // Turns the first locked level's button into the rewarded-video button.
  void GetWatchVideoLevel();
  void LevelUnlockByRewardedVideo();
  // The rewarded-video-complete listener: unlocks the level after the highest unlocked one.
  void rewardedvideo();
  // Called by the purchase flow once every level was bought.
  void UnlockAllLevels();
  void NextButton();
  void BackButton();
  void OpenSettingsScreen();
  void IntersitialAddCallingILevelSelection();
  void ButtonPressed();

  // Whether the screen listens for the end of a rewarded video it asked for.
  bool IsWaitingForVideo() const { return videoComplete_.active(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowWonMarks();
  // Levels beyond SaveData.Level are closed: the settings lock levels and not all were bought.
  bool LevelsLocked() const;
  Platform::Button* ButtonAt(std::int32_t index) const;
  void Leave(Generic::Scenes target);
  void StopListeningForVideo();

  Platform::Subscription gameInitialized_;
  Platform::Subscription videoComplete_;
  Platform::Subscription videoFailed_;
};

}  // namespace MirelGames::Briskwork::Controllers
