#pragma once
// Checks Firebase's native dependencies once per run. When they are there it
// marks Firebase ready for the event builder, adds the Crashlytics and the
// analytics outputs to the kit's logger, and reports how long it took; else
// it logs the status and Firebase stays off for the run. The SDK answers on
// its own thread: only the ready flag, the locked logger and analytics (which
// hops to the main thread) are touched from there.
#include <atomic>

#include "engine/core/Behaviour.h"
#include "kit/Logger/LoggerService.h"

namespace kit {

class FirebaseInit : public eng::MonoBehaviour {
 public:
  static constexpr char FirebaseVersion[] = "12.5.0";
  static constexpr char LoggerOrigin[] = "FirebaseInit";
  // Seconds since process start at which Firebase became ready; 0 before.
  static inline std::atomic<float> InitTime{0};

  void SetLoggerService(ILoggerService* logger) { loggerService_ = logger; }
  void Start() override;

 private:
  ILoggerService* loggerService_ = nullptr;
};

}  // namespace kit
