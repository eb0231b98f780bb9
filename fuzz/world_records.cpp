// The world save's records handed to the objects that load them, on a small
// level: the first byte names the record kind (a letter below, or any byte
// by its value), the rest is the record's text. A record loads or is
// refused; either way the level plays on for a few frames and the object
// saves again.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SmallLevel.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/Common/RecordRead.h"
#include "game/DataBank/DataClases/EndlessManagerDB.h"
#include "game/DataBank/DataSet.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace {

// C cell, G grid manager, H hub, S stock, K chitin stock, B barracks,
// T tank barracks, W builder, E endless run.
constexpr char kKinds[] = "CGHSKBTWE";

// Plays a few frames, then saves the object again if it is still there.
template <class T>
void SaveIfThere(fuzz::SmallLevel& level, T* object, int frames = 3) {
  eng::Ref<T> ref = object;
  level.Frames(frames);
  if (T* alive = ref.get()) alive->Save();
}

template <class Room>
void LoadRoom(fuzz::SmallLevel& level, const eng::ObjectTemplate& t, game::CellIndex at, const std::string& text) {
  Room* room = level.RoomAt<Room>(t, at);
  try {
    room->Load(text);
  } catch (const game::DB::DataSetError&) {
    // Refused; the world load reports it as a damaged save.
  }
  SaveIfThere(level, room);
}

void Load(char kind, const std::string& text) {
  if (kind == 'E') {
    game::Menu::EndlessManagerDB r;
    game::DataBank::ReadRecord(text, r);
    return;
  }
  fuzz::SmallLevel level;
  const game::RoomTemplates& rooms = fuzz::SmallLevel::Rooms();
  switch (kind) {
    case 'C': {
      game::Cell* cell = level.NewCell(level.EmptyGrid());
      cell->Load(text);
      SaveIfThere(level, cell);
      break;
    }
    case 'G':
      level.cm->Load(text);
      SaveIfThere(level, level.cm);
      break;
    case 'H':
      level.hub->Load(text);
      SaveIfThere(level, level.hub);
      break;
    case 'S': LoadRoom<game::Stock>(level, rooms.stockObject, fuzz::kRoomCell, text); break;
    case 'K': LoadRoom<game::StockChitin>(level, rooms.stockChitinObject, fuzz::kRoomCell, text); break;
    case 'B': LoadRoom<game::Barracks>(level, rooms.barracksObject, fuzz::kRoomCell, text); break;
    case 'T': LoadRoom<game::TankBarrack>(level, rooms.tankBarrackObject, fuzz::kTankCell, text); break;
    case 'W': {
      game::BuilderBase* b = level.NewBuilder(fuzz::kBuilderCell);
      b->Load(text);
      SaveIfThere(level, b, 10);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* named = std::strchr(kKinds, static_cast<char>(data[0]));
  const char kind = named && data[0] ? *named : kKinds[data[0] % (sizeof kKinds - 1)];
  // A refusal is the answer to a damaged record; any other throw is a fault.
  try {
    Load(kind, std::string(fuzz::Bytes(data + 1, size - 1)));
  } catch (const game::DataBank::RecordRefused&) {
  } catch (const game::DB::DataSetError&) {
  }
  return 0;
}
