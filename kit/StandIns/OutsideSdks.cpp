#include "kit/StandIns/OutsideSdks.h"

#include <stdexcept>

namespace kit {

// An absent text becomes JSON null, which keeps it distinct from an empty one. Integers stay
// integers rather than turning into doubles, so 5 and 5.0 remain different kinds of value in the
// record.
eng::json::Json ToJson(const FirebaseValue& v) {
  if (auto* t = std::get_if<std::optional<std::string>>(&v)) return *t ? eng::json::Json(**t) : eng::json::Json();
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  return std::get<double>(v);
}

// The status text is handed on unchecked, so a test can script any name; the continuation has to
// compare it with "Available".
void FirebaseStandIn::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> continuation) {
  app.Record("CheckAndFixDependenciesAsync", eng::json::Json::array());
  const std::string status = standin::SettingText("FirebaseApp", "dependencyStatus", "Available");
  const auto delay = std::chrono::milliseconds(standin::SettingInt("FirebaseApp", "delayMs", 0));
  worker.Post([continuation = std::move(continuation), status] { continuation(status); }, delay);
}

void FirebaseStandIn::SetLogLevelDebug() { app.Record("SetLogLevel", {"Debug"}); }

void FirebaseStandIn::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
  // Thrown before anything is recorded, so a failed event leaves no trace, unlike a failed
  // CallFunction().
  if (standin::SettingBool("FirebaseAnalytics", "fail", false)) throw std::runtime_error("Firebase Analytics failed");
  eng::json::Json params = eng::json::Json::array();
  // Each parameter becomes a name and value pair in an array, not an object key, so order and
  // repeated names survive in the record.
  for (const auto& p : parameters) params.push_back({p.name, ToJson(p.value)});
  analytics.Record("LogEvent", {name, params});
}

void FirebaseStandIn::CrashlyticsLog(const std::string& message) { crashlytics.Record("Log", {message}); }

void FirebaseStandIn::CrashlyticsRecordException(const std::string& message, const std::string& inner) {
  crashlytics.Record("RecordException", {message, inner});
}

void FirebaseStandIn::CrashlyticsSetCustomKey(const std::string& key, const std::string& value) {
  crashlytics.Record("SetCustomKey", {key, value});
}

bool FirebaseStandIn::IsCrashlyticsCollectionEnabled() const {
  return standin::SettingBool("Crashlytics", "collectionEnabled", true);
}

// One flag drives four consent types, so the record never holds a mixed state.
void FirebaseStandIn::SetConsent(bool granted) {
  const char* v = granted ? "Granted" : "Denied";
  eng::json::Json consent = eng::json::Json::object();
  for (const char* type : {"AdStorage", "AnalyticsStorage", "AdUserData", "AdPersonalization"}) consent[type] = v;
  analytics.Record("SetConsent", {consent});
}

// The data becomes an object, so for a repeated key the last value wins. The call is recorded
// before the scripted failure is thrown, and a test can see what was attempted.
void FirebaseStandIn::CallFunction(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& data) {
  eng::json::Json dict = eng::json::Json::object();
  for (const auto& [k, v] : data) dict[k] = v;
  functions.Record("Call", {name, dict});
  if (standin::SettingBool("FirebaseFunctions", "fail", false))
    throw std::runtime_error(standin::SettingText("FirebaseFunctions", "error", "the function call failed"));
}

void AdjustStandIn::IsEnabled(std::function<void(bool)> callback) {
  recorder.Record("IsEnabled", eng::json::Json::array());
  const bool enabled = standin::SettingBool("Adjust", "enabled", true);
  const auto delay = std::chrono::milliseconds(standin::SettingInt("Adjust", "delayMs", 0));
  worker.Post([callback = std::move(callback), enabled] { callback(enabled); }, delay);
}

void AdjustStandIn::TrackEvent(const std::string& token,
                               const std::vector<std::pair<std::string, std::string>>& parameters) {
  eng::json::Json params = eng::json::Json::array();
  for (const auto& [k, v] : parameters) params.push_back({k, v});
  recorder.Record("TrackEvent", {token, params});
}

// No "attribution" object gives an empty optional, while an empty object gives an attribution with
// blank texts and no cost; a callback must tell the two apart.
void AdjustStandIn::GetAttribution(std::function<void(const std::optional<AdjustAttribution>&)> callback) {
  recorder.Record("GetAttribution", eng::json::Json::array());
  const eng::json::Json settings = standin::Settings("Adjust");
  std::optional<AdjustAttribution> attribution;
  if (auto it = settings.find("attribution"); it != settings.end() && it->is_object()) {
    // A field that is missing or is not text becomes an empty string, so one bad field does not
    // lose the rest.
    auto text = [&](const char* key) {
      auto v = it->find(key);
      return v != it->end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    AdjustAttribution a;
    a.network = text("network");
    a.campaign = text("campaign");
    a.creative = text("creative");
    a.adgroup = text("adgroup");
    a.trackerToken = text("trackerToken");
    a.costCurrency = text("costCurrency");
    // The cost stays absent unless it is a number, so a missing cost is not mistaken for 0.
    if (auto v = it->find("costAmount"); v != it->end() && v->is_number()) a.costAmount = v->get<double>();
    attribution = std::move(a);
  }
  const auto delay = std::chrono::milliseconds(standin::SettingInt("Adjust", "delayMs", 0));
  worker.Post([callback = std::move(callback), attribution] { callback(attribution); }, delay);
}

bool ReviewOperation::isDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

// Gives empty text before the step has finished as well as after success, so ask isDone() first.
// Once that is true the text no longer changes.
std::string ReviewOperation::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

// The first finish wins and later ones are ignored. Error and flag change under one lock, so a
// reader that sees the step done also sees its error.
void ReviewOperation::Finish(std::string error) {
  std::lock_guard lock(mutex_);
  if (done_) return;
  error_ = std::move(error);
  done_ = true;
}

// The caller and the posted task share the operation, so it stays valid for the worker even if the
// caller drops it early. The lambda is mutable so that the error can be moved out of it.
std::shared_ptr<ReviewOperation> ReviewStandIn::Answer(std::string error) {
  auto op = std::make_shared<ReviewOperation>();
  const auto delay = std::chrono::milliseconds(standin::SettingInt("Review", "delayMs", 0));
  worker.Post([op, error = std::move(error)]() mutable { op->Finish(std::move(error)); }, delay);
  return op;
}

std::shared_ptr<ReviewOperation> ReviewStandIn::RequestReviewFlow() {
  recorder.Record("RequestReviewFlow", eng::json::Json::array());
  return Answer(standin::SettingText("Review", "requestError", ""));
}

std::shared_ptr<ReviewOperation> ReviewStandIn::LaunchReviewFlow() {
  recorder.Record("LaunchReviewFlow", eng::json::Json::array());
  return Answer("");
}

// The set is built on the first call. The reference stays valid for the life of the process, but
// ResetSdks() replaces the pointers inside it, so code that must outlast a reset should hold its
// own shared_ptr.
OutsideSdks& Sdks() {
  static OutsideSdks sdks;
  return sdks;
}

void ResetSdks() {
  // The old stand-ins' threads end first: their answers read Sdks() too.
  Sdks().firebase->worker.Stop();
  Sdks().adjust->worker.Stop();
  Sdks().review->worker.Stop();
  // The advert chain and the purchase service may keep their stand-ins
  // beyond this: those stand-ins answer nothing more either.
  Sdks().max->worker.Stop();
  Sdks().amazon->worker.Stop();
  Sdks().appHarbr->worker.Stop();
  Sdks().ump->worker.Stop();
  Sdks().store->worker.Stop();
  Sdks() = OutsideSdks();
}

}  // namespace kit
