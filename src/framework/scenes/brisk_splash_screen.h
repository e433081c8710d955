#pragma once
// The first scene: shows the brand logo, loads the save file, and after WaitTime seconds of real
// time moves on to NextScene. When the project initializer reports that the first app-open ad
// failed (or closed unseen by it), the next scene comes 1.5 seconds after that report instead.

#include "framework/settings/generic_enums.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace Platform {
class RawImage;
}

namespace MirelGames::Briskwork::Controllers {

class Brisk_SplashScreen : public Platform::Component {
  COMPONENT(Brisk_SplashScreen, Platform::Component)

 public:
  static constexpr float OverrideWaitTime = 1.5f;  // seconds of real time

  Generic::Scenes NextScene = Generic::Scenes::MainMenu;
  float WaitTime = 3.0f;  // seconds of real time, 1 to 10
  Platform::Ref<Platform::RawImage> BrandLogo;

  // The OnGameInitialized listener: volumes and settings, the wait, the players' save entries.
  void InitializeController();
  // Writes "STARTING SCENE", waits `time` seconds of real time, then LoadNextScene().
  Platform::Routine StartGame(float time);
  // The initializer's OnInitComplete listener: the wait starts again at 1.5 seconds.
  void OverrideSceneLoad();
  void LoadNextScene();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Subscription gameInitialized_;
  Platform::Subscription initComplete_;
  bool leaving_ = false;  // LoadNextScene ran: a late OnInitComplete changes nothing
};

}  // namespace MirelGames::Briskwork::Controllers
