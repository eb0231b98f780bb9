#pragma once
// "/[menu]/Inventory.json": the player's cards, decks, currencies, permanent
// purchases and unopened ambers, in that key order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/AntCard.h"
#include "game/Common/ShopEnums.h"

namespace game {

// One kind of unopened amber with its count.
struct AmberItem {
  CardRarity amberRarity = CardRarity::Common;
  AmberAlgorithm amberAlgorithm = AmberAlgorithm::GetRandomCard;
  AmberChance amberChance = AmberChance::CommonAmber;
  int32_t count = 1;

  bool Validate(std::string& err) const;

  ANT_RECORD(AmberItem, amberRarity, amberAlgorithm, amberChance, count)
};

struct InventoryDB {
  static constexpr char kFile[] = "/[menu]/Inventory.json";

  std::vector<CardInventoryItem> inventoryCards;
  std::vector<AntDeck> decks;
  int32_t currentDeck = 0;  // counted from 1
  int32_t sugarCount = 0;
  int32_t goldenTicket = 1;
  int32_t endlessTicket = 2;
  std::vector<NonConsumableType> nonConsumableItems;
  std::vector<AmberItem> ambersList;

  // Every kind, rarity, count and index it holds is one the game has; err
  // names the first field that is not.
  bool Validate(std::string& err) const;

  ANT_RECORD(InventoryDB, inventoryCards, decks, currentDeck, sugarCount, goldenTicket, endlessTicket,
             nonConsumableItems, ambersList)

  // The first-run contents: four decks (the five starters in the first), the
  // five starters owned once, deck 1 in use; sugar and tickets kept.
  static InventoryDB& Create(InventoryDB& data);
  static std::string FilePath();
  static bool IsExist();
  // Nothing when the file does not read; the file layer has reported why.
  // fromDeck (when given) tells that the file held only a deck record, which
  // an earlier build wrote there: the first-run inventory is made around it.
  static std::optional<InventoryDB> Load(bool* fromDeck = nullptr);
  static void Save(const InventoryDB& data);
  void Save() const { Save(*this); }

  // The text's inventory, or the first-run one around a bare deck record;
  // false with err when it is neither.
  static bool ReadText(std::string_view text, InventoryDB& out, std::string& err, bool* fromDeck);
};

// The starters every new player owns, in deck order.
inline constexpr AntSubType kStarterKinds[] = {AntSubType::UniversalQueen, AntSubType::Adventurer,
                                                AntSubType::Loader, AntSubType::Builder, AntSubType::Attacker};
inline constexpr int kDeckSlots = 8;
inline constexpr int kFirstRunDecks = 4;

}  // namespace game
