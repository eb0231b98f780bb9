#pragma once
// What a map's enemy generator is made of. A nest placer puts one nest of its
// kind at a random point of each of its point groups when a new level is
// made. A roamer spawner creates roaming enemies of one kind that have no
// nest: a first batch with the level, then one more on an interval that an
// authored curve shortens as the minutes of play go by, up to a cap of living
// ones; a few minutes into the level it unlocks its kind in the player's
// progress. The map generator owns these parts per difficulty and reaches the
// level's registry, panel, statistics and hub through the links it is given.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IEnemyGenerators.h"
#include "game/Common/Link.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class EnemyGenerator;

namespace DB {

struct EnemyGeneratorDB {
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  ANT_RECORD(EnemyGeneratorDB, difficulty)
  bool Validate(std::string& err) const;
};

struct WithoutBaseEnemyDB {
  int32_t enemyCount = 0;
  float timeLeft = 0;
  bool startSpawnTimer = true;
  float openEnemyTimeLeft = 0;
  ANT_RECORD(WithoutBaseEnemyDB, enemyCount, timeLeft, startSpawnTimer, openEnemyTimeLeft)
  bool Validate(std::string& err) const;
};

}  // namespace DB

// The candidate places of one nest.
struct BaseGeneratePoint {
  std::vector<eng::Vector2> points;
  // A uniformly drawn index into points; -1 when there is none.
  int RandomIndex() const;
};

// Places one nest of its kind per point group.
class DefaultBase {
 public:
  EnemyGenerator* enemyGenerator = nullptr;  // the owner, which holds this part
  BaseTypes baseType = BaseTypes::Default;
  eng::Ref<eng::Transform> basesParent;
  std::vector<BaseGeneratePoint> basePoints;

  // Each group in order gives up one drawn point, adds one nest to the
  // panel's total and gets its nest there (depth = y) under basesParent,
  // marked populated. A kind without a template places nothing and adds
  // nothing to the total; a group without points is skipped with a line.
  std::vector<eng::GameObject*> Generate();
};

// A point group of a status placer: how many nests it gets and how many of
// them are populated.
struct BaseGeneratePointWithInhabited {
  int32_t countBaseOnPoints = 0;
  int32_t countBaseOnPointsInhabited = 0;
  std::vector<eng::Vector2> points;
  int RandomIndex() const;
};

// Places nests of one kind, some populated and some abandoned.
class StatusBase {
 public:
  EnemyGenerator* enemyGenerator = nullptr;  // the owner, which holds this part
  BaseTypes baseType = BaseTypes::Default;
  eng::Ref<eng::Transform> baseParent;
  std::vector<BaseGeneratePointWithInhabited> basePoints;

  // Each group in order: first its populated nests, then the abandoned rest,
  // each on a drawn point it gives up; each counts towards the panel's
  // total. An abandoned nest joins the registry's abandoned list. A kind
  // without a template places nothing; a group that runs out of points
  // places what it can, with a line.
  std::vector<eng::GameObject*> Generate();
};

// Creates roaming enemies of one kind without a nest.
class WithoutBaseEnemy : public IRoamerSpawner {
 public:
  EnemyGenerator* enemyGenerator = nullptr;  // the owner, which holds this part
  EnemyType enemyType = EnemyType::Default;
  eng::Vector2Int enemySpawnCount{0, 0};  // first batch, x to y inclusive
  int maxEnemyCount = 0;
  int enemySpawnTime = 60;
  eng::AnimationCurve enemySpawnTimeCurve{{0, 1}};
  eng::Ref<eng::Transform> enemyParent;
  int enemyStartSpawnTime = 0;
  std::vector<eng::Vector2> enemyPoints;
  eng::Vector2 openEnemyTime{180, 300};
  int enemyCount = 0;
  float timeLeft = 0;
  float enemySpawnTimeCurveTime = 60;
  int enemySpawnTimeCurveTimeInMinutes = 0;
  bool startSpawnTimer = true;
  float openEnemyTimeLeft = 0;
  bool loaded = false;

  // The first batch: the count is drawn again before each attempt, and
  // every attempt counts, so a cap below the drawn count still ends it.
  void Generate();
  // One roamer at a random entry point, unless the cap is reached.
  eng::GameObject* Generator();
  // The first run of the level, new or loaded.
  void BaseStart();
  void BaseUpdate(float dt) {
    EnemyStartSpawnTimer(dt);
    OpenEnemyTimer(dt);
  }
  void EnemyStartSpawnTimer(float dt);
  void OpenEnemyTimer(float dt);
  // The curve's speed factor at the whole minutes counted; a value that is
  // not a number above 0 counts as 1, with one error line per spawner.
  float SpawnTimeFactor();

  void SubtractTotalCount() override;
  const std::vector<eng::Vector2>& EnemyPoints() const override { return enemyPoints; }

  DB::WithoutBaseEnemyDB ProcessSave() const { return {enemyCount, timeLeft, startSpawnTimer, openEnemyTimeLeft}; }
  // The curve starts again from minute 0; the spawner keeps the saved timers.
  void ProcessLoad(const DB::WithoutBaseEnemyDB& data);

  // Whether this level has asked for the unlock yet (not saved: a reload
  // asks once more, which the progress file takes as a no-op).
  bool unlockAsked = false;

 private:
  bool badFactorReported_ = false;
  bool cannotPlaceReported_ = false;
};

// A map's generator: its difficulty and the level's parts its nest placers
// and spawners reach.
class EnemyGenerator : public eng::MonoBehaviour {
 public:
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  bool debug = false, debugNormal = false, debugHard = false;  // editor drawing only

  // Bound by the level's set-up.
  eng::Ref<DataManager> dataManager;
  eng::Ref<ManagerReqest> hub;

  void Awake() override { BaseAwake(); }
  // The parts learn their owner; the difficulty comes from the level, when
  // the registry knows it already.
  virtual void BaseAwake();
  // Grass gives way to the placed nests.
  void BaseStart();
  void AddTotalBaseCount();
  DB::EnemyGeneratorDB ProcessSave() const { return {difficulty}; }
  void ProcessLoad(const DB::EnemyGeneratorDB& data) { difficulty = data.difficulty; }
  // A new campaign level's content; nothing by default.
  virtual void LoadGame() {}
  // The spawner of the current table for a roaming kind, or null.
  virtual IRoamerSpawner* RoamerSpawner(EnemyType) { return nullptr; }
  // Every part of the tables learns this generator as its owner.
  virtual void LinkParts() {}
  // The generator's saved record ("EnemyGenerator"); false with err when it
  // does not read or fit, and then nothing changes. A generator that keeps
  // no record refuses every text.
  virtual bool LoadRecord(const std::string& file, std::string* err) {
    (void)file;
    if (err) *err = "this generator keeps no record";
    return false;
  }

  // --- what the parts reach
  DataManager* Registry() const { return dataManager.get(); }
  ManagerReqest* Hub() const { return hub.get(); }
  // The endless mode has its own waves: no generator places or steps anything.
  bool Endless() const;
  // The level is the forest's tutorial.
  bool Training() const;
  void RemoveGrass() const;
  // The kind is registered as met in the level's statistics.
  void MeetEnemy(EnemyType kind) const;
  // Asks the player's progress to unlock the kind.
  void UnlockEnemy(EnemyType kind) const;
};

}  // namespace game
