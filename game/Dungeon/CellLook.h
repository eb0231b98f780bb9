#pragma once
// What one grid cell shows, as data: its soil face, its edge facet, its floor
// (or, on a closed cell, the wall face above a tunnel) and the small objects
// the wall tiling lights, walls and lines with. The tiling and the generator
// write it; the dungeon view draws it; tests read it.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// One renderer or one object: the sprite it holds and whether it shows. A
// hidden layer keeps its sprite, so showing it again shows that sprite.
struct SpriteLayer {
  std::string sprite;
  bool shown = false;

  void Show(const std::string& name) {
    sprite = name;
    shown = true;
  }
  void Show() { shown = true; }
  void Hide() { shown = false; }
  bool Shows(const std::string& name) const { return shown && sprite == name; }
};

class CellLook : public eng::MonoBehaviour {
 public:
  SpriteLayer outlineSprite;  // base sprite of a closed cell
  SpriteLayer facetsImage;    // edge facet
  SpriteLayer floor;          // floor of an open cell; wall face of a closed one

  // Index 0 right, 1 left, 2 up, 3 down.
  std::array<SpriteLayer, 4> facetsExternalIllumination;
  // Index 0 lower right, 1 upper right, 2 upper left, 3 lower left.
  std::array<SpriteLayer, 4> facetsExternalIlluminationCorner;
  // Index 0 upper right, 1 upper left, 2 lower left, 3 lower right.
  std::array<SpriteLayer, 4> facetsExternalIlluminationInnerCorner;
  // Index 0 right, 1 left.
  std::array<SpriteLayer, 2> facetsWallCorner;
  // Index 0 down, 1 up, 2 right, 3 left.
  std::array<SpriteLayer, 4> facetsUbstrate;
  // Index 0 upper left, 1 lower left, 2 upper right, 3 lower right.
  std::array<SpriteLayer, 4> facetsUbstrateCorner;

  // Hides every object of the six object arrays.
  void HideObjects();

  // Bumped by every change the view must redraw.
  unsigned revision = 0;
  void Touch() { ++revision; }
};

// One sprite on an object that is no grid cell: a tile of the rock frame
// around the grid, a hidden room's decoration.
class SpriteTile : public eng::MonoBehaviour {
 public:
  SpriteLayer look;
};

}  // namespace game
