/*
 * Describes the shared interactable fields and operations to the reflection system and prepares
 * each component on creation. Awake sets the layer, the id and the icon size; Start repeats only
 * the size.
 */
#include "gameplay/interaction/interactable.h"

#include <cstdint>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"

void Interactable::Reflect(Platform::TypeBuilder<Interactable>& type) {
  type.Field("promptMessage", &Interactable::promptMessage, "last prompt shown")
      .Field("promptIcon", &Interactable::promptIcon, "sprite; replaces the crosshair")
      .Field("IconSize", &Interactable::IconSize, "forced to 100 x 100")
      .Field("OnInteract", &Interactable::OnInteract)
      .Field("OnFocus", &Interactable::OnFocus)
      .Field("OnLooseFocus", &Interactable::OnLooseFocus)
      .Field("instanceId", &Interactable::instanceId, "run time")
      .Operation("Interact", &Interactable::Interact)
      .Operation("Focus", &Interactable::Focus)
      .Operation("LooseFocus", &Interactable::LooseFocus);
}

void Interactable::Awake() {
  gameObject().layer = kInteractableLayer;
  // The engine has no numeric object ids: the component's address, folded to 32 bits, tells
  // live components apart.
  const std::size_t address = std::hash<const void*>{}(this);
  // The upper half is folded into the lower so that both contribute: a hash of 0x100000010 gives
  // 0x11. Being derived from an address, the id can differ between runs and is no key for saved
  // data.
  instanceId = static_cast<std::int32_t>(address ^ (address >> 32));
  IconSize = {kIconSide, kIconSide};
}

void Interactable::Start() {
  IconSize = {kIconSide, kIconSide};
}
