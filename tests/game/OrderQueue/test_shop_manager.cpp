// The order queue's bookkeeping: where an order goes, what it costs, what a
// delivery hatches, what closing a slot gives back, which cards stay in
// colour, and its record.
#include "tests/support/RecordPatch.h"
#include "tests/game/OrderQueue/QueueFixture.h"

#include "game/DataBank/SaveRecordStore.h"

namespace queuetest {
namespace {

using game::PerkEnum;

// The tail is the full Builder slot, so the Loader opens slot 2 although slot 0 has room for two
// more. Joining slot 0 would let the new ant overtake the Builders ordered before it.
TEST_F(QueueTest, AnOrderJoinsTheTailOfTheRunNotAnEarlierSlotOfItsCaste) {
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  Fill(0, AntSubType::Loader, 2);
  Fill(1, AntSubType::Builder, 4);
  EXPECT_TRUE(Order(AntSubType::Loader));
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{
                         {AntSubType::Loader, 2}, {AntSubType::Builder, 4}, {AntSubType::Loader, 1}}));
  EXPECT_EQ(ear.Count("Card Deal Flip"), 1);

  // Now the last open slot is full too. Slot 0 still has room for two Loaders, yet the order is
  // refused, because an earlier slot is not topped up.
  Fill(2, AntSubType::Loader, 4);
  EXPECT_FALSE(Order(AntSubType::Loader));
  EXPECT_FALSE(Order(AntSubType::Builder));
  EXPECT_EQ(ear.Count("Shake Error Button"), 2);
  EXPECT_EQ(shop->slotCarts[3]->antsInSlotCount(), 0);  // closed slots take nothing
}

// `base` is the price before any factor, `expected` the price shown and charged.
struct PriceCase {
  int base;
  std::vector<PerkEnum> perks;
  int expected;
};

TEST_F(QueueTest, PricesTakeTheQueenFactorThenGoldenEggsThenKindergarten) {
  // Halves round to the even number: 12.5 goes down to 12, while 7.5 goes up to 8. The last row
  // has no perks and shows that nothing from the rows before it sticks to the price.
  const PriceCase cases[] = {
      {10, {PerkEnum::GoldenEggs}, 12},  // 12.5 to even
      {6, {PerkEnum::GoldenEggs}, 8},    // 7.5 to even
      {3, {PerkEnum::Kindergarten}, 2},  // 2.5 to even
      {10, {PerkEnum::GoldenEggs, PerkEnum::Kindergarten}, 10},
      {10, {}, 10},
  };
  MakeQueue({AntSubType::Loader});
  for (const PriceCase& c : cases) {
    perks->inSlots = c.perks;
    // The base is passed in afresh for each row, so one row's result is not the next row's
    // starting price.
    shop->SetAntPrice(Card(AntSubType::Loader), c.base);
    EXPECT_EQ(shop->GetAntPrice(AntSubType::Loader), c.expected) << c.base;
    EXPECT_EQ(TextOf(Card(AntSubType::Loader).priceText),
              "<sprite=\"MushroomIcon\" index=0> " + std::to_string(c.expected));
  }
}

TEST_F(QueueTest, ASkirmishQueenDiscountIsWorkedInSinglePrecision) {
  game::CardDataTable t = PriceTable({{AntSubType::Attacker, 10}, {AntSubType::Builder, 3}});
  // A price stat of 70 is a percentage and becomes the factor 0.7 checked below.
  t.antsCardData[static_cast<int>(AntSubType::SkirmishQueen)].defaultStats = {{game::AntSkills::PriceСaste, 70},
                                                                              {game::AntSkills::HatchingSpeed, 100}};
  // Has to come before MakeQueue, which works out the prices from the current table.
  game::CardDataTable::SetCurrent(t);
  MakeQueue({AntSubType::SkirmishQueen, AntSubType::Attacker, AntSubType::Builder});
  EXPECT_FLOAT_EQ(hub->warriorQueenDiscountCoef, 0.7f);
  // 0.7f x 10 is 7 in single precision; the same factor widened to double gives 6.99...
  EXPECT_EQ(shop->GetAntPrice(AntSubType::Attacker), 7);
  // The same sum in double precision, cut to an int, gives 6. It records why widening the factor
  // would change the price by one.
  EXPECT_EQ(static_cast<int>(static_cast<double>(hub->warriorQueenDiscountCoef) * 10.0), 6);
  // Builder lacks the Warrior cast, so the discount passes it by and the price stays 3.
  EXPECT_EQ(shop->GetAntPrice(AntSubType::Builder), 3);
  EXPECT_FALSE(shop->cards[0]->gameObject()->activeSelf());  // no shop card for the queen
}

TEST_F(QueueTest, OrdersAndADeliveryKeepTheCountsAndTexts) {
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  using K = AntSubType;
  // Three slots result, because the last Loader comes after the Builders. The request is 2 x 5 + 4
  // x 3 + 5 = 27, and 7/12 sets the ants against three open slots of four.
  Orders({K::Loader, K::Loader, K::Builder, K::Builder, K::Builder, K::Builder, K::Loader});
  EXPECT_EQ(Slots(), (std::vector<std::pair<K, int>>{{K::Loader, 2}, {K::Builder, 4}, {K::Loader, 1}}));
  EXPECT_EQ(shop->antInQueueCount(), 7);
  EXPECT_EQ(shop->foodRequest(), 27);
  EXPECT_EQ(TextOf(shop->antInQueueTextButton), "7/12");
  EXPECT_EQ(TextOf(shop->progressBarText), "0/5 <sprite=\"MushroomIcon\" index=0>");
  EXPECT_EQ(TextOf(shop->antInQueueCountText), "7 <sprite=\"AntSmallIcon\" index=0>");
  EXPECT_EQ(TextOf(shop->foodInQueueCountText), "27 <sprite=\"MushroomSmallIcon\" index=0>");
  // The queen is asked to look at the request once per accepted order.
  EXPECT_EQ(queen->checks, 7);

  Deliver(12);  // covers two head Loaders: one hatches now
  EXPECT_EQ(shop->foodRequest(), 15);
  EXPECT_EQ(queen->created, std::vector<K>{K::Loader});
  // 12 paid in less 5 for the hatched Loader. The 7 left would pay for the second one, but a
  // delivery hatches a single ant at once, so the bar may read 7/5.
  EXPECT_EQ(shop->currentFoodCount, 7);
  EXPECT_EQ(Slots(), (std::vector<std::pair<K, int>>{{K::Loader, 1}, {K::Builder, 4}, {K::Loader, 1}}));
  EXPECT_EQ(TextOf(shop->progressBarText), "7/5 <sprite=\"MushroomIcon\" index=0>");
  EXPECT_EQ(shop->antInQueueCount(), 6);
  // The bar's range is the price of the ant at the head, not the whole request.
  EXPECT_EQ(shop->whiteSlider->maxValue(), 5);
}

TEST_F(QueueTest, AnEmptiedHeadClosesTheGap) {
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  // The Builder is at the head and costs 3, so the first delivery hatches it exactly and the
  // Loader moves up with nothing paid in.
  Orders({AntSubType::Builder, AntSubType::Loader});
  Deliver(3);
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{{AntSubType::Loader, 1}}));
  EXPECT_EQ(TextOf(shop->progressBarText), "0/5 <sprite=\"MushroomIcon\" index=0>");
  Deliver(5);
  EXPECT_TRUE(Slots().empty());
  EXPECT_EQ(shop->foodRequest(), 0);
  // With no ant at the head the price shown is 0 as well.
  EXPECT_EQ(TextOf(shop->progressBarText), "0/0 <sprite=\"MushroomIcon\" index=0>");
  EXPECT_EQ(TextOf(shop->foodInQueueCountText), "0 <sprite=\"MushroomSmallIcon\" index=0>");
}

TEST_F(QueueTest, ClosingASlotGivesBackItsAntsButNotTheFoodPaidIn) {
  // Four cells leave room for both Tanks, which would otherwise be refused for want of barracks.
  for (int i = 0; i < 4; ++i) hub->ListOfTankBarrack.push_back({i, 0});
  MakeQueue({AntSubType::Builder, AntSubType::Tank}, 5, 2);
  Orders({AntSubType::Builder, AntSubType::Tank, AntSubType::Tank});
  // One food is less than the Builder's price of 3, so nothing hatches and the food stays as paid
  // in.
  Deliver(1);
  // Tanks count against the barracks from the moment they are ordered, so closing their slot has
  // to release them or the room would stay taken.
  ASSERT_EQ(cm->stock->GetWarriorCount(AntSubType::Tank), 2);
  // Three ants and a request of 3 + 7 + 7 - 1 = 16. Closing the Tank slot takes off 14 and leaves
  // 2, the rest of the Builder's price.
  const int queued = shop->antInQueueCount(), request = shop->foodRequest();
  shop->CloseSlots();
  EXPECT_EQ(shop->antInQueueCount(), queued - 2);
  EXPECT_EQ(shop->foodRequest(), request - 2 * 7);
  EXPECT_EQ(cm->stock->GetWarriorCount(AntSubType::Tank), 0);
  EXPECT_EQ(shop->currentFoodCount, 1);
  EXPECT_FALSE(shop->slotCarts[1]->isSlotOpen);
  EXPECT_TRUE(shop->slotCarts[1]->blocked->activeSelf());
  EXPECT_EQ(TextOf(shop->shopButtontext), "1/4");
}

TEST_F(QueueTest, WithEveryOpenSlotFilledOnlyTheLastSlotsCasteStaysInColour) {
  // Eight cells keep the Attacker clear of its limit, so the colours depend on the slots alone.
  for (int i = 0; i < 8; ++i) hub->ListOfBarracks.push_back({i, 0});
  MakeQueue({AntSubType::Loader, AntSubType::Attacker, AntSubType::Builder}, 5, 2);
  EXPECT_FALSE(Card(AntSubType::Loader).bw);
  Fill(0, AntSubType::Loader, 1);
  Fill(1, AntSubType::Attacker, 3);
  // Fill places no order, so the colours are brought up to date by hand.
  shop->SetColorCard();
  EXPECT_TRUE(Card(AntSubType::Loader).bw);
  EXPECT_FALSE(Card(AntSubType::Attacker).bw);
  EXPECT_TRUE(Card(AntSubType::Builder).bw);
  // The fourth Attacker fills the last open slot, and with that no caste can be ordered.
  EXPECT_TRUE(Order(AntSubType::Attacker));
  for (AntSubType k : {AntSubType::Loader, AntSubType::Attacker, AntSubType::Builder}) EXPECT_TRUE(Card(k).bw);
}

// The shop itself refuses a limited caste without a sound; the warning and the shake belong to the
// button. A refused order must also leave the queue's count alone.
TEST_F(QueueTest, ALimitedCasteWithoutRoomIsRefusedSilently) {
  hub->ListOfBarracks.push_back({0, 0});
  MakeQueue({AntSubType::Attacker, AntSubType::Defender});
  EXPECT_TRUE(Order(AntSubType::Attacker));
  EXPECT_FALSE(Order(AntSubType::Attacker));
  // Defenders are limited by a pair of counters on the hub, not by barracks cells.
  hub->defenderCount = hub->defenderMaxLimit;
  EXPECT_FALSE(Order(AntSubType::Defender));
  EXPECT_EQ(ear.Count("Shake Error Button"), 0);
  EXPECT_EQ(shop->antInQueueCount(), 1);
}

TEST_F(QueueTest, DeletingLowersTheRequestAndClosesTheGap) {
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  Orders({AntSubType::Loader, AntSubType::Builder, AntSubType::Builder});
  Deliver(2);
  shop->OnShopAntDelClick(0);
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{{AntSubType::Builder, 2}}));
  // The request was 11 - 2 = 9 and the deleted Loader takes off its full price of 5. The 2 food
  // already paid in stays and counts towards the Builder now at the head.
  EXPECT_EQ(shop->foodRequest(), 6 - 2);
  EXPECT_EQ(shop->currentFoodCount, 2);
  shop->OnShopAntDelClick(3);  // empty: nothing
  EXPECT_EQ(shop->antInQueueCount(), 2);
  // One click for the real delete; the one on an empty slot makes no sound.
  EXPECT_EQ(ear.Count("Button"), 1);
}

TEST_F(QueueTest, AHatchingSpeedOfTwoHundredOrMoreKeepsEggsHatching) {
  game::CardDataTable t = PriceTable({{AntSubType::Builder, 3}});
  // A speed of 150 gives 0.5. Speeds of 200 and 400 are there to show that the factor stays above
  // zero however high the stat goes.
  for (int speed : {100, 150, 200, 400}) {
    t.antsCardData[static_cast<int>(AntSubType::UniversalQueen)].defaultStats = {
        {game::AntSkills::HatchingSpeed, speed}};
    game::CardDataTable::SetCurrent(t);
    game::AntCard queenCard{AntSubType::UniversalQueen, game::CardRarity::Common};
    // Built on the first pass only, since each MakeQueue would add another Builder card to the
    // deck.
    if (!shop) MakeQueue({AntSubType::Builder});
    shop->UpdateHatchingSpeed(&queenCard);
    EXPECT_GT(hub->eggsHetchingSpeedKoff, 0) << speed;
    if (speed == 150) {
      EXPECT_FLOAT_EQ(hub->eggsHetchingSpeedKoff, 0.5f);
    }
  }
}

TEST_F(QueueTest, AGrownAntWithNoQueenChamberIsRefusedWithALine) {
  MakeQueue({AntSubType::Builder});
  // With no chamber there is no cell for the ant to appear in. The purchase must then stop with a
  // logged line and leave the counter at 0.
  cm->QueenRoomList.clear();
  gametest::Errors errors;
  shop->buyAntDunge(AntSubType::Builder);
  EXPECT_TRUE(errors.Has("No cell in the queen's chamber"));
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), 0);
}

TEST_F(QueueTest, OpeningSlotsAdvancesGoldenEggsUntilItUnlocks) {
  // Starts with six slots, all closed, so each of the first calls really opens one.
  MakeQueue({AntSubType::Builder}, 6, 0);
  shop->OpenSlots();
  shop->OpenSlots();
  EXPECT_EQ(shop->OpenedSlotsCount(), 2);
  EXPECT_EQ(game::PerkOpenInt::Counter(PerkEnum::GoldenEggs), 2);
  // Ten calls for the four slots still closed: the extra ones must not take the count past the
  // slots that exist.
  for (int i = 0; i < 10; ++i) shop->OpenSlots();
  EXPECT_EQ(shop->OpenedSlotsCount(), 6);
}

// --- the record ----------------------------------------------------------------------------------

TEST_F(QueueTest, TheRecordRoundTripsThroughTheStoreWithoutPricingTwiceOrHatching) {
  // The perk turns the prices 5 and 3 into 6.25 and 3.75, rounded to 6 and 4. If a load applied
  // the factor again, the restored prices would no longer match these.
  perks->inSlots = {PerkEnum::GoldenEggs};
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  ASSERT_EQ(shop->GetAntPrice(AntSubType::Loader), 6);
  ASSERT_EQ(shop->GetAntPrice(AntSubType::Builder), 4);
  Orders({AntSubType::Loader, AntSubType::Builder, AntSubType::Builder});
  // One short of the Loader's price of 6, so the food is saved part-paid and no ant hatches before
  // the save.
  Deliver(5);
  game::SaveRecordStore store;
  shop->Save(store);

  // A second level's queue, prices not yet worked out.
  const std::vector<game::AntCard> deck = hub->deck.cards;
  // Made without MakeQueue, so no slots are opened and no prices set here; what the checks find in
  // it comes from the record.
  game::OrderQueueObjects second = game::CreateOrderQueue(hub, cm, tuning);
  game::ShopManager& back = *second.shop;
  shop->currentFoodCount = 100;  // the first queue's state must not leak in
  queen->created.clear();
  std::string error;
  ASSERT_TRUE(back.Load(store, &error)) << error;
  EXPECT_EQ(back.GetAntPrice(AntSubType::Loader), 6);  // as saved, the factors not applied again
  EXPECT_EQ(back.currentFoodCount, 5);
  EXPECT_EQ(back.antInQueueCount(), 3);
  EXPECT_EQ(back.OpenedSlotsCount(), 3);
  EXPECT_EQ(back.foodRequest(), 6 + 4 + 4 - 5);
  // Loading restores the food without spending it, so no ant is created yet.
  EXPECT_TRUE(queen->created.empty());
  EXPECT_EQ(back.slotCarts[1]->antsInSlotCount(), 2);
  EXPECT_EQ(back.cards[1]->cardData.antSubType, AntSubType::Builder);
  // The deck has two cards, so the third shop card stays switched off.
  EXPECT_FALSE(back.cards[2]->gameObject()->activeSelf());
  EXPECT_EQ(back.Save(), store.LoadData("ShopManager").value());
  // Once every record is in, the prices come from the deck again.
  perks->inSlots.clear();
  // The Loader costs 5 again and the 5 food saved now covers it, so it hatches here. The request
  // is worked out anew from the two Builders left, at 3 each.
  back.AfterLoad();
  EXPECT_EQ(back.GetAntPrice(AntSubType::Loader), 5);
  EXPECT_EQ(queen->created, std::vector<AntSubType>{AntSubType::Loader});
  EXPECT_EQ(back.foodRequest(), 3 + 3);
  EXPECT_EQ(back.currentFoodCount, 0);
}

TEST_F(QueueTest, ARecordThatDoesNotFitTheQueueIsRefusedWithTheFieldNamed) {
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  Orders({AntSubType::Loader});
  // Serves as the text to be damaged and as the state the shop must still have after each refusal.
  const std::string good = shop->Save();
  struct Bad {
    std::string from, to, field;
  };
  // Each row puts one value just outside its range: five ants in a slot of four, a negative count,
  // six open slots out of five, then a kind and a rarity that are not accepted.
  const Bad cases[] = {
      {"\"antsInSlotCount\": 1", "\"antsInSlotCount\": 5", "antSlotManager[0].antsInSlotCount"},
      {"\"antsInSlotCount\": 1", "\"antsInSlotCount\": -1", "antSlotManager[0].antsInSlotCount"},
      {"\"openedSlotsCount\": 3", "\"openedSlotsCount\": 6", "openedSlotsCount"},
      {"\"antSubType\": 4", "\"antSubType\": 14", "antSubType"},
      {"\"rarity\": 0", "\"rarity\": 4", "rarity"},
  };
  for (const Bad& b : cases) {
    std::string text = good;
    const auto at = text.find(b.from);
    // Without this, a change in how the record is written would leave the text undamaged and the
    // row would fail for a misleading reason.
    ASSERT_NE(at, std::string::npos) << b.from;
    text.replace(at, b.from.size(), b.to);
    std::string error;
    EXPECT_FALSE(shop->LoadRecord(text, &error)) << b.to;
    EXPECT_NE(error.find(b.field), std::string::npos) << error;
    // The record has to be checked in full before any of it is applied, or a refusal could leave
    // the queue half changed.
    EXPECT_EQ(shop->Save(), good);  // nothing changed
  }
  std::string error;
  // Lists that are too long are refused by their length: six slot entries for a queue of five, and
  // below it nine card flags.
  EXPECT_FALSE(shop->LoadRecord(testsupport::Patched(good, R"({"antSlotManager": [{}, {}, {}, {}, {}, {}]})"), &error));
  EXPECT_NE(error.find("antSlotManager holds 6 entries"), std::string::npos) << error;
  EXPECT_FALSE(shop->LoadRecord(testsupport::Patched(good, R"({"cardOn": [true, true, true, true, true, true, true, true, true]})"), &error));
  EXPECT_NE(error.find("cardOn holds 9 entries"), std::string::npos) << error;
}

}  // namespace
}  // namespace queuetest

namespace queuetest {
namespace {

// The red bar moves by its speed times (0.05 + gap) each frame, with the speed tripled when it
// falls: up by 0.05 x 10.05 = 0.5025 first, then down by 0.15 x 0.5525, or about 0.083.
TEST_F(QueueTest, TheRedBarFollowsTheWhiteOnePerFrameFasterWhenFalling) {
  tuning.fillSpeed = 0.05f;
  tuning.revertRedSliderSpeedKoff = 3;
  MakeQueue({AntSubType::Loader});
  // The range is widened so that the value 10 fits; the head's price would otherwise set it.
  for (auto* s : {shop->whiteSlider.get(), shop->redSlider.get()}) s->setMaxValue(20);
  shop->whiteSlider->SetValueWithoutNotify(10);
  shop->redSlider->SetValueWithoutNotify(0);
  Frames(1, 0.5f);  // the step ignores the frame's length
  EXPECT_NEAR(shop->redSlider->value(), 0.05f * (0.05f + 10), 1e-4);
  shop->whiteSlider->SetValueWithoutNotify(0);
  const float r = shop->redSlider->value();
  Frames(1, 0.001f);
  EXPECT_NEAR(shop->redSlider->value(), r - 0.15f * (0.05f + r), 1e-4);
  // The 0.05 added to the gap keeps the step from shrinking to nothing, so the bar does arrive,
  // and the comparison with 0 can be exact.
  Frames(200);
  EXPECT_EQ(shop->redSlider->value(), 0);  // snapped
}

}  // namespace
}  // namespace queuetest
