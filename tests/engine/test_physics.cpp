// Trigger physics: contacts and their callback order, exits when a collider
// leaves, the broad phase against brute force, queries, static colliders,
// and pointer events on world colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

using namespace eng;

namespace {

constexpr float kDt = 0.25f;  // one fixed step per frame, exact in binary

// Writes every physics and pointer callback as "self event other".
class Recorder : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string label;
  std::function<void(Collider2D*)> onEnter;
  bool triggers = true;  // off: only pointer calls are written

  const std::string& me() const { return label.empty() ? gameObject()->name() : label; }
  void OnTriggerEnter2D(Collider2D* o) override {
    if (triggers) log->push_back(me() + " enter " + o->gameObject()->name());
    if (onEnter) onEnter(o);
  }
  void OnTriggerStay2D(Collider2D* o) override {
    if (triggers) log->push_back(me() + " stay " + o->gameObject()->name());
  }
  void OnTriggerExit2D(Collider2D* o) override {
    if (triggers) log->push_back(me() + " exit " + o->gameObject()->name());
  }
  void OnMouseDown() override { log->push_back(me() + " down"); }
  void OnMouseUp() override { log->push_back(me() + " up"); }
  void OnMouseUpAsButton() override { log->push_back(me() + " click"); }
  void OnMouseEnter() override { log->push_back(me() + " mouse-enter"); }
  void OnMouseExit() override { log->push_back(me() + " mouse-exit"); }
  void OnMouseDrag() override { log->push_back(me() + " drag"); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { engine.time().fixedDeltaTime = kDt; }

  GameObject* Circle(const std::string& name, Vector2 at, float radius = 0.5f, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setPosition({at.x, at.y, 0});
    go->AddComponent<CircleCollider2D>()->radius = radius;
    Recorder* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->triggers = logTriggers;
    return go;
  }
  GameObject* Box(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->size = size;
    Recorder* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->triggers = logTriggers;
    return go;
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  LogCapture capture;
  Engine engine;
  std::vector<std::string> log;
  bool logTriggers = true;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, ContactEntersStaysAndExitsOnBothSidesLowerIdFirst) {
  GameObject* a = Circle("A", {0, 0});
  GameObject* b = Circle("B", {5, 0});
  Step();
  EXPECT_TRUE(Take().empty());

  b->transform()->setPosition({0.9f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
  Step(2);
  EXPECT_EQ(Take(), (Lines{"A stay B", "B stay A", "A stay B", "B stay A"}));
  EXPECT_TRUE(Physics2D::Get().AreTouching(a->GetComponent<Collider2D>(), b->GetComponent<Collider2D>()));

  // Touching edges still count; a hair beyond does not.
  b->transform()->setPosition({1.0f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A stay B", "B stay A"}));
  b->transform()->setPosition({1.01f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Physics2D::Get().contactCount(), 0u);
}

TEST_F(PhysicsTest, OneStepDeliversExitsThenEntersThenStaysEachInPairOrder) {
  GameObject* a = Circle("A", {0, 0});
  a->AddComponent<Recorder>()->log = &log;  // a second behaviour on A hears it after the first
  a->GetComponents<Recorder>()[1]->label = "A2";
  Circle("B", {0.6f, 0});
  GameObject* c = Circle("C", {20, 0});
  GameObject* d = Circle("D", {20.6f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter B", "A2 enter B", "B enter A", "C enter D", "D enter C"}));

  d->transform()->setPosition({40, 0, 0});
  Circle("E", {0.3f, 0.3f});
  (void)c;
  Step();
  EXPECT_EQ(Take(), (Lines{// exits
                           "C exit D", "D exit C",
                           // enters, pair (A,E) before (B,E)
                           "A enter E", "A2 enter E", "E enter A", "B enter E", "E enter B",
                           // stays
                           "A stay B", "A2 stay B", "B stay A"}));
}

// Every way a collider can leave ends its contacts at once, on both sides,
// and a later step sends nothing more about the pair.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject* leaving)> leave;
  bool exitBeforeFrameEnds;  // false: the exit comes when the frame carries the destroy out
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ExitsGoToBothSidesWhenTheColliderLeaves) {
  Circle("stay", {0, 0});
  GameObject* leaving = Circle("leaving", {0.5f, 0});
  Step();
  Take();

  GetParam().leave(leaving);
  if (GetParam().exitBeforeFrameEnds) {
    EXPECT_EQ(Take(), (Lines{"stay exit leaving", "leaving exit stay"}));
    Step();
  } else {
    // Destroyed colliders live to the end of the frame: a last stay, then the exits.
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Lines{"stay stay leaving", "leaving stay stay", "stay exit leaving", "leaving exit stay"}));
  }
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Physics2D::Get().contactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderSwitchedOff", [](GameObject* g) { g->GetComponent<Collider2D>()->setEnabled(false); }, true},
        LeaveCase{"ObjectDeactivated", [](GameObject* g) { g->SetActive(false); }, true},
        LeaveCase{"ParentDeactivated",
                  [](GameObject* g) {
                    // Re-parent under a holder first, keeping the world position, then switch the holder off.
                    GameObject* holder = GameObject::Create("holder");
                    holder->transform()->setPosition({50, 50, 0});
                    g->transform()->SetParent(holder->transform());
                    holder->SetActive(false);
                  },
                  true},
        LeaveCase{"ObjectDestroyed", [](GameObject* g) { Destroy(g); }, false},
        LeaveCase{"ColliderDestroyed", [](GameObject* g) { Destroy(g->GetComponent<Collider2D>()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AColliderSwitchedBackOnEntersAgainAtTheNextStep) {
  Circle("A", {0, 0});
  GameObject* b = Circle("B", {0.5f, 0});
  Step();
  Take();
  b->SetActive(false);
  b->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
  Step();
  // B registered again with a new id, so it now comes after A as before.
  EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, ExitsOnLeavingArriveWhilePausedButNoStepRuns) {
  Circle("A", {0, 0});
  GameObject* b = Circle("B", {0.5f, 0});
  Step();
  Take();
  Time::setTimeScale(0);
  Step(3);
  EXPECT_TRUE(Take().empty());  // no fixed steps at time scale 0
  b->GetComponent<Collider2D>()->setEnabled(false);
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
}

TEST_F(PhysicsTest, SwitchingTheOtherOffInsideEnterGivesOneExitAndNoStay) {
  GameObject* a = Circle("A", {0, 0});
  GameObject* b = Circle("B", {0.5f, 0});
  GameObject* c = Circle("C", {-0.5f, 0});
  // A switches off every collider it meets.
  a->GetComponent<Recorder>()->onEnter = [](Collider2D* o) { o->gameObject()->SetActive(false); };
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter B", "A exit B", "B exit A", "A enter C", "A exit C", "C exit A"}));
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(c->activeSelf());
}

TEST_F(PhysicsTest, ContactsGoOnAsStaysWhenManyOthersLeaveAndTheBodiesAreRenumbered) {
  // Enough colliders leave between two steps that the physics packs its
  // storage; the pairs still in contact must come out as stays of the same
  // colliders, not as exits and enters of whatever took their places.
  std::vector<GameObject*> far;
  for (int i = 0; i < 150; ++i) far.push_back(Circle("far" + std::to_string(i), {100.0f + 3 * i, 0}));
  Circle("A", {0, 0});
  Circle("B", {0.5f, 0});
  Circle("C", {40, 0});
  Circle("D", {40.5f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A", "C enter D", "D enter C"}));
  for (GameObject* go : far) go->SetActive(false);
  Step();
  EXPECT_EQ(Take(), (Lines{"A stay B", "B stay A", "C stay D", "D stay C"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"A stay B", "B stay A", "C stay D", "D stay C"}));
}

TEST_F(PhysicsTest, CollidersMadeInsideACallbackJoinAtTheNextStep) {
  GameObject* a = Circle("A", {0, 0});
  Circle("B", {0.5f, 0});
  int made = 0;
  // Many new colliders at once move the physics' storage while it dispatches.
  a->GetComponent<Recorder>()->onEnter = [&](Collider2D*) {
    for (int i = 0; i < 64; ++i, ++made) Circle("new" + std::to_string(made), {100.0f + 3 * made, 0});
  };
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
  a->GetComponent<Recorder>()->onEnter = nullptr;
  Circle("late", {-0.6f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter late", "late enter A", "A stay B", "B stay A"}));
  EXPECT_EQ(Physics2D::Get().colliderCount(), 67u);
}

TEST_F(PhysicsTest, TagsOfTheOtherColliderCanBeCompared) {
  GameObject* ant = Circle("ant", {0, 0});
  GameObject* food = Circle("food", {0.2f, 0});
  food->setTag("f1");
  std::vector<std::string> tags;
  ant->GetComponent<Recorder>()->onEnter = [&](Collider2D* o) {
    tags.push_back(o->CompareTag("f1") ? "f1" : "other");
  };
  Step();
  EXPECT_EQ(tags, (std::vector<std::string>{"f1"}));
}

TEST_F(PhysicsTest, PartsOfOneBodyNeverTouchButSiblingsDo) {
  GameObject* holder = GameObject::Create("holder");
  GameObject* ant = Circle("ant", {0, 0}, 0.5f, holder->transform());
  Circle("sight", {0, 0}, 1.0f, ant->transform());
  Circle("other", {0.2f, 0}, 0.5f, holder->transform());
  Step();
  // sight sees its sibling ant "other"; ant and its own sight never meet.
  EXPECT_EQ(Take(), (Lines{"ant enter other", "other enter ant", "sight enter other", "other enter sight"}));
}

TEST_F(PhysicsTest, ShapesFollowOffsetScaleAndRotation) {
  // A box 4 x 0.2 turned by 90 degrees stands upright.
  GameObject* bar = Box("bar", {0, 0}, {4, 0.2f});
  bar->transform()->setAngleZ(90);
  Circle("above", {0, 1.8f}, 0.1f);
  Circle("beside", {1.8f, 0}, 0.1f);
  // A circle with an offset, on a scaled object.
  GameObject* ring = Circle("ring", {10, 0}, 0.5f);
  ring->GetComponent<Collider2D>()->offset = {2, 0};
  ring->transform()->setLocalScale({2, 1, 1});  // centre at 10 + 2*2, radius 0.5*2
  Circle("near", {15, 0}, 0.1f);
  Step();
  EXPECT_EQ(Take(), (Lines{"bar enter above", "above enter bar", "ring enter near", "near enter ring"}));
  Bounds b = bar->GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(b.size().x, 0.2f, 1e-4f);
  EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
}

// The broad phase with every `staticEvery`-th collider static (0: none).
class BroadPhaseTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(BroadPhaseTest, TheGridFindsExactlyThePairsBruteForceFinds) {
  const int staticEvery = GetParam();
  // Many small colliders, some boxes, and a few spanning many grid cells.
  Random::InitState(7);
  std::vector<Collider2D*> all;
  for (int i = 0; i < 400; ++i) {
    GameObject* go = GameObject::Create("c" + std::to_string(i));
    go->transform()->setPosition({Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), 0});
    if (i % 3 == 0) {
      auto* box = go->AddComponent<BoxCollider2D>();
      box->size = {Random::Range(0.1f, 2.0f), Random::Range(0.1f, 2.0f)};
      go->transform()->setAngleZ(Random::Range(0.0f, 360.0f));
      all.push_back(box);
    } else {
      auto* c = go->AddComponent<CircleCollider2D>();
      c->radius = i % 50 == 1 ? Random::Range(3.0f, 8.0f) : Random::Range(0.05f, 1.0f);
      all.push_back(c);
    }
    all.back()->isStatic = staticEvery > 0 && i % staticEvery == 0;
  }
  Physics2D::Get().setCellSize(0.75f);
  auto check = [&](std::size_t& expected) {
    expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        bool overlap = all[i]->worldShape().Overlaps(all[j]->worldShape()) && !(all[i]->isStatic && all[j]->isStatic);
        expected += overlap;
        ASSERT_EQ(Physics2D::Get().AreTouching(all[i], all[j]), overlap) << i << " " << j;
      }
    EXPECT_EQ(Physics2D::Get().contactCount(), expected);
  };
  Step();
  std::size_t expected = 0;
  check(expected);
  EXPECT_GT(expected, 50u);

  // Every other moving collider moves a little, some across grid cells; the
  // rest stand still and keep what they touch.
  for (std::size_t i = 0; i < all.size(); i += 2) {
    if (all[i]->isStatic) continue;
    Transform* t = all[i]->transform();
    t->setPosition(t->position() + Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0));
  }
  Step();
  check(expected);
  EXPECT_GT(expected, 50u);
}

TEST_P(BroadPhaseTest, QueriesFindExactlyWhatTheShapesCover) {
  const int staticEvery = GetParam();
  Random::InitState(3);
  std::vector<Collider2D*> all;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->setLocalScale({1.5f, 0.5f, 1});
  parent->transform()->setAngleZ(30);
  for (int i = 0; i < 150; ++i) {
    GameObject* go = GameObject::Create("q" + std::to_string(i), i % 4 == 0 ? parent->transform() : nullptr);
    go->transform()->setPosition({Random::Range(-6.0f, 6.0f), Random::Range(-6.0f, 6.0f), 0});
    go->transform()->setLocalScale({Random::Range(-2.0f, 2.0f), Random::Range(0.2f, 2.0f), 1});
    go->transform()->setAngleZ(Random::Range(0.0f, 360.0f));
    Collider2D* c = i % 2 ? static_cast<Collider2D*>(go->AddComponent<BoxCollider2D>())
                          : static_cast<Collider2D*>(go->AddComponent<CircleCollider2D>());
    if (auto* box = dynamic_cast<BoxCollider2D*>(c)) box->size = {Random::Range(0.1f, 1.5f), Random::Range(0.1f, 1.5f)};
    c->offset = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    c->isStatic = staticEvery > 0 && i % staticEvery == 0;
    if (i % 3 == 1) {  // some nearer the camera, so the order is by depth first
      Vector3 at = go->transform()->position();
      go->transform()->setPosition({at.x, at.y, -1});
    }
    all.push_back(c);
  }
  // Nearest first, then by registration.
  auto ordered = [](std::vector<Collider2D*> cs) {
    std::sort(cs.begin(), cs.end(), [](Collider2D* a, Collider2D* b) {
      float za = a->worldShape().depth, zb = b->worldShape().depth;
      return za != zb ? za < zb : a->physicsId() < b->physicsId();
    });
    return cs;
  };
  // Before the first step and after it.
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 300; ++k) {
      Vector2 p{Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f)};
      float r = Random::Range(0.0f, 1.0f);
      WorldShape2D probe;
      probe.valid = true;
      probe.center = p;
      probe.radius = r;
      probe.minX = p.x - r, probe.maxX = p.x + r, probe.minY = p.y - r, probe.maxY = p.y + r;
      std::vector<Collider2D*> atPoint, inCircle;
      for (Collider2D* c : all) {
        if (c->worldShape().Contains(p)) atPoint.push_back(c);
        if (probe.Overlaps(c->worldShape())) inCircle.push_back(c);
      }
      ASSERT_EQ(Physics2D::Get().CollidersAt(p), ordered(atPoint)) << k;
      ASSERT_EQ(Physics2D::OverlapCircleAll(p, r), ordered(inCircle)) << k;
    }
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(Statics, BroadPhaseTest, ::testing::Values(0, 2, 3),
                         [](const auto& info) { return "StaticEvery" + std::to_string(info.param); });

TEST_F(PhysicsTest, OverlapPointPicksTheLowestZAndHonoursMaskAndTriggerSwitch) {
  GameObject* back = Circle("back", {0, 0}, 1);
  back->transform()->setPosition({0, 0, 5});
  GameObject* front = Box("front", {0.5f, 0}, {1, 1});
  front->transform()->setPosition({0.5f, 0, -2});
  front->setLayer(8);

  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0})->gameObject(), front);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0})->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, ~(1 << 8))->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);

  // With trigger hits off, only colliders not marked as triggers answer.
  front->GetComponent<Collider2D>()->isTrigger = false;
  Physics2D::setQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0})->gameObject(), front);
  Physics2D::setQueriesHitTriggers(true);

  // Switched-off colliders are not found.
  front->GetComponent<Collider2D>()->setEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0})->gameObject(), back);
}

TEST_F(PhysicsTest, OverlapCircleAllSeesCurrentPositionsWithoutAStep) {
  GameObject* a = Circle("a", {0, 0}, 0.5f);
  Circle("b", {2, 0}, 0.5f);
  Box("c", {-2, 0}, {1, 1});
  auto names = [](const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name());
    return out;
  };
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.5f)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.0f)), (std::vector<std::string>{"a"}));
  a->transform()->setPosition({30, 0, 0});
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1.0f).empty());
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({31, 0}, 0.6f)), (std::vector<std::string>{"a"}));
}

TEST_F(PhysicsTest, NonFiniteInputTouchesNothing) {
  GameObject* a = Circle("a", {0, 0});
  Circle("b", {0, 0});
  a->transform()->setPosition({NAN, 0, 0});
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Physics2D::OverlapPoint({NAN, NAN}), nullptr);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, INFINITY).empty());
}

// --- static colliders ---------------------------------------------------------------

class StaticTest : public PhysicsTest {
 protected:
  // Marked after it is added and switched on, as a level's set-up does.
  GameObject* Sensor(const std::string& name, Vector2 at, Vector2 size = {1, 1}, bool isStatic = true) {
    GameObject* go = Box(name, at, size);
    go->GetComponent<Collider2D>()->isStatic = isStatic;
    return go;
  }
  static void MoveTo(GameObject* go, Vector2 at) { go->transform()->setPosition({at.x, at.y, 0}); }
};

class StaticOrderTest : public StaticTest, public ::testing::WithParamInterface<bool> {};

// Marking the sensors static changes none of the callbacks or their order.
TEST_P(StaticOrderTest, SensorsAndMovingCollidersEnterStayAndExitInTheDocumentedOrder) {
  const bool isStatic = GetParam();
  Sensor("S1", {0, 0}, {1, 1}, isStatic);  // id 1
  GameObject* a = Circle("A", {0, 0}, 0.25f);  // id 2
  Sensor("S2", {3, 0}, {1, 1}, isStatic);  // id 3
  GameObject* b = Circle("B", {10, 0}, 0.25f);  // id 4
  Step();
  EXPECT_EQ(Take(), (Lines{"S1 enter A", "A enter S1"}));

  MoveTo(a, {3, 0});
  MoveTo(b, {0.2f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"S1 exit A", "A exit S1", "S1 enter B", "B enter S1", "A enter S2", "S2 enter A"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"S1 stay B", "B stay S1", "A stay S2", "S2 stay A"}));

  MoveTo(b, {10, 0});
  MoveTo(a, {3.6f, 0.6f});  // moved, and still touching the corner
  Step();
  EXPECT_EQ(Take(), (Lines{"S1 exit B", "B exit S1", "A stay S2", "S2 stay A"}));
  EXPECT_EQ(Physics2D::Get().contactCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sensors, StaticOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Static" : "Moving"; });

TEST_F(StaticTest, TwoStaticCollidersNeverTouchEachOther) {
  GameObject* s1 = Sensor("S1", {0, 0}, {2, 2});
  GameObject* s2 = Sensor("S2", {0.5f, 0}, {2, 2});
  Sensor("S3", {-0.5f, 0}, {2, 2}, false);  // a moving box on both
  Circle("M", {0.2f, 0}, 0.2f);
  Step(2);
  EXPECT_EQ(Take(), (Lines{"S1 enter S3", "S3 enter S1", "S1 enter M", "M enter S1", "S2 enter S3", "S3 enter S2",
                           "S2 enter M", "M enter S2", "S3 enter M", "M enter S3",
                           // the next step
                           "S1 stay S3", "S3 stay S1", "S1 stay M", "M stay S1", "S2 stay S3", "S3 stay S2",
                           "S2 stay M", "M stay S2", "S3 stay M", "M stay S3"}));
  EXPECT_FALSE(Physics2D::Get().AreTouching(s1->GetComponent<Collider2D>(), s2->GetComponent<Collider2D>()));
  EXPECT_EQ(Physics2D::Get().contactCount(), 5u);
}

TEST_F(StaticTest, AMovingColliderThatStopsKeepsItsStaysUntilItMovesAway) {
  Sensor("S", {0, 0});
  GameObject* m = Circle("M", {3, 0}, 0.25f);
  Step();
  MoveTo(m, {0.3f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"S enter M", "M enter S"}));
  Step(3);  // standing still
  EXPECT_EQ(Take(), (Lines{"S stay M", "M stay S", "S stay M", "M stay S", "S stay M", "M stay S"}));
  MoveTo(m, {0.6f, 0});  // moves within the sensor
  Step();
  EXPECT_EQ(Take(), (Lines{"S stay M", "M stay S"}));
  MoveTo(m, {0.8f, 0});  // 0.05 beyond its edge
  Step();
  EXPECT_EQ(Take(), (Lines{"S exit M", "M exit S"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(StaticTest, AStaticKeepsItsShapeUntilRefreshed) {
  GameObject* s = Sensor("S", {0, 0});
  GameObject* m = Circle("M", {0, 0}, 0.25f);
  Step();
  EXPECT_EQ(Take(), (Lines{"S enter M", "M enter S"}));

  // Moved without a refresh, it still stands where it joined, for contacts
  // and for queries alike.
  MoveTo(s, {5, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"S stay M", "M stay S"}));
  MoveTo(m, {0.1f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"S stay M", "M stay S"}));
  EXPECT_EQ(Physics2D::Get().CollidersAt({-0.4f, 0}), (std::vector<Collider2D*>{s->GetComponent<Collider2D>()}));
  EXPECT_TRUE(Physics2D::Get().CollidersAt({5, 0}).empty());

  // Refreshed: it is found where it is now and leaves the collider that stands still.
  s->GetComponent<Collider2D>()->RefreshShape();
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), s->GetComponent<Collider2D>());
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_EQ(Take(), (Lines{"S exit M", "M exit S"}));
  // Brought back over the still collider, it enters at the next step, keeping its id.
  const uint32_t id = s->GetComponent<Collider2D>()->physicsId();
  MoveTo(s, {0.5f, 0});
  s->GetComponent<Collider2D>()->RefreshShape();
  Step();
  EXPECT_EQ(Take(), (Lines{"S enter M", "M enter S"}));
  EXPECT_EQ(s->GetComponent<Collider2D>()->physicsId(), id);
}

TEST_F(StaticTest, AStaticJoiningBesideAStillColliderEntersAtTheNextStep) {
  Circle("M", {0, 0}, 0.25f);
  Step(2);
  Sensor("S", {0.5f, 0});
  Sensor("far", {9, 9});
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_EQ(Take(), (Lines{"M enter S", "S enter M"}));
}

class StaticLeaveTest : public StaticTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(StaticLeaveTest, AStaticLeavingMidContactSendsItsExitsAtOnce) {
  Circle("M1", {-0.4f, 0}, 0.25f);
  GameObject* s = Sensor("S", {0, 0});
  Circle("M2", {0.4f, 0}, 0.25f);
  Step();
  Take();
  GetParam().leave(s);
  // By the other's id, each pair lower id first.
  Lines exits{"M1 exit S", "S exit M1", "S exit M2", "M2 exit S"};
  if (GetParam().exitBeforeFrameEnds) {
    EXPECT_EQ(Take(), exits);
    Step();
  } else {
    EXPECT_TRUE(Take().empty());
    Step();
    Lines expected{"M1 stay S", "S stay M1", "S stay M2", "M2 stay S"};
    expected.insert(expected.end(), exits.begin(), exits.end());
    EXPECT_EQ(Take(), expected);
  }
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Physics2D::Get().contactCount(), 0u);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.45f}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StaticLeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderSwitchedOff", [](GameObject* g) { g->GetComponent<Collider2D>()->setEnabled(false); }, true},
        LeaveCase{"ObjectDeactivated", [](GameObject* g) { g->SetActive(false); }, true},
        LeaveCase{"ObjectDestroyed", [](GameObject* g) { Destroy(g); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticTest, QueriesSeeStaticAndMovingCollidersByDepthThenId) {
  GameObject* s1 = Sensor("S1", {0, 0}, {2, 2});
  GameObject* m1 = Circle("M1", {0.5f, 0}, 1);
  GameObject* s2 = Sensor("S2", {0.5f, 0.5f}, {1, 1});
  GameObject* m2 = Circle("M2", {0, 0.5f}, 1);
  s2->transform()->setPosition({0.5f, 0.5f, -1});  // nearest the camera
  m2->transform()->setPosition({0, 0.5f, 2});      // farthest
  auto* c1 = s1->GetComponent<Collider2D>();
  auto* c2 = m1->GetComponent<Collider2D>();
  auto* c3 = s2->GetComponent<Collider2D>();
  auto* c4 = m2->GetComponent<Collider2D>();
  using Cs = std::vector<Collider2D*>;
  // Before the first step (the statics take their shapes now) and after it.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Physics2D::Get().CollidersAt({0.4f, 0.4f}), (Cs{c3, c1, c2, c4})) << round;
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), c3) << round;
    EXPECT_EQ(Physics2D::OverlapCircleAll({-0.6f, -0.2f}, 0.2f), (Cs{c1, c2, c4})) << round;
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 3}, 40), (Cs{c3, c1, c2, c4})) << round;
    Step();
  }
  // Masks and the trigger switch apply to statics too.
  s2->setLayer(8);
  EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}, ~(1 << 8)), c1);
  c1->isTrigger = false;
  Physics2D::setQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Get().CollidersAt({0.4f, 0.4f}), (Cs{c1}));
  Physics2D::setQueriesHitTriggers(true);
  // A moving one is found where it stands now, without a step.
  MoveTo(m1, {20, 20});
  EXPECT_EQ(Physics2D::Get().CollidersAt({20, 20}), (Cs{c2}));
}

TEST_F(StaticTest, HugeStaticsAndBrokenShapesAreHandled) {
  Physics2D::Get().setCellSize(0.1f);
  // A static room spanning thousands of cells, a sight circle spanning
  // hundreds, and a static whose transform gave no finite position.
  Sensor("room", {0, 0}, {6, 6});
  GameObject* sight = Circle("sight", {20, 0}, 1.5f);
  Circle("ant", {2.9f, 0.5f}, 0.05f);
  GameObject* broken = Sensor("broken", {0, 0});
  broken->transform()->setPosition({NAN, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"room enter ant", "ant enter room"}));
  MoveTo(sight, {4, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"room enter sight", "sight enter room", "sight enter ant", "ant enter sight",
                           "room stay ant", "ant stay room"}));
  EXPECT_EQ(Physics2D::OverlapPoint({-2.9f, -2.9f})->gameObject()->name(), "room");
  EXPECT_EQ(Physics2D::OverlapCircleAll({-10, -10}, 1).size(), 0u);
  // Cells made coarser: the grids are rebuilt and the contacts carry on.
  Physics2D::Get().setCellSize(2.0f);
  Step();
  EXPECT_EQ(Take(), (Lines{"room stay sight", "sight stay room", "room stay ant", "ant stay room", "sight stay ant",
                           "ant stay sight"}));
  EXPECT_EQ(Physics2D::OverlapPoint({-2.9f, 2.9f})->gameObject()->name(), "room");
}

// A small nest run twice, once with its sensors static: ants walking over the
// sensors, standing still, switched off and on, one losing its position for a
// while, a wide sight circle, sensors switched off and on (and with them the
// physics' storage compacted), a large static room, and the grid's cell size
// changed midway. The callbacks must be the same, in the same order.
Lines RunNest(bool sensorsStatic, float cellSize) {
  Engine engine;
  engine.time().fixedDeltaTime = kDt;
  Physics2D::Get().setCellSize(cellSize);
  Lines log;
  auto record = [&](GameObject* go) {
    Recorder* r = go->AddComponent<Recorder>();
    r->log = &log;
  };
  std::vector<GameObject*> sensors, ants;
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 10; ++y) {
      GameObject* go = GameObject::Create("s" + std::to_string(x) + "," + std::to_string(y));
      go->transform()->setPosition({0.32f * x, 0.28f * y, 5});
      auto* box = go->AddComponent<BoxCollider2D>();
      box->size = {0.32f * 0.96f, 0.28f * 0.96f};
      box->isStatic = sensorsStatic;
      record(go);
      sensors.push_back(go);
    }
  GameObject* room = GameObject::Create("room");
  room->transform()->setPosition({8, 1.5f, 5});
  auto* roomBox = room->AddComponent<BoxCollider2D>();
  roomBox->size = {7, 3};
  roomBox->isStatic = sensorsStatic;
  record(room);
  Random::InitState(5);
  for (int i = 0; i < 24; ++i) {
    GameObject* go = GameObject::Create("ant" + std::to_string(i));
    go->transform()->setPosition({Random::Range(-0.5f, 11.0f), Random::Range(-0.5f, 3.2f), 0});
    go->AddComponent<CircleCollider2D>()->radius = i == 0 ? 1.2f : Random::Range(0.03f, 0.15f);
    record(go);
    ants.push_back(go);
  }
  for (int frame = 0; frame < 90; ++frame) {
    for (std::size_t i = 0; i < ants.size(); ++i) {
      if (Random::value() < 0.4f) continue;  // stands still
      Vector3 p = ants[i]->transform()->position();
      if (!std::isfinite(p.x)) continue;
      ants[i]->transform()->setPosition(p + Vector3(Random::Range(-0.2f, 0.2f), Random::Range(-0.15f, 0.15f), 0));
    }
    if (frame == 20) ants[3]->transform()->setPosition({NAN, 0, 0});
    if (frame == 26) ants[3]->transform()->setPosition({1, 1, 0});
    if (frame % 7 == 0) ants[frame % ants.size()]->SetActive(false);
    if (frame % 7 == 3) ants[(frame - 3) % ants.size()]->SetActive(true);
    for (int k = 0; k < 5; ++k) {
      GameObject* s = sensors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sensors.size())))];
      s->SetActive(!s->activeSelf());
    }
    if (frame == 45) Physics2D::Get().setCellSize(cellSize * 1.7f);
    engine.RunFrames(1, kDt);
  }
  return log;
}

TEST(StaticNest, MarkingStillSensorsStaticChangesNoCallback) {
  LogCapture capture;
  for (float cellSize : {1.0f, 0.15f}) {
    Lines moving = RunNest(false, cellSize);
    Lines still = RunNest(true, cellSize);
    EXPECT_GT(moving.size(), 2000u) << cellSize;
    EXPECT_GT(std::count_if(moving.begin(), moving.end(),
                            [](const std::string& l) { return l.find(" stay s") != std::string::npos; }),
              200)
        << cellSize;
    ASSERT_EQ(moving.size(), still.size()) << cellSize;
    for (std::size_t i = 0; i < moving.size(); ++i) ASSERT_EQ(moving[i], still[i]) << cellSize << " line " << i;
  }
}

// --- pointer ----------------------------------------------------------------------

class PointerTest : public PhysicsTest {
 protected:
  PointerTest() { logTriggers = false; }
  WorldPointer& pointer = engine.system<WorldPointer>();
  void At(Vector2 p, bool held) {
    pointer.SetPosition(p);
    pointer.SetHeld(held);
    Step();
  }
};

TEST_F(PointerTest, PressReleaseClickHoverAndDrag) {
  Box("cell", {0, 0}, {1, 1});
  Box("next", {1, 0}, {1, 1});
  At({5, 5}, false);
  EXPECT_TRUE(Take().empty());
  At({0, 0}, false);
  EXPECT_EQ(Take(), (Lines{"cell mouse-enter"}));
  At({0.1f, 0}, true);
  EXPECT_EQ(Take(), (Lines{"cell down"}));
  At({0.2f, 0}, true);
  EXPECT_EQ(Take(), (Lines{"cell drag"}));
  // Dragging over the next cell enters it; the drag stays with the pressed one.
  At({1.0f, 0.1f}, true);
  EXPECT_EQ(Take(), (Lines{"cell drag", "cell mouse-exit", "next mouse-enter"}));
  // Released away from where it was pressed: up, but no click.
  At({1.0f, 0.1f}, false);
  EXPECT_EQ(Take(), (Lines{"cell up"}));
  // Press and release on the same collider: a click.
  At({1.0f, 0}, true);
  At({1.0f, 0}, false);
  EXPECT_EQ(Take(), (Lines{"next down", "next up", "next click"}));
}

TEST_F(PointerTest, TheInterfaceBlocksWorldObjects) {
  Box("cell", {0, 0}, {1, 1});
  At({0, 0}, false);
  EXPECT_EQ(Take(), (Lines{"cell mouse-enter"}));
  pointer.SetOverUI(true);
  At({0, 0}, true);
  EXPECT_EQ(Take(), (Lines{"cell mouse-exit"}));  // no press reaches the cell
  At({0, 0}, false);
  EXPECT_TRUE(Take().empty());
  pointer.SetOverUI(false);
  At({0, 0}, false);
  EXPECT_EQ(Take(), (Lines{"cell mouse-enter"}));
  // A pointer that went away (finger lifted) hovers nothing.
  pointer.SetPresent(false);
  Step();
  EXPECT_EQ(Take(), (Lines{"cell mouse-exit"}));
}

TEST_F(PointerTest, TheTopmostColliderTakesThePressByDepthThenSorting) {
  GameObject* low = Box("low", {0, 0}, {2, 2});
  GameObject* high = Box("high", {0, 0}, {2, 2});
  low->AddComponent<SpriteRenderer>()->sortingOrder = 5;
  high->AddComponent<SpriteRenderer>()->sortingOrder = 1;
  EXPECT_EQ(pointer.Pick({0, 0})->gameObject(), low);  // same z: higher sorting order on top
  high->transform()->setPosition({0, 0, -1});
  EXPECT_EQ(pointer.Pick({0, 0})->gameObject(), high);  // nearer the camera wins over sorting
  At({0, 0}, true);
  EXPECT_EQ(Take(), (Lines{"high down", "high mouse-enter"}));
}

TEST_F(PointerTest, ThePointerFollowsTheMouseThroughTheMainCamera) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform()->setPosition({10, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 5;
  cam->setPixelSize(1000, 1000);
  auto& input = engine.system<InputSystem>();
  Box("anthill", {12, 1}, {1, 1});  // screen (700, 600) with this camera

  input.QueueMouseButton(0, true, {700, 600});
  Step();
  EXPECT_EQ(Take(), (Lines{"anthill down", "anthill mouse-enter"}));
  input.QueueMouseButton(0, false, {700, 600});
  Step();
  EXPECT_EQ(Take(), (Lines{"anthill up", "anthill click"}));
  input.QueueMouseMove({100, 100});
  Step();
  EXPECT_EQ(Take(), (Lines{"anthill mouse-exit"}));
}

}  // namespace
