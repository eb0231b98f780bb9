#pragma once
// "/[menu]/DonateShop.json": the shop and its offers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"
#include "game/DataBank/RoundTripDate.h"
#include "game/Common/ShopEnums.h"

namespace game::Menu {

// One offer button shown in levels.
struct OfferData {
  StoreItemType itemType = StoreItemType::Default;
  Sale sale = Sale::off_0;

  bool Validate(std::string& err) const;

  ANT_RECORD(OfferData, itemType, sale)
};

struct DonateShopDB : MenuFile<DonateShopDB> {
  static constexpr char kFile[] = "/[menu]/DonateShop.json";

  bool sugarVisible = false;
  BundleStatus premiumSubscripe = BundleStatus::NotStarted;
  BundleStatus noAds = BundleStatus::NotStarted;
  SlutStatus amberFree = SlutStatus::Step1;
  SlutStatus amberRv = SlutStatus::Step1;
  SlutStatus sugarRv = SlutStatus::Step1;
  SlutStatus sugarFree = SlutStatus::Step1;
  SlutStatus endlessTicketSlotFree = SlutStatus::Step1;
  SlutStatus endlessTicketSlotAds = SlutStatus::Step1;
  std::vector<OfferData> offerData;
  // Round-trip dates; a new record lies far in the past, so every refresh
  // and reward is due at once.
  std::string premiumSubscripeFinishDate = kZeroDate;
  std::string noAdsFinishDate = kZeroDate;
  std::string lastRefresh = kZeroDate;
  std::string lastRefresh24 = kZeroDate;
  std::string lastOfferRewarded = kZeroDate;
  bool premiumPackIsPurchased = false;
  bool premiumSubscriptionIsPurchased = false;
  bool noAdsIsPurchased = false;
  // Paid refreshes since the last 12-hour refresh; indexes the price list.
  int32_t refreshCounter = 0;
  int32_t speedUpMinute = 0;
  int32_t speedUpSeconds = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(DonateShopDB, sugarVisible, premiumSubscripe, noAds, amberFree, amberRv, sugarRv, sugarFree,
             endlessTicketSlotFree, endlessTicketSlotAds, offerData, premiumSubscripeFinishDate, noAdsFinishDate,
             lastRefresh, lastRefresh24, lastOfferRewarded, premiumPackIsPurchased, premiumSubscriptionIsPurchased,
             noAdsIsPurchased, refreshCounter, speedUpMinute, speedUpSeconds)
};

}  // namespace game::Menu
