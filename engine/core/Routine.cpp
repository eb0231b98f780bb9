/*
 * Connects coroutines to the engine: a failing routine is logged and ended, an awaited one is
 * handed to the engine, and the Wait functions only describe what to wait for. That description
 * lands in the awaiting promise's wait field.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the game goes on, as with any failing callback.
  try {
    // Rethrown only to sort the exception by type; both handlers swallow it, so the coroutine goes
    // on to its final suspend.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
  Engine& e = Engine::Current();
  // release() empties this Routine, so its destructor no longer destroys the coroutine frame it
  // passes on.
  uint64_t child = e.AdoptRoutine(outer.promise().owner, release());
  if (!e.RoutineRunning(child)) return false;  // ended at once: carry on without a frame's wait
  outer.promise().wait = WaitState{WaitKind::Routine, 0, {}, child};
  return true;
}

bool RoutineHandle::running() const { return id && Engine::HasCurrent() && Engine::Current().RoutineRunning(id); }

namespace Wait {
Awaiter NextFrame() { return {WaitState{WaitKind::NextFrame, 0, {}, 0}}; }
Awaiter Seconds(float seconds) {
  // The deadline is fixed when Seconds is called, not at the co_await: called at time 10,
  // Seconds(0.5f) gives 10.5.
  return {WaitState{WaitKind::Seconds, Engine::Current().time().time + seconds, {}, 0}};
}
Awaiter SecondsRealtime(float seconds) {
  return {WaitState{WaitKind::SecondsRealtime, Engine::Current().time().realtimeSinceStartup + seconds, {}, 0}};
}
Awaiter Until(std::function<bool()> condition) { return {WaitState{WaitKind::Until, 0, std::move(condition), 0}}; }
Awaiter While(std::function<bool()> condition) { return {WaitState{WaitKind::While, 0, std::move(condition), 0}}; }
Awaiter EndOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0, {}, 0}}; }
}  // namespace Wait

}  // namespace eng
