/*
 * The operations switch HUD objects, cars and flags, fire animator triggers and report progress
 * through GameManager::ObjectiveComplete. Scene references may be empty, in which case an
 * operation skips that part or logs a warning. Delayed effects run as coroutines. The revival
 * offer spans several calls: RevivalSection pauses, ShowRewardedVideo subscribes and plays, and
 * RewardedVideo or CloseGame answers the offer through the level controller's ResumeGame. That
 * controller is looked up by tag on first need and kept in _GameController.
 */
#include "gameplay/mission/game_manager_level.h"

#include <cstdio>
#include <string>

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/facades/ads_manager.h"
#include "framework/game_controller/game_manager.h"
#include "framework/notifications/notification_system.h"
#include "framework/settings/brisk_settings.h"
#include "gameplay/doors/constant_key.h"
#include "gameplay/doors/drawer_animated_controller.h"
#include "gameplay/interaction/interactable.h"
#include "gameplay/vehicles/camera_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/text.h"
#include "shared/mediation_core.h"

using MirelGames::Briskwork::AdsManager;
using MirelGames::Briskwork::Controllers::Brisk_GameController;
using MirelGames::Briskwork::Controllers::Brisk_SFXController;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::NotificationSystem;
using MirelGames::Briskwork::Generic::GameState;

namespace {
constexpr double kParticleBurstSeconds = 0.2;
constexpr double kObjectiveDelay = 0.5;
constexpr double kBriefCaseDelay = 1.5;
// The level whose car chase turns into a walk to the destination.
constexpr std::int32_t kWalkToDestinationLevel = 6;
// ActivateLayer and DeActivateLayer move the cars between these two layer indices.
constexpr int kDefaultLayer = 0;
constexpr int kInteractionLayer = 9;

// Tolerates an empty reference, so a level without a given button, marker or canvas can share the
// same code.
void SetActive(const Game_Manager::ObjectRef& object, bool value) {
  if (object) object->SetActive(value);
}
}  // namespace

// The strings are the names used by the scene data, so their spelling must stay as it is.
// _GameController and videoComplete_ are left out because they are filled in at run time.
void Game_Manager::Reflect(Platform::TypeBuilder<Game_Manager>& type) {
  type.Field("InstructionManager", &Game_Manager::InstructionManager)
      .Field("IschangeDirection", &Game_Manager::IschangeDirection)
      .Field("FirstPersonCanvas", &Game_Manager::FirstPersonCanvas)
      .Field("RccCanvas", &Game_Manager::RccCanvas)
      .Field("fpObject", &Game_Manager::fpObject)
      .Field("RccPlayer", &Game_Manager::RccPlayer)
      .Field("CurrentGameManagerinteractable", &Game_Manager::CurrentGameManagerinteractable)
      .Field("IsIronRoadSelected", &Game_Manager::IsIronRoadSelected)
      .Field("IsIronPlayerSelected", &Game_Manager::IsIronPlayerSelected)
      .Field("isweaponActive", &Game_Manager::isweaponActive)
      .Field("ActiveHitButton", &Game_Manager::ActiveHitButton)
      .Field("SitInCarButton", &Game_Manager::SitInCarButton)
      .Field("OutFromCarButton", &Game_Manager::OutFromCarButton)
      .Field("WeaponButtonOn", &Game_Manager::WeaponButtonOn)
      .Field("WeaponButtonOff", &Game_Manager::WeaponButtonOff)
      .Field("Weaponhhand", &Game_Manager::Weaponhhand)
      .Field("ISholdWeapon", &Game_Manager::ISholdWeapon)
      .Field("levelCompleteObjectivenum", &Game_Manager::levelCompleteObjectivenum)
      .Field("safeanimator", &Game_Manager::safeanimator)
      .Field("IsCHeifCarSelected", &Game_Manager::IsCHeifCarSelected)
      .Field("IsSeconCarSelected", &Game_Manager::IsSeconCarSelected)
      .Field("IsCheifCarDriverSelected", &Game_Manager::IsCheifCarDriverSelected)
      .Field("SecondCarDriver", &Game_Manager::SecondCarDriver)
      .Field("DestinationPoint", &Game_Manager::DestinationPoint)
      .Field("DestinationPointCar", &Game_Manager::DestinationPointCar)
      .Field("DollarParticle", &Game_Manager::DollarParticle)
      .Field("RevivalPanel", &Game_Manager::RevivalPanel)
      .Field("PlayerCar1", &Game_Manager::PlayerCar1)
      .Field("PlayerCar2", &Game_Manager::PlayerCar2)
      .Operation("changeTarget", &Game_Manager::changeTarget)
      .Operation("RunParticle_System", &Game_Manager::RunParticle_System)
      .Operation("ChangeCarTarget", &Game_Manager::ChangeCarTarget)
      .Operation("setTriggerSafeAnimation", &Game_Manager::setTriggerSafeAnimation)
      .Operation("ToggleChiefCarSelected", &Game_Manager::ToggleChiefCarSelected)
      .Operation("ToggleSecondCarSelected", &Game_Manager::ToggleSecondCarSelected)
      .Operation("ToggleChangeDirection", &Game_Manager::ToggleChangeDirection)
      .Operation("CalledObjectiveComplte", &Game_Manager::CalledObjectiveComplte)
      .Operation("GetCloseDrawer", &Game_Manager::GetCloseDrawer)
      .Operation("GetIronRoad", &Game_Manager::GetIronRoad)
      .Operation("GetCarKey", &Game_Manager::GetCarKey)
      .Operation("InitializeGameController", &Game_Manager::InitializeGameController)
      .Operation("ActiveBriefCaseAfterTime", &Game_Manager::ActiveBriefCaseAfterTime)
      .Operation("SetAnimatorBoolTrueForObj", &Game_Manager::SetAnimatorBoolTrueForObj)
      .Operation("Active_HitButton", &Game_Manager::Active_HitButton)
      .Operation("RunRccCanvas", &Game_Manager::RunRccCanvas)
      .Operation("RunFSCCanvas", &Game_Manager::RunFSCCanvas)
      .Operation("ArrowlistActive", &Game_Manager::ArrowlistActive)
      .Operation("RevivalSection", &Game_Manager::RevivalSection)
      .Operation("ShowRewardedVideo", &Game_Manager::ShowRewardedVideo)
      .Operation("RewardedVideo", &Game_Manager::RewardedVideo)
      .Operation("CloseGame", &Game_Manager::CloseGame)
      .Operation("ActivateLayer", &Game_Manager::ActivateLayer)
      .Operation("DeActivateLayer", &Game_Manager::DeActivateLayer);
}

void Game_Manager::Awake() {
  instance = this;
  // Makes the Reset... overrides reachable through the LevelSceneHooks interface; OnDestroy must
  // undo it so that no hook call reaches a destroyed manager.
  LevelSceneHooks::Register(*this);
}

void Game_Manager::Start() {
  AdsManager::HideMRECBanner();
  AdsManager::ShowBanner();
}

void Game_Manager::OnDestroy() {
  LevelSceneHooks::Unregister(*this);
}

// ---- Targets, pick-ups and the safe ----

void Game_Manager::changeTarget() {
  // Counts unconditionally, unlike ChangeCarTarget; ResetTargetChanges puts the count back to 0.
  levelCompleteObjectivenum += 1;
}

void Game_Manager::RunParticle_System() {
  if (!DollarParticle) {
    Platform::LogWarning("Game_Manager: no DollarParticle to play.");
    return;
  }
  DollarParticle->Play();
  StartCoroutine(StopParticleSoon(DollarParticle));
}

// The particle system is passed by value, so the coroutine stops the one that was started even if
// DollarParticle is reassigned during the wait.
Platform::Routine Game_Manager::StopParticleSoon(
    Platform::Ref<Platform::ParticleSystem> particles) {
  // The burst is out at once; the stop ends the steady emission, the money falls on.
  co_await Platform::WaitForSeconds{kParticleBurstSeconds};
  if (particles) particles->Stop();
}

void Game_Manager::ChangeCarTarget() {
  // Either flag opens the gate. IschangeDirection is used up by the next line, whereas
  // IsCHeifCarSelected stays set until ResetCarSelections, so while it is set each call advances
  // the count.
  if (!IschangeDirection && !IsCHeifCarSelected) return;
  IschangeDirection = false;
  levelCompleteObjectivenum += 1;
  // The count and the markers change before the instructions are looked at, so they take effect
  // even when the level has no instruction list.
  if (GameManager::Instance().CurrentLevel == kWalkToDestinationLevel) {
    SetActive(DestinationPoint, true);
    SetActive(DestinationPointCar, false);
  }
  auto* instructions = InstructionManager.Get();
  if (!instructions) return;
  // Levels count from 1 and the list from 0: level 6 reads entry 5 and needs at least six entries,
  // while level 0 gives -1 and ends in the warning. Widening to 64 bits first keeps the
  // subtraction from overflowing.
  const std::int64_t level = std::int64_t{GameManager::Instance().CurrentLevel} - 1;
  if (level < 0 || level >= static_cast<std::int64_t>(instructions->InstructionsList.size())) {
    Platform::LogWarning("Game_Manager: no instructions for level " + std::to_string(level + 1) +
                         ".");
    return;
  }
  const auto lines =
      instructions->InstructionsList[static_cast<std::size_t>(level)]._instructions.size();
  // An index equal to the number of lines means there is no further line to move to. With three
  // lines, index 2 still updates and index 3 does not.
  if (static_cast<std::int64_t>(lines) != instructions->instructionIndex) {
    instructions->UpdateInstructions();
  }
}

void Game_Manager::setTriggerSafeAnimation() {
  if (!safeanimator) {
    Platform::LogWarning("Game_Manager: no safeanimator to open the safe with.");
    return;
  }
  safeanimator->SetTrigger("OpenSafe");
}

// Sets the flag and never flips it, so repeated calls are harmless. Besides recording the car, it
// lets ChangeCarTarget act without ToggleChangeDirection.
void Game_Manager::ToggleChiefCarSelected() {
  IsCHeifCarSelected = true;
}

void Game_Manager::ToggleSecondCarSelected() {
  IsSeconCarSelected = true;
}

// Arms one pass through ChangeCarTarget; arming twice before that call still gives a single pass.
void Game_Manager::ToggleChangeDirection() {
  IschangeDirection = true;
}

// Each call starts its own coroutine, so two quick calls report two objectives.
void Game_Manager::CalledObjectiveComplte() {
  StartCoroutine(ObjectiveCompleteSoon());
}

Platform::Routine Game_Manager::ObjectiveCompleteSoon() {
  co_await Platform::WaitForSeconds{kObjectiveDelay};
  GameManager::Instance().ObjectiveComplete();
}

// Returns null after logging when nothing is focused or the focused object has no animator.
// `operation` only names the caller in the warning, and callers treat the animation as optional.
Platform::Animator* Game_Manager::FocusedAnimator(const char* operation) const {
  Interactable* focused = CurrentGameManagerinteractable.Get();
  Platform::Animator* animator =
      focused ? focused->gameObject().GetComponent<Platform::Animator>() : nullptr;
  if (!animator) {
    Platform::LogWarning(std::string("Game_Manager: ") + operation +
                         " needs a focused object with an animator.");
  }
  return animator;
}

void Game_Manager::GetCloseDrawer() {
  if (Platform::Animator* animator = FocusedAnimator("GetCloseDrawer")) {
    animator->SetTrigger(Constant_Key::DrawerClose);
  }
}

// A missing animator or drawer costs only the animation or the drawer's event: the flags, the
// buttons and the objective still go through.
void Game_Manager::GetIronRoad() {
  if (Platform::Animator* animator = FocusedAnimator("GetIronRoad")) {
    animator->SetTrigger(Constant_Key::IronRoad);
  }
  IsIronRoadSelected = true;
  SetActive(WeaponButtonOff, false);
  SetActive(WeaponButtonOn, true);
  if (DrawerAnimatedController* drawer = DrawerAnimatedController::Instance()) {
    drawer->eventAfterDrawerClose.Invoke();
  } else {
    Platform::LogWarning("Game_Manager: GetIronRoad found no drawer to close.");
  }
  // The objective is reported only after kObjectiveDelay, so IsIronPlayerSelected below is already
  // set when ObjectiveComplete runs.
  CalledObjectiveComplte();
  IsIronPlayerSelected = true;
}

void Game_Manager::GetCarKey() {
  if (Platform::Animator* animator = FocusedAnimator("GetCarKey")) {
    animator->SetTrigger(Constant_Key::CarKey);
  }
  CalledObjectiveComplte();
}

void Game_Manager::ActiveBriefCaseAfterTime(ObjectRef obj) {
  StartCoroutine(WaitToOpenBriefCase(std::move(obj)));
}

// Taking `obj` by value keeps the reference in the coroutine's own frame, since the caller's
// argument is gone before the wait ends. SetActive then checks that it still refers to something.
Platform::Routine Game_Manager::WaitToOpenBriefCase(ObjectRef obj) {
  co_await Platform::WaitForSeconds{kBriefCaseDelay};
  SetActive(obj, true);
}

void Game_Manager::SetAnimatorBoolTrueForObj(Platform::Ref<Platform::Animator> anim) {
  if (anim) anim->SetBool("genericAnim", true);
}

// ---- HUD ----

void Game_Manager::Active_HitButton() {
  // The flag flips first and the four objects are then set from it, so they agree with it whatever
  // they showed before. Going from false to true shows the hit button, the hand and
  // WeaponButtonOn, and hides WeaponButtonOff.
  isweaponActive = !isweaponActive;
  SetActive(ActiveHitButton, isweaponActive);
  SetActive(Weaponhhand, isweaponActive);
  SetActive(WeaponButtonOn, isweaponActive);
  SetActive(WeaponButtonOff, !isweaponActive);
}

// Reports its objective at once, without the half-second delay of CalledObjectiveComplte, and on
// every call. A missing camera manager skips only the camera switch.
void Game_Manager::RunRccCanvas() {
  SetActive(FirstPersonCanvas, false);
  SetActive(fpObject, false);
  SetActive(RccCanvas, true);
  if (auto cameras = CameraManager::Instance()) cameras->ActiveTheRccCamera();
  GameManager::Instance().ObjectiveComplete();
}

void Game_Manager::RunFSCCanvas() {
  SetActive(FirstPersonCanvas, true);
  SetActive(fpObject, true);
  // Copies the position but not the rotation. Without both references the player reappears where
  // they were left on getting in.
  if (fpObject && RccPlayer) fpObject->transform().SetPosition(RccPlayer->transform().position());
  SetActive(RccCanvas, false);
  if (auto cameras = CameraManager::Instance()) cameras->ActiveTheFirstPersonCamera();
}

void Game_Manager::ArrowlistActive() {
  // Looks the controller up again whenever the reference is empty, so a failed search is retried
  // on the next call.
  if (!_GameController) InitializeGameController();
  if (Brisk_GameController* controller = _GameController.Get()) {
    controller->BriskLevelArraowActive();
  } else {
    Platform::LogWarning("Game_Manager: no level controller to show the arrows.");
  }
}

void Game_Manager::ActivateLayer() {
  // Walks pointers to the two fields to avoid copying the references. A car that is inactive in
  // the hierarchy is skipped and keeps its layer, so one shown later needs another call.
  for (const ObjectRef* car : {&PlayerCar1, &PlayerCar2}) {
    if (*car && (*car)->activeInHierarchy()) (*car)->layer = kInteractionLayer;
  }
}

void Game_Manager::DeActivateLayer() {
  // Hidden cars are skipped here as well: a car hidden while on kInteractionLayer stays on it
  // until this runs with the car shown.
  for (const ObjectRef* car : {&PlayerCar1, &PlayerCar2}) {
    if (*car && (*car)->activeInHierarchy()) (*car)->layer = kDefaultLayer;
  }
}

// ---- Revival ----

void Game_Manager::RevivalSection() {
  GameManager& game = GameManager::Instance();
  game.isrevival = true;  // offered once per attempt; the controller clears it on a load
  // The state stays paused while the offer is open; RewardedVideo and CloseGame both hand over to
  // the controller's ResumeGame.
  game.CurrentGameState = GameState::GamePaused;
  // The availability check guards the direct use of Instance on the same line.
  if (game.IsSFXControllerAvailable()) Brisk_SFXController::Instance->PauseMusicLoop();
  Platform::Time::SetTimeScale(BriskSettings::GetPauseTimeScale());
  if (RevivalPanel) RevivalPanel->SetActive(true);
}

// Overwrites the cached controller with null when no object carries the tag or the object lacks
// the component, so callers must test _GameController afterwards.
void Game_Manager::InitializeGameController() {
  Platform::GameObject* object = Platform::Engine::Current().FindWithTag("GameController");
  _GameController = object ? object->GetComponent<Brisk_GameController>() : nullptr;
}

void Game_Manager::ShowRewardedVideo() {
  if (!AdsManager::IsRewardVideoAvailable()) {
    // The level is lost at once: the player learns why the offer did not play.
    NotificationSystem::ShowToast("No video is available right now.",
                                  MirelGames::Briskwork::Generic::NotificationType::Warning,
                                  MirelGames::Briskwork::Generic::NotificationPosition::Bottom);
    if (RevivalPanel) RevivalPanel->SetActive(false);
    CloseGame();
    return;
  }
  // One listener however often the button is pressed; it goes when the reward comes or this
  // manager goes. A video closed early keeps the offer open for another try.
  if (!videoComplete_.active()) {
    MirelGames::Shared::MediationCore& core = *MirelGames::Shared::MediationCore::Current();
    videoComplete_ = core.OnRewardedVideoCompleteEvent.Subscribe([this] { RewardedVideo(); });
  }
  // The listener is in place before the video starts, so its completion cannot be missed.
  AdsManager::ShowRewardedVideo("PauseScreen");
}

void Game_Manager::RewardedVideo() {
  // Ends the subscription before anything else, so one watched video grants one revival and a
  // later offer can subscribe afresh.
  videoComplete_.Reset();
  GameManager::Instance().isrevival = true;
  if (!_GameController) InitializeGameController();
  // The offer is answered: it must not stay over the resumed game.
  if (RevivalPanel) RevivalPanel->SetActive(false);
  Brisk_GameController* controller = _GameController.Get();
  if (!controller) return;
  // The time is kept as a total and as its parts, which must agree: 1 minute and 30 seconds give
  // LevelTime 90 and the clock text "01:30".
  controller->LevelTime = controller->revivalminutetime * 60 + controller->revivalSecondtime;
  controller->minutes = controller->revivalminutetime;
  controller->seconds = controller->revivalSecondtime;
  char clock[32];
  // Pads each part to two digits; snprintf cuts off anything beyond the buffer and still
  // terminates the string.
  std::snprintf(clock, sizeof clock, "%02d:%02d", controller->minutes, controller->seconds);
  controller->currentTime = clock;
  if (Platform::GameObject* timer = controller->Interface.TimerText.Get()) {
    if (Platform::Text* text = timer->GetComponent<Platform::Text>()) {
      // Writes the timer directly, in white, so the new time shows without waiting for the
      // controller's next update.
      text->color = {1.0f, 1.0f, 1.0f, 1.0f};
      text->text = controller->currentTime;
    }
  }
  // Comes last so that the countdown resumes from the new time rather than the expired one.
  controller->ResumeGame();
}

void Game_Manager::CloseGame() {
  // Cancels a pending reward, so a video that completes after the offer was declined cannot revive
  // a lost level.
  videoComplete_.Reset();
  GameManager& game = GameManager::Instance();
  game.isrevival = true;
  if (RevivalPanel) RevivalPanel->SetActive(false);
  if (!_GameController) InitializeGameController();
  // Resumes before reporting the loss, so GameLoose does not start from the paused offer. Without
  // a controller the resume is skipped and the loss is still reported.
  if (Brisk_GameController* controller = _GameController.Get()) controller->ResumeGame();
  game.GameLoose(0);
}
