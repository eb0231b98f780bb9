/*
 * Gives the tundra's species the behaviour their shared families lack. The ladybug nests refuse to
 * spawn on the tutorial level, the beetle boss leaves its nest as it starts and heals it on each
 * return, and the fly fetches its entry points from its spawner and enters the registry. CheckFly
 * and MakeFly deal with the fly's one value of its own, and TundraSpeciesKinds ties names to
 * families and makers.
 */
#include "game/Species/TundraSpecies.h"

#include <cmath>

#include "game/Common/IEnemyGenerators.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Species/SpeciesBuild.h"

namespace game {

// --- the ladybug nests -----------------------------------------------------------------------------------------

eng::GameObject* Ladybug2Base::SpawnEnemy() { return OnTutorialLevel(*this) ? nullptr : enemySpawn.SpawnEnemy(); }
eng::GameObject* LadybugSnowBase::SpawnEnemy() { return OnTutorialLevel(*this) ? nullptr : enemySpawn.SpawnEnemy(); }

// --- the Goliath beetle boss --------------------------------------------------------------------------------------

void GoliathBeetleBoss::BaseStart() {
  // The boss base switches a new boss off inside its nest; this one goes
  // straight out. A restored boss that is out already is left as it was.
  NestBoss::BaseStart();
  // Has to follow the base start, which would otherwise switch the boss off again after it had
  // left.
  if (GoliathBeetleBase* nest = baseCache.get()) nest->baseBoss.LeaveBase();
}

void GoliathBeetleBoss::ReturnToBaseReached() {
  // A boss without a nest heals nothing but still gets its new patrol.
  if (GoliathBeetleBase* nest = baseCache.get()) nest->RegenerateHealth(10);
  movement.ResetPatrolling();
}

// --- the fly --------------------------------------------------------------------------------------------------

void Fly::GiveMovementItsPlaces() {
  if (!GetCanRaidsWithoutBase()) {
    ManagerReqest* hub = Hub();
    IEnemyGenerators* generators = hub ? hub->services.enemyGenerators.get() : nullptr;
    if (IRoamerSpawner* spawner = generators ? generators->RoamerSpawner(EnemyType::Fly) : nullptr) {
      // The old points are dropped only once a spawner is found; without one the list stays as it
      // was.
      pointsList.clear();
      // The height is used for z as well, so (3, 5) becomes (3, 5, 5).
      for (const eng::Vector2& p : spawner->EnemyPoints()) pointsList.push_back({p.x, p.y, p.y});
    }
  }
  // Called last, so that the family works with the points just filled in.
  Roamer::GiveMovementItsPlaces();
}

void Fly::BaseStart() {
  Roamer::BaseStart();
  // The HasEnemy test keeps a fly that is already registered from being entered twice.
  if (IEnemyRegistry* r = Registry(); r && !r->HasEnemy(gameObject())) r->AddEnemy(gameObject());
}

// --- the templates -------------------------------------------------------------------------------------

namespace {

std::string CheckFly(const eng::json::Json& entry) {
  FlyValues values;
  if (std::string why = ReadOwnValues(entry, values); !why.empty()) return why;
  SpeciesFile::Faults f;
  // Infinity and NaN are noted here and skipped by the next test, so one bad value gives one
  // fault; 0 and -2 are finite and are caught there.
  f.Finite("randomDirectionRadius", values.randomDirectionRadius);
  // A hop of no length would keep the fly on the spot for ever.
  if (std::isfinite(values.randomDirectionRadius) && values.randomDirectionRadius <= 0)
    f.Note("randomDirectionRadius is not above 0");
  return f.first();
}

Enemy* MakeFly(eng::GameObject& go, const SpeciesFile::Creature& v, const eng::json::Json& entry) {
  auto* fly = go.AddComponent<Fly>();
  Apply(fly->movement, v.movement);
  FlyValues own;
  ReadOwnValues(entry, own);  // checked when the file was read
  fly->movement.randomDirectionRadius = own.randomDirectionRadius;
  return fly;
}

}  // namespace

std::vector<SpeciesKind> TundraSpeciesKinds() {
  using F = SpeciesFamily;
  // Only the fly has values of its own, so it alone brings its own maker and check.
  return {
      {"WeevilBase", F::HidingNest, &MakeNest<WeevilBase>},
      {"Ladybug2Base", F::HidingNest, &MakeNest<Ladybug2Base>},
      {"LadybugSnowBase", F::HidingNest, &MakeNest<LadybugSnowBase>},
      {"GoliathBeetleBase", F::BossNest, &MakeNest<GoliathBeetleBase>},
      {"Weevil", F::NestRaider, nullptr, &AddCreature<Weevil>},
      {"Ladybug2", F::NestRaider, nullptr, &AddCreature<Ladybug2>},
      {"LadybugSnow", F::NestRaider, nullptr, &AddCreature<LadybugSnow>},
      {"GoliathBeetle", F::NestRaider, nullptr, &AddCreature<GoliathBeetle>},
      {"GoliathBeetleBoss", F::Boss, nullptr, &AddCreature<GoliathBeetleBoss>},
      {"Fly", F::Roamer, nullptr, &MakeFly, &CheckFly},
      {"LadybugSnowdrift", F::EndlessRaider, nullptr, &AddCreature<LadybugSnowdrift>},
      {"GoliathBeetleSnowdrift", F::EndlessRaider, nullptr, &AddCreature<GoliathBeetleSnowdrift>},
  };
}

}  // namespace game
