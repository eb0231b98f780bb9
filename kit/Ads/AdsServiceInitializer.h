#pragma once
// The advert step of the kit's start-up: the advert-quality guard, the
// consent step (with its default-consent fall-back), then the advert chain
// (loaders, mediation service, rate limits, the optional load watchdog), the
// mediation SDK's start and the ad units; the ready service goes into the
// facade at the end. The start-up waits only until the consent step has
// handed over. Every SDK answer is posted to the kit's dispatcher first.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "kit/Ads/AdsLoaders.h"
#include "kit/Ads/AdsService.h"
#include "kit/Ads/ApplovinMaxConfig.h"
#include "kit/Config/KitConfig.h"
#include "kit/Core/TolvaneBaseServices.h"
#include "kit/StandIns/AdSdks.h"

namespace kit {

class RateLimitedAdsService;
class AdLoadWatchdog;
struct AdsChain;

struct AdsServiceInitializerContext {
  TolvaneBaseServices Services;
  kit::AdsService* AdsService = nullptr;
  kit::AppMarketConfig AppMarketConfig;
};

class AdsServiceInitializer : public std::enable_shared_from_this<AdsServiceInitializer> {
 public:
  static constexpr char ZERO_IDFA[] = "00000000-0000-0000-0000-000000000000";
  static constexpr float kConsentCheckInterval = 0.1f;

  explicit AdsServiceInitializer(const AdsServiceInitializerContext& context);

  // Sets `service` to the facade at once; the routine is the step itself.
  eng::Routine Initialize(IAdsService*& service);

  void InitAppHarbr();
  void InitCmp();
  void OnConsentInfoUpdated(const std::optional<UmpFormError>& consentError);
  void OnConsentFormClosed(const std::optional<UmpFormError>& formError);
  void ShowDefaultConsentDialog(const std::string& reason);
  void SetConsentStatus(bool granted);
  void InitAdsService();
  void InitMaxSdk(std::shared_ptr<RateLimitedAdsService> adsService, std::shared_ptr<IAdsLoader> adsLoader,
                  std::shared_ptr<ApplovinMaxConfig> config);
  void OnMaxSdkInitialized(const MaxSdkConfiguration& sdkConfiguration, std::shared_ptr<RateLimitedAdsService> adsService,
                           std::shared_ptr<IAdsLoader> adsLoader, std::shared_ptr<ApplovinMaxConfig> config);
  void InitMaxSdkAdUnits(std::shared_ptr<RateLimitedAdsService> adsService, std::shared_ptr<IAdsLoader> adsLoader,
                         std::shared_ptr<ApplovinMaxConfig> config);
  void InitFacebookAudienceNetwork() {}

  bool cmpComplete() const { return cmpComplete_; }
  const std::shared_ptr<AdLoadWatchdog>& adLoadWatchdog() const { return adLoadWatchdog_; }

 private:
  static eng::Routine DoInitialize(std::shared_ptr<AdsServiceInitializer> self);
  static eng::Routine DefaultDialog(std::shared_ptr<AdsServiceInitializer> self, std::string reason);
  static eng::Routine ConsentStatusRoutine(bool granted);
  // An SDK answer, posted to the main thread; dropped once this initializer is gone.
  template <class F>
  auto OnMain(F f);

  TolvaneBaseServices services_;
  kit::AdsService* adsService_;
  kit::AppMarketConfig appMarketConfig_;
  std::shared_ptr<AdLoadWatchdog> adLoadWatchdog_;
  std::shared_ptr<AdsChain> chain_;
  bool cmpComplete_ = false;
  float appHarbrStart_ = 0;
};

struct AdsServiceInitializerFactory {
  static std::shared_ptr<AdsServiceInitializer> Create(const AdsServiceInitializerContext& context);
};

}  // namespace kit
