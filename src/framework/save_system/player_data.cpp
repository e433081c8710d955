/*
 * Describes PlayerData to the reflection layer: a single flag, registered by name, its default
 * noted as false.
 */
#include "framework/save_system/player_data.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void PlayerData::Reflect(Platform::TypeBuilder<PlayerData>& type) {
  type.Field("isUnlocked", &PlayerData::isUnlocked, "false");
}

}  // namespace MirelGames::Briskwork::Controllers
