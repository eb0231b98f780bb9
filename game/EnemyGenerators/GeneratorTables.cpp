/*
 * Turns the authored enemy tables into the level's generators. ReadFile parses a file into a
 * GeneratorTables, Current keeps one such value for the process and reads the default file at the
 * first request, and CreateEnemyGenerators writes the tables it is given into six new generators
 * through nested ApplyTo calls. The Validate methods follow the same nesting, stop at the first
 * fault and describe it in err. ApplyTo checks nothing, so it relies on tables that have passed
 * Validate.
 */
#include "game/EnemyGenerators/GeneratorTables.h"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RangeCheck.h"
#include "game/Common/RecordRead.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {

using DataBank::CheckNested;
using DataBank::CheckRange;

bool Finite(eng::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool CheckFinite(const std::string& field, eng::Vector2 v, std::string& err) {
  if (Finite(v)) return true;
  err = field + " is not a finite point";
  return false;
}

// x <= y, and x not below `low`.
template <class V>
bool CheckSpan(const std::string& field, V v, float low, std::string& err) {
  // Used for both integer and float pairs, hence the cast. A NaN makes both comparisons here false
  // and would pass, so float pairs go through CheckFinite first.
  if (static_cast<float>(v.x) < low) {
    err = field + ".x is " + std::to_string(v.x) + ", below " + std::to_string(static_cast<int>(low));
    return false;
  }
  // Equal ends are accepted: with low 0, (3, 3) passes as a fixed value, while (5, 3) is refused
  // as "x is above y".
  if (v.x > v.y) {
    err = field + " is (" + std::to_string(v.x) + ", " + std::to_string(v.y) + "): x is above y";
    return false;
  }
  return true;
}

// The upper bound is the type's own maximum, which leaves 0 as the limit that matters.
bool CheckNotNegative(const std::string& field, int32_t v, std::string& err) {
  return CheckRange(field, v, 0, std::numeric_limits<int32_t>::max(), err);
}

}  // namespace

// --- one placer, one spawner -------------------------------------------------------------------

bool DefaultBaseData::Validate(std::string& err) const {
  // The lowest kind accepted depends on the groups: a placer without any may keep kind 0, but one
  // group is enough to raise the minimum to 1.
  if (!CheckRange("baseType", baseType, basePoints.empty() ? 0 : 1, kBaseTypesLast, err)) return false;
  for (std::size_t g = 0; g < basePoints.size(); ++g) {
    const std::string at = "basePoints[" + std::to_string(g) + "]";
    // An empty outer list is fine, an empty group inside it is not: each group stands for one
    // nest, which needs at least one point.
    if (basePoints[g].empty()) {
      err = at + " has no point";
      return false;
    }
    // Both indexes go into the message, so a bad fourth point of the first group is reported as
    // basePoints[0][3].
    for (std::size_t i = 0; i < basePoints[g].size(); ++i)
      if (!CheckFinite(at + "[" + std::to_string(i) + "]", basePoints[g][i], err)) return false;
  }
  return true;
}

void DefaultBaseData::ApplyTo(DefaultBase& part) const {
  part.baseType = baseType;
  // Cleared first, so that applying a table again replaces the groups instead of adding to them.
  // The part's owner and parent object are not touched; LinkParts and AddGenerator set those.
  part.basePoints.clear();
  for (const auto& group : basePoints) part.basePoints.push_back({group});
}

bool WithoutBaseEnemyData::Validate(std::string& err) const {
  // A cap of 0 means the spawner is not used, and then kind 0 and an empty point list are
  // accepted, as in a default-made table. A negative cap also counts as not placing here, but is
  // refused further down.
  const bool places = maxEnemyCount > 0;
  if (!CheckRange("enemyType", enemyType, places ? 1 : 0, kEnemyTypeLast, err)) return false;
  if (!CheckSpan("enemySpawnCount", enemySpawnCount, 0, err)) return false;
  if (!CheckNotNegative("maxEnemyCount", maxEnemyCount, err)) return false;
  if (!CheckNotNegative("enemySpawnTime", enemySpawnTime, err)) return false;
  if (!CheckNotNegative("enemyStartSpawnTime", enemyStartSpawnTime, err)) return false;
  // With a cap of 8 and no points the message ends in "places up to 8"; with a cap of 0 the empty
  // list passes.
  if (places && enemyPoints.empty()) {
    err = "enemyPoints is empty, and the spawner places up to " + std::to_string(maxEnemyCount);
    return false;
  }
  for (std::size_t i = 0; i < enemyPoints.size(); ++i)
    if (!CheckFinite("enemyPoints[" + std::to_string(i) + "]", enemyPoints[i], err)) return false;
  // The order matters: CheckSpan alone would let a NaN through, because comparisons with NaN are
  // false.
  if (!CheckFinite("openEnemyTime", openEnemyTime, err) || !CheckSpan("openEnemyTime", openEnemyTime, 0, err))
    return false;
  // Checks the time and the value of each key; the index in the message counts from 0, as in the
  // file's list.
  for (int k = 0; k < enemySpawnTimeCurve.length(); ++k) {
    const eng::Keyframe& key = enemySpawnTimeCurve[k];
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
      err = "enemySpawnTimeCurve[" + std::to_string(k) + "] is not a finite key";
      return false;
    }
  }
  return true;
}

// Copies the authored settings only. The spawner's enemyGenerator link and enemyParent are set
// separately, by LinkParts and AddGenerator.
void WithoutBaseEnemyData::ApplyTo(WithoutBaseEnemy& part) const {
  part.enemyType = enemyType;
  part.enemySpawnCount = enemySpawnCount;
  part.maxEnemyCount = maxEnemyCount;
  part.enemySpawnTime = enemySpawnTime;
  part.enemySpawnTimeCurve = enemySpawnTimeCurve;
  part.enemyStartSpawnTime = enemyStartSpawnTime;
  part.enemyPoints = enemyPoints;
  part.openEnemyTime = openEnemyTime;
}

// --- the maps' tables ----------------------------------------------------------------------------

bool DifficultiesMap1Data::Validate(std::string& err) const {
  // The && chain stops at the first table that fails, so err keeps that fault and later tables are
  // not looked at.
  return CheckNested("beeSpawn", beeSpawn, err) && CheckNested("ladybugSpawn", ladybugSpawn, err) &&
         CheckNested("darklingBeetleSpawn", darklingBeetleSpawn, err) && CheckNested("beeSpawn1", beeSpawn1, err) &&
         CheckNested("ladybugSpawn1", ladybugSpawn1, err) && CheckNested("ladybugSpawn2", ladybugSpawn2, err);
}
// Fills the live table of one difficulty; MapTablesData calls it once for normal and once for
// hard. A placer added to this map needs a line here and in Validate, and an entry in ANT_RECORD
// and in the live table's ForEachNests. Without the line here the live placer would keep its
// default values.
void DifficultiesMap1Data::ApplyTo(DifficultiesMap1& t) const {
  beeSpawn.ApplyTo(t.beeSpawn);
  ladybugSpawn.ApplyTo(t.ladybugSpawn);
  darklingBeetleSpawn.ApplyTo(t.darklingBeetleSpawn);
  beeSpawn1.ApplyTo(t.beeSpawn1);
  ladybugSpawn1.ApplyTo(t.ladybugSpawn1);
  ladybugSpawn2.ApplyTo(t.ladybugSpawn2);
}

bool DifficultiesMap2Data::Validate(std::string& err) const {
  return CheckNested("crabSpawn", crabSpawn, err) && CheckNested("hermitCrabSpawn", hermitCrabSpawn, err) &&
         CheckNested("spiderSpawn", spiderSpawn, err) && CheckNested("snailSpawn", snailSpawn, err);
}
void DifficultiesMap2Data::ApplyTo(DifficultiesMap2& t) const {
  crabSpawn.ApplyTo(t.crabSpawn);
  hermitCrabSpawn.ApplyTo(t.hermitCrabSpawn);
  spiderSpawn.ApplyTo(t.spiderSpawn);
  snailSpawn.ApplyTo(t.snailSpawn);
}

bool DifficultiesMap3Data::Validate(std::string& err) const {
  return CheckNested("scorpionSpawn", scorpionSpawn, err) && CheckNested("termiteSpawn", termiteSpawn, err) &&
         CheckNested("camelSpiderSpawn", camelSpiderSpawn, err) && CheckNested("scarabSpawn", scarabSpawn, err);
}
void DifficultiesMap3Data::ApplyTo(DifficultiesMap3& t) const {
  scorpionSpawn.ApplyTo(t.scorpionSpawn);
  termiteSpawn.ApplyTo(t.termiteSpawn);
  camelSpiderSpawn.ApplyTo(t.camelSpiderSpawn);
  scarabSpawn.ApplyTo(t.scarabSpawn);
}

bool DifficultiesMap4Data::Validate(std::string& err) const {
  return CheckNested("mantisSpawn", mantisSpawn, err) && CheckNested("hornetSpawn", hornetSpawn, err) &&
         CheckNested("firebugSpawn", firebugSpawn, err) && CheckNested("rhinobugSpawn", rhinobugSpawn, err) &&
         CheckNested("cockchaferSpawn", cockchaferSpawn, err);
}
// The order of these copies has no effect on the level; the order of placing is decided in
// EnemyGeneratorMap4::PlaceContent.
void DifficultiesMap4Data::ApplyTo(DifficultiesMap4& t) const {
  mantisSpawn.ApplyTo(t.mantisSpawn);
  hornetSpawn.ApplyTo(t.hornetSpawn);
  firebugSpawn.ApplyTo(t.firebugSpawn);
  rhinobugSpawn.ApplyTo(t.rhinobugSpawn);
  cockchaferSpawn.ApplyTo(t.cockchaferSpawn);
}

bool DifficultiesMap5Data::Validate(std::string& err) const {
  return CheckNested("mooseFly", mooseFly, err) && CheckNested("cockroach", cockroach, err) &&
         CheckNested("brownSpider", brownSpider, err) && CheckNested("mosquito", mosquito, err);
}
void DifficultiesMap5Data::ApplyTo(DifficultiesMap5& t) const {
  mooseFly.ApplyTo(t.mooseFly);
  cockroach.ApplyTo(t.cockroach);
  brownSpider.ApplyTo(t.brownSpider);
  mosquito.ApplyTo(t.mosquito);
}

bool DifficultiesMap6Data::Validate(std::string& err) const {
  return CheckNested("weevil", weevil, err) && CheckNested("goliathBeetle", goliathBeetle, err) &&
         CheckNested("ladybug2", ladybug2, err) && CheckNested("ladybugSnow", ladybugSnow, err) &&
         CheckNested("fly", fly, err);
}
void DifficultiesMap6Data::ApplyTo(DifficultiesMap6& t) const {
  weevil.ApplyTo(t.weevil);
  goliathBeetle.ApplyTo(t.goliathBeetle);
  ladybug2.ApplyTo(t.ladybug2);
  ladybugSnow.ApplyTo(t.ladybugSnow);
  fly.ApplyTo(t.fly);
}

// The names given here match the record's fields, and MapTablesData puts "normal." or "hard."
// before the inner message, so a fault can be traced to its map and difficulty.
bool GeneratorTables::Validate(std::string& err) const {
  return CheckNested("forest", forest, err) && CheckNested("tropics", tropics, err) &&
         CheckNested("semidesert", semidesert, err) && CheckNested("mountains", mountains, err) &&
         CheckNested("swamp", swamp, err) && CheckNested("tundra", tundra, err);
}

std::string GeneratorTables::DefaultPath() { return AssetPath("enemies/enemy_generators.json"); }

const GeneratorTables& GeneratorTables::Current() {
  // A reference to the shared slot, so the assignment below fills it for later callers too.
  std::optional<GeneratorTables>& current = process::tuningInUse<GeneratorTables>;
  if (!current) {
    GeneratorTables read;
    // The result is not tested: if the file is refused, the default tables in read are stored, and
    // the file is not tried again until Reset.
    ReadFile(DefaultPath(), read);
    current = std::move(read);
  }
  return *current;
}

// Stores the tables without calling Validate. Generators already built do not change, as their
// values were written when they were created.
void GeneratorTables::SetCurrent(const GeneratorTables& tables) { process::tuningInUse<GeneratorTables> = tables; }

// Empties the slot, so the next Current() reads the default file again. References returned by
// Current() before this must not be used afterwards.
void GeneratorTables::Reset() { process::tuningInUse<GeneratorTables>.reset(); }

bool GeneratorTables::ReadFile(const std::string& path, GeneratorTables& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Enemy generator tables: cannot read " + path + ": " + why);
    return false;
  }
  // Reading and parsing fail separately, each with its own log line, and why carries the reason
  // from whichever step failed.
  if (!DataBank::ReadRecord(text, out, &why)) {
    eng::Log::Error("Enemy generator tables " + path + ": " + why + "; the tables in use stay");
    return false;
  }
  return true;
}

// --- the level's generators ---------------------------------------------------------------------

namespace {

// G and Data must belong to the same map: data.ApplyTo writes into g->difficulties, whose table
// type differs per map, so a wrong pair does not compile.
template <class G, class Data>
eng::Ref<G> AddGenerator(const char* name, eng::Transform* root, DataManager* registry, ManagerReqest* hub,
                         eng::Transform* bases, eng::Transform* roamers, const Data& data) {
  G* g = eng::GameObject::Create(name, root)->AddComponent<G>();
  g->dataManager = registry;
  g->hub = hub;
  // Fills both difficulties and ends with LinkParts, so the placers and the spawner already know
  // their generator here.
  data.ApplyTo(*g);
  // Both difficulties get the parents, because the one in use is picked later through the
  // generator's difficulty. The roamer spawner is reached through the table's kRoamer member
  // pointer; decltype(table) is a reference, which has to be stripped before ::kRoamer can be
  // named.
  for (auto& table : g->difficulties) {
    table.ForEachNests([bases](DefaultBase& p) { p.basesParent = bases; });
    (table.*std::remove_reference_t<decltype(table)>::kRoamer).enemyParent = roamers;
  }
  // Left off so that it does not run before EnemyGeneratorManager::Choose has picked the world.
  g->setEnabled(false);
  return g;
}

}  // namespace

EnemyGeneratorManager* CreateEnemyGenerators(DataManager* registry, ManagerReqest* hub, const GeneratorTables& t) {
  eng::GameObject* root = eng::GameObject::Create("EnemyGenerators");
  auto* m = root->AddComponent<EnemyGeneratorManager>();
  eng::Transform* r = root->transform();
  // One pair of parents serves all six generators. They are created apart from the root object,
  // which holds only the generators.
  eng::Transform* bases = eng::GameObject::Create("Bases")->transform();
  eng::Transform* roamers = eng::GameObject::Create("Roamers")->transform();
  // The pairing of table and map number follows EnemyGeneratorManager::ForWorld, from forest with
  // map 1 to tundra with map 6; change both together.
  m->enemyGeneratorMap1 = AddGenerator<EnemyGeneratorMap1>("EnemyGeneratorMap1", r, registry, hub, bases, roamers, t.forest);
  m->enemyGeneratorMap2 = AddGenerator<EnemyGeneratorMap2>("EnemyGeneratorMap2", r, registry, hub, bases, roamers, t.tropics);
  m->enemyGeneratorMap3 =
      AddGenerator<EnemyGeneratorMap3>("EnemyGeneratorMap3", r, registry, hub, bases, roamers, t.semidesert);
  m->enemyGeneratorMap4 =
      AddGenerator<EnemyGeneratorMap4>("EnemyGeneratorMap4", r, registry, hub, bases, roamers, t.mountains);
  m->enemyGeneratorMap5 = AddGenerator<EnemyGeneratorMap5>("EnemyGeneratorMap5", r, registry, hub, bases, roamers, t.swamp);
  m->enemyGeneratorMap6 = AddGenerator<EnemyGeneratorMap6>("EnemyGeneratorMap6", r, registry, hub, bases, roamers, t.tundra);
  return m;
}

}  // namespace game
