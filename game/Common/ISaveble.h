#pragma once
// The saving contract of a component: Save gives its state as the JSON text
// of its save record, Load takes such a text back. The level's Save component
// collects them under their keys and hands them back on load.
#include <string>

namespace game {

class ISaveble {
 public:
  virtual ~ISaveble() = default;
  virtual std::string Save() = 0;
  virtual void Load(const std::string& file) = 0;
};

}  // namespace game
