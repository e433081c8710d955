/*
 * Turns a scene value into its name and hands it to the fader, or to the scene manager when there
 * is no fader.
 */
#include "framework/scenes/scene_flow.h"

#include <string>

#include "framework/game_controller/game_manager.h"
#include "framework/scenes/fade_system.h"
#include "platform/assets/scene_manager.h"
#include "platform/reflect/enum_traits.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

void GoToScene(Generic::Scenes target, bool throughLoadingScreen) {
  Generic::Scenes next = target;
  if (throughLoadingScreen) {
    // Stored before the change starts, because the loading screen reads its target from here: for
    // GamePlay, the scene loaded now is LoadingScreen and GamePlay waits in this field.
    GameManager::Instance().NextSceneToLoad = target;
    next = Generic::Scenes::LoadingScreen;
  }
  const std::string sceneName = Platform::EnumName(next);
  if (FadeSystem* fader = FadeSystem::Instance.Get()) {
    fader->LoadScene(sceneName);
    return;
  }
  // GameManager makes the fader; without it the change still happens, only unfaded.
  Shared::SharedUtils::Log("FadeSystem is not present: loading " + sceneName + " without a fade.",
                           Shared::SharedUtils::MessageSource::BRISK,
                           Shared::SharedUtils::MessageTypes::Error);
  Platform::SceneManager::LoadScene(sceneName);
}

}  // namespace MirelGames::Briskwork::Controllers
