/*
 * Answers the time from the system clock or from a fake one, both behind a single process-wide
 * state that the setters change and Reset replaces with a fresh one. LocalNow builds on UtcNow and
 * UtcOffset, so a frozen time, its offset and a failure set by SetFailing all reach it. The state
 * has no lock.
 */
#include "engine/services/Clock.h"

#include <cstdio>
#include <ctime>

namespace eng::Clock {
namespace chr = std::chrono;
namespace {
struct State {
  bool fake = false;
  UtcTime fakeNow{};
  chr::seconds fakeOffset{0};
  bool failing = false;
  std::string failMessage;
};
State& state() {
  static State s;
  return s;
}
void ThrowIfFailing() {
  if (state().failing) throw ClockError(state().failMessage);
}
}  // namespace

UtcTime UtcNow() {
  ThrowIfFailing();
  return state().fake ? state().fakeNow : chr::system_clock::now();
}

// Asks the C library which offset was in force at that moment, so summer time is included; a time
// it cannot convert counts as UTC.
chr::seconds UtcOffset(UtcTime at) {
  if (state().fake) return state().fakeOffset;
  std::time_t tt = chr::system_clock::to_time_t(at);
  std::tm local{};
  if (!localtime_r(&tt, &local)) return chr::seconds(0);
  return chr::seconds(local.tm_gmtoff);
}

LocalTime LocalNow() {
  UtcTime now = UtcNow();
  return LocalTime(now.time_since_epoch() + UtcOffset(now));
}

void SetFake(UtcTime t, chr::seconds utcOffset) {
  state().fake = true;
  state().fakeNow = t;
  state().fakeOffset = utcOffset;
}

void Advance(chr::system_clock::duration d) {
  if (state().fake) state().fakeNow += d;
}

bool IsFake() { return state().fake; }

void SetFailing(bool failing, std::string message) {
  state().failing = failing;
  state().failMessage = std::move(message);
}

void Reset() { state() = State{}; }

UtcTime MakeUtc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  chr::sys_days d = chr::year_month_day{chr::year{year}, chr::month{month}, chr::day{day}};
  return UtcTime(d.time_since_epoch() + chr::hours(hour) + chr::minutes(minute) + chr::seconds(second));
}

std::string Format(UtcTime t) {
  // Rounding down, not toward zero, keeps times before 1970 right: half a second before the epoch
  // gives 1969-12-31 23:59:59.
  auto secs = chr::floor<chr::seconds>(t);
  auto day = chr::floor<chr::days>(secs);
  chr::year_month_day ymd{day};
  chr::hh_mm_ss hms{secs - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buf;
}

}  // namespace eng::Clock
