/*
 * Runs the opening scene up to the change to the next one. Start sets up the picture and frame
 * rate, subscribes to two events and then asks the game manager to initialise. The first event
 * applies the stored settings, starts the timed wait and brings the players' save entries up to
 * size; the second replaces that wait with a fixed delay. Either route ends in LoadNextScene,
 * which sets a flag that makes later reports do nothing.
 */
#include "framework/scenes/brisk_splash_screen.h"

#include <cmath>

#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/player_slots.h"
#include "framework/scenes/scene_flow.h"
#include "framework/scenes/screen_support.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/raw_image.h"
#include "shared/brisk_initializer.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::Scenes;
using Generic::SoundType;

void Brisk_SplashScreen::Reflect(Platform::TypeBuilder<Brisk_SplashScreen>& type) {
  type.Field("NextScene", &Brisk_SplashScreen::NextScene, "default MainMenu")
      .Field("WaitTime", &Brisk_SplashScreen::WaitTime, "seconds of real time, 1 to 10; default 3")
      .Field("BrandLogo", &Brisk_SplashScreen::BrandLogo, "raw image for the brand logo")
      .Operation("InitializeController", &Brisk_SplashScreen::InitializeController)
      .Operation("OverrideSceneLoad", &Brisk_SplashScreen::OverrideSceneLoad)
      .Operation("LoadNextScene", &Brisk_SplashScreen::LoadNextScene);
}

void Brisk_SplashScreen::Start() {
  if (BrandLogo) BrandLogo->runtimeTexture = BriskSettings::GetBrandLogo();
  Platform::Engine& engine = gameObject().engine();
  const Platform::DisplayState& display = engine.display();
  // The rate is a fraction, so 60000/1001 rounds to 60 rather than being cut to 59. A zero
  // denominator leaves the target rate as it was.
  if (display.refreshRateDenominator > 0) {
    engine.time().targetFrameRate = static_cast<int>(
        std::lround(double(display.refreshRateNumerator) / double(display.refreshRateDenominator)));
  }
  GameManager& game = GameManager::Instance();
  // Subscribed before InitializeGame, so that an event raised inside that call still reaches this
  // listener.
  gameInitialized_ = game.OnGameInitialized.Subscribe([this] { InitializeController(); });
  game.InitializeGame();
  PlayScreenSound(SoundType::GameSplash);
  if (Shared::Brisk_Initializer* initializer = Shared::Brisk_Initializer::Instance.Get()) {
    initComplete_ = initializer->OnInitComplete.Subscribe([this] { OverrideSceneLoad(); });
  }
}

void Brisk_SplashScreen::OnDestroy() {
  // The initializer outlives this scene: its event must not call into a destroyed splash.
  gameInitialized_.Reset();
  initComplete_.Reset();
}

void Brisk_SplashScreen::InitializeController() {
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    Brisk_SFXController::Instance->LoadDefaultVolumes();
  }
  if (Brisk_GameSettings* settings = Brisk_GameSettings::Instance.Get()) {
    settings->LoadStoredValues();
  }
  StartCoroutine(StartGame(WaitTime));
  // Dropping the subscription keeps a second event from starting another wait.
  gameInitialized_.Reset();
  if (SaveData::Instance) {
    // Sized before saving, so the stored record already holds the added entries.
    SizePlayersData(SaveData::Instance->PlayersData, BriskSettings::GetTotalPlayers());
    Brisk_SaveSystem::SaveProgress();
  }
}

Platform::Routine Brisk_SplashScreen::StartGame(float time) {
  Platform::LogInfo("STARTING SCENE");
  co_await Platform::WaitForSecondsRealtime{time};
  LoadNextScene();
}

void Brisk_SplashScreen::OverrideSceneLoad() {
  if (leaving_) return;
  // The running wait is dropped first, or both waits would reach LoadNextScene. With a 3 second
  // wait and a report after 1 second, the change comes at 2.5 seconds.
  StopAllCoroutines();
  StartCoroutine(StartGame(OverrideWaitTime));
}

void Brisk_SplashScreen::LoadNextScene() {
  leaving_ = true;
  GameManager::Instance().SessionStartScene = Scenes::SplashScreen;
  GoToScene(NextScene, false);
}

}  // namespace MirelGames::Briskwork::Controllers
