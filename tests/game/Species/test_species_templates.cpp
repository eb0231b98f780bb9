// The species file: the authored forest entries build each kind's class
// with its values; a bad entry is named in an error line and left out
// while the others are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/services/AtomicFile.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Utils/Assets.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace speciestest {
namespace {

using game::BaseTypes;
using game::EnemyType;
namespace SF = game::SpeciesFile;

// Each call reads and parses the authored file afresh, so a test can spoil its copy without
// touching another test's. The checks are EXPECT because ASSERT can't be used in a function that
// returns a value; a failed read is reported and the caller then works on whatever was filled in.
SF::File Authored() {
  SF::File f;
  std::string text, why;
  EXPECT_TRUE(eng::ReadWholeFile(game::SpeciesFilePath(game::World::Forest), text, eng::ReadLimit::kAssetTable, &why))
      << why;
  EXPECT_TRUE(eng::json::Read(text, f, &why)) << why;
  return f;
}

// The stream is a temporary that dies at the end of its statement, so the text is flushed and the
// file closed before the path is returned for reading. The test that asked for the file removes
// it.
std::string WriteTemp(const std::string& name, const std::string& text) {
  const std::string path = (testsupport::ProcessTempFolder().path() / name).string();
  std::ofstream(path) << text;
  return path;
}

// A template is asked for its class by building one object from it. The answer is stored before
// DestroyImmediate, since the object can't be asked afterwards, and destroying it at once keeps
// the probes from gathering in the level.
template <class S>
bool Is(const eng::ObjectTemplate& t) {
  eng::GameObject* go = eng::Instantiate(t);
  const bool is = go->GetComponent<S>() != nullptr;
  eng::Engine::Current().DestroyImmediate(go);
  return is;
}

TEST_F(SpeciesTest, TheForestFileGivesEveryForestKindItsClass) {
  auto nest = [&](BaseTypes k) -> const eng::ObjectTemplate& { return registry->basesPrefabs[static_cast<std::size_t>(k)]; };
  auto creature = [&](EnemyType k) -> const eng::ObjectTemplate& {
    return registry->enemiesPrefabs[static_cast<std::size_t>(k)];
  };
  EXPECT_TRUE(Is<game::BeeBase>(nest(BaseTypes::BeeBase)));
  EXPECT_TRUE(Is<game::LadybugBase>(nest(BaseTypes::LadybugBase)));
  EXPECT_TRUE(Is<game::BeeScout>(creature(EnemyType::BeeScout)));
  EXPECT_TRUE(Is<game::BeeWorker>(creature(EnemyType::BeeWorker)));
  EXPECT_TRUE(Is<game::BeeQueen>(creature(EnemyType::BeeQueen)));
  EXPECT_TRUE(Is<game::Ladybug>(creature(EnemyType::Ladybug)));
  // The thief has no class of its own: it is a Ladybug, told from the plain one by its enemyType,
  // which the next test checks.
  EXPECT_TRUE(Is<game::Ladybug>(creature(EnemyType::LadybugThief)));
  EXPECT_TRUE(Is<game::DarklingBeetle>(creature(EnemyType::DarklingBeetle)));
  EXPECT_TRUE(Is<game::PotatoBeetle>(creature(EnemyType::PotatoBeetle)));
  EXPECT_TRUE(Is<game::YellowLadybug>(creature(EnemyType::YellowLadybug)));
  // The registry has a slot for every kind, indexed by the enum's value; the slot of a kind the
  // forest file doesn't author stays an empty template, which reads as false.
  EXPECT_FALSE(creature(EnemyType::Spider)) << "no other world's kinds";
}

TEST_F(SpeciesTest, ATemplateCarriesItsEntrysValues) {
  // The expected numbers repeat the authored file, so a change of balance there has to be made
  // here too. No frame is run between the spawn and the checks, so they see the entry's values
  // before a first run can replace them.
  eng::GameObject* go = registry->SpawnByType(EnemyType::LadybugThief, eng::Vector3{3, 3, 3});
  auto* thief = go->GetComponent<game::Ladybug>();
  EXPECT_EQ(thief->enemyType, EnemyType::LadybugThief);
  EXPECT_FLOAT_EQ(thief->speed, 0.8f);
  EXPECT_EQ(thief->movement.patrolPointsCount, 3);
  EXPECT_EQ(thief->checkPosition.type, 1);
  EXPECT_EQ(thief->fightingScript->health, 9);
  EXPECT_EQ(thief->fightingScript->dropParameters.size(), 1u);
  EXPECT_TRUE(thief->animator);
  EXPECT_EQ(thief->cellManager.get(), cm);

  auto* beetle = registry->SpawnByType(EnemyType::DarklingBeetle, eng::Vector3{3, 3, 3})
                     ->GetComponent<game::DarklingBeetle>();
  EXPECT_EQ(beetle->checkPosition.type, -1) << "decided at its first run";
  EXPECT_EQ(beetle->movement.hideTime, (eng::Vector2{8, 14}));

  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  EXPECT_EQ(nest->health, 60);
  EXPECT_EQ(nest->baseBoss.bossType, EnemyType::BeeQueen);
  EXPECT_EQ(nest->enemySpawn.firstEnemyType, EnemyType::BeeScout);
  EXPECT_EQ(nest->enemySpawn.secondEnemyType, EnemyType::BeeWorker);
  // The order is compared as well: the first kind, the second kind, then the boss.
  EXPECT_EQ(nest->GetBaseEnemiesTypes(),
            (std::vector<EnemyType>{EnemyType::BeeScout, EnemyType::BeeWorker, EnemyType::BeeQueen}));
}

TEST(SpeciesFileCheck, TheAuthoredForestEntriesAreSound) {
  const SF::File f = Authored();
  // Other tests here lean on these counts: with one entry of each list spoilt, one nest and seven
  // creatures are expected to be left.
  EXPECT_EQ(f.nests.size(), 2u);
  EXPECT_EQ(f.creatures.size(), 8u);
  // Check answers with the text of the fault, so an empty string means a sound entry; the species
  // is printed to tell which entry failed.
  for (const SF::Nest& n : f.nests) EXPECT_EQ(SF::Check(n), "") << n.species;
  for (const SF::Creature& c : f.creatures) EXPECT_EQ(SF::Check(c), "") << c.species;
}

// One way to spoil a sound nest entry, with the whole text Check must then return.
struct NestFault {
  std::function<void(SF::Nest&)> spoil;
  std::string fault;
};

TEST(SpeciesFileCheck, ABadNestEntryIsNamedByItsField) {
  // The numbers sit just past a limit where there is one: 20 for a range ending at 19, 50 for one
  // ending at 49. In cardChance {50, 120} the 50 is allowed and the pair is in order, so the fault
  // must name element 1.
  const std::vector<NestFault> cases = {
      {[](SF::Nest& n) { n.spawnTime = {45, 30}; }, "spawnTime (45, 30): x is above y"},
      {[](SF::Nest& n) { n.baseType = 20; }, "baseType is 20, outside 1..19"},
      {[](SF::Nest& n) { n.spawn.firstEnemyType = 50; }, "spawn.firstEnemyType is 50, outside 1..49"},
      {[](SF::Nest& n) { n.health = -3; }, "health is -3, below 1"},
      {[](SF::Nest& n) { n.maxMobCount = -1; }, "maxMobCount is -1, below 0"},
      {[](SF::Nest& n) { n.cardChance = {50, 120}; }, "cardChance[1] is 120, outside 0..100"},
      {[](SF::Nest& n) { n.boss.bossType = 0; }, "boss.bossType is 0, outside 1..49"},
      {[](SF::Nest& n) { n.drop.foodDropSpeed.x = INFINITY; }, "drop.foodDropSpeed.x is not a finite number"},
      {[](SF::Nest& n) { n.species = "Ladybug"; }, "species \"Ladybug\" is a creature, not a nest"},
      {[](SF::Nest& n) { n.species = "WaspBase"; }, "species \"WaspBase\" is no species"},
  };
  for (const NestFault& c : cases) {
    // Every case starts from a fresh sound entry, so the one fault put in is the only one there is
    // and faults don't add up from case to case.
    SF::Nest bee = Authored().nests.front();
    c.spoil(bee);
    EXPECT_EQ(SF::Check(bee), c.fault);
  }
}

struct CreatureFault {
  std::function<void(SF::Creature&)> spoil;
  std::string fault;
};

TEST(SpeciesFileCheck, ABadCreatureEntryIsNamedByItsField) {
  // The drops cases write to the first drop, so the first authored creature must keep at least
  // one.
  const std::vector<CreatureFault> cases = {
      {[](SF::Creature& c) { c.enemyType = 0; }, "enemyType is 0, outside 1..49"},
      {[](SF::Creature& c) { c.speed = NAN; }, "speed is not a finite number"},
      {[](SF::Creature& c) { c.fighting.maxEnemyInFighting = -1; }, "fighting.maxEnemyInFighting is -1, below 0"},
      {[](SF::Creature& c) { c.fighting.attackType = 4; }, "fighting.attackType is 4, outside 0..3"},
      {[](SF::Creature& c) { c.drops.front().count = {3, 1}; }, "drops[0].count (3, 1): x is above y"},
      {[](SF::Creature& c) { c.drops.front().probability = 101; }, "drops[0].probability is 101, outside 0..100"},
      {[](SF::Creature& c) { c.movement.standingTime = {3, 1}; }, "movement.standingTime (3, 1): x is above y"},
      {[](SF::Creature& c) { c.movement.hideTime.x = -1; }, "movement.hideTime.x is -1, below 0"},
      {[](SF::Creature& c) { c.species = "BeeBase"; }, "species \"BeeBase\" is a nest, not a creature"},
  };
  for (const CreatureFault& c : cases) {
    SF::Creature scout = Authored().creatures.front();
    c.spoil(scout);
    EXPECT_EQ(SF::Check(scout), c.fault);
  }
}

TEST_F(SpeciesTest, ABadEntryIsLeftOutWithAnErrorLineAndTheOthersAreKept) {
  SF::File f = Authored();
  // One fault of value and one of name: {9, 2} has x above y, and \"Wasp\" is no known species.
  // The rest of the file stays as authored, so whatever else goes missing is a mistake of the
  // reader.
  f.nests[1].hideTime = {9, 2};
  f.creatures[2].species = "Wasp";
  const std::string path = WriteTemp("sp_species_bad.json", eng::json::Write(f));
  gametest::Errors errors;
  const game::SpeciesTemplates t = game::ReadSpeciesTemplates(path, {cm, hub});
  // Must stop the test on a wrong count, as both lines are indexed below. The nests' line is
  // expected before the creatures'.
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(errors.lines[0].find("nests[1] (LadybugBase) is left out: hideTime (9, 2): x is above y"),
            std::string::npos)
      << errors.lines[0];
  EXPECT_NE(errors.lines[1].find("creatures[2] (Wasp) is left out"), std::string::npos) << errors.lines[1];
  EXPECT_NE(errors.lines[1].find(path), std::string::npos);
  ASSERT_EQ(t.nests.size(), 1u);
  EXPECT_EQ(t.nests.front().first, BaseTypes::BeeBase);
  EXPECT_EQ(t.creatures.size(), 7u);
  std::filesystem::remove(path);
}

TEST_F(SpeciesTest, AFileThatDoesNotReadGivesNoTemplatesAndOneErrorLine) {
  // The text breaks off inside an open list, so no entry can be judged by itself and the file
  // fails as a whole with a single line.
  const std::string path = WriteTemp("sp_species_broken.json", "{\"nests\": [");
  gametest::Errors errors;
  const game::SpeciesTemplates t = game::ReadSpeciesTemplates(path, {cm, hub});
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_TRUE(t.nests.empty());
  EXPECT_TRUE(t.creatures.empty());
  std::filesystem::remove(path);
}

TEST_F(SpeciesTest, AWorldWithoutASpeciesFileKeepsTheTemplatesItHas) {
  gametest::Errors errors;
  // Zero templates filled is a normal answer for a world without a file: no error line is written,
  // and the forest templates the fixture put into the registry stay in place.
  EXPECT_EQ(game::FillSpeciesTemplates(*registry, game::World::Beach), 0);
  EXPECT_TRUE(registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::LadybugBase)]);
  EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
}  // namespace speciestest
