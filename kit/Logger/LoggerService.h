#pragma once
// The kit's one logger: lines "[origin] message" handed to every output in
// order under one lock, so lines from SDK threads and the main thread reach
// each output one at a time. It keeps the crash reporter's custom keys, so an
// output added late still receives every key set before it.
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kit {

class ILoggerOutput {
 public:
  virtual ~ILoggerOutput() = default;
  // The line arrives formatted.
  virtual void Log(const std::string& message) = 0;
  virtual void LogWarning(const std::string& message) = 0;
  // exception may be null.
  virtual void LogError(const std::string& message, const std::exception* exception) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

class ILoggerService {
 public:
  virtual ~ILoggerService() = default;
  virtual void Log(const std::string& origin, const std::string& message) = 0;
  virtual void LogWarning(const std::string& origin, const std::string& message) = 0;
  virtual void LogError(const std::string& origin, const std::string& message,
                        const std::exception* exception = nullptr) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void AddOutput(std::shared_ptr<ILoggerOutput> output) = 0;
};

struct LoggerServiceConfig {
  static constexpr char LoggerOrigin[] = "LoggerService";
};

class LoggerService : public ILoggerService {
 public:
  explicit LoggerService(std::shared_ptr<ILoggerOutput> first);

  void Log(const std::string& origin, const std::string& message) override;
  void LogWarning(const std::string& origin, const std::string& message) override;
  void LogError(const std::string& origin, const std::string& message,
                const std::exception* exception = nullptr) override;
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void AddOutput(std::shared_ptr<ILoggerOutput> output) override;

  std::map<std::string, std::string> customKeys() const;

 private:
  template <class F>
  void Each(F&& f);

  // Recursive: an output may log back on the same thread (an error while a
  // report of an error is sent), which must not wait on itself.
  mutable std::recursive_mutex lock_;
  std::vector<std::shared_ptr<ILoggerOutput>> outputs_;
  std::map<std::string, std::string> customKeys_;
};

// The engine console. Plain and warning lines show while the kit starts and
// on debug devices only; errors always show, followed by the failure's message.
class ConsoleLoggerOutput : public ILoggerOutput {
 public:
  void Log(const std::string& message) override;
  void LogWarning(const std::string& message) override;
  void LogError(const std::string& message, const std::exception* exception) override;
  void SetCustomKey(const std::string&, const std::string&) override {}

 private:
  static bool Quiet();
};

// Crashlytics: errors only (a failure as a non-fatal exception, else the
// line in its log), and the custom keys.
class CrashlyticsLoggerOutput : public ILoggerOutput {
 public:
  void Log(const std::string&) override {}
  void LogWarning(const std::string&) override {}
  void LogError(const std::string& message, const std::exception* exception) override;
  void SetCustomKey(const std::string& key, const std::string& value) override;
};

// Analytics: once the kit has started, an error line becomes an exception
// event. Lines of the analytics service itself, and lines raised while an
// event is being handled, are left out, so that an error about analytics
// never feeds analytics again.
class AnalyticsLoggerOutput : public ILoggerOutput {
 public:
  void Log(const std::string&) override {}
  void LogWarning(const std::string&) override {}
  void LogError(const std::string& message, const std::exception* exception) override;
  void SetCustomKey(const std::string&, const std::string&) override {}
};

}  // namespace kit
