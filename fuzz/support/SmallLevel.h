#pragma once
// A small hand-drawn level for loading world records into, as the game's
// tests build theirs: the hub and the grid manager over a seven by eight
// underground with an entrance, open chambers and a little soil, the rooms'
// templates of the authored tuning, and the stand-ins for the parts of a
// level not built yet. One per input, so no input sees another's state.
#include <string>

#include "engine/core/Engine.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Common/CellIndex.h"
#include "game/Grid/Cell.h"

namespace game {
class BuilderBase;
class CellManager;
class ManagerReqest;
}  // namespace game

namespace fuzz {

// Rows top first (the top row is the highest y): '#' stone, '.' soil,
// 'o' open, 'E' entrance.
inline constexpr const char* kSmallLevelRows[] = {
    "#######",  //
    "##EEE##",  //
    "#ooooo#",  //
    "#ooooo#",  //
    "#ooooo#",  //
    "#ooooo#",  //
    "#o...o#",  //
    "#######",
};
inline constexpr game::CellIndex kSmallLevelEntrance{3, 6};
// Where the one-cell rooms and the builder stand, and the tank barracks'
// anchor (its block reaches one cell left and one down).
inline constexpr game::CellIndex kRoomCell{2, 4};
inline constexpr game::CellIndex kTankCell{4, 3};
inline constexpr game::CellIndex kBuilderCell{3, 4};

class SmallLevel {
 public:
  SmallLevel();
  SmallLevel(const SmallLevel&) = delete;
  SmallLevel& operator=(const SmallLevel&) = delete;

  game::Cell& At(game::CellIndex c);
  // A second grid manager of the same size with no cells, as the world load
  // meets the cells' records.
  game::CellManager* EmptyGrid();
  game::Cell* NewCell(game::CellManager* grid);

  // A room object as its cell restores it on load: made from its template
  // at the cell and linked; then handed its record (which may throw).
  template <class Room>
  Room* RoomAt(const eng::ObjectTemplate& t, game::CellIndex at) {
    game::Cell& c = At(at);
    auto* room = eng::Instantiate(t, c.transform()->position())->GetComponent<Room>();
    room->InitLink(&c);
    return room;
  }
  // A room as its cell makes it on completion: linked, then built.
  template <class Room>
  Room* BuiltRoom(const eng::ObjectTemplate& t, game::CellIndex at, eng::Ref<eng::Component> game::Cell::*link,
                  game::BuildingType kind) {
    game::Cell& c = At(at);
    c.prescribed = kind;
    auto* room = eng::Instantiate(t, game::IndexToPosition(at))->GetComponent<Room>();
    c.*link = room;
    c.building1x1 = room;
    room->InitLink(&c);
    room->BuildEvent();
    return room;
  }

  // A builder made from its template in the cell, as the world load makes
  // one before handing it its record; Spawned as a hatched one starts.
  game::BuilderBase* NewBuilder(game::CellIndex at);
  game::BuilderBase* SpawnedBuilder(game::CellIndex at);

  void Frames(int n) { engine.RunFrames(n, 1.0f / 60); }

  // The templates of the authored room tuning, read once per process.
  static const game::RoomTemplates& Rooms();

  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
};

}  // namespace fuzz
