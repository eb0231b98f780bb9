#pragma once
// The device's calendar clocks (UTC and local wall time), for what counts down
// in real time across runs. Game logic that must be repeatable uses the
// engine's frame time instead; these are for offers, reward slots and the
// like. Tests fix the time, move it by hand, and make reads fail to exercise
// the callers' retry paths.
#include <chrono>
#include <stdexcept>
#include <string>

namespace eng {

using UtcTime = std::chrono::system_clock::time_point;
using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

// What a failed read throws.
class ClockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Clock {
// The current time; throws ClockError while reads are set to fail.
UtcTime UtcNow();
LocalTime LocalNow();
// Offset of local wall time from UTC at that moment.
std::chrono::seconds UtcOffset(UtcTime at);

// --- fake time (tests, scripted runs) ---
// Freezes the clock at t; local time is t plus the offset given.
void SetFake(UtcTime t, std::chrono::seconds utcOffset = std::chrono::seconds(0));
// Moves the fake clock (a negative amount moves it back, as a user changing
// the device's clock would). No effect on the real clock.
void Advance(std::chrono::system_clock::duration d);
bool IsFake();
// While set, every read throws ClockError with the message.
void SetFailing(bool failing, std::string message = "the clock could not be read");
// Back to the real clock, reads succeeding.
void Reset();

// A UTC time from calendar fields, for tests and tables.
UtcTime MakeUtc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
// "2024-03-01 12:00:00", for log lines.
std::string Format(UtcTime t);
}  // namespace Clock

}  // namespace eng
