#pragma once
// Three small watchers of the running application: the native watchdog that
// spots an application that stopped responding, the session tracker noting
// focus losses, and the keeper of the kit's disposable objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace kit {

class IDataService;

struct AnrWatchdog {
  static constexpr char LoggerOrigin[] = "Watchdog";
  // The native watchdog's start: answers whether it detected an ANR. The
  // native class is not on this platform; the stand-in answers false.
  using NativeInitialize = std::function<bool(int timeout)>;
  static NativeInitialize& Native();
  static void Initialize(int timeout);
};

class TolvaneSessionTracker : public eng::MonoBehaviour {
 public:
  // The local clock in whole seconds when focus or pause was last lost; 0: none.
  int64_t pausedOnTime = 0;
  IDataService* dataService = nullptr;
  void Init(IDataService* data) { dataService = data; }

  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  void Lost();
  void Regained();
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

class ILifecycleManager {
 public:
  virtual ~ILifecycleManager() = default;
  virtual void AddDisposable(std::shared_ptr<IDisposable> d) = 0;
  virtual void Dispose() = 0;
};

// Disposes every object in order when asked; a failing one is logged and the
// rest are still disposed, and the list is emptied either way.
class LifecycleManager : public ILifecycleManager {
 public:
  static constexpr char LoggerOrigin[] = "LifecycleManager";
  void AddDisposable(std::shared_ptr<IDisposable> d) override;
  void Dispose() override;
  std::size_t count() const { return disposables_.size(); }

 private:
  std::vector<std::shared_ptr<IDisposable>> disposables_;
};

}  // namespace kit
