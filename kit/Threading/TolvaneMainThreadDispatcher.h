#pragma once
// The kit's one bridge from other threads to the main thread: any thread
// hands over an action (after a delay of real time, if asked) or a routine,
// and the dispatcher runs it on the main thread at its next frame.
#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace kit {

class IThreadingService {
 public:
  virtual ~IThreadingService() = default;
  virtual void ExecuteOnMainThread(std::function<void()> action, float delay = 0) = 0;
  // The routine is made on the main thread when its turn comes.
  virtual void ExecuteOnMainThread(std::function<eng::Routine()> routine) = 0;
  // Ready (true) once the action has run on the main thread; holds the
  // action's failure instead when it failed.
  virtual std::shared_future<bool> ExecuteOnMainThreadAsync(std::function<void()> action, float delay = 0) = 0;
};

class TolvaneMainThreadDispatcher : public eng::MonoBehaviour, public IThreadingService {
 public:
  static constexpr char LoggerOrigin[] = "MainThreadDispatcher";

  void ExecuteOnMainThread(std::function<void()> action, float delay = 0) override;
  void ExecuteOnMainThread(std::function<eng::Routine()> routine) override;
  std::shared_future<bool> ExecuteOnMainThreadAsync(std::function<void()> action, float delay = 0) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::size_t queued() const;
  // Drops what is queued or waiting: a kit that is reset leaves nothing of
  // its services to be called back.
  void DropAll();

 private:
  void Enqueue(std::function<void()> action);

  mutable std::mutex mutex_;
  std::deque<std::function<void()>> executionQueue_;
};

}  // namespace kit
