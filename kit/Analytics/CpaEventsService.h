#pragma once
// Cost-per-action milestones sent to Adjust: one tracker per remote rule,
// three lifetime counters of the installation (highest completed level,
// interstitial and rewarded impressions) and a sent-once flag per event key,
// all in the settings store. Count rules fire once per installation; the
// others at every matching occurrence and once at every launch.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Analytics/AnalyticsEvents.h"
#include "kit/Config/KitConfig.h"

namespace kit {

class IAnalyticsService;

struct CpaAnalyticsEvent : AnalyticsEvent<CpaAnalyticsEvent> {
  explicit CpaAnalyticsEvent(std::string key) : EventKey(std::move(key)) {}
  std::string EventKey;
  KIT_EVENT_NAME(CpaAnalyticsEvent)
};

// Sends the rule's Adjust event, without revenue.
class CpaAnalyticsEventHandler : public AnalyticsEventHandler<CpaAnalyticsEvent>,
                                 public IAdjustEventHandler<CpaAnalyticsEvent> {
 public:
  void TrackAdjustEvent(const CpaAnalyticsEvent& e, AnalyticsContext& c) override;
  std::string ToString() const override { return "CpaAnalyticsEventHandler"; }
};

class CpaEventsService {
 public:
  struct CpaEventDefinition {
    static constexpr char EventLevelCount[] = "level_count";
    static constexpr char EventAdIntCount[] = "ad_int_count";
    static constexpr char EventAdRwdCount[] = "ad_rwd_count";
    static constexpr char EventLevelCompleted[] = "level_completed";
    static constexpr char EventAdIntImpression[] = "ad_int_impression";
    static constexpr char EventAdRwdImpression[] = "ad_rwd_impression";
  };

  class CpaEventTracker {
   public:
    CpaEventTracker(IAnalyticsService* analytics, std::string eventKey, std::optional<int> targetLimit);
    virtual ~CpaEventTracker() = default;
    virtual void OnLevelCompleted(int /*maxLevel*/) {}
    virtual void OnAdIntImpression(int /*totalCount*/) {}
    virtual void OnAdRwdImpression(int /*totalCount*/) {}
    bool EventTracked() const;
    void SetEventTracked(bool tracked);
    const std::string& eventKey() const { return eventKey_; }

   protected:
    void TrackWithLimit(int currentValue, const std::string& description);
    void TrackWithoutLimit(const std::string& description);

   private:
    IAnalyticsService* analytics_;
    std::string eventKey_;
    std::optional<int> targetLimit_;
  };

  // Builds the trackers and catches each up with the stored counters.
  CpaEventsService(IAnalyticsService* analyticsService, const std::vector<CpaEvent>& cpaEvents);

  void TrackLevelComplete(int level);
  void TrackAdImpression(AdType type);

  static int MaxCompletedLevel();
  static int AdImpressionsInt();
  static int AdImpressionsRwd();
  const std::vector<std::unique_ptr<CpaEventTracker>>& trackers() const { return eventTrackers_; }

 private:
  std::vector<std::unique_ptr<CpaEventTracker>> eventTrackers_;
};

}  // namespace kit
