#pragma once
// The advert service that really shows adverts through the mediation SDK,
// inside the rate-limited service and on top of the loader chain. Each show
// request writes its funnel events (level context, potential for
// interstitials, then start or no-fill), leaves its pending callback with the
// loaders, and the loaders' reload requests are answered by loading again.
#include <memory>

#include "kit/Ads/AdsLoaders.h"
#include "kit/Ads/AdsService.h"
#include "kit/Ads/ApplovinMaxConfig.h"

namespace kit {

class ApplovinMaxAdsService : public IAdsService {
 public:
  ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader, TolvaneBaseServices services,
                        std::shared_ptr<ApplovinMaxConfig> config);
  ~ApplovinMaxAdsService() override;

  void ShowBanner() override;
  void HideBanner() override;
  void ShowMrec() override;
  void HideMrec() override;
  void ShowInterstitial(const std::string& placementId, AdCallback action,
                        std::optional<LevelContext> levelContext) override;
  void ShowInterstitialForced(const std::string& placementId, AdCallback action,
                              std::optional<LevelContext> levelContext) override {
    ShowInterstitial(placementId, std::move(action), std::move(levelContext));
  }
  bool IsInterstitialReady() override;
  bool IsInterstitialReadyForShow() override { return IsInterstitialReady(); }
  void ShowRewardedAd(const std::string& placementId, AdCallback action,
                      std::optional<LevelContext> levelContext) override;
  bool IsRewardedAdReady() override;
  bool IsReady() override { return true; }

  // Runs the callback when there is one; what it throws goes no further.
  static void SafeInvoke(const AdCallback& action, bool result);

 private:
  void Log(const std::string& line) const;

  std::shared_ptr<IAdsLoader> adsLoader_;
  std::shared_ptr<ApplovinMaxConfig> applovinMaxConfig_;
  TolvaneBaseServices services_;
  int interstitialReloadId_ = 0, rewardedReloadId_ = 0;
};

}  // namespace kit
