/*
 * Lists the swamp's species, each with its family and the function that puts its components on,
 * and plans the raid road its three nests share. A nest's CreateRaidPath calls the planner, which
 * asks the hub's flycatcher service what to keep clear of and stores the finished road in the
 * nest.
 */
#include "game/Species/SwampSpecies.h"

#include "game/Common/IFlycatcherAvoidance.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Species/SpeciesBuild.h"
#include "game/Utils/RaidStrategy.h"

namespace game {

void PlanRaidPathAroundFlycatchers(EnemyBase& nest) {
  if (!nest.raidPointsList.empty()) return;
  // Stays an empty list with distance 0 when the hub or its flycatcher service is missing.
  std::pair<std::vector<eng::Vector2>, float> avoid;
  if (const ManagerReqest* hub = nest.Hub())
    if (const IFlycatcherAvoidance* flycatchers = hub->services.flycatchers.get())
      avoid = flycatchers->GetSolidFoodAvoidParametrs();
  nest.raidPointsList =
      RaidStrategy::GeneratePathEnemyRaidAvoidant(nest.transform()->position(), avoid.first, avoid.second);
}

// --- the templates -------------------------------------------------------------------------------------

std::vector<SpeciesKind> SwampSpeciesKinds() {
  using F = SpeciesFamily;
  // Nests fill the third field and creatures the fourth, with nullptr holding the unused nest
  // place.
  return {
      {"MooseFlyBase", F::HidingNest, &MakeNest<MooseFlyBase>},
      {"CockroachBase", F::BossNest, &MakeNest<CockroachBase>},
      {"BrownSpiderBase", F::SemiBossNest, &MakeNest<BrownSpiderBase>},
      {"MooseFly", F::NestRaider, nullptr, &AddCreature<MooseFly>},
      {"Cockroach", F::NestRaider, nullptr, &AddCreature<Cockroach>},
      {"CockroachBoss", F::Boss, nullptr, &AddCreature<CockroachBoss>},
      {"BrownSpider", F::SemiBoss, nullptr, &AddCreature<BrownSpider>},
      {"Mosquito", F::Roamer, nullptr, &AddCreature<Mosquito>},
  };
}

}  // namespace game
