#pragma once
// The thief's torch: a spot light on the head, switched on and off by a tap of the torch
// button (F on a desktop). It starts off: a torch in a dark house is seen from afar.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/touch_button.h"
#include "platform/render/light.h"

class Flashlight : public Platform::Component {
  COMPONENT(Flashlight, Platform::Component)

 public:
  Platform::Ref<Platform::TouchButton> torchButton;
  Platform::Ref<Platform::Light> torchLight;

  bool IsOn() const;
  void Toggle();

 protected:
  void Awake() override;
  void Update() override;
};
