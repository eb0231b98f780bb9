/*
 * Reads the system clock, cut to microseconds, through one object that is made on first use.
 */
#include "game/Manager/TimerManager/UtcClock.h"

namespace game {
namespace {
class SystemClock final : public IUtcClock {
 public:
  UtcTime UtcNow() override {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  }
};
}  // namespace

IUtcClock& DeviceUtcClock() {
  static SystemClock clock;
  return clock;
}

}  // namespace game
