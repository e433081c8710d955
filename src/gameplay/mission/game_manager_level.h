#pragma once
// The mission scene's manager: the revival offer when the countdown runs out (a rewarded video
// buys the level's revival time), and the level-wide flags the level controller clears on a
// scene change. Its buttons, cars, weapon
// and pick-up operations join here with the rest of the mission layer.
//
// Scene singleton: `instance` is the last one created.

#include <cstdint>

#include "framework/game_controller/brisk_game_controller.h"
#include "framework/game_controller/level_scene_hooks.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class Interactable;

class Game_Manager : public Platform::Component,
                     public MirelGames::Briskwork::Controllers::LevelSceneHooks {
  COMPONENT(Game_Manager, Platform::Component)

 public:
  static inline Platform::Ref<Game_Manager> instance;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Interactable> CurrentGameManagerinteractable;  // the player's last focus
  bool IsIronPlayerSelected = false;  // the iron rod is held; needed to get into a car
  bool ISholdWeapon = false;          // a weapon is in hand: the player focuses nothing new
  std::int32_t levelCompleteObjectivenum = 0;        // car-target changes so far
  bool IsCHeifCarSelected = false;                   // the chief's car was taken
  bool IsSeconCarSelected = false;                   // the second car was taken
  Platform::Ref<Platform::GameObject> RevivalPanel;  // the revival offer

  // Offers the revival once per attempt: pauses the game and shows the offer.
  void RevivalSection() override;
  // The offer's watch button: plays a rewarded video when one is ready, otherwise gives up.
  void ShowRewardedVideo();
  // The video was watched to the end: the countdown gets the level's revival time.
  void RewardedVideo();
  // The offer's decline button, or no video: the level is lost.
  void CloseGame();
  bool IsWaitingForVideo() const { return videoComplete_.active(); }

  void InitializeGameController();
  MirelGames::Briskwork::Controllers::Brisk_GameController* GetGameController() const {
    return _GameController.Get();
  }

  void ResetTargetChanges() override { levelCompleteObjectivenum = 0; }
  void ResetIronPlayer() override { IsIronPlayerSelected = false; }
  void ResetCarSelections() override {
    IsCHeifCarSelected = false;
    IsSeconCarSelected = false;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Ref<MirelGames::Briskwork::Controllers::Brisk_GameController> _GameController;
  Platform::Subscription videoComplete_;
};
