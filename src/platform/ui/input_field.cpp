/*
 * Holds a line of text that is edited only through filtering, so it contains whole UTF-8 sequences
 * that the content type allows. Set, loaded and typed text goes through Filter and then Replace;
 * Backspace cuts one character and goes to Replace directly. Replace stores the text, updates the
 * visible components and notifies last. Focus is requested from and given up through UiInput, and
 * losing it runs onEndEdit.
 */
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

namespace Platform {

namespace {

// The byte length of the UTF-8 sequence starting at text[i]; 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  // The lead byte's high bits give the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes are
  // expected.
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input counts as malformed, so a character has to arrive
  // whole in one call.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts once.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `character` (one UTF-8 sequence) may follow `current`.
bool Allows(ContentType type, std::string_view current, std::string_view character) {
  const char c = character[0];
  const bool ascii = character.size() == 1;
  switch (type) {
    case ContentType::Standard:
      // Refuses ASCII control characters, line breaks and tabs among them; any multi-byte
      // character passes.
      return !ascii || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    case ContentType::IntegerNumber:
      return ascii && (IsDigit(c) || (c == '-' && current.empty()));
    case ContentType::DecimalNumber:
      // Only the next character is judged, not the whole number, so "-.5" can be typed and a lone
      // "-" may remain.
      return ascii && (IsDigit(c) || (c == '-' && current.empty()) ||
                       (c == '.' && current.find('.') == std::string_view::npos));
    case ContentType::Alphanumeric:
      return ascii && (IsDigit(c) || IsAsciiLetter(c));
  }
  return false;
}

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& type) {
  type.Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit, "characters, 0 for none")
      .Field("contentType", &InputField::contentType, "default Standard")
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Operation("SetText", &InputField::SetText)
      .Operation("ActivateInputField", &InputField::ActivateInputField)
      .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::SetText(const std::string& value) {
  // Filtering starts from an empty string, so the value replaces the old text instead of extending
  // it.
  Replace(Filter(std::string(), value), true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Replace(Filter(std::string(), value), false);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) gameObject().engine().System<UiInput>().Focus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  if (UiInput* input = gameObject().engine().FindSystem<UiInput>()) input->ClearFocus();
}

// The scene file's text obeys the same rules as typed text.
void InputField::Awake() {
  Replace(Filter(std::string(), text_), false);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnBlur() {
  // Cleared before the listeners run, so a DeactivateInputField call from one of them returns at
  // once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
  Replace(Filter(text_, utf8), true);
}

void InputField::OnKey(UiKey key) {
  // The empty check also keeps size() - 1 below from wrapping round.
  if (key != UiKey::Backspace || text_.empty()) return;
  // Back to the lead byte of the last character (the text holds whole UTF-8 sequences only).
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  // For "a" followed by a two-byte letter, end moves from 2 back to 1 and only "a" is kept.
  Replace(text_.substr(0, end), true);
}

std::string InputField::Filter(std::string current, std::string_view typed) const {
  std::size_t count = CountCharacters(current);
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t length = SequenceLength(typed, i);
    if (length == 0) {
      ++i;  // a stray byte is never text
      continue;
    }
    const std::string_view character = typed.substr(i, length);
    i += length;
    // The limit counts characters, not bytes, and stops further additions; text already in place
    // is not shortened.
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    // Judged against the text accepted so far, this call's included: typing "1.2.3" into an empty
    // DecimalNumber field gives "1.23".
    if (!Allows(contentType, current, character)) continue;
    current.append(character);
    ++count;
  }
  return current;
}

void InputField::Replace(std::string value, bool notify) {
  // Compared before the move below overwrites the old text.
  const bool changed = value != text_;
  text_ = std::move(value);
  ShowText();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* shown = textComponent.Get()) shown->text = text_;
  // The placeholder shows only while the text is empty.
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace Platform
