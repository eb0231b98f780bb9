// The player's cards in a level: a deck of Rare loaders gives the loaders
// the Rare card's stats, kept in their save records, and a ruined nest's
// dropped card reaches the inventory file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/services/Log.h"
#include "game/AntCards/CardData.h"
#include "game/AntScripts/Foragers.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Inventory/PlayerInventory.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Utils/TuningFile.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntCard;
using game::AntSubType;
using game::CardRarity;

// Builds a forest level around a given deck inside a temporary data folder, and steps it at 30
// frames a second. The constructor prepares the inventory first, adds the deck's cards that are
// not yet owned, and then builds the scene from the same deck. The tests read the results from
// live objects, from save records and from the inventory file. Members are destroyed in reverse
// order, so the engine goes while the data folder still exists. The inventory pointer owns
// nothing.
struct CardsLevel {
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  game::PlayerInventory* inventory = nullptr;

  explicit CardsLevel(std::vector<AntCard> deck, bool tutorial = false) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(11);
    // The menu folder is made before the inventory is created and loaded.
    std::filesystem::create_directories(data.path() / "[menu]");
    inventory = &game::PlayerInventory::Ensure();
    inventory->CreateInventory();
    inventory->LoadInventory();
    // The deck's cards are owned, as the menu's deck check asks.
    for (const AntCard& c : deck) {
      bool owned = false;
      for (const auto& item : inventory->inventoryCards) owned |= item.card == c;
      // A card already owned is not added again, so its copy count stays as it was loaded.
      if (!owned) inventory->AddItem(c, true);
    }
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    // The deck is moved from here, so the ownership loop above has to come first.
    choice.deck = std::move(deck);
    choice.tutorial = tutorial;
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed build is recorded
    // and the test body still runs.
    EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  }
  void Run(float seconds) {
    // The step count is cut to a whole number: 0.5 seconds gives 15 steps, 20 seconds gives 600.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) engine.Step(1 / 30.f);
  }
};

TEST(CardsLevel, ADeckOfRareLoadersGivesTheLoadersTheRareStatsAndTheirRecordsKeepThem) {
  CardsLevel level({{AntSubType::UniversalQueen, CardRarity::Common},
                    {AntSubType::Loader, CardRarity::Rare},
                    {AntSubType::Builder, CardRarity::Common}});
  level.Run(20);
  const game::CardDataTable& db = game::CardDataTable::Current();
  const AntCard rare{AntSubType::Loader, CardRarity::Rare};
  const int health = game::GetWorkshopStatWithRarity(db, rare, 0, game::AntSkills::Health);
  const int damage = game::GetWorkshopStatWithRarity(db, rare, 0, game::AntSkills::Damage);
  // If the Rare card gave no more health than the plain stat, the checks below would pass even
  // with the card ignored.
  ASSERT_GT(health, game::GetWorkshopStat(db, AntSubType::Loader, 0, game::AntSkills::Health));
  auto loaders = eng::FindObjectsOfType<game::LoaderBase>();
  ASSERT_FALSE(loaders.empty()) << "the start colony hatched its loaders";
  for (game::LoaderBase* loader : loaders) EXPECT_EQ(loader->fullHpValue, health);
  // The level's save writes them: each loader's record and its fighter's.
  auto* save = eng::FindObjectOfType<game::Save>();
  ASSERT_NE(save, nullptr);
  save->SaveGame();
  int ants = 0, fighters = 0;
  for (const auto& [key, text] : save->dataSet.dataSet.Entries()) {
    // The rfind call with position 0 is a prefix test. Keys containing "Pos" are skipped before
    // parsing, as they are not the stat records counted here.
    if (key.rfind("Loader", 0) != 0 || key.find("Pos") != std::string::npos) continue;
    eng::json::Json record;
    ASSERT_TRUE(eng::json::Parse(text, record)) << key;
    // "LoaderFS" also starts with "Loader", so fighter records pass the filter above and have to
    // be split off here.
    if (key.rfind("LoaderFS", 0) == 0) {
      ++fighters;
      EXPECT_EQ(record.value("casualDamage", -1), damage) << key;
    } else {
      ++ants;
      // The default of -1 makes a record without this field fail the comparison.
      EXPECT_EQ(record.value("fullHpValue", -1), health) << key;
    }
  }
  EXPECT_EQ(ants, static_cast<int>(loaders.size()));
  EXPECT_EQ(fighters, ants);
}

TEST(CardsLevel, TheTutorialsAntsLiveByItsCardStatsUntilTheLevelIsLeft) {
  // The card table is shared between tests, so it is reset before the authored value is read.
  game::CardDataTable::Reset();
  const AntCard builder{AntSubType::Builder, CardRarity::Common};
  // The table is asked anew on each call, so the same lambda measures before, during and after the
  // tutorial level.
  auto health = [&] {
    return game::GetWorkshopStatWithRarity(game::CardDataTable::Current(), builder, 0, game::AntSkills::Health);
  };
  const int authored = health();
  game::TutorialCardStats tutorial;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::TutorialCardStats::DefaultPath(), tutorial, err)) << err;
  const int tutorialHealth = game::GetWorkshopStat(
      [&] {
        // The tutorial stats are applied to a local copy to learn the expected health, leaving the
        // change of the current table to the level itself.
        game::CardDataTable t = game::CardDataTable::Current();
        t.SetAntsTutorialParameters(tutorial);
        return t;
      }(),
      AntSubType::Builder, 0, game::AntSkills::Health);
  // With equal values the later checks could not tell the two sets of stats apart.
  ASSERT_NE(tutorialHealth, authored);
  {
    // The inner scope matters: the level is destroyed at its closing brace, and the check after it
    // expects the authored health again.
    CardsLevel level({{AntSubType::UniversalQueen, CardRarity::Common}, builder}, true);
    level.Run(1);
    // The tutorial lays out its own ants; any builder it starts asks the
    // level's ant stats.
    auto* hub = eng::FindObjectOfType<game::ManagerReqest>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->isTraining);
    ASSERT_NE(hub->services.antStats.get(), nullptr);
    EXPECT_EQ(hub->services.antStats->PerkBuilder().health, tutorialHealth);
    EXPECT_EQ(health(), tutorialHealth);
  }
  EXPECT_EQ(health(), authored) << "the level is gone and the authored stats are back";
  game::CardDataTable::Reset();
}

TEST(CardsLevel, ARuinedNestAddsItsDroppedCardToTheInventoryFile) {
  CardsLevel level({{AntSubType::UniversalQueen, CardRarity::Common}, {AntSubType::Builder, CardRarity::Common}});
  level.Run(1);
  auto nests = eng::FindObjectsOfType<game::EnemyBase>();
  ASSERT_FALSE(nests.empty());
  // Both counts are read from the file and not from the inventory in memory, so the card must
  // really have been written.
  std::optional<game::InventoryDB> before = game::InventoryDB::Load();
  ASSERT_TRUE(before);
  int copiesBefore = 0;
  // Copies are summed, not entries, because a duplicate card may raise a count without adding an
  // entry.
  for (const auto& item : before->inventoryCards) copiesBefore += item.count;
  // The first nest that can fall (no boss of its own alive) drops one card.
  bool ruined = false;
  for (game::EnemyBase* nest : nests) {
    if (ruined) break;
    nest->cardCount.chance = {100};
    nest->DestroyBase();
    // DestroyBase can leave a nest standing, in which case the next one is tried. The loop stops
    // at the first fall, which keeps the expected gain at one card.
    ruined = nest->destroyed;
  }
  ASSERT_TRUE(ruined);
  level.Run(0.5f);
  std::optional<game::InventoryDB> after = game::InventoryDB::Load();
  ASSERT_TRUE(after);
  int copiesAfter = 0;
  for (const auto& item : after->inventoryCards) copiesAfter += item.count;
  EXPECT_EQ(copiesAfter, copiesBefore + 1);
  // The first card a new player earns is the Rare queen.
  bool rareQueen = false;
  // The deck holds the Common queen, so a single Rare copy can be told apart from it.
  for (const auto& item : after->inventoryCards)
    rareQueen |= item.card == AntCard(AntSubType::UniversalQueen, CardRarity::Rare) && item.count == 1;
  EXPECT_TRUE(rareQueen);
}

}  // namespace
