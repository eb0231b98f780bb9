// The frame's behaviour passes: who takes part in Start, FixedUpdate, Update
// and LateUpdate, in which order, and what enabling, activating or
// destroying in the middle of a frame does; and the activity flag every pass
// reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace {

using eng::Behaviour;
using eng::Engine;
using eng::GameObject;

// Points at the running test's log. TearDown sets it back to null before the fixture's members are
// destroyed, so Note drops a late event instead of writing into a dead vector.
std::vector<std::string>* g_log = nullptr;
void Note(const Behaviour* b, const char* what) {
  if (g_log) g_log->push_back(b->gameObject()->name() + ":" + what);
}

// Start is not a pass a class opts into: every behaviour is started.
class Logged : public Behaviour {
 public:
  // Lets a test run code from inside Start. Start notes itself before calling it, so whatever the
  // callback causes is logged after the "Start" entry.
  std::function<void()> onStart;
  void Start() override {
    Note(this, "Start");
    if (onStart) onStart();
  }
  void OnEnable() override { Note(this, "OnEnable"); }
};

class UpdateOnly : public Logged {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    Note(this, "Update");
    if (onUpdate) onUpdate();
  }
};

// Has no Update, so its name must be absent from the Update part of a frame.
class LateOnly : public Logged {
 public:
  void LateUpdate() override { Note(this, "LateUpdate"); }
};

class AllPasses : public Logged {
 public:
  void FixedUpdate() override { Note(this, "FixedUpdate"); }
  void Update() override { Note(this, "Update"); }
  void LateUpdate() override { Note(this, "LateUpdate"); }
};

// Overrides reached in ways a compile-time look can miss.
class PrivateUpdate : public Logged {
 private:
  // Access is checked against the static type of the call, so a call through Behaviour reaches
  // this override although it is private. Naming PrivateUpdate::Update from outside the class
  // would not compile.
  void Update() override { Note(this, "Update"); }
};
// Declares nothing itself: &InheritedUpdate::Update has the type of a member of UpdateOnly, so a
// test that looks only for the class's own members would miss it.
class InheritedUpdate : public UpdateOnly {};
class OverloadedUpdate : public Logged {
 public:
  void Update() override { Note(this, "Update"); }
  // With this second overload, &OverloadedUpdate::Update is ambiguous unless a target type picks
  // one of the two.
  void Update(int) {}
};
class ProtectedLate : public Logged {
 protected:
  void LateUpdate() override { Note(this, "LateUpdate"); }
};

class FramePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    g_log = &log;
  }
  void TearDown() override { g_log = nullptr; }
  // Empties the log as it returns it, so each expectation covers just the events since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  template <class T>
  T* Make(const std::string& name, eng::Transform* parent = nullptr) {
    // On an active object OnEnable runs inside this call, before Make returns. That is why tests
    // call Take between building the scene and stepping it.
    return GameObject::Create(name, parent)->AddComponent<T>();
  }
  // One frame of exactly one fixed step.
  void Frame() { engine.Step(engine.time().fixedDeltaTime); }
  Engine engine;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Each pass runs over all behaviours before the next pass begins, which is why the expected list
// is grouped by pass and not by object. "none" overrides no update method and shows up under Start
// alone.
TEST_F(FramePassTest, EachPassCallsWhatTheClassOverridesInCreationOrder) {
  Make<AllPasses>("all");
  Make<LateOnly>("late");
  Make<Logged>("none");
  Make<PrivateUpdate>("private");
  Make<InheritedUpdate>("inherited");
  Make<OverloadedUpdate>("overloaded");
  Make<ProtectedLate>("protected");
  Take();
  Frame();
  EXPECT_EQ(Take(), (Log{"all:Start", "late:Start", "none:Start", "private:Start", "inherited:Start",
                         "overloaded:Start", "protected:Start", "all:FixedUpdate", "all:Update", "private:Update",
                         "inherited:Update", "overloaded:Update", "all:LateUpdate", "late:LateUpdate",
                         "protected:LateUpdate"}));
  // In a second frame the Start entries are gone, while the other passes repeat in the same order.
  Frame();
  EXPECT_EQ(Take(), (Log{"all:FixedUpdate", "all:Update", "private:Update", "inherited:Update", "overloaded:Update",
                         "all:LateUpdate", "late:LateUpdate", "protected:LateUpdate"}));
}

// The order is before, middle, after, gone, and the changes are made during middle's turn.
// "before" is enabled too late and gets OnEnable only, "after" still gets its Update in this
// frame, and "gone" is disabled ahead of its turn and is not called.
TEST_F(FramePassTest, ABehaviourEnabledOrDisabledDuringAPassIsCalledIffItsTurnIsStillAhead) {
  auto* before = Make<UpdateOnly>("before");
  auto* middle = Make<UpdateOnly>("middle");
  auto* after = Make<UpdateOnly>("after");
  auto* gone = Make<UpdateOnly>("gone");
  // Uses up the four Start calls, so that the later logs hold nothing but enabling and updates.
  Frame();
  before->setEnabled(false);
  after->setEnabled(false);
  Take();
  middle->onUpdate = [&] {
    before->setEnabled(true);
    after->setEnabled(true);
    gone->setEnabled(false);
  };
  Frame();
  EXPECT_EQ(Take(), (Log{"middle:Update", "before:OnEnable", "after:OnEnable", "after:Update"}));
  // The third frame makes no changes. "before" is now back in its old place at the front, and
  // "gone" stays out because nothing enabled it again.
  middle->onUpdate = nullptr;
  Frame();
  EXPECT_EQ(Take(), (Log{"before:Update", "middle:Update", "after:Update"}));
}

TEST_F(FramePassTest, StartWaitsUntilActiveAndEnabledAndKeepsCreationOrder) {
  auto* holder = GameObject::Create("holder");
  holder->SetActive(false);
  Make<UpdateOnly>("inactive", holder->transform());
  Make<UpdateOnly>("active");
  auto* disabled = Make<UpdateOnly>("disabled");
  disabled->setEnabled(false);
  Take();
  Frame();
  Frame();
  EXPECT_EQ(Take(), (Log{"active:Start", "active:Update", "active:Update"}));
  // Enabled in the reverse of creation order on purpose: "inactive" must still start before
  // "disabled", so the order comes from creation and not from when each became ready.
  disabled->setEnabled(true);
  holder->SetActive(true);
  Take();
  Frame();
  EXPECT_EQ(Take(), (Log{"inactive:Start", "disabled:Start", "inactive:Update", "active:Update", "disabled:Update"}));
}

TEST_F(FramePassTest, ABehaviourMadeInStartStartsBeforeTheUpdatesOfTheSameFrame) {
  auto* first = Make<UpdateOnly>("first");
  // Make runs while the Start phase is under way, so the log shows made:OnEnable right after
  // first:Start and ahead of made:Start.
  first->onStart = [&] { Make<AllPasses>("made"); };
  Take();
  Frame();
  // The fixed step falls between the two start phases, so "made" misses it.
  EXPECT_EQ(Take(), (Log{"first:Start", "made:OnEnable", "made:Start", "first:Update", "made:Update",
                         "made:LateUpdate"}));
}

TEST_F(FramePassTest, DestroyedBehavioursLeaveThePassesWithoutDisturbingTheOrder) {
  auto* holder = GameObject::Create("holder");
  holder->SetActive(false);
  auto* neverStarted = Make<UpdateOnly>("never", holder->transform());
  auto* a = Make<AllPasses>("a");
  auto* b = Make<AllPasses>("b");
  Make<AllPasses>("c");
  Frame();
  // Covers removal of a behaviour that still waits for its Start, together with b, which sits
  // between two live ones. The Frame after it lets both removals finish before the log is cleared.
  eng::Destroy(neverStarted->gameObject());
  eng::Destroy(b);
  Frame();
  Take();
  Make<AllPasses>("d");
  eng::Destroy(a->gameObject());
  Frame();
  // "a" is only on its way out during this frame, but the passes skip it already.
  EXPECT_EQ(Take(), (Log{"d:OnEnable", "d:Start", "c:FixedUpdate", "d:FixedUpdate", "c:Update", "d:Update",
                         "c:LateUpdate", "d:LateUpdate"}));
  // By now "a" has gone as well, and a newcomer is still added behind c and d.
  Make<AllPasses>("e");
  Frame();
  EXPECT_EQ(Take(), (Log{"e:OnEnable", "e:Start", "c:FixedUpdate", "d:FixedUpdate", "e:FixedUpdate", "c:Update",
                         "d:Update", "e:Update", "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"}));
}

// --- the activity flag ----------------------------------------------------------

struct Marker : eng::Component {};

// Records what isActiveAndEnabled() reads inside the callbacks themselves, which shows whether the
// flag is updated before or after they run.
class Watcher : public Behaviour {
 public:
  std::vector<bool> inOnEnable, inOnDisable;
  void OnEnable() override { inOnEnable.push_back(isActiveAndEnabled()); }
  void OnDisable() override { inOnDisable.push_back(isActiveAndEnabled()); }
};

::testing::AssertionResult FlagsMatchTheLiveState(GameObject* root) {
  // Walks the tree with an explicit stack and works out each component's state afresh from its
  // object and its own switch, then compares that with the flag.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    for (auto& c : go->components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      // A component that is no Behaviour, such as Marker, has no switch of its own and follows its
      // object alone.
      bool live = go->activeInHierarchy() && (!b || b->enabled());
      if (c->isActiveAndEnabled() != live)
        return ::testing::AssertionFailure() << go->name() << " has a component reading " << c->isActiveAndEnabled();
    }
    for (eng::Transform* ch : go->transform()->children()) stack.push_back(ch->gameObject());
  }
  return ::testing::AssertionSuccess();
}

TEST_F(FramePassTest, IsActiveAndEnabledFollowsEveryChangeOfActivityAndEnabling) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root->transform());
  auto* leaf = GameObject::Create("leaf", mid->transform());
  auto* elsewhere = GameObject::Create("elsewhere");
  elsewhere->SetActive(false);
  auto* w = leaf->AddComponent<Watcher>();
  leaf->AddComponent<Marker>();
  mid->AddComponent<Watcher>();
  eng::ObjectTemplate tmpl{"made", [](GameObject& go) {
                             go.AddComponent<Watcher>();
                             go.AddComponent<Marker>();
                           }};
  // The steps build on each other, so their order matters: each starts from the state the previous
  // one left.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"start", [] {}},
      {"leaf off", [&] { leaf->SetActive(false); }},
      {"root off", [&] { root->SetActive(false); }},
      {"leaf on under an inactive root", [&] { leaf->SetActive(true); }},
      {"root on", [&] { root->SetActive(true); }},
      {"behaviour disabled", [&] { w->setEnabled(false); }},
      {"behaviour enabled", [&] { w->setEnabled(true); }},
      {"moved under an inactive object", [&] { leaf->transform()->SetParent(elsewhere->transform()); }},
      {"added while inactive", [&] { leaf->AddComponent<Marker>(); }},
      {"created under an inactive object", [&] { GameObject::Create("new", leaf->transform()); }},
      {"made from a template under an inactive object",
       [&] { engine.Instantiate(tmpl, leaf->transform()); }},
      {"moved back", [&] { leaf->transform()->SetParent(mid->transform()); }},
      {"made from a template under an active object", [&] { engine.Instantiate(tmpl, mid->transform()); }},
  };
  // Both trees are checked after every step because leaf moves from one to the other and back.
  for (auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_TRUE(FlagsMatchTheLiveState(root));
    EXPECT_TRUE(FlagsMatchTheLiveState(elsewhere));
  }
  // The callbacks see the state they announce.
  EXPECT_EQ(w->inOnEnable, (std::vector<bool>(w->inOnEnable.size(), true)));
  EXPECT_EQ(w->inOnDisable, (std::vector<bool>(w->inOnDisable.size(), false)));
  // Four enables: on being added, at "root on", at "behaviour enabled" and at "moved back". The
  // three disables are "leaf off", "behaviour disabled" and the move under elsewhere. "root off"
  // and "leaf on under an inactive root" add none, since leaf's effective state does not change.
  EXPECT_EQ(w->inOnEnable.size(), 4u);
  EXPECT_EQ(w->inOnDisable.size(), 3u);
}

}  // namespace
