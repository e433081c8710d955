/*
 * Passes the engine layer's component classes one by one to RegisterType, in a single straight run
 * without conditions or state of its own. Each class is named as a template argument, which is why
 * the header of every listed type is included above the function. A renamed or removed class
 * therefore stops the build here instead of going unnoticed until a scene is loaded.
 */
#include "platform/platform_types.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/minimap/minimap_item.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflect/type_info.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/frame_rate_counter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_sound.h"
#include "platform/video/video_player.h"

namespace Platform {

// Keeps no record of having run, so calling it just once is up to the caller.
void RegisterPlatformTypes() {
  // Drawing
  RegisterType<Camera>();
  RegisterType<ShapeRenderer>();
  RegisterType<Light>();
  RegisterType<SceneLighting>();
  // UI
  RegisterType<RectTransform>();
  RegisterType<Canvas>();
  RegisterType<CanvasGroup>();
  RegisterType<RectMask>();
  RegisterType<Graphic>();
  RegisterType<Image>();
  RegisterType<RawImage>();
  RegisterType<Text>();
  RegisterType<Button>();
  RegisterType<Toggle>();
  RegisterType<Slider>();
  RegisterType<Dropdown>();
  RegisterType<InputField>();
  RegisterType<ScrollRect>();
  RegisterType<FrameRateCounter>();
  // Physics
  RegisterType<BoxCollider>();
  // The concrete shapes each have a line of their own; Collider, the base that SphereCollider
  // derives from, has none.
  RegisterType<SphereCollider>();
  RegisterType<CapsuleCollider>();
  RegisterType<MeshCollider>();
  // A Rigidbody reaches Bullet only through a collider on the same object, so without one of the
  // collider types its velocity reads zero and SetVelocity does nothing.
  RegisterType<Rigidbody>();
  RegisterType<CharacterController>();
  // Touch controls
  RegisterType<TouchJoystick>();
  RegisterType<TouchPad>();
  RegisterType<TouchButton>();
  // Sound
  RegisterType<AudioSource>();
  RegisterType<AudioListener>();
  // Animation
  RegisterType<Animator>();
  // Navigation
  RegisterType<NavMeshSurface>();
  RegisterType<NavMeshAgent>();
  // Particles
  RegisterType<ParticleSystem>();
  // UI
  RegisterType<EventTrigger>();
  // Video
  RegisterType<VideoPlayer>();
  // Cars
  RegisterType<Vehicle>();
  RegisterType<ChaseCamera>();
  RegisterType<DrivingInput>();
  RegisterType<VehicleSound>();
  // Minimap
  RegisterType<MinimapCamera>();
  RegisterType<MinimapRenderer>();
  RegisterType<MinimapRoute>();
  // A further component type needs both its header among the includes and a line in this function;
  // including the header alone does not register it here.
  RegisterType<MinimapItem>();
}

}  // namespace Platform
