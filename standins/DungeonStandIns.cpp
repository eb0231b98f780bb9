#include "standins/DungeonStandIns.h"

#include "game/Grid/Cell.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"

namespace game {

void RoomGroupServices::CheckMaxFood() {
  if (CellManager* cm = cellManager.get()) RoomGroups::CheckMaxFood(*cm);
}

}  // namespace game
