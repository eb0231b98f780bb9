/*
 * Loads the perk table and refuses it whole on the first fault. ReadFile parses into a local
 * record, passes every entry through EntryFault, then checks for repeated and absent perks.
 * IsPremiumPerk is the reference that an entry's ADS flag and price are measured against.
 */
#include "game/Utils/PerkDescriptions.h"

#include <array>

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

// This list decides which entries must carry ADS and a price, so a change here needs the same
// change in the perks file.
bool IsPremiumPerk(PerkEnum p) {
  return p == PerkEnum::Kindergarten || p == PerkEnum::BiggerPieces || p == PerkEnum::Platoon ||
         p == PerkEnum::Attentiveness || p == PerkEnum::ValuableDrop || p == PerkEnum::Siege;
}

std::string PerkDescriptions::DefaultPath() { return AssetPath("perks.json"); }

namespace {

// Empty when the entry is whole, otherwise what is wrong with it.
std::string EntryFault(const Perk& p) {
  // Checked first, because ReadFile later uses the same number as an array index.
  const int index = static_cast<int>(p.IndexName);
  if (index < 1 || index > kPerkEnumMax) return "IndexName is " + std::to_string(index) + ", outside 1..22";
  if (p.IndexName == PerkEnum::Militarization) return "IndexName is Militarization, which has no description";
  const std::array<std::pair<const char*, const std::string*>, 5> texts = {{{"icon", &p.icon},
                                                                            {"iconClose", &p.iconClose},
                                                                            {"nameId", &p.nameId},
                                                                            {"descriptionId", &p.descriptionId},
                                                                            {"conditionId", &p.conditionId}}};
  for (const auto& [field, text] : texts)
    if (text->empty()) return std::string(field) + " is empty";
  if (p.ADS != IsPremiumPerk(p.IndexName))
    return p.ADS ? "ADS is set on a perk unlocked by progress" : "ADS is missing on a premium perk";
  // ADS agrees with IsPremiumPerk by now, so it can choose the rule: a premium perk priced 0
  // fails, and so does a progress perk priced 5.
  if (p.ADS ? p.premiumPerkPrice <= 0 : p.premiumPerkPrice != 0)
    return "premiumPerkPrice is " + std::to_string(p.premiumPerkPrice) +
           (p.ADS ? ", a premium perk needs a price above 0" : ", only a premium perk has a price");
  if (p.opened) return "opened is set; a perk opens by play, never by its description";
  return {};
}

}  // namespace

bool PerkDescriptions::ReadFile(const std::string& path, PerkDescriptions& out, std::string& err) {
  // Filled apart from `out`, so a fault found halfway leaves the caller's table whole.
  PerkDescriptions read;
  if (!ReadTuningFile(path, read, err)) return false;
  // Indexed by the enum's own number, hence one slot more than kPerkEnumMax; slot 0 stays unused.
  std::array<bool, kPerkEnumMax + 1> seen{};
  for (std::size_t i = 0; i < read.perks.size(); ++i) {
    const Perk& p = read.perks[i];
    const std::string entry = path + ": perks[" + std::to_string(i) + "]";
    if (std::string fault = EntryFault(p); !fault.empty()) {
      err = entry + ": " + fault;
      return false;
    }
    const auto index = static_cast<std::size_t>(p.IndexName);
    if (seen[index]) {
      err = entry + ": " + std::string(PerkName(p.IndexName)) + " is described twice";
      return false;
    }
    seen[index] = true;
  }
  // Starts at 1 because EntryFault admits no lower index, and passes over Militarization because
  // EntryFault refuses an entry for it.
  for (int v = 1; v <= kPerkEnumMax; ++v) {
    const auto p = static_cast<PerkEnum>(v);
    if (p != PerkEnum::Militarization && !seen[static_cast<std::size_t>(v)]) {
      err = path + ": no entry for " + std::string(PerkName(p));
      return false;
    }
  }
  out = std::move(read);
  return true;
}

}  // namespace game
