#include "game/Species/SpeciesTemplates.h"

#include <cmath>
#include <map>

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/IFighting.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/HealseBar.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Species/ForestSpecies.h"
#include "game/Surface/Drops.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/Utils/Assets.h"

namespace game {

namespace SpeciesFile {

namespace {

// Keeps the first fault of an entry, named by its field.
class Faults {
 public:
  const std::string& first() const { return first_; }

  void Finite(const std::string& field, float v) {
    if (!std::isfinite(v)) Note(field + " is not a finite number");
  }
  void AtLeast(const std::string& field, float v, float low) {
    Finite(field, v);
    if (std::isfinite(v) && v < low) Note(field + " is " + Text(v) + ", below " + Text(low));
  }
  void Within(const std::string& field, int32_t v, int32_t low, int32_t high) {
    if (v < low || v > high)
      Note(field + " is " + std::to_string(v) + ", outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  // A range: finite, not below `low`, and x not above y.
  void Range(const std::string& field, eng::Vector2 r, float low = 0) {
    AtLeast(field + ".x", r.x, low);
    AtLeast(field + ".y", r.y, low);
    if (std::isfinite(r.x) && std::isfinite(r.y) && r.x > r.y)
      Note(field + " (" + Text(r.x) + ", " + Text(r.y) + "): x is above y");
  }
  void Range(const std::string& field, eng::Vector2Int r, int32_t low = 0) {
    Range(field, eng::Vector2{static_cast<float>(r.x), static_cast<float>(r.y)}, static_cast<float>(low));
  }
  void Kind(const std::string& field, int32_t v, bool allowDefault) {
    Within(field, v, allowDefault ? 0 : 1, kEnemyTypeLast);
  }
  void Note(const std::string& fault) {
    if (first_.empty()) first_ = fault;
  }

 private:
  static std::string Text(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string first_;
};

enum class Family { HidingNest, BossNest, NestRaider, NestWorker, Boss, Roamer, EndlessRaider };

const std::map<std::string, Family>& SpeciesFamilies() {
  static const std::map<std::string, Family> families = {
      {"BeeBase", Family::BossNest},         {"LadybugBase", Family::HidingNest}, {"BeeQueen", Family::Boss},
      {"BeeScout", Family::NestRaider},      {"BeeWorker", Family::NestWorker},   {"Ladybug", Family::NestRaider},
      {"DarklingBeetle", Family::Roamer},    {"PotatoBeetle", Family::EndlessRaider},
      {"YellowLadybug", Family::EndlessRaider}};
  return families;
}

bool IsNestFamily(Family f) { return f == Family::HidingNest || f == Family::BossNest; }

// The species' family, or a fault when it is none or of the other side.
bool FamilyOf(const std::string& species, bool nest, Family& out, Faults& faults) {
  const auto it = SpeciesFamilies().find(species);
  if (it == SpeciesFamilies().end()) {
    faults.Note("species \"" + species + "\" is no species");
    return false;
  }
  if (IsNestFamily(it->second) != nest) {
    faults.Note("species \"" + species + "\" is " + (nest ? "a creature, not a nest" : "a nest, not a creature"));
    return false;
  }
  out = it->second;
  return true;
}

}  // namespace

std::string Check(const Nest& e) {
  Faults f;
  Family family{};
  FamilyOf(e.species, true, family, f);
  f.Within("baseType", e.baseType, 1, kBaseTypesLast);
  f.AtLeast("health", static_cast<float>(e.health), 1);
  f.AtLeast("startMobCount", static_cast<float>(e.startMobCount), 0);
  f.Range("spawnTime", e.spawnTime);
  f.AtLeast("maxMobCount", static_cast<float>(e.maxMobCount), 0);
  f.AtLeast("maxMobCountCoff", e.maxMobCountCoff, 0);
  f.AtLeast("spawnTimeCoff", e.spawnTimeCoff, 0);
  f.AtLeast("raidGroupTime", static_cast<float>(e.raidGroupTime), 0);
  f.AtLeast("raidsMinMobRequest", static_cast<float>(e.raidsMinMobRequest), 0);
  f.Within("baseRaidPercent", e.baseRaidPercent, 0, 100);
  for (std::size_t i = 0; i < e.cardChance.size(); ++i)
    f.Within("cardChance[" + std::to_string(i) + "]", e.cardChance[i], 0, 100);
  f.Range("sugarCountRange", e.sugarCountRange);
  for (std::size_t i = 0; i < e.mobBaseExitPercentage.size(); ++i) {
    const std::string at = "mobBaseExitPercentage[" + std::to_string(i) + "]";
    f.AtLeast(at + ".x", e.mobBaseExitPercentage[i].x, 0);
    f.AtLeast(at + ".y", e.mobBaseExitPercentage[i].y, 0);
  }
  f.Within("healthRegenerateChance", e.healthRegenerateChance, 0, 100);
  f.AtLeast("healthRegenerateReloadTimer", static_cast<float>(e.healthRegenerateReloadTimer), 0);
  f.AtLeast("circleRadius", e.circleRadius, 0);
  f.Finite("circleOffset.x", e.circleOffset.x);
  f.Finite("circleOffset.y", e.circleOffset.y);
  f.AtLeast("hardRadius", e.hardRadius, 0);
  f.AtLeast("softRadius", e.softRadius, 0);
  f.Within("patrolShift.type", e.patrolShift.type, 0, 2);
  f.Finite("patrolShift.coordinates.x", e.patrolShift.coordinates.x);
  f.Finite("patrolShift.coordinates.y", e.patrolShift.coordinates.y);
  f.Finite("patrolShift.anthillCoefficient", e.patrolShift.anthillCoefficient);
  f.Range("drop.foodDropCount", e.drop.foodDropCount);
  f.Range("drop.chitinDropCount", e.drop.chitinDropCount);
  f.Range("drop.foodDropRadius", e.drop.foodDropRadius);
  f.Finite("drop.foodDropDeltaY", e.drop.foodDropDeltaY);
  f.Range("drop.foodDropSpeed", e.drop.foodDropSpeed);
  f.Range("hideTime", e.hideTime);
  f.Kind("spawn.firstEnemyType", e.spawn.firstEnemyType, false);
  f.Kind("spawn.secondEnemyType", e.spawn.secondEnemyType, true);
  f.AtLeast("spawn.populationNeed", static_cast<float>(e.spawn.populationNeed), 0);
  f.Within("spawn.spawnChance", e.spawn.spawnChance, 0, 100);
  if (family == Family::BossNest) {
    f.Kind("boss.bossType", e.boss.bossType, false);
    f.AtLeast("boss.healthCoefficientBossLeave", e.boss.healthCoefficientBossLeave, 0);
  }
  f.AtLeast("objectsAround.objectsCount", static_cast<float>(e.objectsAround.objectsCount), 0);
  f.Range("objectsAround.objectsSize", e.objectsAround.objectsSize);
  f.Range("objectsAround.objectsRadius", e.objectsAround.objectsRadius);
  for (std::size_t i = 0; i < e.figures.places.size(); ++i) {
    f.Finite("figures.places[" + std::to_string(i) + "].x", e.figures.places[i].x);
    f.Finite("figures.places[" + std::to_string(i) + "].y", e.figures.places[i].y);
  }
  return f.first();
}

std::string Check(const Creature& e) {
  Faults f;
  Family family{};
  FamilyOf(e.species, false, family, f);
  f.Kind("enemyType", e.enemyType, false);
  f.AtLeast("speed", e.speed, 0);
  f.AtLeast("updateTime", e.updateTime, 0);
  const Fighting& g = e.fighting;
  f.AtLeast("fighting.health", static_cast<float>(g.health), 1);
  f.AtLeast("fighting.casualDamage", static_cast<float>(g.casualDamage), 0);
  f.AtLeast("fighting.attackCooldown", g.attackCooldown, 0);
  f.Within("fighting.attackType", g.attackType, 0, kAttackTypeLast);
  f.AtLeast("fighting.countHit", static_cast<float>(g.countHit), 0);
  f.AtLeast("fighting.maxEnemyInFighting", static_cast<float>(g.maxEnemyInFighting), 0);
  f.AtLeast("fighting.countCriticalHit", static_cast<float>(g.countCriticalHit), 0);
  f.AtLeast("fighting.difficultyCoff", g.difficultyCoff, 0);
  f.AtLeast("fighting.minHealthToFighting", g.minHealthToFighting, 0);
  f.AtLeast("fighting.bodyRadius", g.bodyRadius, 0);
  f.AtLeast("fighting.senseRadius", g.senseRadius, 0);
  for (std::size_t i = 0; i < e.drops.size(); ++i) {
    const std::string at = "drops[" + std::to_string(i) + "].";
    f.Within(at + "type", e.drops[i].type, 0, 1);
    f.Range(at + "count", e.drops[i].count);
    f.Within(at + "probability", e.drops[i].probability, 0, 100);
    f.AtLeast(at + "noise", e.drops[i].noise, 0);
  }
  f.AtLeast("raid.raidMoveNoise", e.raid.raidMoveNoise, 0);
  f.AtLeast("raid.raidGroupRadius", e.raid.raidGroupRadius, 0);
  f.Within("raid.ignoreFightingChance", e.raid.ignoreFightingChance, 0, 100);
  f.AtLeast("raid.fightingScriptTimeBaseLeave", e.raid.fightingScriptTimeBaseLeave, 0);
  const Movement& m = e.movement;
  f.AtLeast("movement.patrolPointsCount", static_cast<float>(m.patrolPointsCount), 0);
  f.AtLeast("movement.patrolRadius", m.patrolRadius, 0);
  f.Range("movement.standingTime", m.standingTime);
  f.Range("movement.movingTime", m.movingTime);
  f.Range("movement.hideTime", m.hideTime);
  f.AtLeast("movement.offsetDistance", m.offsetDistance, 0);
  f.AtLeast("movement.defenseDistance", m.defenseDistance, 0);
  f.AtLeast("movement.defenseNoise", m.defenseNoise, 0);
  return f.first();
}

}  // namespace SpeciesFile

// --- building the objects ---------------------------------------------------------------------------------

namespace {

using SpeciesFile::Creature;
using SpeciesFile::Nest;

constexpr int kOrderNest = 6;
constexpr int kOrderCreature = 7;
constexpr int kOrderPiece = 7;

// A piece thrown out of a ruined nest flies to its landing.
class ThrownPiece : public eng::MonoBehaviour, public IFoodDropPiece {
 public:
  void SetDropPosition(eng::Vector2 landing) override {
    if (IFoodDrop* d = GetComponent<IFoodDrop>()) d->SetDropPosition(landing);
  }
  void SetSpeed(float speed) override {
    if (IFoodDrop* d = GetComponent<IFoodDrop>()) d->SetSpeed(speed);
  }
};

DropTemplate FoodLook() {
  const auto& drops = SurfaceTuning::Current().drops;
  return drops.empty() ? DropTemplate{} : drops.front();
}

template <class Piece>
void FillPiece(Piece& piece, eng::GameObject& go, const SpeciesLevel& level, const DropTemplate& look) {
  piece.hub = level.hub;
  piece.foodType = look.foodType;
  piece.hp = look.hp;
  piece.isBuildingDrop = true;
  auto* r = go.AddComponent<eng::SpriteRenderer>();
  r->setSprite(look.beatSprite.empty() ? "food/drop" : look.beatSprite.front());
  r->sortingOrder = kOrderPiece;
  piece.spriteRenderer = r;
  go.AddComponent<eng::CircleCollider2D>()->radius = 0.08f;
}

eng::ObjectTemplate LyingFood(const SpeciesLevel& level) {
  return {"EnemyFood", [level, look = FoodLook()](eng::GameObject& go) {
            go.setTag("f1");
            FillPiece(*go.AddComponent<DropFood>(), go, level, look);
          }};
}

eng::ObjectTemplate ThrownFood(const SpeciesLevel& level) {
  return {"NestFood", [level, look = FoodLook()](eng::GameObject& go) {
            go.setTag("f1");
            auto* piece = go.AddComponent<FoodDrop>();
            FillPiece(*piece, go, level, look);
            piece->flight.dropCurve = look.dropCurve;
            piece->SetSpeed(look.speed);
            go.AddComponent<ThrownPiece>();
          }};
}

eng::ObjectTemplate ThrownChitin(const SpeciesLevel& level) {
  return {"NestChitin", [level](eng::GameObject& go) {
            go.setTag("chitin");
            auto* chitin = go.AddComponent<ChitinDrop>();
            chitin->hub = level.hub;
            auto* r = go.AddComponent<eng::SpriteRenderer>();
            r->setSprite("food/chitin");
            r->sortingOrder = kOrderPiece;
            go.AddComponent<eng::CircleCollider2D>()->radius = 0.06f;
            go.AddComponent<ThrownPiece>();
          }};
}

eng::ObjectTemplate Flower(const std::string& sprite) {
  return {"Flower", [sprite](eng::GameObject& go) {
            auto* r = go.AddComponent<eng::SpriteRenderer>();
            r->setSprite(sprite);
            r->sortingOrder = kOrderNest;
          }};
}

void Apply(PatrollingMovement& m, const SpeciesFile::Movement& v) {
  m.patrolPointsCount = v.patrolPointsCount;
  m.patrolRadius = v.patrolRadius;
  m.standingTime = v.standingTime;
  m.offsetDistance = v.offsetDistance;
  m.defenseDistance = v.defenseDistance;
  m.defenseNoise = v.defenseNoise;
}
void Apply(ObjectMovement& m, const SpeciesFile::Movement& v) {
  m.standingTime = v.standingTime;
  m.offsetDistance = v.offsetDistance;
  m.defenseDistance = v.defenseDistance;
  m.defenseNoise = v.defenseNoise;
}
void Apply(DirectionMovement& m, const SpeciesFile::Movement& v) {
  m.movingTime = v.movingTime;
  m.standingTime = v.standingTime;
  m.hideTime = v.hideTime;
}
void Apply(BaseMovement&, const SpeciesFile::Movement&) {}

template <class S>
Enemy* AddCreature(eng::GameObject& go, const Creature& e) {
  S* s = go.AddComponent<S>();
  Apply(s->movement, e.movement);
  return s;
}

using CreatureMaker = Enemy* (*)(eng::GameObject&, const Creature&);

CreatureMaker MakerOf(const std::string& species) {
  static const std::map<std::string, CreatureMaker> makers = {
      {"BeeQueen", &AddCreature<BeeQueen>},           {"BeeScout", &AddCreature<BeeScout>},
      {"BeeWorker", &AddCreature<BeeWorker>},         {"Ladybug", &AddCreature<Ladybug>},
      {"DarklingBeetle", &AddCreature<DarklingBeetle>}, {"PotatoBeetle", &AddCreature<PotatoBeetle>},
      {"YellowLadybug", &AddCreature<YellowLadybug>}};
  const auto it = makers.find(species);
  return it == makers.end() ? nullptr : it->second;
}

void AddFighter(eng::GameObject& go, Enemy& e, const Creature& c, const SpeciesLevel& level,
                const std::shared_ptr<const eng::AnimatorController>& controller) {
  auto* f = go.AddComponent<EnemyFighting>();
  const SpeciesFile::Fighting& v = c.fighting;
  f->health = v.health;
  f->casualDamage = v.casualDamage;
  f->attackCooldown = v.attackCooldown;
  f->attackType = static_cast<AttackType>(v.attackType);
  f->countHit = v.countHit;
  f->maxEnemyInFighting = v.maxEnemyInFighting;
  f->countCriticalHit = v.countCriticalHit;
  f->difficultyCoff = v.difficultyCoff;
  f->minHealthToFighting = v.minHealthToFighting;
  f->father = &go;
  f->hub = level.hub;
  for (const SpeciesFile::Drop& d : c.drops) {
    DropParameters p;
    p.type = d.type == 0 ? DropType::Food : DropType::Chitin;
    p.count = d.count;
    p.noiseForeground = d.noise;
    p.noiseUnderground = d.noise / 2;
    if (p.type == DropType::Food) {
      p.foodProbability = d.probability;
      p.foodPrefab = LyingFood(level);
    } else {
      p.chitinProbability = d.probability;
      p.chitinPrefab = ChitinTemplate(level.hub, "food/chitin");
    }
    f->dropParameters.push_back(std::move(p));
  }
  auto* body = go.AddComponent<eng::CircleCollider2D>();
  body->radius = v.bodyRadius;
  f->colliderBody = body;
  e.fightingScript = f;
  if (controller) {
    auto* a = go.AddComponent<eng::Animator>();
    a->setController(controller);
    e.animator = a;
    f->animator = a;
  }
  // Ants coming near are reported to the creature, which may chase them.
  eng::GameObject* sense = eng::GameObject::Create("Sense", go.transform());
  sense->AddComponent<eng::CircleCollider2D>()->radius = v.senseRadius;
  sense->AddComponent<EnemyOverrideTrigger>();
}

eng::ObjectTemplate CreatureTemplate(const Creature& c, const SpeciesLevel& level) {
  const CreatureMaker make = MakerOf(c.species);
  std::shared_ptr<const eng::AnimatorController> controller =
      c.animator.empty() ? nullptr : LoadAnimatorController(c.animator);
  return {c.species, [c, level, make, controller](eng::GameObject& go) {
            Enemy* e = make(go, c);
            e->enemyType = static_cast<EnemyType>(c.enemyType);
            e->cellManager = level.cellManager;
            e->speed = c.speed;
            e->updateTime = c.updateTime;
            if (auto* r = dynamic_cast<EnemyWithRaid*>(e)) {
              r->raidAllowed = c.raid.canRaid;
              r->raidMoveNoise = c.raid.raidMoveNoise;
              r->raidGroupRadius = c.raid.raidGroupRadius;
              r->ignoreFightingChance = c.raid.ignoreFightingChance;
              r->fightingScriptTimeBaseLeaveEnabled = c.raid.fightingScriptTimeBaseLeaveEnabled;
              r->fightingScriptTimeBaseLeave = c.raid.fightingScriptTimeBaseLeave;
            }
            eng::GameObject* body = eng::GameObject::Create("Body", go.transform());
            auto* sprite = body->AddComponent<eng::SpriteRenderer>();
            sprite->setSprite(c.sprite);
            sprite->sortingOrder = kOrderCreature;
            e->spriteRenderer = sprite;
            AddFighter(go, *e, c, level, controller);
          }};
}

// The values every nest species takes from its entry.
void ApplyNest(EnemyBase& n, const Nest& v, const SpeciesLevel& level) {
  n.baseType = static_cast<BaseTypes>(v.baseType);
  n.health = v.health;
  n.startMobCount = v.startMobCount;
  n.spawnTime = v.spawnTime;
  n.maxMobCount = v.maxMobCount;
  n.maxMobCountCoff = v.maxMobCountCoff;
  n.spawnTimeCoff = v.spawnTimeCoff;
  n.raidGroupTime = v.raidGroupTime;
  n.raidsMinMobRequest = v.raidsMinMobRequest;
  n.baseRaidPercent = v.baseRaidPercent;
  n.cardCount.chance = v.cardChance;
  n.sugarCountRange = v.sugarCountRange;
  n.mobBaseExitPercentage = v.mobBaseExitPercentage;
  n.healthRegenerateChance = v.healthRegenerateChance;
  n.healthRegenerateReloadTimer = v.healthRegenerateReloadTimer;
  n.circleRadius = v.circleRadius;
  n.circleOffset = v.circleOffset;
  n.hardRadius = v.hardRadius;
  n.softRadius = v.softRadius;
  n.raidSoundName = v.raidSoundName;
  n.patrollingMovementShift.patrollingShiftType = static_cast<PatrollingMovementShiftType>(v.patrolShift.type);
  n.patrollingMovementShift.shiftToSpecifiedCoordinatesCoefficient = v.patrolShift.coordinates;
  n.patrollingMovementShift.shiftToAnthillCoefficient = v.patrolShift.anthillCoefficient;
  n.cellManager = level.cellManager;
  Mechanics::FoodDrop& d = n.baseDrop;
  d.foodDropCount = v.drop.foodDropCount;
  d.chitinDropCount = v.drop.chitinDropCount;
  d.foodDropRadius = v.drop.foodDropRadius;
  d.foodDropDeltaY = v.drop.foodDropDeltaY;
  d.foodDropSpeed = v.drop.foodDropSpeed;
  d.foodDropPrefab = {ThrownFood(level)};
  d.chitinPrefab = ThrownChitin(level);
  auto* r = n.gameObject()->AddComponent<eng::SpriteRenderer>();
  if (!v.destructionSprites.empty()) r->setSprite(v.destructionSprites.front());
  r->sortingOrder = kOrderNest;
  n.spriteRenderer = r;
  n.sortingOrder = kOrderNest;
  eng::GameObject* bar = eng::GameObject::Create("HealseBar", n.transform());
  n.healseBar = bar->AddComponent<HealseBar>();
}

template <class N>
void ApplyHidingParts(N& n, const Nest& v) {
  n.hiding.hideTime = v.hideTime;
  n.destruction.sprites = v.destructionSprites;
  n.enemySpawn.firstEnemyType = static_cast<EnemyType>(v.spawn.firstEnemyType);
  n.enemySpawn.secondEnemyType = static_cast<EnemyType>(v.spawn.secondEnemyType);
  n.enemySpawn.populationNeed = v.spawn.populationNeed;
  n.enemySpawn.spawnChance = v.spawn.spawnChance;
}

void MakeBeeBase(eng::GameObject& go, const Nest& v, const SpeciesLevel& level) {
  auto* n = go.AddComponent<BeeBase>();
  ApplyNest(*n, v, level);
  ApplyHidingParts(*n, v);
  n->baseBoss.bossType = static_cast<EnemyType>(v.boss.bossType);
  n->baseBoss.healthCoefficientBossLeave = v.boss.healthCoefficientBossLeave;
  ObjectsAround& ring = n->objectsAround;
  ring.objectsCount = v.objectsAround.objectsCount;
  ring.objectsSize = v.objectsAround.objectsSize;
  ring.objectsRadius = v.objectsAround.objectsRadius;
  for (const std::string& s : v.objectsAround.objectSprites) ring.objectsPrefabs.push_back(Flower(s));
}

void MakeLadybugBase(eng::GameObject& go, const Nest& v, const SpeciesLevel& level) {
  auto* n = go.AddComponent<LadybugBase>();
  ApplyNest(*n, v, level);
  ApplyHidingParts(*n, v);
  for (std::size_t i = 0; i < v.figures.places.size(); ++i) {
    eng::GameObject* figure = eng::GameObject::Create("Figure" + std::to_string(i), go.transform());
    figure->transform()->setLocalPosition({v.figures.places[i].x, v.figures.places[i].y, 0});
    auto* r = figure->AddComponent<eng::SpriteRenderer>();
    r->setSprite(v.figures.sprite);
    r->sortingOrder = kOrderNest + 1;
    r->setEnabled(false);
    n->enemiesOnBase.enemiesOnBaseList.emplace_back(r);
  }
}

using NestMaker = void (*)(eng::GameObject&, const Nest&, const SpeciesLevel&);

eng::ObjectTemplate NestTemplate(const Nest& v, const SpeciesLevel& level) {
  static const std::map<std::string, NestMaker> makers = {{"BeeBase", &MakeBeeBase},
                                                          {"LadybugBase", &MakeLadybugBase}};
  const NestMaker make = makers.at(v.species);
  return {v.species, [v, level, make](eng::GameObject& go) { make(go, v, level); }};
}

template <class Entry>
bool Sound(const std::string& path, const char* table, std::size_t i, const Entry& e) {
  const std::string fault = SpeciesFile::Check(e);
  if (fault.empty()) return true;
  eng::Log::Error("!Species templates " + path + ": " + table + "[" + std::to_string(i) + "] (" + e.species +
                  ") is left out: " + fault);
  return false;
}

}  // namespace

std::string SpeciesFilePath(World world) {
  return world == World::Forest ? AssetPath("enemies/forest_species.json") : std::string();
}

SpeciesTemplates ReadSpeciesTemplates(const std::string& path, const SpeciesLevel& level) {
  SpeciesTemplates out;
  std::string text, why;
  SpeciesFile::File file;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kAssetTable, &why) || !eng::json::Read(text, file, &why)) {
    eng::Log::Error("!Species templates " + path + " not read: " + why);
    return out;
  }
  for (std::size_t i = 0; i < file.nests.size(); ++i)
    if (Sound(path, "nests", i, file.nests[i]))
      out.nests.emplace_back(static_cast<BaseTypes>(file.nests[i].baseType), NestTemplate(file.nests[i], level));
  for (std::size_t i = 0; i < file.creatures.size(); ++i)
    if (Sound(path, "creatures", i, file.creatures[i]))
      out.creatures.emplace_back(static_cast<EnemyType>(file.creatures[i].enemyType),
                                 CreatureTemplate(file.creatures[i], level));
  return out;
}

int FillSpeciesTemplates(DataManager& registry, World world) {
  const std::string path = SpeciesFilePath(world);
  if (path.empty()) return 0;
  SpeciesLevel level;
  level.cellManager = registry.cellManager;
  if (CellManager* cm = registry.cellManager.get()) level.hub = cm->managerReqest;
  SpeciesTemplates t = ReadSpeciesTemplates(path, level);
  // A kind the level was already given a template for keeps it: a level's
  // own set-up (or a test's) may stand its own creature in.
  int filled = 0;
  for (auto& [kind, nest] : t.nests)
    if (eng::ObjectTemplate& slot = registry.basesPrefabs[static_cast<std::size_t>(kind)]; !slot) {
      slot = std::move(nest);
      ++filled;
    }
  for (auto& [kind, creature] : t.creatures)
    if (eng::ObjectTemplate& slot = registry.enemiesPrefabs[static_cast<std::size_t>(kind)]; !slot) {
      slot = std::move(creature);
      ++filled;
    }
  return filled;
}

std::function<void(World)> FillSpeciesOnWorldChoice(std::function<void(World)> next, eng::Ref<DataManager> registry) {
  return [next = std::move(next), registry](World world) {
    if (next) next(world);
    if (DataManager* r = registry.get()) FillSpeciesTemplates(*r, world);
  };
}

}  // namespace game
