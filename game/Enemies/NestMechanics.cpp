/*
 * Throws a nest's food and chitin, spawns its enemies and picks the sprite that shows its damage.
 * Both spawn parts end in SpawnAtNest, which raises the nest's basePopulation; LevelDestruction
 * reads that count in UpdateSprite to choose its level. Growth therefore shows on the nest at the
 * next UpdateSprite call after a spawn. Sprites within a level, or within the single set of
 * DefaultDestruction, follow health alone.
 */
#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "game/Common/IFightServices.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/Enemy.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

// --- FoodDrop ---------------------------------------------------------------------------------------------

void Mechanics::FoodDrop::SpawnFoodDrop(bool useDropCoefficient) {
  int food = Rand::RandomFull(foodDropCount);
  int chitin = Rand::RandomFull(chitinDropCount);
  if (useDropCoefficient) {
    // The cast drops the fraction: 5 pieces at a coefficient of 0.5 become 2, and 1 piece becomes
    // none.
    food = static_cast<int>(static_cast<float>(food) * foodDropCoefficient);
    chitin = static_cast<int>(static_cast<float>(chitin) * foodDropCoefficient);
  }
  // An empty list offers nothing to draw from, so the food is reported and skipped; chitin is
  // still thrown.
  if (food > 0 && foodDropPrefab.empty())
    eng::Log::Error("FoodDrop: no food templates; " + std::to_string(food) + " pieces not thrown");
  else
    for (int i = 0; i < food; ++i)
      Throw(foodDropPrefab[static_cast<std::size_t>(Rand::Random(0, static_cast<int>(foodDropPrefab.size())))]);
  if (chitinPrefab)
    for (int i = 0; i < chitin; ++i) Throw(chitinPrefab);
}

void Mechanics::FoodDrop::Throw(const eng::ObjectTemplate& t) const {
  if (!t) return;
  const eng::Vector3 at = spawnObject ? spawnObject->transform()->position() : eng::Vector3{};
  eng::GameObject* piece = eng::Instantiate(t, at);
  // A piece without this component is still created, but stays where it appeared with no landing
  // point or speed.
  if (IFoodDropPiece* d = piece->GetComponent<IFoodDropPiece>()) {
    d->SetDropPosition(GenerateAnnulusPoint());
    d->SetSpeed(Rand::Random(foodDropSpeed.x, foodDropSpeed.y + 1));
  }
}

eng::Vector2 Mechanics::FoodDrop::PointOnAnnulus() const {
  eng::Vector2 p;
  // Draws outside the unit circle are repeated, since the square's corners would otherwise favour
  // the diagonals. Roughly 79 % of draws pass.
  do {
    p = {Rand::Random(-1.f, 1.f), Rand::Random(-1.f, 1.f)};
  } while (p.x * p.x + p.y * p.y > 1.f);
  const float len = std::sqrt(p.x * p.x + p.y * p.y);
  const eng::Vector2 dir = len > 0.00001f ? eng::Vector2{p.x / len, p.y / len} : eng::Vector2{0, 0};
  const float r = Rand::Random(foodDropRadius.x, foodDropRadius.y);
  // foodDropDeltaY scales the height alone and flattens the ring: at radius 2 and 0.5, a throw
  // straight up lands 1 above the centre.
  return {dir.x * r, dir.y * foodDropDeltaY * r};
}

eng::Vector2 Mechanics::FoodDrop::GenerateAnnulusPoint() const {
  eng::Vector2 p = PointOnAnnulus();
  while (p.y > 0 && std::fabs(p.x) < foodDropCutZoneX) p = PointOnAnnulus();
  // The centre and offsets are added after the cut-zone test, so the zone is measured from the
  // ring's middle. It removes just the upper part; points at or below the middle pass, so the loop
  // ends however wide the zone is.
  const eng::Vector3 c = spawnObject ? spawnObject->transform()->position() : eng::Vector3{};
  return {c.x + p.x + foodDropOffsetX, c.y + p.y + foodDropOffsetY};
}

// --- spawn choice -------------------------------------------------------------------------------------------------

eng::GameObject* ChanceSpawn::SpawnEnemy() {
  // The second type needs a population strictly above populationNeed as well as a lucky draw;
  // otherwise the first type comes.
  if (enemyBase && enemyBase->basePopulation > populationNeed && spawnChance >= Rand::Random(0, 100))
    return SpawnEnemy(secondEnemyType);
  return SpawnEnemy(firstEnemyType);
}

namespace {
eng::GameObject* SpawnAtNest(EnemyBase* nest, EnemyType type) {
  DataManager* dm = nest ? nest->Registry() : nullptr;
  if (!dm) return nullptr;
  eng::GameObject* go = dm->SpawnByType(type, nest->transform());
  if (!go) return nullptr;
  // Counted after the spawn has succeeded, so a failed one leaves the population as it was and
  // returns null.
  ++nest->basePopulation;
  // The new enemy's movement finds its nest through this link.
  if (auto* e = go->GetComponent<Enemy>()) e->enemyBase = Link<IEnemyNest>::Of(nest);
  nest->AddToMobList(go);
  return go;
}
}  // namespace

eng::GameObject* ChanceSpawn::SpawnEnemy(EnemyType type) { return SpawnAtNest(enemyBase, type); }

eng::GameObject* DefaultSpawn::SpawnEnemy() { return SpawnAtNest(enemyBase, enemyType); }

// --- destruction --------------------------------------------------------------------------------------------------

int DestructionSpriteIndex(int health, int maxHealth, int n) {
  if (n <= 0) return -1;
  // The last sprite is kept for a dead nest. With 4 sprites, 60 of 100 health gives floor(0.4 x 3)
  // = 1, 1 of 100 gives 2, and 0 gives 3. A living nest whose maxHealth is 0 or less counts as
  // unhurt.
  if (health <= 0) return n - 1;
  float r = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 1.f;
  r = std::clamp(r, 0.f, 1.f);
  return std::min(n - 1, static_cast<int>(std::floor((1.f - r) * static_cast<float>(n - 1))));
}

void DefaultDestruction::UpdateSprite(bool forceUpdate) {
  if (!enemyBase || sprites.empty()) return;
  const int i = DestructionSpriteIndex(enemyBase->health, enemyBase->maxHealth, static_cast<int>(sprites.size()));
  enemyBase->SetSprite(i, sprites, forceUpdate, false);
}

void DefaultDestruction::Populate() {
  if (!enemyBase) return;
  enemyBase->setEnabled(true);
  enemyBase->populated = true;
}

int LevelDestruction::CalculateLevel() const {
  const int n = static_cast<int>(levels.size());
  if (n == 0 || !enemyBase) return 0;
  // Whole-number division: 10 mobs over 3 levels make steps of 3, so 0-2 is level 0, 3-5 level 1
  // and 6-8 level 2. Larger populations match no step and get the last level.
  const int step = enemyBase->maxMobCount / n;
  const int pop = enemyBase->basePopulation;
  for (int i = 0; i < n; ++i)
    if (pop >= i * step && pop < (i + 1) * step) return i;
  return n - 1;
}

void LevelDestruction::UpdateSprite(bool forceUpdate) {
  if (!enemyBase || levels.empty()) return;
  // level is used as an index below, so it is brought into range first.
  level = std::clamp(level, 0, static_cast<int>(levels.size()) - 1);
  // maxPopulation is the highest population seen. The level is worked out again just when that
  // record is beaten, so losing mobs does not lower it.
  if (enemyBase->basePopulation > maxPopulation) {
    maxPopulation = enemyBase->basePopulation;
    const int computed = CalculateLevel();
    if (computed > level) {
      enemyBase->health = levels[static_cast<std::size_t>(level)].health;
      enemyBase->maxHealth = enemyBase->health;
    }
    level = computed;
  }
  const auto& sprites = levels[static_cast<std::size_t>(level)].sprites;
  if (sprites.empty()) return;
  const int i = DestructionSpriteIndex(enemyBase->health, enemyBase->maxHealth, static_cast<int>(sprites.size()));
  enemyBase->SetSprite(i, sprites, forceUpdate, true);
}

void LevelDestruction::ProcessLoad(const DB::LevelDestructionDB& data) {
  // With no levels last is 0, and UpdateSprite then returns without touching the nest.
  const int last = std::max(0, static_cast<int>(levels.size()) - 1);
  if (data.level < 0 || data.level > last)
    eng::Log::Error("LevelDestruction load: level " + std::to_string(data.level) + " outside 0.." +
                    std::to_string(last));
  level = std::clamp(data.level, 0, last);
  // Restored before UpdateSprite runs; left at an older value, the loaded population could pass
  // for a new record and set the level again.
  maxPopulation = data.maxPopulation;
  UpdateSprite(false);
}

}  // namespace game
