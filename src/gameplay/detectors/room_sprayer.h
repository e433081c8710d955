#pragma once
// Fills a room with smoke while the spray button is held: every frame the full-screen smoke
// image darkens and the spray bar fills. A full bar hides the bar and the button and runs the
// after-smoke list (again each frame while spraying goes on, until the smoke is at its limit).
// Rates are per frame.

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class RoomSprayer : public Platform::Component {
  COMPONENT(RoomSprayer, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Image> smokeImage;  // full screen
  Platform::Ref<Platform::Image> sprayBar;    // fill 0..1; carries the spray's audio source
  bool isSprayActive = false;
  float sprayEffectSpeed = 1.0f;                    // smoke added per frame, 0..255 scale
  float maxAlpha = 200.0f;                          // smoke limit, 0..255 scale
  float fillAmountSpeed = 0.01f;                    // bar fill added per frame
  Platform::Ref<Platform::GameObject> btnPressing;  // the spray button
  Platform::EventList<> eventAfterSmokeEffect;
  float _spraySmokeValue = 0.0f;  // smoke so far, 0..255 scale

  // The spray button: true on press, false on release.
  void ActivateSprayBar(bool val);
  void LerpSprayValue(float valuesToAdd);

 protected:
  void Update() override;
};
