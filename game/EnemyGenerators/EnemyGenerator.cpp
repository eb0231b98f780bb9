#include "game/EnemyGenerators/EnemyGenerator.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Common/EnemyKindNames.h"
#include "game/Common/RangeCheck.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemyWithRaid.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

namespace DB {

bool EnemyGeneratorDB::Validate(std::string& err) const {
  return DataBank::CheckRange("difficulty", difficulty, 0, kDifficultyLevelLast, err);
}

bool WithoutBaseEnemyDB::Validate(std::string& err) const {
  return DataBank::CheckRange("enemyCount", enemyCount, 0, std::numeric_limits<int32_t>::max(), err);
}

}  // namespace DB

int BaseGeneratePoint::RandomIndex() const {
  if (points.empty()) return -1;
  return Utils::Rand::Random(static_cast<int>(points.size()));
}

// --- nests -----------------------------------------------------------------------------------

std::vector<eng::GameObject*> DefaultBase::Generate() {
  std::vector<eng::GameObject*> placed;
  DataManager* registry = enemyGenerator ? enemyGenerator->Registry() : nullptr;
  if (!registry || basePoints.empty()) return placed;
  const auto kind = static_cast<int32_t>(baseType);
  if (kind <= 0 || kind > kBaseTypesLast || !registry->basesPrefabs[static_cast<std::size_t>(kind)]) {
    // The nest counts towards victory only when it stands: a kind the level
    // has no template for is left out of the total too.
    eng::Log::Warning(std::string("EnemyGenerator: no template for the nest kind ") + BaseTypesName(baseType) +
                      "; its " + std::to_string(basePoints.size()) + " point groups place nothing");
    return placed;
  }
  for (std::size_t g = 0; g < basePoints.size(); ++g) {
    BaseGeneratePoint& group = basePoints[g];
    const int i = group.RandomIndex();
    if (i < 0) {
      eng::Log::Error(std::string("DefaultBase ") + BaseTypesName(baseType) + ": point group " + std::to_string(g) +
                      " has no point left");
      continue;
    }
    const eng::Vector2 at = group.points[static_cast<std::size_t>(i)];
    group.points.erase(group.points.begin() + i);
    enemyGenerator->AddTotalBaseCount();
    eng::GameObject* go = registry->SpawnByType(baseType, {at.x, at.y, at.y});
    if (!go) continue;
    if (eng::Transform* parent = basesParent.get()) go->transform()->SetParent(parent, true);
    if (EnemyBase* nest = go->GetComponentInChildren<EnemyBase>(true)) nest->populated = true;
    placed.push_back(go);
  }
  return placed;
}

int BaseGeneratePointWithInhabited::RandomIndex() const {
  if (points.empty()) return -1;
  return Utils::Rand::Random(static_cast<int>(points.size()));
}

std::vector<eng::GameObject*> StatusBase::Generate() {
  std::vector<eng::GameObject*> placed;
  DataManager* registry = enemyGenerator ? enemyGenerator->Registry() : nullptr;
  if (!registry || basePoints.empty()) return placed;
  const auto kind = static_cast<int32_t>(baseType);
  if (kind <= 0 || kind > kBaseTypesLast || !registry->basesPrefabs[static_cast<std::size_t>(kind)]) {
    eng::Log::Warning(std::string("EnemyGenerator: no template for the nest kind ") + BaseTypesName(baseType) +
                      "; its " + std::to_string(basePoints.size()) + " point groups place nothing");
    return placed;
  }
  for (std::size_t g = 0; g < basePoints.size(); ++g) {
    BaseGeneratePointWithInhabited& group = basePoints[g];
    for (int n = 0; n < group.countBaseOnPoints; ++n) {
      const bool populated = n < group.countBaseOnPointsInhabited;
      const int i = group.RandomIndex();
      if (i < 0) {
        eng::Log::Error(std::string("StatusBase ") + BaseTypesName(baseType) + ": point group " + std::to_string(g) +
                        " has no point left for its nest " + std::to_string(n));
        break;
      }
      const eng::Vector2 at = group.points[static_cast<std::size_t>(i)];
      group.points.erase(group.points.begin() + i);
      enemyGenerator->AddTotalBaseCount();
      eng::GameObject* go = registry->SpawnByType(baseType, {at.x, at.y, at.y});
      if (!go) continue;
      if (eng::Transform* parent = baseParent.get()) go->transform()->SetParent(parent, true);
      if (EnemyBase* nest = go->GetComponentInChildren<EnemyBase>(true)) {
        nest->populated = populated;
        nest->SetBaseStatus(populated ? BaseStatus::Inhabited : BaseStatus::Abandoned);
        if (!populated) registry->AddAbandonedBase(nest);
      }
      placed.push_back(go);
    }
  }
  return placed;
}

// --- roamers ---------------------------------------------------------------------------------

void WithoutBaseEnemy::Generate() {
  for (int attempts = 0; attempts < Utils::Rand::RandomFull(enemySpawnCount); ++attempts) Generator();
}

eng::GameObject* WithoutBaseEnemy::Generator() {
  if (enemyCount >= maxEnemyCount) return nullptr;
  DataManager* registry = enemyGenerator ? enemyGenerator->Registry() : nullptr;
  if (!registry) return nullptr;
  const auto kind = static_cast<int32_t>(enemyType);
  if (kind <= 0 || kind > kEnemyTypeLast || !registry->enemiesPrefabs[static_cast<std::size_t>(kind)]) {
    if (!cannotPlaceReported_)
      eng::Log::Warning(std::string("EnemyGenerator: no template for the roaming kind ") + EnemyTypeName(enemyType) +
                        "; its spawner places none");
    cannotPlaceReported_ = true;
    return nullptr;
  }
  if (enemyPoints.empty()) {
    if (!cannotPlaceReported_)
      eng::Log::Error(std::string("WithoutBaseEnemy ") + EnemyTypeName(enemyType) + ": no entry points");
    cannotPlaceReported_ = true;
    return nullptr;
  }
  ++enemyCount;
  const eng::Vector2 at = Utils::Rand::Random(enemyPoints);
  eng::GameObject* go = registry->SpawnByType(enemyType, eng::Vector3{at.x, at.y, 0});
  if (!go) return nullptr;
  if (auto* roamer = go->GetComponent<EnemyWithoutBase>()) {
    roamer->pointsList.clear();
    for (eng::Vector2 p : enemyPoints) roamer->pointsList.push_back({p.x, p.y, 0});
  }
  if (eng::Transform* parent = enemyParent.get()) go->transform()->SetParent(parent, true);
  return go;
}

void WithoutBaseEnemy::BaseStart() {
  if (!loaded) {
    timeLeft = static_cast<float>(enemyStartSpawnTime);
    openEnemyTimeLeft = Utils::Rand::RandomFull(openEnemyTime);
  }
  // Roamers restored from a save wander between this spawner's points again.
  if (DataManager* registry = enemyGenerator ? enemyGenerator->Registry() : nullptr)
    for (const eng::Ref<eng::GameObject>& e : registry->enemiesList)
      if (auto* roamer = e ? e->GetComponent<EnemyWithoutBase>() : nullptr; roamer && roamer->enemyType == enemyType) {
        roamer->pointsList.clear();
        for (eng::Vector2 p : enemyPoints) roamer->pointsList.push_back({p.x, p.y, 0});
      }
  if (enemyGenerator) enemyGenerator->MeetEnemy(enemyType);
}

float WithoutBaseEnemy::SpawnTimeFactor() {
  const float f = enemySpawnTimeCurve.Evaluate(static_cast<float>(enemySpawnTimeCurveTimeInMinutes));
  if (std::isfinite(f) && f > 0) return f;
  if (!badFactorReported_)
    eng::Log::Error(std::string("WithoutBaseEnemy ") + EnemyTypeName(enemyType) + ": the interval curve gives " +
                    std::to_string(f) + " at minute " + std::to_string(enemySpawnTimeCurveTimeInMinutes) +
                    ", not a number above 0; the interval is not shortened");
  badFactorReported_ = true;
  return 1;
}

void WithoutBaseEnemy::EnemyStartSpawnTimer(float dt) {
  if (enemySpawnTimeCurveTime > 0) {
    enemySpawnTimeCurveTime -= dt;
  } else {
    ++enemySpawnTimeCurveTimeInMinutes;
    enemySpawnTimeCurveTime = 60;
  }
  const float factor = SpawnTimeFactor();
  if (timeLeft > 0) {
    timeLeft -= dt;
    return;
  }
  // The step after the start delay only arms the interval.
  if (startSpawnTimer)
    startSpawnTimer = false;
  else
    Generator();
  timeLeft = static_cast<float>(enemySpawnTime) / factor;
}

void WithoutBaseEnemy::OpenEnemyTimer(float dt) {
  if (openEnemyTimeLeft > 0) {
    openEnemyTimeLeft -= dt;
    return;
  }
  // Once per level: every ask reads and writes the progress file.
  if (unlockAsked) return;
  unlockAsked = true;
  if (enemyGenerator) enemyGenerator->UnlockEnemy(enemyType);
}

void WithoutBaseEnemy::SubtractTotalCount() {
  // A count below zero would let the spawner pass its cap.
  if (enemyCount > 0) --enemyCount;
}

void WithoutBaseEnemy::ProcessLoad(const DB::WithoutBaseEnemyDB& data) {
  enemyCount = data.enemyCount;
  timeLeft = data.timeLeft;
  startSpawnTimer = data.startSpawnTimer;
  openEnemyTimeLeft = data.openEnemyTimeLeft;
  enemySpawnTimeCurveTime = 60;
  enemySpawnTimeCurveTimeInMinutes = 0;
  loaded = true;
}

// --- the generator ---------------------------------------------------------------------------

void EnemyGenerator::BaseAwake() {
  LinkParts();
  if (DataManager* r = Registry()) difficulty = r->Difficulty();
}

void EnemyGenerator::BaseStart() { RemoveGrass(); }

void EnemyGenerator::AddTotalBaseCount() {
  DataManager* r = Registry();
  if (EnemyPanel* panel = r ? r->enemyPanel.get() : nullptr) {
    ++panel->totalBaseCount;
    panel->UpdateBaseCountText();
  }
}

bool EnemyGenerator::Endless() const {
  const DataManager* r = Registry();
  return r && r->GameMode() == EnumGameMode::EndlessMode;
}

bool EnemyGenerator::Training() const {
  const ManagerReqest* h = Hub();
  return h && h->isTraining;
}

void EnemyGenerator::RemoveGrass() const {
  if (ManagerReqest* h = Hub()) h->RemoveGrass();
}

void EnemyGenerator::MeetEnemy(EnemyType kind) const {
  const DataManager* r = Registry();
  if (EnemyStatisticsManager* stats = r ? r->enemyStatisticsManager.get() : nullptr) stats->AddType(kind);
}

void EnemyGenerator::UnlockEnemy(EnemyType kind) const {
  if (const ManagerReqest* h = Hub())
    if (INestDiscovery* d = h->services.nestDiscovery.get()) d->UnlockEnemy(kind);
}

}  // namespace game
