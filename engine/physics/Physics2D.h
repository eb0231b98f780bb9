#pragma once
// 2D trigger physics: contacts between colliders, found after every fixed
// step, and point and circle queries.
//
// Contacts. After each FixedUpdate pass the engine calls OnFixedStep, which
// finds every overlapping pair of registered colliders and compares it with
// the pairs of the step before. The callbacks of one step go in this order:
//   1. all exits   (pairs that touched and no longer do),
//   2. all enters  (pairs that touch now and did not),
//   3. all stays   (pairs that touched before and still do),
// each group in ascending order of the pair (lower registration id first,
// then the higher one). For each pair the object of the collider with the
// lower id hears it first (with the other collider), then the other object.
// On an object the behaviours are called in component order, enabled or not
// (a unit whose scripts are switched off during a fight still counts its
// contacts); only behaviours on the collider's own object are called.
//
// A collider leaving (switched off, its object deactivated, or destroyed,
// which switches it off first) ends its contacts at that moment: exits go
// out pair by pair in ascending order of the other collider's id, each pair
// lower id first, even while the game is paused. A destroyed collider lives
// to the end of its frame, so that frame's step still counts it. A collider
// joining (or switched on again, with a new id) is first tested at the next
// step. When a callback switches the other collider off, the pair's exits go
// out at once and the rest of that pair's enter or stay is skipped.
//
// Two colliders on one object, or on an object and one of its descendants,
// never touch each other: they are parts of one body (a sight circle on a
// child does not see the body it belongs to).
//
// Static colliders (Collider2D::isStatic) never move: each takes its shape
// once, at the first step or query after it joins, and keeps it
// (RefreshShape takes it again). Two static colliders never touch each other,
// whatever their shapes.
// A static is tested against a moving collider only when that collider's
// shape changed since the step before, or when the static joined (or was
// refreshed) since; otherwise the pair keeps what the last test found. Their
// contacts enter, stay and exit like any other, in the order above.
//
// Broad phase: two uniform grids hashed by cell, kept from step to step. The
// static colliders are binned once when they join; a moving collider is
// re-binned only when its box crosses into other cells. Colliders spanning
// many cells are tested against all instead of being spread over cells.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace eng {

class Physics2D final : public EngineSystem {
 public:
  static constexpr int AllLayers = -1;

  // --- queries ------------------------------------------------------------
  // They read the transforms of moving colliders as they are now, not as the
  // last step saw them, at the cost of a quick distance test per moving
  // collider; static colliders are looked up in their grid by the shape they
  // keep.
  // The collider under the point with the lowest z; on equal z the one with
  // the lower id. Only objects whose layer is in the mask count.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
  // Every collider touching the circle, by z and then id.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);
  // Off: queries and the pointer ignore colliders marked isTrigger.
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);

  // The current engine's physics.
  static Physics2D& Get();

  // All colliders under a point, ordered as OverlapPoint picks (for the pointer).
  std::vector<Collider2D*> CollidersAt(Vector2 point, int layerMask = AllLayers);

  // Grid cell edge in world units; choose about the size of a typical
  // collider. Changing it re-bins every collider.
  void setCellSize(float size);
  float cellSize() const { return cellSize_; }

  std::size_t colliderCount() const { return live_; }
  std::size_t contactCount() const;
  bool AreTouching(const Collider2D* a, const Collider2D* b) const;

  // Runs contact detection and dispatch now (the engine does it after each
  // FixedUpdate pass).
  void Step();
  void OnFixedStep(float dt) override;

  // Called by colliders from OnEnable / OnDisable, and RefreshShape.
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Refresh(Collider2D* c);

 private:
  // A hashed grid kept between steps: for each cell, the bodies whose box
  // reaches it. Cells emptied stay until the table grows.
  class Bins {
   public:
    struct Entry {
      uint32_t body;
      int cx0, cy0;  // the body's first cell, so a pair is taken in one cell only
    };
    struct Cell {
      uint64_t key;
      std::vector<Entry> entries;
    };
    const std::vector<Entry>* Find(uint64_t key) const;
    void Add(uint64_t key, Entry e);
    void Remove(uint64_t key, uint32_t body);
    // Every cell in use (and some emptied), in no particular order.
    const std::vector<Cell>& cells() const { return cells_; }
    // Renumbers the bodies after a compaction (every binned body survives it).
    void Renumber(const std::vector<uint32_t>& newIndex);
    void Clear();

   private:
    static constexpr uint32_t kFree = 0xFFFFFFFFu;
    struct Slot {
      uint64_t key;
      uint32_t cell;  // index into cells_, kFree for an unused slot
    };
    std::size_t SlotOf(uint64_t key) const;
    void Rehash(std::size_t extra);  // room for `extra` more cells
    std::vector<Slot> slots_;  // a power of two, at most half in use
    std::vector<Cell> cells_;
    int bits_ = 0;
  };

  struct Body {
    Collider2D* collider = nullptr;  // null once it left
    GameObject* object = nullptr;
    uint32_t id = 0;
    WorldShape2D shape;  // a static's kept shape; a moving one's at the last step
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // cell range of the bounding box
    bool large = false;
    bool inStep = false;    // has a valid shape for the current step
    bool settled = false;   // its kind was read (at the first step after joining)
    bool isStatic = false;  // read once, when it settles
    bool binned = false;    // in its grid over the cell range above
    bool stepped = false;   // moving: had its shape taken at a step before
    bool moved = false;     // moving: its shape changed at this step
    bool fresh = false;     // static: not yet tested against the still bodies
    std::vector<uint32_t> touching;  // indices of bodies in live contact
    // Moving: the static bodies its shape overlapped when it was last tested.
    std::vector<uint32_t> statics;
    // The object's behaviours, gathered once and kept while its components
    // (by instance id, never reused) stay the same.
    uint64_t componentsVersion = UINT64_MAX;
    std::vector<Behaviour*> receivers;
  };
  // The part of a body the pair search reads, packed for the cache.
  struct Box {
    float minX, minY, maxX, maxY;
    int cx0, cy0;
    bool inStep;
  };
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    uint32_t a, b;  // body indices, a < b
  };

  Body* FindBody(uint32_t id);
  const Body* FindBody(uint32_t id) const;
  void Compact();
  void Settle();
  void PlaceStatic(uint32_t i);
  void UnplaceStatic(uint32_t i);
  void Regrid();
  void SetRange(uint32_t i, bool pad);
  void Bin(Bins& bins, uint32_t i, bool add);
  void FindPairs();
  void FindStatics(uint32_t moving);
  void MeetStill(uint32_t fixed);
  void TestPair(uint32_t ia, uint32_t ib);
  void TestStatic(uint32_t moving, uint32_t fixed);
  bool QueryVisible(const Collider2D* c, int layerMask) const;
  static bool SameBody(const Collider2D* a, const Collider2D* b);
  void Deliver(Kind kind, uint32_t self, Collider2D* other);
  void GatherReceivers(Body& b);
  void Unlink(uint32_t a, uint32_t b);

  std::vector<Body> bodies_;  // ascending id; indices stay put between compactions
  std::vector<uint32_t> ids_;  // bodies_[i].id, packed for the search
  std::vector<Box> boxes_;    // per body
  std::size_t live_ = 0;
  std::size_t liveStatics_ = 0;
  uint32_t nextId_ = 1;
  float cellSize_ = 1.0f;
  bool queriesHitTriggers_ = true;
  int dispatching_ = 0;
  bool needsCompact_ = false;

  // Body indices by role; entries of bodies that left go at the next compaction.
  std::vector<uint32_t> pending_;       // joined, not settled yet
  std::vector<uint32_t> moving_;        // ascending
  std::vector<uint32_t> statics_;
  std::vector<uint32_t> largeStatics_;  // spanning too many cells to bin
  std::vector<uint32_t> fresh_;         // statics placed since the last step
  Bins movingBins_, staticBins_;

  // Scratch kept between steps so a step allocates nothing once warm.
  std::vector<uint32_t> largeBodies_;
  std::vector<uint64_t> pairs_, previous_;
  // A cut link (a collider leaving, bodies renumbered) moves the epoch on;
  // while it stands still the last step's pairs are the live ones.
  uint64_t cutEpoch_ = 0, lastPairsEpoch_ = 0;
  bool lastPairsValid_ = false;
  std::vector<uint64_t> lastPairs_;
  std::vector<Event> events_, enters_, stays_;
};

}  // namespace eng
