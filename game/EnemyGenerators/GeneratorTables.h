#pragma once
// The map generators' authored tables (assets/enemies/enemy_generators.json):
// per campaign map and difficulty, each nest placer's kind and point groups
// and the roamer spawner's kind, first batch, cap, interval, start delay,
// speed curve, entry points and unlock delay. The file is read with checks;
// a bad entry is refused with an error line naming it, and the tables in use
// stay. A map the file leaves out has empty tables.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"
#include "game/EnemyGenerators/MapGenerators.h"

namespace game {

class DataManager;
class EnemyGeneratorManager;
class ManagerReqest;

struct DefaultBaseData {
  BaseTypes baseType = BaseTypes::Default;
  std::vector<std::vector<eng::Vector2>> basePoints;  // one list per nest
  ANT_RECORD(DefaultBaseData, baseType, basePoints)
  // A kind when there are groups, no empty group, finite points.
  bool Validate(std::string& err) const;
  void ApplyTo(DefaultBase& part) const;
};

struct WithoutBaseEnemyData {
  EnemyType enemyType = EnemyType::Default;
  eng::Vector2Int enemySpawnCount{0, 0};
  int32_t maxEnemyCount = 0;
  int32_t enemySpawnTime = 60;
  eng::AnimationCurve enemySpawnTimeCurve{{0, 1}};
  int32_t enemyStartSpawnTime = 0;
  std::vector<eng::Vector2> enemyPoints;
  eng::Vector2 openEnemyTime{180, 300};
  ANT_RECORD(WithoutBaseEnemyData, enemyType, enemySpawnCount, maxEnemyCount, enemySpawnTime, enemySpawnTimeCurve,
             enemyStartSpawnTime, enemyPoints, openEnemyTime)
  // A kind and entry points when it can place any; ranges with x <= y;
  // counts and times >= 0; finite values.
  bool Validate(std::string& err) const;
  void ApplyTo(WithoutBaseEnemy& part) const;
};

struct DifficultiesMap1Data {
  DefaultBaseData beeSpawn, ladybugSpawn;
  WithoutBaseEnemyData darklingBeetleSpawn;
  DefaultBaseData beeSpawn1, ladybugSpawn1, ladybugSpawn2;
  ANT_RECORD(DifficultiesMap1Data, beeSpawn, ladybugSpawn, darklingBeetleSpawn, beeSpawn1, ladybugSpawn1,
             ladybugSpawn2)
  bool Validate(std::string& err) const;
  void ApplyTo(DifficultiesMap1& t) const;
};

struct DifficultiesMap2Data {
  DefaultBaseData crabSpawn, hermitCrabSpawn, spiderSpawn;
  WithoutBaseEnemyData snailSpawn;
  ANT_RECORD(DifficultiesMap2Data, crabSpawn, hermitCrabSpawn, spiderSpawn, snailSpawn)
  bool Validate(std::string& err) const;
  void ApplyTo(DifficultiesMap2& t) const;
};

struct DifficultiesMap3Data {
  DefaultBaseData scorpionSpawn, termiteSpawn, camelSpiderSpawn;
  WithoutBaseEnemyData scarabSpawn;
  ANT_RECORD(DifficultiesMap3Data, scorpionSpawn, termiteSpawn, camelSpiderSpawn, scarabSpawn)
  bool Validate(std::string& err) const;
  void ApplyTo(DifficultiesMap3& t) const;
};

struct DifficultiesMap4Data {
  DefaultBaseData mantisSpawn, hornetSpawn, firebugSpawn, rhinobugSpawn;
  WithoutBaseEnemyData cockchaferSpawn;
  ANT_RECORD(DifficultiesMap4Data, mantisSpawn, hornetSpawn, firebugSpawn, rhinobugSpawn, cockchaferSpawn)
  bool Validate(std::string& err) const;
  void ApplyTo(DifficultiesMap4& t) const;
};

struct DifficultiesMap5Data {
  DefaultBaseData mooseFly, cockroach, brownSpider;
  WithoutBaseEnemyData mosquito;
  ANT_RECORD(DifficultiesMap5Data, mooseFly, cockroach, brownSpider, mosquito)
  bool Validate(std::string& err) const;
  void ApplyTo(DifficultiesMap5& t) const;
};

struct DifficultiesMap6Data {
  DefaultBaseData weevil, goliathBeetle, ladybug2, ladybugSnow;
  WithoutBaseEnemyData fly;
  ANT_RECORD(DifficultiesMap6Data, weevil, goliathBeetle, ladybug2, ladybugSnow, fly)
  bool Validate(std::string& err) const;
  void ApplyTo(DifficultiesMap6& t) const;
};

// A map's two tables.
template <class T>
struct MapTablesData {
  T normal, hard;
  ANT_RECORD(MapTablesData, normal, hard)
  bool Validate(std::string& err) const {
    if (!normal.Validate(err)) {
      err = "normal." + err;
      return false;
    }
    if (!hard.Validate(err)) {
      err = "hard." + err;
      return false;
    }
    return true;
  }
  template <class Gen>
  void ApplyTo(Gen& generator) const {
    normal.ApplyTo(generator.difficulties[0]);
    hard.ApplyTo(generator.difficulties[1]);
    generator.LinkParts();
  }
};

struct GeneratorTables {
  MapTablesData<DifficultiesMap1Data> forest;
  MapTablesData<DifficultiesMap2Data> tropics;
  MapTablesData<DifficultiesMap3Data> semidesert;
  MapTablesData<DifficultiesMap4Data> mountains;
  MapTablesData<DifficultiesMap5Data> swamp;
  MapTablesData<DifficultiesMap6Data> tundra;
  ANT_RECORD(GeneratorTables, forest, tropics, semidesert, mountains, swamp, tundra)
  bool Validate(std::string& err) const;

  static const GeneratorTables& Current();
  static void SetCurrent(const GeneratorTables& tables);
  static void Reset();
  static std::string DefaultPath();
  // False with an error line naming the file and the entry; `out` unchanged.
  static bool ReadFile(const std::string& path, GeneratorTables& out);
};

// The level's six generators on objects of their own, with the tables, the
// parents of the nests ("Bases") and roamers ("Roamers") and the level's
// registry and hub; all switched off until the level's world is chosen.
EnemyGeneratorManager* CreateEnemyGenerators(DataManager* registry, ManagerReqest* hub, const GeneratorTables& tables);

}  // namespace game
