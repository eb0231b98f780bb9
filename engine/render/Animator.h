#pragma once
// Plays an AnimatorController on its object: keeps the parameter values and
// each layer's current state, follows transitions, moves the clock, fires
// animation events and sets the sprite of the clip's frame.
//
// One advance, per layer in order: (1) the first transition whose conditions
// hold is taken (any-state transitions are tried before the current state's,
// each list in authored order) and the triggers it tested are used up;
// (2) the clock moves by dt * speed * the state's speed; (3) the events the
// clock passed fire, in time order, once per loop of a looping clip (an event
// at the very start of a state fires when the state is entered); (4) the
// sprites of the layers' current frames are set, later layers over earlier.
// Advances happen in AnimatorSystem's OnLateUpdate, after the behaviours'
// LateUpdate, on game time (or real time with UpdateMode::UnscaledTime).
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimatorController.h"

namespace eng {

class SpriteRenderer;
struct Sprite;

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;  // hash of "Layer.State"
  float normalizedTime = 0;  // 1 per completed pass of the clip; grows past 1
  float length = 0;      // seconds
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& name) const;
};

class Animator final : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;
  // Off: switching the animator or its object off and on again starts over
  // from the default states and parameter values.
  bool keepAnimatorStateOnDisable = false;

  // The same text always gives the same number, in every run.
  static int StringToHash(const std::string& name);

  // Swapping restarts from the new controller's default states and values.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  bool isInitialized() const { return controller_ != nullptr; }

  // Parameters, by name or by id (StringToHash of the name). Unknown names
  // and wrong types log one warning per name and change nothing; a trigger
  // may also be read and written as a bool.
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name), &name); }
  void SetTrigger(int id, const std::string* name = nullptr);
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name), &name); }
  void ResetTrigger(int id, const std::string* name = nullptr);
  void SetBool(const std::string& name, bool v) { SetBool(StringToHash(name), v, &name); }
  void SetBool(int id, bool v, const std::string* name = nullptr);
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name), &name); }
  bool GetBool(int id, const std::string* name = nullptr) const;
  void SetInteger(const std::string& name, int v) { SetInteger(StringToHash(name), v, &name); }
  void SetInteger(int id, int v, const std::string* name = nullptr);
  int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name), &name); }
  int GetInteger(int id, const std::string* name = nullptr) const;
  void SetFloat(const std::string& name, float v) { SetFloat(StringToHash(name), v, &name); }
  void SetFloat(int id, float v, const std::string* name = nullptr);
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name), &name); }
  float GetFloat(int id, const std::string* name = nullptr) const;
  // The controller's parameters (empty without one).
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }

  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Switches a layer (-1: the first layer that has the state) to a state at
  // once. With the default time a state already playing keeps its time and
  // another starts at 0. An unknown state logs a warning and changes nothing.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  bool HasState(int layer, int stateNameHash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Back to the default states at time 0 and the default parameter values.
  void Rebind();
  // One advance by dt seconds (before the speeds); AnimatorSystem calls it.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = -1;
    float normalizedTime = 0;
    bool fresh = true;  // entered and not yet advanced: events at time 0 still due
    const AnimationClip* shownClip = nullptr;
    int shownFrame = -1;
    const Sprite* shownSprite = nullptr;
  };

  int Param(int id, const std::string* name, AnimatorControllerParameterType want, bool triggerAsBool) const;
  void Warn(const std::string& key, const std::string& line) const;
  void EnterState(int layer, int state, float normalizedTime);
  bool Holds(const AnimatorController::Transition& t, const LayerState& ls) const;
  void TakeTransition(int layer, const AnimatorController::Transition& t);
  bool FireEvents(int layer, float from, float to, bool fresh);
  void ApplySprites();
  SpriteRenderer* Target(const AnimationClip& clip) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<LayerState> layers_;
  uint64_t serial_ = 0;  // moves on every state change; stale event passes stop
  bool rebindOnEnable_ = false;
  uint32_t systemIndex_ = UINT32_MAX;
  mutable std::unordered_set<std::string> warned_;
};

// Advances every active, enabled animator once a frame, in the order they
// became active.
class AnimatorSystem final : public EngineSystem {
 public:
  static AnimatorSystem& Get();
  void OnLateUpdate() override;
  void Add(Animator* a);
  void Remove(Animator* a);
  std::size_t count() const { return live_; }

 private:
  void Compact();
  std::vector<Animator*> list_;
  std::size_t live_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
