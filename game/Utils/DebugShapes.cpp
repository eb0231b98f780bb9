/*
 * Draws a frame's outlines and dots with pooled sprite renderers. The first used_ entries of pool_
 * are the pieces claimed since Begin, in the order they were asked for, and Piece hands out the
 * next one. Shapes must therefore be listed between Begin and End, which hides what lies past
 * used_.
 */
#include "game/Utils/DebugShapes.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

namespace {
constexpr const char* kBar = "DebugWhite";
constexpr const char* kDot = "DebugDot";
}  // namespace

void DebugShapes::Begin() {
  shapes_.clear();
  used_ = 0;
}

eng::SpriteRenderer* DebugShapes::Piece(const char* sprite) {
  eng::SpriteRenderer* r = nullptr;
  // A null entry is erased in place, so the next one slides into the same index and used_ must not
  // move until a live piece is found or the pool runs out.
  while (!r && used_ < static_cast<int>(pool_.size())) {
    r = pool_[static_cast<std::size_t>(used_)].get();
    if (!r) pool_.erase(pool_.begin() + used_);  // destroyed with the scene
  }
  if (!r) {
    eng::GameObject* go = eng::GameObject::Create("DebugShape", transform());
    r = go->AddComponent<eng::SpriteRenderer>();
    r->sortingOrder = sortingOrder;
    pool_.emplace_back(r);
  }
  ++used_;
  if (!r->gameObject()->activeSelf()) r->gameObject()->SetActive(true);
  if (!r->sprite || r->sprite->name != sprite) r->setSprite(sprite);
  return r;
}

void DebugShapes::Place(eng::SpriteRenderer* r, eng::Vector2 center, eng::Vector2 size, eng::Color color) {
  r->color = color;
  eng::Transform* t = r->transform();
  t->setPosition({center.x, center.y, t->position().z});
  const eng::Vector2 ws = r->sprite ? r->sprite->worldSize() : eng::Vector2{1, 1};
  // The scale is wanted size over the sprite's own: a width of 3 on a sprite 0.5 wide gives 6. An
  // axis without size keeps scale 1, which avoids dividing by zero.
  t->setLocalScale({ws.x > 0 ? size.x / ws.x : 1, ws.y > 0 ? size.y / ws.y : 1, 1});
}

void DebugShapes::Rect(eng::Vector2 center, eng::Vector2 size, float width, eng::Color color) {
  shapes_.push_back({Shape::Kind::Rect, center, size, color});
  // Limits the thickness to half of each side: a 4 by 2 rectangle with width 3 gets bars 1 thick
  // that just meet in the middle.
  const float w = std::min({width, size.x / 2, size.y / 2});
  const float hx = size.x / 2, hy = size.y / 2;
  Place(Piece(kBar), {center.x, center.y + hy - w / 2}, {size.x, w}, color);
  Place(Piece(kBar), {center.x, center.y - hy + w / 2}, {size.x, w}, color);
  Place(Piece(kBar), {center.x - hx + w / 2, center.y}, {w, size.y}, color);
  Place(Piece(kBar), {center.x + hx - w / 2, center.y}, {w, size.y}, color);
}

void DebugShapes::Dot(eng::Vector2 center, float radius, eng::Color color) {
  shapes_.push_back({Shape::Kind::Dot, center, {2 * radius, 2 * radius}, color});
  Place(Piece(kDot), center, {2 * radius, 2 * radius}, color);
}

void DebugShapes::End() {
  for (std::size_t i = static_cast<std::size_t>(used_); i < pool_.size(); ++i)
    if (eng::SpriteRenderer* r = pool_[i].get(); r && r->gameObject()->activeSelf()) r->gameObject()->SetActive(false);
}

}  // namespace game
