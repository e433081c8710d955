#pragma once
// A one-line text field. A tap focuses it; while focused, text typed on the keyboard (fed to
// UiInput) is appended and Backspace removes the last character; Return, Escape or a press
// elsewhere ends the edit (onEndEdit). Characters the content type does not allow, and those
// beyond characterLimit, are dropped, whether typed or set in code. The caret is always at the
// end. `textComponent` shows the text; `placeholder` shows while it is empty.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Graphic;
class Text;

// What may be typed. The numbers are the stored values.
enum class ContentType : std::int32_t {
  Standard = 0,       // anything but control characters
  IntegerNumber = 2,  // digits, a leading '-'
  DecimalNumber = 3,  // digits, a leading '-', one '.'
  Alphanumeric = 4    // ASCII letters and digits
};

template <>
struct EnumTraits<ContentType> {
  using E = ContentType;
  static constexpr std::array entries{EnumEntry<E>{E::Standard, "Standard"},
                                      EnumEntry<E>{E::IntegerNumber, "IntegerNumber"},
                                      EnumEntry<E>{E::DecimalNumber, "DecimalNumber"},
                                      EnumEntry<E>{E::Alphanumeric, "Alphanumeric"}};
};

class InputField : public Selectable {
  COMPONENT(InputField, Selectable)

 public:
  int characterLimit = 0;  // characters (not bytes); 0 for no limit
  ContentType contentType = ContentType::Standard;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // Runs with the whole text after each change, except through SetTextWithoutNotify.
  EventList<std::string> onValueChanged;
  // Runs with the text when an edit ends.
  EventList<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Filtered as if typed; notifies when the text changes.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  // Gives this field the keyboard / ends its edit.
  void ActivateInputField();
  void DeactivateInputField();

 protected:
  void Awake() override;
  void OnDisable() override;
  bool AcceptsFocus() const override { return true; }
  void OnFocus() override { focused_ = true; }
  void OnBlur() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(UiKey key) override;

 private:
  // `current` followed by the characters of `typed` that are allowed.
  std::string Filter(std::string current, std::string_view typed) const;
  void Replace(std::string value, bool notify);
  void ShowText();

  std::string text_;
  bool focused_ = false;
};

}  // namespace Platform
