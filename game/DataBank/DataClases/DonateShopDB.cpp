/*
 * Checks a shop record's enumeration numbers, offers, refresh counter and dates. The checks run in
 * order and stop at the first failure, so one bad field is enough to refuse the whole record.
 */
#include "game/DataBank/DataClases/DonateShopDB.h"

#include "game/Common/RangeCheck.h"

namespace game::Menu {

using DataBank::CheckRange;

bool OfferData::Validate(std::string& err) const {
  // Both enumerations have gaps in their numbering, so a plain range is not enough: a sale of 30
  // lies between 0 and 75 but is in no list entry.
  return DataBank::CheckOneOf("itemType", itemType, kStoreItemTypeValues, err) &&
         DataBank::CheckOneOf("sale", sale, kSaleValues, err);
}

bool DonateShopDB::Validate(std::string& err) const {
  if (!CheckRange("premiumSubscripe", premiumSubscripe, 0, kBundleStatusLast, err) ||
      !CheckRange("noAds", noAds, 0, kBundleStatusLast, err) ||
      !CheckRange("amberFree", amberFree, 0, kSlutStatusLast, err) ||
      !CheckRange("amberRv", amberRv, 0, kSlutStatusLast, err) ||
      !CheckRange("sugarRv", sugarRv, 0, kSlutStatusLast, err) ||
      !CheckRange("sugarFree", sugarFree, 0, kSlutStatusLast, err) ||
      !CheckRange("endlessTicketSlotFree", endlessTicketSlotFree, 0, kSlutStatusLast, err) ||
      !CheckRange("endlessTicketSlotAds", endlessTicketSlotAds, 0, kSlutStatusLast, err) ||
      !DataBank::CheckEachNested("offerData", offerData, err) ||
      !CheckRange("refreshCounter", refreshCounter, 0, INT32_MAX, err))
    return false;
  const std::pair<const char*, const std::string*> dates[] = {
      {"premiumSubscripeFinishDate", &premiumSubscripeFinishDate},
      {"noAdsFinishDate", &noAdsFinishDate},
      {"lastRefresh", &lastRefresh},
      {"lastRefresh24", &lastRefresh24},
      {"lastOfferRewarded", &lastOfferRewarded},
  };
  // The dates are plain strings in the record, so reading the JSON does not test their format.
  for (const auto& [name, text] : dates)
    if (!ParseRoundTripDate(*text)) {
      err = std::string(name) + " \"" + *text + "\" is not a round-trip date";
      return false;
    }
  return true;
}

}  // namespace game::Menu
