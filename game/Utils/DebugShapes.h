#pragma once
// Outlines and dots drawn in the world for the debug overlays. Each frame its
// owner lists what it wants shown between Begin and End; the pieces come from
// a pool of plain sprites, and what is no longer listed is hidden, so a still
// overlay makes no new objects. The frame's list stays readable as data.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace game {

class DebugShapes : public eng::MonoBehaviour {
 public:
  struct Shape {
    enum class Kind { Rect, Dot } kind = Kind::Rect;
    eng::Vector2 center, size;  // a dot's size is its diameter on both axes
    eng::Color color;
  };

  // Above every sprite of the level.
  int sortingOrder = 10000;

  void Begin();
  // The outline of an axis-aligned rectangle, its edges `width` thick
  // (drawn inside the rectangle, so the outline never grows it).
  void Rect(eng::Vector2 center, eng::Vector2 size, float width, eng::Color color);
  void Dot(eng::Vector2 center, float radius, eng::Color color);
  // Hides the pieces this frame did not use.
  void End();

  const std::vector<Shape>& shapes() const { return shapes_; }
  // Pieces on screen: four per rectangle, one per dot.
  int shownPieces() const { return used_; }

 private:
  eng::SpriteRenderer* Piece(const char* sprite);
  void Place(eng::SpriteRenderer* r, eng::Vector2 center, eng::Vector2 size, eng::Color color);

  std::vector<Shape> shapes_;
  std::vector<eng::Ref<eng::SpriteRenderer>> pool_;
  int used_ = 0;
};

}  // namespace game
