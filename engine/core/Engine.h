#pragma once
// The engine: owns every scene object, the clock, routines, delayed calls,
// scenes and object templates, and runs the frame in one written-out order
// (see Engine::Step).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {

class Engine;

// A part of the engine that takes a turn in some phases of the frame
// (physics, input, animation, the front end's drawing). Phases it does not
// override cost nothing.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}               // new frame's input becomes readable
  virtual void OnFixedStep(float /*dt*/) {}  // after every FixedUpdate pass: trigger dispatch
  virtual void OnAfterFixed() {}          // pointer events on world colliders
  virtual void OnLateUpdate() {}          // after the behaviours' LateUpdate: animators advance
  virtual void OnDraw() {}                // the front end draws; headless does nothing
  virtual void OnSceneUnload() {}         // objects of the old scene are about to go
  virtual void OnCreated(Engine& /*engine*/) {}  // just made by Engine::system
  // An object was re-parented, re-ordered among its siblings, shown or hidden,
  // got or lost a component, or is going. Only systems that asked for it
  // (Engine::ListenToHierarchy) are told.
  virtual void OnHierarchyChanged(GameObject* /*go*/) {}
  // Systems take their turn in each phase by this order (lower first), then by
  // creation: input reads first, whoever consumes input after it, drawing last.
  virtual int order() const { return 0; }
};

// Builds an object tree; instantiating runs it and then wakes the tree, so the
// builder can set every field before Awake runs (as a scene file would).
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  std::string scene;
  float progress_ = 0;
  bool done_ = false;
};

struct TimeState {
  float timeScale = 1;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

namespace detail {
// Systems are found by a small integer per class, handed out on first use,
// so a look-up is an index instead of hashing a type's name.
std::size_t NextSystemSlot();
template <class T>
std::size_t SystemSlot() {
  static const std::size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the statics (Time, GameObject::Create, Instantiate...) talk to.
  static Engine& Current();
  static bool HasCurrent();

  // One frame of dt real seconds (scaled by the time scale for game time).
  void Step(float dt);
  void RunFrames(int frames, float dt);
  // Runs frames of dt until seconds of unscaled time have passed.
  void RunSeconds(float seconds, float dt);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // --- objects ---------------------------------------------------------
  GameObject* Instantiate(const ObjectTemplate& t, Vector3 position = {}, Quaternion rotation = {},
                          Transform* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& t, Transform* parent);
  // Destroys at the end of the frame, or after delay seconds of game time.
  void Destroy(Object* obj, float delay = 0);
  // Destroys now; only for tear-down and tools, never inside a frame pass.
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(GameObject* go);
  std::size_t objectCount() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_)
      if (go && (includeInactive || go->activeInHierarchy()) && !go->destroyRequested())
        if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (go && (includeInactive || go->activeInHierarchy()) && !go->destroyRequested())
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
    return out;
  }

  // Named templates, so that records and data files can name what to build.
  void RegisterTemplate(ObjectTemplate t);
  const ObjectTemplate* FindTemplate(const std::string& name) const;

  // --- scenes ----------------------------------------------------------
  void RegisterScene(const std::string& name, int buildIndex, std::function<void()> build);
  bool HasScene(const std::string& name) const;
  // Loads at the end of the frame: every object not kept across loads goes.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Progress climbs to 0.9 over a few frames and holds there until
  // allowSceneActivation; then the scene loads and the operation is done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneBuildIndex() const;
  // Called after a scene has been built, with its name.
  int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
  void RemoveSceneLoadedListener(int id);

  // --- application -----------------------------------------------------
  void SetApplicationFocus(bool focus);
  void SetApplicationPause(bool pause);
  void Quit();  // runs OnApplicationQuit on every behaviour and asks the loop to stop
  bool quitRequested() const { return quitRequested_; }

  // --- systems ---------------------------------------------------------
  template <class T>
  T& system() {
    std::size_t slot = detail::SystemSlot<T>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot]) return *static_cast<T*>(systemBySlot_[slot]);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    systems_.push_back(std::move(owned));
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = raw;
    SortSystems();
    raw->OnCreated(*this);
    return *raw;
  }
  template <class T>
  T* findSystem() {
    std::size_t slot = detail::SystemSlot<T>();
    return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
  }
  // From now on s hears of every hierarchy change (OnHierarchyChanged).
  void ListenToHierarchy(EngineSystem* s) { hierarchyListeners_.push_back(s); }
  void HierarchyChanged(GameObject* go) {
    for (EngineSystem* s : hierarchyListeners_) s->OnHierarchyChanged(go);
  }

  // --- internals used by objects and behaviours ---------------------------
  void Register(std::unique_ptr<GameObject> go);
  void OnComponentAttached(Component* c);
  void NotifyActiveChanged(GameObject* go, bool nowActive);
  void NotifyEnabledChanged(Behaviour* b);
  RoutineHandle StartRoutine(Behaviour* owner, Routine r);
  uint64_t AdoptRoutine(Behaviour* owner, Routine::Handle h);
  void ResumeRoutine(std::size_t index);
  bool RoutineRunning(uint64_t id) const;
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(const Behaviour* owner);
  void AddInvoke(Behaviour* owner, const std::string& name, float delay, float rate, bool realtime,
                 std::function<void()> fn);
  void CancelInvokes(const Behaviour* owner, const std::string* name);
  bool HasInvoke(const Behaviour* owner, const std::string* name) const;
  int deferAwakeDepth() const { return deferAwake_; }

 private:
  void PhaseStart();
  void PhaseFixedSteps();
  void PhaseUpdate();
  void PhaseRoutines(bool endOfFrame);
  void PhaseInvokes();
  void PhaseLateUpdate();
  void PhaseDestroy();
  void PhaseScenes();
  void DestroyNow(Object* obj);
  void DestroyTree(GameObject* go);
  void Wake(Component* c);
  void UnloadSceneObjects();
  void BuildScene(const std::string& name);
  void Compact();
  template <class F>
  void ForEachBehaviour(F&& f);

  // Behaviours in creation order that take part in one pass of the frame: the
  // start queue holds those not started yet, the other lists those whose class
  // overrides the pass's method (see detail::PhasesOf), so behaviours with
  // nothing to do in a pass cost it nothing. A destroyed behaviour leaves a
  // null hole until the next compaction, which never runs inside a pass.
  enum PhaseListId { kStartList = 0, kFixedUpdateList = 1, kUpdateList = 2, kLateUpdateList = 3 };
  struct PhaseList {
    std::vector<Behaviour*> items;
    bool holes = false;
  };
  template <class F>
  void RunPass(PhaseListId which, F&& f);
  void List(Behaviour* b, PhaseListId which);
  void Unlist(Behaviour* b);
  void CompactPhaseList(PhaseListId which);

  struct RoutineEntry {
    uint64_t id;
    Routine::Handle handle;
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    bool stopped = false;
    uint64_t suspendFrame = 0;
  };
  struct InvokeEntry {
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    std::string name;
    double due;
    float rate;  // below 0: once
    bool realtime;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  struct SceneEntry {
    int buildIndex;
    std::function<void()> build;
  };

  TimeState time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  PhaseList phaseLists_[4];
  int passDepth_ = 0;
  std::vector<Component*> awakeQueue_;
  int deferAwake_ = 0;
  std::vector<Object*> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
  uint64_t runningRoutine_ = 0;
  std::vector<InvokeEntry> invokes_;
  std::unordered_map<std::string, ObjectTemplate> templates_;
  std::unordered_map<std::string, SceneEntry> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
  int nextListenerId_ = 1;
  int sceneCounter_ = 1;
  bool quitRequested_ = false;
  bool hasFocus_ = true;
  bool needsCompact_ = false;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemBySlot_;
  std::vector<EngineSystem*> hierarchyListeners_;
  void SortSystems();
  // Walks a snapshot, so a system created inside a phase waits for the next one.
  template <class F>
  void ForEachSystem(F&& f) {
    std::vector<EngineSystem*> snapshot;
    snapshot.reserve(systems_.size());
    for (auto& s : systems_) snapshot.push_back(s.get());
    for (EngineSystem* s : snapshot) f(s);
  }
  Engine* previous_ = nullptr;
};

// The current engine's clock as free functions, so behaviours read it
// without holding the engine.
namespace Time {
inline float deltaTime() { return Engine::Current().time().deltaTime; }
inline float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
inline float time() { return static_cast<float>(Engine::Current().time().time); }
inline float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
inline float realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtimeSinceStartup); }
inline float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
inline float timeScale() { return Engine::Current().time().timeScale; }
inline void setTimeScale(float s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
inline uint64_t frameCount() { return Engine::Current().time().frameCount; }
inline int targetFrameRate() { return Engine::Current().time().targetFrameRate; }
inline void setTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }
}  // namespace Time

// Free-function forms, as game code calls them.
inline GameObject* Instantiate(const ObjectTemplate& t, Vector3 pos = {}, Quaternion rot = {}, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, pos, rot, parent);
}
inline void Destroy(Object* obj, float delay = 0) { Engine::Current().Destroy(obj, delay); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace eng
