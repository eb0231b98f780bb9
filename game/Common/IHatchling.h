#pragma once
// An ant's own start as it leaves its egg: the egg creates the ant from its
// kind's template and hands the start to the one component on the ant that
// serves this seam. Builders, foragers, warriors and the other castes each
// begin their work here.
namespace game {
class IHatchling {
 public:
  virtual ~IHatchling() = default;
  virtual void Hatched() = 0;
};
}  // namespace game
