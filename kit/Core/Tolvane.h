#pragma once
// The publisher kit's single entry point: a component on one object of the
// preload scene that brings the kit's services up one step per frame, and a
// static facade through which the game and the kit's own services reach the
// logger, analytics, adverts, data, purchases and the main-thread
// dispatcher. Until the last step has run the services that need start-up
// answer "Tolvane is not initialized".
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "kit/Ads/AdsService.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/AppStore/AppStoreService.h"
#include "kit/Config/KitConfig.h"
#include "kit/Core/TolvaneBaseServices.h"
#include "kit/Data/DataService.h"
#include "kit/Lifecycle/Lifecycle.h"
#include "kit/Logger/ExceptionTracker.h"
#include "kit/Logger/LoggerService.h"
#include "kit/Pellory/Pellory.h"
#include "kit/Purchases/IAPService.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"
#include "kit/UserAcquisition/UAService.h"
#include "kit/Utils/KitUtils.h"

namespace kit {

// What the facade throws before start-up has ended.
class NotInitializedError : public std::logic_error {
 public:
  NotInitializedError() : std::logic_error("Tolvane is not initialized") {}
};

class Tolvane : public eng::MonoBehaviour {
 public:
  static constexpr char Version[] = "1.3.14-rc6";
  static constexpr float InitCheckInterval = 0.1f;
  static constexpr float PostInitDelay = 1.0f;
  static constexpr char LoggerOrigin[] = "Tolvane";

  // A game's hook into the start-up.
  class IExtension {
   public:
    virtual ~IExtension() = default;
    // Run and waited for before the platform client starts.
    virtual eng::Routine OnPreInit() = 0;
    virtual eng::Routine ShowDefaultConsentDialog() = 0;
  };

  // --- static facade ---------------------------------------------------------
  static ILoggerService& Logger();
  static LazyAnalyticsService& Analytics();
  static ILifecycleManager& LifecycleManager();
  // Empty before the first kit object.
  static AdsService* Ads();
  // Made on first use, on its own object kept across scene loads; the first
  // call must come from the main thread.
  static IThreadingService& Threading();
  static Tolvane& Instance();
  static IDataService& Data();
  static IUAService& UA();
  static IAppStoreService& AppStore();
  static IBuildInfoService& BuildInfoService();
  static IAPService& IAP();
  static bool Initialized();
  static bool IsDebugDevice();
  // Loads on first use; throws when the settings resource is missing.
  static const AppRegistrySettings& Settings();
  static const AppMarketConfig& CurrentAppMarketConfig();
  static bool IsAdsDisabled();
  static void DisableAds();
  static void EnableAds();
  // The platform client.
  static Pellory& Platform();

  // Forgets everything process-wide (tests).
  static void Reset();
  // The dispatcher tells when it goes.
  static void DispatcherDestroyed(TolvaneMainThreadDispatcher* d);

  // --- the kit object ----------------------------------------------------------
  // The game's hook (a component implementing IExtension), or empty.
  eng::Ref<eng::Behaviour> extension;

  void Awake() override;
  void OnDestroy() override;

  TolvaneExceptionTracker* exceptionTracker() const { return exceptionTracker_.get(); }
  TolvaneSessionTracker* sessionTracker() const { return sessionTracker_.get(); }
  AnalyticsService* analyticsService() const { return analyticsService_.get(); }
  float startTime() const { return startTime_; }

 private:
  eng::Routine Init();
  void InitBuildInfoService();
  void UpdateAnalyticsService();
  void OnPostInit();
  TolvaneBaseServices BaseServices();
  eng::Routine UpdateAdsService(TolvaneBaseServices services);
  void ValidateRemoteConfig();

  std::unique_ptr<kit::BuildInfoService> buildInfoService_;
  std::unique_ptr<DataService> dataService_;
  std::unique_ptr<UAService> uaService_;
  std::unique_ptr<AppStoreService> appStoreService_;
  std::shared_ptr<IAPServiceImpl> iapService_;
  std::shared_ptr<AnalyticsService> analyticsService_;
  eng::Ref<TolvaneExceptionTracker> exceptionTracker_;
  eng::Ref<TolvaneSessionTracker> sessionTracker_;
  float startTime_ = 0;
  bool started_ = false;
};

}  // namespace kit
