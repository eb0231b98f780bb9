#pragma once
// The pointer-sensing child of a grid cell: it hands the engine's pointer
// callbacks on its collider to its cell (enter, press, release).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;

class CellSensor : public eng::MonoBehaviour {
 public:
  eng::Ref<Cell> cell;

  void OnMouseEnter() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  // Gives the cell its sensor: a child with a box collider the size of the
  // cell, standing at the grid's depth whatever depth the cell takes.
  static CellSensor* Attach(Cell& cell);
  // The collider takes its place again after the cell was moved.
  void FollowCell();
};

}  // namespace game
