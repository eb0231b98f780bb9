/*
 * Keeps the current time and a list of countdowns, both moved on by a one-second coroutine. Two
 * coroutines take turns: the ticker runs after a successful clock read, the retry loop after a
 * failed one, and UpdateCurrentTime does the switching. Between reads the time advances by added
 * seconds; regaining focus reads the clock again and charges the difference to the timers. A timer
 * leaves the list when its Tick or Recalculate returns false.
 */
#include "game/Manager/TimerManager/TimerManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <typeinfo>

#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"

namespace game {
namespace {
// How many one-second retry steps pass before the clock is read again.
constexpr int kRetrySeconds = 15;
}  // namespace

std::shared_ptr<Timer> TimerManager::AddNewTimer(int d, std::function<void()> cb) { return AddNewTimer(d, std::move(cb), timers); }
std::shared_ptr<TimerWithtext> TimerManager::AddNewTimer(int d, std::function<void()> cb, TextRef text) {
  return AddNewTimer(d, std::move(cb), std::move(text), timers);
}
std::shared_ptr<TimerWithtextAndImage> TimerManager::AddNewTimer(int d, std::function<void()> cb, TextRef text,
                                                                 std::string imageKey) {
  return AddNewTimer(d, std::move(cb), std::move(text), std::move(imageKey), timers);
}

// The manager ticks its own list only; timers put into another list must be driven by whoever
// holds that list.
std::shared_ptr<Timer> TimerManager::AddNewTimer(int d, std::function<void()> cb,
                                                 std::vector<std::shared_ptr<ITimer>>& list) {
  auto t = std::make_shared<Timer>(d, std::move(cb));
  list.push_back(t);
  return t;
}

std::shared_ptr<TimerWithtext> TimerManager::AddNewTimer(int d, std::function<void()> cb, TextRef text,
                                                         std::vector<std::shared_ptr<ITimer>>& list) {
  auto t = std::make_shared<TimerWithtext>(d, std::move(cb), std::move(text));
  // Shows the full time at once instead of leaving the text unset until the first tick.
  t->UpdateText();
  list.push_back(t);
  return t;
}

std::shared_ptr<TimerWithtextAndImage> TimerManager::AddNewTimer(int d, std::function<void()> cb, TextRef text,
                                                                 std::string imageKey,
                                                                 std::vector<std::shared_ptr<ITimer>>& list) {
  auto t = std::make_shared<TimerWithtextAndImage>(d, std::move(cb), std::move(text), std::move(imageKey));
  t->UpdateText();
  list.push_back(t);
  return t;
}

void TimerManager::Start() { UpdateCurrentTime(); }

void TimerManager::UpdateCurrentTime() {
  eng::UtcTime now;
  try {
    now = eng::Clock::UtcNow();
  } catch (const std::exception& e) {
    // No stack trace travels with a C++ exception; the line names the throw's type and the reader.
    eng::Log::Error(std::string("Error syncing NTP time: ") + e.what() + "\n  " + FullTypeName(typeid(e)) +
                    " thrown by the UTC clock read in TimerManager.UpdateCurrentTime");
    // Also reached from Retry itself, where the running check prevents a second loop.
    if (!retryRoutine.running()) retryRoutine = StartCoroutine(Retry());
    if (tickerRoutine.running()) StopCoroutine(tickerRoutine);
    if (process::connectionLost) process::connectionLost();
    return;
  }
  currentTime = now;
  if (process::connectionRestored) process::connectionRestored();
  if (!tickerRoutine.running()) tickerRoutine = StartCoroutine(Ticker());
  if (retryRoutine.running()) StopCoroutine(retryRoutine);
}

eng::Routine TimerManager::Ticker() {
  for (;;) {
    co_await eng::Wait::SecondsRealtime(1);
    currentTime += std::chrono::seconds(1);
    TickAllTimers();
  }
}

eng::Routine TimerManager::Retry() {
  for (;;) {
    co_await eng::Wait::SecondsRealtime(1);
    ++retryTimer;
    eng::Log::Info("Retry time: " + std::to_string(retryTimer) + "/" + std::to_string(kRetrySeconds));
    // Steps 1 to 15 only log; step 16 reads the clock and starts the count over.
    if (retryTimer == kRetrySeconds + 1) {
      retryTimer = 0;
      UpdateCurrentTime();
    }
  }
}

void TimerManager::TickAllTimers() {
  // Backwards, so removing needs no copy; timers a callback adds sit past the
  // walk's start and first tick in the next second.
  for (std::size_t i = timers.size(); i-- > 0;) {
    if (i >= timers.size()) continue;  // a callback emptied the list under the walk
    // This copy keeps the timer alive while its callback runs, even if that callback takes it off
    // the list.
    std::shared_ptr<ITimer> t = timers[i];
    if (!t->Tick()) Remove(i, t);
  }
}

void TimerManager::Remove(std::size_t i, const std::shared_ptr<ITimer>& t) {
  // The callback may have changed the list, so the entry is erased only if it is still this timer.
  if (i < timers.size() && timers[i] == t) timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
}

void TimerManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  // Taken before the read overwrites it. If the read fails, the time stays as it was and the
  // timers are charged 0 seconds.
  eng::UtcTime old = currentTime;
  UpdateCurrentTime();
  // With no earlier reading, the difference would run from the earliest possible time and end the
  // countdowns at once.
  if (old == kMinDate) return;
  // Whole seconds, the fraction cut off; a clock set back gives the timers time.
  auto passed = std::chrono::duration_cast<std::chrono::seconds>(currentTime - old).count();
  int s = static_cast<int>(std::clamp<long long>(passed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  // The same backward walk as in TickAllTimers, as callbacks may add or remove timers here too.
  for (std::size_t i = timers.size(); i-- > 0;) {
    if (i >= timers.size()) continue;
    std::shared_ptr<ITimer> t = timers[i];
    if (!t->Recalculate(s)) Remove(i, t);
  }
}

void TimerManager::PrintAllTimerDebug() {
  for (auto& t : timers) eng::Log::Info("i:  " + std::to_string(t->GetTimeLeft()));
}

}  // namespace game
