#pragma once
// The kit's two configuration sources as plain records: the remote
// configuration's "game_config" object (every key has a default, so the kit
// runs with no configuration at all) and the settings shipped with the build
// ("TolvaneSettings": the application's ids at the outside services).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace kit {

// Base of every configuration class read from "game_config".
struct TolvaneConfig {
  virtual ~TolvaneConfig() = default;
  ANT_RECORD(TolvaneConfig)
};

struct AdSlots {
  bool bannerEnabled = true;
  bool interEnabled = true;
  bool rewardEnabled = true;
  bool mrecEnabled = true;
  bool amazonVideoInterstitialEnabled = false;
  ANT_RECORD(AdSlots, bannerEnabled, interEnabled, rewardEnabled, mrecEnabled, amazonVideoInterstitialEnabled)
};

struct AppHarbrConfig {
  bool enabled = false;
  std::string apiKey;
  int32_t limitFullscreenAdsInSeconds = 30;
  ANT_RECORD(AppHarbrConfig, enabled, apiKey, limitFullscreenAdsInSeconds)
};

struct AdLoadWatchdogConfig {
  bool enabled = false;
  int32_t cooldown = 10;  // seconds between checks
  ANT_RECORD(AdLoadWatchdogConfig, enabled, cooldown)
};

struct AdConfig {
  int32_t skipAfterAppStart = 30;  // seconds without interstitials after start
  int32_t skipAfterAnyInterstitial = 35;
  int32_t skipAfterAnyRewarded = 45;
  bool adjustAdRevenueEnabled = false;
  bool maxSdkShowMediationDebugger = false;
  AdSlots adSlots;
  AppHarbrConfig appHarbr;
  AdLoadWatchdogConfig adLoadWatchdog;
  ANT_RECORD(AdConfig, skipAfterAppStart, skipAfterAnyInterstitial, skipAfterAnyRewarded, adjustAdRevenueEnabled,
             maxSdkShowMediationDebugger, adSlots, appHarbr, adLoadWatchdog)
};

struct CpaEvent {
  std::string type;  // the rule's name
  int32_t value = 0;  // target count of counting rules
  std::string eventKey;  // attribution token sent when the rule fires
  ANT_RECORD(CpaEvent, type, value, eventKey)
};

// The purchase service's settings; the game's own "iap" record reads the
// same object for its fields.
struct IapConfig {
  ANT_RECORD(IapConfig)
};

struct IapProduct {
  std::string key;
  std::string type;  // "consumable", "nonconsumable" or "subscription"
  std::string storeKey;
  std::string adjustToken;
  std::string price;  // fallback price text
  std::string ToString() const {
    return "IAP Product (" + key + " " + type + " " + storeKey + " " + adjustToken + " " + price + ")";
  }
  ANT_RECORD(IapProduct, key, type, storeKey, adjustToken, price)
};

struct SessionTracking {
  int32_t minimalGapBetweenSessions = 120;  // seconds
  ANT_RECORD(SessionTracking, minimalGapBetweenSessions)
};

struct AnrWatchdogConfig {
  bool enabled = false;
  int32_t timeout = 9999;  // handed unchanged to the native watchdog
  ANT_RECORD(AnrWatchdogConfig, enabled, timeout)
};

struct CmpConfig {
  bool enabled = true;
  bool enabledForEmptyIdfa = false;
  ANT_RECORD(CmpConfig, enabled, enabledForEmptyIdfa)
};

struct ExceptionTracking {
  bool enabled = false;
  int32_t timeout = 0;  // seconds
  std::vector<int32_t> logLevels{0, 1, 4};  // the engine's error, assert and exception log types
  ANT_RECORD(ExceptionTracking, enabled, timeout, logLevels)
};

// The kit's keys of "game_config".
struct RemoteGameConfig : TolvaneConfig {
  AdConfig adConfig;
  std::vector<CpaEvent> cpaEvents;
  IapConfig iap;
  std::vector<IapProduct> iapProducts;
  SessionTracking sessionTracking;
  AnrWatchdogConfig anrWatchdog;
  CmpConfig cmp;
  ExceptionTracking exceptionTracking;
  ANT_RECORD_DERIVED(RemoteGameConfig, TolvaneConfig, adConfig, cpaEvents, iap, iapProducts, sessionTracking,
                     anrWatchdog, cmp, exceptionTracking)
};

// --- the settings shipped with the build ("TolvaneSettings") ---------------

struct AppFlags {
  bool applovinMaxMediationStable = true;
  ANT_RECORD(AppFlags, applovinMaxMediationStable)
};

struct AppAndroidConfig {
  std::string minificationType = "minimal";
  bool noCompressOverride = true;
  ANT_RECORD(AppAndroidConfig, minificationType, noCompressOverride)
};

struct AppConfig {
  std::string name;  // the application id in exception reports
  std::string code;
  AppFlags flags;
  AppAndroidConfig android;
  ANT_RECORD(AppConfig, name, code, flags, android)
};

struct FirebaseConfig {
  std::string projectId;
  std::string androidGoogleServiceConfiguration;
  std::string iosGoogleServiceConfiguration;
  ANT_RECORD(FirebaseConfig, projectId, androidGoogleServiceConfiguration, iosGoogleServiceConfiguration)
};

struct FacebookConfig {
  std::string appId;
  std::string clientToken;
  ANT_RECORD(FacebookConfig, appId, clientToken)
};

struct ApplovinConfig {
  std::string sdkKey, adUnitBanner, adUnitInterstitial, adUnitRewarded, adUnitMrec;
  ANT_RECORD(ApplovinConfig, sdkKey, adUnitBanner, adUnitInterstitial, adUnitRewarded, adUnitMrec)
};

struct AmazonConfig {
  std::string appId, bannerMobile, bannerTablet, interstitialStatic, interstitialVideo, rewarded, mrec;
  ANT_RECORD(AmazonConfig, appId, bannerMobile, bannerTablet, interstitialStatic, interstitialVideo, rewarded, mrec)
};

// One store's ids.
struct AppMarketConfig {
  std::string pelloryGameId;
  std::string adjustAppToken;
  std::string admobAppId;
  ApplovinConfig applovin;
  AmazonConfig amazon;
  ANT_RECORD(AppMarketConfig, pelloryGameId, adjustAppToken, admobAppId, applovin, amazon)
};

struct AppMarketAndroidConfig {
  AppMarketConfig googlePlay;
  AppMarketConfig amazonStore;
  ANT_RECORD(AppMarketAndroidConfig, googlePlay, amazonStore)
};

struct AppRegistryConfig {
  AppConfig app;
  FirebaseConfig firebase;
  FacebookConfig facebook;
  AppMarketAndroidConfig android;
  AppMarketConfig ios;
  ANT_RECORD(AppRegistryConfig, app, firebase, facebook, android, ios)
};

struct AppRegistrySettings {
  int64_t version = 0;
  AppRegistryConfig config;
  ANT_RECORD(AppRegistrySettings, version, config)
};

// Reads "TolvaneSettings"; throws std::runtime_error "Failed to load App
// Registry Settings : not found" when the resource is missing or unreadable.
struct AppRegistrySettingsResolver {
  static constexpr char SettingsResourceName[] = "TolvaneSettings";
  static AppRegistrySettings Load();
};

}  // namespace kit
