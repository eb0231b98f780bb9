/*
 * Shows adverts through the MAX SDK and turns each full-screen request into events, a log trail
 * and an answer for the caller. Loading is left to the loader stack, whose reload signals this
 * service answers by asking for the next advert. The two sides share the loader's context, which
 * holds the wanted banner and MREC state, the last placements and the pending callbacks. A
 * full-screen show therefore fills the context first and calls the SDK afterwards.
 */
#include "kit/Ads/ApplovinMaxAdsService.h"

#include "kit/Analytics/AnalyticsService.h"
#include "kit/Logger/LoggerService.h"
#include "kit/StandIns/OutsideSdks.h"

namespace kit {

ApplovinMaxAdsService::ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader, TolvaneBaseServices services,
                                             std::shared_ptr<ApplovinMaxConfig> config)
    : adsLoader_(std::move(adsLoader)), applovinMaxConfig_(std::move(config)), services_(std::move(services)) {
  // The handlers capture a plain this, so their ids are kept for the destructor to remove them.
  // The member adsLoader_ is used because the parameter has been moved from.
  interstitialReloadId_ = adsLoader_->OnInterstitialReloadRequired().Add([this] {
    Log("Reloading interstitial");
    adsLoader_->LoadInterstitial();
  });
  rewardedReloadId_ = adsLoader_->OnRewardedReloadRequired().Add([this] {
    Log("Reloading rewarded");
    adsLoader_->LoadRewarded();
  });
}

// The loader is shared and can outlive this service; a handler left behind would then run on a
// destroyed object.
ApplovinMaxAdsService::~ApplovinMaxAdsService() {
  adsLoader_->OnInterstitialReloadRequired().Remove(interstitialReloadId_);
  adsLoader_->OnRewardedReloadRequired().Remove(rewardedReloadId_);
}

void ApplovinMaxAdsService::Log(const std::string& line) const {
  services_.Logger->Log(AdsServiceConfig::LoggerOrigin, line);
}

// An empty action is ignored, so callers may leave the callback out.
void ApplovinMaxAdsService::SafeInvoke(const AdCallback& action, bool result) {
  if (!action) return;
  try {
    action(result);
  } catch (...) {
    // The caller's failure is the caller's: the advert flow goes on.
  }
}

void ApplovinMaxAdsService::ShowBanner() {
  if (!applovinMaxConfig_->BannerEnabled()) return;
  // Records the wish in the shared context before the SDK call; a disabled slot returns earlier
  // and leaves the flag unchanged.
  adsLoader_->Context().BannerShown = true;
  Sdks().max->ShowBanner(applovinMaxConfig_->ADUnitBanner());
}

// Unlike showing, hiding does not check whether the slot is enabled, so the flag is cleared in
// either case.
void ApplovinMaxAdsService::HideBanner() {
  adsLoader_->Context().BannerShown = false;
  Sdks().max->HideBanner(applovinMaxConfig_->ADUnitBanner());
}

void ApplovinMaxAdsService::ShowMrec() {
  if (!applovinMaxConfig_->MrecEnabled()) return;
  adsLoader_->Context().MrecShown = true;
  Sdks().max->ShowMRec(applovinMaxConfig_->ADUnitMrec());
}

void ApplovinMaxAdsService::HideMrec() {
  adsLoader_->Context().MrecShown = false;
  Sdks().max->HideMRec(applovinMaxConfig_->ADUnitMrec());
}

bool ApplovinMaxAdsService::IsInterstitialReady() {
  const std::string unit = applovinMaxConfig_->ADUnitInterstitial();
  // An empty unit id counts as not ready, and the SDK is not asked about it.
  return !unit.empty() && Sdks().max->IsInterstitialReady(unit);
}

bool ApplovinMaxAdsService::IsRewardedAdReady() {
  const std::string unit = applovinMaxConfig_->ADUnitRewarded();
  return !unit.empty() && Sdks().max->IsRewardedAdReady(unit);
}

void ApplovinMaxAdsService::ShowInterstitial(const std::string& placementId, AdCallback action,
                                             std::optional<LevelContext> levelContext) {
  Log("ShowInterstitial requested [" + placementId + "]");
  services_.Analytics->Track(ShowAdsLevelContextEvent(AdType::Interstitial, levelContext));
  // Tracked before any check, so disabled and unfilled requests count as potential shows too; the
  // no-fill event below is kept for an enabled slot without a ready advert.
  services_.Analytics->Track(AdPotentialEvent(AdType::Interstitial, placementId, levelContext));
  if (!applovinMaxConfig_->InterEnabled()) {
    Log("Interstitial disabled [" + placementId + "]");
  } else if (!IsInterstitialReady()) {
    Log("Interstitial not ready [" + placementId + "]");
    services_.Analytics->Track(AdNoFillEvent(AdType::Interstitial, placementId));
  } else {
    Log("ShowInterstitial ready [" + placementId + "]");
    AdsLoaderContext& ctx = adsLoader_->Context();
    // Stored before ShowInterstitial so that an answer raised during that call finds it. The
    // wrapper itself is never empty, even if action is; SafeInvoke handles that case.
    ctx.InterstitialInvalidationCallback = [action](bool shown) { SafeInvoke(action, shown); };
    const std::string unit = applovinMaxConfig_->ADUnitInterstitial();
    services_.Analytics->Track(AdStartEvent(AdType::Interstitial, placementId, unit));
    ctx.LastInterstitialPlacementId = placementId;
    Sdks().max->ShowInterstitial(unit, placementId);
    // Returning here keeps the false answer below for requests that were not passed to the SDK.
    return;
  }
  SafeInvoke(action, false);
}

// Follows the interstitial path, but the stored callback receives whether the reward was earned
// rather than whether the advert was shown, and no potential event is tracked.
void ApplovinMaxAdsService::ShowRewardedAd(const std::string& placementId, AdCallback action,
                                           std::optional<LevelContext> levelContext) {
  Log("ShowRewardedAd requested [" + placementId + "]");
  services_.Analytics->Track(ShowAdsLevelContextEvent(AdType::Rewarded, levelContext));
  if (!applovinMaxConfig_->RewardEnabled()) {
    Log("Rewarded disabled [" + placementId + "]");
  } else if (!IsRewardedAdReady()) {
    Log("Rewarded not ready [" + placementId + "]");
    services_.Analytics->Track(AdNoFillEvent(AdType::Rewarded, placementId));
  } else {
    Log("ShowRewardedAd ready [" + placementId + "]");
    AdsLoaderContext& ctx = adsLoader_->Context();
    ctx.RewardedInvalidationCallback = [action](bool earned) { SafeInvoke(action, earned); };
    const std::string unit = applovinMaxConfig_->ADUnitRewarded();
    services_.Analytics->Track(AdStartEvent(AdType::Rewarded, placementId, unit));
    // The placement and the callback must both be in the context before the SDK is called.
    ctx.LastRewardedPlacementId = placementId;
    Sdks().max->ShowRewardedAd(unit, placementId);
    return;
  }
  SafeInvoke(action, false);
}

}  // namespace kit
