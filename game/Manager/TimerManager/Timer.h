#pragma once
// The three countdowns: plain, with its time left in a text, and with an
// inline sprite before that text.
#include <functional>
#include <string>

#include "game/Common/ITimer.h"
#include "game/Utils/TextRef.h"

namespace game {

class Timer : public ITimer {
 public:
  Timer(int durationInSeconds, std::function<void()> callback);

  int timeRemaining = 0;
  // Runs once, when the countdown ends.
  std::function<void()> callback;

  int GetTimeLeft() override { return timeRemaining; }
  bool Tick() override;
  bool Recalculate(int secondPassed) override;
  void OnConnectionRestored() override {}
  void OnConnectionLost() override {}
  void SetTime(int time) override { timeRemaining = time; }
  void Unsubcribe() override;

 protected:
  // Hook between changing the time and running the callback.
  virtual void AfterTimeChanged() {}
  bool Finish();
};

class TimerWithtext : public Timer {
 public:
  TimerWithtext(int durationInSeconds, std::function<void()> callback, TextRef text);

  TextRef text;

  void OnConnectionRestored() override { UpdateText(); }
  void OnConnectionLost() override;
  virtual void UpdateText();

  // "1d 1h", "1h 0m", "59m 59s", "59s"; below zero "0s".
  static std::string TimeString(int seconds);

 protected:
  void AfterTimeChanged() override { UpdateText(); }
};

class TimerWithtextAndImage : public TimerWithtext {
 public:
  TimerWithtextAndImage(int durationInSeconds, std::function<void()> callback, TextRef text, std::string imageKey);

  // Put before the time, typically a sprite tag: <sprite="ClockIcon" index=0>
  std::string imageKey;

  void OnConnectionLost() override;
  void UpdateText() override;
};

}  // namespace game
