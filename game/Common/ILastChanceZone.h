#pragma once
// The last-chance offer's explored zone (the shop's last-chance manager): the
// surface fog widens it with every cell a forager's sight opens. Nothing
// serves it yet.
#include "engine/core/Math.h"

namespace game {

class ILastChanceZone {
 public:
  virtual ~ILastChanceZone() = default;
  virtual void SetOpenZone(eng::Vector3 position) = 0;
};

}  // namespace game
