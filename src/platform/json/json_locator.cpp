#include "platform/json/json_locator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/utf16.h"

namespace Platform {
namespace {

// Just enough JSON scanning to walk to a value and report its byte offset. Every method
// returns false on text that is not JSON, leaving the scanner unusable.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  std::size_t position() const { return pos_; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool Peek(char c) const { return !AtEnd() && text_[pos_] == c; }

  void SkipWhitespace() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                        text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool Consume(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }

  // At '{': moves to the start of the value of member `key`.
  bool EnterMember(std::string_view key) {
    ++pos_;
    SkipWhitespace();
    if (Consume('}')) return false;
    std::optional<std::size_t> found;
    while (true) {
      SkipWhitespace();
      std::optional<std::string> name = ReadString();
      if (!name) return false;
      SkipWhitespace();
      if (!Consume(':')) return false;
      SkipWhitespace();
      if (*name == key) found = pos_;  // Keep looking: the last duplicate wins.
      if (!SkipValue()) return false;
      SkipWhitespace();
      if (Consume('}')) break;
      if (!Consume(',')) return false;
    }
    if (!found) return false;
    pos_ = *found;
    return true;
  }

  // At '[': moves to the start of element `index`.
  bool EnterElement(std::size_t index) {
    ++pos_;
    for (std::size_t i = 0;; ++i) {
      SkipWhitespace();
      if (AtEnd() || Peek(']')) return false;
      if (i == index) return true;
      if (!SkipValue()) return false;
      SkipWhitespace();
      if (!Consume(',')) return false;
    }
  }

  // Skips one value of any kind. Iterative, so deep nesting cannot exhaust the stack.
  bool SkipValue() {
    std::vector<char> closers;
    do {
      SkipWhitespace();
      if (AtEnd()) return false;
      const char c = text_[pos_];
      if (c == '"') {
        if (!ReadString()) return false;
      } else if (c == '{' || c == '[') {
        closers.push_back(c == '{' ? '}' : ']');
        ++pos_;
      } else if (c == '}' || c == ']') {
        if (closers.empty() || closers.back() != c) return false;
        closers.pop_back();
        ++pos_;
      } else if (c == ',' || c == ':') {
        if (closers.empty()) return false;
        ++pos_;
      } else if (!SkipNumberOrLiteral()) {
        return false;
      }
    } while (!closers.empty());
    return true;
  }

  // At '"': the decoded string, escapes resolved, positioned after the closing quote.
  std::optional<std::string> ReadString() {
    if (!Consume('"')) return std::nullopt;
    std::string out;
    while (!AtEnd()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (AtEnd()) return std::nullopt;
      switch (text_[pos_++]) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          if (!ReadUnicodeEscape(out)) return std::nullopt;
          break;
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

 private:
  bool SkipNumberOrLiteral() {
    const std::size_t start = pos_;
    while (!AtEnd()) {
      const char c = text_[pos_];
      const bool part = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                        (c >= 'A' && c <= 'Z') || c == '-' || c == '+' || c == '.';
      if (!part) break;
      ++pos_;
    }
    return pos_ > start;
  }

  std::optional<char16_t> ReadHex4() {
    if (text_.size() - pos_ < 4) return std::nullopt;
    std::uint16_t value = 0;
    auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
    if (error != std::errc() || end != text_.data() + pos_ + 4) return std::nullopt;
    pos_ += 4;
    return static_cast<char16_t>(value);
  }

  // After "\u": appends the character as UTF-8; a surrogate must be half of an escaped pair.
  bool ReadUnicodeEscape(std::string& out) {
    auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::optional<char16_t> unit = ReadHex4();
    if (!unit || isLow(*unit)) return false;
    std::u16string units(1, *unit);
    if (isHigh(*unit)) {
      if (!Consume('\\') || !Consume('u')) return false;
      std::optional<char16_t> low = ReadHex4();
      if (!low || !isLow(*low)) return false;
      units.push_back(*low);
    }
    out += EncodeGeneralizedUtf8(units);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// "12" names element 12; "-", "012" or "x" name no element.
std::optional<std::size_t> ArrayIndex(const std::string& token) {
  if (token.empty() || (token.size() > 1 && token[0] == '0')) return std::nullopt;
  std::size_t index = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return index;
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 1,
// column 2: " prefix, whose place we give in our own form.
std::string Description(std::string_view what) {
  if (what.starts_with('[')) {
    const std::size_t tag = what.find("] ");
    if (tag != std::string_view::npos) what.remove_prefix(tag + 2);
  }
  if (what.starts_with("parse error")) {
    const std::size_t colon = what.find(": ");
    if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  return std::string(what);
}

// The parser skips a UTF-8 byte-order mark at the start; places are counted after it, as an
// editor shows them.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// Listens to a parse only for its first error: a syntax error, or a number too large for a
// double, which nlohmann reports as out of range rather than as a parse error.
class FirstError final : public nlohmann::json_sax<nlohmann::ordered_json> {
 public:
  using Json = nlohmann::ordered_json;

  std::size_t offset = 0;  // where the error is, counted in bytes of the whole text
  std::string description = "not valid JSON";

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(Json::number_integer_t) override { return true; }
  bool number_unsigned(Json::number_unsigned_t) override { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
  bool string(Json::string_t&) override { return true; }
  bool binary(Json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(Json::string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    // `position` counts the bytes read: a syntax error is at the last of them, a number that
    // overflows is the token just read.
    if (dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
      offset = position == 0 ? 0 : position - 1;
    } else {
      offset = position >= lastToken.size() ? position - lastToken.size() : 0;
    }
    description = Description(error.what());
    return false;
  }
};

}  // namespace

TextPosition PositionOfOffset(std::string_view text, std::size_t byteOffset) {
  const std::string_view before = text.substr(0, std::min(byteOffset, text.size()));
  const std::size_t lastNewline = before.rfind('\n');
  const std::size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
  return TextPosition{static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1,
                      static_cast<int>(before.size() - lineStart) + 1};
}

std::optional<TextPosition> LocateJsonPointer(std::string_view text,
                                              const nlohmann::json::json_pointer& pointer) {
  std::vector<std::string> tokens;
  for (nlohmann::json::json_pointer rest = pointer; !rest.empty(); rest.pop_back()) {
    tokens.push_back(rest.back());
  }
  std::reverse(tokens.begin(), tokens.end());

  const std::string_view body = WithoutByteOrderMark(text);
  JsonScanner scanner(body);
  scanner.SkipWhitespace();
  for (const std::string& token : tokens) {
    if (scanner.Peek('{')) {
      if (!scanner.EnterMember(token)) return std::nullopt;
    } else if (scanner.Peek('[')) {
      std::optional<std::size_t> index = ArrayIndex(token);
      if (!index || !scanner.EnterElement(*index)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (scanner.AtEnd()) return std::nullopt;
  return PositionOfOffset(body, scanner.position());
}

Result<nlohmann::ordered_json> ParseJsonWithLocation(std::string_view text,
                                                     std::string_view fileName) {
  nlohmann::ordered_json parsed =
      nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_discarded()) return parsed;
  // Parsed again only to learn where and why it failed.
  FirstError error;
  nlohmann::ordered_json::sax_parse(text, &error);
  const std::size_t skipped = text.size() - WithoutByteOrderMark(text).size();
  const TextPosition at = PositionOfOffset(WithoutByteOrderMark(text),
                                           error.offset > skipped ? error.offset - skipped : 0);
  return Error{std::string(fileName) + ":" + std::to_string(at.line) + ":" +
               std::to_string(at.column) + ": " + error.description};
}

}  // namespace Platform
