#pragma once
// When the application came up: the engine's load phases and each outside
// subsystem's start and end, in seconds since the process started (0 until
// set), and the first consent status. Written on the main thread during
// start-up, read when the load events are written.
#include <optional>
#include <string>

namespace kit {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string ToString(ConsentStatus s);

struct SystemLoadTracking {
  static inline float SubsystemRegistration = 0, AfterAssembliesLoaded = 0, BeforeSplashScreen = 0,
                      RuntimeInitialized = 0;
  static inline float PelloryInitStarted = 0, PelloryInitialized = 0;
  static inline float ApplovinMaxInitStartTime = 0;
  static inline std::optional<kit::ConsentStatus> ConsentStatus;

  // The application calls each once, at its load phase of the same name.
  static void OnSubsystemRegistration();
  static void OnAfterAssembliesLoaded();
  static void OnBeforeSplashScreen();
  static void OnRuntimeInitialized();
  // Only the first report counts.
  static void HandleConsentStatusUpdate(kit::ConsentStatus status) {
    if (!ConsentStatus) ConsentStatus = status;
  }
  static void Reset();  // tests
};

}  // namespace kit
