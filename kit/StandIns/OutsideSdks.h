#pragma once
// Stand-ins for Firebase (its dependency check, Analytics, Crashlytics and
// the callable function) and for Adjust, behind the interfaces the kit calls.
// Each records its calls under its own service name; answers the real SDKs
// give on their own threads come from the stand-in's worker thread.
// Settings: "FirebaseApp" {"dependencyStatus": "Available" | any other status
// name, "delayMs"}; "FirebaseAnalytics" {"fail": bool}; "Crashlytics"
// {"collectionEnabled": bool}; "FirebaseFunctions" {"fail": bool, "error"};
// "Adjust" {"enabled": bool, "delayMs"}.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/StandIns/StandIn.h"

namespace kit {

// A text (absent when empty optional), a 64-bit integer or a double.
using FirebaseValue = std::variant<std::optional<std::string>, int64_t, double>;
struct FirebaseParameter {
  std::string name;
  FirebaseValue value;
  bool operator==(const FirebaseParameter&) const = default;
};

class FirebaseStandIn {
 public:
  // Calls `continuation` on the worker thread with the status name ("Available" when usable).
  void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> continuation);
  void SetLogLevelDebug();
  // Analytics; throws when scripted to fail.
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);
  // Crashlytics.
  void CrashlyticsLog(const std::string& message);
  void CrashlyticsRecordException(const std::string& message, const std::string& inner);
  void CrashlyticsSetCustomKey(const std::string& key, const std::string& value);
  bool IsCrashlyticsCollectionEnabled() const;
  // The callable function, called without waiting; throws when scripted to fail.
  void CallFunction(const std::string& name, const std::vector<std::pair<std::string, std::string>>& data);

  standin::Recorder app{"FirebaseApp"}, analytics{"FirebaseAnalytics"}, crashlytics{"Crashlytics"},
      functions{"FirebaseFunctions"};
  standin::Worker worker;
};

class AdjustStandIn {
 public:
  // Answers on the worker thread.
  void IsEnabled(std::function<void(bool)> callback);
  void TrackEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>& parameters);
  standin::Recorder recorder{"Adjust"};
  standin::Worker worker;
};

// The process's stand-ins; tests put fresh ones in before the kit starts.
struct OutsideSdks {
  std::shared_ptr<FirebaseStandIn> firebase = std::make_shared<FirebaseStandIn>();
  std::shared_ptr<AdjustStandIn> adjust = std::make_shared<AdjustStandIn>();
};
OutsideSdks& Sdks();
void ResetSdks();

eng::json::Json ToJson(const FirebaseValue& v);

}  // namespace kit
