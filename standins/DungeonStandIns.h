#pragma once
// Plain stand-ins for the queen rooms, the queen, the underground fog and
// the level's food statistic, so a level starts and plays its start-up
// headless before those parts exist. They do what the grid and the start
// colony ask of them and no more: queen rooms keep their hub lists and their
// food, the queen keeps her room group, the fog records which cells it
// covers and opens.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Common/IRoomServices.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAnts.h"
#include "game/Common/CellIndex.h"
#include "game/Common/IAntServices.h"
#include "game/Dungeon/DungeonAssets.h"

namespace game {

// A queen room: eggs only, or eggs and food. Files itself among the queen
// rooms and, holding food with room left, among the food rooms. Its two egg
// places take the start-egg stand-in: builder eggs hatch, the eggs of castes
// that cannot hatch yet are not laid.
class QueenRoomStandIn : public BuildingWithFood, public IQueenRoomActive, public IQueenRoomEggs {
 public:
  bool active = false;  // in the queen's active group
  int eggPlaces = 2;
  void SetActive(bool a) override { active = a; }
  bool ValidDropEggs() const override;
  void AddEggs(eng::Ref<eng::GameObject> ant) override;
  void CheckList() override;
  void RemoveFromAllList() override;
  void CheckAfterLoad() override;
};

eng::ObjectTemplate QueenRoomTemplate(BuildingType kind, const QueenRoomTuning& tuning,
                                      const FoodPileSprites& piles);

// The level's queen: keeps her room group and counts what she was asked.
class QueenStandIn : public eng::MonoBehaviour, public IQueen, public IQueenRooms {
 public:
  AntSubType kind = AntSubType::UniversalQueen;
  std::string sprite;
  CellList rooms;
  eng::Ref<ManagerReqest> hub;
  eng::Ref<eng::GameObject> managerObj;
  int moveChecks = 0;
  int placed = 0;

  // Drawn with a sprite renderer on the object.
  void Start() override;
  void movingQueenOnAllAxes() override { ++placed; }
  CellList& roomList() override { return rooms; }
  void SetManagerObject(eng::GameObject* m) override { managerObj = m; }
  void CheckMoves() override { ++moveChecks; }
};

// The queen of a queen type, as an object template; she reports to the hub.
eng::ObjectTemplate QueenTemplate(AntSubType kind, ManagerReqest* hub);

class DungeonFogRecord : public eng::MonoBehaviour, public IDungeonFog {
 public:
  std::unordered_set<CellIndex, CellIndexHash> covered;  // frame tiles and cells, by index
  std::unordered_set<CellIndex, CellIndexHash> opened;

  void LowClose(eng::Vector3 position) override { covered.insert(PositionToCellIndex(position)); }
  void Open(eng::Vector3 /*position*/, eng::Vector2Int c) override { opened.insert(c); }
  // The real fog opens a circle around each opened cell; here a cell counts
  // as open when it or one of its eight neighbours was opened, so the soil
  // beside a tunnel can be seen and ordered.
  bool CheckCellIsOppend(eng::Vector2 pos) const override {
    const CellIndex c = PositionToCellIndex({pos.x, pos.y, 0});
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (opened.count({c.x + dx, c.y + dy})) return true;
    return false;
  }
  bool IsOpen(CellIndex c) const { return opened.count(c) != 0; }
};

class FoodStatisticStandIn : public eng::MonoBehaviour, public IFoodStatistic {
 public:
  int totalFood = 0;
  void AddTotalFood(int amount) override { totalFood += amount; }
};

// The room-group services the rooms call: the colony's capacity is recounted
// over the grid; the rest are left to the room-group issue.
class RoomGroupServices : public eng::MonoBehaviour, public IRoomServices {
 public:
  eng::Ref<CellManager> cellManager;
  // The last limit the counters panel was given, per warrior caste.
  int attackerLimit = 0, tankLimit = 0;
  void CheckMaxFood() override;
  // Kept, and shown on the level's counters panel.
  void UpdateLimit(AntSubType kind, int limit) override;
};

}  // namespace game
