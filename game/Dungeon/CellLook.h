#pragma once
// What the wall tiling adds to a grid cell's pictures, as data: the edge
// facet and the small objects it lights, walls and lines the cell with. The
// cell itself keeps its floor (on a closed cell: the wall face above a
// tunnel) and its soil face. The tiling writes these; the dungeon view draws
// them; tests read them.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Grid/Cell.h"

namespace game {

class CellLook : public eng::MonoBehaviour {
 public:
  // Drawn over the soil face (which shows exactly when this does not).
  SpriteView facetsImage{{}, 3, false};

  // Index 0 right, 1 left, 2 up, 3 down.
  std::array<SpriteView, 4> facetsExternalIllumination;
  // Index 0 lower right, 1 upper right, 2 upper left, 3 lower left.
  std::array<SpriteView, 4> facetsExternalIlluminationCorner;
  // Index 0 upper right, 1 upper left, 2 lower left, 3 lower right.
  std::array<SpriteView, 4> facetsExternalIlluminationInnerCorner;
  // Index 0 right, 1 left.
  std::array<SpriteView, 2> facetsWallCorner;
  // Index 0 down, 1 up, 2 right, 3 left.
  std::array<SpriteView, 4> facetsUbstrate;
  // Index 0 upper left, 1 lower left, 2 upper right, 3 lower right.
  std::array<SpriteView, 4> facetsUbstrateCorner;

  CellLook();
  // A look on a cell's object joins that cell when it wakes.
  void Awake() override;
  void OnDestroy() override;
  // Hides every object of the six object arrays.
  void HideObjects();
  // Calls f(view) for each object of the six arrays.
  template <class F>
  void ForEachObject(F&& f) {
    for (auto* arr : {&facetsExternalIllumination, &facetsExternalIlluminationCorner,
                      &facetsExternalIlluminationInnerCorner, &facetsUbstrate, &facetsUbstrateCorner})
      for (SpriteView& v : *arr) f(v);
    for (SpriteView& v : facetsWallCorner) f(v);
  }

  // The look of a cell, made on first use (a cell loaded or made by hand has none).
  static CellLook& Of(Cell& cell);

 private:
  // Makes this the cell's look: its pictures mark the cell when they change.
  void Join(Cell& cell);
  Cell* cell_ = nullptr;
};

// One sprite on an object that is no grid cell: a tile of the rock frame
// around the grid, a hidden room's decoration.
class SpriteTile : public eng::MonoBehaviour {
 public:
  SpriteView look{{}, 0, false};
  // Draws the look with a sprite renderer on the object.
  void Start() override;
};

}  // namespace game
