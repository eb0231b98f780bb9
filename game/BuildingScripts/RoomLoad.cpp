/*
 * Composes the text of a refused room record once, then logs and throws that same line, so both
 * reports match.
 */
#include "game/BuildingScripts/RoomLoad.h"

#include "engine/services/Log.h"

namespace game {

std::string RoomLoadError(const std::string& room, const Cell* cell, const std::string& why) {
  std::string at = "(no cell)";
  // A room without a cell still gets its message.
  if (cell) at = "(" + std::to_string(cell->NumberInTheMatrix.x) + ", " + std::to_string(cell->NumberInTheMatrix.y) + ")";
  return "!" + room + ".Load " + at + ": " + why;
}

void FailRoomLoad(const std::string& room, const Cell* cell, const std::string& why) {
  const std::string line = RoomLoadError(room, cell, why);
  eng::Log::Error(line);
  throw DB::DataSetError(line);
}

}  // namespace game
