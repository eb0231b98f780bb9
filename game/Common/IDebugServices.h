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
};

// Access to the kit until its facade exists: the data service that serves the
// remote configuration, and the platform client's debug-device mark. Both are
// the process's (game/Common/ProcessWide.h).
struct KitLink {
  static inline kit::IDataService*& data = process::kitData;
  static inline bool& debugDevice = process::debugDevice;
};

}  // namespace game
