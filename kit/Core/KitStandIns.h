#pragma once
// The outside services the kit's start-up brings up, as stand-ins that end
// their start-up step at once: analytics, adverts, the purchase service, user
// acquisition, the app store and exception tracking.
// Each records what it was asked, so tests and scripted runs can read it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "kit/Config/KitConfig.h"
#include "kit/Core/ReplaceableContainer.h"
#include "kit/Data/DataService.h"
#include "kit/Pellory/Pellory.h"

namespace kit {

// --- analytics ------------------------------------------------------------------

struct KitEvent {
  std::string name;
  std::map<std::string, std::string> parameters;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void TrackEvent(const KitEvent& event) = 0;
};

// The analytics service stand-in: keeps every tracked event.
class AnalyticsService : public IAnalyticsService {
 public:
  std::vector<KitEvent> tracked;
  void TrackEvent(const KitEvent& event) override { tracked.push_back(event); }
};

// The same object for the whole run: keeps events until the real service is
// handed over, then replays them to it in order.
class LazyAnalyticsService : public IAnalyticsService {
 public:
  void TrackEvent(const KitEvent& event) override;
  void Initialize(std::shared_ptr<IAnalyticsService> service);
  IAnalyticsService* service() const { return service_.get(); }
  const std::vector<KitEvent>& pending() const { return pending_; }

 private:
  std::shared_ptr<IAnalyticsService> service_;
  std::vector<KitEvent> pending_;
};

// --- adverts ----------------------------------------------------------------------

// The advert facade; its inner service is the part swapped when adverts are
// turned off for good or back on.
class AdsService : public ReplaceableContainer<std::string>::IListener {
 public:
  static constexpr char kDisabledKey[] = "TolvaneAdsDisabled";
  AdsService();
  void DisableAdsService();
  void EnableAdsService();
  bool IsAdsDisabled() const;
  // "disabled", "not ready" or "ready": the inner service in place.
  std::string InnerService() const { return inner_.GetItem(); }
  void SetReady();
  void OnItemReplaced(std::string, std::string) override {}

 private:
  ReplaceableContainer<std::string> inner_;
};

// --- purchases, user acquisition, store, exception tracking ------------------

class IAPService {
 public:
  bool started = false;
  int restoreRequests = 0;
  // The game's purchase glue starts it.
  void Start() { started = true; }
  void RestorePurchases() { ++restoreRequests; }
};

enum class CampaignType { CPI_CPM = 0, AD_ROAS = 1, IAP = 2, BLENDED = 3, CPA_CPE = 4, Unknown = 5, Organic = 6 };

class IUAService {
 public:
  virtual ~IUAService() = default;
  virtual CampaignType GetCampaignType() const = 0;
};

class UAService : public IUAService {
 public:
  CampaignType GetCampaignType() const override { return CampaignType::Organic; }
};

class IAppStoreService {
 public:
  virtual ~IAppStoreService() = default;
  virtual void ShowRateUsDialog() = 0;
};

class AppStoreService : public IAppStoreService {
 public:
  int rateUsRequests = 0;
  void ShowRateUsDialog() override { ++rateUsRequests; }
};

class TolvaneExceptionTracker : public eng::MonoBehaviour {
 public:
  bool enabled = false;
  void Init(int /*timeout*/, const std::vector<int32_t>& /*logLevels*/) { enabled = true; }
  void Disable() { enabled = false; }
};

}  // namespace kit
