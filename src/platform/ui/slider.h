#pragma once
// A value between minValue and maxValue picked by dragging. The value moves `fillRect` (its
// anchors span 0..value along the slider) and `handleRect` (anchored at the value); a press or
// drag sets the value from the pointer's place across the handle's (or fill's) parent rect.

#include <array>
#include <cstdint>

#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"
#include "platform/ui/selectable.h"

namespace Platform {

class RectTransform;

enum class SliderDirection : std::int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3
};

template <>
struct EnumTraits<SliderDirection> {
  using E = SliderDirection;
  static constexpr std::array entries{
      EnumEntry<E>{E::LeftToRight, "LeftToRight"}, EnumEntry<E>{E::RightToLeft, "RightToLeft"},
      EnumEntry<E>{E::BottomToTop, "BottomToTop"}, EnumEntry<E>{E::TopToBottom, "TopToBottom"}};
};

class Slider : public Selectable {
  COMPONENT(Slider, Selectable)

 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Runs with the new value whenever it changes, except through SetValueWithoutNotify.
  EventList<float> onValueChanged;

  float value() const { return value_; }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // 0 at minValue, 1 at maxValue (0 when they are equal).
  float normalizedValue() const;

  // Clamped to the range and, with wholeNumbers, rounded; notifies only on a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float normalized);
  // Changing the range or rounding re-applies them to the value, with notification.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);

 protected:
  void Awake() override;
  void OnPointerDown(glm::vec2 screenPoint) override { SetFromPointer(screenPoint); }
  void OnPointerDrag(glm::vec2 screenPoint) override { SetFromPointer(screenPoint); }
  bool HandlesDrag() const override { return true; }

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 screenPoint);
  void UpdateVisuals();
  int axis() const;
  bool reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace Platform
