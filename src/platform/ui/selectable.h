#pragma once
// The base of the widgets a person presses or drags (Button, Toggle, Slider, Dropdown,
// InputField): whether it is interactable, and its colour transition, which tints
// `targetGraphic` by state (disabled, pressed, highlighted under the mouse, normal). UiInput
// delivers the pointer to it through the protected hooks.

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {

class Graphic;

enum class Transition : std::int32_t { None = 0, ColorTint = 1 };

template <>
struct EnumTraits<Transition> {
  static constexpr std::array entries{EnumEntry<Transition>{Transition::None, "None"},
                                      EnumEntry<Transition>{Transition::ColorTint, "ColorTint"}};
};

// Keys an edited text field reacts to.
enum class UiKey { Backspace, Return, Escape };

class Selectable : public Component {
  COMPONENT(Selectable, Component)

 public:
  // Off: taps are ignored and the disabled colour shows. A canvas group above can also forbid
  // interaction (see IsInteractable).
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  // Tinted by the transition; the Graphic on this object when none is set.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  glm::vec4 pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
  // Opaque grey: a locked level button reads as greyed out.
  glm::vec4 disabledColor{157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1.0f};

  // Operation for event lists; the tint follows at once.
  void SetInteractable(bool value);
  // `interactable`, enabled on an active object, and no canvas group above forbids it.
  bool IsInteractable() const;
  // The graphic the transition tints: targetGraphic, or the Graphic on this object.
  Graphic* graphicToTint() const;
  bool isPressed() const { return pressed_; }
  bool isHighlighted() const { return hovered_; }

 protected:
  void OnEnable() override { RefreshTint(); }
  void OnDisable() override;
  // Catches changes of `interactable` and of canvas groups made by plain assignment.
  void LateUpdate() override { RefreshTint(); }

  // Pointer hooks, in screen pixels. Down and Up frame a press; Click follows Up when the
  // pointer is released over this widget and it is still interactable.
  virtual void OnPointerDown(glm::vec2 /*screenPoint*/) {}
  virtual void OnPointerDrag(glm::vec2 /*screenPoint*/) {}
  virtual void OnPointerUp(glm::vec2 /*screenPoint*/) {}
  virtual void OnPointerClick() {}
  // True for widgets that are dragged themselves (a slider), so an enclosing scroll area
  // does not take the drag.
  virtual bool HandlesDrag() const { return false; }
  // True for a control that lies over the world (the look pad): a press on it reaches the
  // scene under it as well.
  virtual bool LetsPressThrough() const { return false; }
  // Keyboard focus (text fields): a click gives it, a press elsewhere or Return takes it away.
  virtual bool AcceptsFocus() const { return false; }
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  virtual void OnTextInput(std::string_view /*utf8*/) {}
  virtual void OnKey(UiKey /*key*/) {}

  void RefreshTint();

 private:
  friend class UiInput;
  void SetPointerState(bool hovered, bool pressed);

  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace Platform
