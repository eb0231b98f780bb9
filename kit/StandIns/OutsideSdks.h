#pragma once
// Stand-ins for Firebase (its dependency check, Analytics, Crashlytics and
// the callable function) and for Adjust, behind the interfaces the kit calls.
// Each records its calls under its own service name; answers the real SDKs
// give on their own threads come from the stand-in's worker thread.
// Settings: "FirebaseApp" {"dependencyStatus": "Available" | any other status
// name, "delayMs"}; "FirebaseAnalytics" {"fail": bool}; "Crashlytics"
// {"collectionEnabled": bool}; "FirebaseFunctions" {"fail": bool, "error"};
// "Adjust" {"enabled": bool, "delayMs", "attribution": {"network", "campaign",
// "creative", "adgroup", "trackerToken", "costAmount", "costCurrency"}};
// "Review" {"requestError": text (the flow request fails with it), "delayMs"}.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/StandIns/AdSdks.h"
#include "kit/StandIns/StandIn.h"
#include "kit/StandIns/StoreStandIn.h"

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
  // Analytics' consent for ad storage, analytics storage, ad user data and
  // ad personalisation, all granted or all denied.
  void SetConsent(bool granted);
  // The callable function, called without waiting; throws when scripted to fail.
  void CallFunction(const std::string& name, const std::vector<std::pair<std::string, std::string>>& data);

  standin::Recorder app{"FirebaseApp"}, analytics{"FirebaseAnalytics"}, crashlytics{"Crashlytics"},
      functions{"FirebaseFunctions"};
  standin::Worker worker;
};

// Adjust's attribution record, as the SDK delivers it.
struct AdjustAttribution {
  std::string network, campaign, creative, adgroup, trackerToken;
  std::optional<double> costAmount;
  std::string costCurrency;
};

class AdjustStandIn {
 public:
  // Answers on the worker thread.
  void IsEnabled(std::function<void(bool)> callback);
  void TrackEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>& parameters);
  // The current attribution (none when the settings hold no "attribution"), on the worker thread.
  void GetAttribution(std::function<void(const std::optional<AdjustAttribution>&)> callback);
  standin::Recorder recorder{"Adjust"};
  standin::Worker worker;
};

// One step of the store's review flow, finished on the stand-in's thread and
// read from any thread.
class ReviewOperation {
 public:
  bool isDone() const;
  // Empty when the step succeeded.
  std::string error() const;
  void Finish(std::string error);

 private:
  mutable std::mutex mutex_;
  bool done_ = false;
  std::string error_;
};

// The store's in-app review: ask for a flow, then launch it.
class ReviewStandIn {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  std::shared_ptr<ReviewOperation> LaunchReviewFlow();
  standin::Recorder recorder{"Review"};
  standin::Worker worker;

 private:
  std::shared_ptr<ReviewOperation> Answer(std::string error);
};

// The process's stand-ins; tests put fresh ones in before the kit starts.
struct OutsideSdks {
  std::shared_ptr<FirebaseStandIn> firebase = std::make_shared<FirebaseStandIn>();
  std::shared_ptr<AdjustStandIn> adjust = std::make_shared<AdjustStandIn>();
  std::shared_ptr<ReviewStandIn> review = std::make_shared<ReviewStandIn>();
  std::shared_ptr<MaxSdkStandIn> max = std::make_shared<MaxSdkStandIn>();
  std::shared_ptr<AmazonStandIn> amazon = std::make_shared<AmazonStandIn>();
  std::shared_ptr<AppHarbrStandIn> appHarbr = std::make_shared<AppHarbrStandIn>();
  std::shared_ptr<UmpStandIn> ump = std::make_shared<UmpStandIn>();
  std::shared_ptr<StoreStandIn> store = std::make_shared<StoreStandIn>();
};
OutsideSdks& Sdks();
void ResetSdks();

eng::json::Json ToJson(const FirebaseValue& v);

}  // namespace kit
