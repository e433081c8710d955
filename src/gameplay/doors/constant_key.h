#pragma once
// The animation trigger and parameter names the level scripts share.
//
// Scene singleton: `Instance` is set on creation.

#include "platform/core/component.h"
#include "platform/core/object.h"

class Constant_Key : public Platform::Component {
  COMPONENT(Constant_Key, Platform::Component)

 public:
  static inline Platform::Ref<Constant_Key> Instance;

  static constexpr const char* DoorOpen = "DoorOpen";
  static constexpr const char* Doorclosed = "Doorclosed";
  static constexpr const char* DoorLocked = "DoorLocked";
  static constexpr const char* CarKey = "CarKey";
  static constexpr const char* Drawer = "Drawer";
  static constexpr const char* DrawerClose = "DrawerClosed";
  static constexpr const char* IronRoad = "IronRoad";
  static constexpr const char* WeaponAnimation = "WeaponAnimation";

 protected:
  void Awake() override { Instance = this; }
};
