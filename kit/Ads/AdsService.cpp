/*
 * Decides which advert service answers the game and how often interstitials may appear. AdsService
 * holds one replaceable service in container_: a no-op until a real one is supplied, or a disabled
 * one when the saved setting says so. RateLimitedAdsService wraps a real service, checks the time
 * limits before an interstitial and records the time when a show succeeds. Those times live in a
 * shared object, because the callbacks that update them may run after the wrapper is gone.
 */
#include "kit/Ads/AdsService.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/Settings.h"
#include "kit/Data/DataService.h"
#include "kit/Lifecycle/Lifecycle.h"
#include "kit/Logger/LoggerService.h"

namespace kit {

namespace {

constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;

// Callers may pass an empty callback; calling an empty std::function would throw.
void Answer(const AdCallback& action, bool result) {
  if (action) action(result);
}

// Formats for the log with two decimals, so 59.5 becomes "59.50".
std::string F2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

// Answers before returning, so callers get their result without any advert being shown.
void NoopAdsService::ShowInterstitial(const std::string&, AdCallback action, std::optional<LevelContext>) {
  Answer(action, false);
}
void NoopAdsService::ShowInterstitialForced(const std::string&, AdCallback action, std::optional<LevelContext>) {
  Answer(action, false);
}
void NoopAdsService::ShowRewardedAd(const std::string&, AdCallback action, std::optional<LevelContext>) {
  Answer(action, false);
}
void DisabledAdsService::ShowInterstitial(const std::string&, AdCallback action, std::optional<LevelContext>) {
  Answer(action, false);
}
void DisabledAdsService::ShowInterstitialForced(const std::string&, AdCallback action, std::optional<LevelContext>) {
  Answer(action, false);
}
void DisabledAdsService::ShowRewardedAd(const std::string&, AdCallback action, std::optional<LevelContext>) {
  Answer(action, false);
}

// --- the ready service ------------------------------------------------------------------------

RateLimitedAdsService::RateLimitedAdsService(std::shared_ptr<IAdsService> impl, TolvaneBaseServices services)
    : impl_(std::move(impl)), services_(std::move(services)) {}

// Called from callbacks that do not capture this, so it has to stay static.
float RateLimitedAdsService::GetSecondsSinceStart() {
  return static_cast<float>(eng::Engine::Current().time().realtimeSinceStartup);
}

// A failed show leaves the old time in place and so does not delay the next interstitial.
void RateLimitedAdsService::RegisterInterstitial(bool result) {
  if (result) times_->lastInterstitialPerformedAt = GetSecondsSinceStart();
}

void RateLimitedAdsService::RegisterRewarded(bool result) {
  if (result) times_->lastRewardedPerformedAt = GetSecondsSinceStart();
}

// The first limit that applies decides and is the only one logged.
bool RateLimitedAdsService::CanShowInterstitial() {
  const float now = GetSecondsSinceStart();
  const AdConfig config = services_.Data->AdConfig();
  const Times& t = *times_;
  std::string refused;
  if (now < static_cast<float>(config.skipAfterAppStart)) {
    refused = "Interstitial rate-limited | skipAfterAppStart: " + std::to_string(config.skipAfterAppStart) +
              " | Seconds since start: " + F2(now);
  } else if (now - t.lastInterstitialPerformedAt < static_cast<float>(config.skipAfterAnyInterstitial)) {
    refused = "Interstitial rate-limited | skipAfterAnyInterstitial: " +
              std::to_string(config.skipAfterAnyInterstitial) +
              " | Seconds since inter: " + F2(now - t.lastInterstitialPerformedAt) + " | Seconds since start: " +
              F2(now) + " | Last inter at: " + F2(t.lastInterstitialPerformedAt);
  } else if (now - t.lastRewardedPerformedAt < static_cast<float>(config.skipAfterAnyRewarded)) {
    refused = "Interstitial rate-limited | skipAfterAnyRewarded: " + std::to_string(config.skipAfterAnyRewarded) +
              " | Seconds since reward: " + F2(now - t.lastRewardedPerformedAt) + " | Seconds since start: " +
              F2(now) + " | Last rewarded at: " + F2(t.lastRewardedPerformedAt);
  }
  if (!refused.empty()) {
    services_.Logger->Log(kOrigin, refused);
    return false;
  }
  // Reached only when no time limit applies; the wrapped service then has the last word.
  return impl_->IsInterstitialReady();
}

AdCallback RateLimitedAdsService::WrapInterstitial(AdCallback action) {
  // Captures the shared times, not this. The time is stored before the caller is told, so a new
  // request made inside the action already meets the updated limit.
  return [times = times_, action = std::move(action)](bool shown) {
    if (shown) times->lastInterstitialPerformedAt = GetSecondsSinceStart();
    Answer(action, shown);
  };
}

void RateLimitedAdsService::ShowInterstitial(const std::string& id, AdCallback action,
                                             std::optional<LevelContext> ctx) {
  if (!CanShowInterstitial()) {
    Answer(action, false);
    return;
  }
  impl_->ShowInterstitial(id, WrapInterstitial(std::move(action)), std::move(ctx));
}

// Skips the limits and the readiness check, but a successful show still restarts the interstitial
// limit.
void RateLimitedAdsService::ShowInterstitialForced(const std::string& id, AdCallback action,
                                                   std::optional<LevelContext> ctx) {
  impl_->ShowInterstitial(id, WrapInterstitial(std::move(action)), std::move(ctx));
}

// Asks for readiness first, so a refusal is not logged when there is no advert to show anyway.
bool RateLimitedAdsService::IsInterstitialReadyForShow() {
  return impl_->IsInterstitialReady() && CanShowInterstitial();
}

// Rewarded adverts are not limited themselves. An earned reward holds back later interstitials;
// closing without one does not.
void RateLimitedAdsService::ShowRewardedAd(const std::string& id, AdCallback action,
                                           std::optional<LevelContext> ctx) {
  impl_->ShowRewardedAd(
      id,
      [times = times_, action = std::move(action)](bool earned) {
        if (earned) times->lastRewardedPerformedAt = GetSecondsSinceStart();
        Answer(action, earned);
      },
      std::move(ctx));
}

// --- the facade -------------------------------------------------------------------------------

AdsService::AdsService()
    : container_(IsPermanentlyDisabled() ? std::shared_ptr<IAdsService>(std::make_shared<DisabledAdsService>())
                                         : std::make_shared<NoopAdsService>(),
                 this) {}

AdsService::~AdsService() { DisposeChain(); }

// Reads only the saved setting, no members, so the constructor can call it while container_ is
// still being built.
bool AdsService::IsPermanentlyDisabled() const { return eng::PlayerPrefs::GetInt(kDisabledKey, 0) == 1; }

// Hiding comes first, because after the swap Item() no longer reaches the service that shows the
// adverts.
void AdsService::DisableAdsService() {
  Item()->HideBanner();
  Item()->HideMrec();
  container_.ReplaceItem(std::make_shared<DisabledAdsService>());
  eng::PlayerPrefs::SetInt(kDisabledKey, 1);
  eng::PlayerPrefs::Save();
}

// Swaps the container directly: ReplaceService would ignore the call while the key is still saved.
void AdsService::EnableAdsService() {
  container_.ReplaceItem(std::make_shared<NoopAdsService>());
  eng::PlayerPrefs::DeleteKey(kDisabledKey);
  eng::PlayerPrefs::Save();
}

// While adverts are disabled the new service is dropped, so a late setup cannot bring them back.
void AdsService::ReplaceService(std::shared_ptr<IAdsService> service) {
  if (IsPermanentlyDisabled()) return;
  container_.ReplaceItem(std::move(service));
}

// Only the no-op placeholder counts as uninitialised; an empty container reports true.
bool AdsService::IsInitialized() const {
  return !container_.item || !dynamic_cast<NoopAdsService*>(container_.item.get());
}

// Replays banner and MREC requests made before the real service arrived. Other replacements carry
// nothing over.
void AdsService::OnItemReplaced(std::shared_ptr<IAdsService> oldItem, std::shared_ptr<IAdsService> newItem) {
  auto* noop = dynamic_cast<NoopAdsService*>(oldItem.get());
  if (!noop || !newItem) return;
  if (noop->BannerShown) newItem->ShowBanner();
  if (noop->MrecShown) newItem->ShowMrec();
}

// The old chain is disposed before the new one is stored, so the two are never held here together.
void AdsService::SetChain(std::shared_ptr<IDisposable> chain) {
  DisposeChain();
  chain_ = std::move(chain);
}

void AdsService::DisposeChain() {
  if (!chain_) return;
  // Emptying chain_ before Dispose makes a nested call return at once, while old keeps the object
  // alive until Dispose ends.
  std::shared_ptr<IDisposable> old = std::move(chain_);
  chain_.reset();
  old->Dispose();
}

}  // namespace kit
