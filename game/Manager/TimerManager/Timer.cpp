/*
 * Counts seconds down, refreshes the text where there is one, and runs a callback when no time is
 * left. Tick and Recalculate change the time and both end in Finish, whose result tells the caller
 * whether to keep the timer. The text classes override the hook and the wording.
 */
#include "game/Manager/TimerManager/Timer.h"

#include <utility>

namespace game {
namespace {
// One shared do-nothing action for every cancelled timer.
const std::function<void()>& NoAction() {
  static const std::function<void()> none = [] {};
  return none;
}
}  // namespace

Timer::Timer(int durationInSeconds, std::function<void()> cb) : timeRemaining(durationInSeconds), callback(std::move(cb)) {}

bool Timer::Finish() {
  AfterTimeChanged();
  if (timeRemaining <= 0) {
    // The callback may cancel or replace this timer's callback; run a copy.
    auto cb = callback;
    if (cb) cb();
  }
  // Read after the callback, so a callback that sets a new positive time keeps the timer going.
  return timeRemaining > 0;
}

bool Timer::Tick() {
  timeRemaining -= 1;
  return Finish();
}

bool Timer::Recalculate(int secondPassed) {
  timeRemaining -= secondPassed;
  return Finish();
}

// The time runs on; only the action at its end is dropped.
void Timer::Unsubcribe() { callback = NoAction(); }

TimerWithtext::TimerWithtext(int durationInSeconds, std::function<void()> cb, TextRef t)
    : Timer(durationInSeconds, std::move(cb)), text(std::move(t)) {}

void TimerWithtext::OnConnectionLost() { text.Set("-"); }

void TimerWithtext::UpdateText() { text.Set(TimeString(timeRemaining)); }

std::string TimerWithtext::TimeString(int t) {
  if (t < 0) return "0s";
  // The two largest units are shown and the rest is cut off: 90061 gives 1 day and 3661 / 3600 = 1
  // hour, so 1d 1h.
  if (t >= 86400) return std::to_string(t / 86400) + "d " + std::to_string(t % 86400 / 3600) + "h";
  if (t >= 3600) return std::to_string(t / 3600) + "h " + std::to_string(t % 3600 / 60) + "m";
  if (t >= 60) return std::to_string(t / 60) + "m " + std::to_string(t % 60) + "s";
  return std::to_string(t) + "s";
}

TimerWithtextAndImage::TimerWithtextAndImage(int durationInSeconds, std::function<void()> cb, TextRef t,
                                             std::string key)
    : TimerWithtext(durationInSeconds, std::move(cb), std::move(t)), imageKey(std::move(key)) {}

void TimerWithtextAndImage::OnConnectionLost() { text.Set(imageKey + " -"); }

void TimerWithtextAndImage::UpdateText() { text.Set(imageKey + " " + TimeString(timeRemaining)); }

}  // namespace game
