#pragma once
// Plain stand-ins for the underground fog, the level's food statistic and
// the room-group services, so a level starts and plays headless before
// those parts exist. The fog records which cells it covers and opens.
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

class DungeonFogRecord : public eng::MonoBehaviour, public IDungeonFog, public IWarFogManager {
 public:
  std::unordered_set<CellIndex, CellIndexHash> covered;  // frame tiles and cells, by index
  std::unordered_set<CellIndex, CellIndexHash> opened;
  bool allOpen = false;  // the debug tools opened the whole underground

  void OpenAllFogUnderground() override { allOpen = true; }

  void LowClose(eng::Vector3 position) override { covered.insert(PositionToCellIndex(position)); }
  void Open(eng::Vector3 /*position*/, eng::Vector2Int c) override { opened.insert(c); }
  // The real fog opens a circle around each opened cell; here a cell counts
  // as open when it or one of its eight neighbours was opened, so the soil
  // beside a tunnel can be seen and ordered.
  bool CheckCellIsOppend(eng::Vector2 pos) const override {
    if (allOpen) return true;
    const CellIndex c = PositionToCellIndex({pos.x, pos.y, 0});
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (opened.count({c.x + dx, c.y + dy})) return true;
    return false;
  }
  bool IsOpen(CellIndex c) const { return opened.count(c) != 0; }
};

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
  void UpdateLimit(AntSubType kind, int limit) override {
    if (kind == AntSubType::Attacker) attackerLimit = limit;
    if (kind == AntSubType::Tank) tankLimit = limit;
  }
};

}  // namespace game
