/*
 * Formats each line once, then passes it to the outputs while holding the lock. The console output
 * writes to the engine log, the Crashlytics output calls the Firebase SDK, and the analytics
 * output tracks an event. Since outputs run under the lock, a slow one delays other threads that
 * log. Custom keys are stored as well as passed on, which lets AddOutput replay them.
 */
#include "kit/Logger/LoggerService.h"

#include "engine/services/Log.h"
#include "kit/Core/Tolvane.h"

namespace kit {

LoggerService::LoggerService(std::shared_ptr<ILoggerOutput> first) {
  if (first) outputs_.push_back(std::move(first));
}

// Callers hold lock_ already; this only walks the outputs.
template <class F>
void LoggerService::Each(F&& f) {
  for (auto& out : outputs_) {
    // One failing output never silences the others nor reaches the caller.
    try {
      f(*out);
    } catch (...) {
    }
  }
}

void LoggerService::Log(const std::string& origin, const std::string& message) {
  const std::string line = "[" + origin + "] " + message;
  std::lock_guard guard(lock_);
  Each([&](ILoggerOutput& o) { o.Log(line); });
}

void LoggerService::LogWarning(const std::string& origin, const std::string& message) {
  const std::string line = "[" + origin + "] " + message;
  std::lock_guard guard(lock_);
  Each([&](ILoggerOutput& o) { o.LogWarning(line); });
}

void LoggerService::LogError(const std::string& origin, const std::string& message, const std::exception* exception) {
  const std::string line = "[" + origin + "] " + message;
  std::lock_guard guard(lock_);
  Each([&](ILoggerOutput& o) { o.LogError(line, exception); });
}

void LoggerService::SetCustomKey(const std::string& key, const std::string& value) {
  std::lock_guard guard(lock_);
  // A repeated key overwrites the old value, so a late output is given just the newest one.
  customKeys_[key] = value;
  Each([&](ILoggerOutput& o) { o.SetCustomKey(key, value); });
}

void LoggerService::AddOutput(std::shared_ptr<ILoggerOutput> output) {
  if (!output) return;
  std::lock_guard guard(lock_);
  // Adding the output and replaying the keys happen under one lock, so a key set meanwhile by
  // another thread is not missed: it is either in the map already or sent to this output
  // afterwards.
  outputs_.push_back(output);
  for (const auto& [k, v] : customKeys_) {
    // Caught per key, so one refused key does not hold back the rest, and the output stays added.
    try {
      output->SetCustomKey(k, v);
    } catch (...) {
    }
  }
}

std::map<std::string, std::string> LoggerService::customKeys() const {
  std::lock_guard guard(lock_);
  return customKeys_;
}

// Before the kit is initialized this is false on any device, which lets start-up lines through.
bool ConsoleLoggerOutput::Quiet() { return Tolvane::Initialized() && !Tolvane::IsDebugDevice(); }

void ConsoleLoggerOutput::Log(const std::string& message) {
  if (!Quiet()) eng::Log::Info(message);
}

void ConsoleLoggerOutput::LogWarning(const std::string& message) {
  if (!Quiet()) eng::Log::Warning(message);
}

void ConsoleLoggerOutput::LogError(const std::string& message, const std::exception* exception) {
  eng::Log::Error(message + " " + (exception ? exception->what() : ""));
}

void CrashlyticsLoggerOutput::LogError(const std::string& message, const std::exception* exception) {
  // With an exception only its what() text is recorded; the formatted line is used when there is
  // none.
  if (exception)
    Sdks().firebase->CrashlyticsRecordException(exception->what(), "");
  else
    Sdks().firebase->CrashlyticsLog(message);
}

void CrashlyticsLoggerOutput::SetCustomKey(const std::string& key, const std::string& value) {
  Sdks().firebase->CrashlyticsSetCustomKey(key, value);
}

void AnalyticsLoggerOutput::LogError(const std::string& message, const std::exception* exception) {
  if (!Tolvane::Initialized() || AnalyticsService::HandlingOnThisThread()) return;
  // rfind from position 0 tests the start of the line only, so an origin tag later in the text
  // does not match.
  if (message.rfind(std::string("[") + AnalyticsServiceConfig::LoggerOrigin + "] ", 0) == 0) return;
  std::optional<std::string> cause;
  if (exception) cause = exception->what();
  Tolvane::Analytics().Track(TolvaneExceptionEvent(message, cause));
}

}  // namespace kit
