#pragma once
// The base of everything the player's interaction ray can focus: doors, garages, drawers,
// cars, pick-ups. On creation it moves its own object onto the interaction layer (9). The
// controller calls Focus / LooseFocus / Interact and then runs the matching event list, so a
// scene can wire actions without code.
//
// `InteractableDelegateEvent` is the prompt provider: door and garage controllers install a
// function that returns the prompt for their current state.

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

// A parameterless function that returns the prompt line.
using InteractableDelegate = std::function<std::string()>;

class Interactable : public Platform::Component {
  COMPONENT(Interactable, Platform::Component)

 public:
  static constexpr int kInteractableLayer = 9;
  static constexpr float kIconSide = 100.0f;

  // ---- Fields, in the order of the scene data ----
  std::string promptMessage;                       // last prompt from the provider
  std::string promptIcon;                          // sprite resource path; empty for none
  glm::vec2 IconSize{kIconSide, kIconSide};        // forced to 100 x 100 on creation and Start
  Platform::EventList<> OnInteract;                // the player interacts
  Platform::EventList<> OnFocus;                   // the object gains the focus
  Platform::EventList<> OnLooseFocus;              // the object loses the focus
  InteractableDelegate InteractableDelegateEvent;  // prompt provider; empty for none (not saved)
  std::int32_t instanceId = 0;                     // this component's id, taken on creation

  std::int32_t InstanceId() const { return instanceId; }
  void SetInstanceId(std::int32_t value) { instanceId = value; }

  virtual void Interact() = 0;
  virtual void Focus() = 0;
  virtual void LooseFocus() = 0;

 protected:
  // The creation step: interaction layer, instance id, icon size. Subclasses that override it
  // call this first.
  void Awake() override;
  // The icon size is forced again on the first frame, after any scene value.
  void Start() override;
};
