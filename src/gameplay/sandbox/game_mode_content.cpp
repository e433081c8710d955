/*
 * Compares the GameManager's current mode with the configured one in Awake and switches the
 * content object to match.
 */
#include "gameplay/sandbox/game_mode_content.h"

#include "framework/game_controller/game_manager.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::GameManager;

void GameModeContent::Reflect(Platform::TypeBuilder<GameModeContent>& type) {
  type.Field("mode", &GameModeContent::mode).Field("content", &GameModeContent::content);
}

void GameModeContent::Awake() {
  if (!content) {
    Platform::LogWarning("GameModeContent on '" + gameObject().name + "' has no content to show");
    return;
  }
  // Sets either state explicitly, so the content's previous active flag does not matter.
  content->SetActive(GameManager::Instance().CurrentGameMode == mode);
}
