#include "game/Species/MountainsSpecies.h"

#include "game/Species/SpeciesBuild.h"

namespace game {

void HornetWorker::Start() {
  EarlyStart();
  movement.enemy = this;
  GiveMovementItsPlaces();
  checkPosition.enemy = this;
  checkPosition.BaseStart();
  movement.BaseStart();
  BaseStart();
}

// --- the templates -------------------------------------------------------------------------------------

namespace {

void MakeHornetBase(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json&,
                    const SpeciesLevel& level) {
  auto* n = go.AddComponent<HornetBase>();
  ApplyNest(*n, v, level);
  ApplyHidingParts(*n, v);
  ApplyRing(n->objectsAround, v);
}

void MakeFirebugBase(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json&,
                     const SpeciesLevel& level) {
  auto* n = go.AddComponent<FirebugBase>();
  ApplyNest(*n, v, level);
  ApplyHidingParts(*n, v);
}

template <class N>
void MakeSemiBossNest(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json&,
                      const SpeciesLevel& level) {
  auto* n = go.AddComponent<N>();
  ApplyNest(*n, v, level);
  ApplySemiBossNestParts(*n, v);
}

}  // namespace

std::vector<SpeciesKind> MountainsSpeciesKinds() {
  using F = SpeciesFamily;
  return {
      {"HornetBase", F::BossNest, &MakeHornetBase},
      {"FirebugBase", F::HidingNest, &MakeFirebugBase},
      {"MantisBase", F::SemiBossNest, &MakeSemiBossNest<MantisBase>},
      {"RhinobugBase", F::SemiBossNest, &MakeSemiBossNest<RhinobugBase>},
      {"HornetSoldier", F::NestRaider, nullptr, &AddCreature<HornetSoldier>},
      {"HornetWorker", F::NestWorker, nullptr, &AddCreature<HornetWorker>},
      {"HornetQueen", F::Boss, nullptr, &AddCreature<HornetQueen>},
      {"Firebug", F::NestRaider, nullptr, &AddCreature<Firebug>},
      {"Mantis", F::SemiBoss, nullptr, &AddCreature<Mantis>},
      {"Rhinobug", F::SemiBoss, nullptr, &AddCreature<Rhinobug>},
      {"Cockchafer", F::Roamer, nullptr, &AddCreature<Cockchafer>},
  };
}

}  // namespace game
