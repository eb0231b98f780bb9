#pragma once
// The card database: what each ant kind is (titles, castes, icons) and its
// stat tables, authored in assets/cards.json, and the stat rule that turns a
// card, a workshop level and a skill into one whole-number stat. Every ant
// stat, price and upgrade cost of a level comes through the rule.
//
// The tables are read once per run and kept process-wide; the tutorial may
// swap a kind's stat tables for its own, so readers look a stat up when they
// need it and keep no copy.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/AntCard.h"
#include "game/Common/AntEnums.h"
#include "game/Common/IDeckServices.h"

namespace game {

// One rarity bonus row: the bonus at Rare, Epic and Legendary (Common has
// none), and the caste its text names (which caste a PriceСaste bonus prices).
struct GradeSkillValues {
  AntSkills skill = AntSkills::Speed;
  std::vector<int32_t> values;
  AntCast antCast = AntCast::Default;
  ANT_RECORD(GradeSkillValues, skill, values, antCast)
};

// A stat by workshop level (index = level, from 0).
struct WorkshopStat {
  AntSkills skill = AntSkills::Speed;
  std::vector<int32_t> values;
  ANT_RECORD(WorkshopStat, skill, values)
};

struct DefaultStat {
  AntSkills skill = AntSkills::Speed;
  int32_t value = 0;
  ANT_RECORD(DefaultStat, skill, value)
};

struct AntCardData {
  std::string title;  // "Table/Entry"
  std::string description;
  std::string image, imageBW, imageIcon;
  std::vector<AntCast> casts;  // the first one's coloured icon stands for the kind
  std::vector<int32_t> mainSkillsIds;
  std::vector<GradeSkillValues> gradeSkills;
  std::vector<WorkshopStat> workshopStats;
  std::vector<DefaultStat> defaultStats;
  ANT_RECORD(AntCardData, title, description, image, imageBW, imageIcon, casts, mainSkillsIds, gradeSkills,
             workshopStats, defaultStats)

  // Its values are in range; err names the field.
  bool Validate(std::string& err) const;
};

// How a skill's rarity bonus acts and is measured.
struct GradeSkillData {
  std::string icon;
  std::string title;
  SkillPrefix prefix = SkillPrefix::Plus;
  SkillSuffix suffix = SkillSuffix::Default;
  ANT_RECORD(GradeSkillData, icon, title, prefix, suffix)
};

struct MainSkillData {
  std::string icon;
  std::string title;  // "Table/Entry"
  ANT_RECORD(MainSkillData, icon, title)
};

// A colour as the card file writes it, on the 0..1 scale.
struct CardColor {
  float r = 1, g = 1, b = 1, a = 1;
  eng::Color ToColor() const { return {r, g, b, a}; }
  ANT_RECORD(CardColor, r, g, b, a)
};

// One kind's two stat tables, as the tutorial swaps them.
struct CardStatTables {
  std::vector<WorkshopStat> workshopStats;
  std::vector<DefaultStat> defaultStats;
  ANT_RECORD(CardStatTables, workshopStats, defaultStats)
};

// The tutorial's own stat tables for its four kinds, authored in
// assets/tutorial_cards.json.
struct TutorialCardStats {
  CardStatTables adventurerStatsTutorial, loaderStatsTutorial, builderStatsTutorial, attackerStatsTutorial;
  ANT_RECORD(TutorialCardStats, adventurerStatsTutorial, loaderStatsTutorial, builderStatsTutorial,
             attackerStatsTutorial)

  // Every row's skill is a skill and every workshop row has a value; err
  // names the field.
  bool Validate(std::string& err) const;
  static std::string DefaultPath();
  // The four kinds, in the order of the fields above.
  static constexpr std::array<AntSubType, 4> kKinds{AntSubType::Adventurer, AntSubType::Loader, AntSubType::Builder,
                                                    AntSubType::Attacker};
};

inline constexpr int kAntKinds = 14;
inline constexpr int kSkillCount = 16;
inline constexpr int kRarityCount = 4;
inline constexpr int kCastCount = 7;

struct CardDataTable {
  // The last workshop level; every workshop row holds maxLevel + 1 values.
  int32_t maxLevel = 4;
  std::vector<AntCardData> antsCardData;         // by AntSubType, Default included
  std::vector<MainSkillData> antMainSkillData;   // by AntCardData.mainSkillsIds
  std::vector<GradeSkillData> antGradeSkillData;  // by AntSkills
  std::vector<CardColor> rarityColors;            // by CardRarity
  std::vector<CardColor> rarityOuterFrameColors;  // by CardRarity
  std::vector<std::string> rarityBackSprites;     // by CardRarity
  std::vector<std::string> castColoredIcons;      // by AntCast
  std::vector<std::string> castsNamesWithIcons;   // by AntCast, "Table/Entry"
  std::vector<std::string> castsNames;            // by AntCast, "Table/Entry"
  ANT_RECORD(CardDataTable, maxLevel, antsCardData, antMainSkillData, antGradeSkillData, rarityColors,
             rarityOuterFrameColors, rarityBackSprites, castColoredIcons, castsNamesWithIcons, castsNames)

  // Reads the file; each entry is checked by itself and a bad one is
  // replaced by an empty entry (its stats then read -1), with an error line
  // naming the file and the entry. Missing entries are added empty. False
  // (and `out` unchanged) only when the file does not read at all.
  static bool ReadFile(const std::string& path, CardDataTable& out, std::vector<std::string>& errors);
  static std::string DefaultPath();
  // The tables in use, read from the assets on first use.
  static CardDataTable& Current();
  static void SetCurrent(const CardDataTable& table);
  // The next Current() reads the assets again.
  static void Reset();

  const AntCardData* GetAntCardData(AntSubType kind) const;
  const AntCardData* GetAntCardData(const AntCard& card) const { return GetAntCardData(card.antSubType); }
  std::string GetColoredIcon(AntSubType kind) const;
  // The rarity's colours and back; white and none for a rarity the tables lack.
  eng::Color RarityColor(CardRarity rarity) const;
  eng::Color RarityOuterFrameColor(CardRarity rarity) const;
  std::string RarityBackSprite(CardRarity rarity) const;
  std::string CastName(AntCast cast) const;

  // The tutorial's tables go into the entries of its four kinds, and the
  // authored ones are kept aside until SetAntsDefaultParameters puts them
  // back. A swap while one is in place changes nothing (the kept tables
  // stay the authored ones), and putting back with none in place changes
  // nothing.
  void SetAntsTutorialParameters(const TutorialCardStats& tutorial);
  void SetAntsDefaultParameters();
  bool TutorialParametersIn() const { return kept_.has_value(); }

 private:
  // Every by-value table holds an entry for each value it is indexed by.
  void FillTables();
  // The authored tables of the tutorial's kinds while its own are in.
  std::optional<std::array<CardStatTables, 4>> kept_;
};

// The base stat: the first workshop row of the skill at the level, else the
// first default row; neither logs "Nulleble defaultStats and workshopStat"
// and gives -1.
int GetWorkshopStat(const CardDataTable& data, AntSubType kind, int level, AntSkills skill);
// The base stat with the card's rarity bonus. Percent bonuses are worked in
// single precision, ((float)b / 100 + 1) * (float)a, then rounded up.
int GetWorkshopStatWithRarity(const CardDataTable& data, const AntCard& card, int level, AntSkills skill);

// The tutorial's card stats for as long as its level lives: Begin swaps
// them in, End puts the authored ones back, and so does the level's end in
// any way (the component goes with the level's objects).
class TutorialCardStatsScope : public eng::MonoBehaviour {
 public:
  // Reads assets/tutorial_cards.json; a file that does not read logs its
  // line and leaves the authored tables in.
  void Begin();
  void Begin(const TutorialCardStats& tutorial);
  void End();
  void OnDestroy() override { End(); }

 private:
  bool active_ = false;
};

// The card database as a level component: the hub's castes answer.
class CardData : public eng::MonoBehaviour, public ICardCatalogue {
 public:
  std::vector<AntCast> Casts(const AntCard& card) const override;
  const CardDataTable& Table() const { return CardDataTable::Current(); }
};

}  // namespace game
