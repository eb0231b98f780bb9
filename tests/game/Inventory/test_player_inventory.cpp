// The inventory file: the first-run contents with their keys in order, loads,
// adds with and without saving, the deck record an earlier build left there,
// and damaged files refused with a line and left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/DataBank/FileSystem.h"
#include "game/Inventory/PlayerInventory.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntCard;
using game::AntSubType;
using game::CardRarity;
using game::InventoryDB;
using game::PlayerInventory;

// Gives back the whole file as raw bytes, in binary mode so that no line ending is converted and
// scrambled text compares exactly. A missing file comes back as an empty string rather than an
// error.
std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Makes the parent directories first, because an output stream does not create them. The stream is
// a temporary, so it is flushed and closed when its statement ends, and the load that follows in a
// test sees the complete file.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The file as the player would read it once unscrambled.
std::string Plain(const std::string& path) { return game::DataBank::FileSystem::EncryptDecrypt(Bytes(path)); }

// Members are built in the order they are declared, so the engine and the data folder both exist
// before Ensure() hands out the inventory. The pointer is only borrowed: the fixture never frees
// it.
class InventoryTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  gametest::ScopedDataFolder folder;
  PlayerInventory* inventory = &PlayerInventory::Ensure();
  // Of the helpers here only WriteBytes() makes directories, and the first three tests never call
  // it, so the folder is made up front.
  InventoryTest() { std::filesystem::create_directories(folder.path() / "[menu]"); }
};

TEST_F(InventoryTest, TheFirstRunFileHoldsItsKeysInOrderTheFourDecksAndTheFiveStarters) {
  inventory->CreateInventory();
  const std::string text = Plain(InventoryDB::FilePath());
  std::size_t at = 0;
  for (const char* key : {"\"inventoryCards\"", "\"decks\"", "\"currentDeck\"", "\"sugarCount\"", "\"goldenTicket\"",
                          "\"endlessTicket\"", "\"nonConsumableItems\"", "\"ambersList\""}) {
    // Each search starts where the previous key was found, so a key that stands only earlier in
    // the text counts as missing. That is what turns eight plain lookups into a check of their
    // order.
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in order in\n" << text;
    at = found;
  }
  inventory->LoadInventory();
  EXPECT_TRUE(inventory->loaded);
  EXPECT_EQ(inventory->SugarCount, 0);
  EXPECT_EQ(inventory->GoldenTicket, 1);
  EXPECT_EQ(inventory->EndlessTicket, 2);
  EXPECT_EQ(inventory->currentDeck, 1);
  ASSERT_EQ(inventory->decks.size(), 4u);
  for (const game::AntDeck& d : inventory->decks) EXPECT_EQ(d.cards.size(), 8u);
  const std::vector<AntCard> first = inventory->CurrentDeck().cards;
  // One table serves two checks. All eight entries are the slots of the current deck, while only
  // the first five are owned cards: the three Default entries fill up the deck and must not show
  // up in inventoryCards.
  const AntSubType starters[] = {AntSubType::UniversalQueen, AntSubType::Adventurer, AntSubType::Loader,
                                 AntSubType::Builder, AntSubType::Attacker, AntSubType::Default,
                                 AntSubType::Default, AntSubType::Default};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(first[i], AntCard(starters[i], CardRarity::Common)) << i;
  ASSERT_EQ(inventory->inventoryCards.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(inventory->inventoryCards[i].card, AntCard(starters[i], CardRarity::Common));
    EXPECT_EQ(inventory->inventoryCards[i].count, 1);
  }
}

TEST_F(InventoryTest, AddsCountCopiesAndOnlyASavedAddReachesTheFile) {
  inventory->CreateInventory();
  inventory->LoadInventory();
  const std::string before = Bytes(InventoryDB::FilePath());
  // Common Loader is the starter at index 2, so this add raises its count from 1 to 2. The Rare
  // one below differs in rarity alone and still gets an entry of its own, which makes six.
  inventory->AddItem(AntCard{AntSubType::Loader, CardRarity::Common}, false);
  inventory->AddItem(AntCard{AntSubType::Loader, CardRarity::Rare}, false);
  EXPECT_EQ(Bytes(InventoryDB::FilePath()), before);
  ASSERT_EQ(inventory->inventoryCards.size(), 6u);
  EXPECT_EQ(inventory->inventoryCards[2].count, 2);
  // A saved add writes the whole inventory, not just its own card. The two unsaved adds above
  // therefore reach the file here as well, and the reloaded record has seven entries with a count
  // of 2 at index 2.
  inventory->AddItem(AntCard{AntSubType::Tank, CardRarity::Epic}, true);
  inventory->RemoveItem(AntCard{AntSubType::Tank, CardRarity::Epic}, true);
  std::optional<InventoryDB> saved = InventoryDB::Load();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->inventoryCards.size(), 7u);
  EXPECT_EQ(saved->inventoryCards[2].count, 2);
  EXPECT_EQ(saved->inventoryCards[6].count, 0);  // the entry stays, and so does its kind
  EXPECT_TRUE(inventory->CheckAntExisted(AntSubType::Tank));
  // A currency grant is saved whatever it is asked.
  inventory->AddCurrency(game::CurrencyType::Sugar, 51, false);
  EXPECT_EQ(InventoryDB::Load()->sugarCount, 51);
}

TEST_F(InventoryTest, TheBoughtSugarTallyPassesAtHalfThePrice) {
  inventory->CreateInventory();
  inventory->LoadInventory();
  // Half of 7 is taken as 3, rounded down, so a tally of 3 is just enough and 2 is just too
  // little. The purchase that passes leaves the tally at 0, and the refused one leaves it as it
  // was.
  inventory->DonateSugarCount = 3;
  EXPECT_TRUE(inventory->BuyIfEnoughDonateSugar(7));
  EXPECT_EQ(inventory->DonateSugarCount, 0);
  inventory->DonateSugarCount = 2;
  EXPECT_FALSE(inventory->BuyIfEnoughDonateSugar(7));
  EXPECT_EQ(inventory->DonateSugarCount, 2);
}

TEST_F(InventoryTest, AnEarlierBuildsDeckRecordBecomesTheFirstRunInventoryAroundThatDeck) {
  // Pairs the old record's text with the first two cards expected in the deck. The loop below
  // checks the rest of the deck only for its size of eight.
  struct Case {
    std::string record;
    std::vector<AntCard> deckStart;
  };
  const Case cases[] = {
      // What the earlier build wrote on a first run: a named, empty deck.
      {R"({"name": "First deck", "cards": []})",
       {{AntSubType::UniversalQueen, CardRarity::Common}, {AntSubType::Adventurer, CardRarity::Common}}},
      // A deck with cards keeps them, and they are owned.
      {R"({"name": "Mine", "cards": [{"antSubType": 10, "rarity": 0}, {"antSubType": 4, "rarity": 1}]})",
       {{AntSubType::UniversalQueen, CardRarity::Common}, {AntSubType::Loader, CardRarity::Rare}}},
  };
  for (const Case& c : cases) {
    // EncryptDecrypt() works in both directions: the call that makes text readable in Plain()
    // scrambles it here.
    WriteBytes(InventoryDB::FilePath(), game::DataBank::FileSystem::EncryptDecrypt(c.record));
    std::vector<std::string> lines;
    // The listener holds a reference to this iteration's vector. It is removed straight after the
    // load, ahead of the first ASSERT, because a failed ASSERT leaves the test at once and would
    // leave the log calling into a dead vector.
    const int id = eng::Log::AddListener([&lines](eng::LogLevel, const std::string& s) { lines.push_back(s); });
    // Both cases share one inventory object, so the flag is lowered first. Otherwise the second
    // case could pass on the success of the first.
    inventory->loaded = false;
    inventory->LoadInventory();
    eng::Log::RemoveListener(id);
    ASSERT_TRUE(inventory->loaded) << c.record;
    bool told = false;
    for (const std::string& l : lines) told |= l.find("held only a deck record") != std::string::npos;
    EXPECT_TRUE(told) << c.record;
    const game::AntDeck deck = inventory->CurrentDeck();
    ASSERT_EQ(deck.cards.size(), 8u);
    EXPECT_EQ(deck.cards[0], c.deckStart[0]);
    EXPECT_EQ(deck.cards[1], c.deckStart[1]);
    EXPECT_TRUE(inventory->CheckAntExisted(c.deckStart[1].antSubType));
    EXPECT_EQ(inventory->decks.size(), 4u);
    // The file now holds the inventory itself.
    bool fromDeck = true;
    // The flag starts as true, so the check below passes only if Load() itself writes false into
    // it.
    ASSERT_TRUE(InventoryDB::Load(&fromDeck));
    EXPECT_FALSE(fromDeck);
  }
}

TEST_F(InventoryTest, ADamagedFileIsRefusedWithALineAndLeftByteForByte) {
  InventoryDB good;
  InventoryDB::Create(good);
  const std::string goodText = eng::json::Write(good, true);
  // Damages the first occurrence only. If the writer's spacing ever changes and the text is not
  // found, std::string::replace throws out_of_range, so a case cannot go on with an undamaged
  // file.
  auto replace = [&goodText](const std::string& from, const std::string& to) {
    std::string t = goodText;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // The last field is a fragment that one of the logged error lines has to contain, not the full
  // line.
  struct Case {
    const char* what;
    std::string text;
    const char* line;
  };
  const Case cases[] = {
      {"truncated", goodText.substr(0, goodText.size() / 2), "parse error"},
      {"wrong type", replace("\"sugarCount\": 0", "\"sugarCount\": \"lots\""), "sugarCount"},
      {"rarity 7", replace("\"rarity\": 0", "\"rarity\": 7"), "rarity is 7"},
      {"count -1", replace("\"count\": 1", "\"count\": -1"), "count is -1"},
  };
  for (const Case& c : cases) {
    const std::string bytes = game::DataBank::FileSystem::EncryptDecrypt(c.text);
    WriteBytes(InventoryDB::FilePath(), bytes);
    inventory->loaded = false;
    // The good text holds a sugar count of 0, so 77 reveals a load that copies some fields before
    // it refuses the file.
    inventory->SugarCount = 77;
    gametest::Errors errors;
    inventory->LoadInventory();
    // Saving after a refused load must write nothing. Without this call the byte comparison below
    // would show only that loading leaves the file alone.
    inventory->SaveInventory();
    EXPECT_FALSE(inventory->loaded) << c.what;
    EXPECT_EQ(inventory->SugarCount, 77) << c.what;
    EXPECT_TRUE(errors.Has(c.line)) << c.what << ": " << (errors.lines.empty() ? "" : errors.lines.front());
    EXPECT_EQ(Bytes(InventoryDB::FilePath()), bytes) << c.what;
  }
}

}  // namespace
