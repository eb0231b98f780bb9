#pragma once
// A real-time countdown ticked by the timer manager once a second.
namespace game {

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual int GetTimeLeft() = 0;
  // One second less; false once the countdown has ended.
  virtual bool Tick() = 0;
  // secondPassed seconds less at once (time spent away); false once ended.
  virtual bool Recalculate(int secondPassed) = 0;
  virtual void OnConnectionRestored() = 0;
  virtual void OnConnectionLost() = 0;
  virtual void SetTime(int time) = 0;
  // Drops the callback: a cancelled timer ends silently.
  virtual void Unsubcribe() = 0;
};

}  // namespace game
