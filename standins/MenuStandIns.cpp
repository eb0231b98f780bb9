/*
 * Initialize counts every call, but reaches the purchase service only if the kit is already
 * initialized.
 */
#include "standins/MenuStandIns.h"

#include "game/DataBank/FileSystem.h"
#include "game/DataBank/PersistentData.h"
#include "kit/Core/Tolvane.h"

namespace game {

void PurchaseGlueStandIn::Initialize() {
  ++initializeCalls;
  if (kit::Tolvane::Initialized()) kit::Tolvane::IAP().Initialize(nullptr);
}

}  // namespace game
