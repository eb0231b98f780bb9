#include "kit/StandIns/OutsideSdks.h"

#include <stdexcept>

namespace kit {

eng::json::Json ToJson(const FirebaseValue& v) {
  if (auto* t = std::get_if<std::optional<std::string>>(&v)) return *t ? eng::json::Json(**t) : eng::json::Json();
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  return std::get<double>(v);
}

void FirebaseStandIn::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> continuation) {
  app.Record("CheckAndFixDependenciesAsync", eng::json::Json::array());
  const std::string status = standin::SettingText("FirebaseApp", "dependencyStatus", "Available");
  const auto delay = std::chrono::milliseconds(standin::SettingInt("FirebaseApp", "delayMs", 0));
  worker.Post([continuation = std::move(continuation), status] { continuation(status); }, delay);
}

void FirebaseStandIn::SetLogLevelDebug() { app.Record("SetLogLevel", {"Debug"}); }

void FirebaseStandIn::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
  if (standin::SettingBool("FirebaseAnalytics", "fail", false)) throw std::runtime_error("Firebase Analytics failed");
  eng::json::Json params = eng::json::Json::array();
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

OutsideSdks& Sdks() {
  static OutsideSdks sdks;
  return sdks;
}

void ResetSdks() { Sdks() = OutsideSdks(); }

}  // namespace kit
