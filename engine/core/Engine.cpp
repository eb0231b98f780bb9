#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/services/Log.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
  // Tear down every object; refs to them read null from here on.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  invokes_.clear();
  for (auto& go : objects_)
    if (go) {
      for (auto& c : go->components_) c->EngineDestroy();
    }
  behaviours_.clear();
  for (auto& l : phaseLists_) l.items.clear();
  hierarchyListeners_.clear();
  // Children are owned by the list, not by their parents; unlink first.
  for (auto& go : objects_)
    if (go) {
      go->transform_->parent_ = nullptr;
      go->transform_->children_.clear();
    }
  objects_.clear();
  systemBySlot_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine exists");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// The frame, in order. Each phase sees what earlier phases of this frame did;
// objects created during a pass are picked up by the next pass that runs.
void Engine::Step(float dt) {
  if (dt < 0) dt = 0;
  // 1. Clocks: game time is real time times the time scale (0 freezes it).
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // 2. Input: this frame's presses and pointer position become readable.
  ForEachSystem([&](EngineSystem* s) { s->OnInput(); });

  // 3. Fixed steps on game time, each followed by trigger dispatch.
  PhaseStart();
  PhaseFixedSteps();

  // 4. Pointer events on world colliders, after the physics state settled.
  ForEachSystem([&](EngineSystem* s) { s->OnAfterFixed(); });

  // 5. Start for what is new, then Update.
  PhaseStart();
  PhaseUpdate();

  // 6. Routines resume and delayed calls fire after the updates they may wait on.
  PhaseRoutines(false);
  PhaseInvokes();

  // 7. LateUpdate, then the animators and other late systems.
  PhaseLateUpdate();
  ForEachSystem([&](EngineSystem* s) { s->OnLateUpdate(); });

  // 8. Routines waiting for the end of the frame.
  PhaseRoutines(true);

  // 9. Deferred destroys: refs to what goes read null from here on.
  PhaseDestroy();

  // 10. Scene loads requested this frame happen between frames.
  PhaseScenes();

  // 11. Drawing (the front end; headless draws nothing).
  ForEachSystem([&](EngineSystem* s) { s->OnDraw(); });
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
  double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end && !quitRequested_) Step(dt);
}

template <class F>
void Engine::ForEachBehaviour(F&& f) {
  // Only the behaviours present when the pass began take part.
  std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->destroyRequested() && b->activeAndEnabled_) f(b);
  }
}

namespace {
struct PassScope {
  explicit PassScope(int& depth) : depth_(depth) { ++depth_; }
  ~PassScope() { --depth_; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
  int& depth_;
};
}  // namespace

// The same rules as a walk over every behaviour: only those listed when the
// pass began take part (later ones are appended past n), each is looked at
// when its turn comes, so one enabled earlier in the pass is called if its
// turn is still ahead.
template <class F>
void Engine::RunPass(PhaseListId which, F&& f) {
  PassScope scope(passDepth_);
  auto& items = phaseLists_[which].items;
  std::size_t n = items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = items[i];  // read again each turn: the list may grow
    if (b && !b->destroyRequested() && b->activeAndEnabled_) f(b);
  }
}

void Engine::List(Behaviour* b, PhaseListId which) {
  auto& items = phaseLists_[which].items;
  b->phaseSlot_[which] = items.size();
  items.push_back(b);
}

void Engine::Unlist(Behaviour* b) {
  behaviours_[b->listIndex_] = nullptr;
  for (int k = 0; k < 4; ++k) {
    std::size_t& slot = b->phaseSlot_[k];
    if (slot == Behaviour::kNotListed) continue;
    phaseLists_[k].items[slot] = nullptr;
    phaseLists_[k].holes = true;
    slot = Behaviour::kNotListed;
  }
}

void Engine::CompactPhaseList(PhaseListId which) {
  auto& items = phaseLists_[which].items;
  std::size_t w = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Behaviour* b = items[i];
    if (!b) continue;
    if (which == kStartList && b->started_) {
      b->phaseSlot_[which] = Behaviour::kNotListed;
      continue;
    }
    b->phaseSlot_[which] = w;
    items[w++] = b;
  }
  items.resize(w);
  phaseLists_[which].holes = false;
}

void Engine::PhaseStart() {
  bool startedAny = false;
  RunPass(kStartList, [&startedAny](Behaviour* b) {
    if (!b->started_) {
      b->started_ = true;
      startedAny = true;
      b->Start();
    }
  });
  // The started leave the queue; not while an outer pass may be walking it.
  if ((startedAny || phaseLists_[kStartList].holes) && passDepth_ == 0) CompactPhaseList(kStartList);
}

void Engine::PhaseFixedSteps() {
  if (time_.fixedDeltaTime <= 0) return;
  // At most a few steps per frame, so a long frame cannot snowball.
  int guard = 8;
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 && guard-- > 0) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunPass(kFixedUpdateList, [](Behaviour* b) {
      if (b->started_) b->FixedUpdate();
    });
    ForEachSystem([&](EngineSystem* s) { s->OnFixedStep(time_.fixedDeltaTime); });
    time_.inFixedStep = false;
  }
  if (guard < 0) time_.fixedTime = time_.time;
}

void Engine::PhaseUpdate() {
  RunPass(kUpdateList, [](Behaviour* b) {
    if (b->started_) b->Update();
  });
}

void Engine::PhaseLateUpdate() {
  RunPass(kLateUpdateList, [](Behaviour* b) {
    if (b->started_) b->LateUpdate();
  });
}

// --- routines ------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine r) {
  if (!owner || !r.valid()) return {};
  if (!owner->gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner->gameObject()->name() +
               "' is inactive!");
    return {};
  }
  return RoutineHandle{AdoptRoutine(owner, r.release())};
}

uint64_t Engine::AdoptRoutine(Behaviour* owner, Routine::Handle h) {
  uint64_t id = nextRoutineId_++;
  h.promise().owner = owner;
  h.promise().id = id;
  routines_.push_back(RoutineEntry{id, h, Ref<Behaviour>(owner), owner});
  ResumeRoutine(routines_.size() - 1);
  return id;
}

void Engine::ResumeRoutine(std::size_t index) {
  Routine::Handle h = routines_[index].handle;
  uint64_t id = routines_[index].id;
  uint64_t outer = runningRoutine_;
  runningRoutine_ = id;
  h.promise().wait = WaitState{};
  h.resume();  // may start routines and so grow (and move) routines_
  runningRoutine_ = outer;
  // Find the entry again by id: the vector may have moved.
  auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id; });
  if (it == routines_.end()) return;
  if (h.done() || it->stopped) {
    h.destroy();
    it->handle = {};
    it->stopped = true;
    needsCompact_ = true;
    // Whoever waits on this routine goes on in the same frame, as if the
    // inner routine's body were part of its own.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
      RoutineEntry& w = routines_[i];
      if (!w.stopped && w.handle && w.handle.promise().wait.kind == WaitKind::Routine &&
          w.handle.promise().wait.routine == id) {
        ResumeRoutine(i);
      }
    }
  } else {
    it->suspendFrame = time_.frameCount;
  }
}

bool Engine::RoutineRunning(uint64_t id) const {
  for (auto& r : routines_)
    if (r.id == id) return !r.stopped && r.handle;
  return false;
}

void Engine::StopRoutine(uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id && !r.stopped) {
      r.stopped = true;
      needsCompact_ = true;
      // A routine stopping itself is destroyed once it suspends (in ResumeRoutine).
      if (id != runningRoutine_ && r.handle) {
        r.handle.destroy();
        r.handle = {};
      }
    }
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
  for (auto& r : routines_)
    if (r.ownerRaw == owner && !r.stopped) StopRoutine(r.id);
}

void Engine::PhaseRoutines(bool endOfFrame) {
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.stopped || !r.handle) continue;
    Behaviour* owner = r.owner.get();
    if (!owner || owner->destroyRequested() || !owner->gameObject()->activeInHierarchy()) {
      StopRoutine(r.id);
      continue;
    }
    const WaitState& w = r.handle.promise().wait;
    if ((w.kind == WaitKind::EndOfFrame) != endOfFrame) continue;
    // Nothing resumes in the frame it started waiting, except at its end.
    if (!endOfFrame && r.suspendFrame == time_.frameCount && w.kind != WaitKind::Routine) continue;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame:
      case WaitKind::EndOfFrame: ready = true; break;
      case WaitKind::Seconds: ready = time_.time >= w.until - 1e-7; break;
      case WaitKind::SecondsRealtime: ready = time_.realtimeSinceStartup >= w.until - 1e-7; break;
      case WaitKind::Until: ready = w.predicate && w.predicate(); break;
      case WaitKind::While: ready = !w.predicate || !w.predicate(); break;
      case WaitKind::Routine: ready = !RoutineRunning(w.routine); break;
    }
    if (ready) ResumeRoutine(i);
  }
  if (needsCompact_) {
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
  }
}

// --- delayed calls ---------------------------------------------------------------

void Engine::AddInvoke(Behaviour* owner, const std::string& name, float delay, float rate, bool realtime,
                       std::function<void()> fn) {
  double now = realtime ? time_.realtimeSinceStartup : time_.time;
  invokes_.push_back(InvokeEntry{Ref<Behaviour>(owner), owner, name, now + std::max(0.0f, delay), rate, realtime,
                                 std::move(fn)});
}

void Engine::CancelInvokes(const Behaviour* owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e.ownerRaw == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour* owner, const std::string* name) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.ownerRaw == owner && (!name || e.name == *name) && e.owner) return true;
  return false;
}

void Engine::PhaseInvokes() {
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled) continue;
    Behaviour* owner = e.owner.get();
    if (!owner || owner->destroyRequested()) {
      e.cancelled = true;
      continue;
    }
    double now = e.realtime ? time_.realtimeSinceStartup : time_.time;
    if (now + 1e-7 < e.due) continue;
    auto fn = e.fn;  // the call may add invokes and move the vector
    if (e.rate > 0) {
      e.due += e.rate;
    } else {
      e.cancelled = true;
    }
    fn();
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// --- objects ------------------------------------------------------------------------

void Engine::Register(std::unique_ptr<GameObject> go) {
  go->engineIndex_ = objects_.size();
  go->scene_ = sceneCounter_;
  objects_.push_back(std::move(go));
}

void Engine::OnComponentAttached(Component* c) {
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    b->listIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    List(b, kStartList);
    if (c->phases_ & detail::kFixedUpdatePhase) List(b, kFixedUpdateList);
    if (c->phases_ & detail::kUpdatePhase) List(b, kUpdateList);
    if (c->phases_ & detail::kLateUpdatePhase) List(b, kLateUpdateList);
  }
  if (deferAwake_ > 0) {
    awakeQueue_.push_back(c);
    return;
  }
  if (c->gameObject()->activeInHierarchy()) Wake(c);
}

void Engine::Wake(Component* c) {
  Ref<Component> alive(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->EngineAwake();
  }
  if (!alive || c->destroyRequested()) return;
  if (c->isActiveAndEnabled() && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    c->EngineEnable();
  }
}

void Engine::NotifyActiveChanged(GameObject* go, bool nowActive) {
  if (deferAwake_ > 0) return;  // the template's wake-up pass handles it
  // Copy: a callback may add components.
  std::vector<Component*> comps;
  for (auto& c : go->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (nowActive) {
      Wake(c);
    } else if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->EngineDisable();
    }
  }
  if (!nowActive)
    for (Component* c : comps)
      if (c->isBehaviour_) StopRoutinesOf(static_cast<Behaviour*>(c));
}

void Engine::NotifyEnabledChanged(Behaviour* b) {
  HierarchyChanged(b->gameObject());
  if (!b->gameObject()->activeInHierarchy() || deferAwake_ > 0) return;
  if (b->enabledSelf_ && !b->enabledNotified_) {
    Wake(b);
  } else if (!b->enabledSelf_ && b->enabledNotified_) {
    b->enabledNotified_ = false;
    b->EngineDisable();
  }
}

GameObject* Engine::Instantiate(const ObjectTemplate& t, Vector3 position, Quaternion rotation, Transform* parent) {
  ++deferAwake_;
  GameObject* go = GameObject::Create(t.name.empty() ? "GameObject" : t.name, parent);
  try {
    if (t.build) t.build(*go);
  } catch (...) {
    --deferAwake_;
    throw;
  }
  go->transform()->setPosition(position);
  go->transform()->setRotation(rotation);
  if (--deferAwake_ == 0) {
    // Wake the tree in creation order, now that every field is set.
    auto queue = std::move(awakeQueue_);
    awakeQueue_.clear();
    for (Component* c : queue) {
      // The queue holds raw pointers gathered this call; skip any destroyed in between.
      if (c->gameObject()->activeInHierarchy() && !c->destroyRequested()) Wake(c);
    }
  }
  return go;
}

GameObject* Engine::Instantiate(const ObjectTemplate& t, Transform* parent) {
  GameObject* go = Instantiate(t, parent ? parent->position() : Vector3{}, parent ? parent->rotation() : Quaternion{},
                               parent);
  return go;
}

void Engine::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (delay > 0) {
    delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(obj), time_.time + delay});
    return;
  }
  if (obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  if (!obj->isGameObject_)
    HierarchyChanged(static_cast<Component*>(obj)->gameObject());
  else
    HierarchyChanged(static_cast<GameObject*>(obj));
  if (obj->isGameObject_) {
    auto* go = static_cast<GameObject*>(obj);
    // The whole tree goes; mark it now so lookups skip it for the rest of the frame.
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->destroyRequested_ = true;
      for (auto& c : t->gameObject()->components_) c->destroyRequested_ = true;
      for (Transform* ch : t->children()) stack.push_back(ch);
    }
  }
  destroyQueue_.push_back(obj);
}

void Engine::DestroyImmediate(Object* obj) {
  if (!obj) return;
  Destroy(obj);
  PhaseDestroy();
}

void Engine::PhaseDestroy() {
  for (auto& d : delayedDestroys_)
    if (d.target && time_.time + 1e-7 >= d.due) {
      Destroy(d.target.get());
      d.target.reset();
    }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  // OnDestroy may destroy more; those go in this same pass.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<Ref<Object>> refs(queue.begin(), queue.end());
    for (auto& r : refs)
      if (Object* o = r.get()) DestroyNow(o);
  }
  if (needsCompact_) Compact();
}

void Engine::DestroyNow(Object* obj) {
  if (obj->isGameObject_) {
    DestroyTree(static_cast<GameObject*>(obj));
    return;
  }
  auto* c = static_cast<Component*>(obj);
  GameObject* owner = c->gameObject();
  if (c->typeId_ == detail::ComponentTypeId<Transform>()) return;  // a transform goes with its object only
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->EngineDisable();
  }
  c->EngineDestroy();
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    StopRoutinesOf(b);
    CancelInvokes(b, nullptr);
    Unlist(b);
  }
  auto& comps = owner->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) {
    comps.erase(it);
    ++owner->componentsVersion_;
  }
  needsCompact_ = true;
}

void Engine::DestroyTree(GameObject* root) {
  // Gather the subtree, parents before children.
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(t->gameObject());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* go : tree)
    for (auto& c : go->components_)
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->EngineDisable();
      }
  for (GameObject* go : tree)
    for (auto& c : go->components_) c->EngineDestroy();
  for (GameObject* go : tree)
    for (auto& c : go->components_)
      if (c->isBehaviour_) {
        auto* b = static_cast<Behaviour*>(c.get());
        StopRoutinesOf(b);
        CancelInvokes(b, nullptr);
        Unlist(b);
      }
  if (Transform* p = root->transform()->parent()) std::erase(p->children_, root->transform());
  root->transform()->parent_ = nullptr;
  for (GameObject* go : tree) {
    go->transform_->children_.clear();
    go->transform_->parent_ = nullptr;
    objects_[go->engineIndex_].reset();
  }
  needsCompact_ = true;
}

void Engine::Compact() {
  // Each behaviour knows its place, so a destroy clears it without a search
  // (unloading a large scene would otherwise be quadratic).
  std::erase(behaviours_, nullptr);
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
  // A pass in progress (DestroyImmediate from a callback) keeps its lists as they are.
  if (passDepth_ == 0)
    for (int k = 0; k < 4; ++k)
      if (phaseLists_[k].holes) CompactPhaseList(static_cast<PhaseListId>(k));
  std::size_t w = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objects_[i]->engineIndex_ = w;
      if (w != i) objects_[w] = std::move(objects_[i]);
      ++w;
    }
  objects_.resize(w);
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
  needsCompact_ = false;
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform()->root()->gameObject();
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->surviveLoads_ = true;
    t->gameObject()->scene_ = -1;
    for (Transform* ch : t->children()) stack.push_back(ch);
  }
}

std::size_t Engine::objectCount() const {
  std::size_t n = 0;
  for (auto& go : objects_)
    if (go && !go->destroyRequested()) ++n;
  return n;
}

void Engine::RegisterTemplate(ObjectTemplate t) {
  std::string key = t.name;
  templates_[key] = std::move(t);
}

const ObjectTemplate* Engine::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

// --- scenes ------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, int buildIndex, std::function<void()> build) {
  scenes_[name] = SceneEntry{buildIndex, std::move(build)};
}

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  pendingScene_ = name;
}

void Engine::LoadScene(int buildIndex) {
  for (auto& [name, s] : scenes_)
    if (s.buildIndex == buildIndex) {
      LoadScene(name);
      return;
    }
  Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene = name;
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

int Engine::activeSceneBuildIndex() const {
  auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? -1 : it->second.buildIndex;
}

int Engine::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
  sceneListeners_.emplace_back(nextListenerId_, std::move(fn));
  return nextListenerId_++;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneListeners_, [id](auto& p) { return p.first == id; });
}

void Engine::PhaseScenes() {
  // Background loads climb in steps of 0.3 a frame and hold at 0.9.
  for (auto& op : asyncLoads_) {
    if (op->done_) continue;
    op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ >= 0.9f && op->allowSceneActivation && pendingScene_.empty()) {
      pendingScene_ = op->scene;
      op->progress_ = 1;
      op->done_ = true;
    }
  }
  std::erase_if(asyncLoads_, [](auto& op) { return op->done_; });
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  UnloadSceneObjects();
  BuildScene(name);
}

void Engine::UnloadSceneObjects() {
  ForEachSystem([&](EngineSystem* s) { s->OnSceneUnload(); });
  for (auto& go : objects_)
    if (go && !go->surviveLoads_ && !go->transform()->parent()) Destroy(go.get());
  PhaseDestroy();
}

void Engine::BuildScene(const std::string& name) {
  activeScene_ = name;
  ++sceneCounter_;
  auto& entry = scenes_.at(name);
  if (entry.build) entry.build();
  auto listeners = sceneListeners_;
  for (auto& [id, fn] : listeners) fn(name);
}

std::size_t detail::NextSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

void Engine::SortSystems() {
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const std::unique_ptr<EngineSystem>& a, const std::unique_ptr<EngineSystem>& b) {
                     return a->order() < b->order();
                   });
}

// --- application ----------------------------------------------------------------

void Engine::SetApplicationFocus(bool focus) {
  hasFocus_ = focus;
  ForEachBehaviour([focus](Behaviour* b) { b->OnApplicationFocus(focus); });
}

void Engine::SetApplicationPause(bool pause) {
  ForEachBehaviour([pause](Behaviour* b) { b->OnApplicationPause(pause); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
  quitRequested_ = true;
}

}  // namespace eng
