#pragma once
// The animator parameters a panel is driven by (bools such as "Active" and
// "Open", triggers such as "Pressed"), until the engine's animator state
// machines take this over. Triggers stay set until consumed, as an animator's do.
#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class AnimatorParams : public eng::Behaviour {
 public:
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetTrigger(const std::string& name) {
    triggers_[name] = true;
    ++fired_[name];
  }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
  }
  // Takes a set trigger (what an animator transition does); false when unset.
  bool ConsumeTrigger(const std::string& name) {
    bool was = IsTriggerSet(name);
    triggers_[name] = false;
    return was;
  }
  // How often the trigger was set, for tests and debug panels.
  int TimesFired(const std::string& name) const {
    auto it = fired_.find(name);
    return it == fired_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, int> fired_;
};

}  // namespace game
