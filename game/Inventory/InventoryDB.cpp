/*
 * Checks, creates, reads and writes the stored inventory record. Load hands the file's text to
 * ReadText, which reads either a full inventory or a lone deck record; for the latter it builds a
 * first-run inventory with Create and puts the deck into its first slot. The fromDeck flag travels
 * back to the caller, who decides whether to write the converted record.
 */
#include "game/Inventory/InventoryDB.h"

#include "engine/json/Json.h"
#include "game/Common/RangeCheck.h"
#include "game/Common/RecordRead.h"
#include "game/DataBank/FileSystem.h"
#include "game/DataBank/PersistentData.h"

namespace game {

bool AmberItem::Validate(std::string& err) const {
  // The chain stops at the first failing check, so err keeps that field's message.
  return DataBank::CheckRange("amberRarity", amberRarity, 0, kCardRarityLast, err) &&
         DataBank::CheckRange("amberAlgorithm", amberAlgorithm, 0, kAmberAlgorithmLast, err) &&
         DataBank::CheckRange("amberChance", amberChance, 0, kAmberChanceLast, err) &&
         DataBank::CheckRange("count", count, 0, INT32_MAX, err);
}

bool InventoryDB::Validate(std::string& err) const {
  for (std::size_t i = 0; i < inventoryCards.size(); ++i) {
    const std::string at = "inventoryCards[" + std::to_string(i) + "]";
    if (!DataBank::CheckNested(at, inventoryCards[i], err)) return false;
    if (!DataBank::CheckRange(at + ".count", inventoryCards[i].count, 0, INT32_MAX, err)) return false;
  }
  return DataBank::CheckEachNested("decks", decks, err) &&
         DataBank::CheckRange("currentDeck", currentDeck, 0, static_cast<int64_t>(decks.size()), err) &&
         DataBank::CheckEachInRange("nonConsumableItems", nonConsumableItems, 0, kNonConsumableTypeLast, err) &&
         DataBank::CheckEachNested("ambersList", ambersList, err);
}

InventoryDB& InventoryDB::Create(InventoryDB& data) {
  // The lists are emptied first, so calling this on a filled record replaces its decks and cards
  // instead of adding to them.
  data.decks.clear();
  data.inventoryCards.clear();
  data.ambersList.clear();
  data.nonConsumableItems.clear();
  data.currentDeck = 1;
  for (int d = 0; d < kFirstRunDecks; ++d) {
    // Each deck gets all its slots at once. The starters are written by index without a check, so
    // there may be no more of them than kDeckSlots: five of eight slots are filled here.
    AntDeck deck{"", std::vector<AntCard>(kDeckSlots)};
    if (d == 0)
      for (std::size_t i = 0; i < std::size(kStarterKinds); ++i) deck.cards[i] = {kStarterKinds[i], CardRarity::Common};
    data.decks.push_back(deck);
  }
  for (AntSubType kind : kStarterKinds) data.inventoryCards.push_back({{kind, CardRarity::Common}, 1});
  return data;
}

std::string InventoryDB::FilePath() { return DataBank::PersistentDataPath() + kFile; }

bool InventoryDB::IsExist() { return DataBank::FileSystem::FileExists(FilePath()); }

bool InventoryDB::ReadText(std::string_view text, InventoryDB& out, std::string& err, bool* fromDeck) {
  if (fromDeck) *fromDeck = false;
  eng::json::Json doc;
  if (!eng::json::Parse(text, doc, &err)) return false;
  // Only an object with neither inventory key counts as a deck; one that holds both "decks" and
  // "name" is read as an inventory.
  const bool bareDeck = doc.is_object() && !doc.contains("inventoryCards") && !doc.contains("decks") &&
                        (doc.contains("cards") || doc.contains("name"));
  if (!bareDeck) return DataBank::ReadRecord(text, out, &err);
  AntDeck deck;
  if (!DataBank::ReadRecord(text, deck, &err)) {
    err = "the deck record: " + err;
    return false;
  }
  InventoryDB made;
  Create(made);
  // The deck the player had stays the deck in use; every card it holds is
  // owned, so the level's card check finds it.
  std::vector<AntCard> cards;
  // Empty slots are dropped, so the remaining cards move up to the front.
  for (const AntCard& c : deck.cards)
    if (c.antSubType != AntSubType::Default) cards.push_back(c);
  // A deck without cards leaves the starters in place, and its name is not taken over.
  if (!cards.empty()) {
    // Pads to full size without cutting: five cards become eight slots, nine stay nine.
    cards.resize(std::max<std::size_t>(cards.size(), kDeckSlots));
    made.decks[0].cards = cards;
    // The starters' ownership goes too: the player owns just what the deck holds.
    made.inventoryCards.clear();
    for (const AntCard& c : cards) {
      if (c.antSubType == AntSubType::Default) continue;
      bool owned = false;
      for (CardInventoryItem& item : made.inventoryCards)
        if (item.card.CheckEqual(c)) owned = true;
      // A card that sits in the deck twice is still owned once.
      if (!owned) made.inventoryCards.push_back({c, 1});
    }
    made.decks[0].name = deck.name;
  }
  // On the deck path out is written only here, so a failure above leaves it as it was.
  out = std::move(made);
  if (fromDeck) *fromDeck = true;
  return true;
}

std::optional<InventoryDB> InventoryDB::Load(bool* fromDeck) {
  bool deck = false;
  std::optional<InventoryDB> read = DataBank::FileSystem::ReadFromFile<InventoryDB>(
      FilePath(), [&deck](const std::string& text, InventoryDB& out, std::string& err) {
        return ReadText(text, out, err, &deck);
      });
  // The flag needs a successful read as well, so a failed load reports false even if ReadText had
  // set it.
  if (fromDeck) *fromDeck = read && deck;
  return read;
}

void InventoryDB::Save(const InventoryDB& data) { DataBank::FileSystem::WriteToFile(data, FilePath()); }

}  // namespace game
