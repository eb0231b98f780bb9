/*
 * Turns the pointer's position and held state into mouse callbacks, once per OnAfterFixed.
 * ReadInput may first refresh that state, Pick chooses one collider, and the handler compares it
 * with the pressed and hovered ones to decide which calls Send makes. State changes are stored
 * before the callbacks they cause, so a callback that queries the pointer sees the new state.
 */
#include "engine/physics/WorldPointer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace eng {

WorldPointer& WorldPointer::Get() { return Engine::Current().system<WorldPointer>(); }

Collider2D* WorldPointer::Pick(Vector2 world) const {
  auto hits = Physics2D::Get().CollidersAt(world, layerMask_);
  if (hits.empty()) return nullptr;
  // Hits come nearest first; among the equally near, the one drawn on top wins.
  const float nearest = hits.front()->worldShape().depth;
  Collider2D* best = nullptr;
  int bestLayer = 0, bestOrder = 0;
  // The hits are sorted by depth, so the first one at another depth ends the search.
  for (Collider2D* c : hits) {
    if (c->worldShape().depth != nearest) break;
    // A collider without a sprite renderer keeps layer -1 and loses to any sprite on layer 0 or
    // higher.
    int layer = -1, order = 0;
    if (auto* r = c->GetComponent<SpriteRenderer>()) {
      layer = RenderSystem::Get().SortingLayerIndex(r->sortingLayerName);
      order = r->sortingOrder;
    }
    // Later hits have higher ids, so >= lets the newest win a full tie.
    if (!best || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
      best = c;
      bestLayer = layer;
      bestOrder = order;
    }
  }
  return best;
}

void WorldPointer::Send(Collider2D* c, Call call) {
  if (!c) return;
  GameObject* go = c->gameObject();
  const auto& comps = go->components();
  const std::size_t n = comps.size();
  // A callback may change the component list: the count taken beforehand leaves out appended ones,
  // and the second test ends the loop if the list shrinks.
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(comps[i].get());
    if (!b) continue;
    switch (call) {
      case Call::Down: b->OnMouseDown(); break;
      case Call::Up: b->OnMouseUp(); break;
      case Call::UpAsButton: b->OnMouseUpAsButton(); break;
      case Call::Drag: b->OnMouseDrag(); break;
      case Call::Enter: b->OnMouseEnter(); break;
      case Call::Exit: b->OnMouseExit(); break;
    }
  }
}

void WorldPointer::ReadInput() {
  if (!followInput_) return;
  auto* input = Engine::Current().findSystem<InputSystem>();
  Camera* cam = input ? Camera::main() : nullptr;
  // Without input or a main camera, the values from the setters stand.
  if (!cam) return;
  bool touching = false;
  Vector3 screen = input->mousePosition();
  for (const Touch& t : input->touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      touching = true;
      screen = {t.position.x, t.position.y, 0};
      break;
    }
  Vector3 world = cam->ScreenToWorldPoint(screen);
  SetPosition({world.x, world.y});
  held_ = input->GetMouseButton(0) || touching;
}

void WorldPointer::OnAfterFixed() {
  ReadInput();
  Ref<Collider2D> hit(present_ && !overUI_ ? Pick(position_) : nullptr);
  const bool down = held_ && !wasHeld_;
  const bool up = !held_ && wasHeld_;
  wasHeld_ = held_;

  // 1. Buttons.
  if (down) {
    pressed_ = hit;
    Send(pressed_.get(), Call::Down);
  } else if (up) {
    Ref<Collider2D> was = pressed_;
    pressed_.reset();
    Send(was.get(), Call::Up);
    // A press that began over nothing gives no click, even if the release is over nothing too.
    if (was && hit == was) Send(was.get(), Call::UpAsButton);
  } else if (held_) {
    Send(pressed_.get(), Call::Drag);
  }

  // 2. Hover.
  if (!(hit == hovered_)) {
    Ref<Collider2D> old = hovered_;
    hovered_ = hit;
    Send(old.get(), Call::Exit);
    Send(hit.get(), Call::Enter);
  }
}

}  // namespace eng
