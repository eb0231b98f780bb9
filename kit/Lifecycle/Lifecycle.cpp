/*
 * Starts the native watchdog, notes when the application loses focus, and disposes registered
 * objects. The parts share no state; they meet only in the kit's logger, where failures of the
 * watchdog's start and of disposal end up. In the tracker a loss stores a time and the next focus
 * gain clears it.
 */
#include "kit/Lifecycle/Lifecycle.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/services/Clock.h"
#include "kit/Core/Tolvane.h"
#include "kit/Utils/KitUtils.h"

namespace kit {

namespace {
std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}
}  // namespace

// Returned by reference, so a caller can put its own function in place; this has to happen before
// Initialize to have an effect.
AnrWatchdog::NativeInitialize& AnrWatchdog::Native() {
  static NativeInitialize native = [](int) { return false; };
  return native;
}

void AnrWatchdog::Initialize(int timeout) {
  ILoggerService& log = Tolvane::Logger();
  try {
    // An empty function throws here and ends in the catch below, just as a std::exception from the
    // native call does.
    const bool detected = Native() ? Native()(timeout) : throw std::runtime_error("no native watchdog");
    const float at = TimeUtils::GetSecondsSinceProcessStarted();
    log.SetCustomKey("ANR Watchdog", TwoDecimals(at));
    log.Log(LoggerOrigin, "ANR Watchdog timeout [" + std::to_string(timeout) + "]");
    log.Log(Tolvane::LoggerOrigin, "ANR Watchdog initialized @ " + TwoDecimals(at) + "s");
    if (detected) {
      const std::runtime_error anr("ANR");
      log.LogError(LoggerOrigin, "ANR Detected", &anr);
    }
  } catch (const std::exception& e) {
    log.LogError(LoggerOrigin, "ANR Watchdog initialization failure", &e);
  }
}

namespace {
int64_t LocalSeconds() {
  try {
    return std::chrono::duration_cast<std::chrono::seconds>(eng::Clock::LocalNow().time_since_epoch()).count();
  } catch (const std::exception&) {
    // Zero means "no loss noted" to Regained, so a failing clock simply leaves no gap to measure.
    return 0;
  }
}
}  // namespace

void TolvaneSessionTracker::OnApplicationFocus(bool hasFocus) {
  if (hasFocus)
    Regained();
  else
    Lost();
}

void TolvaneSessionTracker::OnApplicationPause(bool paused) {
  if (paused) Lost();
}

// A later loss overwrites an earlier one: focus lost at 100 and a pause at 102 leave 102.
void TolvaneSessionTracker::Lost() { pausedOnTime = LocalSeconds(); }

void TolvaneSessionTracker::Regained() {
  // What a long gap should start is not decided yet: the clock and the gap
  // are read, nothing more.
  if (Tolvane::Initialized() && pausedOnTime > 0 && dataService) {
    (void)LocalSeconds();
    (void)dataService->SessionTracking().minimalGapBetweenSessions;
  }
  pausedOnTime = 0;
}

void LifecycleManager::AddDisposable(std::shared_ptr<IDisposable> d) {
  if (d) disposables_.push_back(std::move(d));
}

void LifecycleManager::Dispose() {
  std::vector<std::shared_ptr<IDisposable>> all;
  // Emptying the list first means an object added during disposal lands in the fresh list and
  // waits for the next Dispose, without disturbing this loop. It also keeps a repeated call from
  // disposing the same objects twice.
  all.swap(disposables_);
  for (auto& d : all) {
    try {
      d->Dispose();
    } catch (const std::exception& e) {
      Tolvane::Logger().LogError(LoggerOrigin, "Dispose failure", &e);
    } catch (...) {
      const std::runtime_error unknown("unknown failure");
      Tolvane::Logger().LogError(LoggerOrigin, "Dispose failure", &unknown);
    }
  }
}

}  // namespace kit
