#pragma once
// The end screens' scene values: the revival prices by minutes played, the
// pictures the screens pick from and each world's localized name. Read with
// checks from assets/tuning/level_end.json; a refused file keeps the defaults
// and logs a line naming the file and the field.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

// A range of minutes played, x included and y excluded, and its price.
struct RevivePriceList {
  eng::Vector2 playingMinut{0, 0};
  int price = 0;
  ANT_RECORD(RevivePriceList, playingMinut, price)
};

struct LevelEndTuning {
  std::vector<RevivePriceList> revivePriceLists{{{0, 30}, 50}, {{30, 60}, 100}, {{60, 120}, 200}};
  std::vector<std::string> iconVictory{"EndIconVictory"};
  std::vector<std::string> iconLoss{"EndIconLoss"};
  // One "Table/Entry" per world from the field on (index = world - 1).
  std::vector<std::string> locationNameLocalizedString{
      "Level end/Field",     "Level end/Forest", "Level end/Tropics", "Level end/Semidesert", "Level end/Mountains",
      "Level end/Swamp",     "Level end/Tundra", "Level end/Beach",   "Level end/Volcano"};

  ANT_RECORD(LevelEndTuning, revivePriceLists, iconVictory, iconLoss, locationNameLocalizedString)
  bool Validate(std::string& err) const;

  // The price of a revival after `minutes` whole minutes: the first range
  // holding it, else the last entry's; 0 (and no revival) without entries.
  static int PriceFor(const std::vector<RevivePriceList>& lists, long long minutes);

  static std::string DefaultPath();
  static LevelEndTuning Read(const std::string& path);
};

}  // namespace game
