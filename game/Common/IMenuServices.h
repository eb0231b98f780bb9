#pragma once
// What the start-up scenes and the main menu call of parts not built yet:
// the game's analytics events, the player inventory and deck screen, the
// game's purchase glue and the menu files' migration.
#include <string>

#include "game/Common/AntCard.h"

namespace game {

// The game's analytics events (`Analitics`).
class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void RegisterLogin() = 0;
  virtual void ErrorFileMenu(const std::string& name) = 0;
  virtual void RestoredSave() = 0;
  virtual void EndlessUnlockAnimationShowed() = 0;
};

// The inventory file (`InventoryDB`, `PlayerInventory`) and the deck screen
// (`DeckPanelManager`).
class IInventoryMenu {
 public:
  virtual ~IInventoryMenu() = default;
  virtual bool InventoryExists() const = 0;
  // A new inventory file with the first-run contents.
  virtual void CreateInventory() = 0;
  virtual void LoadInventory() = 0;
  virtual void LoadDeck(bool first) = 0;
  virtual AntDeck GetCurrentDeck() const = 0;
};

// The game's purchase glue (`IAP`).
class IPurchaseGlue {
 public:
  virtual ~IPurchaseGlue() = default;
  // Registers the products with the kit's purchase service and starts it.
  virtual void Initialize() = 0;
  virtual void RestoreNotGetProductsId() = 0;
};

// The menu files' migration (`Migration`).
class IMenuMigration {
 public:
  virtual ~IMenuMigration() = default;
  // Migrates the menu files from `version` to the next; false: no such step.
  virtual bool migrationOneUpMenu(int version) = 0;
};

}  // namespace game

#include <functional>

#include "game/Common/Link.h"

namespace eng {
class GameObject;
}

namespace game {

// What the start-up scenes get of the parts still to come.
struct MenuParts {
  Link<IGameAnalytics> analytics;
  Link<IInventoryMenu> inventory;
  Link<IPurchaseGlue> iap;
  Link<IMenuMigration> migration;
};

// Puts the parts on `host` (an object of the scene being built).
using AddMenuParts = std::function<MenuParts(eng::GameObject& host)>;

}  // namespace game
