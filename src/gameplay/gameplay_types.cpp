/*
 * Hands the gameplay component classes to the type registry, one template call per class.
 * RegisterType is instantiated with the class itself, which is why the header of each component is
 * included above and a forward declaration is not relied on. Adding a component therefore takes
 * two edits, its include and its line in the function. The function takes no arguments, returns
 * nothing and keeps no state of its own. Classes that serve as bases of others in the shown
 * headers are listed before the classes derived from them.
 */
#include "gameplay/gameplay_types.h"

#include "gameplay/doors/constant_key.h"
#include "gameplay/doors/controlling_door.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/doors/drawer_animated_controller.h"
#include "gameplay/doors/garage_controller.h"
#include "gameplay/doors/trigger_system.h"
#include "gameplay/interaction/interactable.h"
#include "gameplay/player/flashlight.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/locks/dial_button.h"
#include "gameplay/locks/key_button_base.h"
#include "gameplay/locks/keypad.h"
#include "gameplay/locks/keypad_button.h"
#include "gameplay/locks/lock_dial_sequence.h"
#include "gameplay/locks/lock_system_call_back.h"
#include "gameplay/mission/cash_updateor.h"
#include "gameplay/mission/de_activate_audio_source.h"
#include "gameplay/mission/event_manger.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/house_disable.h"
#include "gameplay/mission/level_stats_controls.h"
#include "gameplay/mission/look_target.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/mission/sound_volume_controller.h"
#include "gameplay/mission_steps/deactivate_objective_panel.h"
#include "gameplay/mission_steps/instant_event_invoker.h"
#include "gameplay/mission_steps/instruction_manager.h"
#include "gameplay/mission_steps/task.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/player/first_person_debug.h"
#include "gameplay/player/first_person_full_body.h"
#include "gameplay/player/first_person_player_input.h"
#include "gameplay/player/player_spawner.h"
#include "gameplay/detectors/general_detector.h"
#include "gameplay/detectors/laptop_hacking.h"
#include "gameplay/detectors/room_sprayer.h"
#include "gameplay/detectors/security_camera_detector.h"
#include "gameplay/detectors/spray_maker.h"
#include "gameplay/npc/follow_the_person.h"
#include "gameplay/npc/npc_controller.h"
#include "gameplay/weapons/character_damage.h"
#include "gameplay/weapons/location_damage.h"
#include "gameplay/weapons/weapon_attack.h"
#include "gameplay/weapons/weapon_behavior.h"
#include "gameplay/detectors/car_detection.h"
#include "gameplay/detectors/collosion_detector.h"
#include "gameplay/vehicles/camera_manager.h"
#include "gameplay/vehicles/canvas_manager.h"
#include "gameplay/vehicles/car_player.h"
#include "gameplay/vehicles/car_recovery.h"
#include "gameplay/vehicles/car_wheels.h"
#include "gameplay/vehicles/switch_player.h"
#include "gameplay/vehicles/activate_minimap_item_distant_setter_script.h"
#include "gameplay/vehicles/minimap_distance_settter.h"
#include "gameplay/vehicles/minimap_requirnment.h"
#include "gameplay/detectors/zone_detector.h"
#include "gameplay/sandbox/game_mode_content.h"
#include "gameplay/sandbox/sandbox_progress.h"
#include "gameplay/sandbox/car_delivery.h"
#include "platform/reflect/type_info.h"

void RegisterGameplayTypes() {
  Platform::RegisterType<Game_Manager>();
  Platform::RegisterType<Flashlight>();
  // This class is abstract, because Interact, Focus and LooseFocus are pure virtual. It is
  // registered for the prompt fields, event lists and operations its Reflect describes, while
  // objects in a scene carry a derived class.
  Platform::RegisterType<Interactable>();
  // Its own Reflect adds nothing, yet it needs a separate entry: it is the concrete class a scene
  // can place when the wired event lists are all that is wanted.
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
  // LevelLinks::PlaySfx finds this component by the text "SoundManagerHelper" and its operation by
  // the text "PlaySFX", without including its header. The compiler will not notice if a rename
  // leaves those strings behind.
  Platform::RegisterType<SoundManagerHelper>();
  Platform::RegisterType<DoorController>();
  // Only the component is listed. Its settings records, such as GarageControls and GarageAudio,
  // are nested members of it and have no line of their own here.
  Platform::RegisterType<GarageController>();
  Platform::RegisterType<ControllingDoor>();
  Platform::RegisterType<Constant_Key>();
  Platform::RegisterType<DrawerAnimatedController>();
  Platform::RegisterType<TriggerSystem>();
  // The base of both lock puzzles, LockDialSequence and Keypad, which follow below.
  Platform::RegisterType<LockSystemCallBack>();
  // Supplies the button, the value and the click operation that DialButton and KeypadButton build
  // on. Each of those two adds just the reference to the lock it feeds.
  Platform::RegisterType<KeyButtonBase>();
  Platform::RegisterType<DialButton>();
  Platform::RegisterType<KeypadButton>();
  Platform::RegisterType<LockDialSequence>();
  Platform::RegisterType<Keypad>();
  Platform::RegisterType<InstructionManager>();
  Platform::RegisterType<Task>();
  Platform::RegisterType<InstantEventInvoker>();
  Platform::RegisterType<DeactivateObjectivePanel>();
  Platform::RegisterType<HouseDisable>();
  Platform::RegisterType<LookTarget>();
  Platform::RegisterType<CashUpdateor>();
  Platform::RegisterType<Event_Manger>();
  Platform::RegisterType<SecurityCameraDetector>();
  Platform::RegisterType<LaptopHacking>();
  Platform::RegisterType<RoomSprayer>();
  Platform::RegisterType<SprayMaker>();
  Platform::RegisterType<GeneralDetector>();
  Platform::RegisterType<FollowThePerson>();
  // The one class in this list that lives in a namespace, so it has to be written with its
  // qualifier.
  Platform::RegisterType<NPC_Behaviour::NpcController>();
  Platform::RegisterType<CharacterDamage>();
  Platform::RegisterType<LocationDamage>();
  Platform::RegisterType<WeaponAttack>();
  Platform::RegisterType<WeaponBehavior>();
  Platform::RegisterType<CarPlayer>();
  Platform::RegisterType<SwitchPlayer>();
  Platform::RegisterType<CameraManager>();
  Platform::RegisterType<CanvasManager>();
  Platform::RegisterType<CarRecovery>();
  Platform::RegisterType<CarWheels>();
  Platform::RegisterType<CarDetection>();
  Platform::RegisterType<CollosionDetector>();
  Platform::RegisterType<MinimapRequirnment>();
  Platform::RegisterType<MinimapDistanceSettter>();
  Platform::RegisterType<ActivateMinimapItemDistantSetterScript>();
  Platform::RegisterType<zoneDetector>();
  Platform::RegisterType<GameModeContent>();
  Platform::RegisterType<SandboxProgress>();
  Platform::RegisterType<CarDelivery>();
}
