/*
 * Turns engine log lines into reports for a Firebase function. Awake registers the listener, and
 * OnLogMessage filters by type, then either stores the line while the kit is starting or passes it
 * to Report. Init sets the handler, the time-out and the wanted types, and sends what was stored.
 * Report needs that handler and drops the line without one. The storage does no locking of its
 * own, so the tracker touches it only under lock_.
 */
#include "kit/Logger/ExceptionTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "kit/Core/Tolvane.h"
#include "kit/StandIns/OutsideSdks.h"
#include "kit/Utils/KitUtils.h"

namespace kit {

namespace {
// Set while this thread builds or sends a report: what it logs then is not tracked.
thread_local bool reporting = false;

// The engine's three levels map to Error, Warning and Log, so the listener itself never yields
// Assert or Exception.
LogType TypeOf(eng::LogLevel level) {
  switch (level) {
    case eng::LogLevel::Error: return LogType::Error;
    case eng::LogLevel::Warning: return LogType::Warning;
    case eng::LogLevel::Info: return LogType::Log;
  }
  return LogType::Log;
}
}  // namespace

void ExceptionStorage::AddEntry(std::string condition, std::string stacktrace, LogType type, eng::UtcTime time) {
  entries_.push_back({std::move(condition), std::move(stacktrace), type, time});
}

std::vector<ExceptionStorageEntry> ExceptionStorage::GetEntriesWithType(LogType type) {
  std::vector<ExceptionStorageEntry> out;
  std::vector<ExceptionStorageEntry> rest;
  // Splits the entries in one pass by moving them, which keeps the stored order in both lists.
  for (auto& e : entries_) (e.Type == type ? out : rest).push_back(std::move(e));
  entries_.swap(rest);
  return out;
}

std::string FirebaseExceptionReport::Render() const { return eng::json::Write(*this, false); }

std::vector<std::pair<std::string, std::string>> FirebaseExceptionReport::RenderToDictionary() const {
  return {{"app_id", AppId},       {"platform", Platform}, {"app_version", AppVersion},
          {"tolvane_version", TolvaneVersion}, {"message", Message}, {"stack_trace", StackTrace},
          {"client_timestamp", TimeStamp},     {"client_id", ClientId}};
}

FirebaseExceptionReport FirebaseReportBuilder::BuildReport(const std::string& condition, const std::string& stackTrace,
                                                           eng::UtcTime date) {
  FirebaseExceptionReport r;
  try {
    r.AppId = Tolvane::Settings().config.app.name;
  } catch (const std::exception&) {
    r.AppId.clear();  // no settings: the report still goes
  }
  r.Platform = "android";
  r.AppVersion = Tolvane::Platform().appVersion;
  r.TolvaneVersion = Tolvane::Version;
  r.Message = condition;
  r.StackTrace = stackTrace;
  // Whole seconds since the epoch as text, rounded down: 1700000000.9 s becomes "1700000000".
  r.TimeStamp = std::to_string(std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count());
  r.ClientId = Tolvane::Platform().deviceId;
  return r;
}

void FirebaseExceptionProcessor::ProcessReport(const IExceptionReport& report) {
  try {
    Sdks().firebase->CallFunction(FunctionName, report.RenderToDictionary());
  } catch (const std::exception& e) {
    // This line is logged while the thread's reporting flag is set, so when Report made the call
    // the tracker ignores it.
    Tolvane::Logger().LogError(LoggerServiceConfig::LoggerOrigin, "Error processing exception report", &e);
  }
}

void FirebaseExceptionHandler::HandleError(const std::string& condition, const std::string& stackTrace,
                                           eng::UtcTime time) {
  processor_.ProcessReport(builder_.BuildReport(condition, stackTrace, time));
}

void TolvaneExceptionTracker::Awake() {
  // A clock set before Awake is kept. OnLogMessage calls it unchecked, so it has to be filled
  // before the listener is added.
  if (!clock) clock = [] { return static_cast<double>(TimeUtils::GetSecondsSinceProcessStarted()); };
  listener_ = eng::Log::AddListener([this](eng::LogLevel level, const std::string& line) {
    OnLogMessage(line, "", TypeOf(level));
  });
}

void TolvaneExceptionTracker::OnDestroy() {
  if (listener_) eng::Log::RemoveListener(listener_);
  // Zero marks the listener as removed, so a further OnDestroy after Disable does nothing.
  listener_ = 0;
}

std::size_t TolvaneExceptionTracker::stored() const {
  std::lock_guard guard(lock_);
  return storage_.size();
}

void TolvaneExceptionTracker::Init(int timeout, const std::vector<int32_t>& logLevels) {
  std::vector<ExceptionStorageEntry> handOver;
  {
    std::lock_guard guard(lock_);
    timeout_ = timeout;
    exceptionHandler_ = std::make_unique<FirebaseExceptionHandler>();
    targetTypes_.clear();
    for (int32_t n : logLevels) targetTypes_.push_back(static_cast<LogType>(n));
    // Entries leave grouped in the order of the types, not by time: with types 4 and 0, every
    // stored 4 goes before the first 0. A type listed twice finds nothing the second time.
    for (LogType t : targetTypes_)
      for (auto& e : storage_.GetEntriesWithType(t)) handOver.push_back(std::move(e));
    // What is left has a type the configuration did not ask for and is dropped.
    storage_.Clear();
  }
  // Runs after the lock is released because Report takes lock_ itself and the mutex is not
  // recursive. These entries do not pass the time-out check in OnLogMessage.
  for (const auto& e : handOver) Report(e.Condition, e.Stacktrace, e.Time);
}

void TolvaneExceptionTracker::Disable() {
  OnDestroy();
  {
    std::lock_guard guard(lock_);
    storage_.Clear();
  }
  eng::Engine::Current().Destroy(this);
}

void TolvaneExceptionTracker::Report(const std::string& message, const std::string& stackTrace, eng::UtcTime time) {
  IExceptionHandler* handler = nullptr;
  {
    std::lock_guard guard(lock_);
    // The lock covers just the read of the pointer, so other threads can log while the report is
    // being sent.
    handler = exceptionHandler_.get();
  }
  if (!handler) return;
  reporting = true;
  try {
    // Everything thrown is swallowed so that the flag is reset below; left true, it would stop
    // tracking on this thread for good.
    handler->HandleError(message, stackTrace, time);
  } catch (...) {
  }
  reporting = false;
}

void TolvaneExceptionTracker::OnLogMessage(const std::string& message, const std::string& stackTrace, LogType type) {
  if (reporting) return;
  // If the clock fails, the line is still handled, with the zero time.
  eng::UtcTime now{};
  try {
    now = eng::Clock::UtcNow();
  } catch (const std::exception&) {
  }
  {
    std::lock_guard guard(lock_);
    if (std::find(targetTypes_.begin(), targetTypes_.end(), type) == targetTypes_.end()) return;
    if (!Tolvane::Initialized()) {
      storage_.AddEntry(message, stackTrace, type, now);
      return;
    }
    const double t = clock();
    // With a time-out of 10 and the last event at 100, a line at 110 is dropped and one at 110.5
    // goes out. Dropped lines are not stored. Check and update share one lock, so two threads
    // cannot both pass for the same interval.
    if (!(t - lastEventTimestamp_ > timeout_)) return;
    lastEventTimestamp_ = t;
  }
  Report(message, stackTrace, now);
}

}  // namespace kit
