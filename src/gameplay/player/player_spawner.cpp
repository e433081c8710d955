#include "gameplay/player/player_spawner.h"

#include "gameplay/player/first_person_camera.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

void PlayerSpawner::Reflect(Platform::TypeBuilder<PlayerSpawner>& type) {
  type.Field("Player", &PlayerSpawner::Player, "the first-person player");
}

void PlayerSpawner::Start() {
  if (!Player) {
    Platform::LogError("PlayerSpawner on '" + gameObject().name + "' has no Player to place.");
    return;
  }
  // The character mover takes the transform's position as a teleport.
  Player->SetPosition(transform().position());
  if (auto* camera = Player->gameObject().GetComponentInChildren<FirstPersonCamera>(true)) {
    camera->RotateCamera(transform().rotation());
  } else {
    // Without a look component the body is turned directly.
    Player->SetRotation(transform().rotation());
  }
}
