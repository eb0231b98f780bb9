#pragma once
// The order queue and the ant counters panel as the level shows them: one
// screen canvas with the row of shop cards along the bottom, the queue's
// slots above it with the paid-in bars and texts, and the counters panel at
// the top left. Everything is made of the engine's interface toolkit, so a
// headless test presses, holds and drags it as a player would.
#include <vector>

#include "engine/core/Engine.h"
#include "game/OrderQueue/OrderQueueTuning.h"

namespace game {

class AntButtonManager;
class AntCountersPanel;
class CellManager;
class DragOnDropShop;
class ManagerReqest;
class ShopDragManager;
class ShopManager;

struct OrderQueueObjects {
  ShopManager* shop = nullptr;
  AntCountersPanel* counters = nullptr;
  ShopDragManager* drag = nullptr;
  std::vector<AntButtonManager*> buttons;     // by shop card
  std::vector<DragOnDropShop*> slotCards;     // by slot
  std::vector<eng::GameObject*> deleteButtons;  // by slot
};

OrderQueueObjects CreateOrderQueue(ManagerReqest* hub, CellManager* grid, const OrderQueueTuning& tuning);

}  // namespace game
