// Card drops with a scripted random source: the rarity thresholds, the
// queen and defender rules, the new-kind chance, and the uniform and
// weighted kind draws.
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Engine.h"
#include "game/Inventory/CardsDropManager.h"
#include "game/Inventory/PlayerInventory.h"

namespace {

using game::AntCard;
using game::AntSubType;
using game::CardRarity;

// Hands out the draws it was given, in order; ints and floats separately.
class ScriptedRandom : public game::ICardDropRandom {
 public:
  std::deque<int> ints;
  std::deque<float> floats;
  std::vector<std::pair<float, float>> floatRanges;
  int Range(int lo, int hi) override {
    EXPECT_FALSE(ints.empty()) << "an integer draw in [" << lo << ", " << hi << ") was not scripted";
    if (ints.empty()) return lo;
    const int v = ints.front();
    ints.pop_front();
    EXPECT_TRUE(v >= lo && v < hi) << v << " outside [" << lo << ", " << hi << ")";
    return v;
  }
  float Range(float lo, float hi) override {
    floatRanges.push_back({lo, hi});
    EXPECT_FALSE(floats.empty()) << "a float draw was not scripted";
    if (floats.empty()) return lo;
    const float v = floats.front();
    floats.pop_front();
    return v;
  }
};

class CardsDropTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  game::PlayerInventory* inventory = &game::PlayerInventory::Ensure();
  game::CardsDropManager* drops = eng::GameObject::Create("drops")->AddComponent<game::CardsDropManager>();
  ScriptedRandom random;

  CardsDropTest() {
    drops->inventory = inventory;
    drops->random = &random;
    drops->dropNewCardChance = {0.0f, 0.4f};
    drops->dropRandomCardChance = 0.3f;
  }
  void Own(std::vector<game::CardInventoryItem> cards) { inventory->inventoryCards = std::move(cards); }
  // A collection past the first-reward rules: a Rare queen and a defender.
  void Settled(std::vector<game::CardInventoryItem> more) {
    more.push_back({{AntSubType::UniversalQueen, CardRarity::Rare}, 1});
    more.push_back({{AntSubType::Defender, CardRarity::Common}, 1});
    Own(std::move(more));
  }
};

TEST(CollectionValue, CountsThreeToTheRarityPerCopyAndNothingForNoCopies) {
  const auto v = game::CountCardsByRarity({{{AntSubType::Loader, CardRarity::Epic}, 2},
                                           {{AntSubType::Loader, CardRarity::Common}, 1},
                                           {{AntSubType::Tank, CardRarity::Legendary}, 1},
                                           {{AntSubType::Seeker, CardRarity::Rare}, 0},
                                           {{AntSubType::Default, CardRarity::Rare}, 4}});
  EXPECT_EQ(v[3], 19);
  EXPECT_EQ(v[12], 27);
  EXPECT_EQ(v[0], 0);
}

TEST_F(CardsDropTest, TheRolledRarityFollowsTheThresholds) {
  Settled({{{AntSubType::Loader, CardRarity::Epic}, 1}});
  struct Case {
    int roll;
    CardRarity rarity;
  } cases[] = {{0, CardRarity::Epic}, {2, CardRarity::Epic}, {3, CardRarity::Rare},
               {12, CardRarity::Rare}, {13, CardRarity::Common}, {99, CardRarity::Common}};
  for (const Case& c : cases) {
    random.ints = {c.roll, 0};
    random.floats = {0.9f, 0.1f};  // no new kind; the uniform draw
    EXPECT_EQ(drops->GetRandomCard().rarity, c.rarity) << c.roll;
  }
}

TEST_F(CardsDropTest, ANewPlayerGetsARareQueenThenADefenderKind) {
  game::InventoryDB first;
  game::InventoryDB::Create(first);
  Own(first.inventoryCards);
  EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Common), AntCard(AntSubType::UniversalQueen, CardRarity::Rare));
  inventory->inventoryCards[0].card.rarity = CardRarity::Rare;  // the queen is worth 3 now
  random.ints = {0};
  EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Epic), AntCard(AntSubType::Defender, CardRarity::Common));
  random.ints = {1};
  EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Rare), AntCard(AntSubType::Bodyguard, CardRarity::Common));
}

TEST_F(CardsDropTest, AnEpicRewardNeedsACollectionWorthTen) {
  struct Case {
    int extraCommons;
    CardRarity expected;
  } cases[] = {{5, CardRarity::Rare}, {6, CardRarity::Epic}};  // 3 + 1 + extra
  for (const Case& c : cases) {
    Settled({{{AntSubType::Loader, CardRarity::Common}, c.extraCommons}});
    random.ints = {0};
    random.floats = {0.9f, 0.1f};
    EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Epic).rarity, c.expected) << c.extraCommons;
  }
}

TEST_F(CardsDropTest, ANewKindComesByItsChanceAndCopiesOfNoneCountAsNew) {
  // Owned: queen, defender, loader; a Tank with no copies left is not owned.
  Settled({{{AntSubType::Loader, CardRarity::Common}, 1}, {{AntSubType::Tank, CardRarity::Rare}, 0}});
  random.floats = {0.39f};  // below 0.4, the chance for ten or more new kinds
  random.ints = {9};        // the tenth kind not owned: Tank
  EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Common).antSubType, AntSubType::Tank);
  // The paid chest's chance is half as high again: 0.59 < 0.6.
  random.floats = {0.59f};
  random.ints = {0};
  EXPECT_EQ(drops->GetRandomCardChest(1), AntCard(AntSubType::Seeker, CardRarity::Rare));
  // The free chest has no new-kind step.
  random.floats = {0.1f};
  random.ints = {2};
  EXPECT_EQ(drops->GetRandomCardFreeChest(0).antSubType, AntSubType::UniversalQueen);
}

TEST_F(CardsDropTest, TheWeightedDrawFavoursTheRarestKindAndNeverAKindOfNoWeight) {
  drops->dropNewCardChance = {0.0f};
  // Values: Adventurer 9, Loader 3, Builder 1, Defender 1, queen 3: max 9, weights 1, 3, 9, 9, 3.
  Own({{{AntSubType::Adventurer, CardRarity::Epic}, 1},
       {{AntSubType::Loader, CardRarity::Rare}, 1},
       {{AntSubType::Builder, CardRarity::Common}, 1},
       {{AntSubType::Defender, CardRarity::Common}, 1},
       {{AntSubType::UniversalQueen, CardRarity::Rare}, 1}});
  struct Case {
    float x;
    AntSubType kind;
  } cases[] = {{0.0f, AntSubType::Adventurer},  // a draw of exactly 0 skips the unowned Seeker
               {1.0f, AntSubType::Adventurer}, {1.5f, AntSubType::Loader},    {4.0f, AntSubType::Loader},
               {4.5f, AntSubType::Defender},   {13.5f, AntSubType::Builder},  {25.0f, AntSubType::UniversalQueen}};
  for (const Case& c : cases) {
    random.floatRanges.clear();
    random.floats = {0.0f, 0.5f, c.x};  // new kind refused, no uniform draw, then the weighted one
    EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Common).antSubType, c.kind) << c.x;
    ASSERT_EQ(random.floatRanges.size(), 3u);
    EXPECT_FLOAT_EQ(random.floatRanges[2].second, 25.0f);
  }
  // Below the uniform chance any owned kind comes alike, by list index.
  random.floats = {0.9f, 0.29f};
  random.ints = {3};
  EXPECT_EQ(drops->GetRandomCardGame(CardRarity::Common).antSubType, AntSubType::Builder);
}

}  // namespace
