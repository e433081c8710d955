/*
 * Keeps one value and derives the fill and handle anchors from it. Setters, range changes and
 * pointer input all end in Set, which constrains the value, stores it, updates the visuals and
 * then notifies if asked. Pointer input goes through a normalized position first, so it obeys the
 * same range and rounding as values set in code.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void Slider::Reflect(TypeBuilder<Slider>& type) {
  type.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction, "default LeftToRight")
      .Field("minValue", &Slider::minValue_, "default 0")
      .Field("maxValue", &Slider::maxValue_, "default 1")
      .Field("wholeNumbers", &Slider::wholeNumbers_, "default false")
      .Field("value", &Slider::value_, "default 0")
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A range with minValue above maxValue still works: from 10
  // to 0, value 10 gives 0 and value 0 gives 1.
  if (maxValue_ == minValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetNormalizedValue(float normalized) {
  Set(minValue_ + (maxValue_ - minValue_) * normalized, true);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

// The scene file may hold a value outside its range: settle it before anyone reads it.
void Slider::Awake() {
  Set(value_, false);
}

float Slider::Constrain(float value) const {
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  // NaN would pass through std::clamp, and as it never equals itself, each later Set would count
  // as a change.
  if (std::isnan(value)) value = low;
  value = std::clamp(value, low, high);
  if (wholeNumbers_) value = std::nearbyint(value);  // halves to even
  return value;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  const bool changed = constrained != value_;
  value_ = constrained;
  // Runs even when the value is unchanged, because the range may have moved: value 5 sits at 0.5
  // in 0..10 but at 0.25 in 0..20. It also precedes the listeners, so they see the visuals up to
  // date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                                : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  const RectTransform* area = nullptr;
  // The handle's parent is preferred, then the fill's; the slider's own rect serves when neither
  // yields one.
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
    if (area || !*part) continue;
    if (const Transform* parent = (*part)->transform().parent())
      area = parent->gameObject().GetComponent<RectTransform>();
  }
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  const Rect r = area->GetWorldRect();
  const int a = axis();
  if (r.size()[a] <= 0.0f) return;
  float normalized = std::clamp((screenPoint[a] - r.min[a]) / r.size()[a], 0.0f, 1.0f);
  // Anchors and screen points grow right and up, so reversed directions are flipped here and again
  // in UpdateVisuals. A press a quarter of the way from the left on a RightToLeft slider gives
  // 0.75.
  if (reversed()) normalized = 1.0f - normalized;
  SetNormalizedValue(normalized);
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Starts as the full parent rect, so the fill stretches across the other axis. At 0.25 it
    // spans 0..0.25, or 0.75..1 when reversed.
    glm::vec2 low(0.0f);
    glm::vec2 high(1.0f);
    if (reversed()) {
      low[a] = 1.0f - n;
    } else {
      high[a] = n;
    }
    fill->anchorMin = low;
    fill->anchorMax = high;
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 low(0.0f);
    glm::vec2 high(1.0f);
    // Equal anchors pin the handle to a point along the slider, so its length there comes from
    // sizeDelta alone.
    low[a] = high[a] = reversed() ? 1.0f - n : n;
    handle->anchorMin = low;
    handle->anchorMax = high;
  }
}

}  // namespace Platform
