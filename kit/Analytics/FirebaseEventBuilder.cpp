/*
 * Builds Firebase events parameter by parameter and delivers them in the order they were logged.
 * Handle starts a builder, the fluent methods append to its list, and LogEvent either writes the
 * result or puts a copy in a queue shared by all builders. Values are taken when they are added,
 * so an event that waits keeps the times and ids it was built with.
 */
#include "kit/Analytics/FirebaseEventBuilder.h"

#include <deque>

#include "engine/core/Engine.h"
#include "kit/Core/Tolvane.h"

namespace kit {

// Atomic because AnalyticsService also reads it, without holding the queue's lock.
std::atomic<bool> FirebaseEventBuilder::FirebaseReady{false};

namespace {
struct SharedQueue {
  std::mutex lock;
  std::deque<FirebaseEvent> events;
  bool warned = false;
};
// A function-local static is built on first use, and C++ makes that construction thread-safe.
SharedQueue& Queue() {
  static SharedQueue q;
  return q;
}
double RealTime() {
  return eng::Engine::HasCurrent() ? eng::Engine::Current().time().realtimeSinceStartup : 0.0;
}
}  // namespace

std::size_t FirebaseEventBuilder::QueuedCount() {
  std::lock_guard guard(Queue().lock);
  return Queue().events.size();
}

void FirebaseEventBuilder::ResetShared() {
  FirebaseReady = false;
  std::lock_guard guard(Queue().lock);
  Queue().events.clear();
  Queue().warned = false;
}

// Walks whole UTF-8 sequences and stops before one that would exceed the limit. With 100 units, 99
// ASCII letters and then a four-byte character, 99 + 2 is over 100, so the result is the 99
// letters.
std::string FirebaseEventBuilder::CutToUtf16Units(const std::string& text, std::size_t units) {
  std::size_t count = 0, i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 1, need = 1;
    if (c >= 0xF0 && c < 0xF8) len = 4, need = 2;  // outside the basic plane: a surrogate pair
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    if (i + len > text.size()) len = 1;  // a cut-off sequence counts byte by byte
    if (count + need > units) break;
    count += need;
    i += len;
  }
  return text.substr(0, i);
}

// Returns by value, so the builder that Extend refers to is copied out before the local b goes
// away.
FirebaseEventBuilder FirebaseEventBuilder::Handle(const std::string& eventName, IExtender* extender) {
  FirebaseEventBuilder b(eventName);
  if (extender) return extender->Extend(b);
  return b;
}

// Absent and empty texts are still added as parameters, unchanged; only a text with content goes
// through the cut.
FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, const std::optional<std::string>& text) {
  if (text && !text->empty())
    parameters_.push_back({name, std::optional<std::string>(CutToUtf16Units(*text, kMaxTextUnits))});
  else
    parameters_.push_back({name, text});
  return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, int64_t value) {
  parameters_.push_back({name, value});
  return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, double value) {
  parameters_.push_back({name, value});
  return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::WithGameContext(const GameContext& game) {
  AddParameter("initial_config_version", std::optional(game.InitialConfigVersion));
  AddParameter("current_config_version", std::optional(game.CurrentConfigVersion));
  return AddParameter("adjust_id", std::optional(Tolvane::Analytics().AdjustAdId()));
}

FirebaseEventBuilder& FirebaseEventBuilder::WithSessionContext(const SessionContext& session) {
  AddParameter("session_id", int64_t{session.SessionId});
  AddParameter("session_event_id", int64_t{session.SessionEventId});
  return AddParameter("unity_time", RealTime());
}

FirebaseEventBuilder& FirebaseEventBuilder::WithLevelContext(const LevelContext& level) {
  AddParameter("level_type", std::optional(level.LevelType));
  return AddParameter("level_number", int64_t{level.LevelNumber});
}

// Passes a character array, which selects the const char* overload and so still goes through the
// text limit.
FirebaseEventBuilder& FirebaseEventBuilder::WithEngineVersion() { return AddParameter("unity_version", kEngineVersion); }

FirebaseEventBuilder& FirebaseEventBuilder::TimeSinceStart() {
  return TimeSinceStart(static_cast<double>(TimeUtils::GetSecondsSinceProcessStarted()));
}

FirebaseEventBuilder& FirebaseEventBuilder::TimeSinceStart(double seconds) {
  return AddParameter("time_since_start", seconds);
}

// Tests whether a level is present, not its value, so level 0 is sent and a missing one adds no
// level_num.
FirebaseEventBuilder& FirebaseEventBuilder::OnLevel(std::optional<int> level) {
  AddParameter("game_type", "main");
  if (level) AddParameter("level_num", int64_t{*level});
  return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::WithProgress(const std::optional<LevelProgress>& progress) {
  if (!progress) return *this;
  AddParameter("duration_sec", static_cast<double>(progress->durationSec));
  return AddParameter("move_count", int64_t{progress->moveCount});
}

// Without info no advert parameter is added at all, so an event carries either the whole group or
// none of it.
FirebaseEventBuilder& FirebaseEventBuilder::AdInfo(const std::optional<kit::AdInfo>& info,
                                                   const std::string& creativeReviewId) {
  if (!info) return *this;
  // The advert SDK's configuration has no country on this platform.
  AddParameter("country_code", std::optional<std::string>(""));
  AddParameter("network_name", std::optional(info->networkName));
  AddParameter("network_placement", std::optional(info->networkPlacement));
  AddParameter("creative_id", std::optional(info->creativeIdentifier));
  AddParameter("creative_review_id", std::optional(creativeReviewId));
  AddParameter("currency", "USD");
  return AddParameter("value", info->revenue);
}

FirebaseEventBuilder& FirebaseEventBuilder::AdExperiment(const std::optional<kit::AdInfo>& info) {
  if (!info) return *this;
  AddParameter("waterfall_name", info->waterfallName);
  return AddParameter("waterfall_test_name", info->waterfallTestName);
}

void FirebaseEventBuilder::LogEvent() {
  SharedQueue& q = Queue();
  // One lock covers the check, the draining and the write, so no other thread's event can slip
  // between the waiting ones and this one.
  std::lock_guard guard(q.lock);
  if (FirebaseReady) {
    FirebaseStandIn& firebase = *Sdks().firebase;
    while (!q.events.empty()) {
      FirebaseEvent e = std::move(q.events.front());
      // Removed before it is written: if Firebase throws, this event is not tried again, while
      // those behind it stay queued for the next call.
      q.events.pop_front();
      firebase.LogEvent(e.Name, e.Parameters);
    }
    q.warned = false;
    firebase.LogEvent(eventName_, parameters_);
    return;
  }
  // Makes room for the new event: with 1000 waiting, the oldest leaves and the size returns to
  // 1000 after the push. The warned flag limits this to one warning until the queue has been
  // drained or reset.
  if (q.events.size() >= kMaxQueued) {
    q.events.pop_front();
    if (!q.warned) {
      q.warned = true;
      Tolvane::Logger().LogWarning("AnalyticsService", "Firebase is not ready: the oldest waiting Firebase events are dropped, " +
                                                           std::to_string(kMaxQueued) + " are kept");
    }
  }
  q.events.push_back({eventName_, parameters_});
}

}  // namespace kit
