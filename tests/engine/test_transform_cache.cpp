// World transforms are cached: a read after any change of the transform or of
// an ancestor must give what a fresh computation from the local values gives,
// to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"

namespace {

using eng::Engine;
using eng::GameObject;
using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

// The world values computed from the local ones alone, without any cache.
Vector3 FreshPosition(const Transform* t) {
  return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
}
Quaternion FreshRotation(const Transform* t) {
  return t->parent() ? FreshRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 FreshScale(const Transform* t) {
  return t->parent() ? Vector3::Scale(FreshScale(t->parent()), t->localScale()) : t->localScale();
}

template <class V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

::testing::AssertionResult MatchesFresh(const Transform* t) {
  Vector3 p = t->position(), s = t->lossyScale();
  Quaternion r = t->rotation();
  if (SameBits(p, FreshPosition(t)) && SameBits(r, FreshRotation(t)) && SameBits(s, FreshScale(t)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << t->gameObject()->name() << " reads a stale world transform";
}

class TransformCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    a = GameObject::Create("a")->transform();
    b = GameObject::Create("b", a)->transform();
    c = GameObject::Create("c", b)->transform();
    a->setPosition({10, 0, 0});
    b->setLocalPosition({2, 0, 0});
    c->setLocalPosition({0, 1, 0});
    // Read everything once, so every later read goes through the cache.
    for (Transform* t : {a, b, c}) {
      t->position();
      t->rotation();
      t->lossyScale();
    }
  }
  Engine engine;
  Transform* a = nullptr;
  Transform* b = nullptr;
  Transform* c = nullptr;
};

struct ChangeCase {
  const char* name;
  std::function<void(Transform* a, Transform* b)> change;
  Vector3 childPos;       // b
  Vector3 grandchildPos;  // c
};

TEST_F(TransformCacheTest, AnAncestorChangedAfterAReadGivesTheDescendantsTheirNewWorldValues) {
  const std::vector<ChangeCase> cases = {
      {"root moved", [](Transform* r, Transform*) { r->setPosition({0, 5, 0}); }, {2, 5, 0}, {2, 6, 0}},
      {"root moved locally", [](Transform* r, Transform*) { r->setLocalPosition({1, 1, 0}); }, {3, 1, 0}, {3, 2, 0}},
      {"root translated", [](Transform* r, Transform*) { r->Translate({-10, 0, 0}); }, {2, 0, 0}, {2, 1, 0}},
      {"root turned", [](Transform* r, Transform*) { r->setAngleZ(90); }, {10, 2, 0}, {9, 2, 0}},
      {"root turned locally", [](Transform* r, Transform*) { r->setLocalRotation(Quaternion::AngleZ(180)); },
       {8, 0, 0}, {8, -1, 0}},
      {"root scaled", [](Transform* r, Transform*) { r->setLocalScale({2, 3, 1}); }, {14, 0, 0}, {14, 3, 0}},
      {"middle moved", [](Transform*, Transform* m) { m->setPosition({0, 0, 0}); }, {0, 0, 0}, {0, 1, 0}},
      {"middle turned", [](Transform*, Transform* m) { m->setRotation(Quaternion::AngleZ(-90)); }, {12, 0, 0},
       {13, 0, 0}},
      {"middle scaled", [](Transform*, Transform* m) { m->setLocalScale({1, 4, 1}); }, {12, 0, 0}, {12, 4, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Engine fresh;
    SetUp();
    k.change(a, b);
    // The grandchild first: its refresh must not rely on a stale parent.
    EXPECT_TRUE(MatchesFresh(c));
    EXPECT_TRUE(MatchesFresh(b));
    EXPECT_NEAR(b->position().x, k.childPos.x, 1e-4f);
    EXPECT_NEAR(b->position().y, k.childPos.y, 1e-4f);
    EXPECT_NEAR(c->position().x, k.grandchildPos.x, 1e-4f);
    EXPECT_NEAR(c->position().y, k.grandchildPos.y, 1e-4f);
  }
}

TEST_F(TransformCacheTest, ReparentingMovesTheSubtreeOrKeepsItsPlace) {
  Transform* d = GameObject::Create("d")->transform();
  d->setPosition({0, 100, 0});
  d->setAngleZ(90);
  d->position();

  // Local values kept: the subtree moves with its new parent.
  b->SetParent(d, false);
  EXPECT_TRUE(MatchesFresh(c));
  EXPECT_TRUE(MatchesFresh(b));
  EXPECT_NEAR(b->position().y, 102, 1e-4f);
  EXPECT_NEAR(c->position().x, -1, 1e-4f);

  // World values kept: the place stays, and later moves of the new parent carry it.
  Vector3 before = c->position();
  b->SetParent(a, true);
  EXPECT_NEAR(c->position().x, before.x, 1e-4f);
  EXPECT_NEAR(c->position().y, before.y, 1e-4f);
  a->Translate({1, 0, 0});
  EXPECT_TRUE(MatchesFresh(c));
  EXPECT_NEAR(c->position().x, before.x + 1, 1e-4f);

  // To the root: the world value becomes the local one.
  c->SetParent(nullptr, false);
  EXPECT_TRUE(SameBits(c->position(), c->localPosition()));
  a->Translate({5, 0, 0});
  EXPECT_TRUE(SameBits(c->position(), c->localPosition()));
}

TEST_F(TransformCacheTest, AChildCreatedUnderAMovedParentStartsFromItsParentsPlace) {
  a->setPosition({-3, 4, 0});
  Transform* d = GameObject::Create("d", c)->transform();
  EXPECT_TRUE(MatchesFresh(d));
  EXPECT_NEAR(d->position().x, -1, 1e-4f);
  EXPECT_NEAR(d->position().y, 5, 1e-4f);
}

// Random changes and random reads on a small forest: after every step every
// transform must read what a fresh computation gives.
TEST(TransformCache, RandomChangesAndReadsNeverLeaveAStaleValue) {
  eng::Log::SetEcho(false);
  Engine engine;
  eng::Random::InitState(5);
  std::vector<Transform*> ts;
  for (int i = 0; i < 8; ++i) ts.push_back(GameObject::Create("t" + std::to_string(i))->transform());
  auto pick = [&] { return ts[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(ts.size())))]; };
  auto value = [] { return eng::Random::Range(-5.0f, 5.0f); };
  for (int step = 0; step < 5000; ++step) {
    Transform* t = pick();
    switch (eng::Random::Range(0, 8)) {
      case 0: t->setLocalPosition({value(), value(), 0}); break;
      case 1: t->setPosition({value(), value(), value()}); break;
      case 2: t->setAngleZ(value() * 30); break;
      case 3: t->setLocalRotation(Quaternion::AngleZ(value() * 30)); break;
      case 4: t->setLocalScale({value(), 1 + value() * 0.1f, 1}); break;
      case 5: t->Translate({value(), value(), 0}); break;
      case 6: t->SetParent(eng::Random::Range(0, 4) == 0 ? nullptr : pick(), eng::Random::Range(0, 2) == 0); break;
      default: break;  // a read only
    }
    // Reads of one kind of value on a few transforms, so that every mix of
    // fresh and stale values across a tree comes up.
    for (int r = 0; r < 3; ++r) {
      Transform* u = pick();
      switch (eng::Random::Range(0, 3)) {
        case 0: ASSERT_TRUE(SameBits(u->position(), FreshPosition(u))) << "step " << step; break;
        case 1: ASSERT_TRUE(SameBits(u->rotation(), FreshRotation(u))) << "step " << step; break;
        default: ASSERT_TRUE(SameBits(u->lossyScale(), FreshScale(u))) << "step " << step; break;
      }
    }
    if (step % 100 == 99) {
      for (Transform* u : ts) ASSERT_TRUE(MatchesFresh(u)) << "after step " << step;
    }
  }
}

TEST_F(TransformCacheTest, TheWorldVersionMovesOnOnlyWhenTheWorldTransformMayHaveChanged) {
  const auto cv = c->worldVersion();
  const auto av = a->worldVersion();
  c->position();
  EXPECT_EQ(c->worldVersion(), cv);

  // A sibling branch or a transform below does not move c.
  Transform* other = GameObject::Create("other", a)->transform();
  other->setPosition({7, 7, 0});
  Transform* below = GameObject::Create("below", c)->transform();
  below->setLocalPosition({1, 0, 0});
  EXPECT_EQ(c->worldVersion(), cv);
  EXPECT_EQ(a->worldVersion(), av);

  // An ancestor's change does, even one two levels up.
  a->setLocalScale({2, 2, 2});
  EXPECT_NE(c->worldVersion(), cv);
  EXPECT_NE(a->worldVersion(), av);

  // Once read again, the version holds until the next change.
  c->position();
  const auto read = c->worldVersion();
  EXPECT_EQ(c->worldVersion(), read);
  b->SetParent(nullptr);
  EXPECT_NE(c->worldVersion(), read);
}

}  // namespace
