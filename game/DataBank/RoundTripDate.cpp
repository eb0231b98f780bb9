/*
 * Converts between 100 ns tick counts and the fixed-column round-trip text. Formatting clamps the
 * date, splits it into whole days and ticks within the day, and prints both parts. Parsing checks
 * the 19 fixed characters first, then the optional fraction and zone, and gives a date only if the
 * whole text was used up.
 */
#include "game/DataBank/RoundTripDate.h"

#include <cstdio>

namespace game {

namespace {

using namespace std::chrono;

constexpr UtcDate DateOf(int y, unsigned m, unsigned d) {
  return UtcDate(sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch());
}

const UtcDate kMin = DateOf(1, 1, 1);
// One tick before year 10000, the last moment whose year fits four digits.
const UtcDate kMax = DateOf(10000, 1, 1) - DateTicks(1);

bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

UtcDate MinDate() { return kMin; }

std::string FormatRoundTripDate(UtcDate date) {
  if (date < kMin) date = kMin;
  if (date > kMax) date = kMax;
  // Dates before 1970 have negative tick counts. Rounding down keeps inDay at 0 or more, where
  // truncation toward zero would pick the following day and leave a negative time.
  const auto dayStart = floor<days>(date);
  const year_month_day ymd{sys_days(dayStart.time_since_epoch())};
  int64_t inDay = (date - dayStart).count();  // ticks since midnight
  const int64_t fraction = inDay % 10'000'000;
  int64_t secs = inDay / 10'000'000;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(secs / 3600),
                static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60), static_cast<long long>(fraction));
  return buf;
}

std::optional<UtcDate> ParseRoundTripDate(std::string_view s) {
  int y, mo, d, h, mi, se;
  // The length test must come before s[4] and the later single-character reads, which have no
  // bounds check of their own.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
      s[16] != ':' || !Digits(s, 17, 2, se))
    return std::nullopt;
  if (y < 1 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (!ymd.ok()) return std::nullopt;

  std::size_t pos = 19;
  int64_t fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    int n = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && n < 7) fraction = fraction * 10 + (s[pos++] - '0'), ++n;
    // Refuses a point with no digit after it, and an eighth digit instead of rounding it away.
    if (n == 0 || (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')) return std::nullopt;
    // Pads to seven digits so the number counts ticks: ".5" becomes 5000000.
    for (; n < 7; ++n) fraction *= 10;
  }
  int64_t offsetMinutes = 0;
  if (pos < s.size()) {
    if (s[pos] == 'Z') {
      ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
      int oh, om;
      if (!Digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !Digits(s, pos + 4, 2, om) ||
          oh > 14 || om > 59)
        return std::nullopt;
      offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
      pos += 6;
    } else {
      return std::nullopt;
    }
  }
  if (pos != s.size()) return std::nullopt;

  // The offset is subtracted: 02:00 at +03:00 is 23:00 of the previous day in universal time. This
  // can push a date near either end out of range, hence the check that follows.
  UtcDate t = UtcDate(sys_days(ymd).time_since_epoch()) + hours(h) + minutes(mi) + seconds(se) + DateTicks(fraction) -
              minutes(offsetMinutes);
  if (t < kMin || t > kMax) return std::nullopt;
  return t;
}

}  // namespace game
