#pragma once
// Which advert formats are on (the remote advert configuration, read afresh
// at every question) and which ad units and bidding slots to use (the store
// settings shipped with the game); and the listener that turns the mediation
// SDK's per-format callbacks into the kit's advert analytics events.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Config/KitConfig.h"
#include "kit/Core/TolvaneBaseServices.h"

namespace kit {

class IDataService;
class MaxSdkStandIn;

class ApplovinMaxConfig {
 public:
  ApplovinMaxConfig(IDataService* dataService, AppMarketConfig appMarketConfig)
      : dataService_(dataService), appMarketConfig_(std::move(appMarketConfig)) {}

  bool BannerEnabled() const;
  bool MrecEnabled() const;
  bool InterEnabled() const;
  bool RewardEnabled() const;
  bool ShowMediationDebugger() const;
  std::string ADUnitBanner() const { return appMarketConfig_.applovin.adUnitBanner; }
  std::string ADUnitInterstitial() const { return appMarketConfig_.applovin.adUnitInterstitial; }
  std::string ADUnitRewarded() const { return appMarketConfig_.applovin.adUnitRewarded; }
  std::string ADUnitMrec() const { return appMarketConfig_.applovin.adUnitMrec; }
  std::string AmazonAppId() const { return appMarketConfig_.amazon.appId; }
  std::string ADUnitAmazonBannerMobile() const { return appMarketConfig_.amazon.bannerMobile; }
  std::string ADUnitAmazonBannerTablet() const { return appMarketConfig_.amazon.bannerTablet; }
  std::string ADUnitAmazonMrec() const { return appMarketConfig_.amazon.mrec; }
  std::string ADUnitAmazonInterstitial() const;
  std::string ADUnitAmazonRewarded() const { return appMarketConfig_.amazon.rewarded; }
  kit::AdConfig AdConfig() const;

 private:
  IDataService* dataService_;
  AppMarketConfig appMarketConfig_;
};

// The SDK's callbacks reach these handlers on the main thread: each
// subscription posts to the kit's dispatcher first.
class ApplovinMaxCallbackListener {
 public:
  // Subscribes the sixteen handlers; what it returns unsubscribes them again.
  static std::function<void()> Init(TolvaneBaseServices services);

  static void OnAdRevenuePaidEvent(const TolvaneBaseServices& services, AdType type, const std::string& adUnitId,
                                   const AdInfo& adInfo);
  static void OnAdLoadedEvent(const TolvaneBaseServices& services, AdType type, const std::string& adUnitId,
                              const AdInfo& adInfo);
  static void OnAdLoadFailedEvent(const TolvaneBaseServices& services, AdType type, const std::string& adUnitId,
                                  const AdErrorInfo& errorInfo);
  static void OnAdReviewCreativeIdGeneratedEvent(const TolvaneBaseServices& services, const std::string& adUnitId,
                                                 const std::string& creativeId, const AdInfo& adInfo, AdType type);
  // The formats loaded at least once in this process.
  static std::set<AdType> FirstLoadedAds();
  static void Reset();  // tests
};

}  // namespace kit
