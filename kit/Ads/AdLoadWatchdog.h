#pragma once
// A diagnostic loop that notices a stalled advert load cycle: an interstitial
// or rewarded advert that is not ready although nothing loads, retries or
// shows it. It reports each format once, as an error with the network state,
// and repairs nothing.
#include <memory>
#include <set>

#include "engine/core/Routine.h"
#include "kit/Ads/AdsLoaders.h"
#include "kit/Ads/AdsService.h"
#include "kit/Lifecycle/Lifecycle.h"

namespace kit {

class AdLoadWatchdog : public IDisposable, public std::enable_shared_from_this<AdLoadWatchdog> {
 public:
  static constexpr char AdLoadWatcherPrefix[] = "AdLoadWatchdog";

  // Registered with the kit's lifecycle, which disposes it with the kit object.
  static std::shared_ptr<AdLoadWatchdog> Create(int cooldown, std::shared_ptr<IAdsService> adsService,
                                                std::shared_ptr<IAdsLoader> adsLoader,
                                                std::shared_ptr<ApplovinMaxConfig> config,
                                                TolvaneBaseServices services);
  // Starts the loop on the main thread and returns at once.
  void StartUpdateTask();
  void ProcessAdsState();
  void Dispose() override { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  const std::set<AdType>& reportedAds() const { return reportedAds_; }

  AdLoadWatchdog(int cooldown, std::shared_ptr<IAdsService> adsService, std::shared_ptr<IAdsLoader> adsLoader,
                 std::shared_ptr<ApplovinMaxConfig> config, TolvaneBaseServices services);

 private:
  static eng::Routine Loop(std::shared_ptr<AdLoadWatchdog> self);
  void Check(AdType type, bool enabled, bool loading, bool waiting, bool showing, bool ready, const char* what);

  int cooldown_;
  std::shared_ptr<IAdsService> adsService_;
  std::shared_ptr<IAdsLoader> adsLoader_;
  std::shared_ptr<ApplovinMaxConfig> config_;
  TolvaneBaseServices services_;
  bool cancelled_ = false;
  std::set<AdType> reportedAds_;
};

}  // namespace kit
