#pragma once
// Every Firebase Analytics event of the kit: a name and an ordered list of
// typed parameters, filled through small fluent operations, then logged.
// Until Firebase is ready, logged events wait in one queue (under its lock)
// and are written in order before the first event logged afterwards. When
// Firebase never becomes ready the queue keeps the newest kMaxQueued events.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/StandIns/OutsideSdks.h"

namespace kit {

struct FirebaseEvent {
  std::string Name;
  std::vector<FirebaseParameter> Parameters;
};

class FirebaseEventBuilder;

// A caller's own parameters, put before the handler's.
class IExtender {
 public:
  virtual ~IExtender() = default;
  virtual FirebaseEventBuilder& Extend(FirebaseEventBuilder& builder) = 0;
};

class FirebaseEventBuilder {
 public:
  static constexpr std::size_t kMaxTextUnits = 100;  // UTF-16 units
  static constexpr std::size_t kMaxQueued = 1000;

  explicit FirebaseEventBuilder(std::string eventName) : eventName_(std::move(eventName)) {}
  // A builder for the event; the extender's parameters come first.
  static FirebaseEventBuilder Handle(const std::string& eventName, IExtender* extender);

  FirebaseEventBuilder& AddParameter(const std::string& name, const std::optional<std::string>& text);
  FirebaseEventBuilder& AddParameter(const std::string& name, const char* text) {
    return AddParameter(name, std::optional<std::string>(text));
  }
  FirebaseEventBuilder& AddParameter(const std::string& name, int64_t value);
  FirebaseEventBuilder& AddParameter(const std::string& name, int value) { return AddParameter(name, int64_t{value}); }
  FirebaseEventBuilder& AddParameter(const std::string& name, double value);
  FirebaseEventBuilder& WithGameContext(const GameContext& game);
  FirebaseEventBuilder& WithSessionContext(const SessionContext& session);
  FirebaseEventBuilder& WithLevelContext(const LevelContext& level);
  FirebaseEventBuilder& WithEngineVersion();
  FirebaseEventBuilder& TimeSinceStart();
  FirebaseEventBuilder& TimeSinceStart(double seconds);
  FirebaseEventBuilder& OnLevel(std::optional<int> level);
  FirebaseEventBuilder& WithProgress(const std::optional<LevelProgress>& progress);
  FirebaseEventBuilder& AdInfo(const std::optional<kit::AdInfo>& info, const std::string& creativeReviewId);
  FirebaseEventBuilder& AdExperiment(const std::optional<kit::AdInfo>& info);
  FirebaseEventBuilder& AdRequestId(int64_t id) { return AddParameter("ad_request_id", id); }
  FirebaseEventBuilder& AdLoadTime(double s) { return AddParameter("ad_load_time", s); }
  FirebaseEventBuilder& AdShowTime(double s) { return AddParameter("ad_show_time", s); }
  FirebaseEventBuilder& Placement(const std::string& id) { return AddParameter("placement_id", std::optional(id)); }
  FirebaseEventBuilder& ADPlatform() { return AddParameter("ad_platform", "applovinmax"); }
  FirebaseEventBuilder& AdFormat(AdType t) {
    return AddParameter("ad_format", std::optional(AdTypeExtensions::AsAdFormatValue(t)));
  }

  // Writes the event, or queues it while Firebase is not ready. A failure of
  // Firebase reaches the caller after the queue's lock is released.
  void LogEvent();

  const std::string& eventName() const { return eventName_; }
  const std::vector<FirebaseParameter>& parameters() const { return parameters_; }

  // The shared state.
  static std::atomic<bool> FirebaseReady;
  static std::size_t QueuedCount();
  static void ResetShared();  // tests

  // The first `units` UTF-16 units of UTF-8 text, never half a character.
  static std::string CutToUtf16Units(const std::string& text, std::size_t units);

 private:
  std::string eventName_;
  std::vector<FirebaseParameter> parameters_;
};

// The engine's version text, as sent in "unity_version".
inline constexpr char kEngineVersion[] = "antcolony-engine 1.0";

}  // namespace kit
