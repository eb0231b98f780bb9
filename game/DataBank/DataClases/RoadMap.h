/*
 * Two plain data records with no logic of their own: the outer one is tied to its file by kFile,
 * the inner one serves as the element of a list inside it. Every member starts at zero, false or
 * empty, so a fresh record describes a player who has done nothing yet. Members are public and
 * nothing here checks their values.
 */
#pragma once
// "/[menu]/RoadMap.json": the player's profile flags and counters.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"

namespace game::Menu {

struct AmberRVLoginData {
  std::string date;  // "yyyy-MM-dd", UTC
  bool purchased = false;

  ANT_RECORD(AmberRVLoginData, date, purchased)
};

struct RoadMap : MenuFile<RoadMap> {
  static constexpr char kFile[] = "/[menu]/RoadMap.json";

  int32_t totalMinut = 0;
  bool training = false;  // tutorial done
  bool language = false;  // a language has been chosen
  bool scoutPanelUnlocked = false;
  bool workshopButtonbool = false;
  bool hintsWorkshopBuildingbool = false;
  int32_t totalRevardedPlayed = 0;
  bool onInterstitial = false;
  bool AmberRVOpened = false;
  std::vector<std::string> loginDays;  // "yyyy-MM-dd", UTC
  // Pairs each date with a flag where loginDays holds bare dates; nothing here keeps either list
  // sorted or free of repeats.
  std::vector<AmberRVLoginData> loginDaysAfterFreeAmber;
  bool firstAdsType = false;
  bool dontShowRateUs = false;
  bool showedInTropics = false;
  bool showedInMounts = false;
  bool firstIAPPurchased = false;
  int32_t endlessModeRecord = 0;
  int32_t endlessModeRewardLevel = 0;
  bool endlessButonAttentionMark = false;

  // A new member has to be named here as well as declared above for the JSON to carry it.
  ANT_RECORD(RoadMap, totalMinut, training, language, scoutPanelUnlocked, workshopButtonbool,
             hintsWorkshopBuildingbool, totalRevardedPlayed, onInterstitial, AmberRVOpened, loginDays,
             loginDaysAfterFreeAmber, firstAdsType, dontShowRateUs, showedInTropics, showedInMounts,
             firstIAPPurchased, endlessModeRecord, endlessModeRewardLevel, endlessButonAttentionMark)
};

}  // namespace game::Menu
