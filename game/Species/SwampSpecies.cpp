#include "game/Species/SwampSpecies.h"

#include "game/Common/IFlycatcherAvoidance.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Species/SpeciesBuild.h"
#include "game/Utils/RaidStrategy.h"

namespace game {

void PlanRaidPathAroundFlycatchers(EnemyBase& nest) {
  if (!nest.raidPointsList.empty()) return;
  std::pair<std::vector<eng::Vector2>, float> avoid;
  if (const ManagerReqest* hub = nest.Hub())
    if (const IFlycatcherAvoidance* flycatchers = hub->services.flycatchers.get())
      avoid = flycatchers->GetSolidFoodAvoidParametrs();
  nest.raidPointsList =
      RaidStrategy::GeneratePathEnemyRaidAvoidant(nest.transform()->position(), avoid.first, avoid.second);
}

// --- the templates -------------------------------------------------------------------------------------

namespace {

template <class N>
void MakeHidingNest(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json&,
                    const SpeciesLevel& level) {
  auto* n = go.AddComponent<N>();
  ApplyNest(*n, v, level);
  ApplyHidingParts(*n, v);
}

void MakeBrownSpiderBase(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json&,
                         const SpeciesLevel& level) {
  auto* n = go.AddComponent<BrownSpiderBase>();
  ApplyNest(*n, v, level);
  ApplySemiBossNestParts(*n, v);
}

}  // namespace

std::vector<SpeciesKind> SwampSpeciesKinds() {
  using F = SpeciesFamily;
  return {
      {"MooseFlyBase", F::HidingNest, &MakeHidingNest<MooseFlyBase>},
      {"CockroachBase", F::BossNest, &MakeHidingNest<CockroachBase>},
      {"BrownSpiderBase", F::SemiBossNest, &MakeBrownSpiderBase},
      {"MooseFly", F::NestRaider, nullptr, &AddCreature<MooseFly>},
      {"Cockroach", F::NestRaider, nullptr, &AddCreature<Cockroach>},
      {"CockroachBoss", F::Boss, nullptr, &AddCreature<CockroachBoss>},
      {"BrownSpider", F::SemiBoss, nullptr, &AddCreature<BrownSpider>},
      {"Mosquito", F::Roamer, nullptr, &AddCreature<Mosquito>},
  };
}

}  // namespace game
