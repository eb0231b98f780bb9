/*
 * Stamps each engine load phase with the seconds since process start, in static fields shared by
 * the whole process, and gives consent statuses their text form.
 */
#include "kit/Analytics/SystemLoadTracking.h"

#include "kit/Utils/KitUtils.h"

namespace kit {

std::string ToString(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  // Reached only by a value outside the four enumerators, such as a cast integer.
  return "";
}

void SystemLoadTracking::OnSubsystemRegistration() { SubsystemRegistration = TimeUtils::GetSecondsSinceProcessStarted(); }
void SystemLoadTracking::OnAfterAssembliesLoaded() { AfterAssembliesLoaded = TimeUtils::GetSecondsSinceProcessStarted(); }
void SystemLoadTracking::OnBeforeSplashScreen() { BeforeSplashScreen = TimeUtils::GetSecondsSinceProcessStarted(); }
void SystemLoadTracking::OnRuntimeInitialized() { RuntimeInitialized = TimeUtils::GetSecondsSinceProcessStarted(); }

void SystemLoadTracking::Reset() {
  SubsystemRegistration = AfterAssembliesLoaded = BeforeSplashScreen = RuntimeInitialized = 0;
  PelloryInitStarted = PelloryInitialized = ApplovinMaxInitStartTime = 0;
  // Emptied, not set to Unknown, which would count as a first report and block the next one.
  ConsentStatus.reset();
}

}  // namespace kit
