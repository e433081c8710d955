#pragma once
// The mission scene's manager: the player's on-foot and driving HUD buttons, the cars, the
// pick-ups that count as objectives (car key, iron rod), the safe, the money burst and the
// revival offer when the countdown runs out (a rewarded video buys the level's revival time),
// with the level-wide flags the level controller clears on a scene change.
//
// Scene singleton: `instance` is the last one created.

#include <cstdint>

#include "framework/facades/instructions_manager.h"
#include "framework/game_controller/brisk_game_controller.h"
#include "framework/game_controller/level_scene_hooks.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/particles/particle_system.h"

class Interactable;

class Game_Manager : public Platform::Component,
                     public MirelGames::Briskwork::Controllers::LevelSceneHooks {
  COMPONENT(Game_Manager, Platform::Component)

 public:
  using ObjectRef = Platform::Ref<Platform::GameObject>;
  static inline Platform::Ref<Game_Manager> instance;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<MirelGames::Briskwork::Controllers::InstructionsManager> InstructionManager;
  bool IschangeDirection = false;  // armed by ToggleChangeDirection; lets ChangeCarTarget act
  ObjectRef FirstPersonCanvas;     // the on-foot HUD
  ObjectRef RccCanvas;             // the driving HUD
  ObjectRef fpObject;              // the first-person player
  ObjectRef RccPlayer;             // the player's car used by the HUD switch
  Platform::Ref<MirelGames::Briskwork::Controllers::Brisk_GameController> _GameController;
  Platform::Ref<Interactable> CurrentGameManagerinteractable;  // the player's last focus
  bool IsIronRoadSelected = true;                              // the iron rod weapon is available
  bool IsIronPlayerSelected = false;  // the iron rod is held; needed to get into a car
  bool isweaponActive = false;        // the hit-button toggle
  ObjectRef ActiveHitButton;
  ObjectRef SitInCarButton;
  ObjectRef OutFromCarButton;
  ObjectRef WeaponButtonOn;
  ObjectRef WeaponButtonOff;
  ObjectRef Weaponhhand;                           // the weapon in hand
  bool ISholdWeapon = false;                       // a weapon is in hand: nothing new is focused
  std::int32_t levelCompleteObjectivenum = 0;      // car-target changes so far
  Platform::Ref<Platform::Animator> safeanimator;  // of the level's safe
  bool IsCHeifCarSelected = false;                 // the chief's car was taken
  bool IsSeconCarSelected = false;                 // the second car was taken
  ObjectRef IsCheifCarDriverSelected;              // the driver shown in the chief's car
  ObjectRef SecondCarDriver;                       // the driver shown in the second car
  ObjectRef DestinationPoint;                      // on-foot destination marker
  ObjectRef DestinationPointCar;                   // driving destination marker
  Platform::Ref<Platform::ParticleSystem> DollarParticle;  // the money burst
  ObjectRef RevivalPanel;                                  // the revival offer
  ObjectRef PlayerCar1;
  ObjectRef PlayerCar2;

  void changeTarget();
  // The money burst: plays, and stops emitting 0.2 s later.
  void RunParticle_System();
  // Moves the level on to its next car target once per arming.
  void ChangeCarTarget();
  void setTriggerSafeAnimation();
  void ToggleChiefCarSelected();
  void ToggleSecondCarSelected();
  void ToggleChangeDirection();
  // One objective done, half a second from now.
  void CalledObjectiveComplte();
  // The focused drawer closes.
  void GetCloseDrawer();
  // The iron rod is taken from the drawer: the weapon and the right to drive.
  void GetIronRoad();
  // The car key is taken: one objective done.
  void GetCarKey();
  void InitializeGameController();
  MirelGames::Briskwork::Controllers::Brisk_GameController* GetGameController() const {
    return _GameController.Get();
  }
  // Shows `obj` 1.5 s from now.
  void ActiveBriefCaseAfterTime(ObjectRef obj);
  void SetAnimatorBoolTrueForObj(Platform::Ref<Platform::Animator> anim);
  // Flips the weapon controls on or off.
  void Active_HitButton();
  // From on foot to the car's HUD; getting in is one objective.
  void RunRccCanvas();
  // From the car back on foot, at the car's place.
  void RunFSCCanvas();
  void ArrowlistActive();
  // Offers the revival once per attempt: pauses the game and shows the offer.
  void RevivalSection() override;
  // The offer's watch button: plays a rewarded video when one is ready, otherwise gives up.
  void ShowRewardedVideo();
  // The video was watched to the end: the countdown gets the level's revival time.
  void RewardedVideo();
  // The offer's decline button, or no video: the level is lost.
  void CloseGame();
  bool IsWaitingForVideo() const { return videoComplete_.active(); }
  // The shown cars can be focused and entered (layer "Interaction"), or no longer.
  void ActivateLayer();
  void DeActivateLayer();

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
  Platform::Routine ObjectiveCompleteSoon();
  Platform::Routine StopParticleSoon(Platform::Ref<Platform::ParticleSystem> particles);
  Platform::Routine WaitToOpenBriefCase(ObjectRef obj);
  // The animation controller of the object the player focused last, or none (logged).
  Platform::Animator* FocusedAnimator(const char* operation) const;

  Platform::Subscription videoComplete_;
};
