/*
 * Accepts the ant order lists only if each egg kind lies within 0..kAntSubTypeLast and the deck
 * passes too.
 */
#include "game/Scenes/PendingLevelRecords.h"

#include "game/Common/AntEnums.h"
#include "game/Common/RangeCheck.h"

namespace game::DB {

bool ListOfTargetsForAntsDB::Validate(std::string& err) const {
  return DataBank::CheckEachInRange("eggsAnt", eggsAnt, 0, kAntSubTypeLast, err) &&
         DataBank::CheckNested("deck", deck, err);
}

}  // namespace game::DB
