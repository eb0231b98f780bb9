/*
 * Answers which advert formats are on and which ad unit to ask for, and carries the mediation
 * SDK's callbacks over to analytics. Init attaches one lambda per format and callback kind; the
 * lambda posts to the main thread, where the matching static handler builds the event and tracks
 * it through the services. The formats that have already loaded are remembered in one process-wide
 * set behind a mutex, which the loaded handler, FirstLoadedAds and Reset share.
 */
#include "kit/Ads/ApplovinMaxConfig.h"

#include <cstdio>
#include <mutex>

#include "kit/Ads/AdsService.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/Data/DataService.h"
#include "kit/Logger/LoggerService.h"
#include "kit/StandIns/OutsideSdks.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"

namespace kit {

// The return type is written kit::AdConfig because inside the class the plain name means this
// method. dataService_ is not owned and has to outlive this object. Two questions in a row may be
// answered from different configurations.
kit::AdConfig ApplovinMaxConfig::AdConfig() const { return dataService_->AdConfig(); }
bool ApplovinMaxConfig::BannerEnabled() const { return AdConfig().adSlots.bannerEnabled; }
bool ApplovinMaxConfig::MrecEnabled() const { return AdConfig().adSlots.mrecEnabled; }
bool ApplovinMaxConfig::InterEnabled() const { return AdConfig().adSlots.interEnabled; }
bool ApplovinMaxConfig::RewardEnabled() const { return AdConfig().adSlots.rewardEnabled; }
bool ApplovinMaxConfig::ShowMediationDebugger() const { return AdConfig().maxSdkShowMediationDebugger; }

// The flag is read at the moment of the call, so the slot can change during a run: on gives
// interstitialVideo, off gives interstitialStatic.
std::string ApplovinMaxConfig::ADUnitAmazonInterstitial() const {
  return AdConfig().adSlots.amazonVideoInterstitialEnabled ? appMarketConfig_.amazon.interstitialVideo
                                                          : appMarketConfig_.amazon.interstitialStatic;
}

// --- the callback listener ----------------------------------------------------------------------

namespace {

struct FirstLoads {
  std::mutex mutex;
  std::set<AdType> types;
};
// A function-local static is built on first use, and the language makes that thread-safe, so a
// call during static initialisation also finds it ready.
FirstLoads& firstLoads() {
  static FirstLoads f;
  return f;
}

}  // namespace

// Returns a copy made under the lock, so the caller can walk it freely; later loads do not appear
// in it.
std::set<AdType> ApplovinMaxCallbackListener::FirstLoadedAds() {
  std::lock_guard lock(firstLoads().mutex);
  return firstLoads().types;
}

// After this the next load of a format counts as its first again and sends another
// AdFirstLoadEvent.
void ApplovinMaxCallbackListener::Reset() {
  std::lock_guard lock(firstLoads().mutex);
  firstLoads().types.clear();
}

std::function<void()> ApplovinMaxCallbackListener::Init(TolvaneBaseServices services) {
  std::shared_ptr<MaxSdkStandIn> max = Sdks().max;
  IThreadingService* main = services.Threading;
  std::vector<std::function<void()>> removes;
  const std::pair<MaxFormatEvents*, AdType> formats[] = {{&max->interstitial, AdType::Interstitial},
                                                         {&max->rewarded, AdType::Rewarded},
                                                         {&max->banner, AdType::Banner},
                                                         {&max->mrec, AdType::MRec}};
  // Row by row: revenue, loaded, load failed, creative id; each for the four formats.
  for (const auto& [events, boundType] : formats) {
    const AdType type = boundType;  // a lambda captures a variable, not a binding
    auto& ev = events->revenuePaid;
    const int id = ev.Add([main, services, type](std::string unit, AdInfo info) {
      // Unit and info are captured by value because the task may run after the SDK's callback has
      // returned.
      main->ExecuteOnMainThread([services, type, unit, info] { OnAdRevenuePaidEvent(services, type, unit, info); });
    });
    // ev refers to a member of the SDK object, not to the local table, so it stays valid after
    // Init returns as long as max is held.
    removes.push_back([&ev, id] { ev.Remove(id); });
  }
  for (const auto& [events, boundType] : formats) {
    const AdType type = boundType;  // a lambda captures a variable, not a binding
    auto& ev = events->loaded;
    const int id = ev.Add([main, services, type](std::string unit, AdInfo info) {
      main->ExecuteOnMainThread([services, type, unit, info] { OnAdLoadedEvent(services, type, unit, info); });
    });
    removes.push_back([&ev, id] { ev.Remove(id); });
  }
  for (const auto& [events, boundType] : formats) {
    const AdType type = boundType;  // a lambda captures a variable, not a binding
    auto& ev = events->loadFailed;
    const int id = ev.Add([main, services, type](std::string unit, AdErrorInfo error) {
      main->ExecuteOnMainThread([services, type, unit, error] { OnAdLoadFailedEvent(services, type, unit, error); });
    });
    removes.push_back([&ev, id] { ev.Remove(id); });
  }
  for (const auto& [events, boundType] : formats) {
    const AdType type = boundType;  // a lambda captures a variable, not a binding
    auto& ev = events->reviewCreativeId;
    const int id = ev.Add([main, services, type](std::string unit, std::string creative, AdInfo info) {
      main->ExecuteOnMainThread([services, type, unit, creative, info] {
        OnAdReviewCreativeIdGeneratedEvent(services, unit, creative, info, type);
      });
    });
    removes.push_back([&ev, id] { ev.Remove(id); });
  }
  // The stand-in is kept alive as long as its subscriptions can be removed.
  return [max, removes] {
    // This detaches the subscriptions only; tasks already handed to the dispatcher are not
    // recalled here.
    for (const auto& r : removes) r();
  };
}

void ApplovinMaxCallbackListener::OnAdRevenuePaidEvent(const TolvaneBaseServices& services, AdType type,
                                                       const std::string& adUnitId, const AdInfo& adInfo) {
  // Zero and negative revenue send no event: a revenue of 0 logs "Illegal revenue [0]" and
  // returns, while 0.01 is tracked.
  if (adInfo.revenue <= 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", adInfo.revenue);
    services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin, std::string("Illegal revenue [") + buf + "]");
    return;
  }
  services.Analytics->Track(AdRevenuePaidEvent(type, adUnitId, adInfo));
}

void ApplovinMaxCallbackListener::OnAdLoadedEvent(const TolvaneBaseServices& services, AdType type,
                                                  const std::string& adUnitId, const AdInfo& adInfo) {
  bool first;
  {
    // The lock covers the insert only. The mutex is not recursive, so tracking under it would
    // deadlock if a handler asked for FirstLoadedAds.
    std::lock_guard lock(firstLoads().mutex);
    first = firstLoads().types.insert(type).second;
  }
  // The first-load event goes out before the ordinary one. Two rewarded loads in a row give
  // AdFirstLoadEvent, AdLoadedEvent, AdLoadedEvent.
  if (first) services.Analytics->Track(AdFirstLoadEvent(type, adUnitId, adInfo));
  services.Analytics->Track(AdLoadedEvent(type, adUnitId, adInfo));
}

void ApplovinMaxCallbackListener::OnAdLoadFailedEvent(const TolvaneBaseServices& services, AdType type,
                                                      const std::string& adUnitId, const AdErrorInfo& errorInfo) {
  services.Analytics->Track(AdLoadFailedEvent(type, adUnitId, errorInfo));
}

void ApplovinMaxCallbackListener::OnAdReviewCreativeIdGeneratedEvent(const TolvaneBaseServices& services,
                                                                     const std::string& adUnitId,
                                                                     const std::string& creativeId, const AdInfo&,
                                                                     AdType type) {
  services.Analytics->Track(AdReviewCreativeIdGeneratedEvent(adUnitId, creativeId, type));
}

}  // namespace kit
