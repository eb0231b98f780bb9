#pragma once
// Decoration under a cell: an open cell shows one of two sprites, drawn at
// random when the decoration starts.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;

class AuxiliaryRandom : public eng::MonoBehaviour {
 public:
  std::vector<std::string> spr;
  eng::Ref<Cell> clcCell;

  void Start() override;
};

}  // namespace game
