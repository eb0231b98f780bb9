#pragma once
// Things the front end draws on a canvas: a sprite image, a raw texture and
// (in Text.h) text. Each is a component on an interface object; what it
// covers is its RectTransform's rectangle.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class Canvas;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Whether the pointer can hit this graphic (and so whatever handles events above it).
  bool raycastTarget = true;
  // The tint widgets put on top of the colour (button states, a toggle's mark).
  Color canvasRendererColor = Color::white();

  RectTransform* rectTransform();
  const RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour to draw with: colour x tint, alpha x the canvas groups' alpha.
  Color drawColor() const;
  // A pointer at this screen point hits the graphic: it is a raycast target,
  // the point is inside its rectangle, no canvas group above lets the pointer
  // through and no mask above clips the point away.
  virtual bool Raycast(Vector2 screenPoint) const;

 protected:
  void Awake() override;
};

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin for Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
  // radial methods: 0 bottom, 1 right, 2 top, 3 left (Radial90 starts at a
  // corner: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right).

  LayoutField<std::string> sprite{this, std::string()};  // the sprite's name; empty draws a plain rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);

  // Where the sprite is drawn, in the rectangle's local units: the whole
  // rectangle, or with preserveAspect the largest part of it with the
  // sprite's proportions, placed by the pivot.
  Rect GetDrawRect() const;

  float GetLayoutMin(int) const override { return 0; }
  float GetLayoutPreferred(int axis) const override;
  float GetLayoutFlexible(int) const override { return -1; }

 private:
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
 public:
  std::string texture;
  // The part of the texture shown, in 0..1 texture coordinates.
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace eng::ui
