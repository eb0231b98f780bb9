/*
 * Runs the advert start-up as a chain of asynchronous hand-overs: consent leads to building the
 * loader stack, that leads to starting the MAX SDK, and its answer leads to the ad units and the
 * swap in the facade. Each consent path shown here ends in InitAdsService, which sets the flag
 * that the start-up routine polls; the SDK and ad unit work may still go on after that routine has
 * ended. SDK answers and routines go through the main-thread dispatcher, and the queued work holds
 * a shared pointer to the initializer when it needs it. What one round has subscribed is gathered
 * in an AdsChain owned jointly with the facade, so switching adverts off can undo it.
 */
#include "kit/Ads/AdsServiceInitializer.h"

#include <cstdio>
#include <stdexcept>

#include "kit/Ads/AdLoadWatchdog.h"
#include "kit/Ads/ApplovinMaxAdsService.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/Analytics/FirebaseEventBuilder.h"
#include "kit/Analytics/SystemLoadTracking.h"
#include "kit/Core/Tolvane.h"
#include "kit/Data/DataService.h"
#include "kit/Lifecycle/Lifecycle.h"
#include "kit/Logger/LoggerService.h"
#include "kit/StandIns/OutsideSdks.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"
#include "kit/Utils/KitUtils.h"

namespace kit {

namespace {

constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;

// Formats with a fixed number of decimals, rounding rather than cutting: 3.46 gives "3.46" with
// two decimals and "3" with none. The buffer holds 31 characters and the terminator; longer text
// would be cut by snprintf.
std::string Fixed(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

}  // namespace

// What one advert chain holds beyond the ready service: its loaders with
// their SDK subscriptions, the callback listener's subscriptions and the
// watchdog. Disposing it leaves nothing of it answering SDK events.
struct AdsChain : IDisposable {
  // The outermost loader of the stack, the same object that the ad service calls.
  std::shared_ptr<IAdsLoader> loader;
  std::function<void()> removeListener;
  // Stays empty when the MAX SDK was already running, because no start-up subscription is made
  // then.
  std::function<void()> removeInitListener;
  // Null when the watchdog is switched off in the advert configuration.
  std::shared_ptr<AdLoadWatchdog> watchdog;
  void Dispose() override {
    if (loader) loader->Unsubscribe();
    // std::exchange empties each remover before it runs, so a second Dispose does not remove the
    // same subscription twice.
    if (auto r = std::exchange(removeListener, nullptr)) r();
    if (auto r = std::exchange(removeInitListener, nullptr)) r();
    if (watchdog) watchdog->Dispose();
  }
};

AdsServiceInitializer::AdsServiceInitializer(const AdsServiceInitializerContext& context)
    : services_(context.Services), adsService_(context.AdsService), appMarketConfig_(context.AppMarketConfig) {}

// The initializer must be owned by a shared_ptr, because its steps call shared_from_this; on a
// plain stack object that would throw std::bad_weak_ptr.
std::shared_ptr<AdsServiceInitializer> AdsServiceInitializerFactory::Create(const AdsServiceInitializerContext& c) {
  return std::make_shared<AdsServiceInitializer>(c);
}

template <class F>
auto AdsServiceInitializer::OnMain(F f) {
  // The answer may come after the start-up step has ended: it keeps the
  // initializer until it has run.
  std::shared_ptr<AdsServiceInitializer> self = shared_from_this();
  IThreadingService* main = services_.Threading;
  // The outer lambda runs wherever the SDK raises its answer and takes it by value, so the queued
  // inner lambda does not depend on the SDK's argument still existing. Captures are const in these
  // lambdas, so f must be callable as const.
  return [self, main, f](auto answer) { main->ExecuteOnMainThread([self, f, answer] { f(*self, answer); }); };
}

eng::Routine AdsServiceInitializer::Initialize(IAdsService*& service) {
  service = adsService_;
  return DoInitialize(shared_from_this());
}

// Static with a shared pointer parameter on purpose: parameters are copied into the coroutine
// frame, so the initializer lives as long as the suspended routine.
eng::Routine AdsServiceInitializer::DoInitialize(std::shared_ptr<AdsServiceInitializer> self) {
  // With adverts off for good, no consent request is made and no advert SDK is started from here.
  if (self->adsService_->IsPermanentlyDisabled()) {
    self->adsService_->DisableAdsService();
    co_return;
  }
  Sdks().ump->SetRaiseAdEventsOnUnityMainThread(true);
  self->InitAppHarbr();
  // InitCmp only begins the consent step, so the loop polls cmpComplete_ every 0.1 real seconds; a
  // consent step of one second costs about ten waits. The loop has no time limit, so any new
  // consent path must also reach InitAdsService.
  self->InitCmp();
  while (!self->cmpComplete_) co_await eng::Wait::SecondsRealtime(kConsentCheckInterval);
}

void AdsServiceInitializer::InitAppHarbr() {
  const AppHarbrConfig config = services_.Data->AdConfig().appHarbr;
  if (!config.enabled) return;
  // Must be taken before Initialize, since the answer reports it as the start of the load time.
  appHarbrStart_ = TimeUtils::GetSecondsSinceProcessStarted();
  // An empty key or an exception thrown by the call itself is logged here, and the start-up goes
  // on to consent. The later answer is not awaited; it reports its own error through the optional
  // string.
  try {
    if (config.apiKey.empty()) throw std::invalid_argument("AppHarbr apiKey is null or empty");
    Sdks().appHarbr->Initialize(
        "Max", config.apiKey, config.limitFullscreenAdsInSeconds, Tolvane::IsDebugDevice(),
        OnMain([](AdsServiceInitializer& self, const std::optional<std::string>& error) {
          if (error) {
            self.services_.Logger->LogError(kOrigin, "AppHarbr initialization failed: [" + *error + "]");
            return;
          }
          // One reading serves the log, the custom key and the event. With 3.46 seconds the log
          // shows "3.46s" and the key holds "3".
          const float done = TimeUtils::GetSecondsSinceProcessStarted();
          self.services_.Logger->Log(Tolvane::LoggerOrigin, "AppHarbr initialized @ " + Fixed(done, 2) + "s");
          self.services_.Logger->SetCustomKey("AppHarbr", Fixed(done, 0));
          self.services_.Analytics->Track(
              SubsystemLoadEvent("AppHarbr", Sdks().appHarbr->Version(), self.appHarbrStart_, done));
        }));
  } catch (const std::exception& e) {
    services_.Logger->LogError(kOrigin, "AppHarbr initialization failed", &e);
  }
}

void AdsServiceInitializer::InitCmp() {
  ILoggerService& log = *services_.Logger;
  const CmpConfig cmp = services_.Data->CmpConfig();
  if (!cmp.enabled) {
    log.Log(kOrigin, "CMP disabled");
    // The dialog routine is what goes on to InitAdsService and ends the start-up wait; the consent
    // value for Firebase travels in a separate routine that may finish later.
    ShowDefaultConsentDialog("configuration");
    SetConsentStatus(true);
    return;
  }
  log.Log(kOrigin, "CMP enabled");
  const std::string idfa = Tolvane::Platform().deviceIDFA;
  // A missing identifier alone does not skip the consent platform: with enabledForEmptyIdfa set,
  // the request below is still made.
  if ((idfa.empty() || idfa == ZERO_IDFA) && !cmp.enabledForEmptyIdfa) {
    log.LogWarning(kOrigin, "CMP disabled for an empty IDFA");
    ShowDefaultConsentDialog("empty IDFA");
    return;
  }
  services_.Analytics->Track(ConsentInitEvent("UMP"));
  Sdks().ump->RequestConsentInfoUpdate(false, OnMain([](AdsServiceInitializer& self,
                                                        const std::optional<UmpFormError>& error) {
                                         self.OnConsentInfoUpdated(error);
                                       }));
}

void AdsServiceInitializer::OnConsentInfoUpdated(const std::optional<UmpFormError>& consentError) {
  ILoggerService& log = *services_.Logger;
  // Without usable consent information the default dialog takes over, so the adverts still start,
  // while Firebase is told that consent was not granted.
  if (consentError) {
    log.LogWarning(kOrigin, "CMP error [" + std::to_string(consentError->code) + "/" + consentError->message + "]");
    services_.Analytics->Track(ConsentErrorEvent("generic", consentError->code));
    ShowDefaultConsentDialog("form error");
    SetConsentStatus(false);
    return;
  }
  const ConsentStatus status = Sdks().ump->ConsentStatus();
  log.Log(kOrigin, "CMP consent status : " + ToString(status));
  services_.Analytics->Track(ConsentStatusEvent(status));
  SystemLoadTracking::HandleConsentStatusUpdate(status);
  // Required continues in OnConsentFormClosed, Obtained needs no form and builds the chain at
  // once, and the other two states share the default dialog.
  switch (status) {
    case ConsentStatus::Required:
      Sdks().ump->LoadAndShowConsentFormIfRequired(
          OnMain([](AdsServiceInitializer& self, const std::optional<UmpFormError>& error) {
            self.OnConsentFormClosed(error);
          }));
      break;
    case ConsentStatus::Obtained:
      InitAdsService();
      break;
    case ConsentStatus::Unknown:
    case ConsentStatus::NotRequired:
      ShowDefaultConsentDialog("form status");
      SetConsentStatus(true);
      break;
  }
}

// An empty formError means that the form ended without failure. Both outcomes must call
// InitAdsService, or the start-up would keep polling; they differ in the events and in the value
// sent to Firebase.
void AdsServiceInitializer::OnConsentFormClosed(const std::optional<UmpFormError>& formError) {
  if (!formError) {
    services_.Logger->Log(kOrigin, "CMP consent granted");
    services_.Analytics->Track(ConsentGrantedEvent());
    InitAdsService();
    SetConsentStatus(true);
    return;
  }
  services_.Logger->LogWarning(kOrigin,
                               "CMP form error [" + std::to_string(formError->code) + "/" + formError->message + "]");
  services_.Analytics->Track(ConsentErrorEvent("form", formError->code));
  InitAdsService();
  SetConsentStatus(false);
}

eng::Routine AdsServiceInitializer::DefaultDialog(std::shared_ptr<AdsServiceInitializer> self, std::string reason) {
  // The dialog is optional: if the extension is null or does not implement this interface, the
  // cast gives null and the routine goes straight to InitAdsService.
  auto* extension = dynamic_cast<Tolvane::IExtension*>(self->services_.Extension.get());
  if (extension) {
    self->services_.Logger->Log(kOrigin, "CMP show default dialog : " + reason);
    self->services_.Analytics->Track(ConsentInitEvent("default"));
    co_await extension->ShowDefaultConsentDialog();
  }
  self->InitAdsService();
}

void AdsServiceInitializer::ShowDefaultConsentDialog(const std::string& reason) {
  std::shared_ptr<AdsServiceInitializer> self = shared_from_this();
  // The lambda is not a coroutine itself but calls one, so self and reason are copied into the
  // routine's frame and do not depend on the lambda's lifetime.
  services_.Threading->ExecuteOnMainThread(
      std::function<eng::Routine()>([self, reason] { return DefaultDialog(self, reason); }));
}

eng::Routine AdsServiceInitializer::ConsentStatusRoutine(bool granted) {
  // Consent may be settled before Firebase is ready, so the value is held in this routine until
  // then.
  co_await eng::Wait::Until([] { return FirebaseEventBuilder::FirebaseReady.load(); });
  Sdks().firebase->SetConsent(granted);
}

void AdsServiceInitializer::SetConsentStatus(bool granted) {
  services_.Threading->ExecuteOnMainThread(
      std::function<eng::Routine()>([granted] { return ConsentStatusRoutine(granted); }));
}

void AdsServiceInitializer::InitAdsService() {
  // Set before the check below, so that a call which finds the service already installed still
  // releases the start-up wait.
  cmpComplete_ = true;
  if (adsService_->IsInitialized()) {
    services_.Logger->LogWarning(kOrigin, "AdsService already initialized");
    return;
  }
  auto config = std::make_shared<ApplovinMaxConfig>(services_.Data, appMarketConfig_);
  // Each loader wraps the one before: AppHarbr around Amazon around MAX. The service, the chain
  // and the watchdog all receive the outermost one, so their calls enter through the whole stack.
  auto maxLoader = std::make_shared<ApplovinMaxAdsLoader>(services_, config);
  auto amazonLoader = std::make_shared<AmazonAdsLoader>(maxLoader, services_, config);
  auto appHarbrLoader = std::make_shared<AppHarbrAdsLoader>(amazonLoader, services_, config);
  auto maxService = std::make_shared<ApplovinMaxAdsService>(appHarbrLoader, services_, config);
  auto rateLimited = std::make_shared<RateLimitedAdsService>(maxService, services_);
  // A chain built before (adverts switched off and on again) stops answering
  // the SDKs before the new one subscribes.
  chain_ = std::make_shared<AdsChain>();
  chain_->loader = appHarbrLoader;
  // The facade shares this object, so the removers and the watchdog filled in afterwards are also
  // covered when it disposes the chain.
  adsService_->SetChain(chain_);
  const AdLoadWatchdogConfig watchdog = services_.Data->AdConfig().adLoadWatchdog;
  if (watchdog.enabled) {
    // Created here but not started; InitMaxSdkAdUnits starts it once the ad units have been set
    // up.
    adLoadWatchdog_ = AdLoadWatchdog::Create(watchdog.cooldown, rateLimited, appHarbrLoader, config, services_);
    chain_->watchdog = adLoadWatchdog_;
  }
  InitMaxSdk(rateLimited, appHarbrLoader, config);
}

void AdsServiceInitializer::InitMaxSdk(std::shared_ptr<RateLimitedAdsService> adsService,
                                       std::shared_ptr<IAdsLoader> adsLoader,
                                       std::shared_ptr<ApplovinMaxConfig> config) {
  SystemLoadTracking::ApplovinMaxInitStartTime = TimeUtils::GetSecondsSinceProcessStarted();
  MaxSdkStandIn& max = *Sdks().max;
  max.SetHasUserConsent(true);
  chain_->removeListener = ApplovinMaxCallbackListener::Init(services_);
  if (!max.IsInitialized()) {
    // The SDK answers long after the start-up step may have ended: the
    // subscription keeps the initializer until the chain is disposed.
    std::shared_ptr<AdsServiceInitializer> self = shared_from_this();
    IThreadingService* main = services_.Threading;
    std::shared_ptr<MaxSdkStandIn> sdk = Sdks().max;
    const int id = sdk->sdkInitialized.Add([self, main, adsService, adsLoader, config](MaxSdkConfiguration c) {
      main->ExecuteOnMainThread(
          [self, c, adsService, adsLoader, config] { self->OnMaxSdkInitialized(c, adsService, adsLoader, config); });
    });
    chain_->removeInitListener = [sdk, id] { sdk->sdkInitialized.Remove(id); };
  }
  // An SDK left running by an earlier round goes straight to the ad units. Otherwise the
  // subscription above has to come before InitializeSdk, so that even an immediate answer finds
  // its listener.
  if (max.IsInitialized())
    InitMaxSdkAdUnits(adsService, adsLoader, config);
  else
    max.InitializeSdk();
}

void AdsServiceInitializer::OnMaxSdkInitialized(const MaxSdkConfiguration& sdkConfiguration,
                                                std::shared_ptr<RateLimitedAdsService> adsService,
                                                std::shared_ptr<IAdsLoader> adsLoader,
                                                std::shared_ptr<ApplovinMaxConfig> config) {
  // Leaving here means that the rate-limited service is not installed and the watchdog is not
  // started. The start-up is not held up, because cmpComplete_ was set before the SDK was started.
  if (!sdkConfiguration.isSuccessfullyInitialized) {
    services_.Logger->LogError(kOrigin, "MaxSdk initialization failure");
    return;
  }
  services_.Logger->SetCustomKey("Country", sdkConfiguration.countryCode);
  services_.Analytics->Track(ApplovinMaxInitStatusEvent(Sdks().max->GetAvailableMediatedNetworks()));
  InitMaxSdkAdUnits(std::move(adsService), std::move(adsLoader), std::move(config));
}

void AdsServiceInitializer::InitMaxSdkAdUnits(std::shared_ptr<RateLimitedAdsService> adsService,
                                              std::shared_ptr<IAdsLoader> adsLoader,
                                              std::shared_ptr<ApplovinMaxConfig> config) {
  ILoggerService& log = *services_.Logger;
  // The slots are independent: with interstitials off, for example, one warning is logged and the
  // other enabled slots are still set up. Within a slot, initialization comes before the first
  // create or load.
  if (config->BannerEnabled()) {
    adsLoader->InitializeBanner();
    adsLoader->CreateBanner();
  } else {
    log.LogWarning(kOrigin, "AD Banner slot disabled");
  }
  if (config->MrecEnabled()) {
    adsLoader->InitializeMrec();
    adsLoader->CreateMrec();
  } else {
    log.LogWarning(kOrigin, "AD MREC slot disabled");
  }
  if (config->InterEnabled()) {
    adsLoader->InitializeInterstitial();
    adsLoader->LoadInterstitial();
  } else {
    log.LogWarning(kOrigin, "AD Interstitial slot disabled");
  }
  if (config->RewardEnabled()) {
    adsLoader->InitializeRewarded();
    adsLoader->LoadRewarded();
  } else {
    log.LogWarning(kOrigin, "AD Rewarded slot disabled");
  }
  // The swap waits until the enabled slots have been initialized and asked for their first
  // adverts; from here on the facade forwards to the rate-limited service.
  adsService_->ReplaceService(adsService);
  if (adLoadWatchdog_) adLoadWatchdog_->StartUpdateTask();
  if (Tolvane::IsDebugDevice() && config->ShowMediationDebugger()) Sdks().max->ShowMediationDebugger();
  const float now = TimeUtils::GetSecondsSinceProcessStarted();
  log.Log(Tolvane::LoggerOrigin, "AppLovin MAX initialized @ " + Fixed(now, 2) + "s");
  services_.Analytics->Track(
      SubsystemLoadEvent("AppLovinMax", Sdks().max->Version(), SystemLoadTracking::ApplovinMaxInitStartTime, now));
}

}  // namespace kit
