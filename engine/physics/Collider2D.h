#pragma once
// Trigger colliders: a circle or a box with an offset from its object.
//
// A collider takes part in contacts and queries while it is active and
// enabled: it joins the physics in OnEnable and leaves in OnDisable, and
// leaving ends its contacts at once (see Physics2D.h for the order).
// Sizes follow the object's transform: the offset is a local point, a
// circle's radius grows with the larger of |scale.x| and |scale.y|, and a
// box turns with the object's rotation about z.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace eng {

// An axis-aligned box in world units; z stays 0 for colliders.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half of the size

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Touching edges count as intersecting.
  bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y &&
           min().z <= o.max().z && max().z >= o.min().z;
  }
  bool Contains(Vector3 p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y && p.z >= min().z && p.z <= max().z;
  }
};

// A collider's shape in world space, as the physics tests it.
struct WorldShape2D {
  bool box = false;
  bool valid = false;  // false when the transform gave a non-finite position
  Vector2 center;
  float depth = 0;     // world z of the collider, for picking the topmost one
  float radius = 0;    // circle
  Vector2 half;        // box half-extents along its own axes
  Vector2 axisX{1, 0}, axisY{0, 1};
  float minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounding box

  bool Contains(Vector2 p) const;
  bool Overlaps(const WorldShape2D& o) const;
};

class Collider2D : public Behaviour {
 public:
  // Local offset of the shape's centre from the object's origin.
  Vector2 offset;
  // All contacts are trigger contacts (there is no solid physics); the flag
  // only decides whether queries and the pointer see this collider while
  // Physics2D::queriesHitTriggers() is false.
  bool isTrigger = true;
  // A static collider does not move: a cell's sensor, a wall. It takes its
  // shape (and this flag) at the first step or query after it is switched on
  // and keeps it, whatever its transform does, and it never touches another
  // static collider; the physics then spends nothing on it while the
  // colliders near it stand still. To move one, switch it off and on (it
  // joins again with a new id), or call RefreshShape after moving it. The
  // flag is read only when the collider joins.
  bool isStatic = false;

  // World bounding box of the shape as its transform stands now (for a
  // static collider too).
  Bounds bounds() const;
  // True when the world point lies inside the shape (the edge counts).
  bool OverlapPoint(Vector2 point) const;
  WorldShape2D worldShape() const;
  // A static collider takes its shape again from its transform and sizes now;
  // contacts follow from the next step, keeping its id. No effect on others.
  void RefreshShape();
  // A cheap test that may say yes wrongly but never no wrongly: whether the
  // shape could reach within `margin` of the point.
  bool MayTouch(Vector2 point, float margin) const;

  // The physics' registration number, given anew on every enable; 0 while
  // the collider is not taking part. Contacts and their callbacks are
  // ordered by it.
  uint32_t physicsId() const { return physicsId_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  virtual void FillShape(WorldShape2D& s, const Transform& t) const = 0;
  // Farthest point of the unscaled shape from its centre.
  virtual float LocalReach() const = 0;

 private:
  friend class Physics2D;
  uint32_t physicsId_ = 0;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void FillShape(WorldShape2D& s, const Transform& t) const override;
  float LocalReach() const override;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size{1, 1};

 protected:
  void FillShape(WorldShape2D& s, const Transform& t) const override;
  float LocalReach() const override;
};

}  // namespace eng
