/*
 * Resolves the rooms' level services, reading the current binding afresh on each call.
 */
#include "game/Common/IRoomServices.h"

namespace game {

IRoomServices& RoomServices() {
  static IRoomServices none;
  if (IRoomServices* bound = IRoomServices::instance.get()) return *bound;
  return none;
}

}  // namespace game
