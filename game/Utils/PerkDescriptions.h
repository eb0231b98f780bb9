#pragma once
// The perk screen's authored descriptions of the 21 perks, read from
// assets/perks.json: sprites of the open and the closed perk, the
// localization keys ("Table/Entry") of its name, effect and unlock condition,
// and for the six premium perks their sugar price.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/Perks.h"

namespace game {

struct Perk {
  std::string icon;
  std::string iconClose;
  std::string nameId;
  std::string descriptionId;
  std::string conditionId;
  int32_t premiumPerkPrice = 0;
  bool opened = false;
  bool ADS = false;  // a premium perk, bought with sugar
  PerkEnum IndexName = PerkEnum::Defolt;

  ANT_RECORD(Perk, icon, iconClose, nameId, descriptionId, conditionId, premiumPerkPrice, opened, ADS, IndexName)
};

struct PerkDescriptions {
  std::vector<Perk> perks;

  static std::string DefaultPath();
  // Every perk but Militarization once, each entry whole: sprites and keys
  // named, a premium perk (and only one) marked ADS with a price. Otherwise
  // false with err naming the file and the entry; `out` is left as it was.
  static bool ReadFile(const std::string& path, PerkDescriptions& out, std::string& err);

  ANT_RECORD(PerkDescriptions, perks)
};

// The six perks bought with sugar rather than unlocked by progress.
bool IsPremiumPerk(PerkEnum p);

}  // namespace game
