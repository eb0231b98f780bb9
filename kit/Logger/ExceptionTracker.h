#pragma once
// Sends the engine's error lines to the publisher's backend, when the remote
// configuration turns it on: the tracker hears every engine line, keeps those
// of its log types, and hands them on one at a time, at most one per time-out,
// to a handler that builds a report and calls the "exceptionReceiver"
// function. Lines arrive on whatever thread logged them; the tracker's state
// is under its own lock, and lines logged while a report is built or sent are
// never tracked, so a failing report cannot feed itself.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/json/Record.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"

namespace kit {

// The engine's log types by number.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct ExceptionStorageEntry {
  std::string Condition, Stacktrace;
  LogType Type = LogType::Error;
  eng::UtcTime Time;
};

class ExceptionStorage {
 public:
  void AddEntry(std::string condition, std::string stacktrace, LogType type, eng::UtcTime time);
  bool HasEntries() const { return !entries_.empty(); }
  // That type's entries in stored order, taken out of the storage.
  std::vector<ExceptionStorageEntry> GetEntriesWithType(LogType type);
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<ExceptionStorageEntry> entries_;
};

class IExceptionReport {
 public:
  virtual ~IExceptionReport() = default;
  virtual std::string Render() const = 0;
  virtual std::vector<std::pair<std::string, std::string>> RenderToDictionary() const = 0;
};

struct FirebaseExceptionReport : IExceptionReport {
  std::string AppId, Platform, AppVersion, TolvaneVersion, Message, StackTrace, TimeStamp, ClientId;
  ANT_RECORD(FirebaseExceptionReport, AppId, Platform, AppVersion, TolvaneVersion, Message, StackTrace, TimeStamp,
             ClientId)
  std::string Render() const override;
  std::vector<std::pair<std::string, std::string>> RenderToDictionary() const override;
};

template <class T>
class IReportBuilder {
 public:
  virtual ~IReportBuilder() = default;
  virtual T BuildReport(const std::string& condition, const std::string& stackTrace, eng::UtcTime date) = 0;
};

class FirebaseReportBuilder : public IReportBuilder<FirebaseExceptionReport> {
 public:
  FirebaseExceptionReport BuildReport(const std::string& condition, const std::string& stackTrace,
                                      eng::UtcTime date) override;
};

class IExceptionProcessor {
 public:
  virtual ~IExceptionProcessor() = default;
  virtual void ProcessReport(const IExceptionReport& report) = 0;
};

class FirebaseExceptionProcessor : public IExceptionProcessor {
 public:
  static constexpr char FunctionName[] = "exceptionReceiver";
  void ProcessReport(const IExceptionReport& report) override;
};

class IExceptionHandler {
 public:
  virtual ~IExceptionHandler() = default;
  virtual void HandleError(const std::string& condition, const std::string& stackTrace, eng::UtcTime time) = 0;
};

class FirebaseExceptionHandler : public IExceptionHandler {
 public:
  void HandleError(const std::string& condition, const std::string& stackTrace, eng::UtcTime time) override;

 private:
  FirebaseReportBuilder builder_;
  FirebaseExceptionProcessor processor_;
};

class TolvaneExceptionTracker : public eng::MonoBehaviour {
 public:
  // Seconds of real time since the application started; tests put their own.
  std::function<double()> clock;

  void Init(int timeout, const std::vector<int32_t>& logLevels);
  // Stops listening, empties the storage and removes the component.
  void Disable();
  bool listening() const { return listener_ != 0; }
  std::size_t stored() const;
  // What the engine hands every line to.
  void OnLogMessage(const std::string& message, const std::string& stackTrace, LogType type);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Report(const std::string& message, const std::string& stackTrace, eng::UtcTime time);

  mutable std::mutex lock_;
  int timeout_ = 0;
  double lastEventTimestamp_ = 0;
  ExceptionStorage storage_;
  std::unique_ptr<IExceptionHandler> exceptionHandler_;
  std::vector<LogType> targetTypes_{LogType::Error, LogType::Assert, LogType::Exception};
  int listener_ = 0;
};

}  // namespace kit
