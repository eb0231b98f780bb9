/*
 * The hornet worker's start order and the table of the mountains' species; the other species here
 * take their behaviour from the family templates unchanged.
 */
#include "game/Species/MountainsSpecies.h"

#include "game/Species/SpeciesBuild.h"

namespace game {

void HornetWorker::Start() {
  EarlyStart();
  movement.enemy = this;
  GiveMovementItsPlaces();
  checkPosition.enemy = this;
  checkPosition.BaseStart();
  // The movement starts only after checkPosition has, and the creature's own BaseStart closes the
  // sequence.
  movement.BaseStart();
  BaseStart();
}

// --- the templates -------------------------------------------------------------------------------------

std::vector<SpeciesKind> MountainsSpeciesKinds() {
  using F = SpeciesFamily;
  // Nests give their builder in the third field; creatures leave it null and give theirs in the
  // fourth.
  return {
      {"HornetBase", F::BossNest, &MakeNest<HornetBase>},
      {"FirebugBase", F::HidingNest, &MakeNest<FirebugBase>},
      {"MantisBase", F::SemiBossNest, &MakeNest<MantisBase>},
      {"RhinobugBase", F::SemiBossNest, &MakeNest<RhinobugBase>},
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
