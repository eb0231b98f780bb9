#pragma once
// The level's hints as the colony's panels raise them (`Hints`).
namespace game {

class IHints {
 public:
  virtual ~IHints() = default;
  // The colony's ant maximum has reached 300.
  virtual void RenderThreehangredAntsHint() = 0;
};

}  // namespace game
