#pragma once
// The perk vocabulary and the progress state: per perk an unlock flag, a
// counter, a fixed threshold and a hint flag. The state is the process's
// (game/Common/ProcessWide.h): a level starts with the unlocks of the levels
// before it, and the perk progress file carries them across runs.
#include <array>
#include <optional>
#include <string_view>

namespace game {

// The values are a file format (the level's perk slots, the saved counters):
// never renumber them.
enum class PerkEnum : int {
  Defolt = 0,  // no perk: an empty slot
  ThickCarapace = 1,
  Kindergarten = 2,
  GoldenEggs = 3,
  BiggerPieces = 4,
  HeavyBite = 5,
  Blitzkrieg = 6,
  Platoon = 7,
  LuckyCollector = 8,
  Attentiveness = 9,
  Militarization = 10,  // a name only: no flag, counter or threshold
  CarryingCapacity = 11,
  NewBorn = 12,
  DecisiveBlow = 13,
  BlindTouch = 14,
  ValuableDrop = 15,
  Predators = 16,
  Siege = 17,
  OneArmyAnt = 18,
  QueenDance = 19,
  Builders = 20,
  MotherlyCare = 21,
  Newbie = 22,
};

inline constexpr int kPerkEnumMax = 22;
inline constexpr int kPerkValues = kPerkEnumMax + 1;

// Whether an integer read from outside names a perk.
constexpr bool IsPerkEnum(int v) { return v >= 0 && v <= kPerkEnumMax; }
// The 21 perks with progress state: all but `Defolt` and `Militarization`.
constexpr bool HasPerkState(PerkEnum p) { return p != PerkEnum::Defolt && p != PerkEnum::Militarization; }
// The perks with state in enumeration order: the order of the tables' fields.
std::array<PerkEnum, 21> StatePerks();

std::string_view PerkName(PerkEnum p);
std::optional<PerkEnum> PerkFromName(std::string_view name);

// The world scene's perk screen (`PerkManager`): unlocks and hint marks go
// to it. Only the world scene has one; elsewhere both calls have no screen to
// reach and do nothing.
class IPerkScreen {
 public:
  virtual ~IPerkScreen() = default;
  virtual void OpenPerk(PerkEnum name, bool onstart) = 0;
  virtual void SetHints(PerkEnum name, bool val) = 0;
};

// The four tables, one slot per enumeration value so a perk indexes them
// directly; the slots of `Defolt` and `Militarization` are never used.
struct PerkTables {
  bool isTutorial = false;
  std::array<bool, kPerkValues> opened{};  // `PerkBool`
  std::array<int, kPerkValues> counter{};  // `PerkOpenInt`
  std::array<bool, kPerkValues> hints{};   // `PerkHintsRender`
};

namespace PerkMaxInt {
// The fixed threshold of a perk with state, 0 for the two without.
int Threshold(PerkEnum name);
}  // namespace PerkMaxInt

namespace PerkBool {
bool& isTutorial();
// The unlock flag. Once set it stays set.
bool& Flag(PerkEnum name);
// One step toward the threshold.
void AddValue(int& perkOpenInt, bool& perkbool, int perkMaxInt, PerkEnum name);
// The counter set to `addValue`: callers pass the old value plus their
// amount, or minus one.
void AddValue(int& perkOpenInt, bool& perkbool, int perkMaxInt, PerkEnum name, int addValue);
void Open(PerkEnum name, bool onstart);
}  // namespace PerkBool

namespace PerkOpenInt {
int& Counter(PerkEnum name);
void ClearList();
}  // namespace PerkOpenInt

namespace PerkHintsRender {
bool& Flag(PerkEnum name);
void SetHints(PerkEnum name, bool val);
}  // namespace PerkHintsRender

// A perk's whole advance as its callers make it: nothing once unlocked, else
// `AddValue` on its own table slots. `amount` is added to the counter.
void AdvancePerk(PerkEnum name, int amount = 1);

}  // namespace game
