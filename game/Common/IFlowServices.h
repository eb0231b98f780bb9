#pragma once
// Game-flow services the hub and the cells use: the play statistics (one of
// the hub's level services), the tutorial and the settings panel.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IRoomServices.h"

namespace game {

// The level's play statistics (`GameDataClass`); this part of the game only
// adds to them.
class ILevelStatistics {
 public:
  virtual ~ILevelStatistics() = default;
  virtual void AddExcavated() = 0;
  virtual void AddFilled() = 0;
  // The rooms' counts (built, demolished and plundered, by kind).
  virtual void AddRoomStatistic(RoomStatistic /*which*/, int /*amount*/) {}
  // The player starts a raid.
  virtual void AddRaidOnEnemies() {}
  // An ant card is upgraded in the workshop, paid or free.
  virtual void AddUpdateAnt() {}
};

// The tutorial (`Training`).
class ITraining {
 public:
  virtual ~ITraining() = default;
  // Replaces the hub's deck with the fixed tutorial deck.
  virtual void LoadTrainingDeck() = 0;
};

class ISettingPanel {
 public:
  virtual ~ISettingPanel() = default;
  virtual void SetLanguageIndex(int index) = 0;
  // Writes the settings file.
  virtual void SaveData() = 0;
};

}  // namespace game
