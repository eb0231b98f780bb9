// Ant stats from the deck's cards: the card and level the workshop gives (a
// Common level-0 card for a kind it lacks), the stat rule, the caste perk
// table, and the health share a re-applied ant keeps.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/AntCards/CardData.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/Common/IWorkshopCards.h"
#include "game/Common/ProcessWide.h"
#include "game/Manager/ManagerReqest.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::AntCard;
using game::AntSkills;
using game::AntSubType;
using game::CardRarity;
using game::PerkEnum;

// Answers perk queries from a set that starts empty, so a test that equips nothing gets plain card
// stats.
class PerksDouble : public eng::MonoBehaviour, public game::IUsePerk {
 public:
  std::set<PerkEnum> equipped;
  bool CheckPerkInSlot(PerkEnum p) const override { return equipped.count(p) > 0; }
};

class WorkshopDouble : public eng::MonoBehaviour, public game::IImprovement, public game::IWorkshopCards {
 public:
  std::vector<std::pair<AntCard, int>> panels;
  void AddCard(const AntCard&, int) override {}
  void AddRarety(const AntCard&) override {}
  void SetBlocked(bool) override {}
  // The first panel of the kind wins. On a miss card and level are left untouched, so the caller
  // must bring its own fallback values and heed the returned false.
  bool GetCardIfSybType(AntSubType kind, AntCard& card, int& level) const override {
    for (const auto& [c, l] : panels)
      if (c.antSubType == kind) {
        card = c;
        level = l;
        return true;
      }
    return false;
  }
};

class AntParametrTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the engine has to exist before any
  // GameObject is created, and the hub before the components added to it.
  eng::Engine engine;
  game::ManagerReqest* hub = eng::GameObject::Create("hub")->AddComponent<game::ManagerReqest>();
  PerksDouble* perks = hub->gameObject()->AddComponent<PerksDouble>();
  WorkshopDouble* workshop = hub->gameObject()->AddComponent<WorkshopDouble>();
  game::AntParametrManager* m = &game::AntParametrManager::AddTo(*hub->gameObject(), *hub);

  AntParametrTest() {
    game::CardDataTable t;
    // Both lists are indexed by enum value, so they get their full size before single entries are
    // filled in. Kinds that are not filled keep default data.
    t.antsCardData.resize(game::kAntKinds);
    t.antGradeSkillData.resize(game::kSkillCount);
    // Plus with Percent makes a Health grade a percentage added to the level's value: 30 with a
    // grade of 10 becomes 33.
    t.antGradeSkillData[static_cast<int>(AntSkills::Health)] = {"", "", game::SkillPrefix::Plus,
                                                                game::SkillSuffix::Percent};
    for (AntSubType k : {AntSubType::Loader, AntSubType::Seeker, AntSubType::Defender}) {
      game::AntCardData& d = t.antsCardData[static_cast<int>(k)];
      // Workshop stats hold one value per level: Health is 25 at level 0 and 30 at level 1. The
      // default stats below have a single value for all levels.
      d.workshopStats = {{AntSkills::Health, {25, 30}}, {AntSkills::Damage, {2, 3}}};
      d.defaultStats = {{AntSkills::Speed, 25}, {AntSkills::Vision, 20}, {AntSkills::Strength, 2},
                        {AntSkills::CritChance, 5}, {AntSkills::Distance, 11}, {AntSkills::MaxTargets, 1},
                        {AntSkills::MaxLimit, 6}};
      // Grades start above Common: Rare takes the first entry, 10, while a Common card adds
      // nothing. Only Health is graded, so rarity leaves Damage alone.
      d.gradeSkills = {{AntSkills::Health, {10, 20, 35}, game::AntCast::Default}};
    }
    game::CardDataTable::SetCurrent(t);
    // The manager was added before these links were set, so it has to follow them when stats are
    // asked for, not when it is created.
    hub->services.usePerk = perks;
    hub->improvement = workshop;
  }
  ~AntParametrTest() override { game::process::tuningInUse<game::CardDataTable>.reset(); }
};

TEST(ReappliedHealth, KeepsTheShareRoundedUpOrTakesTheNewFullHealth) {
  // Worked cases: 30 of 60 is half, giving 35 of 70; 1 of 3 gives 3.33 of 10, rounded up to 4; 0
  // stays 0. An old full health of 0 has no share to keep, so the ant gets the new full 80 and
  // nothing is divided by zero.
  struct Case {
    int health, full, newFull, expected;
  } cases[] = {{30, 60, 70, 35}, {60, 60, 70, 70}, {1, 3, 10, 4}, {0, 50, 80, 0}, {12, 0, 80, 80}};
  for (const Case& c : cases)
    EXPECT_EQ(game::ReappliedHealth(c.health, c.full, c.newFull), c.expected)
        << c.health << "/" << c.full << " of " << c.newFull;
}

TEST_F(AntParametrTest, TheWorkshopsCardAndLevelGiveTheStatsAndAKindItLacksIsCommonAtLevelZero) {
  workshop->panels = {{{AntSubType::Loader, CardRarity::Rare}, 1}};
  const game::ForagerStats loader = m->PerkLoader(AntSubType::Loader);
  EXPECT_EQ(loader.health, 33);  // 30 at level 1, Rare +10 % = 33
  EXPECT_EQ(loader.damage, 3);
  // Speed and vision are stored in tenths: 25 on the card gives 2.5, and 20 gives 2.0.
  EXPECT_FLOAT_EQ(loader.speed, 2.5f);
  EXPECT_FLOAT_EQ(loader.vision, 2.0f);
  EXPECT_EQ(loader.strength, 2);
  const game::ForagerStats scout = m->PerkSkout(AntSubType::Seeker);
  // The workshop has no Seeker panel, so the first workshop values apply, with no grade added.
  EXPECT_EQ(scout.health, 25);
  EXPECT_EQ(scout.damage, 2);
}

TEST_F(AntParametrTest, TheCastePerksAdjustTheCardStats) {
  // No panels are set, so both kinds start from Common level 0: strength 2, damage 2, crit chance
  // 5, speed 2.5 and vision 2.0. The expected values below are these after the perks.
  perks->equipped = {PerkEnum::BiggerPieces, PerkEnum::HeavyBite, PerkEnum::Predators, PerkEnum::DecisiveBlow,
                     PerkEnum::NewBorn, PerkEnum::BlindTouch, PerkEnum::Attentiveness, PerkEnum::LuckyCollector};
  const game::ForagerStats loader = m->PerkLoader(AntSubType::Loader);
  EXPECT_EQ(loader.strength, 3);
  EXPECT_FLOAT_EQ(loader.speed, 2.5f / 1.7f);
  EXPECT_EQ(loader.damage, 3);
  EXPECT_EQ(loader.critChance, 10);
  EXPECT_TRUE(loader.newBorn);
  EXPECT_FLOAT_EQ(loader.vision, 2.0f / 1.25f);
  const game::ForagerStats scout = m->PerkSkout(AntSubType::Seeker);
  EXPECT_EQ(scout.distance, 9);  // ceiling of 11 / 1.25 = 8.8
  // The same equipped set acts by caste: the scout's vision rises from 2.0 to 3.0, while the
  // loader's falls to 1.6.
  EXPECT_FLOAT_EQ(scout.vision, 3.0f);
  // The decisive blow raises a chance below 10 to 10 and leaves 10 or more.
  game::CardDataTable::Current().antsCardData[static_cast<int>(AntSubType::Seeker)].defaultStats[3].value = 12;
  // Index 3 in the line above is CritChance, so reordering the fixture's default stats would
  // change another stat. The new value shows at the next query, so stats must not be cached
  // between calls.
  EXPECT_EQ(m->PerkSkout(AntSubType::Seeker).critChance, 12);
}

TEST_F(AntParametrTest, ADefendersCardSetsTheColonysLimitOfItsKind) {
  workshop->panels = {{{AntSubType::Defender, CardRarity::Common}, 0}};
  const game::DefenderStats d = m->PerkDefender(AntSubType::Defender);
  EXPECT_EQ(d.limit, 6);
  // Asking for a defender's stats also writes the hub: the card's MaxLimit of 6 has to arrive both
  // in the returned stats and in the colony's limit.
  EXPECT_EQ(hub->defenderMaxLimit, 6);
}

}  // namespace
