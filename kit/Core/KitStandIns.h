#pragma once
// The outside services the kit's start-up brings up, as stand-ins that end
// their start-up step at once: the purchase service, user acquisition and
// the app store.
// Each records what it was asked, so tests and scripted runs can read it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "kit/Ads/AdsService.h"
#include "kit/Config/KitConfig.h"
#include "kit/Core/ReplaceableContainer.h"
#include "kit/Data/DataService.h"
#include "kit/Logger/ExceptionTracker.h"
#include "kit/Pellory/Pellory.h"

namespace kit {

// --- purchases, user acquisition, store ---------------------------------------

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

}  // namespace kit
