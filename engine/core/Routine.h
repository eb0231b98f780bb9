#pragma once
// Resumable routines on C++20 coroutines. A routine belongs to a behaviour,
// resumes on the frame loop after the updates, and ends when its owner's
// object is deactivated or destroyed.
//
//   eng::Routine Blink() {
//     co_await eng::Wait::Seconds(0.5f);        // scaled time: frozen at time scale 0
//     co_await eng::Wait::SecondsRealtime(1);   // real time
//     co_await eng::Wait::Until([&] { return ready; });
//     co_await OtherRoutine();                  // runs it and waits for its end
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Behaviour;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, Routine };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;               // for the two second waits: the time to reach
  std::function<bool()> predicate;
  uint64_t routine = 0;           // for waiting on another routine
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine from inside another starts it under the same owner and
  // resumes the outer one once it has ended.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> outer);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// What StartCoroutine returns: names the routine, safe to keep after it ended.
struct RoutineHandle {
  uint64_t id = 0;
  bool running() const;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
  // co_await handle: waits until that routine has ended.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitState{WaitKind::Routine, 0, {}, id};
  }
  void await_resume() const noexcept {}
};

namespace Wait {

struct Awaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};

Awaiter NextFrame();
Awaiter Seconds(float seconds);           // scaled game time
Awaiter SecondsRealtime(float seconds);   // unscaled real time
Awaiter Until(std::function<bool()> condition);
Awaiter While(std::function<bool()> condition);
Awaiter EndOfFrame();

}  // namespace Wait

}  // namespace eng
