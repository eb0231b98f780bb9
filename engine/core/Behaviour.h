#pragma once
// Behaviour: a component with an enabled flag, the life-cycle callbacks,
// routines, delayed calls by name and named operations (for animation events
// and SendMessage).
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider2D;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabledSelf_; }
  void setEnabled(bool e);

  // Life cycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Trigger contacts: both objects' behaviours hear them, with the other collider.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Pointer on a collider of this object (world objects, not the interface).
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDrag() {}

  // Routines. Starting one runs it at once up to its first wait.
  RoutineHandle StartCoroutine(Routine r);
  void StopCoroutine(RoutineHandle h);
  void StopAllCoroutines();

  // Delayed calls by name on scaled time (frozen at time scale 0).
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  // The same on real time, for interface that must move while paused.
  void InvokeRealtime(const std::string& name, float delay, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Named operations, reached by animation events and SendMessage.
  void RegisterMessage(const std::string& name, std::function<void()> fn) { messages_[name] = std::move(fn); }
  bool ReceiveMessage(const std::string& name);

  bool started() const { return started_; }

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  void EngineAwake() override { Awake(); }
  void EngineEnable() override { OnEnable(); }
  void EngineDisable() override { OnDisable(); }
  void EngineDestroy() override { OnDestroy(); }

  bool started_ = false;
  std::size_t listIndex_ = 0;  // place in the engine's list of every behaviour
  // Place in each of the engine's per-phase lists (see Engine::PhaseList), or
  // kNotListed: the start queue, then the FixedUpdate, Update and LateUpdate lists.
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t phaseSlot_[4] = {kNotListed, kNotListed, kNotListed, kNotListed};
  std::unordered_map<std::string, std::function<void()>> messages_;
};

// The name game scripts derive from; the same class as Behaviour.
using MonoBehaviour = Behaviour;

}  // namespace eng
