/*
 * Turns completed levels and shown adverts into Adjust milestones according to configurable rules.
 * Build makes one tracker per rule; the service then updates a stored counter and passes the new
 * value to every tracker, which decides by itself whether to track a CpaAnalyticsEvent. That event
 * travels back through the analytics service and reaches Adjust in CpaAnalyticsEventHandler.
 * Counters and flags live in PlayerPrefs, so they carry over from one launch to the next.
 */
#include "kit/Analytics/CpaEventsService.h"

#include <stdexcept>

#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/StandIns/OutsideSdks.h"

namespace kit {

namespace {

constexpr char kMaxCompletedLevel[] = "CpaEventsService.MaxCompletedLevel";
constexpr char kAdImpressionsInt[] = "CpaEventsService.AdImpressionsInt";
constexpr char kAdImpressionsRwd[] = "CpaEventsService.AdImpressionsRwd";

using Tracker = CpaEventsService::CpaEventTracker;

// Each tracker type overrides a single hook and inherits empty ones for the rest, so the service
// can notify all trackers without knowing their types.
struct LevelCount : Tracker {
  using Tracker::Tracker;
  void OnLevelCompleted(int maxLevel) override { TrackWithLimit(maxLevel, "Level count"); }
};
struct AdIntCount : Tracker {
  using Tracker::Tracker;
  void OnAdIntImpression(int total) override { TrackWithLimit(total, "Interstitial AD impression count"); }
};
struct AdRwdCount : Tracker {
  using Tracker::Tracker;
  void OnAdRwdImpression(int total) override { TrackWithLimit(total, "Rewarded AD impression count"); }
};
struct LevelCompleted : Tracker {
  using Tracker::Tracker;
  void OnLevelCompleted(int) override { TrackWithoutLimit("Level completed"); }
};
struct AdIntImpression : Tracker {
  using Tracker::Tracker;
  void OnAdIntImpression(int) override { TrackWithoutLimit("Interstitial AD impression"); }
};
struct AdRwdImpression : Tracker {
  using Tracker::Tracker;
  void OnAdRwdImpression(int) override { TrackWithoutLimit("Rewarded AD impression"); }
};
// A rule that could not be set up: it ignores everything.
struct Noop : Tracker {
  explicit Noop(IAnalyticsService* a) : Tracker(a, "noop", std::nullopt) {}
};

// The last three types drop the rule's value, so a value of 0 does not reject them, while it makes
// a count rule throw in the tracker's constructor.
std::unique_ptr<Tracker> Build(IAnalyticsService* a, const CpaEvent& e) {
  using D = CpaEventsService::CpaEventDefinition;
  const std::string& t = e.type;
  if (t == D::EventLevelCount) return std::make_unique<LevelCount>(a, e.eventKey, e.value);
  if (t == D::EventAdIntCount) return std::make_unique<AdIntCount>(a, e.eventKey, e.value);
  if (t == D::EventAdRwdCount) return std::make_unique<AdRwdCount>(a, e.eventKey, e.value);
  if (t == D::EventLevelCompleted) return std::make_unique<LevelCompleted>(a, e.eventKey, std::nullopt);
  if (t == D::EventAdIntImpression) return std::make_unique<AdIntImpression>(a, e.eventKey, std::nullopt);
  if (t == D::EventAdRwdImpression) return std::make_unique<AdRwdImpression>(a, e.eventKey, std::nullopt);
  throw std::invalid_argument("Unsupported CPA event type: " + t);
}

}  // namespace

void CpaAnalyticsEventHandler::TrackAdjustEvent(const CpaAnalyticsEvent& e, AnalyticsContext&) {
  Sdks().adjust->TrackEvent(e.EventKey, {});
}

// Keeps a raw pointer, so the analytics service must outlive its trackers; AnalyticsService
// ensures this by owning them through cpa_. A key made only of spaces, tabs or line breaks counts
// as empty.
Tracker::CpaEventTracker(IAnalyticsService* analytics, std::string eventKey, std::optional<int> targetLimit)
    : analytics_(analytics), eventKey_(std::move(eventKey)), targetLimit_(targetLimit) {
  if (eventKey_.find_first_not_of(" \t\r\n") == std::string::npos) throw std::invalid_argument("Event key is empty");
  if (targetLimit_ && *targetLimit_ <= 0)
    throw std::invalid_argument("targetLimit must be a positive number for event: " + eventKey_);
}

// The flag belongs to the event key and not to the rule: when two count rules share a key, the
// first to fire silences the other.
bool Tracker::EventTracked() const { return eng::PlayerPrefs::GetInt("AdjustCpaTracker.Events." + eventKey_, 0) == 1; }

void Tracker::SetEventTracked(bool tracked) {
  eng::PlayerPrefs::SetInt("AdjustCpaTracker.Events." + eventKey_, tracked ? 1 : 0);
}

// Fires at or above the limit, not only on an exact match: with a limit of 5, a value of 4 returns
// and 8 is tracked. Without a limit the first call passes. The flag records the hand-over to
// Track, not an answer from Adjust.
void Tracker::TrackWithLimit(int currentValue, const std::string& description) {
  if (EventTracked() || (targetLimit_ && currentValue < *targetLimit_)) return;
  analytics_->Track(CpaAnalyticsEvent(eventKey_));
  SetEventTracked(true);
  eng::Log::Info("[CPA " + eventKey_ + "] " + description + ":" + std::to_string(currentValue) + "/" +
                 (targetLimit_ ? std::to_string(*targetLimit_) : std::string()));
}

void Tracker::TrackWithoutLimit(const std::string& description) {
  analytics_->Track(CpaAnalyticsEvent(eventKey_));
  eng::Log::Info("[CPA " + eventKey_ + "] " + description);
}

int CpaEventsService::MaxCompletedLevel() { return eng::PlayerPrefs::GetInt(kMaxCompletedLevel, 0); }
int CpaEventsService::AdImpressionsInt() { return eng::PlayerPrefs::GetInt(kAdImpressionsInt, 0); }
int CpaEventsService::AdImpressionsRwd() { return eng::PlayerPrefs::GetInt(kAdImpressionsRwd, 0); }

CpaEventsService::CpaEventsService(IAnalyticsService* analyticsService, const std::vector<CpaEvent>& cpaEvents) {
  for (const CpaEvent& rule : cpaEvents) {
    try {
      eventTrackers_.push_back(Build(analyticsService, rule));
    } catch (const std::exception& e) {
      analyticsService->Track(TolvaneExceptionEvent("Failure while setup CPA event tracker @ " + rule.type, e.what()));
      // The placeholder keeps trackers in step with the rules, one for one and in the same order.
      eventTrackers_.push_back(std::make_unique<Noop>(analyticsService));
    }
  }
  // Lets a newly added rule fire for past progress: a level_count limit of 5 is met at once when
  // the stored level is 8.
  for (const auto& t : eventTrackers_) {
    t->OnLevelCompleted(MaxCompletedLevel());
    t->OnAdIntImpression(AdImpressionsInt());
    t->OnAdRwdImpression(AdImpressionsRwd());
  }
}

// Only a new highest level counts, so replaying level 5 after level 7 notifies no tracker, not
// even a level_completed one. The counter starts at 0, so levels below 1 are ignored.
void CpaEventsService::TrackLevelComplete(int level) {
  if (MaxCompletedLevel() >= level) return;
  eng::PlayerPrefs::SetInt(kMaxCompletedLevel, level);
  for (const auto& t : eventTrackers_) t->OnLevelCompleted(level);
}

// The total is stored before the trackers see it. Advert types other than these two change no
// counter.
void CpaEventsService::TrackAdImpression(AdType type) {
  if (type == AdType::Rewarded) {
    const int n = AdImpressionsRwd() + 1;
    eng::PlayerPrefs::SetInt(kAdImpressionsRwd, n);
    for (const auto& t : eventTrackers_) t->OnAdRwdImpression(n);
  } else if (type == AdType::Interstitial) {
    const int n = AdImpressionsInt() + 1;
    eng::PlayerPrefs::SetInt(kAdImpressionsInt, n);
    for (const auto& t : eventTrackers_) t->OnAdIntImpression(n);
  }
}

}  // namespace kit
