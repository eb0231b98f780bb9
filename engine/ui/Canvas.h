#pragma once
// The root of an interface tree, and the two components that change how a
// whole branch of it behaves: a canvas group (alpha, interactable, blocks
// raycasts) and a rectangular mask (clips drawing and pointer hits).
//
// A root canvas covers the screen. Its scale factor turns canvas units into
// screen pixels: constant, or derived from the screen size against a
// reference resolution, matching the width (0), the height (1) or a blend.
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class Canvas : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  Canvas();

  LayoutField<ScaleMode> uiScaleMode{this, ScaleMode::ConstantPixelSize};
  LayoutField<Vector2> referenceResolution{this, Vector2{800, 600}};
  LayoutField<float> matchWidthOrHeight{this, 0.0f};
  // The fields above take effect at once, on rectangles and Transforms.
  // Root canvases draw in this order, higher on top; equal orders draw in
  // creation order.
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The factor used by ConstantPixelSize.
  void setScaleFactor(float f);
  // The canvas's size in its own units.
  Vector2 size() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform();

  // Brings every layout and transform up to date now.
  static void ForceUpdateCanvases();

  // Places the canvas's Transform over the screen (the system calls it).
  void ApplyScreen();

 protected:
  void Awake() override;

 private:
  float ComputeScaleFactor() const;
  float constantScaleFactor_ = 1;
  // What scaleFactor() and isRootCanvas() found at the geometry epochs kept beside them.
  mutable std::uint64_t scaleEpoch_ = 0, rootEpoch_ = 0;
  mutable float scaleCache_ = 1;
  mutable bool rootCache_ = true;
};

// Alpha multiplies the alpha of every graphic below; interactable false makes
// every widget below refuse input; blocksRaycasts false lets the pointer pass
// through. A group with ignoreParentGroups stops the groups above from
// applying. A disabled group has no effect.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips its children's drawing and pointer hits to its own rectangle.
class RectMask2D : public Behaviour {};

// The outermost canvas above (or on) an object, or null.
Canvas* FindRootCanvas(const GameObject* go);
// The effect of the canvas groups above (and on) an object.
float GroupAlpha(const GameObject* go);
bool GroupsAllowInteraction(const GameObject* go);
bool GroupsBlockRaycasts(const GameObject* go);
// Whether every enabled mask above (and on) the object contains the point.
bool MasksContain(const GameObject* go, Vector2 screenPoint);

}  // namespace eng::ui
