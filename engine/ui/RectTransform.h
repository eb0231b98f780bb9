#pragma once
// The rectangle of an interface object: anchors in its parent's rectangle, a
// pivot, a position relative to the anchors and a size relative to them.
//
// A RectTransform is a component beside the object's Transform. It is the
// source of truth for the object's place on the canvas and writes the
// matching local position into the Transform, so Transform::position() of an
// interface object is its pivot in screen pixels. Code that moves the
// Transform directly (setPosition, Translate, SetParent) is noticed: the
// anchored position is taken back from the Transform on the next read.
//
// Units: a rectangle is measured in its canvas's units (reference pixels);
// world space of an interface tree is screen pixels, origin at the lower left,
// y up.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Canvas;
class CanvasSystem;

class RectTransform final : public Component {
 public:
  RectTransform();
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void setOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void setOffsetMax(Vector2 v);
  // Anchors at the parent's corners with no offsets: fills the parent.
  void StretchToParent();

  // The rectangle in its own local units, relative to the pivot.
  Rect rect() const;
  // Screen-pixel corners, in the order lower-left, upper-left, upper-right,
  // lower-right (scale and rotation of every ancestor applied).
  void GetWorldCorners(Vector3 corners[4]) const;
  // The screen-pixel box around the world corners, and the same in canvas units.
  Rect screenRect() const;
  Rect canvasRect() const;

  // The pivot in screen pixels; setting it moves the anchored position.
  Vector3 position() const;
  void setPosition(Vector3 world);
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one parent edge, inset from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Re-parents keeping the anchors and size; the place on screen stays when asked.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  RectTransform* parentRect() const;

  // Writes the local position into the Transform, for this object and all
  // below, and marks for layout whatever changed size on the way.
  void SyncTransforms();

 private:
  friend class Canvas;
  friend class CanvasSystem;
  void EngineAwake() override;
  bool IsCanvasRoot() const;
  Vector2 AnchorReference() const;
  Vector2 LocalPivotPosition() const;
  void Adopt() const;
  void WriteTransform();
  void SizeChanged();
  struct Geometry {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const Geometry&) const = default;
  };
  Geometry geometry() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
  // Runs a change of the fields, and what follows from it when anything changed.
  template <class F>
  void Change(F&& f) {
    Geometry before = geometry();
    f();
    if (!(geometry() == before)) SizeChanged();
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  // What was last written into the Transform; a different value there means
  // someone moved the Transform.
  mutable Vector2 written_;
  mutable bool hasWritten_ = false;
  Ref<Behaviour> canvas_;  // the canvas on this object, if any (a Canvas)
  Canvas* canvas() const;

  // Lives as long as the engine, which outlives every object.
  CanvasSystem* system_;
  // rect() as computed at geometry epoch rectEpoch_.
  mutable Rect rectCache_;
  mutable std::uint64_t rectEpoch_ = 0;
  // What the last Transform write saw: the size and the parent. A different
  // size marks the layout this object takes part in.
  Vector2 syncedSize_;
  int64_t syncedParentId_ = 0;
  bool hasSynced_ = false;
  bool layoutMarked_ = false;
};

// A new interface object (with a RectTransform) under parent.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
// The object's RectTransform, added when missing.
RectTransform* EnsureRectTransform(GameObject* go);

namespace RectTransformUtility {
// Screen point to the rectangle's local space (relative to its pivot).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
Vector2 WorldToScreenPoint(Vector3 world);
}  // namespace RectTransformUtility

}  // namespace eng::ui
