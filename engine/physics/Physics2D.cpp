#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/WorldPointer.h"

namespace eng {

namespace {

// A collider whose box covers more cells than this is tested against every
// collider instead; spreading a big trigger over hundreds of cells costs more.
constexpr int64_t kMaxCellsPerBody = 16;
constexpr int kCellLimit = 1 << 29;  // keeps far-away coordinates from overflowing

int CellOf(float v, float inv) {
  double c = std::floor(static_cast<double>(v) * inv);
  if (c < -kCellLimit) return -kCellLimit;
  if (c > kCellLimit) return kCellLimit;
  return static_cast<int>(c);
}

uint64_t CellKey(int cx, int cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}
int KeyX(uint64_t k) { return static_cast<int>(static_cast<uint32_t>(k >> 32)); }
int KeyY(uint64_t k) { return static_cast<int>(static_cast<uint32_t>(k)); }

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }
uint32_t PairA(uint64_t k) { return static_cast<uint32_t>(k >> 32); }
uint32_t PairB(uint64_t k) { return static_cast<uint32_t>(k); }

bool InMask(const GameObject* go, int mask) {
  if (mask == Physics2D::AllLayers) return true;
  int layer = go->layer();
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) >> layer) & 1u;
}

}  // namespace

Physics2D& Physics2D::Get() { return Engine::Current().system<Physics2D>(); }

bool Physics2D::queriesHitTriggers() { return Get().queriesHitTriggers_; }
void Physics2D::setQueriesHitTriggers(bool hit) { Get().queriesHitTriggers_ = hit; }

void Physics2D::setCellSize(float size) {
  if (std::isfinite(size) && size > 1e-4f) cellSize_ = size;
}

// --- registration -----------------------------------------------------------

void Physics2D::Register(Collider2D* c) {
  if (!c || c->physicsId_ != 0) return;
  // Colliders answer the pointer as soon as any exists.
  if (live_ == 0) Engine::Current().system<WorldPointer>();
  // Switching colliders on and off while no step runs (a long pause) leaves
  // dead entries behind; clear them out before they outnumber the living.
  if (dispatching_ == 0 && needsCompact_ && bodies_.size() > 2 * live_ + 64) Compact();
  c->physicsId_ = nextId_++;
  Body b;
  b.collider = c;
  b.object = c->gameObject();
  b.id = c->physicsId_;
  bodies_.push_back(std::move(b));
  ids_.push_back(c->physicsId_);
  ++live_;
}

void Physics2D::Unlink(Body& a, Body& b) {
  std::erase(a.touching, b.id);
  std::erase(b.touching, a.id);
}

void Physics2D::Unregister(Collider2D* c) {
  if (!c || c->physicsId_ == 0) return;
  uint32_t id = c->physicsId_;
  Body* self = FindBody(id);
  c->physicsId_ = 0;
  if (!self) return;
  // Cut every link first, so that a callback switching off another collider
  // cannot deliver a second exit for the same pair.
  std::vector<uint32_t> others = std::move(self->touching);
  self->touching.clear();
  self->collider = nullptr;
  --live_;
  needsCompact_ = true;
  std::sort(others.begin(), others.end());
  const uint32_t selfIndex = static_cast<uint32_t>(self - bodies_.data());
  struct Other {
    uint32_t id, index;
    Collider2D* collider;
  };
  std::vector<Other> gone;
  gone.reserve(others.size());
  for (uint32_t oid : others) {
    Body* o = FindBody(oid);
    if (!o || !o->collider) continue;
    std::erase(o->touching, id);
    gone.push_back(Other{oid, static_cast<uint32_t>(o - bodies_.data()), o->collider});
  }
  // Indices, not pointers: a callback may register colliders and move the vector.
  ++dispatching_;
  for (const Other& o : gone) {
    if (id < o.id) {
      Deliver(Kind::Exit, selfIndex, o.collider);
      Deliver(Kind::Exit, o.index, c);
    } else {
      Deliver(Kind::Exit, o.index, c);
      Deliver(Kind::Exit, selfIndex, o.collider);
    }
  }
  --dispatching_;
}

Physics2D::Body* Physics2D::FindBody(uint32_t id) {
  // The ids sit packed beside the bodies, so the search touches few cache lines.
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  return it != ids_.end() && *it == id ? &bodies_[static_cast<std::size_t>(it - ids_.begin())] : nullptr;
}

const Physics2D::Body* Physics2D::FindBody(uint32_t id) const {
  return const_cast<Physics2D*>(this)->FindBody(id);
}

void Physics2D::Compact() {
  std::erase_if(bodies_, [](const Body& b) { return b.collider == nullptr; });
  ids_.resize(bodies_.size());
  for (std::size_t i = 0; i < bodies_.size(); ++i) ids_[i] = bodies_[i].id;
  needsCompact_ = false;
}

std::size_t Physics2D::contactCount() const {
  std::size_t n = 0;
  for (auto& b : bodies_)
    if (b.collider) n += b.touching.size();
  return n / 2;
}

bool Physics2D::AreTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || !a->physicsId_ || !b->physicsId_) return false;
  const Body* ba = FindBody(a->physicsId_);
  return ba && std::find(ba->touching.begin(), ba->touching.end(), b->physicsId_) != ba->touching.end();
}

// --- contacts -----------------------------------------------------------------

bool Physics2D::SameBody(const Collider2D* a, const Collider2D* b) {
  const GameObject* ga = a->gameObject();
  const GameObject* gb = b->gameObject();
  if (ga == gb) return true;
  return ga->transform()->IsChildOf(gb->transform()) || gb->transform()->IsChildOf(ga->transform());
}

void Physics2D::TestPair(uint32_t ia, uint32_t ib) {
  const Box& x = boxes_[ia];
  const Box& y = boxes_[ib];
  if (x.maxX < y.minX || y.maxX < x.minX || x.maxY < y.minY || y.maxY < x.minY) return;
  const Body& a = bodies_[ia];
  const Body& b = bodies_[ib];
  if (!a.shape.Overlaps(b.shape)) return;
  if (SameBody(a.collider, b.collider)) return;
  pairs_.push_back(ia < ib ? PairKey(ia, ib) : PairKey(ib, ia));
}

void Physics2D::FindPairs() {
  entries_.clear();
  largeBodies_.clear();
  pairs_.clear();
  const float inv = 1.0f / cellSize_;
  boxes_.resize(bodies_.size());
  for (uint32_t i = 0; i < bodies_.size(); ++i) {
    Body& b = bodies_[i];
    b.inStep = false;
    b.large = false;
    boxes_[i].inStep = false;
    if (!b.collider) continue;
    b.shape = b.collider->worldShape();
    if (!b.shape.valid) continue;
    b.inStep = true;
    b.cx0 = CellOf(b.shape.minX, inv);
    b.cy0 = CellOf(b.shape.minY, inv);
    b.cx1 = CellOf(b.shape.maxX, inv);
    b.cy1 = CellOf(b.shape.maxY, inv);
    boxes_[i] = Box{b.shape.minX, b.shape.minY, b.shape.maxX, b.shape.maxY, b.cx0, b.cy0, true};
    int64_t cells = (static_cast<int64_t>(b.cx1) - b.cx0 + 1) * (static_cast<int64_t>(b.cy1) - b.cy0 + 1);
    if (cells > kMaxCellsPerBody) {
      b.large = true;
      largeBodies_.push_back(i);
      continue;
    }
    for (int cx = b.cx0; cx <= b.cx1; ++cx)
      for (int cy = b.cy0; cy <= b.cy1; ++cy) entries_.push_back(CellEntry{CellKey(cx, cy), i, 0});
  }

  // Counting sort of the entries into hash buckets: two linear passes.
  std::size_t n = entries_.size();
  int bits = 4;
  while ((std::size_t{1} << bits) < n * 2) ++bits;
  const std::size_t buckets = std::size_t{1} << bits;
  auto bucketOf = [bits](uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  };
  bucketStart_.assign(buckets + 1, 0);
  for (CellEntry& e : entries_) {
    e.bucket = static_cast<uint32_t>(bucketOf(e.key));
    ++bucketStart_[e.bucket + 1];
  }
  for (std::size_t k = 0; k < buckets; ++k) bucketStart_[k + 1] += bucketStart_[k];
  sorted_.resize(n);
  {
    std::vector<uint32_t>& fill = bucketFill_;
    fill.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const CellEntry& e : entries_) sorted_[fill[e.bucket]++] = e;
  }

  // Entries of one bucket lie together; empty buckets cost nothing here.
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t end = bucketStart_[sorted_[i].bucket + 1];
    for (uint32_t j = i + 1; j < end; ++j) {
      if (sorted_[i].key != sorted_[j].key) continue;
      const Box& a = boxes_[sorted_[i].body];
      const Box& b = boxes_[sorted_[j].body];
      // A pair sharing several cells is tested only in the first of them.
      if (std::max(a.cx0, b.cx0) != KeyX(sorted_[i].key) || std::max(a.cy0, b.cy0) != KeyY(sorted_[i].key)) continue;
      TestPair(sorted_[i].body, sorted_[j].body);
    }
  }

  for (uint32_t l : largeBodies_)
    for (uint32_t x = 0; x < bodies_.size(); ++x) {
      if (x == l || !boxes_[x].inStep) continue;
      if (bodies_[x].large && x < l) continue;  // that pair was tested from x
      TestPair(l, x);
    }

  std::sort(pairs_.begin(), pairs_.end());
}

void Physics2D::OnFixedStep(float /*dt*/) { Step(); }

void Physics2D::Step() {
  if (dispatching_ > 0) return;
  if (needsCompact_) Compact();
  FindPairs();

  // The live pairs come out in order when each body's own list is sorted.
  previous_.clear();
  for (uint32_t k = 0; k < bodies_.size(); ++k) {
    Body& b = bodies_[k];
    std::sort(b.touching.begin(), b.touching.end());
    for (uint32_t t : b.touching)
      if (t > b.id) {
        const Body* o = FindBody(t);
        if (o) previous_.push_back(PairKey(k, static_cast<uint32_t>(o - bodies_.data())));
      }
  }

  // Exits, then enters, then stays; each in pair order.
  events_.clear();
  enters_.clear();
  stays_.clear();
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < previous_.size() && previous_[i] < pairs_[j])) {
      events_.push_back(Event{Kind::Exit, PairA(previous_[i]), PairB(previous_[i])});
      ++i;
    } else if (i == previous_.size() || pairs_[j] < previous_[i]) {
      enters_.push_back(Event{Kind::Enter, PairA(pairs_[j]), PairB(pairs_[j])});
      ++j;
    } else {
      stays_.push_back(Event{Kind::Stay, PairA(pairs_[j]), PairB(pairs_[j])});
      ++i;
      ++j;
    }
  }
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  events_.insert(events_.end(), stays_.begin(), stays_.end());

  ++dispatching_;
  for (std::size_t k = 0; k < events_.size(); ++k) {
    const Event ev = events_[k];
    // Re-read the bodies every time: a callback may register colliders and move the vector.
    Collider2D* a = bodies_[ev.a].collider;
    Collider2D* b = bodies_[ev.b].collider;
    if (!a || !b) continue;  // one left during this step; its exits went out then
    auto linked = [&] {
      const auto& t = bodies_[ev.a].touching;
      return bodies_[ev.a].collider && bodies_[ev.b].collider &&
             std::find(t.begin(), t.end(), bodies_[ev.b].id) != t.end();
    };
    switch (ev.kind) {
      case Kind::Exit:
        if (!linked()) break;
        Unlink(bodies_[ev.a], bodies_[ev.b]);
        Deliver(Kind::Exit, ev.a, b);
        Deliver(Kind::Exit, ev.b, a);
        break;
      case Kind::Enter:
        if (linked()) break;
        bodies_[ev.a].touching.push_back(bodies_[ev.b].id);
        bodies_[ev.b].touching.push_back(bodies_[ev.a].id);
        Deliver(Kind::Enter, ev.a, b);
        if (linked()) Deliver(Kind::Enter, ev.b, a);
        break;
      case Kind::Stay:
        if (!linked()) break;
        Deliver(Kind::Stay, ev.a, b);
        if (linked()) Deliver(Kind::Stay, ev.b, a);
        break;
    }
  }
  --dispatching_;
}

void Physics2D::GatherReceivers(Body& b) {
  const auto& comps = b.object->components();
  bool same = comps.size() == b.componentIds.size();
  for (std::size_t i = 0; same && i < comps.size(); ++i) same = comps[i]->GetInstanceID() == b.componentIds[i];
  if (same) return;
  b.componentIds.clear();
  b.receivers.clear();
  for (const auto& c : comps) {
    b.componentIds.push_back(c->GetInstanceID());
    if (auto* beh = dynamic_cast<Behaviour*>(c.get())) b.receivers.push_back(beh);
  }
}

void Physics2D::Deliver(Kind kind, uint32_t self, Collider2D* other) {
  GatherReceivers(bodies_[self]);
  // Components added by a callback hear from the next event on.
  const std::size_t n = bodies_[self].receivers.size();
  for (std::size_t i = 0; i < n && i < bodies_[self].receivers.size(); ++i) {
    Behaviour* b = bodies_[self].receivers[i];
    switch (kind) {
      case Kind::Enter: b->OnTriggerEnter2D(other); break;
      case Kind::Stay: b->OnTriggerStay2D(other); break;
      case Kind::Exit: b->OnTriggerExit2D(other); break;
    }
  }
}

// --- queries ---------------------------------------------------------------------

bool Physics2D::QueryVisible(const Collider2D* c, int layerMask) const {
  if (!c || c->destroyRequested()) return false;
  if (!queriesHitTriggers_ && c->isTrigger) return false;
  return InMask(c->gameObject(), layerMask);
}

std::vector<Collider2D*> Physics2D::CollidersAt(Vector2 point, int layerMask) const {
  struct Hit {
    float depth;
    uint32_t id;
    Collider2D* c;
  };
  std::vector<Hit> hits;
  for (const Body& b : bodies_) {
    if (!b.collider || !QueryVisible(b.collider, layerMask) || !b.collider->MayTouch(point, 0)) continue;
    WorldShape2D s = b.collider->worldShape();
    if (s.Contains(point)) hits.push_back(Hit{s.depth, b.id, b.collider});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.id < y.id;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.c);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto hits = Get().CollidersAt(point, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  Physics2D& p = Get();
  WorldShape2D q;
  q.valid = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(radius);
  q.center = center;
  q.radius = std::fabs(radius);
  q.minX = center.x - q.radius;
  q.maxX = center.x + q.radius;
  q.minY = center.y - q.radius;
  q.maxY = center.y + q.radius;
  struct Hit {
    float depth;
    uint32_t id;
    Collider2D* c;
  };
  std::vector<Hit> hits;
  for (const Body& b : p.bodies_) {
    if (!b.collider || !p.QueryVisible(b.collider, layerMask) || !b.collider->MayTouch(center, q.radius)) continue;
    WorldShape2D s = b.collider->worldShape();
    if (q.Overlaps(s)) hits.push_back(Hit{s.depth, b.id, b.collider});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.id < y.id;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.c);
  return out;
}

}  // namespace eng
