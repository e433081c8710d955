#pragma once
// How a screen leaves: through the fade loader, and through the loading screen when the screen
// asks for it (the loading screen then loads GameManager.NextSceneToLoad).

#include "framework/settings/generic_enums.h"

namespace MirelGames::Briskwork::Controllers {

void GoToScene(Generic::Scenes target, bool throughLoadingScreen);

}  // namespace MirelGames::Briskwork::Controllers
