#pragma once
// The one door through which the game and the kit show adverts. The facade
// `AdsService` is made with the kit object and kept for the whole run; behind
// it sits a swappable implementation: the not-ready stand-by until the advert
// start-up installs the ready, rate-limited service, or the disabled one once
// adverts were switched off for good ("TolvaneAdsDisabled" = 1, kept across
// restarts). Every show that cannot happen answers its callback with false.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Core/ReplaceableContainer.h"
#include "kit/Core/TolvaneBaseServices.h"

namespace kit {

class IDisposable;

struct AdsServiceConfig {
  static constexpr char LoggerOrigin[] = "AdsService";
};

// A show's answer; empty means no callback was given.
using AdCallback = std::function<void(bool)>;

class IDeferredReady {
 public:
  virtual ~IDeferredReady() = default;
  virtual bool IsReady() = 0;
};

class IAdsService : public IDeferredReady {
 public:
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMrec() = 0;
  virtual void HideMrec() = 0;
  virtual void ShowInterstitial(const std::string& interstitialId, AdCallback action,
                                std::optional<LevelContext> levelContext) = 0;
  virtual void ShowInterstitialForced(const std::string& interstitialId, AdCallback action,
                                      std::optional<LevelContext> levelContext) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsInterstitialReadyForShow() = 0;
  virtual void ShowRewardedAd(const std::string& rewardedAdId, AdCallback action,
                              std::optional<LevelContext> levelContext) = 0;
  virtual bool IsRewardedAdReady() = 0;
};

// The stand-by until the SDKs are ready: remembers what the banner and MREC
// were last asked, so the ready service can show them.
class NoopAdsService : public IAdsService {
 public:
  bool BannerShown = false;
  bool MrecShown = false;
  void ShowBanner() override { BannerShown = true; }
  void HideBanner() override { BannerShown = false; }
  void ShowMrec() override { MrecShown = true; }
  void HideMrec() override { MrecShown = false; }
  void ShowInterstitial(const std::string&, AdCallback action, std::optional<LevelContext>) override;
  void ShowInterstitialForced(const std::string&, AdCallback action, std::optional<LevelContext>) override;
  bool IsInterstitialReady() override { return false; }
  bool IsInterstitialReadyForShow() override { return false; }
  void ShowRewardedAd(const std::string&, AdCallback action, std::optional<LevelContext>) override;
  bool IsRewardedAdReady() override { return false; }
  bool IsReady() override { return false; }
};

class DisabledAdsService : public IAdsService {
 public:
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowMrec() override {}
  void HideMrec() override {}
  void ShowInterstitial(const std::string&, AdCallback action, std::optional<LevelContext>) override;
  void ShowInterstitialForced(const std::string&, AdCallback action, std::optional<LevelContext>) override;
  bool IsInterstitialReady() override { return false; }
  bool IsInterstitialReadyForShow() override { return false; }
  void ShowRewardedAd(const std::string&, AdCallback action, std::optional<LevelContext>) override;
  bool IsRewardedAdReady() override { return false; }
  bool IsReady() override { return true; }
  void DisableAds(bool /*permanently*/) {}
};

// The ready service: keeps the interstitial gaps of the remote advert
// configuration (after start, after any interstitial, after any earned
// reward), counted in real seconds since the application started.
class RateLimitedAdsService : public IAdsService {
 public:
  RateLimitedAdsService(std::shared_ptr<IAdsService> impl, TolvaneBaseServices services);

  void ShowBanner() override { impl_->ShowBanner(); }
  void HideBanner() override { impl_->HideBanner(); }
  void ShowMrec() override { impl_->ShowMrec(); }
  void HideMrec() override { impl_->HideMrec(); }
  void ShowInterstitial(const std::string& id, AdCallback action, std::optional<LevelContext> ctx) override;
  void ShowInterstitialForced(const std::string& id, AdCallback action, std::optional<LevelContext> ctx) override;
  bool IsInterstitialReady() override { return impl_->IsInterstitialReady(); }
  bool IsInterstitialReadyForShow() override;
  void ShowRewardedAd(const std::string& id, AdCallback action, std::optional<LevelContext> ctx) override;
  bool IsRewardedAdReady() override { return impl_->IsRewardedAdReady(); }
  bool IsReady() override { return impl_->IsReady(); }

  void RegisterInterstitial(bool result);
  void RegisterRewarded(bool result);
  static float GetSecondsSinceStart();
  const std::shared_ptr<IAdsService>& impl() const { return impl_; }

 private:
  bool CanShowInterstitial();
  AdCallback WrapInterstitial(AdCallback action);

  std::shared_ptr<IAdsService> impl_;
  TolvaneBaseServices services_;
  // Shared with the wrapped callbacks, which may outlive this service.
  struct Times {
    float lastInterstitialPerformedAt = 0;
    float lastRewardedPerformedAt = 0;
  };
  std::shared_ptr<Times> times_ = std::make_shared<Times>();
};

class AdsService : public IAdsService, public IReplaceableContainer<std::shared_ptr<IAdsService>>::IListener {
 public:
  static constexpr char kDisabledKey[] = "TolvaneAdsDisabled";
  AdsService();
  ~AdsService() override;

  void ShowBanner() override { Item()->ShowBanner(); }
  void HideBanner() override { Item()->HideBanner(); }
  void ShowMrec() override { Item()->ShowMrec(); }
  void HideMrec() override { Item()->HideMrec(); }
  void ShowInterstitial(const std::string& id, AdCallback action, std::optional<LevelContext> ctx) override {
    Item()->ShowInterstitial(id, std::move(action), std::move(ctx));
  }
  void ShowInterstitialForced(const std::string& id, AdCallback action, std::optional<LevelContext> ctx) override {
    Item()->ShowInterstitialForced(id, std::move(action), std::move(ctx));
  }
  bool IsInterstitialReady() override { return Item()->IsInterstitialReady(); }
  bool IsInterstitialReadyForShow() override { return Item()->IsInterstitialReadyForShow(); }
  void ShowRewardedAd(const std::string& id, AdCallback action, std::optional<LevelContext> ctx) override {
    Item()->ShowRewardedAd(id, std::move(action), std::move(ctx));
  }
  bool IsRewardedAdReady() override { return Item()->IsRewardedAdReady(); }
  bool IsReady() override { return Item()->IsReady(); }

  bool IsPermanentlyDisabled() const;
  // The facade's earlier name for the same question.
  bool IsAdsDisabled() const { return IsPermanentlyDisabled(); }
  void DisableAdsService();
  void EnableAdsService();
  void ReplaceService(std::shared_ptr<IAdsService> service);
  bool IsInitialized() const;
  void OnItemReplaced(std::shared_ptr<IAdsService> oldItem, std::shared_ptr<IAdsService> newItem) override;

  std::shared_ptr<IAdsService> Current() const { return container_.GetItem(); }
  // The advert chain behind the ready service (loaders, their SDK
  // subscriptions, the watchdog). Only one lives at a time: a new one
  // disposes the one before.
  void SetChain(std::shared_ptr<IDisposable> chain);
  void DisposeChain();
  bool HasChain() const { return static_cast<bool>(chain_); }

 private:
  IAdsService* Item() const { return container_.item.get(); }
  ReplaceableContainer<std::shared_ptr<IAdsService>> container_;
  std::shared_ptr<IDisposable> chain_;
};

}  // namespace kit
