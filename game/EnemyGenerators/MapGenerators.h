#pragma once
// The six campaign maps' enemy generators, one per map, each with a table per
// difficulty (entry 0 Normal, 1 Hard) of nest placers and one roamer
// spawner. A new campaign level gets the map's nests and first roamers from
// the table of its difficulty; for the rest of the level the roamer spawner
// is stepped; the spawner's state is saved with the level under
// "EnemyGenerator". Nothing of it runs in the endless mode. On the forest the
// tutorial's nests are placed on the tutorial's request.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "game/Common/IEnemyGenerators.h"
#include "game/Common/ISaveble.h"
#include "game/EnemyGenerators/EnemyGenerator.h"

namespace game {

// --- the tables, fields in their authored order ---

struct DifficultiesMap1 {
  DefaultBase beeSpawn, ladybugSpawn;
  WithoutBaseEnemy darklingBeetleSpawn;
  DefaultBase beeSpawn1, ladybugSpawn1, ladybugSpawn2;  // the tutorial's
  static constexpr auto kRoamer = &DifficultiesMap1::darklingBeetleSpawn;
  template <class F>
  void ForEachNests(F f) {
    f(beeSpawn), f(ladybugSpawn), f(beeSpawn1), f(ladybugSpawn1), f(ladybugSpawn2);
  }
};

struct DifficultiesMap2 {
  DefaultBase crabSpawn, hermitCrabSpawn, spiderSpawn;
  WithoutBaseEnemy snailSpawn;
  static constexpr auto kRoamer = &DifficultiesMap2::snailSpawn;
  template <class F>
  void ForEachNests(F f) {
    f(crabSpawn), f(hermitCrabSpawn), f(spiderSpawn);
  }
};

struct DifficultiesMap3 {
  DefaultBase scorpionSpawn, termiteSpawn, camelSpiderSpawn;
  WithoutBaseEnemy scarabSpawn;
  static constexpr auto kRoamer = &DifficultiesMap3::scarabSpawn;
  template <class F>
  void ForEachNests(F f) {
    f(scorpionSpawn), f(termiteSpawn), f(camelSpiderSpawn);
  }
};

struct DifficultiesMap4 {
  DefaultBase mantisSpawn, hornetSpawn, firebugSpawn, rhinobugSpawn;
  WithoutBaseEnemy cockchaferSpawn;
  static constexpr auto kRoamer = &DifficultiesMap4::cockchaferSpawn;
  template <class F>
  void ForEachNests(F f) {
    f(mantisSpawn), f(hornetSpawn), f(firebugSpawn), f(rhinobugSpawn);
  }
};

struct DifficultiesMap5 {
  DefaultBase mooseFly, cockroach, brownSpider;
  WithoutBaseEnemy mosquito;
  static constexpr auto kRoamer = &DifficultiesMap5::mosquito;
  template <class F>
  void ForEachNests(F f) {
    f(mooseFly), f(cockroach), f(brownSpider);
  }
};

struct DifficultiesMap6 {
  DefaultBase weevil, goliathBeetle, ladybug2, ladybugSnow;
  WithoutBaseEnemy fly;
  static constexpr auto kRoamer = &DifficultiesMap6::fly;
  template <class F>
  void ForEachNests(F f) {
    f(weevil), f(goliathBeetle), f(ladybug2), f(ladybugSnow);
  }
};

// --- the records under "EnemyGenerator" ---

namespace DB {
struct EnemyGeneratorMap1DB {
  EnemyGeneratorDB enemyGenerator;
  WithoutBaseEnemyDB darklingBeetleSpawn;
  static constexpr auto kRoamer = &EnemyGeneratorMap1DB::darklingBeetleSpawn;
  ANT_RECORD(EnemyGeneratorMap1DB, enemyGenerator, darklingBeetleSpawn)
};
struct EnemyGeneratorMap2DB {
  EnemyGeneratorDB enemyGenerator;
  WithoutBaseEnemyDB snailSpawn;
  static constexpr auto kRoamer = &EnemyGeneratorMap2DB::snailSpawn;
  ANT_RECORD(EnemyGeneratorMap2DB, enemyGenerator, snailSpawn)
};
struct EnemyGeneratorMap3DB {
  EnemyGeneratorDB enemyGenerator;
  WithoutBaseEnemyDB scarabSpawn;
  static constexpr auto kRoamer = &EnemyGeneratorMap3DB::scarabSpawn;
  ANT_RECORD(EnemyGeneratorMap3DB, enemyGenerator, scarabSpawn)
};
struct EnemyGeneratorMap4DB {
  EnemyGeneratorDB enemyGenerator;
  WithoutBaseEnemyDB cockchaferSpawn;
  static constexpr auto kRoamer = &EnemyGeneratorMap4DB::cockchaferSpawn;
  ANT_RECORD(EnemyGeneratorMap4DB, enemyGenerator, cockchaferSpawn)
};
struct EnemyGeneratorMap5DB {
  EnemyGeneratorDB enemyGenerator;
  WithoutBaseEnemyDB mosquito;
  static constexpr auto kRoamer = &EnemyGeneratorMap5DB::mosquito;
  ANT_RECORD(EnemyGeneratorMap5DB, enemyGenerator, mosquito)
};
struct EnemyGeneratorMap6DB {
  EnemyGeneratorDB enemyGenerator;
  WithoutBaseEnemyDB fly;
  static constexpr auto kRoamer = &EnemyGeneratorMap6DB::fly;
  ANT_RECORD(EnemyGeneratorMap6DB, enemyGenerator, fly)
};
}  // namespace DB

// What the six generators share: the tables by difficulty, the first run,
// the frame step of the roamer spawner, the record.
template <class Table, class Record>
class MapGenerator : public EnemyGenerator, public ISaveble {
 public:
  std::array<Table, 2> difficulties{};

  // The table of the generator's difficulty.
  Table& CurrentDifficulty() { return difficulties[difficulty == DifficultyLevel::Hard ? 1 : 0]; }
  WithoutBaseEnemy& Roamer() { return CurrentDifficulty().*Table::kRoamer; }

  void LinkParts() override {
    for (Table& t : difficulties) {
      t.ForEachNests([this](DefaultBase& p) { p.enemyGenerator = this; });
      (t.*Table::kRoamer).enemyGenerator = this;
    }
  }

  void Start() override {
    if (Endless()) return;
    BaseStart();
    if (RoamerRuns()) Roamer().BaseStart();
    FirstRun();
  }
  void Update() override {
    if (Endless() || !RoamerRuns()) return;
    Roamer().BaseUpdate(eng::Time::deltaTime());
  }

  // A new campaign level: the parts learn their owner again, then the map's
  // content in the map's order.
  void LoadGame() override {
    if (Endless()) return;
    LinkParts();
    PlaceContent(CurrentDifficulty());
  }

  IRoamerSpawner* RoamerSpawner(EnemyType kind) override {
    WithoutBaseEnemy& r = Roamer();
    return r.enemyType == kind ? &r : nullptr;
  }

  Record SaveRecord() { return Record{ProcessSave(), Roamer().ProcessSave()}; }
  std::string Save() override { return eng::json::Write(SaveRecord(), true); }
  // The difficulty first, so that the saved spawner state goes into the
  // table of that difficulty. A record that does not read or fit changes
  // nothing; err says why.
  bool LoadRecord(const std::string& file, std::string* err) override;
  void Load(const std::string& file) override;

 protected:
  virtual void PlaceContent(Table& table) = 0;
  // The roamer spawner runs (the forest's stays still in the tutorial).
  virtual bool RoamerRuns() const { return true; }
  virtual void FirstRun() {}
};

class EnemyGeneratorMap1 : public MapGenerator<DifficultiesMap1, DB::EnemyGeneratorMap1DB> {
 public:
  // The tutorial's ladybug nest, set up with its health: placed from the
  // current table's ladybugSpawn1. Null when nothing could be placed.
  Link<ITrainingLadybugNest> CreateTrainingLadybugBase(int trainingBaseHp);
  // The nests that follow the tutorial: ladybugSpawn2, then beeSpawn1.
  void CreateTrainingEndBases();

 protected:
  void PlaceContent(DifficultiesMap1& t) override;
  bool RoamerRuns() const override { return !Training(); }
};

class EnemyGeneratorMap2 : public MapGenerator<DifficultiesMap2, DB::EnemyGeneratorMap2DB> {
 protected:
  void PlaceContent(DifficultiesMap2& t) override;
};

class EnemyGeneratorMap3 : public MapGenerator<DifficultiesMap3, DB::EnemyGeneratorMap3DB> {
 protected:
  void PlaceContent(DifficultiesMap3& t) override;
};

class EnemyGeneratorMap4 : public MapGenerator<DifficultiesMap4, DB::EnemyGeneratorMap4DB> {
 protected:
  void PlaceContent(DifficultiesMap4& t) override;
};

class EnemyGeneratorMap5 : public MapGenerator<DifficultiesMap5, DB::EnemyGeneratorMap5DB> {
 protected:
  void PlaceContent(DifficultiesMap5& t) override;
};

class EnemyGeneratorMap6 : public MapGenerator<DifficultiesMap6, DB::EnemyGeneratorMap6DB> {
 protected:
  void PlaceContent(DifficultiesMap6& t) override;
  // The underground spider is placed by no generator but met on this map.
  void FirstRun() override { MeetEnemy(EnemyType::UmbrikSpider); }
};

// A tutorial generator of its own, kept ready but used by nothing.
class EnemyGeneratorTraining : public EnemyGenerator {
 public:
  DefaultBase beeSpawn, ladybugSpawn1, ladybugSpawn2;
  void LinkParts() override;
  void CreateTrainingEndBases();
};

// The tutorial nest among the objects a placer made: the first one whose
// object or children serve the tutorial's nest operations.
Link<ITrainingLadybugNest> FindTrainingNest(const std::vector<eng::GameObject*>& placed);

extern template class MapGenerator<DifficultiesMap1, DB::EnemyGeneratorMap1DB>;
extern template class MapGenerator<DifficultiesMap2, DB::EnemyGeneratorMap2DB>;
extern template class MapGenerator<DifficultiesMap3, DB::EnemyGeneratorMap3DB>;
extern template class MapGenerator<DifficultiesMap4, DB::EnemyGeneratorMap4DB>;
extern template class MapGenerator<DifficultiesMap5, DB::EnemyGeneratorMap5DB>;
extern template class MapGenerator<DifficultiesMap6, DB::EnemyGeneratorMap6DB>;

}  // namespace game
