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
// Broad phase: a uniform grid hashed by cell, rebuilt each step, so a pair
// costs only when the two are near; colliders spanning many cells are
// tested against all instead of being spread over cells.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace eng {

class Physics2D final : public EngineSystem {
 public:
  static constexpr int AllLayers = -1;

  // --- queries ------------------------------------------------------------
  // They read the transforms as they are now, not as the last step saw them,
  // and cost a quick distance test per collider.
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
  std::vector<Collider2D*> CollidersAt(Vector2 point, int layerMask = AllLayers) const;

  // Grid cell edge in world units; choose about the size of a typical collider.
  void setCellSize(float size);
  float cellSize() const { return cellSize_; }

  std::size_t colliderCount() const { return live_; }
  std::size_t contactCount() const;
  bool AreTouching(const Collider2D* a, const Collider2D* b) const;

  // Runs contact detection and dispatch now (the engine does it after each
  // FixedUpdate pass).
  void Step();
  void OnFixedStep(float dt) override;

  // Called by colliders from OnEnable / OnDisable.
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);

 private:
  struct Body {
    Collider2D* collider = nullptr;  // null once it left
    GameObject* object = nullptr;
    uint32_t id = 0;
    WorldShape2D shape;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // cell range of the bounding box
    bool large = false;
    bool inStep = false;  // shape computed for the current step
    std::vector<uint32_t> touching;  // ids of colliders in live contact
    // The object's behaviours, gathered once and kept while its components
    // (by instance id, never reused) stay the same.
    std::vector<int64_t> componentIds;
    std::vector<Behaviour*> receivers;
  };
  // The part of a body the pair search reads, packed for the cache.
  struct Box {
    float minX, minY, maxX, maxY;
    int cx0, cy0;
    bool inStep;
  };
  struct CellEntry {
    uint64_t key;
    uint32_t body;
    uint32_t bucket;
  };
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    uint32_t a, b;  // body indices, a < b
  };

  Body* FindBody(uint32_t id);
  const Body* FindBody(uint32_t id) const;
  void Compact();
  void FindPairs();
  void TestPair(uint32_t ia, uint32_t ib);
  bool QueryVisible(const Collider2D* c, int layerMask) const;
  static bool SameBody(const Collider2D* a, const Collider2D* b);
  void Deliver(Kind kind, uint32_t self, Collider2D* other);
  void GatherReceivers(Body& b);
  static void Unlink(Body& a, Body& b);

  std::vector<Body> bodies_;  // ascending id; indices stay put between compactions
  std::vector<uint32_t> ids_;  // bodies_[i].id, packed for the search
  std::vector<Box> boxes_;    // per body, for the current step
  std::size_t live_ = 0;
  uint32_t nextId_ = 1;
  float cellSize_ = 1.0f;
  bool queriesHitTriggers_ = true;
  int dispatching_ = 0;
  bool needsCompact_ = false;

  // Scratch kept between steps so a step allocates nothing once warm.
  std::vector<CellEntry> entries_, sorted_;
  std::vector<uint32_t> bucketStart_, bucketFill_;
  std::vector<uint32_t> largeBodies_;
  std::vector<uint64_t> pairs_, previous_;
  std::vector<Event> events_, enters_, stays_;
};

}  // namespace eng
