/*
 * Three loaders wrap one another: the quality guard calls the bidder, the bidder calls the
 * mediation loader, and that one calls the advert SDK. The first load of a format with a bid
 * request goes out as a bid; its answer, good or bad, is attached to the advert unit and then
 * starts the mediation load. SDK events are passed to the main thread through weak pointers, where
 * they update the loading flags, the retry counts and the callback of the show in progress. A
 * failed load, a finished show and a blocked advert lead to a reload event, which asks for the
 * next load.
 */
#include "kit/Ads/AdsLoaders.h"

#include <algorithm>
#include <cstdio>

#include "kit/Ads/AdsService.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/Core/Tolvane.h"
#include "kit/Logger/LoggerService.h"
#include "kit/StandIns/OutsideSdks.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"

namespace kit {

namespace {

constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;

// Puts a comma in front of each part but the first: "a" and "b" give "a,b", and an empty list
// gives an empty text.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
  return out;
}

std::string ErrorText(int code, const std::string& message) { return std::to_string(code) + ":" + message; }

}  // namespace

// --- the mediation loader ---------------------------------------------------------------------

ApplovinMaxAdsLoader::ApplovinMaxAdsLoader(TolvaneBaseServices services, std::shared_ptr<ApplovinMaxConfig> config)
    : services_(std::move(services)), config_(std::move(config)) {}

// Wraps f as an SDK event handler that copies the arguments and runs f on the main thread. The
// argument types appear just in the return type, so callers have to spell them out.
template <class... A, class F>
std::function<void(A...)> ApplovinMaxAdsLoader::OnMain(F f) {
  // A weak pointer keeps the subscription from holding the loader alive; an event that arrives
  // after the loader is gone does nothing. The loader has to be owned by a shared pointer, or this
  // pointer is empty from the start.
  std::weak_ptr<ApplovinMaxAdsLoader> weak = weak_from_this();
  // Held as a plain pointer, so the threading service has to outlive the handlers.
  IThreadingService* main = services_.Threading;
  return [weak, main, f](A... args) {
    main->ExecuteOnMainThread([weak, f, args...] {
      if (auto self = weak.lock()) f(*self, args...);
    });
  };
}

// Subscribes to the four interstitial events and keeps their ids for removal. A second call would
// subscribe again, and each event would then be handled twice.
void ApplovinMaxAdsLoader::InitializeInterstitial() {
  MaxFormatEvents& e = Sdks().max->interstitial;
  const int loaded = e.loaded.Add(
      OnMain<std::string, AdInfo>([](ApplovinMaxAdsLoader& l, const std::string&, const AdInfo&) {
        l.OnInterstitialAdLoadedEvent();
      }));
  const int failed = e.loadFailed.Add(
      OnMain<std::string, AdErrorInfo>([](ApplovinMaxAdsLoader& l, const std::string&, const AdErrorInfo&) {
        l.OnInterstitialAdLoadFailedEvent();
      }));
  const int display = e.displayFailed.Add(OnMain<std::string, AdErrorInfo, AdInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const AdErrorInfo&, const AdInfo&) {
        l.OnInterstitialAdDisplayFailedEvent();
      }));
  const int hidden = e.hidden.Add(OnMain<std::string, AdInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const AdInfo& info) { l.OnInterstitialAdHiddenEvent(info); }));
  // The removal step holds the SDK object itself, so the ids go back to the object that issued
  // them.
  std::shared_ptr<MaxSdkStandIn> max = Sdks().max;
  unsubscribe_.push_back([max, loaded, failed, display, hidden] {
    max->interstitial.loaded.Remove(loaded);
    max->interstitial.loadFailed.Remove(failed);
    max->interstitial.displayFailed.Remove(display);
    max->interstitial.hidden.Remove(hidden);
  });
}

// Has one event more than the interstitial: the reward arrives separately and is kept in the
// context until the advert is hidden.
void ApplovinMaxAdsLoader::InitializeRewarded() {
  MaxFormatEvents& e = Sdks().max->rewarded;
  const int loaded = e.loaded.Add(OnMain<std::string, AdInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const AdInfo&) { l.OnRewardedAdLoadedEvent(); }));
  const int failed = e.loadFailed.Add(OnMain<std::string, AdErrorInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const AdErrorInfo&) { l.OnRewardedAdLoadFailedEvent(); }));
  const int display = e.displayFailed.Add(OnMain<std::string, AdErrorInfo, AdInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const AdErrorInfo&, const AdInfo&) {
        l.OnRewardedAdDisplayFailedEvent();
      }));
  const int hidden = e.hidden.Add(OnMain<std::string, AdInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const AdInfo& info) { l.OnRewardedAdHiddenEvent(info); }));
  const int reward = e.receivedReward.Add(OnMain<std::string, MaxReward, AdInfo>(
      [](ApplovinMaxAdsLoader& l, const std::string&, const MaxReward& r, const AdInfo& info) {
        l.OnRewardedAdReceivedRewardEvent(r, info);
      }));
  std::shared_ptr<MaxSdkStandIn> max = Sdks().max;
  unsubscribe_.push_back([max, loaded, failed, display, hidden, reward] {
    max->rewarded.loaded.Remove(loaded);
    max->rewarded.loadFailed.Remove(failed);
    max->rewarded.displayFailed.Remove(display);
    max->rewarded.hidden.Remove(hidden);
    max->rewarded.receivedReward.Remove(reward);
  });
}

void ApplovinMaxAdsLoader::Unsubscribe() {
  std::vector<std::function<void()>> all;
  // The list is emptied before the steps run, so a second call finds nothing to remove.
  all.swap(unsubscribe_);
  for (auto& u : all) u();
}

// Called directly when no bid is sent, or from the bid's answer handlers, so the request is
// tracked when the mediation SDK is really asked.
void ApplovinMaxAdsLoader::CreateBanner() {
  MaxSdkStandIn& max = *Sdks().max;
  max.CreateBanner(config_->ADUnitBanner(), "BottomCenter");
  max.SetBannerBackgroundColor(config_->ADUnitBanner(), 0, 0, 0, 0);
  services_.Analytics->Track(AdRequestEvent(AdType::Banner));
}

void ApplovinMaxAdsLoader::CreateMrec() {
  Sdks().max->CreateMRec(config_->ADUnitMrec(), "Centered");
  services_.Analytics->Track(AdRequestEvent(AdType::MRec));
}

void ApplovinMaxAdsLoader::LoadInterstitial() {
  // Raised before the SDK is called, so an answer that comes at once still finds the flag set and
  // can clear it. The loaded and load-failed handlers lower it.
  isLoadingInterstitial_ = true;
  Sdks().max->LoadInterstitial(config_->ADUnitInterstitial());
  services_.Analytics->Track(AdRequestEvent(AdType::Interstitial));
}

void ApplovinMaxAdsLoader::LoadRewarded() {
  isLoadingRewarded_ = true;
  Sdks().max->LoadRewardedAd(config_->ADUnitRewarded());
  services_.Analytics->Track(AdRequestEvent(AdType::Rewarded));
}

// Ends the pause after a failed load; the guard also calls it for a blocked advert. The waiting
// flag drops first, so a listener that starts a load from the event does not find the loader still
// waiting.
void ApplovinMaxAdsLoader::InvokeInterstitialReload() {
  isWaitingToStartLoadInterstitial_ = false;
  interstitialReload_.Raise();
}

void ApplovinMaxAdsLoader::InvokeRewardedReload() {
  isWaitingToStartLoadRewarded_ = false;
  rewardedReload_.Raise();
}

// This setter and the three after it differ in the first argument, the text that tells the SDK
// which format the parameter belongs to.
void ApplovinMaxAdsLoader::SetBannerLocalExtraParameter(const std::string& u, const std::string& k,
                                                        const std::string& v) {
  Sdks().max->SetLocalExtraParameter("Banner", u, k, v);
}
void ApplovinMaxAdsLoader::SetMRecLocalExtraParameter(const std::string& u, const std::string& k,
                                                      const std::string& v) {
  Sdks().max->SetLocalExtraParameter("MRec", u, k, v);
}
void ApplovinMaxAdsLoader::SetInterstitialLocalExtraParameter(const std::string& u, const std::string& k,
                                                              const std::string& v) {
  Sdks().max->SetLocalExtraParameter("Interstitial", u, k, v);
}
void ApplovinMaxAdsLoader::SetRewardedAdLocalExtraParameter(const std::string& u, const std::string& k,
                                                            const std::string& v) {
  Sdks().max->SetLocalExtraParameter("RewardedAd", u, k, v);
}

// Schedules action after a growing delay. retryCount refers to the format's counter in the
// context, which a successful load sets back to 0.
void ApplovinMaxAdsLoader::OnAdLoadFailure(int& retryCount, const char* actionName,
                                           void (ApplovinMaxAdsLoader::*action)()) {
  ++retryCount;
  // The delay doubles with each failure in a row: the first waits 2 seconds, then 4, 8, 16 and 32.
  // The cap of 5 holds it at 32 from the fifth failure on.
  const float delay = static_cast<float>(1 << std::min(5, retryCount));
  char buf[128];
  std::snprintf(buf, sizeof buf, "Ad load failed. Calling %s in %.2fs", actionName, static_cast<double>(delay));
  services_.Logger->LogWarning(kOrigin, buf);
  // The retry may come due up to 32 seconds later; if the loader is gone by then, it is dropped.
  std::weak_ptr<ApplovinMaxAdsLoader> weak = weak_from_this();
  services_.Threading->ExecuteOnMainThread(
      [weak, action] {
        if (auto self = weak.lock()) ((*self).*action)();
      },
      delay);
}

void ApplovinMaxAdsLoader::OnInterstitialAdLoadedEvent() {
  isLoadingInterstitial_ = false;
  context_.InterstitialRetryCount = 0;
}

void ApplovinMaxAdsLoader::OnInterstitialAdLoadFailedEvent() {
  isLoadingInterstitial_ = false;
  // Covers the gap between the failed load and its retry, when nothing is loading. Without it
  // AdLoadWatchdog would take the pause for a stalled cycle.
  isWaitingToStartLoadInterstitial_ = true;
  OnAdLoadFailure(context_.InterstitialRetryCount, "InvokeInterstitialReload",
                  &ApplovinMaxAdsLoader::InvokeInterstitialReload);
}

// A failed show uses up the advert, so a reload is asked for at once, without the delay of a
// failed load.
void ApplovinMaxAdsLoader::OnInterstitialAdDisplayFailedEvent() {
  isWaitingToStartLoadInterstitial_ = false;
  interstitialReload_.Raise();
  // The caller of the show hears that nothing was shown, and nothing counts
  // as on screen any more.
  if (auto pending = std::exchange(context_.InterstitialInvalidationCallback, nullptr)) pending(false);
}

void ApplovinMaxAdsLoader::OnInterstitialAdHiddenEvent(const AdInfo& info) {
  // Tracked first, because a listener or the callback may start another show and replace the
  // placement id in the context.
  services_.Analytics->Track(AdShownEvent(AdType::Interstitial, context_.LastInterstitialPlacementId, true, info));
  isWaitingToStartLoadInterstitial_ = false;
  interstitialReload_.Raise();
  // The exchange empties the stored callback before calling it. It therefore runs once, and a new
  // callback stored from inside it is not wiped afterwards.
  if (auto pending = std::exchange(context_.InterstitialInvalidationCallback, nullptr)) pending(true);
}

void ApplovinMaxAdsLoader::OnRewardedAdLoadedEvent() {
  isLoadingRewarded_ = false;
  context_.RewardedRetryCount = 0;
}

void ApplovinMaxAdsLoader::OnRewardedAdLoadFailedEvent() {
  isLoadingRewarded_ = false;
  isWaitingToStartLoadRewarded_ = true;
  OnAdLoadFailure(context_.RewardedRetryCount, "InvokeRewardedReload", &ApplovinMaxAdsLoader::InvokeRewardedReload);
}

void ApplovinMaxAdsLoader::OnRewardedAdReceivedRewardEvent(const MaxReward& reward, const AdInfo& info) {
  services_.Analytics->Track(AdRewardCompleteEvent(AdType::Rewarded, context_.LastRewardedPlacementId, info));
  // Kept but not yet reported to the caller; the hidden handler turns it into the result of the
  // show.
  context_.Reward = reward;
}

// Closes a rewarded show: the caller hears true if a reward was stored before the advert was
// hidden, and false if the player left without one.
void ApplovinMaxAdsLoader::OnRewardedAdHiddenEvent(const AdInfo& info) {
  const bool earned = context_.Reward.has_value();
  services_.Analytics->Track(AdShownEvent(AdType::Rewarded, context_.LastRewardedPlacementId, earned, info));
  if (auto pending = std::exchange(context_.RewardedInvalidationCallback, nullptr)) pending(earned);
  // Cleared after the callback, which can still read the reward, and before the reload, so the
  // next advert starts without one.
  context_.Reward.reset();
  isWaitingToStartLoadRewarded_ = false;
  rewardedReload_.Raise();
}

void ApplovinMaxAdsLoader::OnRewardedAdDisplayFailedEvent() {
  isWaitingToStartLoadRewarded_ = false;
  rewardedReload_.Raise();
  // Reported as not earned, whatever the reason for the failure.
  if (auto pending = std::exchange(context_.RewardedInvalidationCallback, nullptr)) pending(false);
}

// --- bidding ------------------------------------------------------------------------------------

AmazonAdsLoader::AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> inner, TolvaneBaseServices services,
                                 std::shared_ptr<ApplovinMaxConfig> config)
    : inner_(std::move(inner)), services_(std::move(services)), config_(std::move(config)) {
  // With bidding disabled the SDK is not touched, and loads pass straight through to the inner
  // loader.
  if (!Enabled()) return;
  // A failed start of the bidding SDK is logged and goes no further, so the mediation loader can
  // still be used.
  try {
    AmazonStandIn& aps = *Sdks().amazon;
    aps.Initialize(config_->AmazonAppId());
    if (Tolvane::IsDebugDevice()) {
      aps.EnableLogging(true);
      aps.EnableTesting(true);
    }
    aps.SetMediationNetwork("MAX");
    aps.SetMRAIDSupportedVersions({"1.0", "2.0", "3.0"});
    aps.SetMRAIDPolicy("CUSTOM");
  } catch (const std::exception& e) {
    services_.Logger->LogError(kOrigin, "Amazon initialization failure", &e);
  }
}

// Does the same hop as the mediation loader's OnMain, but the handler takes an argument of any
// type, so one helper serves both the bid response and the bid error.
template <class F>
auto AmazonAdsLoader::OnMain(F f) {
  // The bid's answer comes on the bidding SDK's thread.
  std::weak_ptr<AmazonAdsLoader> weak = weak_from_this();
  IThreadingService* main = services_.Threading;
  return [weak, main, f](auto answer) {
    main->ExecuteOnMainThread([weak, f, answer] {
      if (auto self = weak.lock()) f(*self, answer);
    });
  };
}

// Returns true once the bid request is out, and its answer then starts the mediation load. On an
// exception it returns false and the caller goes to the inner loader itself. request must hold a
// value, which the callers check first.
bool AmazonAdsLoader::Send(std::optional<BidRequest>& request, bool& sent) {
  try {
    Sdks().amazon->LoadAd(request->kind, request->width, request->height, request->slot, request->onSuccess,
                          request->onFailure);
    // Set after the call has returned, so a request that threw stays unsent and is tried again at
    // the next load.
    sent = true;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void AmazonAdsLoader::InitializeBanner() {
  // The tablet size needs both a tablet and a configured tablet slot; a tablet without such a slot
  // uses the phone slot and the phone size.
  const bool tablet = Sdks().max->IsTablet() && !config_->ADUnitAmazonBannerTablet().empty();
  const std::string slot = tablet ? config_->ADUnitAmazonBannerTablet() : config_->ADUnitAmazonBannerMobile();
  const int w = tablet ? AmazonTabletBannerWidth : AmazonPhoneBannerWidth;
  const int h = tablet ? AmazonTabletBannerHeight : AmazonPhoneBannerHeight;
  if (Enabled() && !slot.empty()) {
    try {
      const std::string unit = config_->ADUnitBanner();
      // Built here but not sent; CreateBanner sends it. The handlers copy the unit id, because
      // they run long after this method has returned.
      bannerAdRequest_ = BidRequest{
          "Banner", w, h, slot,
          OnMain([unit](AmazonAdsLoader& l, const ApsAdResponse& r) {
            l.services_.Logger->Log(kOrigin, "APS Banner success [" + r.pricePoint + "]");
            // The answer is attached before the banner is created, so the mediation request can
            // take the bid into account.
            l.inner_->SetBannerLocalExtraParameter(unit, AmazonAdResponseKey, r.ToString());
            l.inner_->CreateBanner();
          }),
          OnMain([unit](AmazonAdsLoader& l, const ApsAdError& e) {
            l.services_.Logger->LogWarning(kOrigin, "APS Banner failed [" + ErrorText(e.code, e.message) + "]");
            // A lost bid still leads to a banner: the mediation SDK gets the error in place of a
            // response.
            l.inner_->SetBannerLocalExtraParameter(unit, AmazonAdErrorKey, e.ToString());
            l.inner_->CreateBanner();
          })};
    } catch (const std::exception& e) {
      services_.Logger->LogError(kOrigin, "Unable to create Banner ad request", &e);
    }
  }
  // Runs with or without a bid request, so a format that has no bidding slot is still set up.
  inner_->InitializeBanner();
}

void AmazonAdsLoader::InitializeMrec() {
  const std::string slot = config_->ADUnitAmazonMrec();
  if (Enabled() && !slot.empty()) {
    try {
      const std::string unit = config_->ADUnitMrec();
      // Asked for as a "Banner" of 300 x 250; the size is what sets it apart from the ordinary
      // banner request.
      mrecAdRequest_ = BidRequest{"Banner", 300, 250, slot,
                                  OnMain([unit](AmazonAdsLoader& l, const ApsAdResponse& r) {
                                    l.inner_->SetMRecLocalExtraParameter(unit, AmazonAdResponseKey, r.ToString());
                                    l.inner_->CreateMrec();
                                  }),
                                  OnMain([unit](AmazonAdsLoader& l, const ApsAdError& e) {
                                    l.inner_->SetMRecLocalExtraParameter(unit, AmazonAdErrorKey, e.ToString());
                                    l.inner_->CreateMrec();
                                  })};
    } catch (const std::exception& e) {
      services_.Logger->LogError(kOrigin, "Unable to create MREC ad request", &e);
    }
  }
  inner_->InitializeMrec();
}

void AmazonAdsLoader::InitializeInterstitial() {
  const std::string slot = config_->ADUnitAmazonInterstitial();
  if (Enabled() && !slot.empty()) {
    try {
      // The setting picks the kind of bid: a video request carries the video size, while a static
      // interstitial is sent with 0 x 0.
      const bool video = config_->AdConfig().adSlots.amazonVideoInterstitialEnabled;
      const std::string name = video ? "APS Video Interstitial" : "APS Static Interstitial";
      const std::string unit = config_->ADUnitInterstitial();
      interAdRequest_ = BidRequest{
          video ? "Video" : "Interstitial", video ? AmazonVideoWidth : 0, video ? AmazonVideoHeight : 0, slot,
          OnMain([unit, name](AmazonAdsLoader& l, const ApsAdResponse& r) {
            // The bid phase ends here, and LoadInterstitial below raises the inner loader's own
            // flag for the mediation phase.
            l.isLoadingInterstitial_ = false;
            l.services_.Logger->Log(kOrigin, name + " success [" + r.pricePoint + "]");
            l.inner_->SetInterstitialLocalExtraParameter(unit, AmazonAdResponseKey, r.ToString());
            l.inner_->LoadInterstitial();
          }),
          OnMain([unit, name](AmazonAdsLoader& l, const ApsAdError& e) {
            // Lowered on failure too, or the format would seem to wait for a bid that has already
            // been answered.
            l.isLoadingInterstitial_ = false;
            l.services_.Logger->LogWarning(kOrigin, name + " failed [" + ErrorText(e.code, e.message) + "]");
            l.inner_->SetInterstitialLocalExtraParameter(unit, AmazonAdErrorKey, e.ToString());
            l.inner_->LoadInterstitial();
          })};
    } catch (const std::exception& e) {
      services_.Logger->LogError(kOrigin, "Unable to create Interstitial ad request", &e);
    }
  }
  inner_->InitializeInterstitial();
}

void AmazonAdsLoader::InitializeRewarded() {
  const std::string slot = config_->ADUnitAmazonRewarded();
  if (Enabled() && !slot.empty()) {
    try {
      const std::string unit = config_->ADUnitRewarded();
      // Rewarded bids are requested as video at the video size, with no static choice as the
      // interstitial has.
      rewardAdRequest_ = BidRequest{
          "Video", AmazonVideoWidth, AmazonVideoHeight, slot,
          OnMain([unit](AmazonAdsLoader& l, const ApsAdResponse& r) {
            l.isLoadingRewarded_ = false;
            l.services_.Logger->Log(kOrigin, "APS Rewarded success [" + r.pricePoint + "]");
            l.inner_->SetRewardedAdLocalExtraParameter(unit, AmazonAdResponseKey, r.ToString());
            l.inner_->LoadRewarded();
          }),
          OnMain([unit](AmazonAdsLoader& l, const ApsAdError& e) {
            l.isLoadingRewarded_ = false;
            l.services_.Logger->LogWarning(kOrigin, "APS Rewarded failed [" + ErrorText(e.code, e.message) + "]");
            l.inner_->SetRewardedAdLocalExtraParameter(unit, AmazonAdErrorKey, e.ToString());
            l.inner_->LoadRewarded();
          })};
    } catch (const std::exception& e) {
      services_.Logger->LogError(kOrigin, "Unable to create Rewarded ad request", &e);
    }
  }
  inner_->InitializeRewarded();
}

// The first call sends the bid and returns without a banner, which the answer creates later. Once
// the bid has gone out, further calls go straight to the inner loader, as they do when no request
// was built or the send failed.
void AmazonAdsLoader::CreateBanner() {
  if (bannerAdRequest_ && !bannerAdRequestInitialized_ && Send(bannerAdRequest_, bannerAdRequestInitialized_)) return;
  inner_->CreateBanner();
}

void AmazonAdsLoader::CreateMrec() {
  if (mrecAdRequest_ && !mrecAdRequestInitialized_ && Send(mrecAdRequest_, mrecAdRequestInitialized_)) return;
  inner_->CreateMrec();
}

// One bid is sent per loader: after a successful send the marker stays set, and later loads skip
// the bid.
void AmazonAdsLoader::LoadInterstitial() {
  if (interAdRequest_ && !interAdRequestInitialized_) {
    // Raised before sending, so the time spent waiting for the bid counts as loading. The answer
    // handlers lower it.
    isLoadingInterstitial_ = true;
    if (Send(interAdRequest_, interAdRequestInitialized_)) return;
    // A request that could not be sent must not leave the format waiting for an answer.
    isLoadingInterstitial_ = false;
  }
  inner_->LoadInterstitial();
}

void AmazonAdsLoader::LoadRewarded() {
  if (rewardAdRequest_ && !rewardAdRequestInitialized_) {
    isLoadingRewarded_ = true;
    if (Send(rewardAdRequest_, rewardAdRequestInitialized_)) return;
    // Lowered because no answer will come; the mediation load below takes over.
    isLoadingRewarded_ = false;
  }
  inner_->LoadRewarded();
}

// --- the quality guard ----------------------------------------------------------------------------

AppHarbrAdsLoader::AppHarbrAdsLoader(std::shared_ptr<AmazonAdsLoader> inner, TolvaneBaseServices services,
                                     std::shared_ptr<ApplovinMaxConfig> config)
    : impl_(std::move(inner)), services_(std::move(services)), config_(std::move(config)) {}

// Adds a handler pair for one format. The guard's events are shared by both formats, so a handler
// also hears the other format's incidents and drops them by comparing formats.
void AppHarbrAdsLoader::Subscribe(AppHarbrAdFormat format) {
  std::weak_ptr<AppHarbrAdsLoader> weak = weak_from_this();
  IThreadingService* main = services_.Threading;
  // Kept from the first subscription on, so RemoveGuard takes the handlers off the same object
  // that issued their ids.
  if (!guard_) guard_ = Sdks().appHarbr;
  AppHarbrStandIn& guard = *guard_;
  // The flag beside the id says which event it belongs to: true for blocked, false for analyzed.
  subscriptions_.emplace_back(true, guard.adBlocked.Add([weak, main, format](AppHarbrIncident incident) {
    main->ExecuteOnMainThread([weak, format, incident] {
      if (auto self = weak.lock()) self->OnAdBlocked(incident, format);
    });
  }));
  subscriptions_.emplace_back(false, guard.adAnalyzed.Add([weak, main, format](AppHarbrIncident incident) {
    main->ExecuteOnMainThread([weak, format, incident] {
      if (auto self = weak.lock()) self->OnAdAnalyzed(incident, format);
    });
  }));
}

void AppHarbrAdsLoader::RemoveGuard() {
  // Besides skipping needless work, this protects the next line: guard_ is set before the first
  // subscription is stored, so a filled list means there is a guard.
  if (subscriptions_.empty()) return;
  AppHarbrStandIn& guard = *guard_;
  for (auto [blocked, id] : subscriptions_) (blocked ? guard.adBlocked : guard.adAnalyzed).Remove(id);
  subscriptions_.clear();
}

void AppHarbrAdsLoader::InitializeInterstitial() {
  // Subscribed before the inner loaders are set up, so the guard's handlers are in place before
  // their first load.
  if (Enabled()) Subscribe(AppHarbrAdFormat::Interstitial);
  impl_->InitializeInterstitial();
}

void AppHarbrAdsLoader::InitializeRewarded() {
  if (Enabled()) Subscribe(AppHarbrAdFormat::Rewarded);
  impl_->InitializeRewarded();
}

void AppHarbrAdsLoader::LoadInterstitial() {
  // The unit is put under watch before its load starts, so the guard knows of it when the advert
  // arrives.
  if (Enabled()) Sdks().appHarbr->Watch(config_->ADUnitInterstitial());
  impl_->LoadInterstitial();
}

void AppHarbrAdsLoader::LoadRewarded() {
  if (Enabled()) Sdks().appHarbr->Watch(config_->ADUnitRewarded());
  impl_->LoadRewarded();
}

// Answers a blocked advert with a reload, but only for a limited run of blocks, so a source of bad
// adverts cannot keep the loader reloading without end.
void AppHarbrAdsLoader::OnAdBlocked(const AppHarbrIncident& incident, AppHarbrAdFormat format) {
  if (incident.format != format) return;
  const bool inter = format == AppHarbrAdFormat::Interstitial;
  int& count = inter ? interstitialSeqBlockCount_ : rewardedSeqBlockCount_;
  // Two interstitials in a row may be replaced, but one rewarded advert. For interstitials, the
  // first block makes the count 1 and the second makes it 2, each with a reload; the third finds 2
  // >= 2 and is just logged.
  const int limit = inter ? 2 : 1;
  const std::string fmt = "Format: " + ToString(incident.format) + " | ";
  const std::string net = "Network: " + incident.network + " | ";
  const std::string reasons = Join(incident.reasons);
  // This reason means an advert was closed by force: it is logged, but neither counted nor
  // tracked, and it causes no reload.
  if (std::find(incident.reasons.begin(), incident.reasons.end(), "APP_EXPERIENCE_FORCE_CLOSE_AD") !=
      incident.reasons.end()) {
    services_.Logger->LogWarning(kOrigin, "AppHarbr ad force closed | " + fmt + net + "Creative: " + incident.creativeId);
    return;
  }
  if (count >= limit) {
    services_.Logger->LogWarning(kOrigin, "AppHarbr ad block ignored | Sequential block count: " +
                                              std::to_string(count) + " | " + fmt + net +
                                              "Creative: " + incident.creativeId + " | Reason: " + reasons);
    return;
  }
  services_.Logger->LogWarning(kOrigin, "AppHarbr ad blocked " + fmt + net + "Creative: " + incident.creativeId +
                                            " | Reasons: " + reasons);
  services_.Analytics->Track(AdLoadBlockEvent(incident.network, static_cast<int32_t>(incident.format),
                                              incident.creativeId, incident.adUnitId, reasons));
  // Counted before the reload, so listeners that run inside it already see the new count.
  ++count;
  if (inter)
    InvokeInterstitialReload();
  else
    InvokeRewardedReload();
}

// An analyzed advert of the same format ends the run of blocks, and the full number of reloads is
// available again.
void AppHarbrAdsLoader::OnAdAnalyzed(const AppHarbrIncident& incident, AppHarbrAdFormat format) {
  if (incident.format != format) return;
  (format == AppHarbrAdFormat::Interstitial ? interstitialSeqBlockCount_ : rewardedSeqBlockCount_) = 0;
}

}  // namespace kit
