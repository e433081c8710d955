#pragma once
// A drawer the player opens and closes through the interaction ray. Its first opening runs
// `eventAfterDrawerOpen` a quarter second later (and removes its minimap marker); its first
// closing runs `eventAfterDrawerClose` a second later. After that it only slides and sounds.
//
// Scene singleton: `Instance()` is the first drawer found in the scene, cached.

#include <cstdint>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class DrawerAnimatedController : public Platform::Component {
  COMPONENT(DrawerAnimatedController, Platform::Component)

 public:
  static constexpr const char* kOpenParameter = "genericAnim";
  static constexpr double kOpenEventDelay = 0.25;  // seconds
  static constexpr double kCloseEventDelay = 1.0;  // seconds

  static DrawerAnimatedController* Instance();

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Animator> anim;
  bool isWeaponPicked = false;  // once true the drawer fires no more events
  Platform::EventList<> eventAfterDrawerOpen;
  Platform::EventList<> eventAfterDrawerClose;
  std::string soundToPlayName;  // the name of the level's sound effect
  bool containsMiniMap = false;
  Platform::Ref<Platform::GameObject> miniMapItem;
  bool drawerOpened = false;
  std::int32_t val = 0;  // 1 once the first opening fired its event

  // The interaction entry.
  void PlayDrawerAnim();
  void PlayDrawerSound();
  void EventInvoke();
  // Each list runs once, whatever calls it again.
  void invokeOnOpen();
  void invokeOnClose();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool openListRan_ = false;
  bool closeListRan_ = false;
};
