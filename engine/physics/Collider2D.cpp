/*
 * Turns a collider's offset and sizes into a world-space shape and answers point and overlap tests
 * on it. The shape's centre is placed through the transform first, then the circle or box fills in
 * its extents and bounding box, and validity is decided last. An invalid shape contains and
 * overlaps nothing. A cheaper distance check can rule a collider out before its shape is built.
 * Enabling and disabling only hand the collider to the physics, which keeps the contacts.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace eng {

namespace {
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

bool WorldShape2D::Contains(Vector2 p) const {
  if (!valid) return false;
  Vector2 d = p - center;
  if (!box) return d.sqrMagnitude() <= radius * radius;
  float lx = Vector2::Dot(d, axisX), ly = Vector2::Dot(d, axisY);
  return std::fabs(lx) <= half.x && std::fabs(ly) <= half.y;
}

bool WorldShape2D::Overlaps(const WorldShape2D& o) const {
  if (!valid || !o.valid) return false;
  // The strict comparisons let boxes that merely touch go on to the exact tests, which count
  // touching as overlap too.
  if (maxX < o.minX || o.maxX < minX || maxY < o.minY || o.maxY < minY) return false;
  Vector2 d = o.center - center;
  if (!box && !o.box) {
    float r = radius + o.radius;
    return d.sqrMagnitude() <= r * r;
  }
  if (box != o.box) {
    const WorldShape2D& b = box ? *this : o;
    const WorldShape2D& c = box ? o : *this;
    Vector2 rel = c.center - b.center;
    // Clamping the circle's centre in the box's own axes gives the nearest point of the box. With
    // half (1, 1) at the origin and a circle of radius 2 at (3, 0), lx is 1, the squared gap is 4,
    // and they just touch. A centre inside the box is its own nearest point.
    float lx = std::clamp(Vector2::Dot(rel, b.axisX), -b.half.x, b.half.x);
    float ly = std::clamp(Vector2::Dot(rel, b.axisY), -b.half.y, b.half.y);
    Vector2 nearest = b.center + b.axisX * lx + b.axisY * ly;
    return (c.center - nearest).sqrMagnitude() <= c.radius * c.radius;
  }
  // Two boxes: separating axes are the four edge normals.
  const Vector2 axes[4] = {axisX, axisY, o.axisX, o.axisY};
  for (Vector2 L : axes) {
    // Half the box's shadow on L: half (2, 1) on a 45 degree axis gives about 1.41 + 0.71 = 2.12.
    // One axis where the centres lie farther apart than both shadows proves a gap.
    float ra = half.x * std::fabs(Vector2::Dot(axisX, L)) + half.y * std::fabs(Vector2::Dot(axisY, L));
    float rb = o.half.x * std::fabs(Vector2::Dot(o.axisX, L)) + o.half.y * std::fabs(Vector2::Dot(o.axisY, L));
    if (std::fabs(Vector2::Dot(d, L)) > ra + rb) return false;
  }
  return true;
}

WorldShape2D Collider2D::worldShape() const {
  WorldShape2D s;
  const Transform* t = transform();
  if (!t) return s;
  Vector3 c = offset.x == 0 && offset.y == 0 ? t->position() : t->TransformPoint(Vector3(offset.x, offset.y, 0));
  s.center = {c.x, c.y};
  s.depth = c.z;
  // Needs the centre set above, since the bounding box is built around it.
  FillShape(s, *t);
  // A non-finite radius, size or scale shows up in the bounding box, so it makes the shape invalid
  // as well.
  s.valid = Finite(c.x) && Finite(c.y) && Finite(s.minX) && Finite(s.maxX) && Finite(s.minY) && Finite(s.maxY);
  return s;
}

void CircleCollider2D::FillShape(WorldShape2D& s, const Transform& t) const {
  Vector3 sc = t.lossyScale();
  s.box = false;
  s.radius = std::fabs(radius) * std::max(std::fabs(sc.x), std::fabs(sc.y));
  s.minX = s.center.x - s.radius;
  s.maxX = s.center.x + s.radius;
  s.minY = s.center.y - s.radius;
  s.maxY = s.center.y + s.radius;
}

void BoxCollider2D::FillShape(WorldShape2D& s, const Transform& t) const {
  Vector3 sc = t.lossyScale();
  Quaternion q = t.rotation();
  Vector3 ax = q * Vector3(1, 0, 0);
  Vector3 ay = q * Vector3(0, 1, 0);
  s.box = true;
  s.axisX = Vector2(ax.x, ax.y).normalized();
  s.axisY = Vector2(ay.x, ay.y).normalized();
  if (s.axisX == Vector2{} || s.axisY == Vector2{}) {  // turned out of the plane: treat as unrotated
    s.axisX = {1, 0};
    s.axisY = {0, 1};
  }
  s.half = {std::fabs(size.x * sc.x) * 0.5f, std::fabs(size.y * sc.y) * 0.5f};
  // The upright box around the turned one: half (1, 1) at 45 degrees gives ex = ey = 1.41.
  float ex = std::fabs(s.axisX.x) * s.half.x + std::fabs(s.axisY.x) * s.half.y;
  float ey = std::fabs(s.axisX.y) * s.half.x + std::fabs(s.axisY.y) * s.half.y;
  s.minX = s.center.x - ex;
  s.maxX = s.center.x + ex;
  s.minY = s.center.y - ey;
  s.maxY = s.center.y + ey;
}

float CircleCollider2D::LocalReach() const { return std::fabs(radius); }
// Half the diagonal, the distance from the centre to a corner.
float BoxCollider2D::LocalReach() const { return 0.5f * size.magnitude(); }

bool Collider2D::MayTouch(Vector2 point, float margin) const {
  const Transform* t = transform();
  if (!t) return false;
  // The world shape lies within (|offset| + reach) * the largest stretch of the
  // transform chain from the origin; under turned, unevenly scaled parents that
  // stretch can exceed the lossy scale, so it is bounded by the product of each
  // level's larger scale.
  Vector3 o = t->position();
  float scale = 1;
  for (const Transform* p = t; p; p = p->parent()) {
    Vector3 ls = p->localScale();
    scale *= std::max(std::fabs(ls.x), std::fabs(ls.y));
  }
  // Offset (3, 4), radius 1 and scale 2 reach (5 + 1) * 2 = 12; the small extras absorb rounding.
  float reach = (offset.magnitude() + LocalReach()) * scale * 1.001f + 1e-5f + margin;
  float dx = point.x - o.x, dy = point.y - o.y;
  // A NaN reach would fail the comparison below and give a wrong no.
  if (!std::isfinite(reach)) return true;  // let the exact test decide
  return dx * dx + dy * dy <= reach * reach;
}

Bounds Collider2D::bounds() const {
  WorldShape2D s = worldShape();
  Bounds b;
  b.center = {(s.minX + s.maxX) * 0.5f, (s.minY + s.maxY) * 0.5f, 0};
  b.extents = {(s.maxX - s.minX) * 0.5f, (s.maxY - s.minY) * 0.5f, 0};
  return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return worldShape().Contains(point); }

void Collider2D::RefreshShape() {
  if (physicsId_ == 0) return;
  if (auto* p = Engine::Current().findSystem<Physics2D>()) p->Refresh(this);
}

void Collider2D::OnEnable() { Engine::Current().system<Physics2D>().Register(this); }

// Unregister resets the id to 0 and delivers the exit callbacks before this returns.
void Collider2D::OnDisable() {
  if (auto* p = Engine::Current().findSystem<Physics2D>()) p->Unregister(this);
}

}  // namespace eng
