#pragma once
// The nest the underground benchmarks run in: a hub and its grid manager with
// build mode, linked as the level's set-up links them, over a square grid of
// the benchmark's own cell kinds, entered from above at one column.
#include "bench/order_queue_common.h"
#include "engine/core/Engine.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/LevelStandIns.h"

namespace benchnest {

struct HubAndGrid {
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
};

// withAnts: the ants' services as stand-ins and the level's order queue,
// which hatched ants report to.
inline HubAndGrid CreateNest(int side, int (*kind)(game::CellIndex), game::CellIndex entrance, bool withAnts) {
  HubAndGrid n;
  n.hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
  if (withAnts) {
    eng::GameObject* services = eng::GameObject::Create("services");
    game::AddAntStandIns(*services, *n.hub);
    game::AntParametrManager::AddTo(*services, *n.hub);
  }
  n.cm = game::CellManager::Create("CellManager", game::LevelTuning::Current().grid);
  game::CellManagerBuildMode::AddTo(*n.cm, game::BuildModeTuning::Current());
  n.hub->cellManager = n.cm;
  n.hub->stock = n.cm->stock;
  n.cm->managerReqest = n.hub;
  n.cm->stock->managerReqest = n.hub;
  if (withAnts) benchqueue::AddOrderQueue(n.hub, n.cm);
  n.cm->grid.CreateGrid({side, side}, kind);
  n.cm->grid.enterNom = entrance;
  n.cm->grid.matrixEntryNumber1 = entrance;
  n.cm->grid.matrixEntryNumber2 = {entrance.x, entrance.y - 1};
  return n;
}

}  // namespace benchnest
