#pragma once
// A room that enemies may rob.

namespace game {

class IPlunderable {
 public:
  virtual ~IPlunderable() = default;
  virtual int GetFoodCount() = 0;
  virtual int GetEggsCount() = 0;
  // Takes up to count pieces; returns how many were taken.
  virtual int Plunder(int count) = 0;
};

}  // namespace game
