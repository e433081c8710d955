#pragma once
// A plain interactable object: its own operations do nothing, so everything it does comes
// from the scene-wired event lists OnInteract, OnFocus and OnLooseFocus.

#include "gameplay/interaction/interactable.h"

class InteractableObject : public Interactable {
  COMPONENT(InteractableObject, Interactable)

 public:
  void Interact() override {}
  void Focus() override {}
  void LooseFocus() override {}
};
