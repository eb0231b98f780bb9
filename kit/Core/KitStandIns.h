#pragma once
// The outside services the kit's start-up brings up, as stand-ins that end
// their start-up step at once: adverts, the purchase service, user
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
