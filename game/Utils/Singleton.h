#pragma once
// Single-instance component bases. The first live instance of T wins; a later
// one logs an error line and removes its own object at the end of the frame.
//
//   Singleton<T>        belongs to its scene (Instance reads null once it is gone)
//   DDoLSingleton<T>    the same, and its object survives scene loads
//   ScopedSingleton<T>  its own Instance, cleared when the object is destroyed
//
// A subclass with its own creation work overrides Awake, calls the base first,
// and stops when the base has scheduled the object for destruction
// (`if (destroyRequested()) return;`).
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"

namespace game {

// The static Instance field. T is still incomplete where the base names it,
// so the handle keeps a plain object ref and casts only when read.
template <class T>
class InstanceRef {
 public:
  T* get() const { return static_cast<T*>(ref_.get()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT
  operator eng::Ref<T>() const { return eng::Ref<T>(get()); }  // NOLINT
  InstanceRef& operator=(T* p) {
    ref_ = p;
    return *this;
  }
  void reset() { ref_.reset(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  eng::Ref<eng::Object> ref_;
};

// The type's full name as the log shows it, "UserInput.BackButtonHandler":
// namespaces joined by dots, without the game's own root namespace.
std::string FullTypeName(const std::type_info& type);

template <class T>
class Singleton : public eng::MonoBehaviour {
 public:
  static inline InstanceRef<T> Instance;

  void Awake() override {
    if (Instance) {
      eng::Log::Error("[Singleton] Instance of " + FullTypeName(typeid(T)) + " already exists! " +
                      "Destroying duplicate on " + gameObject()->name() + ".");
      eng::Destroy(gameObject());
      return;
    }
    Instance = static_cast<T*>(this);
  }
};

template <class T>
class DDoLSingleton : public Singleton<T> {
 public:
  void Awake() override {
    Singleton<T>::Awake();
    // Also a duplicate: its destruction still happens at the end of the frame.
    eng::DontDestroyOnLoad(this->gameObject());
  }
};

template <class T>
class ScopedSingleton : public eng::MonoBehaviour {
 public:
  static inline InstanceRef<T> Instance;

  void Awake() override {
    if (Instance && Instance.get() != static_cast<T*>(this)) {
      eng::Log::Error("[ScopedSingleton] Instance of " + FullTypeName(typeid(T)) + " already exists! " +
                      "Destroying duplicate on " + gameObject()->name() + ".");
      eng::Destroy(gameObject());
      return;
    }
    Instance = static_cast<T*>(this);
  }

  // Releases Instance when it is this object. Runs when the object is
  // destroyed; the world save also calls it directly when it swaps locations.
  void Destroy() {
    if (Instance.get() == static_cast<T*>(this)) Instance.reset();
  }
  static void Destroy(T* instance) {
    if (instance) instance->ScopedSingleton<T>::Destroy();
  }

  void OnDestroy() override { Destroy(); }
};

}  // namespace game
