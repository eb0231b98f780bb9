#pragma once
// The debug panel and the publisher kit's facts the hub reads.
#include "game/Common/ProcessWide.h"

namespace game {

class IDebugGamePanel {
 public:
  virtual ~IDebugGamePanel() = default;
  virtual void Init() = 0;
  // The food kind the store-filling test brush adds.
  virtual int FoodType() const { return 0; }
  // The build button's handler: opens build mode. A panel without build
  // tools does nothing.
  virtual void OpenBuildModTools() {}
};

// The kit's facts the hub reads come through the kit's facade (kit/Core/Tolvane.h).

}  // namespace game
