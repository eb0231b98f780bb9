/*
 * Wakes after each cooldown and reports an advert format that is enabled, not ready and has
 * nothing under way to make it ready. Create builds and registers the object, StartUpdateTask puts
 * the loop on the main thread, and each round asks the loader and the service for their state.
 * Dispose just sets a flag, and the loop ends when it sees it.
 */
#include "kit/Ads/AdLoadWatchdog.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/services/Device.h"
#include "kit/Core/Tolvane.h"
#include "kit/Logger/LoggerService.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"

namespace kit {

AdLoadWatchdog::AdLoadWatchdog(int cooldown, std::shared_ptr<IAdsService> adsService,
                               std::shared_ptr<IAdsLoader> adsLoader, std::shared_ptr<ApplovinMaxConfig> config,
                               TolvaneBaseServices services)
    : cooldown_(cooldown), adsService_(std::move(adsService)), adsLoader_(std::move(adsLoader)),
      config_(std::move(config)), services_(std::move(services)) {}

std::shared_ptr<AdLoadWatchdog> AdLoadWatchdog::Create(int cooldown, std::shared_ptr<IAdsService> adsService,
                                                       std::shared_ptr<IAdsLoader> adsLoader,
                                                       std::shared_ptr<ApplovinMaxConfig> config,
                                                       TolvaneBaseServices services) {
  auto w = std::make_shared<AdLoadWatchdog>(cooldown, std::move(adsService), std::move(adsLoader), std::move(config),
                                            std::move(services));
  Tolvane::LifecycleManager().AddDisposable(w);
  return w;
}

void AdLoadWatchdog::StartUpdateTask() {
  // shared_from_this needs an object already held by a shared pointer, as Create makes it. The
  // loop's copy keeps the watchdog alive until it is cancelled.
  std::shared_ptr<AdLoadWatchdog> self = shared_from_this();
  services_.Threading->ExecuteOnMainThread(std::function<eng::Routine()>([self] { return Loop(self); }));
}

// Static, with self taken by value: the coroutine's frame owns its own reference, which outlasts
// the lambda that started it.
eng::Routine AdLoadWatchdog::Loop(std::shared_ptr<AdLoadWatchdog> self) {
  while (!self->cancelled_) {
    const double until = eng::Engine::Current().time().realtimeSinceStartup + self->cooldown_;
    // Cancelling also ends the wait, so a disposed watchdog does not sit out its cooldown.
    co_await eng::Wait::Until([&self, until] {
      return self->cancelled_ || eng::Engine::Current().time().realtimeSinceStartup >= until;
    });
    if (self->cancelled_) break;
    // A round that throws is logged and the loop carries on with the next.
    try {
      self->ProcessAdsState();
    } catch (const std::exception& e) {
      self->services_.Logger->LogError(AdLoadWatcherPrefix, std::string("exception in update task ") + e.what());
    }
  }
}

void AdLoadWatchdog::ProcessAdsState() {
  AdsLoaderContext& ctx = adsLoader_->Context();
  // A stored invalidation callback stands for an advert on screen; the loader empties it when the
  // advert is hidden or fails to display.
  Check(AdType::Interstitial, config_->InterEnabled(), adsLoader_->IsLoadingInterstitial(),
        adsLoader_->IsWaitingToStartLoadInterstitial(), static_cast<bool>(ctx.InterstitialInvalidationCallback),
        adsService_->IsInterstitialReady(), "Interstitial");
  Check(AdType::Rewarded, config_->RewardEnabled(), adsLoader_->IsLoadingRewarded(),
        adsLoader_->IsWaitingToStartLoadRewarded(), static_cast<bool>(ctx.RewardedInvalidationCallback),
        adsService_->IsRewardedAdReady(), "Rewarded");
}

void AdLoadWatchdog::Check(AdType type, bool enabled, bool loading, bool waiting, bool showing, bool ready,
                           const char* what) {
  if (!enabled || reportedAds_.count(type) || loading || waiting || showing || ready) return;
  const std::string message = std::string(what) + " not ready but not loading or showing, internet status [" +
                              eng::ToString(eng::Device::internetReachability()) + "]";
  const std::runtime_error error(message);
  services_.Logger->LogError(AdLoadWatcherPrefix, message, &error);
  // Recorded after the log call, so a report that throws is tried again next round.
  reportedAds_.insert(type);
}

}  // namespace kit
