// The object model and the frame loop: life cycle, deferred destroy,
// handles, routines, delayed calls, templates and scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace {

using eng::Behaviour;
using eng::Engine;
using eng::GameObject;
using eng::Ref;

// Runs an engine frame by frame and checks which callbacks, routines, timers and scene changes
// happen in which frame. Probes write their life-cycle calls to a shared log that a test empties
// between steps, so each comparison covers just the events since the last look. Creation and
// activation take effect inside the call, while destruction and scene loads wait for a Step. The
// frame time of 1/60 s is not exact in binary, so timing checks allow a margin or stay clear of
// the boundary.
constexpr float kDt = 1.0f / 60.0f;

// Null outside a running test, which makes the probes silent. The fixture points it at its own
// log.
std::vector<std::string>* g_log = nullptr;

// Records every life-cycle call as "<object>:<event>".
class Probe : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Lets a test run code in the middle of a frame, right after this probe's Update has been
  // logged. What the function captures by reference must outlive the last step.
  std::function<void()> onUpdate;

 private:
  void Note(const char* what) {
    if (g_log) g_log->push_back(gameObject()->name() + ":" + what);
  }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    g_log = &log;
  }
  // The log is declared after the engine and so is destroyed before it. Clearing the pointer here
  // keeps a callback made while the engine is torn down from writing to a dead vector.
  void TearDown() override { g_log = nullptr; }
  // Hands over the events so far and leaves the log empty.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  Engine engine;
  std::vector<std::string> log;
};

TEST_F(CoreTest, LifeCycleRunsInOrderAndStartPrecedesFirstUpdate) {
  auto* a = GameObject::Create("a");
  a->AddComponent<Probe>();
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first step.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
}

TEST_F(CoreTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  auto* a = GameObject::Create("a");
  auto* p = a->AddComponent<Probe>();
  bool made = false;
  p->onUpdate = [&] {
    // Without this guard every later Update would create another object.
    if (made) return;
    made = true;
    GameObject::Create("b")->AddComponent<Probe>();
  };
  engine.Step(kDt);
  // The new object wakes up inside a's Update, but gets no Start, Update or LateUpdate in that
  // frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake", "b:OnEnable",
                                              "a:LateUpdate"}));
  engine.Step(kDt);
  // Pending Starts run before the first Update of the frame, so b:Start comes even before
  // a:Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(CoreTest, DisablingStopsUpdatesAndDeactivatingAParentStopsTheTree) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  auto* pc = child->AddComponent<Probe>();
  engine.Step(kDt);
  Take();
  pc->setEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable"}));
  engine.Step(kDt);
  EXPECT_TRUE(Take().empty());
  pc->setEnabled(true);
  // Deactivating the parent disables the child's component but leaves the child's own flag set:
  // activeSelf stays true while activeInHierarchy turns false.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnEnable", "c:OnDisable"}));
  engine.Step(kDt);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  engine.Step(kDt);
  // Start is not repeated when a component is enabled again; it runs once in its life.
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnEnable", "c:Update", "c:LateUpdate"}));
}

TEST_F(CoreTest, AwakeWaitsUntilTheObjectIsFirstActive) {
  auto* go = GameObject::Create("a");
  // The object must be inactive before the component is added, or Awake would run inside
  // AddComponent.
  go->SetActive(false);
  go->AddComponent<Probe>();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
  auto* go = GameObject::Create("a");
  auto* child = GameObject::Create("child", go->transform());
  Ref<GameObject> ref = go;
  Ref<Probe> probe = child->AddComponent<Probe>();
  engine.Step(kDt);
  Take();
  eng::Destroy(go);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  EXPECT_TRUE(go->destroyRequested());
  EXPECT_EQ(GameObject::Find("a"), nullptr);  // but lookups skip it
  engine.Step(kDt);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_EQ(probe.get(), nullptr);
  EXPECT_EQ(engine.objectCount(), 0u);
  // The child goes with its parent, and it gets no Update or LateUpdate in the step that removes
  // it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
}

TEST_F(CoreTest, DestroyedThisFrameStillRunsItsRemainingCallbacksOfTheFrameButNotTheNext) {
  auto* killer = GameObject::Create("k")->AddComponent<Probe>();
  auto* victim = GameObject::Create("v");
  victim->AddComponent<Probe>();
  engine.Step(kDt);
  Take();
  // The killer was created first, so its Update comes before the victim's and the request is in
  // place when the victim's turn would come.
  killer->onUpdate = [&] { eng::Destroy(victim); };
  engine.Step(kDt);
  auto events = Take();
  // Once destroy is requested, the victim takes no further update or late update.
  EXPECT_EQ(events, (std::vector<std::string>{"k:Update", "k:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
}

TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref = go;
  eng::Destroy(go, 0.5f);
  engine.RunFrames(20, kDt);  // 0.33 s
  EXPECT_TRUE(ref);
  eng::Time::setTimeScale(0);
  // At time scale 0 these 60 frames add no game time, so the delay stands still at 0.33 s.
  engine.RunFrames(60, kDt);
  EXPECT_TRUE(ref);
  eng::Time::setTimeScale(1);
  // Twelve more frames make 32 / 60 = 0.53 s of game time, just past the 0.5 s delay.
  engine.RunFrames(12, kDt);
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, ARefToAReusedSlotStaysNull) {
  Ref<GameObject> old = GameObject::Create("old");
  eng::Destroy(old.get());
  engine.Step(kDt);
  auto* fresh = GameObject::Create("fresh");
  EXPECT_FALSE(old);
  // Even if the new object takes the freed place, the old handle must not resolve to it.
  EXPECT_NE(old.get(), fresh);
}

TEST_F(CoreTest, DestroyingOneComponentKeepsTheObject) {
  auto* go = GameObject::Create("a");
  Ref<Probe> p = go->AddComponent<Probe>();
  eng::Destroy(p.get());
  engine.Step(kDt);
  EXPECT_FALSE(p);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
}

class Counter : public Behaviour {
 public:
  int steps = 0;
  // Stays at -1 until Real has finished its wait.
  float realWaited = -1;
  // Counts before it waits, so the first step is taken inside StartCoroutine. The loop has no
  // exit: it ends when it is stopped or its object goes away.
  eng::Routine Ticking() {
    for (;;) {
      ++steps;
      co_await eng::Wait::Seconds(0.1f);
    }
  }
  eng::Routine Real() {
    co_await eng::Wait::SecondsRealtime(0.5f);
    realWaited = eng::Time::realtimeSinceStartup();
  }
  eng::Routine Inner(std::vector<int>* out) {
    out->push_back(1);
    co_await eng::Wait::NextFrame();
    out->push_back(2);
  }
  // Awaiting Inner runs it as part of this routine. Both write through the pointer after a wait,
  // so the vector must outlive them.
  eng::Routine Outer(std::vector<int>* out) {
    out->push_back(0);
    co_await Inner(out);
    out->push_back(3);
  }
  eng::Routine StopsItself() {
    ++steps;
    co_await eng::Wait::NextFrame();
    // Called from inside the routine it stops. The body still goes on to the next co_await, is
    // left there and is not resumed.
    StopAllCoroutines();
    co_await eng::Wait::NextFrame();
    ++steps;  // never reached
  }
};

TEST_F(CoreTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  c->StartCoroutine(c->Ticking());
  c->StartCoroutine(c->Real());
  EXPECT_EQ(c->steps, 1);  // runs at once up to its first wait
  eng::Time::setTimeScale(0);
  engine.RunFrames(60, kDt);
  EXPECT_EQ(c->steps, 1);
  // The engine is new, so the time since startup equals the length of the wait. Waits are checked
  // once per frame, so it may end up to one frame late.
  EXPECT_NEAR(c->realWaited, 0.5f, kDt + 1e-4f);
  eng::Time::setTimeScale(1);
  engine.RunFrames(60, kDt);  // one second: ten more ticks
  // 0.1 s is six frames, so 60 frames add about ten steps to the one already taken. The margin of
  // 1 absorbs rounding at the frame borders.
  EXPECT_NEAR(c->steps, 11, 1);
}

TEST_F(CoreTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  std::vector<int> order;
  auto h = c->StartCoroutine(c->Outer(&order));
  // StartCoroutine runs through the nested call as well, up to the first wait inside Inner.
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  EXPECT_TRUE(h.running());
  engine.Step(kDt);
  // Inner's end and Outer's continuation fall in the same frame; returning from a nested routine
  // costs no extra one.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(h.running());
}

TEST_F(CoreTest, RoutinesEndWithTheirObjectButNotWithADisabledComponent) {
  auto* go = GameObject::Create("c");
  auto* c = go->AddComponent<Counter>();
  auto h = c->StartCoroutine(c->Ticking());
  c->setEnabled(false);
  // Twelve frames are 0.2 s, enough for at least one more tick of the disabled component's
  // routine.
  engine.RunFrames(12, kDt);
  EXPECT_TRUE(h.running());
  EXPECT_GT(c->steps, 1);
  go->SetActive(false);
  EXPECT_FALSE(h.running());
  // Activating the object again does not revive routines that its deactivation ended, so the count
  // stays put.
  go->SetActive(true);
  int before = c->steps;
  engine.RunFrames(12, kDt);
  EXPECT_EQ(c->steps, before);
  auto h2 = c->StartCoroutine(c->Ticking());
  eng::Destroy(go);
  engine.Step(kDt);
  EXPECT_FALSE(h2.running());
}

TEST_F(CoreTest, ARoutineCanStopItself) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  auto h = c->StartCoroutine(c->StopsItself());
  engine.RunFrames(5, kDt);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(c->steps, 1);
}

TEST_F(CoreTest, WaitUntilAndEndOfFrame) {
  struct W : Behaviour {
    bool flag = false;
    std::vector<std::string> seen;
    eng::Routine Run() {
      co_await eng::Wait::Until([this] { return flag; });
      seen.push_back("until");
      co_await eng::Wait::EndOfFrame();
      seen.push_back("eof");
    }
    void LateUpdate() override {
      // Marks where LateUpdate falls, so the expected list can show that one wait resumes before
      // it and the other after it.
      if (flag) seen.push_back("late");
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<W>();
  w->StartCoroutine(w->Run());
  engine.RunFrames(3, kDt);
  EXPECT_TRUE(w->seen.empty());
  // Set between frames. The condition is tested once in the next step, before LateUpdate, and the
  // end-of-frame wait then completes in that same step.
  w->flag = true;
  engine.Step(kDt);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"until", "late", "eof"}));
}

TEST_F(CoreTest, DelayedCallsFireOnGameTimeAndCancelByName) {
  auto* b = GameObject::Create("b")->AddComponent<Counter>();
  int once = 0, rep = 0, other = 0;
  b->Invoke("Once", 0.25f, [&] { ++once; });
  b->InvokeRepeating("Rep", 0.1f, 0.1f, [&] { ++rep; });
  b->Invoke("Other", 0.25f, [&] { ++other; });
  EXPECT_TRUE(b->IsInvoking("Once"));
  b->CancelInvoke("Other");
  EXPECT_FALSE(b->IsInvoking("Other"));
  engine.RunFrames(30, kDt);  // 0.5 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(other, 0);
  // Due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. The last falls on the edge of the 30 frames, hence the
  // margin.
  EXPECT_NEAR(rep, 5, 1);
  EXPECT_FALSE(b->IsInvoking("Once"));
  // Without a name it cancels everything still pending on this behaviour, here the repeating call.
  b->CancelInvoke();
  int after = rep;
  engine.RunFrames(30, kDt);
  EXPECT_EQ(rep, after);
  EXPECT_FALSE(b->IsInvoking());
}

TEST_F(CoreTest, RealtimeDelayedCallFiresWhilePaused) {
  auto* b = GameObject::Create("b")->AddComponent<Counter>();
  int scaled = 0, real = 0;
  b->Invoke("S", 0.1f, [&] { ++scaled; });
  b->InvokeRealtime("R", 0.1f, [&] { ++real; });
  eng::Time::setTimeScale(0);
  // 20 frames are 0.33 s of unscaled time, well past the 0.1 s delay, while game time does not
  // move.
  engine.RunFrames(20, kDt);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(CoreTest, DelayedCallOfADestroyedObjectDoesNothing) {
  auto* go = GameObject::Create("b");
  auto* b = go->AddComponent<Counter>();
  int fired = 0;
  b->Invoke("X", 0.1f, [&] { ++fired; });
  // The request comes before the call is due, and a pending call does not outlive its object.
  eng::Destroy(go);
  engine.RunFrames(20, kDt);
  EXPECT_EQ(fired, 0);
}

TEST_F(CoreTest, TemplateFieldsAreSetBeforeAwake) {
  struct Field : Behaviour {
    int value = 0;
    // Starts at -1 to tell an Awake that never ran from one that ran too early, which would have
    // seen 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  eng::ObjectTemplate t{"thing", [](GameObject& go) {
                          // AddComponent on an active object normally runs Awake at once, before
                          // the assignment that follows. Instantiate holds Awake back until this
                          // function has finished, for the children too.
                          go.AddComponent<Field>()->value = 7;
                          auto* kid = GameObject::Create("kid", go.transform());
                          kid->AddComponent<Field>()->value = 9;
                        }};
  auto* go = eng::Instantiate(t, {1, 2, 0});
  EXPECT_EQ(go->GetComponent<Field>()->seenInAwake, 7);
  EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->GetComponent<Field>()->seenInAwake, 9);
  EXPECT_EQ(go->transform()->position(), eng::Vector3(1, 2, 0));
  // A search in children starts with the object itself, so the parent's own component is found
  // before the kid's.
  EXPECT_EQ(go->GetComponentInChildren<Field>(), go->GetComponent<Field>());
  EXPECT_EQ(go->GetComponentsInChildren<Field>().size(), 2u);
}

TEST_F(CoreTest, ReparentingKeepsOrResetsTheWorldPosition) {
  auto* a = GameObject::Create("a");
  a->transform()->setPosition({10, 0, 0});
  auto* b = GameObject::Create("b");
  b->transform()->setPosition({12, 3, 0});
  b->transform()->SetParent(a->transform());
  EXPECT_EQ(b->transform()->position(), eng::Vector3(12, 3, 0));
  // By default the world position is kept and the local one recomputed: (12, 3) - (10, 0) = (2,
  // 3).
  EXPECT_EQ(b->transform()->localPosition(), eng::Vector3(2, 3, 0));
  auto* c = GameObject::Create("c");
  c->transform()->setLocalPosition({1, 1, 0});
  c->transform()->SetParent(a->transform(), false);
  // With false the local position is kept instead, so the object moves: (10, 0) + (1, 1) = (11,
  // 1).
  EXPECT_EQ(c->transform()->position(), eng::Vector3(11, 1, 0));
  a->transform()->setAngleZ(90);
  // A quarter turn takes the local (2, 3) to (-3, 2); adding the parent's (10, 0) gives (7, 2).
  EXPECT_EQ(b->transform()->position(), eng::Vector3(7, 2, 0));
  // Moving c to the front pushes b from index 0 to 1.
  c->transform()->SetSiblingIndex(0);
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

TEST_F(CoreTest, FindByTagNameAndType) {
  auto* a = GameObject::Create("ant");
  a->setTag("Ant");
  a->AddComponent<Probe>();
  auto* b = GameObject::Create("ant2");
  b->setTag("Ant");
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Ant"), a);
  // Look-ups by tag and by name pass over inactive objects, so the second ant does not count.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Ant").size(), 1u);
  EXPECT_EQ(GameObject::Find("ant2"), nullptr);
  EXPECT_NE(eng::FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(eng::FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(CoreTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
  int built = 0;
  engine.RegisterScene("Menu", 1, [&] {
    ++built;
    GameObject::Create("menuThing");
  });
  engine.RegisterScene("Game", 2, [] { GameObject::Create("gameThing"); });
  std::vector<std::string> loaded;
  engine.AddSceneLoadedListener([&](const std::string& s) { loaded.push_back(s); });
  engine.LoadScene("Menu");
  engine.Step(kDt);
  auto* keeper = GameObject::Create("keeper");
  eng::DontDestroyOnLoad(keeper);
  Ref<GameObject> menuThing = GameObject::Find("menuThing");
  // Must hold before going on: with an empty handle the later check that the object is gone would
  // prove nothing.
  ASSERT_TRUE(menuThing);
  engine.LoadScene("Game");
  EXPECT_EQ(engine.activeSceneName(), "Menu");  // loads between frames
  engine.Step(kDt);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_FALSE(menuThing);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("gameThing"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Game"}));
  // This is the number given at registration, not the position in the order of loading.
  EXPECT_EQ(engine.activeSceneBuildIndex(), 2);
  EXPECT_EQ(built, 1);
}

TEST_F(CoreTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  engine.RegisterScene("Game", 2, [] { GameObject::Create("gameThing"); });
  auto op = engine.LoadSceneAsync("Game");
  // Set before the first frame, so the load has no chance to activate the scene.
  op->allowSceneActivation = false;
  engine.RunFrames(10, kDt);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("gameThing"), nullptr);
  op->allowSceneActivation = true;
  // The load is already waiting at 0.9, so one step after permission is enough to build the scene
  // and finish.
  engine.Step(kDt);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(GameObject::Find("gameThing"), nullptr);
}

TEST_F(CoreTest, UnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
  std::vector<std::string> errors;
  int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string& s) {
    if (l == eng::LogLevel::Error) errors.push_back(s);
  });
  engine.LoadScene("Nowhere");
  engine.Step(kDt);
  // The listener writes to a local vector. It is removed before the ASSERT below, which would
  // leave the function early and keep it registered.
  eng::Log::RemoveListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
}

TEST_F(CoreTest, FixedStepsFollowGameTime) {
  struct F : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* f = GameObject::Create("f")->AddComponent<F>();
  engine.RunFrames(60, kDt);  // one second of 0.02 s steps
  // 1 s / 0.02 s = 50 fixed steps. The last may fall on either side of the final frame, hence the
  // margin of 1.
  EXPECT_NEAR(f->fixed, 50, 1);
  eng::Time::setTimeScale(0);
  int before = f->fixed;
  engine.RunFrames(60, kDt);
  EXPECT_EQ(f->fixed, before);
}

TEST_F(CoreTest, TimeScaleScalesGameTimeOnly) {
  eng::Time::setTimeScale(2);
  engine.RunFrames(60, kDt);
  // 60 frames of 1/60 s at scale 2 give 2 s of game time, while unscaled time and the frame count
  // are unaffected.
  EXPECT_NEAR(engine.time().time, 2.0, 1e-4);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-4);
  EXPECT_EQ(engine.time().frameCount, 60u);
}

TEST_F(CoreTest, FocusAndQuitReachEveryBehaviour) {
  struct A : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  auto* a = GameObject::Create("a")->AddComponent<A>();
  // No frame is stepped in this test: focus and quit reach the behaviours inside the calls
  // themselves.
  engine.SetApplicationFocus(false);
  engine.SetApplicationFocus(true);
  engine.Quit();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"blur", "focus", "quit"}));
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CoreTest, SendMessageCallsNamedOperations) {
  auto* go = GameObject::Create("a");
  auto* c = go->AddComponent<Counter>();
  int hits = 0;
  c->RegisterMessage("Hit", [&] { ++hits; });
  // The message goes to the object, which finds the handler its component registered. The result
  // tells whether a handler was found.
  EXPECT_TRUE(go->SendMessage("Hit"));
  EXPECT_FALSE(go->SendMessage("Miss"));
  EXPECT_EQ(hits, 1);
}

// Look-ups by exact class, by a base class and by an interface beside
// Component, each asked more than once (later answers come from what the
// first ones learnt) and on objects of other classes in between.
struct IWalker {
  virtual ~IWalker() = default;
  virtual int legs() const = 0;
};
class Mover : public Behaviour {};
// With two bases the IWalker part lies at its own address inside the object, so a look-up by
// interface has to return an adjusted pointer, not the component's address reinterpreted.
class Runner : public Mover, public IWalker {
 public:
  int legs() const override { return 6; }
};
class Sitter : public Behaviour {};
// Being final, it can have no subclasses, so a look-up for it can only match this exact class.
class Crawler final : public Behaviour, public IWalker {
 public:
  int legs() const override { return 8; }
};

TEST_F(CoreTest, LookUpsFindTheFirstMatchInComponentOrderByClassBaseOrInterface) {
  auto* other = GameObject::Create("other");
  auto* sitterOnly = other->AddComponent<Sitter>();
  auto* go = GameObject::Create("go");
  auto* sitter = go->AddComponent<Sitter>();
  auto* runner = go->AddComponent<Runner>();
  auto* runner2 = go->AddComponent<Runner>();
  auto* mover = go->AddComponent<Mover>();
  auto* crawler = go->AddComponent<Crawler>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(other->GetComponent<Mover>(), nullptr);
    EXPECT_EQ(other->GetComponent<IWalker>(), nullptr);
    EXPECT_EQ(other->GetComponent<Crawler>(), nullptr);
    EXPECT_EQ(other->GetComponent<Behaviour>(), sitterOnly);
    // The transform is the object's first component and so answers a look-up for the common base.
    // It is not a Behaviour, so that look-up goes on to the sitter.
    EXPECT_EQ(go->GetComponent<eng::Component>(), go->transform());
    EXPECT_EQ(go->GetComponent<eng::Transform>(), go->transform());
    EXPECT_EQ(go->GetComponent<Behaviour>(), sitter);
    EXPECT_EQ(go->GetComponent<Sitter>(), sitter);
    // Order decides, not closeness of type: the runner derives from Mover and was added before the
    // plain Mover.
    EXPECT_EQ(go->GetComponent<Mover>(), runner);
    EXPECT_EQ(go->GetComponent<Runner>(), runner);
    EXPECT_EQ(go->GetComponent<Crawler>(), crawler);
    EXPECT_EQ(go->GetComponent<IWalker>(), static_cast<IWalker*>(runner));
    EXPECT_EQ(go->GetComponent<IWalker>()->legs(), 6);
    EXPECT_EQ(go->GetComponents<Mover>(), (std::vector<Mover*>{runner, runner2, mover}));
    EXPECT_EQ(go->GetComponents<IWalker>(), (std::vector<IWalker*>{runner, runner2, crawler}));
    EXPECT_EQ(go->GetComponents<Sitter>(), (std::vector<Sitter*>{sitter}));
  }
  // A component on its way out is skipped by GetComponent, the next match answers.
  eng::Destroy(runner);
  // No frame has passed since the destroy request, so the runner is still attached and has to be
  // skipped on purpose.
  EXPECT_EQ(go->GetComponent<Mover>(), runner2);
  EXPECT_EQ(go->GetComponent<IWalker>(), static_cast<IWalker*>(runner2));
  eng::Destroy(runner2);
  EXPECT_EQ(go->GetComponent<Mover>(), mover);
  EXPECT_EQ(go->GetComponent<IWalker>(), static_cast<IWalker*>(crawler));
  EXPECT_EQ(go->GetComponent<IWalker>()->legs(), 8);
}

TEST_F(CoreTest, LookUpsInChildrenGoDepthFirstAndInParentsGoUpwards) {
  auto* root = GameObject::Create("root");
  auto* left = GameObject::Create("left", root->transform());
  auto* leftLeaf = GameObject::Create("leftLeaf", left->transform());
  auto* right = GameObject::Create("right", root->transform());
  auto* deep = leftLeaf->AddComponent<Runner>();
  auto* near = right->AddComponent<Crawler>();
  auto* top = root->AddComponent<Mover>();
  // leftLeaf lies deeper than right but comes first, because the whole left branch is searched
  // before the next child.
  EXPECT_EQ(root->GetComponentInChildren<IWalker>(), static_cast<IWalker*>(deep));
  EXPECT_EQ(root->GetComponentInChildren<Crawler>(), near);
  EXPECT_EQ(root->GetComponentInChildren<Mover>(), top);
  EXPECT_EQ(root->GetComponentsInChildren<IWalker>(), (std::vector<IWalker*>{deep, near}));
  EXPECT_EQ(root->GetComponentsInChildren<Mover>(), (std::vector<Mover*>{top, deep}));
  // Hides the whole branch: leftLeaf is still active itself but no longer in the hierarchy, so its
  // runner is passed over unless inactive objects are asked for.
  left->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<IWalker>(), static_cast<IWalker*>(near));
  EXPECT_EQ(root->GetComponentInChildren<IWalker>(true), static_cast<IWalker*>(deep));
  // The upward search starts at the object itself, and here it finds a match although the branch
  // is inactive.
  EXPECT_EQ(leftLeaf->GetComponentInParent<Mover>(), deep);
  EXPECT_EQ(leftLeaf->GetComponentInParent<Sitter>(), nullptr);
  EXPECT_EQ(left->GetComponentInParent<Mover>(), top);
  EXPECT_EQ(deep->GetComponentInParent<IWalker>(), static_cast<IWalker*>(deep));
}

}  // namespace

namespace {
// Shared by both systems and not tied to a fixture, so the test clears it before use.
std::vector<std::string> g_systemOrder;
struct LateSystem : eng::EngineSystem {
  void OnInput() override { g_systemOrder.push_back("late"); }
  int order() const override { return 10; }
};
struct EarlySystem : eng::EngineSystem {
  void OnInput() override { g_systemOrder.push_back("early"); }
  int order() const override { return -10; }
};
TEST(EngineSystems, TakeTheirTurnByOrderNotByCreation) {
  eng::Engine engine;
  g_systemOrder.clear();
  // Created in the opposite order to their order() values, so turns taken by creation would give
  // "late" first.
  engine.system<LateSystem>();
  engine.system<EarlySystem>();
  engine.Step(1 / 60.f);
  EXPECT_EQ(g_systemOrder, (std::vector<std::string>{"early", "late"}));
  // Asking again returns the system already there instead of making a second one.
  EXPECT_EQ(&engine.system<LateSystem>(), engine.findSystem<LateSystem>());
}
}  // namespace
