#pragma once
// Every engine object (game objects and components) registers in one slot
// table. A Ref<T> holds a slot index plus the generation the slot had when the
// ref was made; once the object is really destroyed (at the end of the frame)
// the slot's generation moves on and every ref to it reads as null.
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Unique for the whole run, never reused.
  int64_t GetInstanceID() const { return instanceId_; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }

  // True between Destroy() and the end of the frame that carries it out.
  bool destroyRequested() const { return destroyRequested_; }

  // Looks a slot up; null when the generation no longer matches.
  static Object* Resolve(uint32_t slot, uint32_t gen);
  static std::size_t LiveCount();

 protected:
  explicit Object(std::string name = {});
  std::string name_;

 private:
  friend class Engine;
  friend class GameObject;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
  int64_t instanceId_ = 0;
  bool destroyRequested_ = false;
  bool isGameObject_ = false;  // set by GameObject, so the engine tells the two kinds apart without a cast
};

template <class T>
class Ref {
  // T may still be incomplete where a Ref<T> member is declared (two classes
  // that hold each other); it must be complete where one is made or read.
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit by design, like assigning a reference field
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
    if (p) {
      slot_ = p->slot();
      gen_ = p->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const {
    if (!gen_) return nullptr;
    return static_cast<T*>(Object::Resolve(slot_, gen_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT

  void reset() { slot_ = gen_ = 0; }
  // Two refs are equal when they name the same live object, or are both null.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const Object*>(get()) == static_cast<const Object*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace eng
