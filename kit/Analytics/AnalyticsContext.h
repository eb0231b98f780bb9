#pragma once
// What single analytics events do not carry, kept for the whole run by the
// analytics service: the configuration versions and current level, the
// session and its running event counter, per advert format the state of its
// current request, and per product the placement it was bought from. Main
// thread only; in memory only.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kit {

enum class AdType { Banner = 1, Interstitial = 2, Rewarded = 3, MRec = 4 };

struct AdTypeExtensions {
  // Inside event names: "banner", "inter", "reward", "mrec"; else "".
  static std::string AsStatValue(AdType t);
  // The ad_format parameter: "banner", "interstitial", "rewarded", MREC as "banner"; else "".
  static std::string AsAdFormatValue(AdType t);
};

// The advert SDK's ad information record, as far as the kit reads it.
struct AdInfo {
  std::string adUnitId, networkName, networkPlacement, placement, creativeIdentifier;
  double revenue = 0;
  std::optional<std::string> waterfallName, waterfallTestName;
};

// A network the mediation SDK can serve adverts from.
struct MediatedNetwork {
  std::string name, adapterVersion;
};

// The advert SDK's record of a failed load.
struct AdErrorInfo {
  int32_t code = 0;
  std::string message;
  int32_t mediatedNetworkErrorCode = 0;
  std::string ToString() const { return "Error " + std::to_string(code) + ": " + message; }
};

// The store's product as the purchase events carry it.
struct StoreProductInfo {
  std::string id, storeSpecificId, transactionId, isoCurrencyCode, localizedPriceString;
  double localizedPrice = 0;
};
enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7
};
std::string ToString(PurchaseFailureReason r);

struct LevelContext {
  std::string LevelType;
  int32_t LevelNumber = 0;
  static LevelContext Empty() { return {}; }
  std::string ToString() const {
    return "LevelType: " + LevelType + ", LevelNumber: " + std::to_string(LevelNumber);
  }
};

struct LevelProgress {
  float durationSec = 0;
  int32_t moveCount = 0;
};

struct GameContext {
  GameContext(std::string current, std::string initial, std::string buildId)
      : CurrentConfigVersion(std::move(current)), InitialConfigVersion(std::move(initial)), BuildId(std::move(buildId)) {}
  std::string CurrentConfigVersion, InitialConfigVersion, BuildId;
  int32_t CurrentLevel = 0;
};

struct SessionContext {
  int32_t SessionId = 0;
  int32_t SessionEventId = 0;
  void NextEvent() { SessionEventId = SessionEventId == INT32_MAX ? INT32_MAX : SessionEventId + 1; }
};

class AdsContext {
 public:
  // Asked for the record of an ad unit when none is stored; may throw.
  std::function<std::optional<AdInfo>(const std::string& adUnitId)> sdkAdInfo;

  void SetRequestStartTime(AdType t, double time) { requestStart_[t] = time; }
  double GetRequestStartTime(AdType t) const { return Get(requestStart_, t, 0.0); }
  void SetAdWatchStartTime(AdType t, double time) { watchStart_[t] = time; }
  double GetAdWatchStartTime(AdType t) const { return Get(watchStart_, t, 0.0); }
  void ClearAdWatchStartTime(AdType t) { watchStart_.erase(t); }
  void SetLoadedAd(AdType t, AdInfo info) { loaded_[t] = std::move(info); }
  void ClearLoadedAd(AdType t) { loaded_.erase(t); }
  std::optional<AdInfo> GetLoadedAd(AdType t, const std::string& adUnitId) const;
  int32_t IncrementAdRequestCount(AdType t) { return requestCount_[t] = Get(requestCount_, t, 0) + 1; }
  int32_t GetRequestCount(AdType t) const { return Get(requestCount_, t, 1); }
  void SetCreativeReviewId(AdType t, std::string id) { creativeId_[t] = std::move(id); }
  void ClearCreativeReviewId(AdType t) { creativeId_.erase(t); }
  std::string GetAdReviewCreativeId(AdType t) const { return Get(creativeId_, t, std::string()); }
  // No context: clears the entry.
  void SetLevelContext(AdType t, const std::optional<LevelContext>& ctx);
  void ClearLevelContext(AdType t) { levels_.erase(t); }
  LevelContext GetLevelContext(AdType t) const { return Get(levels_, t, LevelContext::Empty()); }

 private:
  template <class V>
  static V Get(const std::map<AdType, V>& m, AdType t, V fallback) {
    auto it = m.find(t);
    return it == m.end() ? fallback : it->second;
  }
  std::map<AdType, double> requestStart_, watchStart_;
  std::map<AdType, AdInfo> loaded_;
  std::map<AdType, int32_t> requestCount_;
  std::map<AdType, std::string> creativeId_;
  std::map<AdType, LevelContext> levels_;
};

class IAPContext {
 public:
  void SetPlacement(const std::string& productId, const std::string& placement) { placements_[productId] = placement; }
  std::string GetPlacement(const std::string& productId) const {
    auto it = placements_.find(productId);
    return it == placements_.end() ? std::string() : it->second;
  }

 private:
  std::map<std::string, std::string> placements_;
};

struct AnalyticsContext {
  AnalyticsContext(std::string current, std::string initial, std::string buildId)
      : Game(std::move(current), std::move(initial), std::move(buildId)) {}
  GameContext Game;
  SessionContext Session;
  AdsContext Ads;
  IAPContext IAP;
};

}  // namespace kit
