#pragma once
// Loading a room's save record. Save data is outside input: a record that
// does not read, or holds what the level cannot have, is a load failure. The
// error line names the room and its cell; DB::DataSetError carries the same
// text to the world load, which stops there. The room has not changed.
#include <string>

#include "game/Grid/Cell.h"
#include "game/DataBank/DataSet.h"
#include "game/Common/RecordRead.h"

namespace game {

// "!Stock.Load (3, 5): why".
std::string RoomLoadError(const std::string& room, const Cell* cell, const std::string& why);

// Logs the error line and throws.
[[noreturn]] void FailRoomLoad(const std::string& room, const Cell* cell, const std::string& why);

template <class R>
void ReadRoomRecord(const std::string& room, const Cell* cell, const std::string& text, R& out) {
  std::string why;
  if (!DataBank::ReadSavedRecord(text, out, &why)) FailRoomLoad(room, cell, why);
}

}  // namespace game
