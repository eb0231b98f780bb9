#pragma once
// An outside SDK's event: handlers are added and removed from any thread and
// raised on whatever thread the SDK uses. A raise works on a copy of the
// handler list, so a handler may add or remove handlers while it runs.
#include <functional>
#include <map>
#include <mutex>

namespace kit {

template <class... A>
class SdkEvent {
 public:
  using Handler = std::function<void(A...)>;
  // The id removes the handler again.
  int Add(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.emplace(++next_, std::move(h));
    return next_;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    handlers_.erase(id);
  }
  void Raise(A... args) const {
    std::map<int, Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& [id, h] : copy) h(args...);
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::map<int, Handler> handlers_;
  int next_ = 0;
};

}  // namespace kit
