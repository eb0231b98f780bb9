#pragma once
// Something a snowdrift hides until the drift is broken: it lies still and
// untouchable while covered and comes back when uncovered.
namespace game {

class IDropLootbox {
 public:
  virtual ~IDropLootbox() = default;
  virtual void Deactivate() = 0;
  virtual void Activate() = 0;
};

}  // namespace game
