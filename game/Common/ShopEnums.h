#pragma once
// The shop's enumerations that its menu file holds. Stored as integers.
#include <cstdint>

namespace game {

// Phases of a timed offer.
enum class BundleStatus : int32_t {
  NotStarted = 0,
  StartedFirstActivate = 1,
  FirstActive = 2,
  StartedSecondActivate = 3,
  SecondActive = 4,
  Deactivate = 5,
  Active = 6,
  Ended = 7,
};
inline constexpr int32_t kBundleStatusLast = 7;

// Phases of a shop slot.
enum class SlutStatus : int32_t { Step1 = 0, Step2 = 1, Step3 = 2, Deactivated = 3 };
inline constexpr int32_t kSlutStatusLast = 3;

enum class Sale : int32_t { off_0 = 0, off_25 = 25, off_50 = 50, off_75 = 75 };
inline constexpr int64_t kSaleValues[] = {0, 25, 50, 75};

// One kind of shop listing.
enum class StoreItemType : int32_t {
  Default = 0,
  PremiumSubscriptionBundle = 10,
  PremiumSubscriptionBundleWithoutNoAds = 11,
  PremiumBundle1_Old = 50,
  NoAdsBundle = 100,
  AntOfferSlot = 200,
  AmberSlotFree = 300,
  AmberSlotFreeDeactivate = 301,
  AmberSlotRV0 = 340,
  AmberSlotRV1 = 341,
  AmberSlotRVDeactivate = 342,
  AmberSlotRare = 370,
  AmberSlotEpic = 371,
  SugarRVSlot0 = 400,
  SugarRVSlot1 = 401,
  SugarRVSlot2 = 402,
  SugarRVSlotDeactivate = 403,
  SugarSlot0 = 500,
  SugarSlot1 = 501,
  SugarSlot2 = 502,
  SugarSlot3 = 503,
  SugarSlot4 = 504,
  SugarSlot5 = 505,
  GoldenTicket0 = 700,
  GoldenTicket1 = 701,
  EndlessTicketSlotFree = 800,
  EndlessTicketSlotFreeDeactivate = 801,
  EndlessTicketSlotRV0 = 805,
  EndlessTicketSlotRV0Deactivate = 806,
};
inline constexpr int64_t kStoreItemTypeValues[] = {
    0, 10, 11, 50, 100, 200, 300, 301, 340, 341, 342, 370, 371, 400, 401,
    402, 403, 500, 501, 502, 503, 504, 505, 700, 701, 800, 801, 805, 806};

// Permanent purchases the inventory keeps.
enum class NonConsumableType : int32_t { NoAds = 0, AnthillNewSkin = 1, InfiniteSpeedUpBoost = 2 };
inline constexpr int32_t kNonConsumableTypeLast = 2;

// Which card draw an amber opens with, and its chance table.
enum class AmberAlgorithm : int32_t { GetRandomCard = 0, GetRandomCardFree = 1 };
inline constexpr int32_t kAmberAlgorithmLast = 1;
enum class AmberChance : int32_t { CommonAmber = 0, RareAmber = 1, EpicAmber = 2, LegendaryAmber = 3 };
inline constexpr int32_t kAmberChanceLast = 3;

// The shop's currencies.
enum class CurrencyType : int32_t { Sugar = 0, GoldenTicket = 1, EndlessTicket = 2 };

}  // namespace game
