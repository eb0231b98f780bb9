#pragma once
// The outside services the kit's start-up brings up, as stand-ins that end
// their start-up step at once: the purchase service.
// Each records what it was asked, so tests and scripted runs can read it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "kit/Ads/AdsService.h"
#include "kit/Config/KitConfig.h"
#include "kit/Core/ReplaceableContainer.h"
#include "kit/Data/DataService.h"
#include "kit/Logger/ExceptionTracker.h"
#include "kit/Pellory/Pellory.h"

namespace kit {

// --- purchases ------------------------------------------------------------------

class IAPService {
 public:
  bool started = false;
  int restoreRequests = 0;
  // The game's purchase glue starts it.
  void Start() { started = true; }
  void RestorePurchases() { ++restoreRequests; }
};

}  // namespace kit
