/*
 * Checks the end screens' tuning values, picks a revival price from them and loads them from a
 * file. Read gives back either a record that was accepted whole or the built-in defaults, never a
 * mixture, and logs the reason when it falls back.
 */
#include "game/Manager/LevelEndTuning.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

bool LevelEndTuning::Validate(std::string& err) const {
  if (revivePriceLists.empty()) {
    err = "revivePriceLists is empty";
    return false;
  }
  for (std::size_t i = 0; i < revivePriceLists.size(); ++i) {
    const RevivePriceList& r = revivePriceLists[i];
    const std::string at = "revivePriceLists[" + std::to_string(i) + "]";
    // Written as a negation so that a NaN bound is refused too. Equal bounds also fail, since a
    // range such as [30, 30) holds no minute.
    if (!(r.playingMinut.x < r.playingMinut.y)) {
      err = at + ".playingMinut is [" + std::to_string(r.playingMinut.x) + ", " + std::to_string(r.playingMinut.y) +
            "), whose lower bound is not below its upper one";
      return false;
    }
    if (r.price < 0) {
      err = at + ".price is below 0";
      return false;
    }
  }
  auto names = [&err](const std::vector<std::string>& list, const char* field) {
    if (list.empty()) {
      err = std::string(field) + " is empty";
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].empty()) {
        err = std::string(field) + "[" + std::to_string(i) + "] is empty";
        return false;
      }
    return true;
  };
  if (!names(iconVictory, "iconVictory") || !names(iconLoss, "iconLoss") ||
      !names(locationNameLocalizedString, "locationNameLocalizedString"))
    return false;
  // The list is indexed by world - 1, so a different length would leave a world without a name or
  // shift the names.
  if (locationNameLocalizedString.size() != 9) {
    err = "locationNameLocalizedString has " + std::to_string(locationNameLocalizedString.size()) +
          " entries, not one per world from Field to Volcano (9)";
    return false;
  }
  return true;
}

// With the default lists, 30 minutes misses [0, 30) and falls in [30, 60), costing 100, while 120
// or more matches nothing and costs the last entry's 200. Where ranges overlap the earlier entry
// wins, so order matters.
int LevelEndTuning::PriceFor(const std::vector<RevivePriceList>& lists, long long minutes) {
  // back() below is undefined on an empty vector.
  if (lists.empty()) return 0;
  const float m = static_cast<float>(minutes);
  for (const RevivePriceList& r : lists)
    if (r.playingMinut.x <= m && m < r.playingMinut.y) return r.price;
  return lists.back().price;
}

std::string LevelEndTuning::DefaultPath() { return AssetPath("tuning/level_end.json"); }

LevelEndTuning LevelEndTuning::Read(const std::string& path) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Level end tuning: cannot read " + path + ", the defaults stay: " + why);
    return {};
  }
  LevelEndTuning t;
  if (!DataBank::ReadRecord(text, t, &why)) {
    eng::Log::Error("Level end tuning " + path + " refused, the defaults stay: " + why);
    // Returns fresh defaults instead of t, which the failed read may have partly filled.
    return {};
  }
  return t;
}

}  // namespace game
