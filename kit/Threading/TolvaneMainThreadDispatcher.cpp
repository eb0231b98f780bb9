/*
 * Passes work from other threads to the main thread through a locked queue. Callers add actions;
 * Update empties the queue each frame. An action with a delay, a routine or a result is wrapped in
 * a queued step that starts a coroutine, so StartCoroutine is called from Update and not from the
 * caller's thread.
 */
#include "kit/Threading/TolvaneMainThreadDispatcher.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "kit/Core/Tolvane.h"

namespace kit {

namespace {

eng::Routine Delayed(std::function<void()> action, float delay) {
  if (delay > 0) co_await eng::Wait::SecondsRealtime(delay);
  action();
}

eng::Routine DelayedWithResult(std::function<void()> action, float delay, std::shared_ptr<std::promise<bool>> done) {
  if (delay > 0) co_await eng::Wait::SecondsRealtime(delay);
  try {
    action();
    done->set_value(true);
  } catch (...) {
    // The failure goes to the future, so Update neither logs it nor ends its drain.
    done->set_exception(std::current_exception());
  }
}

}  // namespace

void TolvaneMainThreadDispatcher::Awake() { eng::Engine::Current().DontDestroyOnLoad(gameObject()); }

void TolvaneMainThreadDispatcher::OnDestroy() { Tolvane::DispatcherDestroyed(this); }

void TolvaneMainThreadDispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  executionQueue_.push_back(std::move(action));
}

std::size_t TolvaneMainThreadDispatcher::queued() const {
  std::lock_guard lock(mutex_);
  return executionQueue_.size();
}

void TolvaneMainThreadDispatcher::DropAll() {
  // Swapped out so the actions are destroyed after the lock is released; a captured object's
  // destructor may then use the queue. A queued async action that is dropped breaks its promise,
  // so its waiter wakes with an error.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(executionQueue_);
  }
  StopAllCoroutines();
}

void TolvaneMainThreadDispatcher::ExecuteOnMainThread(std::function<void()> action, float delay) {
  if (delay <= 0) {
    Enqueue(std::move(action));
    return;
  }
  // The delay counts from the frame that runs this step, not from the call.
  Enqueue([this, action = std::move(action), delay]() mutable { StartCoroutine(Delayed(std::move(action), delay)); });
}

void TolvaneMainThreadDispatcher::ExecuteOnMainThread(std::function<eng::Routine()> routine) {
  Enqueue([this, routine = std::move(routine)] { StartCoroutine(routine()); });
}

std::shared_future<bool> TolvaneMainThreadDispatcher::ExecuteOnMainThreadAsync(std::function<void()> action,
                                                                             float delay) {
  // Shared, because a promise cannot be copied and std::function needs a copyable callable.
  auto done = std::make_shared<std::promise<bool>>();
  std::shared_future<bool> result = done->get_future().share();
  Enqueue([this, action = std::move(action), delay, done]() mutable {
    StartCoroutine(DelayedWithResult(std::move(action), delay, done));
  });
  return result;
}

void TolvaneMainThreadDispatcher::Update() {
  // Actions queued by an action during the drain run in the same frame. A
  // failing one ends this frame's drain; the rest run from the next frame.
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(mutex_);
      if (executionQueue_.empty()) return;
      // Taken out before it runs, so a failing action is not tried again, and run without the
      // lock, so it can queue more.
      next = std::move(executionQueue_.front());
      executionQueue_.pop_front();
    }
    try {
      next();
    } catch (const std::exception& e) {
      Tolvane::Logger().LogError(LoggerOrigin, "Queued action failed", &e);
      return;
    } catch (...) {
      const std::runtime_error unknown("unknown failure");
      Tolvane::Logger().LogError(LoggerOrigin, "Queued action failed", &unknown);
      return;
    }
  }
}

}  // namespace kit
