#include "gameplay/gameplay_types.h"

#include "gameplay/interaction/interactable.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/mission/de_activate_audio_source.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/level_stats_controls.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/mission/sound_volume_controller.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/player/first_person_debug.h"
#include "gameplay/player/first_person_full_body.h"
#include "gameplay/player/first_person_player_input.h"
#include "gameplay/player/player_spawner.h"
#include "platform/reflect/type_info.h"

void RegisterGameplayTypes() {
  Platform::RegisterType<Game_Manager>();
  Platform::RegisterType<Interactable>();
  Platform::RegisterType<InteractableObject>();
  Platform::RegisterType<FirstPersonCamera>();
  Platform::RegisterType<FirstPersonController>();
  Platform::RegisterType<FirstPersonPlayerInput>();
  Platform::RegisterType<FirstPersonFullBody>();
  Platform::RegisterType<DeActivateAudioSource>();
  Platform::RegisterType<SOundVolumeController>();
  Platform::RegisterType<LevelStatsControls>();
  Platform::RegisterType<PlayerSpawner>();
  Platform::RegisterType<FirstPersonDebug>();
  Platform::RegisterType<GmHelper>();
  Platform::RegisterType<SoundManagerHelper>();
}
