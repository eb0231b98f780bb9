#pragma once
// Stand-ins for the advert SDKs the kit calls: the mediation SDK (AppLovin
// MAX), bidding (Amazon Publisher Services), the advert-quality guard
// (AppHarbr), the consent SDK (Google UMP) and the Google Mobile Ads plug-in.
// Each records every call under its service name and raises its events and
// answers on its own worker thread, as the real SDKs do.
//
// Settings (each read at the moment of the call, so a test may change them
// mid-run):
//   "MaxSdk": {"initSuccess": true, "initDelayMs": 0, "countryCode": "DE",
//              "networks": [{"name", "adapterVersion"}], "tablet": false,
//              "interstitialFill": true, "rewardedFill": true, "bannerFill": true,
//              "loadDelayMs": 0, "errorCode": 204, "displayFails": false,
//              "rewardEarned": true, "showMs": 0, "revenue": 0.01}
//   "Amazon": {"fail": false, "failCode": 1, "pricePoint": "0.05-usd", "delayMs": 0}
//   "AppHarbr": {"fail": false, "error": "...", "delayMs": 0}
//   "UMP": {"status": "NotRequired" | "Unknown" | "Required" | "Obtained",
//           "updateErrorCode": absent or a code, "updateErrorMessage",
//           "formErrorCode": absent or a code, "formErrorMessage", "delayMs": 0}
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Analytics/SystemLoadTracking.h"
#include "kit/StandIns/SdkEvent.h"
#include "kit/StandIns/StandIn.h"

namespace kit {

struct MaxReward {
  std::string label;
  int amount = 0;
};

struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

// One advert format's events.
struct MaxFormatEvents {
  SdkEvent<std::string, AdInfo> loaded;
  SdkEvent<std::string, AdErrorInfo> loadFailed;
  SdkEvent<std::string, AdErrorInfo, AdInfo> displayFailed;
  SdkEvent<std::string, AdInfo> hidden;
  SdkEvent<std::string, AdInfo> revenuePaid;
  SdkEvent<std::string, std::string, AdInfo> reviewCreativeId;
  SdkEvent<std::string, MaxReward, AdInfo> receivedReward;  // rewarded only
};

class MaxSdkStandIn {
 public:
  static constexpr char kService[] = "MaxSdk";
  static constexpr char kVersion[] = "13.0.1-standin";

  void SetHasUserConsent(bool consent);
  bool IsInitialized() const { return initialized_.load(); }
  // Raises sdkInitialized on the worker.
  void InitializeSdk();
  std::vector<MediatedNetwork> GetAvailableMediatedNetworks() const;
  std::string Version() const { return kVersion; }
  void ShowMediationDebugger();
  bool IsTablet() const;

  void CreateBanner(const std::string& adUnit, const std::string& position);
  void SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);
  void CreateMRec(const std::string& adUnit, const std::string& position);
  void ShowMRec(const std::string& adUnit);
  void HideMRec(const std::string& adUnit);
  // format: "Banner", "MRec", "Interstitial" or "RewardedAd".
  void SetLocalExtraParameter(const std::string& format, const std::string& adUnit, const std::string& key,
                              const std::string& value);

  void LoadInterstitial(const std::string& adUnit);
  bool IsInterstitialReady(const std::string& adUnit) const;
  void ShowInterstitial(const std::string& adUnit, const std::string& placement);
  void LoadRewardedAd(const std::string& adUnit);
  bool IsRewardedAdReady(const std::string& adUnit) const;
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement);

  // What the banner and MREC views show now (an interactive run may draw them).
  bool bannerVisible() const { return bannerVisible_.load(); }
  bool mrecVisible() const { return mrecVisible_.load(); }

  SdkEvent<MaxSdkConfiguration> sdkInitialized;
  MaxFormatEvents interstitial, rewarded, banner, mrec;
  standin::Recorder recorder{kService};
  // Last, so it stops before what its callbacks read goes.
  standin::Worker worker;

 private:
  AdInfo Info(const std::string& adUnit, const std::string& placement) const;
  void Load(const std::string& adUnit, const char* fillKey, MaxFormatEvents& events);
  void Show(const std::string& adUnit, const std::string& placement, MaxFormatEvents& events, bool rewarded);

  std::atomic<bool> initialized_{false}, bannerVisible_{false}, mrecVisible_{false};
  mutable std::mutex mutex_;
  std::map<std::string, bool> loaded_;
};

struct ApsAdResponse {
  std::string pricePoint;
  std::string ToString() const { return "aps:" + pricePoint; }
};
struct ApsAdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return "aps-error:" + std::to_string(code); }
};

class AmazonStandIn {
 public:
  static constexpr char kService[] = "Amazon";
  void Initialize(const std::string& appId);
  void EnableTesting(bool on);
  void EnableLogging(bool on);
  void SetMediationNetwork(const std::string& network);
  void SetMRAIDSupportedVersions(const std::vector<std::string>& versions);
  void SetMRAIDPolicy(const std::string& policy);
  // kind: "Banner", "Interstitial" or "Video". Answers on the worker.
  void LoadAd(const std::string& kind, int width, int height, const std::string& slot,
              std::function<void(ApsAdResponse)> onSuccess, std::function<void(ApsAdError)> onFailure);
  standin::Recorder recorder{kService};
  standin::Worker worker;
};

// AppHarbr's ad formats, as its enumeration numbers them.
enum class AppHarbrAdFormat { Banner = 1, Interstitial = 2, Native = 3, Rewarded = 4, RewardedInterstitial = 5,
                              SplashScreen = 6 };
std::string ToString(AppHarbrAdFormat f);

struct AppHarbrIncident {
  AppHarbrAdFormat format = AppHarbrAdFormat::Interstitial;
  std::string network;  // its enumeration name, e.g. "AppLovin"
  std::string creativeId, adUnitId;
  std::vector<std::string> reasons;
};

class AppHarbrStandIn {
 public:
  static constexpr char kService[] = "AppHarbr";
  static constexpr char kVersion[] = "2.1.0-standin";
  // Calls `done` on the worker with the error text, or nothing.
  void Initialize(const std::string& mediation, const std::string& apiKey, int limitFullscreenAdsInSeconds,
                  bool debug, std::function<void(std::optional<std::string>)> done);
  std::string Version() const { return kVersion; }
  void Watch(const std::string& adUnit);
  // Tests: an incident raised on the worker, as the guard would.
  void RaiseBlocked(AppHarbrIncident incident);
  void RaiseAnalyzed(AppHarbrIncident incident);
  SdkEvent<AppHarbrIncident> adBlocked, adAnalyzed;
  standin::Recorder recorder{kService};
  standin::Worker worker;
};

struct UmpFormError {
  int code = 0;
  std::string message;
};

class UmpStandIn {
 public:
  static constexpr char kService[] = "UMP";
  void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(std::optional<UmpFormError>)> done);
  kit::ConsentStatus ConsentStatus() const;
  void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<UmpFormError>)> done);
  // The Google Mobile Ads plug-in's switch.
  void SetRaiseAdEventsOnUnityMainThread(bool on);
  standin::Recorder recorder{kService};
  standin::Worker worker;
};

}  // namespace kit
