/*
 * Turns a world's species file into object templates and puts them into the registry's free slots.
 * The file is parsed twice over, into typed records and into raw JSON kept beside them, and an
 * entry must pass the common range checks and then its species' own check before a template is
 * made. A template is a closure holding copies of its entry and of the level's references, so it
 * can build objects long after the file data is gone. When it runs, the species' maker creates the
 * main component first; for creatures the common values, sprite, fighter and colliders are then
 * laid on top.
 */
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
#include "game/Enemies/EnemySemiBoss.h"
#include "game/Species/SpeciesBuild.h"
#include "game/Surface/Drops.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/Utils/Assets.h"

namespace game {

namespace SpeciesFile {

namespace {

// The species' family, or a fault when it is none or of the other side.
bool FamilyOf(const std::string& species, bool nest, SpeciesFamily& out, Faults& faults) {
  // On either fault `out` is left as the caller set it, so callers must start it at a harmless
  // value.
  const SpeciesKind* kind = FindSpecies(species);
  if (!kind) {
    faults.Note("species \"" + species + "\" is no species");
    return false;
  }
  if (IsNestFamily(kind->family) != nest) {
    faults.Note("species \"" + species + "\" is " + (nest ? "a creature, not a nest" : "a nest, not a creature"));
    return false;
  }
  out = kind->family;
  return true;
}

}  // namespace

// A fault does not stop the checks; they run to the end and Faults keeps the first. The order of
// the calls therefore decides which fault is reported: with health 0 and a circleRadius of -1,
// only the health is named.
std::string Check(const Nest& e) {
  Faults f;
  // Empty braces give the first enumerator, HidingNest. If the species is unknown, the boss checks
  // below are skipped and the species fault stands.
  SpeciesFamily family{};
  FamilyOf(e.species, true, family, f);
  // The number later indexes the registry's nest slots, so this range must hold before the cast in
  // ReadSpeciesTemplates. The record's default of 0 is refused.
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
  // The two parts are checked one by one rather than with Range, so x may be above y here, and
  // neither has an upper limit.
  for (std::size_t i = 0; i < e.mobBaseExitPercentage.size(); ++i) {
    const std::string at = "mobBaseExitPercentage[" + std::to_string(i) + "]";
    f.AtLeast(at + ".x", e.mobBaseExitPercentage[i].x, 0);
    f.AtLeast(at + ".y", e.mobBaseExitPercentage[i].y, 0);
  }
  f.Within("healthRegenerateChance", e.healthRegenerateChance, 0, 100);
  f.AtLeast("healthRegenerateReloadTimer", static_cast<float>(e.healthRegenerateReloadTimer), 0);
  f.AtLeast("circleRadius", e.circleRadius, 0);
  // Offsets may be negative, so they need only be finite.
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
  // The second kind may be 0, while the first must be at least 1. A nest that breeds one kind
  // reads only the first and can leave the second at its default.
  f.Kind("spawn.secondEnemyType", e.spawn.secondEnemyType, true);
  f.AtLeast("spawn.populationNeed", static_cast<float>(e.spawn.populationNeed), 0);
  f.Within("spawn.spawnChance", e.spawn.spawnChance, 0, 100);
  // Boss values are checked for this family alone, because the default bossType of 0 would
  // otherwise refuse nests that have no boss.
  if (family == SpeciesFamily::BossNest) {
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
  SpeciesFamily family{};
  FamilyOf(e.species, false, family, f);
  // Like a nest's baseType, this number becomes a slot index in the registry, so 0 and values past
  // the last kind are refused.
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
  // The index goes into the field name, so a bad second drop reads as "drops[1].count.x" in the
  // error line.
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
  // These are checked whichever movement the species uses, so even values it ignores must be in
  // range.
  const Movement& m = e.movement;
  f.AtLeast("movement.patrolPointsCount", static_cast<float>(m.patrolPointsCount), 0);
  f.AtLeast("movement.patrolRadius", m.patrolRadius, 0);
  f.Range("movement.standingTime", m.standingTime);
  f.Range("movement.movingTime", m.movingTime);
  f.Range("movement.hideTime", m.hideTime);
  f.AtLeast("movement.offsetDistance", m.offsetDistance, 0);
  f.AtLeast("movement.defenseDistance", m.defenseDistance, 0);
  f.AtLeast("movement.defenseNoise", m.defenseNoise, 0);
  // The check goes by family, whereas CreatureTemplate applies the values by class. A species
  // whose maker returns an EnemySemiBoss must be listed as SemiBoss for its values to be checked.
  if (family == SpeciesFamily::SemiBoss) {
    const SemiBoss& b = e.semiBoss;
    f.AtLeast("semiBoss.healthRegeneration", static_cast<float>(b.healthRegeneration), 0);
    f.AtLeast("semiBoss.patrolRadius", b.patrolRadius, 0);
    f.Range("semiBoss.standingTime", b.standingTime);
    f.Range("semiBoss.anthillTime", b.anthillTime);
    f.AtLeast("semiBoss.antsKilledToReturn", static_cast<float>(b.antsKilledToReturn), 1);
  }
  return f.first();
}

}  // namespace SpeciesFile

// --- building the objects ---------------------------------------------------------------------------------

namespace {

using SpeciesFile::Creature;
using SpeciesFile::Nest;

// The raid part is taken by reference, so the writes land in the component itself and not in a
// copy.
void ApplySemiBoss(EnemySemiBoss& s, const SpeciesFile::SemiBoss& v) {
  s.healthRegeneration = v.healthRegeneration;
  RaidDontEnterDungeon& r = s.raidDontEnterDungeon;
  r.patrolRadius = v.patrolRadius;
  r.standingTime = v.standingTime;
  r.anthillTime = v.anthillTime;
  r.antsKilledToReturn = v.antsKilledToReturn;
}

void AddFighter(eng::GameObject& go, Enemy& e, const Creature& c, const SpeciesLevel& level,
                const std::shared_ptr<const eng::AnimatorController>& controller) {
  // A species with a fighting script of its own (a shell, say) adds it in
  // its maker; the common values go onto that one.
  auto* f = go.GetComponent<EnemyFighting>();
  // This works only because the maker has already run; called earlier, it would find no script and
  // add a second one beside the species' own.
  if (!f) f = go.AddComponent<EnemyFighting>();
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
  // The bar over the creature, shown in fights.
  if (!f->healseBar) {
    // The bar is a child object, so it follows the creature. A script that already has a bar keeps
    // it.
    eng::GameObject* bar = eng::GameObject::Create("HealseBar", go.transform());
    f->healseBar = bar->AddComponent<HealseBar>();
  }
  // Each entry gives its own DropParameters, with only the probability and prefab of its type
  // filled in, so a creature may list food and chitin, or several lots of one type.
  for (const SpeciesFile::Drop& d : c.drops) {
    DropParameters p;
    p.type = d.type == 0 ? DropType::Food : DropType::Chitin;
    p.count = d.count;
    p.noiseForeground = d.noise;
    // Underground the pieces scatter half as wide: a noise of 0.2 gives 0.1.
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
  // Without a controller no Animator is added, and the animator fields of both the creature and
  // its fighter are left untouched.
  if (controller) {
    auto* a = go.AddComponent<eng::Animator>();
    a->setController(controller);
    e.animator = a;
    f->animator = a;
  }
  // Ants coming near are reported to the creature, which may chase them.
  eng::GameObject* sense = eng::GameObject::Create("Sense", go.transform());
  // The sensing circle sits on a child, apart from the contact circle on the creature itself. By
  // default it is much wider, 0.6 against 0.12.
  sense->AddComponent<eng::CircleCollider2D>()->radius = v.senseRadius;
  sense->AddComponent<EnemyOverrideTrigger>();
}

// The lookup is used without a null test, so the entry must have passed Sound first. The
// controller is loaded once here and shared by the creatures built from this template, instead of
// being read again at each spawn.
eng::ObjectTemplate CreatureTemplate(const Creature& c, const eng::json::Json& entry, const SpeciesLevel& level) {
  const CreatureMaker make = FindSpecies(c.species)->creature;
  std::shared_ptr<const eng::AnimatorController> controller =
      c.animator.empty() ? nullptr : LoadAnimatorController(c.animator);
  // Captured by value, since the records and the JSON document are locals of ReadSpeciesTemplates
  // and are destroyed before the template is run.
  return {c.species, [c, entry, level, make, controller](eng::GameObject& go) {
            // The maker must come first because the steps below need its component. The common
            // values set afterwards replace whatever it gave those same fields.
            Enemy* e = make(go, c, entry);
            e->enemyType = static_cast<EnemyType>(c.enemyType);
            e->cellManager = level.cellManager;
            e->speed = c.speed;
            e->updateTime = c.updateTime;
            // Raid values apply only to creature classes derived from EnemyWithRaid; for others
            // the entry's raid part is passed over.
            if (auto* r = dynamic_cast<EnemyWithRaid*>(e)) {
              r->raidAllowed = c.raid.canRaid;
              r->raidMoveNoise = c.raid.raidMoveNoise;
              r->raidGroupRadius = c.raid.raidGroupRadius;
              r->ignoreFightingChance = c.raid.ignoreFightingChance;
              r->fightingScriptTimeBaseLeaveEnabled = c.raid.fightingScriptTimeBaseLeaveEnabled;
              r->fightingScriptTimeBaseLeave = c.raid.fightingScriptTimeBaseLeave;
            }
            if (auto* s = dynamic_cast<EnemySemiBoss*>(e)) ApplySemiBoss(*s, c.semiBoss);
            eng::GameObject* body = eng::GameObject::Create("Body", go.transform());
            auto* sprite = body->AddComponent<eng::SpriteRenderer>();
            sprite->setSprite(c.sprite);
            sprite->sortingOrder = kSpeciesOrderCreature;
            e->spriteRenderer = sprite;
            AddFighter(go, *e, c, level, controller);
          }};
}

// Unlike a creature's, a nest's common values are not added after the maker. A nest maker must
// apply them itself, as AddNest does through ApplyNest.
eng::ObjectTemplate NestTemplate(const Nest& v, const eng::json::Json& entry, const SpeciesLevel& level) {
  const NestMaker make = FindSpecies(v.species)->nest;
  return {v.species, [v, entry, level, make](eng::GameObject& go) { make(go, v, entry, level); }};
}

// The species' own check runs only once the common ones have passed, so it can count on a known
// species and common values in range. At most one fault is logged per entry.
template <class Entry>
bool Sound(const std::string& path, const char* table, std::size_t i, const Entry& e, const eng::json::Json& entry) {
  std::string fault = SpeciesFile::Check(e);
  if (fault.empty())
    if (const SpeciesKind* kind = FindSpecies(e.species); kind && kind->check) fault = kind->check(entry);
  if (fault.empty()) return true;
  eng::Log::Error("!Species templates " + path + ": " + table + "[" + std::to_string(i) + "] (" + e.species +
                  ") is left out: " + fault);
  return false;
}

}  // namespace

namespace {

// Each world's species file, one line per world.
struct WorldFile {
  World world;
  const char* file;
};
// Paths are relative to the assets folder. A world without a line here gets an empty path, and
// FillSpeciesTemplates then sets nothing and logs nothing.
constexpr WorldFile kWorldFiles[] = {
    {World::Forest, "enemies/forest_species.json"},
    {World::Tropics, "enemies/tropics_species.json"},
    {World::Semidesert, "enemies/semidesert_species.json"},
    {World::Mountains, "enemies/mountains_species.json"},
    {World::Swamp, "enemies/swamp_species.json"},
    {World::Tundra, "enemies/tundra_species.json"},
};

}  // namespace

std::string SpeciesFilePath(World world) {
  for (const WorldFile& w : kWorldFiles)
    if (w.world == world) return AssetPath(w.file);
  return {};
}

SpeciesTemplates ReadSpeciesTemplates(const std::string& path, const SpeciesLevel& level) {
  SpeciesTemplates out;
  std::string text, why;
  eng::json::Json doc;
  SpeciesFile::File file;
  // Each step feeds the next and the chain stops at the first failure, so `why` tells of the step
  // that failed. The caller then gets empty lists, the same as from a file with no entries; only
  // the log tells them apart.
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kAssetTable, &why) || !eng::json::Parse(text, doc, &why) ||
      !eng::json::FromJson(doc, file, &why)) {
    eng::Log::Error("!Species templates " + path + " not read: " + why);
    return out;
  }
  // The whole entry goes with each template, for the values a species
  // reads itself.
  for (std::size_t i = 0; i < file.nests.size(); ++i)
    if (const eng::json::Json& entry = doc.at("nests").at(i); Sound(path, "nests", i, file.nests[i], entry))
      out.nests.emplace_back(static_cast<BaseTypes>(file.nests[i].baseType), NestTemplate(file.nests[i], entry, level));
  // The typed record and the raw entry are paired by position, so the same index must be used for
  // both. Refused entries are skipped without renumbering, and the index in an error line is the
  // zero-based place in the file.
  for (std::size_t i = 0; i < file.creatures.size(); ++i)
    if (const eng::json::Json& entry = doc.at("creatures").at(i); Sound(path, "creatures", i, file.creatures[i], entry))
      out.creatures.emplace_back(static_cast<EnemyType>(file.creatures[i].enemyType),
                                 CreatureTemplate(file.creatures[i], entry, level));
  return out;
}

int FillSpeciesTemplates(DataManager& registry, World world) {
  const std::string path = SpeciesFilePath(world);
  if (path.empty()) return 0;
  SpeciesLevel level;
  level.cellManager = registry.cellManager;
  // The hub is reached through the cell manager, so without one both references stay empty. They
  // are copied into the templates here, which means the registry's cell manager must be set before
  // this call.
  if (CellManager* cm = registry.cellManager.get()) level.hub = cm->managerReqest;
  SpeciesTemplates t = ReadSpeciesTemplates(path, level);
  // A kind the level was already given a template for keeps it: a level's
  // own set-up (or a test's) may stand its own creature in.
  int filled = 0;
  // The same test settles duplicates: if two entries give one baseType, the first takes the slot
  // and the second is dropped without being counted. A later call for another world likewise
  // leaves filled slots alone.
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
    // The given step runs first, so templates it puts into the registry win over the file's. It
    // may be empty.
    if (next) next(world);
    // The reference is resolved when the world is chosen, not when the function is made, so a
    // registry that is gone by then is skipped. The count of filled slots is not used.
    if (DataManager* r = registry.get()) FillSpeciesTemplates(*r, world);
  };
}

}  // namespace game
