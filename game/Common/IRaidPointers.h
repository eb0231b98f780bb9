#pragma once
// The screen-edge pointers of raiding enemy groups. A raid group that
// becomes visible asks the panel for a pointer with its icon, writes the
// mean position of its members into it every frame and removes it when the
// raid ends; a tap on the pointer takes the camera to the raid.
#include <string>

#include "engine/core/Math.h"
#include "game/Common/Link.h"

namespace game {

class IRaidPointer {
 public:
  virtual ~IRaidPointer() = default;
  // The world point to point at.
  virtual void SetTarget(eng::Vector2 target) = 0;
  // The raid's icon.
  virtual void SetSprite(const std::string& sprite) = 0;
  // The raid is over: the pointer and what it owns go.
  virtual void Remove() = 0;
};

class IRaidPointers {
 public:
  virtual ~IRaidPointers() = default;
  // A new pointer on the panel, showing the icon.
  virtual Link<IRaidPointer> AddRaidPointer(const std::string& sprite) = 0;
};

}  // namespace game
