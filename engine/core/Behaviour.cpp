/*
 * Passes enabling, routines and delayed calls on to the current engine, looked up anew on each
 * call, so these need an existing engine; named messages are kept in the behaviour itself and run
 * without one.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace eng {

void Behaviour::setEnabled(bool e) {
  if (enabledSelf_ == e) return;
  // NotifyEnabledChanged reads this flag to choose between waking and disabling, so it changes
  // before that call.
  enabledSelf_ = e;
  RefreshActiveAndEnabled();
  Engine::Current().NotifyEnabledChanged(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine r) { return Engine::Current().StartRoutine(this, std::move(r)); }
void Behaviour::StopCoroutine(RoutineHandle h) { Engine::Current().StopRoutine(h.id); }
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  Engine::Current().AddInvoke(this, name, delay, -1, false, std::move(fn));
}
// After each call the due time moves on by rate: delay 2 and rate 0.5 fall due at 2, 2.5 and 3. A
// rate of 0 or less gives a single call.
void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  Engine::Current().AddInvoke(this, name, delay, rate, false, std::move(fn));
}
void Behaviour::InvokeRealtime(const std::string& name, float delay, std::function<void()> fn) {
  Engine::Current().AddInvoke(this, name, delay, -1, true, std::move(fn));
}
void Behaviour::CancelInvoke(const std::string& name) { Engine::Current().CancelInvokes(this, &name); }
void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return Engine::Current().HasInvoke(this, &name); }
bool Behaviour::IsInvoking() const { return Engine::Current().HasInvoke(this, nullptr); }

bool Behaviour::ReceiveMessage(const std::string& name) {
  auto it = messages_.find(name);
  if (it == messages_.end()) return false;
  auto fn = it->second;  // the operation may register others
  fn();
  return true;
}

}  // namespace eng
