/*
 * Checks that a card is told apart by kind and rarity alone, however it was made, and that its
 * text form and JSON record keep their shape. A card can be constructed from numbers that no
 * enumeration has, whereas reading one through DataBank::ReadRecord refuses them.
 */
#include "game/Common/AntCard.h"

#include <string>

#include <gtest/gtest.h>

#include "game/Common/RecordRead.h"

namespace game {
namespace {

// Unrelated to AntCard by type; having the two fields under the same names is enough for
// CheckEqual and the constructor to take it.
struct ShopCard {
  AntSubType antSubType;
  CardRarity cardRarity;
};

TEST(AntCardTest, CardsAreEqualByKindAndRarityAlone) {
  const AntCard a(AntSubType::Builder, CardRarity::Epic);
  // The integer form gives the same card: 9 is Builder and 2 is Epic.
  EXPECT_TRUE(a.CheckEqual(AntCard(9, 2)));
  EXPECT_FALSE(a.CheckEqual(AntCard(AntSubType::Builder, CardRarity::Rare)));
  EXPECT_FALSE(a.CheckEqual(AntCard(AntSubType::Loader, CardRarity::Epic)));
  EXPECT_TRUE(a.CheckEqual(ShopCard{AntSubType::Builder, CardRarity::Epic}));
  EXPECT_FALSE(a.CheckEqual(ShopCard{AntSubType::Builder, CardRarity::Legendary}));
  const AntCard fromShop(ShopCard{AntSubType::Tank, CardRarity::Rare});
  EXPECT_EQ(fromShop, AntCard(13, 1));
  const AntCard copy(a);
  EXPECT_EQ(copy, a);
}

TEST(AntCardTest, TextFormNamesKindAndRarity) {
  EXPECT_EQ(AntCard(AntSubType::QueenOfFields, CardRarity::Legendary).ToString(),
            "AntType: QueenOfFields, Rarity: Legendary");
  EXPECT_EQ(AntCard().ToString(), "AntType: Default, Rarity: Common");
  // Numbers without an enumerator are printed as they are.
  EXPECT_EQ(AntCard(20, 9).ToString(), "AntType: 20, Rarity: 9");
}

TEST(AntCardTest, RecordsWriteTheirFieldsInOrderAsIntegers) {
  AntDeck deck;
  deck.name = "Deck 1";
  deck.cards = {AntCard(AntSubType::Seeker, CardRarity::Rare), AntCard()};
  EXPECT_EQ(eng::json::Write(deck, false),
            R"({"name":"Deck 1","cards":[{"antSubType":1,"rarity":1},{"antSubType":0,"rarity":0}]})");
  EXPECT_EQ(eng::json::Write(CardInventoryItem{}, false), R"({"card":{"antSubType":0,"rarity":0},"count":1})");
}

TEST(AntCardTest, ReadingRefusesKindsAndRaritiesNoEnumerationHas) {
  struct Case {
    const char* json;
    bool ok;
    const char* field;
  };
  // 13 and 3 are the highest values accepted, so 14 and 4 lie just past the end. The error has to
  // name the field by its path from the outer record.
  const Case cases[] = {
      {R"({"card": {"antSubType": 13, "rarity": 3}, "count": 2})", true, ""},
      {R"({"card": {"antSubType": 14}})", false, "card.antSubType"},
      {R"({"card": {"antSubType": -1}})", false, "card.antSubType"},
      {R"({"card": {"rarity": 4}})", false, "card.rarity"},
  };
  for (const Case& c : cases) {
    CardInventoryItem item;
    std::string err;
    EXPECT_EQ(DataBank::ReadRecord(c.json, item, &err), c.ok) << c.json;
    if (!c.ok) {
      EXPECT_NE(err.find(c.field), std::string::npos) << err;
    }
  }
}

}  // namespace
}  // namespace game
