// The card widgets: the face a card shows (rarity colours, caste marks, the
// kind's picture, grey while blocked), the in-level card's level, count and
// price texts with the last level's mark, and deck slots taking collection
// cards, which leave an empty cell in their grid while they are away.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/AntCards/CardData.h"
#include "game/AntCards/CardInDeck.h"
#include "game/Common/ProcessWide.h"
#include "game/OrderQueue/CardInGamePanels.h"

namespace {

using game::AntCard;
using game::AntSubType;
using game::CardRarity;

// The object is named "card" whatever T is, so the tests tell a slot, a slot's card and a
// collection card apart by pointer, and only the empty cell by its name. Without a parent the
// object stands alone.
template <class T>
T* Widget(eng::Transform* parent = nullptr) {
  return eng::ui::CreateUIObject("card", parent)->AddComponent<T>();
}

eng::ui::Text* TextOn(eng::Transform* parent) {
  return eng::ui::CreateUIObject("text", parent)->AddComponent<eng::ui::Text>();
}

class CardWidgetTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  // The card table is process-wide, and a test below writes its maxLevel. Dropping it after each
  // test keeps such a change from reaching the next one.
  ~CardWidgetTest() override { game::process::tuningInUse<game::CardDataTable>.reset(); }
};

TEST_F(CardWidgetTest, AFaceTakesItsRarityColoursItsCasteMarksAndItsPicture) {
  auto* card = Widget<game::Card>();
  card->rarityFrame = eng::ui::CreateUIObject("frame")->AddComponent<eng::ui::Image>();
  card->antIcon = eng::ui::CreateUIObject("icon")->AddComponent<eng::ui::Image>();
  // One mark per caste in enum order, because the check below reads cardCasts[c] as the mark of
  // caste c.
  for (int c = 0; c < game::kCastCount; ++c) card->cardCasts.push_back(eng::ui::CreateUIObject("cast"));
  card->blockPanel = eng::ui::CreateUIObject("block");
  // No outer frame, back or title: the rest still shows.
  card->SetCardData({AntSubType::QueenOfFields, CardRarity::Epic});
  const game::CardDataTable& db = game::CardDataTable::Current();
  EXPECT_EQ(card->rarityFrame->color, db.RarityColor(CardRarity::Epic));
  // Guards the check above: a table that gave two rarities the same colour could pass it with the
  // wrong rarity applied.
  EXPECT_NE(db.RarityColor(CardRarity::Epic), db.RarityColor(CardRarity::Common));
  EXPECT_EQ(card->antIcon->sprite, db.GetAntCardData(AntSubType::QueenOfFields)->image);
  // Queen of Fields belongs to two castes, so exactly those two marks must be on. Walking all the
  // castes also catches a mark that was wrongly left on.
  for (int c = 0; c < game::kCastCount; ++c)
    EXPECT_EQ(card->cardCasts[c]->activeSelf(), c == static_cast<int>(game::AntCast::Queen) ||
                                                   c == static_cast<int>(game::AntCast::Builder))
        << c;
  card->BlockCard();
  EXPECT_TRUE(card->blockPanel->activeSelf());
  EXPECT_EQ(card->antIcon->sprite, db.GetAntCardData(AntSubType::QueenOfFields)->imageBW);
  card->ResetBWCard();  // stays grey while blocked
  EXPECT_EQ(card->antIcon->sprite, db.GetAntCardData(AntSubType::QueenOfFields)->imageBW);
  card->UnblockCard();
  EXPECT_FALSE(card->blockPanel->activeSelf());
  EXPECT_EQ(card->antIcon->sprite, db.GetAntCardData(AntSubType::QueenOfFields)->image);
}

TEST_F(CardWidgetTest, TheInLevelCardShowsLevelCountAndPriceAndTheMarkOnlyAtTheLastLevel) {
  auto* card = Widget<game::CardInGamePanels>();
  card->workshopLevelText = TextOn(card->transform());
  card->priceText = TextOn(card->transform());
  card->antCountInSlotText = TextOn(card->transform());
  // Levels count from 0 while the text counts from 1, so level 0 reads "1".
  card->SetLevel(0);
  EXPECT_EQ(card->workshopLevelText->text(), "1");
  card->SetAntCount(12);
  EXPECT_EQ(card->antCountInSlotText->text(), "x12");
  card->SetPriceTextChitin(8);
  EXPECT_EQ(card->priceText->text(), "<sprite=\"ChitinIcon\" index=0> 8");
  // The last level is the card database's, whatever it is authored as.
  for (int maxLevel : {4, 6}) {
    // The limit is changed in the live table, after the card was made, so the card has to read it
    // at each call. With 4, level 3 is still below the last level and level 4 is the last.
    game::CardDataTable::Current().maxLevel = maxLevel;
    // In the second pass the card still stands at level 4 and reads "Max". With the limit now 6,
    // setting the food price has to bring the number back.
    card->SetPriceTextFood(5);
    card->SetLevel(maxLevel - 1);
    // One level short of the last, this call must leave the price standing, so the text stays at 5
    // with its icon.
    card->SetPriceTextMax();
    EXPECT_EQ(card->priceText->text(), "<sprite=\"MushroomIcon\" index=0> 5") << maxLevel;
    card->SetLevel(maxLevel);
    card->SetMaxText("Max");
    EXPECT_EQ(card->priceText->text(), "Max") << maxLevel;
  }
  const std::vector<game::AntSkills> skills = game::GetSkillsList(AntSubType::Seeker);
  // Comparing vectors checks the order of the skills as well as which ones are listed.
  EXPECT_EQ(skills, (std::vector<game::AntSkills>{game::AntSkills::Price, game::AntSkills::Health,
                                                  game::AntSkills::Damage, game::AntSkills::PriceChitin}));
}

TEST_F(CardWidgetTest, ASlotTakesACollectionCardWhichLeavesOneEmptyCellUntilItComesBack) {
  eng::GameObject* grid = eng::ui::CreateUIObject("grid");
  auto* collection = Widget<game::CardInDeck>(grid->transform());
  collection->SetCardData({AntSubType::Loader, CardRarity::Rare});
  // A second card that stays put: it shows that the empty cell is added to the grid's other
  // children, and it makes the child counts run 2, 3, 2.
  Widget<game::CardInDeck>(grid->transform());
  auto* slot = Widget<game::CardSlot>();
  auto* slotCard = Widget<game::CardInDeck>(slot->transform());
  slot->card = slotCard;
  slot->blockedGameObject = eng::ui::CreateUIObject("blocked", slot->transform());

  slot->BlockSlot();
  slot->EquipCardInDeck(0, *collection, true, false);
  EXPECT_FALSE(slot->used) << "a blocked slot takes no card but a queen";
  slot->UnblockSlot();
  // The same call as the refused one, so the block alone explains the different outcome.
  slot->EquipCardInDeck(0, *collection, true, false);
  EXPECT_TRUE(slot->used);
  EXPECT_EQ(slotCard->cardData, AntCard(AntSubType::Loader, CardRarity::Rare));
  EXPECT_FALSE(collection->gameObject()->activeSelf());
  // Two cards plus one empty cell, since the hidden collection card remains a child of the grid.
  // This has to be an ASSERT because back() on an empty list would be undefined.
  ASSERT_EQ(grid->transform()->children().size(), 3u);
  EXPECT_EQ(grid->transform()->children().back()->gameObject()->name(), "EmptyCard");

  slot->UnequipCardFromDeck(slotCard->cardData, 0, false);
  // One frame passes before the grid is counted, which leaves room for the empty cell to go at the
  // end of a frame rather than at once.
  engine.Step(1 / 60.f);
  EXPECT_FALSE(slot->used);
  EXPECT_TRUE(collection->gameObject()->activeSelf());
  EXPECT_FALSE(slotCard->gameObject()->activeSelf());
  EXPECT_EQ(grid->transform()->children().size(), 2u);
}

}  // namespace
