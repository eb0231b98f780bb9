/*
 * Reuses engine objects through four callbacks given at construction. Get takes from inactive_ or
 * calls create_, then runs onGet_; Release runs onRelease_ and stores the object, or passes it to
 * onDestroy_ when the pool is full. The pool keeps no list of objects in use, only countAll_.
 */
#pragma once
// A pool of engine objects: Get hands out a kept one or creates one, Release
// takes it back. Objects destroyed meanwhile are skipped, never handed out.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/Log.h"

namespace game {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T*)>;

  ObjectPool(std::function<T*()> create, Action onGet, Action onRelease, Action onDestroy,
             bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize) {
    // A negative capacity becomes 0, since converted to size_t it would ask for an enormous
    // reserve.
    inactive_.reserve(static_cast<std::size_t>(std::max(0, defaultCapacity)));
  }

  T* Get() {
    T* obj = nullptr;
    // Takes the latest returned object first. A reference whose object is gone yields null, is
    // popped as well, and the loop goes on.
    while (!inactive_.empty() && !obj) {
      obj = inactive_.back().get();
      inactive_.pop_back();
    }
    if (!obj) {
      obj = create_();
      ++countAll_;
    }
    if (obj && onGet_) onGet_(obj);
    return obj;
  }

  void Release(T* obj) {
    if (!obj) return;
    // A second release would store the object twice and let two callers get it at once. The search
    // is linear in the number of kept objects.
    if (collectionCheck_ && std::any_of(inactive_.begin(), inactive_.end(), [obj](auto& r) { return r.get() == obj; })) {
      eng::Log::Error("Trying to release an object that has already been released to the pool.");
      return;
    }
    // Runs before the size test, so an object about to be dropped is also reset first.
    if (onRelease_) onRelease_(obj);
    if (static_cast<int>(inactive_.size()) < maxSize_) {
      inactive_.emplace_back(obj);
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(obj);
    }
  }

  int CountInactive() const {
    return static_cast<int>(std::count_if(inactive_.begin(), inactive_.end(), [](auto& r) { return bool(r); }));
  }
  int CountAll() const { return countAll_; }
  int CountActive() const { return countAll_ - CountInactive(); }

 private:
  std::function<T*()> create_;
  Action onGet_, onRelease_, onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<eng::Ref<T>> inactive_;
};

}  // namespace game
