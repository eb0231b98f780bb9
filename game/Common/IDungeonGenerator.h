#pragma once
// What the grid manager and the cells ask of the dungeon generator: build a
// new level's grid, turn a cell to stone, give back a hidden room's template
// by its saved index, and the templates of underground enemies and spider
// eyes. The generator is a scene component implementing this.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

class IDungeonGenerator {
 public:
  virtual ~IDungeonGenerator() = default;
  // The whole new grid: cells, stones, entrance, start colony, food, queen,
  // fog and hidden rooms. isTeach picks the tutorial layout.
  virtual void Generate(bool isTeach) = 0;
  // The queen object the layout places (set by the grid manager's queen choice).
  virtual void SetQueen(eng::GameObject* queen) = 0;
  // Makes the cell stone (condition, rock sprite, the cell's StoneInit).
  virtual void CreateStone(int x, int y) = 0;
  // A hidden room's template from its saved index.
  virtual eng::ObjectTemplate LoadRoom(int roomType, bool isEnemyRoom) = 0;
  virtual const eng::ObjectTemplate& DungenEnemy() const = 0;
  virtual const eng::ObjectTemplate& DungeonEye() const = 0;
};

}  // namespace game
