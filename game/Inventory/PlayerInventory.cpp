/*
 * Holds the player's cards, decks, currencies, purchases and ambers in memory and mirrors them to
 * the inventory file. LoadInventory fills the members from the record through Take, and
 * SaveInventory copies them back into it. Most changes are made in memory first and then pass
 * through SaveIf with the caller's autoSave, whereas the purchases that check a balance save at
 * once. Load before the first save, since whatever the members hold replaces the stored values.
 * CurrentDeck and GetCurrentDeck answer for the menu, the latter also before anything is loaded.
 */
#include "game/Inventory/PlayerInventory.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/DonateShopDB.h"

namespace game {

namespace {

// The shop shows sugar once the player has had some; it keeps that in its
// own file, written once.
void SetSugarVisible() {
  // A missing shop file is not created here, and one already marked is not written again.
  if (!Menu::DonateShopDB::IsExist()) return;
  std::optional<Menu::DonateShopDB> shop = Menu::DonateShopDB::Load();
  if (!shop || shop->sugarVisible) return;
  shop->sugarVisible = true;
  shop->Save();
}

}  // namespace

PlayerInventory& PlayerInventory::Ensure() {
  // A new object is made only when no instance is live; the game object owns the component, so
  // callers must not delete the result.
  if (PlayerInventory* live = Instance().get()) return *live;
  eng::GameObject* go = eng::GameObject::Create("PlayerInventory");
  return *go->AddComponent<PlayerInventory>();
}

void PlayerInventory::Take(InventoryDB&& record) {
  // The lists are moved out, so the record is of no further use to the caller. The bought-sugar
  // tally is not part of it and keeps its value.
  inventoryCards = std::move(record.inventoryCards);
  decks = std::move(record.decks);
  nonConsumableItems = std::move(record.nonConsumableItems);
  ambersList = std::move(record.ambersList);
  currentDeck = record.currentDeck;
  SugarCount = record.sugarCount;
  GoldenTicket = record.goldenTicket;
  EndlessTicket = record.endlessTicket;
  loaded = true;
}

void PlayerInventory::LoadInventory() {
  bool fromDeck = false;
  std::optional<InventoryDB> record = InventoryDB::Load(&fromDeck);
  // A failed read leaves the members and the loaded flag as they were.
  if (!record) return;
  if (fromDeck) {
    // Saved before Take, which empties the record's lists. From then on the file reads as a full
    // inventory.
    record->Save();
    eng::Log::Warning("Inventory: " + InventoryDB::FilePath() +
                      " held only a deck record; it now holds the first-run inventory with that deck in use");
  }
  Take(std::move(*record));
}

void PlayerInventory::SaveInventory() {
  // The record is read first although each of its fields is replaced below: if the file does not
  // read, nothing is written over it and the changes stay in memory.
  std::optional<InventoryDB> record = InventoryDB::Load();
  if (!record) return;
  record->inventoryCards = inventoryCards;
  record->decks = decks;
  record->currentDeck = currentDeck;
  record->sugarCount = SugarCount;
  record->goldenTicket = GoldenTicket;
  record->endlessTicket = EndlessTicket;
  record->nonConsumableItems = nonConsumableItems;
  record->ambersList = ambersList;
  record->Save();
}

// --- cards -------------------------------------------------------------------------------

void PlayerInventory::AddItem(const AntCard& card, bool autoSave) {
  auto it = std::find_if(inventoryCards.begin(), inventoryCards.end(),
                         [&card](const CardInventoryItem& i) { return i.card.CheckEqual(card); });
  // An entry that has run down to 0 is found as well and counts up again, so a card keeps a single
  // entry.
  if (it != inventoryCards.end())
    ++it->count;
  else
    inventoryCards.push_back({card, 1});
  SaveIf(autoSave);
}

void PlayerInventory::AddItem(const AntCard& card, int count, bool autoSave) {
  // The copies are added unsaved, so that the whole batch costs one save instead of one per copy.
  // A count of 0 or less adds nothing but still reaches SaveIf.
  for (int i = 0; i < count; ++i) AddItem(card, false);
  SaveIf(autoSave);
}

void PlayerInventory::RemoveItem(const AntCard& card, bool autoSave) {
  auto it = std::find_if(inventoryCards.begin(), inventoryCards.end(),
                         [&card](const CardInventoryItem& i) { return i.card.CheckEqual(card); });
  // The entry stays in the list when its last copy goes.
  if (it != inventoryCards.end()) --it->count;
  SaveIf(autoSave);
}

bool PlayerInventory::CheckAntExisted(AntSubType type) const {
  // Looks at entries and not at counts or rarity, so a kind whose copies are used up still counts
  // as existing.
  return std::any_of(inventoryCards.begin(), inventoryCards.end(),
                     [type](const CardInventoryItem& i) { return i.card.antSubType == type; });
}

bool PlayerInventory::TryCheckAntExisted(AntSubType type) {
  // The cards in memory are replaced by the stored ones, which drops unsaved card changes; the
  // other members stay. If the file does not read, the answer comes from memory.
  if (std::optional<InventoryDB> record = InventoryDB::Load()) inventoryCards = std::move(record->inventoryCards);
  return CheckAntExisted(type);
}

// --- sugar -------------------------------------------------------------------------------

bool PlayerInventory::BuyIfEnough(int price) {
  // A price equal to the balance is met: 50 sugar buys at 50 and leaves 0. A refusal changes and
  // saves nothing.
  if (SugarCount < price) return false;
  SugarCount -= price;
  SaveInventory();
  return true;
}

void PlayerInventory::SubtractSugarCount(int count, bool autoSave) {
  SugarCount -= count;
  SaveIf(autoSave);
}

void PlayerInventory::AddSugarCount(int count, bool autoSave) {
  // This writes the shop's own file, so it happens even when autoSave is false.
  SetSugarVisible();
  SugarCount += count;
  SaveIf(autoSave);
}

void PlayerInventory::AddSugarCountWithSaveCurrent(int count, bool autoSave) { AddSugarCount(count, autoSave); }

void PlayerInventory::SetSugarCountDebug(int count) {
  SugarCount = count;
  SaveInventory();
}

// --- tickets -----------------------------------------------------------------------------

bool PlayerInventory::BuyIfEnoughGoldenTicket() {
  // One ticket is spent per call, and the balance is not taken below 0 here.
  if (GoldenTicket <= 0) return false;
  --GoldenTicket;
  SaveInventory();
  return true;
}

bool PlayerInventory::BuyIfEnoughEndlessTicket() {
  if (EndlessTicket <= 0) return false;
  --EndlessTicket;
  SaveInventory();
  return true;
}

void PlayerInventory::SubtractGoldenTicket(int count, bool autoSave) {
  GoldenTicket -= count;
  SaveIf(autoSave);
}

void PlayerInventory::AddGoldenTicket(int count, bool autoSave) {
  GoldenTicket += count;
  SaveIf(autoSave);
}

void PlayerInventory::SetGoldenTicket(int count, bool autoSave) {
  GoldenTicket = count;
  SaveIf(autoSave);
}

void PlayerInventory::SubtractEndlessTicket(int count, bool autoSave) {
  EndlessTicket -= count;
  SaveIf(autoSave);
}

void PlayerInventory::AddEndlessTicket(int count, bool autoSave) {
  EndlessTicket += count;
  SaveIf(autoSave);
}

// --- the bought-sugar tally --------------------------------------------------------------

bool PlayerInventory::BuyIfEnoughDonateSugar(int price) {
  if (!IsEnoughDonateSugar(price)) return false;
  // This tally is separate from SugarCount, which stays unchanged.
  DonateSugarCount = std::max(0, DonateSugarCount - price);
  SaveInventory();
  return true;
}

void PlayerInventory::SubtractDonateSugarCount(int count, bool autoSave) {
  // Stops at 0: taking 50 from a tally of 30 leaves 0, not -20.
  DonateSugarCount = std::max(0, DonateSugarCount - count);
  SaveIf(autoSave);
}

void PlayerInventory::AddDonateSugarCount(int count, bool autoSave) {
  SetSugarVisible();
  DonateSugarCount += count;
  SaveIf(autoSave);
}

// --- permanent purchases -----------------------------------------------------------------

bool PlayerInventory::CheckIsPurchased(NonConsumableType type) const {
  return std::find(nonConsumableItems.begin(), nonConsumableItems.end(), type) != nonConsumableItems.end();
}

bool PlayerInventory::CheckIsPurchased(const std::string& item) const {
  // The names must match exactly, case included, and an unknown one reads as not purchased. A new
  // purchase type needs its line here to be found by name.
  if (item == "NoAds") return CheckIsPurchased(NonConsumableType::NoAds);
  if (item == "AnthillNewSkin") return CheckIsPurchased(NonConsumableType::AnthillNewSkin);
  if (item == "InfiniteSpeedUpBoost") return CheckIsPurchased(NonConsumableType::InfiniteSpeedUpBoost);
  return false;
}

void PlayerInventory::AddItem(NonConsumableType item, bool autoSave) {
  // A permanent purchase is listed once, so granting it again changes nothing and a single erase
  // in RemoveItem takes it away.
  if (!CheckIsPurchased(item)) nonConsumableItems.push_back(item);
  SaveIf(autoSave);
}

void PlayerInventory::RemoveItem(NonConsumableType item, bool autoSave) {
  auto it = std::find(nonConsumableItems.begin(), nonConsumableItems.end(), item);
  if (it != nonConsumableItems.end()) nonConsumableItems.erase(it);
  SaveIf(autoSave);
}

// --- ambers ------------------------------------------------------------------------------

void PlayerInventory::AddItem(AmberAlgorithm algorithm, CardRarity rarity, AmberChance chance, bool autoSave) {
  // Ambers stack only when algorithm, rarity and chance all agree; a difference in one of them
  // makes a separate entry.
  auto it = std::find_if(ambersList.begin(), ambersList.end(), [&](const AmberItem& a) {
    return a.amberAlgorithm == algorithm && a.amberRarity == rarity && a.amberChance == chance;
  });
  if (it != ambersList.end())
    ++it->count;
  else
    ambersList.push_back({rarity, algorithm, chance, 1});
  SaveIf(autoSave);
}

void PlayerInventory::RemoveItem(AmberAlgorithm algorithm, CardRarity rarity, AmberChance chance, bool autoSave) {
  auto it = std::find_if(ambersList.begin(), ambersList.end(), [&](const AmberItem& a) {
    return a.amberAlgorithm == algorithm && a.amberRarity == rarity && a.amberChance == chance;
  });
  // A used-up kind stays listed at 0, which is why CheckHasAmbers tests the count and not just the
  // list.
  if (it != ambersList.end()) --it->count;
  SaveIf(autoSave);
}

const AmberItem* PlayerInventory::CheckHasAmbers() const {
  // The first kind with a copy left wins. The pointer leads into ambersList, so use it before the
  // list is changed or reloaded.
  for (const AmberItem& a : ambersList)
    if (a.count > 0) return &a;
  return nullptr;
}

// --- currencies --------------------------------------------------------------------------

void PlayerInventory::AddCurrency(CurrencyType currencyType, int amount, bool /*autoSave*/) {
  // A grant is the player's as soon as it is given: always saved.
  switch (currencyType) {
    case CurrencyType::Sugar:
      AddSugarCountWithSaveCurrent(amount, true);
      break;
    case CurrencyType::GoldenTicket:
      AddGoldenTicket(amount, true);
      break;
    case CurrencyType::EndlessTicket:
      AddEndlessTicket(amount, true);
      break;
  }
}

// --- debug -------------------------------------------------------------------------------

void PlayerInventory::DefaultDeck() {
  // A reset leaves the first-run decks, which the deck screens can show.
  InventoryDB fresh;
  // Create leaves sugar and tickets alone, so the reset takes the defaults of a new record: 0
  // sugar, 1 golden and 2 endless tickets.
  InventoryDB::Create(fresh);
  // Create has already listed the starters as owned. Without this clear, the AddItem calls below
  // would bring each to 2 copies.
  fresh.inventoryCards.clear();
  InventoryDB::Save(fresh);
  // The members must take over the emptied record before the starters are added, or the old cards
  // would be saved back with them.
  LoadInventory();
  // The flag is up only while the starters go in, and must come down again afterwards.
  dontUpdateCards = true;
  for (AntSubType kind : kStarterKinds) AddItem(AntCard{kind, CardRarity::Common}, true);
  dontUpdateCards = false;
}

// --- the menu ----------------------------------------------------------------------------

AntDeck PlayerInventory::CurrentDeck() const {
  // Decks count from 1, so 1 reads index 0. With 0 or a number past the last deck the result is an
  // empty deck. The deck is a copy, so edits to it do not reach the inventory.
  if (currentDeck >= 1 && currentDeck <= static_cast<int>(decks.size()))
    return decks[static_cast<std::size_t>(currentDeck - 1)];
  return {};
}

AntDeck PlayerInventory::GetCurrentDeck() const {
  if (loaded) return CurrentDeck();
  // A local instance borrows CurrentDeck's range check, so the live members and the loaded flag
  // stay untouched. If the file does not read, its deck list is empty and so is the result.
  PlayerInventory read;
  if (std::optional<InventoryDB> record = InventoryDB::Load()) {
    read.decks = std::move(record->decks);
    read.currentDeck = record->currentDeck;
  }
  return read.CurrentDeck();
}

void PlayerInventory::CreateInventory() {
  InventoryDB fresh;
  // Only the file is written, replacing what it held; the members keep their values until the next
  // load.
  InventoryDB::Save(InventoryDB::Create(fresh));
}

void PlayerInventory::LoadDeck(bool /*first*/) {
  // Once loaded, further calls do not read the file again, so unsaved changes survive. After a
  // failed load the flag is still false and the next call tries again.
  if (!loaded) LoadInventory();
}

}  // namespace game
