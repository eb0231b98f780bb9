#pragma once
// The level's order queue and ant counters panel beside a benchmark's hub
// and grid, bound as the level's set-up binds them: hatched ants are counted
// and the total sets the route ends' tolerances.
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/OrderQueueView.h"
#include "game/OrderQueue/ShopManager.h"

namespace benchqueue {

inline game::OrderQueueObjects AddOrderQueue(game::ManagerReqest* hub, game::CellManager* cm) {
  game::OrderQueueObjects queue = game::CreateOrderQueue(hub, cm, game::OrderQueueTuning::Current());
  hub->shopManager = queue.shop;
  hub->services.eggQueue = queue.shop;
  hub->antCountersPanel = queue.counters;
  hub->services.antCounters = queue.counters;
  if (cm) cm->shopManager = queue.shop;
  return queue;
}

}  // namespace benchqueue
