/*
 * Reads the card tables, checks them entry by entry, and answers stat lookups from them. Current()
 * loads the process-wide table on first use; ReadFile builds it aside and hands it over only when
 * the text has parsed. FillTables gives the tables indexed by an enum their fixed sizes, which the
 * loops and lookups rely on. GetWorkshopStat finds the base number and GetWorkshopStatWithRarity
 * puts the card's bonus on top. The tutorial scope swaps four kinds' stat tables inside the table
 * in use and later moves the kept ones back.
 */
#include "game/AntCards/CardData.h"

#include <cmath>
#include <utility>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RangeCheck.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {

// Stops at the first bad row, passing its index along in the field name, such as
// workshopStats[2].skill.
template <class R>
bool CheckSkills(const std::string& field, const std::vector<R>& rows, std::string& err) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!DataBank::CheckRange(field + "[" + std::to_string(i) + "].skill", rows[i].skill, 0, kAntSkillsLast, err))
      return false;
  return true;
}

// Looks in the same two tables as GetWorkshopStat, so a skill missing here is one that reads -1
// there.
bool HasStat(const AntCardData& d, AntSkills skill) {
  for (const WorkshopStat& w : d.workshopStats)
    if (w.skill == skill) return true;
  for (const DefaultStat& s : d.defaultStats)
    if (s.skill == skill) return true;
  return false;
}

}  // namespace

bool AntCardData::Validate(std::string& err) const {
  if (!DataBank::CheckEachInRange("casts", casts, 0, kAntCastLast, err)) return false;
  if (!CheckSkills("workshopStats", workshopStats, err) || !CheckSkills("defaultStats", defaultStats, err) ||
      !CheckSkills("gradeSkills", gradeSkills, err))
    return false;
  // An empty row cannot be let through: GetWorkshopStat clamps the level to size - 1, and an upper
  // bound of -1 would lie below the lower bound 0.
  for (std::size_t i = 0; i < workshopStats.size(); ++i)
    if (workshopStats[i].values.empty()) {
      err = "workshopStats[" + std::to_string(i) + "].values is empty";
      return false;
    }
  for (std::size_t i = 0; i < gradeSkills.size(); ++i) {
    const std::string at = "gradeSkills[" + std::to_string(i) + "]";
    // The bonus is picked by rarity - 1, so Rare reads values[0], Epic values[1] and Legendary
    // values[2].
    if (gradeSkills[i].values.size() != 3) {
      err = at + ".values holds " + std::to_string(gradeSkills[i].values.size()) + " numbers, not 3";
      return false;
    }
    if (!DataBank::CheckRange(at + ".antCast", gradeSkills[i].antCast, 0, kAntCastLast, err)) return false;
  }
  return true;
}

std::string CardDataTable::DefaultPath() { return AssetPath("cards.json"); }

bool CardDataTable::ReadFile(const std::string& path, CardDataTable& out, std::vector<std::string>& errors) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    errors.push_back("cannot open " + path + ": " + why);
    return false;
  }
  // Everything is read and mended in a local table, so out keeps its old contents on the early
  // returns.
  CardDataTable read;
  if (!eng::json::Read(text, read, &why)) {
    errors.push_back(path + ": " + why);
    return false;
  }
  // Settled before the row check below, which compares each row's length with maxLevel + 1; the
  // fallback 4 expects five values.
  if (read.maxLevel < 0 || read.maxLevel > 100) {
    errors.push_back(path + ": maxLevel is " + std::to_string(read.maxLevel) + ", outside 0..100; 4 is used");
    read.maxLevel = 4;
  }
  // Must come before the loops: they index up to kAntKinds and kSkillCount, whatever number of
  // entries the file held.
  read.FillTables();
  for (int k = 0; k < kAntKinds; ++k) {
    AntCardData& d = read.antsCardData[k];
    const auto kind = static_cast<AntSubType>(k);
    const std::string at =
        path + ": antsCardData[" + std::to_string(k) + "] (" + ToString(kind) + ")";
    std::string err;
    if (!d.Validate(err)) {
      errors.push_back(at + "." + err + "; the entry is left empty");
      // The whole entry goes, not just the bad field, and the checks below are skipped since an
      // empty entry would only add follow-on lines.
      d = AntCardData{};
      continue;
    }
    for (std::size_t i = 0; i < d.workshopStats.size(); ++i)
      if (d.workshopStats[i].values.size() != static_cast<std::size_t>(read.maxLevel) + 1)
        errors.push_back(at + ".workshopStats[" + std::to_string(i) + "] holds " +
                         std::to_string(d.workshopStats[i].values.size()) + " levels, not maxLevel + 1 = " +
                         std::to_string(read.maxLevel + 1));
    if (kind == AntSubType::Default) continue;
    std::vector<AntSkills> needed{AntSkills::Price};
    const bool queen = kind == AntSubType::UniversalQueen || kind == AntSubType::QueenOfFields ||
                       kind == AntSubType::SkirmishQueen;
    // Queens are also asked for a caste price and a hatching speed; other kinds need only a price.
    if (queen) needed = {AntSkills::Price, AntSkills::PriceСaste, AntSkills::HatchingSpeed};
    for (AntSkills s : needed)
      if (!HasStat(d, s)) errors.push_back(at + " has no stat " + std::to_string(static_cast<int>(s)));
  }
  for (int s = 0; s < kSkillCount; ++s) {
    GradeSkillData& g = read.antGradeSkillData[s];
    std::string err;
    if (!DataBank::CheckRange("prefix", g.prefix, 0, 1, err) || !DataBank::CheckRange("suffix", g.suffix, 0, 2, err)) {
      errors.push_back(path + ": antGradeSkillData[" + std::to_string(s) + "]." + err + "; the entry is left empty");
      g = GradeSkillData{};
    }
  }
  out = std::move(read);
  return true;
}

// A failed read still stores a table, sized but empty, so the file is not tried again and its
// errors are logged once until Reset. The reference points into the shared slot: Reset destroys
// the table behind it, so don't hold it, or a pointer from GetAntCardData, across that call.
CardDataTable& CardDataTable::Current() {
  std::optional<CardDataTable>& current = process::tuningInUse<CardDataTable>;
  if (!current) {
    CardDataTable read;
    std::vector<std::string> errors;
    if (!ReadFile(DefaultPath(), read, errors)) read.FillTables();
    for (const std::string& e : errors) eng::Log::Error("Card data: " + e);
    current = std::move(read);
  }
  return *current;
}

void CardDataTable::SetCurrent(const CardDataTable& table) { process::tuningInUse<CardDataTable> = table; }
void CardDataTable::Reset() { process::tuningInUse<CardDataTable>.reset(); }

// --- the tutorial's tables ---------------------------------------------------------------------

namespace {
// The order here must match kKinds and kTutorialFields, as one index i walks all three. i is not
// checked and must be below 4.
const CardStatTables& TutorialTables(const TutorialCardStats& t, std::size_t i) {
  const CardStatTables* tables[] = {&t.adventurerStatsTutorial, &t.loaderStatsTutorial, &t.builderStatsTutorial,
                                    &t.attackerStatsTutorial};
  return *tables[i];
}
const char* const kTutorialFields[] = {"adventurerStatsTutorial", "loaderStatsTutorial", "builderStatsTutorial",
                                       "attackerStatsTutorial"};
}  // namespace

std::string TutorialCardStats::DefaultPath() { return AssetPath("tutorial_cards.json"); }

bool TutorialCardStats::Validate(std::string& err) const {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    const CardStatTables& t = TutorialTables(*this, i);
    const std::string at = kTutorialFields[i];
    if (!CheckSkills(at + ".workshopStats", t.workshopStats, err) ||
        !CheckSkills(at + ".defaultStats", t.defaultStats, err))
      return false;
    for (std::size_t r = 0; r < t.workshopStats.size(); ++r)
      if (t.workshopStats[r].values.empty())
        return err = at + ".workshopStats[" + std::to_string(r) + "].values is empty", false;
  }
  return true;
}

// kept_ doubles as the flag that a swap is in place. A second swap must return early, or the
// tutorial's tables would be kept as the authored ones.
void CardDataTable::SetAntsTutorialParameters(const TutorialCardStats& tutorial) {
  if (kept_) return;
  // A table given through SetCurrent may be short; growing it first keeps the kind indexes below
  // in range.
  FillTables();
  std::array<CardStatTables, 4> kept;
  for (std::size_t i = 0; i < TutorialCardStats::kKinds.size(); ++i) {
    AntCardData& d = antsCardData[static_cast<std::size_t>(TutorialCardStats::kKinds[i])];
    kept[i] = {std::move(d.workshopStats), std::move(d.defaultStats)};
    d.workshopStats = TutorialTables(tutorial, i).workshopStats;
    d.defaultStats = TutorialTables(tutorial, i).defaultStats;
  }
  kept_ = std::move(kept);
}

void CardDataTable::SetAntsDefaultParameters() {
  if (!kept_) return;
  for (std::size_t i = 0; i < TutorialCardStats::kKinds.size(); ++i) {
    AntCardData& d = antsCardData[static_cast<std::size_t>(TutorialCardStats::kKinds[i])];
    d.workshopStats = std::move((*kept_)[i].workshopStats);
    d.defaultStats = std::move((*kept_)[i].defaultStats);
  }
  kept_.reset();
}

void TutorialCardStatsScope::Begin() {
  TutorialCardStats tutorial;
  std::string err;
  if (!ReadTuningFile(TutorialCardStats::DefaultPath(), tutorial, err)) {
    eng::Log::Error("Tutorial card stats not read, the authored stats stay: " + err);
    return;
  }
  Begin(tutorial);
}

// active_ marks the scope that made the swap. One that found a swap already in place stays
// inactive, so its End cannot undo the other's.
void TutorialCardStatsScope::Begin(const TutorialCardStats& tutorial) {
  CardDataTable& table = CardDataTable::Current();
  if (table.TutorialParametersIn()) return;  // another's swap: its owner puts it back
  table.SetAntsTutorialParameters(tutorial);
  active_ = true;
}

// Runs again from OnDestroy after an explicit End; clearing active_ makes the second call do
// nothing.
void TutorialCardStatsScope::End() {
  if (!active_) return;
  active_ = false;
  CardDataTable::Current().SetAntsDefaultParameters();
}

// A negative kind turns into a huge unsigned index and so also gives null. The pointer goes into
// the vector and does not outlive a resize of it.
const AntCardData* CardDataTable::GetAntCardData(AntSubType kind) const {
  const auto k = static_cast<std::size_t>(kind);
  return k < antsCardData.size() ? &antsCardData[k] : nullptr;
}

// Missing entries are added with default values, and entries past the count are cut off.
// antMainSkillData is left alone because ids from the file index it, not an enum.
void CardDataTable::FillTables() {
  antsCardData.resize(kAntKinds);
  antGradeSkillData.resize(kSkillCount);
  rarityColors.resize(kRarityCount);
  rarityOuterFrameColors.resize(kRarityCount);
  rarityBackSprites.resize(kRarityCount);
  castColoredIcons.resize(kCastCount);
  castsNamesWithIcons.resize(kCastCount);
  castsNames.resize(kCastCount);
}

namespace {
// An index outside the table gives a default value: white for a CardColor, an empty string for a
// sprite or name.
template <class T>
T At(const std::vector<T>& table, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : T{};
}
}  // namespace

eng::Color CardDataTable::RarityColor(CardRarity rarity) const {
  return At(rarityColors, static_cast<int>(rarity)).ToColor();
}

eng::Color CardDataTable::RarityOuterFrameColor(CardRarity rarity) const {
  return At(rarityOuterFrameColors, static_cast<int>(rarity)).ToColor();
}

std::string CardDataTable::RarityBackSprite(CardRarity rarity) const {
  return At(rarityBackSprites, static_cast<int>(rarity));
}

std::string CardDataTable::CastName(AntCast cast) const { return At(castsNames, static_cast<int>(cast)); }

std::string CardDataTable::GetColoredIcon(AntSubType kind) const {
  const AntCardData* d = GetAntCardData(kind);
  if (!d || d->casts.empty()) return {};
  const auto c = static_cast<std::size_t>(d->casts.front());
  return c < castColoredIcons.size() ? castColoredIcons[c] : std::string{};
}

// A workshop row wins over a default row of the same skill. With five values, level 7 reads
// values[4] and level -2 reads values[0].
int GetWorkshopStat(const CardDataTable& data, AntSubType kind, int level, AntSkills skill) {
  if (const AntCardData* d = data.GetAntCardData(kind)) {
    for (const WorkshopStat& w : d->workshopStats) {
      if (w.skill != skill) continue;
      // The workshop never raises a card past its last level; a level past
      // it (a damaged save) reads the last one.
      const int at = std::clamp(level, 0, static_cast<int>(w.values.size()) - 1);
      return w.values[static_cast<std::size_t>(at)];
    }
    for (const DefaultStat& s : d->defaultStats)
      if (s.skill == skill) return s.value;
  }
  eng::Log::Error("Nulleble defaultStats and workshopStat");
  return -1;
}

int GetWorkshopStatWithRarity(const CardDataTable& data, const AntCard& card, int level, AntSkills skill) {
  const int a = GetWorkshopStat(data, card.antSubType, level, skill);
  const AntCardData* d = data.GetAntCardData(card.antSubType);
  if (!d) return a;
  const auto s = static_cast<std::size_t>(skill);
  if (s >= data.antGradeSkillData.size()) return a;
  const GradeSkillData& how = data.antGradeSkillData[s];
  for (const GradeSkillValues& row : d->gradeSkills) {
    if (row.skill != skill) continue;
    // Common must leave before the subtraction below, which would take its index under zero.
    if (card.rarity == CardRarity::Common) return a;
    const auto r = static_cast<std::size_t>(card.rarity) - 1;
    if (r >= row.values.size()) return a;
    const int b = row.values[r];
    const bool plus = how.prefix == SkillPrefix::Plus, minus = how.prefix == SkillPrefix::Minus;
    if (!plus && !minus) continue;
    switch (how.suffix) {
      case SkillSuffix::Default:
      // PercentAdd is plain addition of points: a base of 20 with a bonus of 5 gives 25, or 15
      // with Minus.
      case SkillSuffix::PercentAdd:
        return plus ? a + b : a - b;
      case SkillSuffix::Percent: {
        const float hundred = plus ? 100.0f : -100.0f;
        // Base 50 with bonus 15 gives 1.15 * 50 = 57.5, so 58; with Minus it is 0.85 * 50 = 42.5,
        // so 43. Rounding goes up for both signs, which makes a reduction slightly smaller.
        const float v = (static_cast<float>(b) / hundred + 1.0f) * static_cast<float>(a);
        return static_cast<int>(std::ceil(v));
      }
    }
  }
  return a;
}

std::vector<AntCast> CardData::Casts(const AntCard& card) const {
  const AntCardData* d = Table().GetAntCardData(card);
  return d ? d->casts : std::vector<AntCast>{};
}

}  // namespace game
