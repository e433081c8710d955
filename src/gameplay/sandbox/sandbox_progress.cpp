/*
 * Exposes two named operations and forwards each straight to the GameManager instance, keeping no
 * state of its own, so repeated calls are all passed on.
 */
#include "gameplay/sandbox/sandbox_progress.h"

#include "framework/game_controller/game_manager.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::GameManager;

void SandboxProgress::Reflect(Platform::TypeBuilder<SandboxProgress>& type) {
  type.Operation("TaskComplete", &SandboxProgress::TaskComplete)
      .Operation("DayComplete", &SandboxProgress::DayComplete);
}

void SandboxProgress::TaskComplete() {
  GameManager::Instance().TaskComplete();
}

void SandboxProgress::DayComplete() {
  GameManager::Instance().DayComplete();
}
