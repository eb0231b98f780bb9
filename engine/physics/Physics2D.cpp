#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/WorldPointer.h"

namespace eng {

namespace {

// A moving collider whose box covers more cells than this is tested against
// every collider instead; re-spreading a big trigger over hundreds of cells
// each step costs more.
constexpr int64_t kMaxCellsPerBody = 16;
// A static one is binned once, so it may cover many more before that pays.
constexpr int64_t kMaxCellsPerStatic = 1024;
constexpr int kCellLimit = 1 << 29;  // keeps far-away coordinates from overflowing
constexpr uint32_t kGone = 0xFFFFFFFFu;

int CellOf(float v, float inv) {
  double c = std::floor(static_cast<double>(v) * inv);
  if (c < -kCellLimit) return -kCellLimit;
  if (c > kCellLimit) return kCellLimit;
  return static_cast<int>(c);
}

// A static's cells reach a little past its box: a point on the box's edge
// may pass the exact shape test while rounding put it just beyond the box.
float Widen(float v) { return (std::fabs(v) + 1.0f) * 1e-6f; }

uint64_t CellKey(int cx, int cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}
int KeyX(uint64_t k) { return static_cast<int>(static_cast<uint32_t>(k >> 32)); }
int KeyY(uint64_t k) { return static_cast<int>(static_cast<uint32_t>(k)); }

int64_t CellCount(int cx0, int cy0, int cx1, int cy1) {
  return (static_cast<int64_t>(cx1) - cx0 + 1) * (static_cast<int64_t>(cy1) - cy0 + 1);
}

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }
uint64_t OrderedPair(uint32_t a, uint32_t b) { return a < b ? PairKey(a, b) : PairKey(b, a); }
uint32_t PairA(uint64_t k) { return static_cast<uint32_t>(k >> 32); }
uint32_t PairB(uint64_t k) { return static_cast<uint32_t>(k); }

bool InMask(const GameObject* go, int mask) {
  if (mask == Physics2D::AllLayers) return true;
  int layer = go->layer();
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) >> layer) & 1u;
}

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

// Whether two shapes test alike against anything: bit for bit, the depth aside.
bool SameShape(const WorldShape2D& a, const WorldShape2D& b) {
  if (!a.valid || !b.valid) return a.valid == b.valid;
  return a.box == b.box && Same(a.center, b.center) && Same(a.radius, b.radius) && Same(a.half, b.half) &&
         Same(a.axisX, b.axisX) && Same(a.axisY, b.axisY) && Same(a.minX, b.minX) && Same(a.minY, b.minY) &&
         Same(a.maxX, b.maxX) && Same(a.maxY, b.maxY);
}

// Both boxes reach a cell at least; a pair sharing several cells is taken
// only in the first of them.
bool FirstSharedCell(int ax0, int ay0, int bx0, int by0, int cx, int cy) {
  return std::max(ax0, bx0) == cx && std::max(ay0, by0) == cy;
}

}  // namespace

// --- bins ------------------------------------------------------------------------

std::size_t Physics2D::Bins::SlotOf(uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  while (slots_[s].cell != kFree && slots_[s].key != key) s = (s + 1) & mask;
  return s;
}

const std::vector<Physics2D::Bins::Entry>* Physics2D::Bins::Find(uint64_t key) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[SlotOf(key)];
  return slot.cell == kFree ? nullptr : &cells_[slot.cell].entries;
}

void Physics2D::Bins::Rehash(std::size_t extra) {
  // Cells left empty are dropped here, so the table follows the cells in use
  // rather than every cell ever visited; a quarter full leaves room to grow.
  std::vector<Cell> old = std::move(cells_);
  std::size_t need = extra;
  for (const Cell& c : old) need += !c.entries.empty();
  bits_ = 4;
  while ((std::size_t{1} << bits_) < 4 * need) ++bits_;
  slots_.assign(std::size_t{1} << bits_, Slot{0, kFree});
  cells_.clear();
  cells_.reserve(need);
  for (Cell& c : old) {
    if (c.entries.empty()) continue;
    slots_[SlotOf(c.key)] = Slot{c.key, static_cast<uint32_t>(cells_.size())};
    cells_.push_back(std::move(c));
  }
}

void Physics2D::Bins::Add(uint64_t key, Entry e) {
  if (slots_.empty()) Rehash(1);
  std::size_t s = SlotOf(key);
  if (slots_[s].cell == kFree) {
    if (2 * (cells_.size() + 1) > slots_.size()) {
      Rehash(1);
      s = SlotOf(key);
    }
    slots_[s] = Slot{key, static_cast<uint32_t>(cells_.size())};
    cells_.push_back(Cell{key, {}});
  }
  cells_[slots_[s].cell].entries.push_back(e);
}

void Physics2D::Bins::Remove(uint64_t key, uint32_t body) {
  if (slots_.empty()) return;
  const Slot& slot = slots_[SlotOf(key)];
  if (slot.cell == kFree) return;
  std::vector<Entry>& list = cells_[slot.cell].entries;
  auto it = std::find_if(list.begin(), list.end(), [body](const Entry& e) { return e.body == body; });
  if (it == list.end()) return;
  *it = list.back();  // the order within a cell means nothing
  list.pop_back();
}

void Physics2D::Bins::Renumber(const std::vector<uint32_t>& newIndex) {
  for (Cell& c : cells_)
    for (Entry& e : c.entries) e.body = newIndex[e.body];
}

void Physics2D::Bins::Clear() {
  slots_.clear();
  cells_.clear();
  bits_ = 0;
}

// --- set-up ----------------------------------------------------------------------

Physics2D& Physics2D::Get() { return Engine::Current().system<Physics2D>(); }

bool Physics2D::queriesHitTriggers() { return Get().queriesHitTriggers_; }
void Physics2D::setQueriesHitTriggers(bool hit) { Get().queriesHitTriggers_ = hit; }

void Physics2D::setCellSize(float size) {
  if (!std::isfinite(size) || size <= 1e-4f || size == cellSize_) return;
  cellSize_ = size;
  Regrid();
}

void Physics2D::Regrid() {
  // Moving bodies take their cells afresh at the next step; what they touch
  // does not depend on the grid, but testing them anew is simplest.
  movingBins_.Clear();
  for (uint32_t i : moving_) {
    bodies_[i].binned = false;
    bodies_[i].stepped = false;
  }
  staticBins_.Clear();
  largeStatics_.clear();
  for (uint32_t i : statics_) {
    Body& b = bodies_[i];
    b.binned = false;
    if (!b.collider || !b.inStep) continue;
    SetRange(i, true);
    if (b.large) {
      largeStatics_.push_back(i);
    } else {
      Bin(staticBins_, i, true);
      b.binned = true;
    }
  }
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
  // Its kind and, for a static, its shape are read at the next step: the
  // collider is switched on as it is added, before its fields are set.
  pending_.push_back(static_cast<uint32_t>(bodies_.size()));
  bodies_.push_back(std::move(b));
  ids_.push_back(c->physicsId_);
  boxes_.push_back(Box{0, 0, 0, 0, 0, 0, false});
  ++live_;
}

void Physics2D::Unlink(uint32_t a, uint32_t b) {
  std::erase(bodies_[a].touching, b);
  std::erase(bodies_[b].touching, a);
}

void Physics2D::Unregister(Collider2D* c) {
  if (!c || c->physicsId_ == 0) return;
  uint32_t id = c->physicsId_;
  Body* self = FindBody(id);
  c->physicsId_ = 0;
  if (!self) return;
  ++cutEpoch_;
  const uint32_t selfIndex = static_cast<uint32_t>(self - bodies_.data());
  // Cut every link first, so that a callback switching off another collider
  // cannot deliver a second exit for the same pair.
  std::vector<uint32_t> others = std::move(self->touching);
  self->touching.clear();
  self->collider = nullptr;
  --live_;
  needsCompact_ = true;

  // Out of the grids at once; the role lists drop it at the next compaction.
  if (self->settled && self->isStatic) {
    UnplaceStatic(selfIndex);
    --liveStatics_;
  } else if (self->binned) {
    Bin(movingBins_, selfIndex, false);
    self->binned = false;
  }
  self->inStep = false;
  self->statics.clear();
  boxes_[selfIndex].inStep = false;

  // Ascending index is ascending id.
  std::sort(others.begin(), others.end());
  struct Other {
    uint32_t index;
    Collider2D* collider;
  };
  std::vector<Other> gone;
  gone.reserve(others.size());
  for (uint32_t oi : others) {
    Body& o = bodies_[oi];
    if (!o.collider) continue;
    std::erase(o.touching, selfIndex);
    gone.push_back(Other{oi, o.collider});
  }
  // Indices, not pointers: a callback may register colliders and move the vector.
  ++dispatching_;
  for (const Other& o : gone) {
    if (selfIndex < o.index) {
      Deliver(Kind::Exit, selfIndex, o.collider);
      Deliver(Kind::Exit, o.index, c);
    } else {
      Deliver(Kind::Exit, o.index, c);
      Deliver(Kind::Exit, selfIndex, o.collider);
    }
  }
  --dispatching_;
}

void Physics2D::Refresh(Collider2D* c) {
  if (!c || c->physicsId_ == 0) return;
  Body* b = FindBody(c->physicsId_);
  if (!b || !b->collider || !b->settled || !b->isStatic) return;  // the others read theirs every step
  const uint32_t i = static_cast<uint32_t>(b - bodies_.data());
  UnplaceStatic(i);
  // What the moving bodies knew of it is void; the next step tests it anew.
  for (uint32_t m : moving_) std::erase(bodies_[m].statics, i);
  PlaceStatic(i);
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
  ++cutEpoch_;  // body indices change, and with them every pair key
  std::vector<uint32_t> newIndex(bodies_.size(), kGone);
  std::size_t n = 0;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (!bodies_[i].collider) continue;
    newIndex[i] = static_cast<uint32_t>(n);
    if (n != i) {
      bodies_[n] = std::move(bodies_[i]);
      boxes_[n] = boxes_[i];
    }
    ++n;
  }
  bodies_.resize(n);
  boxes_.resize(n);
  ids_.resize(n);
  for (std::size_t i = 0; i < n; ++i) ids_[i] = bodies_[i].id;

  // The order is kept, so every list stays as sorted as it was.
  auto renumber = [&](std::vector<uint32_t>& list) {
    std::size_t k = 0;
    for (uint32_t v : list)
      if (newIndex[v] != kGone) list[k++] = newIndex[v];
    list.resize(k);
  };
  for (Body& b : bodies_) {
    renumber(b.touching);
    renumber(b.statics);
  }
  renumber(pending_);
  renumber(moving_);
  renumber(statics_);
  renumber(largeStatics_);
  renumber(fresh_);
  movingBins_.Renumber(newIndex);
  staticBins_.Renumber(newIndex);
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
  const Body* bb = FindBody(b->physicsId_);
  if (!ba || !bb) return false;
  const uint32_t ib = static_cast<uint32_t>(bb - bodies_.data());
  return std::find(ba->touching.begin(), ba->touching.end(), ib) != ba->touching.end();
}

// --- placing bodies ------------------------------------------------------------

void Physics2D::SetRange(uint32_t i, bool pad) {
  Body& b = bodies_[i];
  const WorldShape2D& s = b.shape;
  const float inv = 1.0f / cellSize_;
  float minX = s.minX, minY = s.minY, maxX = s.maxX, maxY = s.maxY;
  if (pad) {
    minX -= Widen(minX);
    minY -= Widen(minY);
    maxX += Widen(maxX);
    maxY += Widen(maxY);
  }
  b.cx0 = CellOf(minX, inv);
  b.cy0 = CellOf(minY, inv);
  b.cx1 = CellOf(maxX, inv);
  b.cy1 = CellOf(maxY, inv);
  b.large = CellCount(b.cx0, b.cy0, b.cx1, b.cy1) > (b.isStatic ? kMaxCellsPerStatic : kMaxCellsPerBody);
  boxes_[i] = Box{s.minX, s.minY, s.maxX, s.maxY, b.cx0, b.cy0, true};
}

void Physics2D::Bin(Bins& bins, uint32_t i, bool add) {
  const Body& b = bodies_[i];
  for (int cx = b.cx0; cx <= b.cx1; ++cx)
    for (int cy = b.cy0; cy <= b.cy1; ++cy) {
      if (add)
        bins.Add(CellKey(cx, cy), Bins::Entry{i, b.cx0, b.cy0});
      else
        bins.Remove(CellKey(cx, cy), i);
    }
}

void Physics2D::PlaceStatic(uint32_t i) {
  Body& b = bodies_[i];
  b.shape = b.collider->worldShape();
  b.inStep = b.shape.valid;
  b.large = false;
  boxes_[i].inStep = false;
  if (!b.inStep) return;  // touches nothing, found by nothing
  SetRange(i, true);
  if (b.large) {
    largeStatics_.push_back(i);
  } else {
    Bin(staticBins_, i, true);
    b.binned = true;
  }
  if (!b.fresh) {
    b.fresh = true;
    fresh_.push_back(i);
  }
}

void Physics2D::UnplaceStatic(uint32_t i) {
  Body& b = bodies_[i];
  if (b.binned) Bin(staticBins_, i, false);
  else if (b.inStep && b.large) std::erase(largeStatics_, i);
  b.binned = false;
  b.inStep = false;
  boxes_[i].inStep = false;
}

void Physics2D::Settle() {
  for (uint32_t i : pending_) {
    Body& b = bodies_[i];
    if (!b.collider) continue;
    b.settled = true;
    b.isStatic = b.collider->isStatic;
    if (!b.isStatic) {
      moving_.push_back(i);  // joined after every body already there: the list stays sorted
      continue;
    }
    statics_.push_back(i);
    ++liveStatics_;
    PlaceStatic(i);
  }
  pending_.clear();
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
  pairs_.push_back(OrderedPair(ia, ib));
}

void Physics2D::TestStatic(uint32_t moving, uint32_t fixed) {
  const Box& x = boxes_[moving];
  const Box& y = boxes_[fixed];
  if (x.maxX < y.minX || y.maxX < x.minX || x.maxY < y.minY || y.maxY < x.minY) return;
  Body& m = bodies_[moving];
  const Body& s = bodies_[fixed];
  if (!m.shape.Overlaps(s.shape)) return;
  if (SameBody(m.collider, s.collider)) return;
  m.statics.push_back(fixed);
}

// The static bodies a moving body's current shape overlaps.
void Physics2D::FindStatics(uint32_t moving) {
  const Body& m = bodies_[moving];
  const int64_t cells = CellCount(m.cx0, m.cy0, m.cx1, m.cy1);
  if (cells > static_cast<int64_t>(liveStatics_) / 4) {  // fewer tests than cell look-ups
    for (uint32_t s : statics_)
      if (boxes_[s].inStep) TestStatic(moving, s);
    return;
  }
  for (int cx = m.cx0; cx <= m.cx1; ++cx)
    for (int cy = m.cy0; cy <= m.cy1; ++cy) {
      const std::vector<Bins::Entry>* list = staticBins_.Find(CellKey(cx, cy));
      if (!list) continue;
      for (const Bins::Entry& s : *list)
        if (FirstSharedCell(m.cx0, m.cy0, s.cx0, s.cy0, cx, cy)) TestStatic(moving, s.body);
    }
  for (uint32_t s : largeStatics_) TestStatic(moving, s);
}

// A static placed since the last step meets the moving bodies that did not
// move (those that did have just looked it up themselves).
void Physics2D::MeetStill(uint32_t fixed) {
  const Body& s = bodies_[fixed];
  const int64_t cells = CellCount(s.cx0, s.cy0, s.cx1, s.cy1);
  if (s.large || cells > static_cast<int64_t>(moving_.size()) / 4) {
    for (uint32_t m : moving_)
      if (boxes_[m].inStep && !bodies_[m].moved) TestStatic(m, fixed);
    return;
  }
  for (int cx = s.cx0; cx <= s.cx1; ++cx)
    for (int cy = s.cy0; cy <= s.cy1; ++cy) {
      const std::vector<Bins::Entry>* list = movingBins_.Find(CellKey(cx, cy));
      if (!list) continue;
      for (const Bins::Entry& m : *list)
        if (FirstSharedCell(m.cx0, m.cy0, s.cx0, s.cy0, cx, cy) && !bodies_[m.body].moved) TestStatic(m.body, fixed);
    }
  for (uint32_t m : largeBodies_)
    if (!bodies_[m].moved) TestStatic(m, fixed);
}

void Physics2D::FindPairs() {
  largeBodies_.clear();
  pairs_.clear();

  // 1. The moving bodies' shapes; one is re-binned only when its cells change.
  for (uint32_t i : moving_) {
    Body& b = bodies_[i];
    if (!b.collider) continue;
    WorldShape2D s = b.collider->worldShape();
    b.moved = !b.stepped || !SameShape(s, b.shape);
    b.stepped = true;
    b.shape = s;
    if (b.moved) {
      const int ox0 = b.cx0, oy0 = b.cy0, ox1 = b.cx1, oy1 = b.cy1;
      const bool wasBinned = b.binned;
      b.inStep = s.valid;
      b.large = false;
      boxes_[i].inStep = false;
      if (b.inStep) SetRange(i, false);
      const bool bin = b.inStep && !b.large;
      const bool same = wasBinned && bin && ox0 == b.cx0 && oy0 == b.cy0 && ox1 == b.cx1 && oy1 == b.cy1;
      if (wasBinned && !same) {
        const int nx0 = b.cx0, ny0 = b.cy0, nx1 = b.cx1, ny1 = b.cy1;
        b.cx0 = ox0, b.cy0 = oy0, b.cx1 = ox1, b.cy1 = oy1;
        Bin(movingBins_, i, false);
        b.cx0 = nx0, b.cy0 = ny0, b.cx1 = nx1, b.cy1 = ny1;
      }
      if (bin && !same) Bin(movingBins_, i, true);
      b.binned = bin;
    }
    if (b.inStep && b.large) largeBodies_.push_back(i);
  }

  // 2. Moving bodies among themselves, every step: cell by cell, each pair
  // in the first cell the two share.
  for (const Bins::Cell& cell : movingBins_.cells()) {
    const std::vector<Bins::Entry>& e = cell.entries;
    if (e.size() < 2) continue;
    const int cx = KeyX(cell.key), cy = KeyY(cell.key);
    for (std::size_t a = 0; a + 1 < e.size(); ++a)
      for (std::size_t b = a + 1; b < e.size(); ++b)
        if (FirstSharedCell(e[a].cx0, e[a].cy0, e[b].cx0, e[b].cy0, cx, cy)) TestPair(e[a].body, e[b].body);
  }
  for (uint32_t l : largeBodies_)
    for (uint32_t x : moving_) {
      if (x == l || !boxes_[x].inStep) continue;
      if (bodies_[x].large && x < l) continue;  // that pair was tested from x
      TestPair(l, x);
    }

  // 3. Moving bodies against the static ones: only what moved, or joined.
  if (liveStatics_ > 0 || !fresh_.empty()) {
    for (uint32_t i : moving_) {
      Body& b = bodies_[i];
      if (!b.collider || !b.moved) continue;
      b.statics.clear();
      if (b.inStep) FindStatics(i);
    }
    for (uint32_t s : fresh_) {
      Body& b = bodies_[s];
      if (!b.fresh) continue;
      b.fresh = false;
      if (b.collider && b.inStep) MeetStill(s);
    }
    fresh_.clear();
    for (uint32_t i : moving_) {
      Body& b = bodies_[i];
      if (!b.collider) continue;
      bool gone = false;
      for (uint32_t s : b.statics) {
        if (bodies_[s].collider)
          pairs_.push_back(OrderedPair(i, s));
        else
          gone = true;
      }
      if (gone) std::erase_if(b.statics, [&](uint32_t s) { return !bodies_[s].collider; });
    }
  }

  std::sort(pairs_.begin(), pairs_.end());
}

void Physics2D::OnFixedStep(float /*dt*/) { Step(); }

void Physics2D::Step() {
  if (dispatching_ > 0) return;
  // Bodies that left stay as empty entries until they are many.
  if (needsCompact_ && bodies_.size() > live_ + live_ / 2 + 64) Compact();
  Settle();
  FindPairs();

  // The live pairs are the last step's found pairs unless a link was cut
  // since (a collider left, or the bodies were renumbered); only then are
  // they gathered from the bodies again. Every contact has a moving body in
  // it (statics never touch each other).
  if (lastPairsValid_ && lastPairsEpoch_ == cutEpoch_) {
    previous_.swap(lastPairs_);
  } else {
    previous_.clear();
    for (uint32_t k : moving_) {
      const Body& b = bodies_[k];
      if (!b.collider) continue;
      for (uint32_t t : b.touching)
        if (bodies_[t].isStatic)
          previous_.push_back(OrderedPair(k, t));
        else if (t > k)
          previous_.push_back(PairKey(k, t));
    }
    std::sort(previous_.begin(), previous_.end());
  }
  lastPairsValid_ = false;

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
  const uint64_t epoch = cutEpoch_;
  for (std::size_t k = 0; k < events_.size(); ++k) {
    const Event ev = events_[k];
    // Re-read the bodies every time: a callback may register colliders and move the vector.
    Collider2D* a = bodies_[ev.a].collider;
    Collider2D* b = bodies_[ev.b].collider;
    if (!a || !b) continue;  // one left during this step; its exits went out then
    // While no callback has cut a link, each pair is linked exactly as the
    // event says; a crowd's contact lists are long, so they are searched
    // only once a cut may have touched this pair.
    auto linked = [&](bool expected) {
      if (cutEpoch_ == epoch) return expected;
      const auto& t = bodies_[ev.a].touching;
      return bodies_[ev.a].collider && bodies_[ev.b].collider && std::find(t.begin(), t.end(), ev.b) != t.end();
    };
    switch (ev.kind) {
      case Kind::Exit:
        if (!linked(true)) break;
        Unlink(ev.a, ev.b);
        Deliver(Kind::Exit, ev.a, b);
        Deliver(Kind::Exit, ev.b, a);
        break;
      case Kind::Enter:
        if (linked(false)) break;
        bodies_[ev.a].touching.push_back(ev.b);
        bodies_[ev.b].touching.push_back(ev.a);
        Deliver(Kind::Enter, ev.a, b);
        if (linked(true)) Deliver(Kind::Enter, ev.b, a);
        break;
      case Kind::Stay:
        if (!linked(true)) break;
        Deliver(Kind::Stay, ev.a, b);
        if (linked(true)) Deliver(Kind::Stay, ev.b, a);
        break;
    }
  }
  // Untouched by any cut, the live pairs are now exactly the pairs found.
  if (cutEpoch_ == epoch) {
    lastPairs_.swap(pairs_);
    lastPairsEpoch_ = cutEpoch_;
    lastPairsValid_ = true;
  }
  --dispatching_;
}

void Physics2D::GatherReceivers(Body& b) {
  if (b.object->componentsVersion() == b.componentsVersion) return;
  b.componentsVersion = b.object->componentsVersion();
  b.receivers.clear();
  for (const auto& c : b.object->components())
    if (auto* beh = dynamic_cast<Behaviour*>(c.get())) b.receivers.push_back(beh);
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

namespace {

struct Hit {
  float depth;
  uint32_t id;
  Collider2D* c;
};

std::vector<Collider2D*> ByDepthThenId(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.id < y.id;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.c);
  return out;
}

}  // namespace

bool Physics2D::QueryVisible(const Collider2D* c, int layerMask) const {
  if (!c || c->destroyRequested()) return false;
  if (!queriesHitTriggers_ && c->isTrigger) return false;
  return InMask(c->gameObject(), layerMask);
}

std::vector<Collider2D*> Physics2D::CollidersAt(Vector2 point, int layerMask) {
  std::vector<Hit> hits;
  // No shape contains a point that is not finite.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  // Colliders switched on since the last step take their kind (and statics
  // their shape) now, as they would at the next step.
  Settle();
  // Moving ones where they stand now.
  auto live = [&](uint32_t i) {
    const Body& b = bodies_[i];
    if (!b.collider || !QueryVisible(b.collider, layerMask) || !b.collider->MayTouch(point, 0)) return;
    WorldShape2D s = b.collider->worldShape();
    if (s.Contains(point)) hits.push_back(Hit{s.depth, b.id, b.collider});
  };
  for (uint32_t i : moving_) live(i);
  // Static ones by the shape they keep.
  auto kept = [&](uint32_t i) {
    const Body& b = bodies_[i];
    if (b.inStep && b.shape.Contains(point) && QueryVisible(b.collider, layerMask))
      hits.push_back(Hit{b.shape.depth, b.id, b.collider});
  };
  if (liveStatics_ > 0) {
    const float inv = 1.0f / cellSize_;
    if (const auto* list = staticBins_.Find(CellKey(CellOf(point.x, inv), CellOf(point.y, inv))))
      for (const Bins::Entry& e : *list) kept(e.body);
    for (uint32_t i : largeStatics_) kept(i);
  }
  return ByDepthThenId(hits);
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
  if (!q.valid) return {};  // overlaps nothing
  p.Settle();
  std::vector<Hit> hits;
  auto live = [&](uint32_t i) {
    const Body& b = p.bodies_[i];
    if (!b.collider || !p.QueryVisible(b.collider, layerMask) || !b.collider->MayTouch(center, q.radius)) return;
    WorldShape2D s = b.collider->worldShape();
    if (q.Overlaps(s)) hits.push_back(Hit{s.depth, b.id, b.collider});
  };
  for (uint32_t i : p.moving_) live(i);
  auto kept = [&](uint32_t i) {
    const Body& b = p.bodies_[i];
    if (b.inStep && q.Overlaps(b.shape) && p.QueryVisible(b.collider, layerMask))
      hits.push_back(Hit{b.shape.depth, b.id, b.collider});
  };
  if (p.liveStatics_ > 0) {
    const float inv = 1.0f / p.cellSize_;
    const int cx0 = CellOf(q.minX, inv), cy0 = CellOf(q.minY, inv);
    const int cx1 = CellOf(q.maxX, inv), cy1 = CellOf(q.maxY, inv);
    if (CellCount(cx0, cy0, cx1, cy1) > static_cast<int64_t>(p.liveStatics_)) {
      for (uint32_t i : p.statics_) kept(i);
    } else {
      for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy) {
          const auto* list = p.staticBins_.Find(CellKey(cx, cy));
          if (!list) continue;
          for (const Bins::Entry& e : *list)
            if (FirstSharedCell(cx0, cy0, e.cx0, e.cy0, cx, cy)) kept(e.body);
        }
      for (uint32_t i : p.largeStatics_) kept(i);
    }
  }
  return ByDepthThenId(hits);
}

}  // namespace eng
