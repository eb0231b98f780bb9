#pragma once
// The device's UTC clock as the timer manager reads it. Reading may fail
// (throw); the manager then retries.
#include <chrono>

namespace game {

// Microsecond precision keeps the whole calendar range, the minimum date included.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
// The value of a clock that has never been read (0001-01-01T00:00:00).
inline constexpr UtcTime kMinDate{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

class IUtcClock {
 public:
  virtual ~IUtcClock() = default;
  // Throws when the time cannot be had.
  virtual UtcTime UtcNow() = 0;
};

// The system clock.
IUtcClock& DeviceUtcClock();

}  // namespace game
