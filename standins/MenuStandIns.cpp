#include "standins/MenuStandIns.h"

#include "game/DataBank/FileSystem.h"
#include "game/DataBank/PersistentData.h"
#include "kit/Core/Tolvane.h"

namespace game {

namespace {
std::string InventoryFile() { return DataBank::PersistentDataPath() + "/[menu]/Inventory.json"; }
}  // namespace

bool InventoryMenuStandIn::InventoryExists() const { return DataBank::FileSystem::FileExists(InventoryFile()); }

void InventoryMenuStandIn::CreateInventory() {
  calls.push_back("CreateInventory");
  DataBank::FileSystem::WriteToFile(GetCurrentDeck(), InventoryFile());
}

void PurchaseGlueStandIn::Initialize() {
  ++initializeCalls;
  if (kit::Tolvane::Initialized()) kit::Tolvane::IAP().Start();
}

}  // namespace game
