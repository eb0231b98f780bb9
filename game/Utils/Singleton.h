#pragma once
// Single-instance component bases. The first live instance of T wins; a later
// one logs an error line and removes its own object at the end of the frame.
//
//   Singleton<T>        belongs to its scene (Instance reads null once it is gone)
//   DDoLSingleton<T>    the same, and its object survives scene loads
//   ScopedSingleton<T>  its own Instance, cleared when the object is destroyed
//
// A kind built on these bases has at most one live instance in the whole
// process, so its slot is process-wide (game/Common/ProcessWide.h);
// `T::Instance()` is that slot. A level's parts do not use them.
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
#include "game/Common/ProcessWide.h"

namespace game {

// The type's full name as the log shows it, "UserInput.BackButtonHandler":
// namespaces joined by dots, without the game's own root namespace.
std::string FullTypeName(const std::type_info& type);

template <class T>
class Singleton : public eng::MonoBehaviour {
 public:
  static eng::Ref<T>& Instance() { return process::singletonInstance<T>; }

  void Awake() override {
    if (Instance()) {
      eng::Log::Error("[Singleton] Instance of " + FullTypeName(typeid(T)) + " already exists! " +
                      "Destroying duplicate on " + gameObject()->name() + ".");
      eng::Destroy(gameObject());
      return;
    }
    Instance() = static_cast<T*>(this);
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
  static eng::Ref<T>& Instance() { return process::singletonInstance<T>; }

  void Awake() override {
    if (Instance() && Instance().get() != static_cast<T*>(this)) {
      eng::Log::Error("[ScopedSingleton] Instance of " + FullTypeName(typeid(T)) + " already exists! " +
                      "Destroying duplicate on " + gameObject()->name() + ".");
      eng::Destroy(gameObject());
      return;
    }
    Instance() = static_cast<T*>(this);
  }

  // Releases Instance when it is this object. Runs when the object is
  // destroyed; the world save also calls it directly when it swaps locations.
  void Destroy() {
    if (Instance().get() == static_cast<T*>(this)) Instance().reset();
  }
  static void Destroy(T* instance) {
    if (instance) instance->ScopedSingleton<T>::Destroy();
  }

  void OnDestroy() override { Destroy(); }
};

}  // namespace game
