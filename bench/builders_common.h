#pragma once
// Shared by the benchmarks that put builders to work: a builder placed on an
// open cell as a hatched one would stand there, waiting a moment before it
// chooses its first task.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/AntStandIns.h"

namespace benchbuilders {

inline game::BuilderBase* PlaceBuilder(game::ManagerReqest* hub, game::CellIndex at) {
  const eng::Vector3 p = game::IndexToPosition(at);
  auto* b = eng::Instantiate(game::BuilderWithFighting(), {p.x, p.y - 0.08f, p.y - 0.08f})
                ->GetComponent<game::BuilderBase>();
  b->managerReqest = hub;
  b->addNoise(std::vector<game::CellIndex>{at, at});
  b->state = game::AntBranch::expectation;
  b->timer = eng::Random::Range(0.0f, 2.0f);
  b->InitOnStart();
  if (game::IAntCounters* counters = hub->services.antCounters.get())
    counters->UpdateAntCount(game::AntSubType::Builder, 1);
  b->setDunge(true);
  return b;
}

// One of the cells, drawn from the level's random generator.
inline game::CellIndex AnyOf(const std::vector<game::CellIndex>& cells) {
  return cells[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(cells.size())))];
}

}  // namespace benchbuilders
