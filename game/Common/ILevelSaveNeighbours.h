#pragma once
// What the level's start-up and save call on parts that are not built yet:
// the game analytics, the level migration, the speed-up control, the
// player's inventory, the anthill's skin and the saving indicator; and the
// queen's fighting, which the chosen queen brings. The level's set-up links
// those it has; an unlinked one reads as null and its step is skipped (no
// event sent, no migration, no card check).
#include <string>
#include <vector>

#include "game/Common/AntCard.h"

namespace game {

namespace DB {
class DataSet;
}

class ILevelAnalitics {
 public:
  virtual ~ILevelAnalitics() = default;
  // Binds the analytics to the level that starts.
  virtual void Init() = 0;
  virtual void ErrorSaveLoad(const std::string& errorType, const std::string& type, const std::string& message) = 0;
  // The level-start event of a new game.
  virtual void AddLevelEventStart() = 0;
  // The level-end event (a victory, or the level's first defeat) with the
  // minutes played.
  virtual void AddLevelEventEnd(bool /*victory*/, int /*minutes*/) {}
  // The kit's level events (level = world - 1), in the standard mode only.
  virtual void LevelStartEvent(int /*level*/) {}
  virtual void LevelCompleteEvent(int /*level*/) {}
  virtual void LevelFailEvent(int /*level*/) {}
};

class ILevelMigration {
 public:
  virtual ~ILevelMigration() = default;
  // Rewrites the records in memory from `currentVerson` to the next version;
  // false when it has no step for that version.
  virtual bool migrationOneUpGame(int currentVerson, DB::DataSet& dataSet) = 0;
};

// The state kept outside the world save: the speed-up control's.
class ISpeedUpButton {
 public:
  virtual ~ISpeedUpButton() = default;
  virtual void MetaSave() = 0;
  virtual void MetaLoad() = 0;
};

class IPlayerInventory {
 public:
  virtual ~IPlayerInventory() = default;
  virtual const std::vector<CardInventoryItem>& InventoryCards() const = 0;
  // Whether a non-consumable item is owned ("AnthillNewSkin").
  virtual bool CheckIsPurchased(const std::string& item) const = 0;
};

class IAnthillSkin {
 public:
  virtual ~IAnthillSkin() = default;
  virtual void UpdateSprite(int skin) = 0;
};

class ISaveIndicator {
 public:
  virtual ~ISaveIndicator() = default;
  virtual void Play() = 0;
};

// The queen's fighting part as giving up reaches it.
class IQueenFighting {
 public:
  virtual ~IQueenFighting() = default;
  virtual void PermanentDeath() = 0;
};

}  // namespace game
