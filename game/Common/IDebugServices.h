#pragma once
// The debug panel and the publisher kit's facts the hub reads.
#include "kit/Data/DataService.h"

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

// Static access to the kit until its facade exists: the data service that
// serves the remote configuration, and the platform client's debug-device mark.
struct KitLink {
  static inline kit::IDataService* data = nullptr;
  static inline bool debugDevice = false;
};

}  // namespace game
