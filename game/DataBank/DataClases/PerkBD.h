#pragma once
// "/[menu]/PerkProgress.json": which perks are unlocked, the highest value
// each counter has reached and the hint marks, across levels; and the world
// save's "PerkInt", the counters of the perks whose progress is one level's.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Record.h"
#include "game/Common/Perks.h"
#include "game/DataBank/DataClases/MenuFile.h"

namespace game {
class SaveRecordStore;
}

// The 22 saved perks in file order: `Militarization` is carried, though no
// perk state has it.
#define ANT_PERK_FIELDS                                                                                          \
  ThickCarapace, Kindergarten, GoldenEggs, BiggerPieces, HeavyBite, Blitzkrieg, Platoon, LuckyCollector,         \
      Attentiveness, Militarization, CarryingCapacity, NewBorn, DecisiveBlow, BlindTouch, ValuableDrop, Predators, \
      Siege, OneArmyAnt, QueenDance, Builders, MotherlyCare, Newbie

namespace game::PerkBD {

struct PerkBoolBD {
  bool ThickCarapace = false, Kindergarten = false, GoldenEggs = false, BiggerPieces = false, HeavyBite = false,
       Blitzkrieg = false, Platoon = false, LuckyCollector = false, Attentiveness = false, Militarization = false,
       CarryingCapacity = false, NewBorn = false, DecisiveBlow = false, BlindTouch = false, ValuableDrop = false,
       Predators = false, Siege = false, OneArmyAnt = false, QueenDance = false, Builders = false,
       MotherlyCare = false, Newbie = false;

  // The field of a perk with state.
  bool& Of(PerkEnum name);
  bool Of(PerkEnum name) const { return const_cast<PerkBoolBD&>(*this).Of(name); }

  ANT_RECORD(PerkBoolBD, ANT_PERK_FIELDS)
};

struct PerkIntBD {
  int32_t ThickCarapace = 0, Kindergarten = 0, GoldenEggs = 0, BiggerPieces = 0, HeavyBite = 0, Blitzkrieg = 0,
          Platoon = 0, LuckyCollector = 0, Attentiveness = 0, Militarization = 0, CarryingCapacity = 0, NewBorn = 0,
          DecisiveBlow = 0, BlindTouch = 0, ValuableDrop = 0, Predators = 0, Siege = 0, OneArmyAnt = 0,
          QueenDance = 0, Builders = 0, MotherlyCare = 0, Newbie = 0;

  int32_t& Of(PerkEnum name);
  int32_t Of(PerkEnum name) const { return const_cast<PerkIntBD&>(*this).Of(name); }
  bool Validate(std::string& why) const;

  ANT_RECORD(PerkIntBD, ANT_PERK_FIELDS)
};

// The perks whose current counter is one level's, saved under "PerkInt"; the
// others' counter is the highest value reached.
bool IsLevelPerk(PerkEnum name);

struct PerkProgress : Menu::MenuFile<PerkProgress> {
  static constexpr char kFile[] = "/[menu]/PerkProgress.json";
  static constexpr char kSaveKey[] = "PerkInt";

  PerkBoolBD perkBool;
  PerkIntBD perkIntMax;
  PerkBoolBD perkHints;

  using MenuFile::Load;  // the file's own read and write, beside the merges below
  using MenuFile::Save;

  // Writes this record as the file, replacing it (the menu creates the file so).
  void SaveNewFile() const { MenuFile::Save(); }

  // Merges the perk state into the file and puts "PerkInt" into the world
  // save. False, with nothing changed, when the file does not read (the file
  // layer has reported it).
  static bool Save(SaveRecordStore& save);
  // Applies the file, and "PerkInt" unless `newGame`, to the perk state and
  // re-opens the unlocked perks at start; how many are unlocked. Nothing,
  // with nothing changed, when the file does not read (reported by the file
  // layer) or when "PerkInt" is refused (`refused` says why; the caller
  // reports it).
  static std::optional<int> Load(bool newGame, const SaveRecordStore& save, std::string* refused = nullptr);

  ANT_RECORD(PerkProgress, perkBool, perkIntMax, perkHints)
};

}  // namespace game::PerkBD
