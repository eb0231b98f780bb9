/*
 * Keeps the progress of each perk as a counter compared with a fixed threshold, and raises an
 * unlock flag once the counter climbs to it. AdvancePerk filters out perks that have no state or
 * are already open, then passes the process-wide table slots by reference to AddValue, which
 * writes the counter, notifies the perk screen and sets the flag. While the tutorial flag is set,
 * AddValue changes nothing. The tables are indexed directly by enumeration value, so their order
 * must follow PerkEnum.
 */
#include "game/Common/Perks.h"

#include <cstddef>

#include "game/Common/ProcessWide.h"

namespace game {

namespace {

constexpr std::array<std::string_view, kPerkValues> kNames{
    "Defolt",         "ThickCarapace",    "Kindergarten", "GoldenEggs",   "BiggerPieces", "HeavyBite",
    "Blitzkrieg",     "Platoon",          "LuckyCollector", "Attentiveness", "Militarization", "CarryingCapacity",
    "NewBorn",        "DecisiveBlow",     "BlindTouch",   "ValuableDrop", "Predators",    "Siege",
    "OneArmyAnt",     "QueenDance",       "Builders",     "MotherlyCare", "Newbie",
};

constexpr std::array<int, kPerkValues> kThresholds{
    0,    // Defolt
    3,    // ThickCarapace
    2,    // Kindergarten
    9,    // GoldenEggs
    2,    // BiggerPieces
    5000, // HeavyBite
    20,   // Blitzkrieg
    2,    // Platoon
    250,  // LuckyCollector
    2,    // Attentiveness
    0,    // Militarization
    3,    // CarryingCapacity
    20,   // NewBorn
    500,  // DecisiveBlow
    75,   // BlindTouch
    2,    // ValuableDrop
    750,  // Predators
    2,    // Siege
    10,   // OneArmyAnt
    5555, // QueenDance
    50,   // Builders
    200,  // MotherlyCare
    8,    // Newbie
};

std::size_t Slot(PerkEnum p) { return static_cast<std::size_t>(p); }

}  // namespace

// The array has exactly 21 places and the loop does not check n, so its size must change together
// with HasPerkState.
std::array<PerkEnum, 21> StatePerks() {
  std::array<PerkEnum, 21> out{};
  std::size_t n = 0;
  for (int v = 0; v <= kPerkEnumMax; ++v)
    if (HasPerkState(static_cast<PerkEnum>(v))) out[n++] = static_cast<PerkEnum>(v);
  return out;
}

std::string_view PerkName(PerkEnum p) { return IsPerkEnum(static_cast<int>(p)) ? kNames[Slot(p)] : "?"; }

// Also finds the two names without progress state, so a result may still fail HasPerkState.
std::optional<PerkEnum> PerkFromName(std::string_view name) {
  for (int v = 0; v <= kPerkEnumMax; ++v)
    if (kNames[static_cast<std::size_t>(v)] == name) return static_cast<PerkEnum>(v);
  return std::nullopt;
}

int PerkMaxInt::Threshold(PerkEnum name) { return IsPerkEnum(static_cast<int>(name)) ? kThresholds[Slot(name)] : 0; }

bool& PerkBool::isTutorial() { return process::perks.isTutorial; }
// The at() call throws std::out_of_range for a value outside the enumeration; a negative one wraps
// to a huge index.
bool& PerkBool::Flag(PerkEnum name) { return process::perks.opened.at(Slot(name)); }
int& PerkOpenInt::Counter(PerkEnum name) { return process::perks.counter.at(Slot(name)); }
bool& PerkHintsRender::Flag(PerkEnum name) { return process::perks.hints.at(Slot(name)); }

void PerkBool::AddValue(int& perkOpenInt, bool& perkbool, int perkMaxInt, PerkEnum name) {
  if (process::perks.isTutorial) return;
  AddValue(perkOpenInt, perkbool, perkMaxInt, name, perkOpenInt + 1);
}

void PerkBool::AddValue(int& perkOpenInt, bool& perkbool, int perkMaxInt, PerkEnum name, int addValue) {
  if (process::perks.isTutorial) return;
  // Read before the write below, since perkOpenInt refers to the caller's counter. With threshold
  // 10, a restored 12 falling to 11 is still past 10 but opens nothing.
  const int before = perkOpenInt;
  perkOpenInt = addValue;
  // Only a rise opens: a counter of deeds "at once" (eggs waiting, warriors
  // out) that falls back is never an unlock, even past a threshold a
  // restored counter may already sit above.
  if (addValue >= perkMaxInt && addValue > before && !perkbool) {
    // The screen is called while the flag is still false; the flag is then set even if there is no
    // screen.
    Open(name, false);
    perkbool = true;
  }
}

void PerkBool::Open(PerkEnum name, bool onstart) {
  if (process::perkScreen) process::perkScreen->OpenPerk(name, onstart);
}

// Only counters return to 0; unlock flags and hint marks stay.
void PerkOpenInt::ClearList() {
  for (PerkEnum p : StatePerks()) process::perks.counter[Slot(p)] = 0;
}

void PerkHintsRender::SetHints(PerkEnum name, bool val) {
  if (process::perkScreen) process::perkScreen->SetHints(name, val);
}

// With threshold 200, a counter at 195 and amount 10 is stored as 205, not capped, and unlocks;
// later calls return early and leave it at 205.
void AdvancePerk(PerkEnum name, int amount) {
  if (!HasPerkState(name) || PerkBool::Flag(name)) return;
  int& counter = PerkOpenInt::Counter(name);
  if (amount == 1)
    PerkBool::AddValue(counter, PerkBool::Flag(name), PerkMaxInt::Threshold(name), name);
  else
    PerkBool::AddValue(counter, PerkBool::Flag(name), PerkMaxInt::Threshold(name), name, counter + amount);
}

}  // namespace game
