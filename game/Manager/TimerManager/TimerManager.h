#pragma once
// The game's real-time clock: keeps the current UTC time (the shop's "now"),
// ticks every countdown once per real second, and on regaining focus takes
// off the seconds that passed while the application was away.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/Common/ITimer.h"
#include "game/Manager/TimerManager/Timer.h"
#include "engine/services/Clock.h"
#include "game/Utils/Singleton.h"

namespace game {

// The value of a clock that has never been read: the earliest time there is.
inline constexpr eng::UtcTime kMinDate = eng::UtcTime::min();

class TimerManager : public DDoLSingleton<TimerManager> {
 public:
  // The manager owns the list; whoever made a timer keeps it to cancel it
  // (SetTime(0) and Unsubcribe(): it then leaves at the next tick).
  std::vector<std::shared_ptr<ITimer>> timers;
  eng::UtcTime currentTime = kMinDate;
  eng::RoutineHandle tickerRoutine;
  eng::RoutineHandle retryRoutine;
  int retryTimer = 0;
  bool debug = false;
  bool noInternet = false;
  bool ntpConnection = false;

  std::shared_ptr<Timer> AddNewTimer(int durationInSeconds, std::function<void()> callback);
  std::shared_ptr<TimerWithtext> AddNewTimer(int durationInSeconds, std::function<void()> callback, TextRef text);
  std::shared_ptr<TimerWithtextAndImage> AddNewTimer(int durationInSeconds, std::function<void()> callback,
                                                     TextRef text, std::string imageKey);
  // The same, into another list.
  std::shared_ptr<Timer> AddNewTimer(int durationInSeconds, std::function<void()> callback,
                                     std::vector<std::shared_ptr<ITimer>>& list);
  std::shared_ptr<TimerWithtext> AddNewTimer(int durationInSeconds, std::function<void()> callback, TextRef text,
                                             std::vector<std::shared_ptr<ITimer>>& list);
  std::shared_ptr<TimerWithtextAndImage> AddNewTimer(int durationInSeconds, std::function<void()> callback,
                                                     TextRef text, std::string imageKey,
                                                     std::vector<std::shared_ptr<ITimer>>& list);

  // Reads the device's UTC clock; on failure logs, switches to retrying and tells the shop
  // (through process::connectionLost and connectionRestored, which the shop binds).
  void UpdateCurrentTime();
  void PrintAllTimerDebug();
  bool hasReadClock() const { return currentTime != kMinDate; }

  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  eng::Routine Ticker();
  eng::Routine Retry();
  void TickAllTimers();
  void Remove(std::size_t index, const std::shared_ptr<ITimer>& timer);
};

}  // namespace game
