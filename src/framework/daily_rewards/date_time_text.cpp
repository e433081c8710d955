/*
 * Turns date-time texts into UTC instants and back. ParseDateTime trims the text and picks one of
 * two grammars, which pull fields off a Reader cursor from left to right and stop at the first
 * mismatch. Both hand the fields to Compose, which checks the calendar date and the clock ranges;
 * the ISO path then takes off the offset. A failure at any step comes back as an empty optional.
 * For four-digit years, what FormatDateTime writes ParseDateTime reads back.
 */
#include "framework/daily_rewards/date_time_text.h"

#include <cctype>
#include <cstdio>

namespace MirelGames::Briskwork::Controllers {

namespace {

using namespace std::chrono;

// Reads the text left to right; every read fails once one has failed.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // Between `minDigits` and `maxDigits` decimal digits.
  std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
    // Stops at maxDigits and leaves the rest for the next read to reject: Number(2, 2) on "123"
    // gives 12 and leaves "3". The callers ask for four digits at most, so value cannot overflow.
    int value = 0;
    std::size_t digits = 0;
    while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (text_[at_++] - '0');
      ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    return value;
  }
  void SkipDigits() {
    while (std::isdigit(static_cast<unsigned char>(Peek()))) ++at_;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<UtcInstant> Compose(int y, int mo, int d, int h, int mi, int s) {
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                            day{static_cast<unsigned>(d)}};
  // date.ok() rejects a day its month lacks, such as 2026-02-30. Second 60 is refused too, so a
  // leap second does not parse.
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

// "+hh:mm", "+hhmm", "+hh", "Z" or nothing, as seconds east of UTC.
std::optional<int> Offset(Reader& in) {
  if (in.AtEnd()) return 0;
  if (in.Take('Z')) return in.AtEnd() ? std::optional<int>(0) : std::nullopt;
  const char sign = in.Peek();
  if (sign != '+' && sign != '-') return std::nullopt;
  in.Take(sign);
  const auto h = in.Number(2, 2);
  if (!h) return std::nullopt;
  int m = 0;
  if (!in.AtEnd()) {
    // The colon is optional, but whatever follows the hours must be two minute digits and then the
    // end of the text.
    in.Take(':');
    const auto mm = in.Number(2, 2);
    if (!mm) return std::nullopt;
    m = *mm;
  }
  if (!in.AtEnd() || *h > 14 || m > 59) return std::nullopt;
  const int east = *h * 3600 + m * 60;
  return sign == '+' ? east : -east;
}

std::optional<UtcInstant> ParseIso(std::string_view text) {
  Reader in(text);
  const auto y = in.Number(4, 4);
  if (!y || !in.Take('-')) return std::nullopt;
  const auto mo = in.Number(2, 2);
  if (!mo || !in.Take('-')) return std::nullopt;
  const auto d = in.Number(2, 2);
  if (!d || !(in.Take('T') || in.Take(' '))) return std::nullopt;
  const auto h = in.Number(2, 2);
  if (!h || !in.Take(':')) return std::nullopt;
  const auto mi = in.Number(2, 2);
  if (!mi || !in.Take(':')) return std::nullopt;
  const auto s = in.Number(2, 2);
  if (!s) return std::nullopt;
  if (in.Take('.')) {
    if (!in.Number(1, 1)) return std::nullopt;
    in.SkipDigits();  // the instant is kept to the second
  }
  const auto offset = Offset(in);
  const auto local = Compose(*y, *mo, *d, *h, *mi, *s);
  if (!offset || !local) return std::nullopt;
  // Local time east of UTC is ahead, so the offset is subtracted: 12:00:00 with "+01:00" is
  // 11:00:00 UTC, and with "-0530" (-19800 seconds) it is 17:30:00 UTC.
  return *local - seconds{*offset};
}

// "M/D/YYYY h:mm:ss AM" (12-hour) or "M/D/YYYY H:mm:ss" (24-hour), UTC.
std::optional<UtcInstant> ParseGeneral(std::string_view text) {
  Reader in(text);
  const auto mo = in.Number(1, 2);
  if (!mo || !in.Take('/')) return std::nullopt;
  const auto d = in.Number(1, 2);
  if (!d || !in.Take('/')) return std::nullopt;
  const auto y = in.Number(4, 4);
  if (!y || !in.Take(' ')) return std::nullopt;
  auto h = in.Number(1, 2);
  if (!h || !in.Take(':')) return std::nullopt;
  const auto mi = in.Number(2, 2);
  if (!mi || !in.Take(':')) return std::nullopt;
  const auto s = in.Number(2, 2);
  if (!s) return std::nullopt;
  if (in.Take(' ')) {
    const bool pm = in.TakeWord("PM");
    if (!pm && !in.TakeWord("AM")) return std::nullopt;
    // The hour 12 counts as 0 before the half-day is added: 12 AM becomes 0, 12 PM becomes 12 and
    // 1 PM becomes 13.
    if (*h < 1 || *h > 12) return std::nullopt;
    *h = *h % 12 + (pm ? 12 : 0);
  }
  if (!in.AtEnd()) return std::nullopt;
  return Compose(*y, *mo, *d, *h, *mi, *s);
}

}  // namespace

std::optional<UtcInstant> ParseDateTime(std::string_view text) {
  // A reply body may end in a line break.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  // No ISO form holds a slash, so a slash anywhere decides the grammar.
  if (text.find('/') != std::string_view::npos) return ParseGeneral(text);
  return ParseIso(text);
}

std::string FormatDateTime(UtcInstant instant) {
  // floor goes to the earlier day for instants before 1970 too, so the time of day is never
  // negative.
  const sys_days date = floor<days>(instant);
  const year_month_day ymd{date};
  const hh_mm_ss time{instant - date};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(ymd.year()),
                unsigned(ymd.month()), unsigned(ymd.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return buffer;
}

}  // namespace MirelGames::Briskwork::Controllers
