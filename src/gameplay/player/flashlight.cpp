/*
 * Switches one spot light from a touch button, with the light's own enabled flag as the only
 * record of whether the torch is on. Update polls the button and calls Toggle.
 */
#include "gameplay/player/flashlight.h"

#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

void Flashlight::Reflect(Platform::TypeBuilder<Flashlight>& type) {
  type.Field("torchButton", &Flashlight::torchButton, "touch button; none")
      .Field("torchLight", &Flashlight::torchLight, "spot light; none");
}

void Flashlight::Awake() {
  if (!torchLight) {
    Platform::LogWarning("Flashlight: no torch light is set; the torch button does nothing.");
    return;
  }
  torchLight->SetEnabled(false);
}

bool Flashlight::IsOn() const {
  return torchLight && torchLight->enabled();
}

void Flashlight::Toggle() {
  if (torchLight) torchLight->SetEnabled(!torchLight->enabled());
}

void Flashlight::Update() {
  // A missing button is skipped silently, so Toggle is then left to outside callers.
  if (torchButton && torchButton->IsPressed()) Toggle();
}
