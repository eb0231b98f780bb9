/*
 * Moves perk progress between the live perk state and two stores: the menu file, shared across
 * levels, and the "PerkInt" record of one world save. Save merges the live values into a freshly
 * loaded file; Load reads and checks both sources before it touches the live state, then re-opens
 * the unlocked perks. Both find a record's field for a perk through one switch built from
 * ANT_PERK_FIELDS.
 */
#include "game/DataBank/DataClases/PerkBD.h"

#include <array>
#include <string>

#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/DataBank/SaveRecordStore.h"

namespace game::PerkBD {

namespace {

// Which field of a record a perk is. `Defolt` has none; it never reaches
// here, the callers walk the perks with state.
template <class R, class F>
F& FieldOf(R& r, PerkEnum name) {
  switch (name) {
#define ANT_PERK_CASE(p) \
  case PerkEnum::p:      \
    return r.p;
    ANT_JSON_FOR_EACH(ANT_PERK_CASE, ANT_PERK_FIELDS)
#undef ANT_PERK_CASE
    case PerkEnum::Defolt:
      break;
  }
  // Reached for Defolt or a number outside the enumeration; a reference has to be returned, and
  // this field belongs to no perk with state.
  return r.Militarization;
}

// The order in which a level's start re-opens the unlocked perks, so the
// perk screen lists them as the player has always seen them.
constexpr std::array<PerkEnum, 21> kOpeningOrder{
    PerkEnum::Kindergarten,  PerkEnum::GoldenEggs,     PerkEnum::BiggerPieces, PerkEnum::HeavyBite,
    PerkEnum::Blitzkrieg,    PerkEnum::Platoon,        PerkEnum::ThickCarapace, PerkEnum::LuckyCollector,
    PerkEnum::Attentiveness, PerkEnum::CarryingCapacity, PerkEnum::NewBorn,   PerkEnum::DecisiveBlow,
    PerkEnum::BlindTouch,    PerkEnum::ValuableDrop,   PerkEnum::Predators,    PerkEnum::Siege,
    PerkEnum::OneArmyAnt,    PerkEnum::QueenDance,     PerkEnum::Builders,     PerkEnum::MotherlyCare,
    PerkEnum::Newbie,
};

}  // namespace

bool& PerkBoolBD::Of(PerkEnum name) { return FieldOf<PerkBoolBD, bool>(*this, name); }
int32_t& PerkIntBD::Of(PerkEnum name) { return FieldOf<PerkIntBD, int32_t>(*this, name); }

bool PerkIntBD::Validate(std::string& why) const {
  // A counter counts events: it never goes below zero.
  bool ok = true;
  // Keeps the first failure: once ok is false, later fields leave the reason alone.
  auto check = [&](const char* name, int32_t value) {
    if (ok && value < 0) {
      why = std::string(name) + " is " + std::to_string(value) + ", below 0";
      ok = false;
    }
  };
#define ANT_PERK_CHECK(p) check(#p, p);
  ANT_JSON_FOR_EACH(ANT_PERK_CHECK, ANT_PERK_FIELDS)
#undef ANT_PERK_CHECK
  return ok;
}

// Save and Load both ask this, so moving a perk between the groups changes where its counter is
// restored from: "PerkInt" or the file's maximum.
bool IsLevelPerk(PerkEnum name) {
  switch (name) {
    case PerkEnum::ThickCarapace:
    case PerkEnum::GoldenEggs:
    case PerkEnum::HeavyBite:
    case PerkEnum::Blitzkrieg:
    case PerkEnum::NewBorn:
    case PerkEnum::BlindTouch:
    case PerkEnum::QueenDance:
    case PerkEnum::Builders:
    case PerkEnum::MotherlyCare:
    case PerkEnum::Newbie:
      return true;
    default:
      return false;
  }
}

bool PerkProgress::Save(SaveRecordStore& save) {
  std::optional<PerkProgress> file = MenuFile::Load();
  if (!file) return false;
  PerkIntBD level;
  for (PerkEnum p : StatePerks()) {
    file->perkBool.Of(p) = PerkBool::Flag(p);
    const int counter = PerkOpenInt::Counter(p);
    // The stored maximum only rises: with 7 in the file, a counter of 5 leaves 7 and a counter of
    // 9 makes it 9.
    if (counter > file->perkIntMax.Of(p)) file->perkIntMax.Of(p) = counter;
    // The other perks stay 0 here but are still written, because ReadSavedRecord refuses a record
    // that lacks a field.
    if (IsLevelPerk(p)) level.Of(p) = counter;
    file->perkHints.Of(p) = PerkHintsRender::Flag(p);
  }
  save.SaveDataHard(kSaveKey, eng::json::Write(level));
  file->SaveNewFile();
  return true;
}

std::optional<int> PerkProgress::Load(bool newGame, const SaveRecordStore& save, std::string* refused) {
  std::optional<PerkProgress> file = MenuFile::Load();
  if (!file) return std::nullopt;
  std::optional<PerkIntBD> level;
  if (!newGame) {
    if (std::optional<std::string> text = save.LoadData(kSaveKey)) {
      PerkIntBD read;
      std::string err;
      if (!DataBank::ReadSavedRecord(*text, read, &err) || !read.Validate(err)) {
        // Nothing is applied: the caller reports it and the level stops.
        if (refused) *refused = err;
        return std::nullopt;
      }
      level = read;
    }
  }
  // Both sources have been accepted by now, so a refused record cannot leave the perk state half
  // applied.
  for (PerkEnum p : StatePerks()) {
    PerkBool::Flag(p) = file->perkBool.Of(p);
    if (IsLevelPerk(p)) {
      // Without a "PerkInt" record, as in a new game, the counter keeps its present value.
      if (level) PerkOpenInt::Counter(p) = level->Of(p);
    } else {
      PerkOpenInt::Counter(p) = file->perkIntMax.Of(p);
    }
    PerkHintsRender::Flag(p) = file->perkHints.Of(p);
  }
  int opened = 0;
  // Needs the flags set by the loop above; locked perks are skipped and not counted.
  for (PerkEnum p : kOpeningOrder) {
    if (!PerkBool::Flag(p)) continue;
    PerkBool::Open(p, true);
    ++opened;
  }
  for (PerkEnum p : kOpeningOrder) PerkHintsRender::SetHints(p, PerkHintsRender::Flag(p));
  return opened;
}

}  // namespace game::PerkBD
