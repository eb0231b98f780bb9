#pragma once
// Plain stand-ins for the level's food statistic and the room-group
// services, so a level starts and plays headless before those parts exist.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/Common/IRoomServices.h"
#include "game/Common/IWarFogManager.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAnts.h"
#include "game/Common/CellIndex.h"

namespace game {

class CellManager;

// The room-group services the rooms call, served by the grid manager's room
// groups; the counters panel's limits are kept here until it exists.
class RoomGroupServices : public eng::MonoBehaviour, public IRoomServices {
 public:
  eng::Ref<CellManager> cellManager;
  // The last limit the counters panel was given, per warrior caste.
  int attackerLimit = 0, tankLimit = 0;
  void CheckMaxFood() override;
  void AddPriority(CellIndex cell, BuildingType kind) override;
  void ClasterFoodActive(int x, int y, BuildingType kind) override;
  void AddQRRoom(Cell& cell) override;
  void CheckQueenActivCount(CellIndex pos) override;
  // The rooms' statistics and unlock hooks go to the level's counters and
  // hints through the grid manager's hub.
  void AddStatistic(RoomStatistic which, int amount) override;
  void AddButtonWorkshopBuilding() override;
  void AddChitinPanel() override;
  void AddButtonImpruvmentPanel(bool unlock) override;
  // Kept, and shown on the level's counters panel.
  void UpdateLimit(AntSubType kind, int limit) override;
};

}  // namespace game
