#include "gameplay/gameplay_types.h"

#include "gameplay/mission/game_manager_level.h"
#include "platform/reflect/type_info.h"

void RegisterGameplayTypes() {
  Platform::RegisterType<Game_Manager>();
}
