/*
 * Asks the SDK for its dependency status and does the rest in the callback. Unless the answer is
 * "Available" it logs an error and returns; else it extends the logger and tracks a load event
 * carrying both times.
 */
#include "kit/Firebase/FirebaseInit.h"

#include <cstdio>
#include <stdexcept>

#include "kit/Analytics/FirebaseEventBuilder.h"
#include "kit/Core/Tolvane.h"
#include "kit/Utils/KitUtils.h"

namespace kit {

void FirebaseInit::Start() {
  const float start = TimeUtils::GetSecondsSinceProcessStarted();
  ILoggerService* log = loggerService_ ? loggerService_ : &Tolvane::Logger();
  const bool debug = Tolvane::IsDebugDevice();
  // Captures the logger pointer and plain values, not this, so the callback does not touch the
  // component; the logger has to outlive the answer.
  Sdks().firebase->CheckAndFixDependenciesAsync([log, start, debug](const std::string& status) {
    try {
      if (status != "Available") {
        const std::string text = "Could not resolve all Firebase dependencies: " + status;
        const std::runtime_error why(text);
        log->LogError(LoggerOrigin, text, &why);
        return;
      }
      FirebaseStandIn& firebase = *Sdks().firebase;
      if (debug) {
        firebase.SetLogLevelDebug();
        log->SetCustomKey("Environment", "Debug");
      }
      log->SetCustomKey("Platform", TolvaneUtils::PlatformName());
      FirebaseEventBuilder::FirebaseReady = true;
      // AddOutput replays the custom keys already set, so Crashlytics also receives the
      // Environment and Platform keys from above.
      log->AddOutput(std::make_shared<CrashlyticsLoggerOutput>());
      log->AddOutput(std::make_shared<AnalyticsLoggerOutput>());
      const float ready = TimeUtils::GetSecondsSinceProcessStarted();
      InitTime = ready;
      char text[64];
      std::snprintf(text, sizeof text, "Firebase initialized @ %.2fs", static_cast<double>(ready));
      log->Log(Tolvane::LoggerOrigin, text);
      Tolvane::Analytics().Track(SubsystemLoadEvent("Firebase", FirebaseVersion, start, ready));
    } catch (const std::exception& e) {
      log->LogError(LoggerOrigin, "Firebase init failure", &e);
    }
  });
}

}  // namespace kit
