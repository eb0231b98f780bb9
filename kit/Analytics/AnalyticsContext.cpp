/*
 * Turns advert formats into the words that events use, and answers or updates the per-format
 * advert state kept in AdsContext.
 */
#include "kit/Analytics/AnalyticsContext.h"

namespace kit {

std::string AdTypeExtensions::AsStatValue(AdType t) {
  switch (t) {
    case AdType::Banner: return "banner";
    case AdType::Interstitial: return "inter";
    case AdType::Rewarded: return "reward";
    case AdType::MRec: return "mrec";
  }
  return "";
}

std::string AdTypeExtensions::AsAdFormatValue(AdType t) {
  switch (t) {
    case AdType::Banner: return "banner";
    case AdType::Interstitial: return "interstitial";
    case AdType::Rewarded: return "rewarded";
    case AdType::MRec: return "banner";
  }
  return "";
}

// A stored record wins for its format without comparing adUnitId; the id matters only when
// sdkAdInfo is asked. An exception from there counts as no record.
std::optional<AdInfo> AdsContext::GetLoadedAd(AdType t, const std::string& adUnitId) const {
  if (auto it = loaded_.find(t); it != loaded_.end()) return it->second;
  if (!sdkAdInfo) return std::nullopt;
  try {
    return sdkAdInfo(adUnitId);
  } catch (...) {
    return std::nullopt;
  }
}

void AdsContext::SetLevelContext(AdType t, const std::optional<LevelContext>& ctx) {
  if (ctx)
    levels_[t] = *ctx;
  else
    levels_.erase(t);
}

}  // namespace kit
