#pragma once
// The level's start-up and save component as the hub and the grid manager
// reach it.
#include "engine/core/GameObject.h"
#include "game/Common/GameEnums.h"

namespace game {

class ILevelSave {
 public:
  virtual ~ILevelSave() = default;
  // Writes the world save; failures are handled inside.
  virtual void SaveGame() = 0;
  // The level's queen (saved under "Queen").
  virtual void SetQueenObject(eng::GameObject* queen) = 0;
  virtual World WorldName() const = 0;
};

}  // namespace game
