#pragma once
// The player's wallet and collection between maps, one live object for the
// whole run: the menu, the levels and the shop all see the same one. Its
// only lasting form is "/[menu]/Inventory.json"; every change that asks to
// be saved rewrites the whole file at once.
#include <string>
#include <vector>

#include "game/Common/AntCard.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/IMenuServices.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/ShopEnums.h"
#include "game/Inventory/InventoryDB.h"
#include "game/Utils/Singleton.h"

namespace game {

class PlayerInventory : public DDoLSingleton<PlayerInventory>,
                        public IInventoryMenu,
                        public IPlayerInventory,
                        public ISugarWallet {
 public:
  // The live inventory, made (on an object kept across scene loads) when
  // there is none yet.
  static PlayerInventory& Ensure();

  bool loaded = false;
  std::vector<CardInventoryItem> inventoryCards;
  std::vector<AntDeck> decks;
  bool dontUpdateCards = false;
  int currentDeck = 1;  // counted from 1
  // Sugar bought in packs above 50 this run; never written to the file.
  int DonateSugarCount = 0;
  int SugarCount = 0;
  int GoldenTicket = 0;
  int EndlessTicket = 0;
  std::vector<NonConsumableType> nonConsumableItems;
  std::vector<AmberItem> ambersList;

  // --- the file ---
  // Takes the file's contents; a file that does not read leaves the live
  // inventory as it is. A file holding only an earlier build's deck record
  // becomes the first-run inventory around that deck, saved, with a line.
  void LoadInventory() override;
  // Rewrites the file with the live values; a file that does not read is
  // left as it is.
  void SaveInventory();

  // --- cards ---
  void AddItem(const AntCard& card, bool autoSave);
  void AddItem(const AntCard& card, int count, bool autoSave);
  void RemoveItem(const AntCard& card, bool autoSave);
  bool CheckAntExisted(AntSubType type) const;
  bool TryCheckAntExisted(AntSubType type);

  // --- sugar ---
  bool BuyIfEnough(int price);
  bool IsEnoughSugar(int price) const { return SugarCount >= price; }
  void SubtractSugarCount(int count, bool autoSave);
  void AddSugarCount(int count, bool autoSave);
  void AddSugarCountWithSaveCurrent(int count, bool autoSave);
  void SetSugarCountDebug(int count);

  // --- tickets ---
  bool BuyIfEnoughGoldenTicket();
  bool BuyIfEnoughEndlessTicket();
  bool IsEnoughGoldenTicket(int price) const { return GoldenTicket >= price; }
  bool IsEnoughEndlessTicket(int price) const { return EndlessTicket >= price; }
  void SubtractGoldenTicket(int count, bool autoSave);
  void AddGoldenTicket(int count, bool autoSave);
  void SetGoldenTicket(int count, bool autoSave);
  void SubtractEndlessTicket(int count, bool autoSave);
  void AddEndlessTicket(int count, bool autoSave);

  // --- the bought-sugar tally ---
  bool BuyIfEnoughDonateSugar(int price);
  bool IsEnoughDonateSugar(int price) const { return DonateSugarCount >= price / 2; }
  void SubtractDonateSugarCount(int count, bool autoSave);
  void AddDonateSugarCount(int count, bool autoSave);

  // --- permanent purchases ---
  bool CheckIsPurchased(NonConsumableType type) const;
  void AddItem(NonConsumableType item, bool autoSave);
  void RemoveItem(NonConsumableType item, bool autoSave);

  // --- ambers ---
  void AddItem(AmberAlgorithm algorithm, CardRarity rarity, AmberChance chance, bool autoSave);
  void RemoveItem(AmberAlgorithm algorithm, CardRarity rarity, AmberChance chance, bool autoSave);
  // The first amber with a count above 0; none when there is none.
  const AmberItem* CheckHasAmbers() const;

  // --- currencies --- (grants are always saved)
  void AddCurrency(CurrencyType currencyType, int amount, bool autoSave);

  // --- debug ---
  void DefaultDeck();

  // The deck in use; an empty deck when currentDeck names none.
  AntDeck CurrentDeck() const;

  // IInventoryMenu
  bool InventoryExists() const override { return InventoryDB::IsExist(); }
  void CreateInventory() override;
  // The deck screen shows the deck; the inventory only makes sure it is read.
  void LoadDeck(bool first) override;
  // Before the first load it answers from the file.
  AntDeck GetCurrentDeck() const override;
  // IPlayerInventory
  const std::vector<CardInventoryItem>& InventoryCards() const override { return inventoryCards; }
  bool CheckIsPurchased(const std::string& item) const override;
  // ISugarWallet: sugar picked up in a level, saved at once.
  void AddSugarCountWithSaveCurrent(int count) override { AddSugarCountWithSaveCurrent(count, true); }

 private:
  void Take(InventoryDB&& record);
  void SaveIf(bool autoSave) {
    if (autoSave) SaveInventory();
  }
};

}  // namespace game
