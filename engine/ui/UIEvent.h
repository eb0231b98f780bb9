#pragma once
// A list of listeners a widget calls when something happens to it (a click,
// a new value). Listeners are named by the id AddListener returns, since C++
// functions cannot be compared.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Runs the listeners present when the call began; a listener that adds or
  // removes listeners changes the next call, not this one.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace eng::ui
