#pragma once
// The game's part of the remote configuration: when the NoAds and premium
// offers start and for whom, which subscription product is sold at a
// discount, whether a free amber brings a reminder, and how a nest's breeding
// time scales with the player's wins and losses on a world. The defaults hold
// whenever the configuration lacks a key, and also when there is no
// configuration at all (see CurrentGameConfig).
#include <cstdint>
#include <vector>

#include "engine/json/Record.h"
#include "kit/Data/DataService.h"

namespace game {

struct IAPConfig {
  // Game-time seconds between the trigger and the premium-subscription offer.
  int32_t premiumPackAppearTime = 180;
  // Play time in seconds before the NoAds offer may start; compared in whole
  // minutes (this / 60) against the minutes played.
  int32_t noAdsAppearTime_accuracyMinute = 7200;
  bool isPremiumSubscription = true;
  bool notifocationsON = true;
  // 1 to 4 picks the discounted premium-subscription product; others keep 0.
  int32_t premiumSubscriptionVariant = 0;

  ANT_RECORD(IAPConfig, premiumPackAppearTime, noAdsAppearTime_accuracyMinute, isPremiumSubscription,
             notifocationsON, premiumSubscriptionVariant)
};

struct DifficultyConfig {
  // Scales a nest's breeding interval: entry 0 once the world is won, else
  // the entry of the loss count, at most the last.
  std::vector<float> difficultyFactor = {1.0f, 0.85f, 0.75f};

  // The factor for a world with these wins and losses. A served empty list
  // scales nothing (1).
  float GetFactor(int32_t wins, int32_t losses) const;

  ANT_RECORD(DifficultyConfig, difficultyFactor)
};

struct GameConfig : kit::TolvaneConfig {
  int32_t countAdsToTurnOffNoAdsOffer = 4;
  int32_t balanceOptions = 0;
  IAPConfig iap;
  DifficultyConfig difficultyConfig;

  ANT_RECORD(GameConfig, countAdsToTurnOffNoAdsOffer, balanceOptions, iap, difficultyConfig)
};

// The configuration as the data service has it, or a GameConfig with its
// defaults while no configuration text exists (an offline first start) or
// without a service, so no reader ever follows a missing record.
const GameConfig& RequireGameConfig(kit::IDataService* data);
// The one accessor the game's readers use: the kit's configuration, or the
// defaults while the kit has not started or holds none.
const GameConfig& CurrentGameConfig();

// A counter nothing in the game calls; never saved. Each one counts from 1
// on its own.
struct DataIndex {
  int32_t n = 0;
  int32_t SetIndex() { return ++n; }
};

}  // namespace game
