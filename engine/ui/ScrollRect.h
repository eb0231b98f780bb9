#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging.
// Past the edges it stretches with resistance and springs back (elastic), or
// stops (clamped), or moves freely (unrestricted); released with speed it
// glides and slows down. It moves on unscaled time, so it works while the
// game is paused.
//
// A child that takes drags itself but does not want one may hand it on:
// ExecuteEvents::ExecuteHierarchy(parent, eventData, &IBeginDragHandler::OnBeginDrag)
// (and the same for OnDrag and OnEndDrag) reaches the scroll view above it.
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  UIEvent<Vector2> onValueChanged;  // the normalized position, whenever it moves

  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }

  // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
  Vector2 normalizedPosition();
  void setNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition();
  void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition();
  void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  RectTransform* viewRect();
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };
  void UpdateBounds();
  Bounds ContentBoundsInView();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  float NormalizedOnAxis(int axis);
  void UpdatePrevData();

  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 velocity_;
  bool dragging_ = false;
  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace eng::ui
