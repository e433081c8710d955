#pragma once
// The laptop's green button: held down, it hacks the laptop a little every frame. Progress is
// kept between presses and never decays; at kHackedAt the hack is done, its event list runs
// once and "Laptop Hacked" shows. The scene pointer delivers the press and the release.

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

class LaptopHacking : public Platform::Component {
  COMPONENT(LaptopHacking, Platform::Component)

 public:
  static constexpr float kHackedAt = 12.0f;

  // ---- Fields, in the order of the scene data ----
  float val = 0.0f;       // progress
  float valToAdd = 0.1f;  // progress per frame held (120 frames, 2 s at 60 fps)
  Platform::Ref<Platform::Text> hackingProgressText;
  bool mouseDown = false;  // the button is held
  bool missionDone = false;
  Platform::EventList<> eventToInvokeAfterHack;
  bool missionStarted = false;

  // A press and a release of the pointer on this object.
  void OnMouseDown() override;
  void OnMouseUp() override;

 protected:
  void Update() override;
};
