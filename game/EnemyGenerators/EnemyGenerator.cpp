/*
 * Fills a level with nests and roaming enemies. Nest placers draw points from their groups, spawn
 * through the level's registry and raise the panel's nest total. Roamer spawners create a first
 * batch, then count down to further roamers while a curve changes the interval and a cap limits
 * their number. Both reach the level through their owning generator, whose helpers do nothing when
 * the registry, hub or panel they need is absent. A saved spawner has to be loaded before its
 * BaseStart, which otherwise sets fresh timers.
 */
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

// A negative count is refused because Generator compares it with the cap: from -3, a cap of 5
// would let eight roamers in.
bool WithoutBaseEnemyDB::Validate(std::string& err) const {
  return DataBank::CheckRange("enemyCount", enemyCount, 0, std::numeric_limits<int32_t>::max(), err);
}

}  // namespace DB

namespace {

int RandomPointIndex(const std::vector<eng::Vector2>& points) {
  if (points.empty()) return -1;
  return Utils::Rand::Random(static_cast<int>(points.size()));
}

// The registry when the kind has a template to place; else null, with a line.
// The nest counts towards victory only when it stands: a kind the level has
// no template for is left out of the total too.
DataManager* RegistryToPlace(EnemyGenerator* owner, BaseTypes kind, std::size_t groups) {
  DataManager* registry = owner ? owner->Registry() : nullptr;
  // A placer with no groups has nothing to place, so it leaves here without the warning below.
  if (!registry || groups == 0) return nullptr;
  const auto k = static_cast<int32_t>(kind);
  // The range is tested before the kind is used as an index; a kind of 0 or less counts as having
  // no template.
  if (k <= 0 || k > kBaseTypesLast || !registry->basesPrefabs[static_cast<std::size_t>(k)]) {
    eng::Log::Warning(std::string("EnemyGenerator: no template for the nest kind ") + BaseTypesName(kind) + "; its " +
                      std::to_string(groups) + " point groups place nothing");
    return nullptr;
  }
  return registry;
}

// One nest on a drawn point of the group, which gives the point up; counted
// towards the panel's total, at depth y under the parent. Its nest part, or
// null when the template built none (or nothing).
EnemyBase* PlaceOne(EnemyGenerator& owner, DataManager& registry, BaseTypes kind, std::vector<eng::Vector2>& points,
                    int i, eng::Transform* parent, std::vector<eng::GameObject*>& placed) {
  // Copied out before the erase, which shifts the later points down and would leave index i on
  // another point or past the end.
  const eng::Vector2 at = points[static_cast<std::size_t>(i)];
  points.erase(points.begin() + i);
  owner.AddTotalBaseCount();
  eng::GameObject* go = registry.SpawnByType(kind, {at.x, at.y, at.y});
  if (!go) return nullptr;
  if (parent) go->transform()->SetParent(parent, true);
  placed.push_back(go);
  return go->GetComponentInChildren<EnemyBase>(true);
}

}  // namespace

int BaseGeneratePoint::RandomIndex() const { return RandomPointIndex(points); }
int BaseGeneratePointWithInhabited::RandomIndex() const { return RandomPointIndex(points); }

// --- nests -----------------------------------------------------------------------------------

std::vector<eng::GameObject*> DefaultBase::Generate() {
  std::vector<eng::GameObject*> placed;
  DataManager* registry = RegistryToPlace(enemyGenerator, baseType, basePoints.size());
  if (!registry) return placed;
  for (std::size_t g = 0; g < basePoints.size(); ++g) {
    BaseGeneratePoint& group = basePoints[g];
    const int i = group.RandomIndex();
    if (i < 0) {
      eng::Log::Error(std::string("DefaultBase ") + BaseTypesName(baseType) + ": point group " + std::to_string(g) +
                      " has no point left");
      // An empty group is passed over and the later groups still get their nests.
      continue;
    }
    if (EnemyBase* nest = PlaceOne(*enemyGenerator, *registry, baseType, group.points, i, basesParent.get(), placed))
      nest->populated = true;
  }
  return placed;
}

std::vector<eng::GameObject*> StatusBase::Generate() {
  std::vector<eng::GameObject*> placed;
  DataManager* registry = RegistryToPlace(enemyGenerator, baseType, basePoints.size());
  if (!registry) return placed;
  for (std::size_t g = 0; g < basePoints.size(); ++g) {
    BaseGeneratePointWithInhabited& group = basePoints[g];
    for (int n = 0; n < group.countBaseOnPoints; ++n) {
      // The populated nests come first: with 3 nests and 1 inhabited, n = 0 is populated and n = 1
      // and 2 are abandoned. An inhabited count above the nest count makes them all populated.
      const bool populated = n < group.countBaseOnPointsInhabited;
      const int i = group.RandomIndex();
      if (i < 0) {
        eng::Log::Error(std::string("StatusBase ") + BaseTypesName(baseType) + ": point group " + std::to_string(g) +
                        " has no point left for its nest " + std::to_string(n));
        // Points are only ever removed here, so the group's remaining nests could not find one
        // either; the next group still gets its turn.
        break;
      }
      EnemyBase* nest = PlaceOne(*enemyGenerator, *registry, baseType, group.points, i, baseParent.get(), placed);
      if (!nest) continue;
      nest->populated = populated;
      nest->SetBaseStatus(populated ? BaseStatus::Inhabited : BaseStatus::Abandoned);
      if (!populated) registry->AddAbandonedBase(nest);
    }
  }
  return placed;
}

// --- roamers ---------------------------------------------------------------------------------

void WithoutBaseEnemy::Generate() {
  // The limit is drawn anew at each test. With a range of 2 to 4, attempts 0 and 1 pass on any
  // draw, attempt 2 needs a 3 or 4, attempt 3 needs a 4, and a fifth attempt is impossible.
  for (int attempts = 0; attempts < Utils::Rand::RandomFull(enemySpawnCount); ++attempts) Generator();
}

eng::GameObject* WithoutBaseEnemy::Generator() {
  // A full spawner returns without an error; its interval keeps running, so a place freed by
  // SubtractTotalCount is filled at a later turn.
  if (enemyCount >= maxEnemyCount) return nullptr;
  DataManager* registry = enemyGenerator ? enemyGenerator->Registry() : nullptr;
  if (!registry) return nullptr;
  const auto kind = static_cast<int32_t>(enemyType);
  if (kind <= 0 || kind > kEnemyTypeLast || !registry->enemiesPrefabs[static_cast<std::size_t>(kind)]) {
    // Generator is called again on every interval, so the flag holds this complaint, and the one
    // about missing entry points, to a single line per spawner.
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
    // The roamer gets all of the spawner's points to wander between, not just the one it entered
    // at; clearing first drops any points its template brought along.
    roamer->pointsList.clear();
    for (eng::Vector2 p : enemyPoints) roamer->pointsList.push_back({p.x, p.y, 0});
  }
  if (eng::Transform* parent = enemyParent.get()) go->transform()->SetParent(parent, true);
  return go;
}

void WithoutBaseEnemy::BaseStart() {
  // After ProcessLoad the saved timers stand; a new level sets the start delay and draws the
  // moment of the unlock.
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
  // The kind is registered as met when the level starts, even if no roamer has been created yet.
  if (enemyGenerator) enemyGenerator->MeetEnemy(enemyType);
}

float WithoutBaseEnemy::SpawnTimeFactor() {
  // Evaluated at the counted whole minutes, so the factor moves in steps and not continuously.
  const float f = enemySpawnTimeCurve.Evaluate(static_cast<float>(enemySpawnTimeCurveTimeInMinutes));
  if (std::isfinite(f) && f > 0) return f;
  if (!badFactorReported_)
    eng::Log::Error(std::string("WithoutBaseEnemy ") + EnemyTypeName(enemyType) + ": the interval curve gives " +
                    std::to_string(f) + " at minute " + std::to_string(enemySpawnTimeCurveTimeInMinutes) +
                    ", not a number above 0; the interval is not shortened");
  badFactorReported_ = true;
  // A factor of 1 keeps the plain interval; the caller divides by this result, so zero must not
  // get through.
  return 1;
}

// Two countdowns run side by side: one counts minutes for the curve, the other waits for the next
// roamer. The minute count advances even while the spawner is at its cap.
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
  // An interval of 60 at factor 2 waits 30 seconds. The factor is applied when the wait is armed,
  // so a later change of the curve affects the next wait, not the running one.
  timeLeft = static_cast<float>(enemySpawnTime) / factor;
}

void WithoutBaseEnemy::OpenEnemyTimer(float dt) {
  // The default range of 180 to 300 seconds puts the unlock three to five minutes into a new
  // level.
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
  // Tells BaseStart to leave the values restored above alone.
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

// Without a registry the level counts as not endless.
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

// The unlock is dropped silently when the hub or its discovery service is absent.
void EnemyGenerator::UnlockEnemy(EnemyType kind) const {
  if (const ManagerReqest* h = Hub())
    if (INestDiscovery* d = h->services.nestDiscovery.get()) d->UnlockEnemy(kind);
}

}  // namespace game
