#include "game/BuildingScripts/AuxiliaryRandom.h"

#include "engine/core/Random.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomView.h"

namespace game {

void AuxiliaryRandom::Start() {
  const Cell* c = clcCell.get();
  if (!c || c->condition != CellCondition::open || spr.size() < 2) return;
  SetSprite(gameObject(), spr[eng::Random::Range(0, 2) == 0 ? 0 : 1]);
}

}  // namespace game
