/*
 * Loads the next scene in the background and drives a smoothed fill from the load's progress until
 * the scene may be activated. Start shows the bar or the icon, begins the held-back load and then
 * asks for the ads. From then on Update eases progress each frame and passes the result through
 * SetFill into fill_, which decides when the wait is over. ActivateLevel is started once from
 * there, waits, hides the banner and releases the load.
 */
#include "framework/scenes/brisk_loading_screen.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/facades/ads_manager.h"
#include "framework/game_controller/game_manager.h"
#include "framework/scenes/fade_system.h"
#include "framework/scenes/screen_support.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/image.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::Scenes;

void Brisk_LoadingScreen::Reflect(Platform::TypeBuilder<Brisk_LoadingScreen>& type) {
  type.Field("DelayTime", &Brisk_LoadingScreen::DelayTime, "seconds of game time; default 3")
      .Field("LoadingType", &Brisk_LoadingScreen::LoadingType, "Bar or Icon; default Bar")
      .Field("LoadingBar", &Brisk_LoadingScreen::LoadingBar)
      .Field("LoadingBarFill", &Brisk_LoadingScreen::LoadingBarFill, "fill image")
      .Field("LoadingIcon", &Brisk_LoadingScreen::LoadingIcon)
      .Field("LevelLoadComplete", &Brisk_LoadingScreen::LevelLoadComplete, "run time")
      .Field("progress", &Brisk_LoadingScreen::progress, "run time; starts at -1")
      .Operation("InitializeController", &Brisk_LoadingScreen::InitializeController)
      .Operation("InitializeAds", &Brisk_LoadingScreen::InitializeAds)
      .Operation("StartLevelLoad", &Brisk_LoadingScreen::StartLevelLoad);
}

void Brisk_LoadingScreen::Start() {
  InitializeController();
  StartLevelLoad();
  InitializeAds();
}

void Brisk_LoadingScreen::InitializeController() {
  // Both go off first, so the state saved in the scene does not matter and at most one is switched
  // on below.
  SetObjectActive(LoadingBar, false);
  SetObjectActive(LoadingIcon, false);
  SetFill(0.0f);
  if (LoadingType == LoadingTypes::Icon) SetObjectActive(LoadingIcon, true);
  if (LoadingType == LoadingTypes::Bar) SetObjectActive(LoadingBar, true);
}

void Brisk_LoadingScreen::InitializeAds() {
  AdsManager::ShowMRECBanner();
  AdsManager::ShowBanner();
}

void Brisk_LoadingScreen::StartLevelLoad() {
  Async = Platform::SceneManager::LoadSceneAsync(
      Platform::EnumName(GameManager::Instance().NextSceneToLoad));
  // Set straight after the request, so that no frame can pass in which the new scene would be
  // activated early.
  Async->allowSceneActivation = false;
}

void Brisk_LoadingScreen::Update() {
  if (!Async || Async->isDone()) return;
  const float frameTime = Platform::Time::deltaTime();
  // Eases towards the load's own progress; the first frames are negative (from -1), which the
  // bar shows as empty.
  progress += (Async->progress() - progress) * std::clamp(frameTime, 0.0f, 1.0f);
  // Below 0.8 the fill follows progress; from there it closes on 1 by itself, whatever the load
  // reports. With 0.02 s frames each step takes a tenth of the gap, so 0.8 becomes 0.82, then
  // 0.838. Such steps only creep towards 1, which is why the test below accepts 0.98.
  if (fill_ < 0.8f) {
    SetFill(progress);
  } else if (fill_ != 1.0f) {
    SetFill(fill_ + (1.0f - fill_) * std::clamp(5.0f * frameTime, 0.0f, 1.0f));
  }
  // A held-back load stops at 0.9.
  if (fill_ >= 0.98f && Async->progress() >= 0.9f && !LevelLoadComplete) {
    // Set before the coroutine starts, so later frames, which still meet the other two conditions
    // during the wait, do not start a second one.
    LevelLoadComplete = true;
    StartCoroutine(ActivateLevel());
  }
}

Platform::Routine Brisk_LoadingScreen::ActivateLevel() {
  co_await Platform::WaitForSeconds{DelayTime};
  if (GameManager::Instance().NextSceneToLoad == Scenes::GamePlay &&
      GameManager::Instance().IsSFXControllerAvailable()) {
    Brisk_SFXController::Instance->Initialized = false;
    Brisk_SFXController::Instance->CrossFadeMusicLoop(Generic::SoundType::GamePlayMusic);
  }
  AdsManager::HideBanner();
  if (FadeSystem* fader = FadeSystem::Instance.Get()) {
    fader->LoadSceneAsync(Async);
  } else {
    // With no fade system to take the operation over, activation is allowed directly; otherwise
    // the load would stay held.
    Async->allowSceneActivation = true;
  }
}

void Brisk_LoadingScreen::SetFill(float value) {
  // As a fill image does: clamped to 0..1, a NaN counts as 0.
  fill_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (LoadingBarFill) LoadingBarFill->SetFillAmount(fill_);
}

}  // namespace MirelGames::Briskwork::Controllers
