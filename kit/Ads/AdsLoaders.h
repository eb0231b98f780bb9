/*
 * Declares one loader interface and three implementations stacked by ownership: AppHarbrAdsLoader
 * holds an AmazonAdsLoader, which holds an ApplovinMaxAdsLoader. The stack is therefore built from
 * the inside out, while calls enter at the guard and travel inward. The layers share one
 * AdsLoaderContext and one pair of reload events, both stored in the innermost loader, so it makes
 * no difference through which layer they are reached. Teardown runs inward too, with the guard
 * removed before Unsubscribe reaches the loaders beneath.
 */
#pragma once
// The loaders keep the mediation SDK's advert units loaded. Three decorators
// behind one interface, outermost first: the advert-quality guard (reloads
// blocked adverts), bidding (one bid before the first load of each format),
// and the mediation loader, which creates, loads, retries failed loads with a
// growing delay and reports when a full-screen advert ends. Every SDK
// callback is posted to the kit's dispatcher before it touches loader state.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Ads/ApplovinMaxConfig.h"
#include "kit/Core/TolvaneBaseServices.h"
#include "kit/StandIns/AdSdks.h"
#include "kit/StandIns/SdkEvent.h"

namespace kit {

// Handed out by reference through Context(), so a change made through one layer is seen at once by
// the others.
struct AdsLoaderContext {
  std::string LastInterstitialPlacementId;
  // Counted apart from the rewarded retries, so failed loads of one format do not lengthen the
  // delay of the other.
  int InterstitialRetryCount = 0;
  // Present while an interstitial is on screen; told whether it was shown
  // (false when it failed to display).
  std::function<void(bool)> InterstitialInvalidationCallback;
  std::string LastRewardedPlacementId;
  int RewardedRetryCount = 0;
  // Present while a rewarded advert is on screen.
  std::function<void(bool)> RewardedInvalidationCallback;
  // Optional, so that having no reward can be told from a reward with default values.
  std::optional<MaxReward> Reward;
  bool BannerShown = false;
  bool MrecShown = false;
};

class IAdsLoader {
 public:
  virtual ~IAdsLoader() = default;
  virtual AdsLoaderContext& Context() = 0;
  virtual void InitializeBanner() = 0;
  virtual void InitializeMrec() = 0;
  virtual void InitializeInterstitial() = 0;
  virtual void InitializeRewarded() = 0;
  virtual void CreateBanner() = 0;
  virtual void CreateMrec() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsLoadingInterstitial() const = 0;
  virtual bool IsWaitingToStartLoadInterstitial() const = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsLoadingRewarded() const = 0;
  virtual bool IsWaitingToStartLoadRewarded() const = 0;
  virtual void InvokeInterstitialReload() = 0;
  virtual void InvokeRewardedReload() = 0;
  // Returns the stored event by reference; the reference is valid only while the loader that
  // stores it lives.
  virtual SdkEvent<>& OnInterstitialReloadRequired() = 0;
  virtual SdkEvent<>& OnRewardedReloadRequired() = 0;
  // Drops every SDK subscription; the loader answers nothing from then on.
  virtual void Unsubscribe() = 0;
};

// Has to be owned by a shared_ptr: without one, enable_shared_from_this has nothing to hand to
// callbacks that must check whether the loader still lives.
class ApplovinMaxAdsLoader : public IAdsLoader, public std::enable_shared_from_this<ApplovinMaxAdsLoader> {
 public:
  ApplovinMaxAdsLoader(TolvaneBaseServices services, std::shared_ptr<ApplovinMaxConfig> config);
  // Unsubscribe can run twice, once by an explicit call and again here, so a repeat must do no
  // harm. Inside a destructor the virtual call resolves to this class's own version.
  ~ApplovinMaxAdsLoader() override { Unsubscribe(); }

  AdsLoaderContext& Context() override { return context_; }
  // Banners and MRECs need no preparation at this layer; their work starts in the Create calls.
  // The bidding layer does override both.
  void InitializeBanner() override {}
  void InitializeMrec() override {}
  void InitializeInterstitial() override;
  void InitializeRewarded() override;
  void CreateBanner() override;
  void CreateMrec() override;
  void LoadInterstitial() override;
  bool IsLoadingInterstitial() const override { return isLoadingInterstitial_; }
  bool IsWaitingToStartLoadInterstitial() const override { return isWaitingToStartLoadInterstitial_; }
  void LoadRewarded() override;
  bool IsLoadingRewarded() const override { return isLoadingRewarded_; }
  bool IsWaitingToStartLoadRewarded() const override { return isWaitingToStartLoadRewarded_; }
  void InvokeInterstitialReload() override;
  void InvokeRewardedReload() override;
  SdkEvent<>& OnInterstitialReloadRequired() override { return interstitialReload_; }
  SdkEvent<>& OnRewardedReloadRequired() override { return rewardedReload_; }
  void Unsubscribe() override;

  // These four setters are not part of IAdsLoader, so a caller needs the concrete type.
  // AmazonAdsLoader can reach them because its inner_ is declared as ApplovinMaxAdsLoader.
  void SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
  void SetMRecLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
  void SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key,
                                          const std::string& value);
  void SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key,
                                        const std::string& value);

  // The SDK's events, on the main thread.
  void OnInterstitialAdLoadedEvent();
  void OnInterstitialAdLoadFailedEvent();
  void OnInterstitialAdDisplayFailedEvent();
  void OnInterstitialAdHiddenEvent(const AdInfo& info);
  void OnRewardedAdLoadedEvent();
  void OnRewardedAdLoadFailedEvent();
  void OnRewardedAdDisplayFailedEvent();
  void OnRewardedAdHiddenEvent(const AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const MaxReward& reward, const AdInfo& info);

 private:
  // Posts an SDK callback to the main thread; it runs only while this loader lives.
  template <class... A, class F>
  std::function<void(A...)> OnMain(F f);
  // Serves both full-screen formats: the counter comes in by reference so that it can be updated
  // in the context, and the member pointer names the step to run for that format.
  void OnAdLoadFailure(int& retryCount, const char* actionName, void (ApplovinMaxAdsLoader::*action)());

  AdsLoaderContext context_;
  TolvaneBaseServices services_;
  std::shared_ptr<ApplovinMaxConfig> config_;
  // Each format has two separate flags, so a load in progress and a load still waiting to start
  // can be told apart.
  bool isLoadingInterstitial_ = false, isWaitingToStartLoadInterstitial_ = false;
  bool isLoadingRewarded_ = false, isWaitingToStartLoadRewarded_ = false;
  SdkEvent<> interstitialReload_, rewardedReload_;
  // Holds plain void() functions, so that subscriptions to events with different signatures fit in
  // one list.
  std::vector<std::function<void()>> unsubscribe_;
};

class AmazonAdsLoader : public IAdsLoader, public std::enable_shared_from_this<AmazonAdsLoader> {
 public:
  static constexpr int AmazonVideoWidth = 320, AmazonVideoHeight = 480;
  static constexpr int AmazonPhoneBannerWidth = 320, AmazonPhoneBannerHeight = 50;
  static constexpr int AmazonTabletBannerWidth = 728, AmazonTabletBannerHeight = 90;
  // The MAX adapter for Amazon looks bids up under these exact key strings, so they must not be
  // renamed.
  static constexpr char AmazonAdResponseKey[] = "amazon_ad_response";
  static constexpr char AmazonAdErrorKey[] = "amazon_ad_error";

  // Starts bidding at once when the store settings name an Amazon app.
  AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> inner, TolvaneBaseServices services,
                  std::shared_ptr<ApplovinMaxConfig> config);

  // Forwards instead of keeping a copy; a second context here would drift away from the one the
  // inner loader updates.
  AdsLoaderContext& Context() override { return inner_->Context(); }
  void InitializeBanner() override;
  void InitializeMrec() override;
  void InitializeInterstitial() override;
  void InitializeRewarded() override;
  void CreateBanner() override;
  void CreateMrec() override;
  void LoadInterstitial() override;
  // Busy when either layer is busy. With this layer's flag set and the inner loader idle the
  // answer is still true, so a caller that checks first does not start a second load.
  bool IsLoadingInterstitial() const override { return isLoadingInterstitial_ || inner_->IsLoadingInterstitial(); }
  // Bidding adds nothing here: its own activity shows up in IsLoadingInterstitial, and the waiting
  // state belongs to the inner loader.
  bool IsWaitingToStartLoadInterstitial() const override { return inner_->IsWaitingToStartLoadInterstitial(); }
  void LoadRewarded() override;
  bool IsLoadingRewarded() const override { return isLoadingRewarded_ || inner_->IsLoadingRewarded(); }
  bool IsWaitingToStartLoadRewarded() const override { return inner_->IsWaitingToStartLoadRewarded(); }
  void InvokeInterstitialReload() override { inner_->InvokeInterstitialReload(); }
  void InvokeRewardedReload() override { inner_->InvokeRewardedReload(); }
  SdkEvent<>& OnInterstitialReloadRequired() override { return inner_->OnInterstitialReloadRequired(); }
  SdkEvent<>& OnRewardedReloadRequired() override { return inner_->OnRewardedReloadRequired(); }
  void Unsubscribe() override { inner_->Unsubscribe(); }

 private:
  // A prepared bid: the request is sent at the first use of its format.
  struct BidRequest {
    std::string kind;
    int width = 0, height = 0;
    std::string slot;
    std::function<void(ApsAdResponse)> onSuccess;
    std::function<void(ApsAdError)> onFailure;
  };
  // An empty app id turns bidding off.
  bool Enabled() const { return !config_->AmazonAppId().empty(); }
  template <class F>
  auto OnMain(F f);
  // Takes the request and its flag by reference, so one function serves all four formats and can
  // update the pair it was given.
  bool Send(std::optional<BidRequest>& request, bool& sent);

  std::shared_ptr<ApplovinMaxAdsLoader> inner_;
  TolvaneBaseServices services_;
  std::shared_ptr<ApplovinMaxConfig> config_;
  // Empty means that no bid is prepared for that format. Each request belongs with the flag below
  // that shares its prefix, and the two must be passed to Send together.
  std::optional<BidRequest> bannerAdRequest_, mrecAdRequest_, interAdRequest_, rewardAdRequest_;
  bool bannerAdRequestInitialized_ = false, mrecAdRequestInitialized_ = false;
  bool interAdRequestInitialized_ = false, rewardAdRequestInitialized_ = false;
  bool isLoadingInterstitial_ = false, isLoadingRewarded_ = false;
};

class AppHarbrAdsLoader : public IAdsLoader, public std::enable_shared_from_this<AppHarbrAdsLoader> {
 public:
  // Asks for the bidding loader by its concrete type, which fixes the order of the layers at
  // compile time.
  AppHarbrAdsLoader(std::shared_ptr<AmazonAdsLoader> inner, TolvaneBaseServices services,
                    std::shared_ptr<ApplovinMaxConfig> config);
  // Removes only this layer's callbacks. The loader beneath is shared and may have other owners;
  // the innermost one unsubscribes in its own destructor.
  ~AppHarbrAdsLoader() override { RemoveGuard(); }

  AdsLoaderContext& Context() override { return impl_->Context(); }
  // Banner and MREC calls pass straight through, whereas initialising and loading the two
  // full-screen formats have their own code in this layer.
  void InitializeBanner() override { impl_->InitializeBanner(); }
  void InitializeMrec() override { impl_->InitializeMrec(); }
  void InitializeInterstitial() override;
  void InitializeRewarded() override;
  void CreateBanner() override { impl_->CreateBanner(); }
  void CreateMrec() override { impl_->CreateMrec(); }
  void LoadInterstitial() override;
  bool IsLoadingInterstitial() const override { return impl_->IsLoadingInterstitial(); }
  bool IsWaitingToStartLoadInterstitial() const override { return impl_->IsWaitingToStartLoadInterstitial(); }
  void LoadRewarded() override;
  bool IsLoadingRewarded() const override { return impl_->IsLoadingRewarded(); }
  bool IsWaitingToStartLoadRewarded() const override { return impl_->IsWaitingToStartLoadRewarded(); }
  void InvokeInterstitialReload() override { impl_->InvokeInterstitialReload(); }
  void InvokeRewardedReload() override { impl_->InvokeRewardedReload(); }
  SdkEvent<>& OnInterstitialReloadRequired() override { return impl_->OnInterstitialReloadRequired(); }
  SdkEvent<>& OnRewardedReloadRequired() override { return impl_->OnRewardedReloadRequired(); }
  // The guard goes first, while the loaders beneath it still work. RemoveGuard runs again in the
  // destructor, so it has to cope with a guard that is already removed.
  void Unsubscribe() override {
    RemoveGuard();
    impl_->Unsubscribe();
  }

  void OnAdBlocked(const AppHarbrIncident& incident, AppHarbrAdFormat format);
  void OnAdAnalyzed(const AppHarbrIncident& incident, AppHarbrAdFormat format);

 private:
  // Read from the config at each call rather than cached, so the answer follows whatever AdConfig
  // returns at that moment.
  bool Enabled() const { return config_->AdConfig().appHarbr.enabled; }
  void Subscribe(AppHarbrAdFormat format);
  void RemoveGuard();

  // Kept per format, so blocked interstitials do not count towards the rewarded total.
  int interstitialSeqBlockCount_ = 0, rewardedSeqBlockCount_ = 0;
  std::shared_ptr<AmazonAdsLoader> impl_;
  TolvaneBaseServices services_;
  std::shared_ptr<ApplovinMaxConfig> config_;
  std::shared_ptr<AppHarbrStandIn> guard_;
  // The flag is stored beside the id so that removal can go to the same event the id was
  // registered with.
  std::vector<std::pair<bool, int>> subscriptions_;  // (blocked?, id)
};

}  // namespace kit
