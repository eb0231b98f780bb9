// Working the queue by hand: a held shop card orders at the press, after
// timeToPress and then every pressCooldown of real time; a held delete
// removes one ant per cooldown; dropped slot cards merge or move.
#include "tests/game/OrderQueue/QueueFixture.h"

#include "engine/core/Engine.h"

namespace queuetest {
namespace {

// Returns null when no button carries the caste, so a caller has to be sure the caste is in the
// deck.
game::AntButtonManager* ButtonOf(const game::OrderQueueObjects& o, AntSubType kind) {
  for (game::AntButtonManager* b : o.buttons)
    if (b->card->cardData.antSubType == kind) return b;
  return nullptr;
}

// The parameter is the time scale. A scale of 0 would stop a timer that ran on game time, and 2
// would make it order too early.
class HoldTest : public QueueTest, public ::testing::WithParamInterface<float> {};

// With a delay of 0.5 s and a cooldown of 0.2 s, orders fall at about 0, 0.5, 0.7, 0.9 and 1.1 s.
// The 70 frames held come to 1.17 s, so five ants are queued and the next order would be due near
// 1.3 s.
TEST_P(HoldTest, AHeldCardOrdersAtOnceAfterTheDelayThenEveryCooldownOfRealTime) {
  tuning.timeToPress = 0.5f;
  tuning.pressCooldown = 0.2f;
  // All five slots are open, since the fifth Builder no longer fits in a slot of four and needs a
  // second one.
  MakeQueue({AntSubType::Builder}, 5, 5);
  eng::Time::setTimeScale(GetParam());
  game::AntButtonManager* button = ButtonOf(objects, AntSubType::Builder);
  ASSERT_NE(button, nullptr);
  button->TriggerDown();
  EXPECT_EQ(shop->antInQueueCount(), 1);
  Frames(29, 1.0f / 60);  // 0.48 s
  EXPECT_EQ(shop->antInQueueCount(), 1);
  Frames(2, 1.0f / 60);  // past 0.5 s
  EXPECT_EQ(shop->antInQueueCount(), 2);
  Frames(13, 1.0f / 60);  // 0.2 s more
  EXPECT_EQ(shop->antInQueueCount(), 3);
  Frames(26, 1.0f / 60);
  EXPECT_EQ(shop->antInQueueCount(), 5);
  button->TriggerUp();
  // A full second after the release, long enough for several cooldowns, must add nothing.
  Frames(60, 1.0f / 60);
  EXPECT_EQ(shop->antInQueueCount(), 5);
  EXPECT_EQ(button->triggers.back(), "Selected");
  // The time scale is engine-wide, so it is put back for the tests that follow.
  eng::Time::setTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(AnyTimeScale, HoldTest, ::testing::Values(1.0f, 0.0f, 2.0f));

// Each refusal has its own warning on the card: no barracks cell, the defender limit reached, or
// no slot to take the ant. With one cell and one open slot, a single Attacker uses up both.
TEST_F(QueueTest, ARefusedPressWarnsByTheReason) {
  hub->ListOfBarracks.push_back({0, 0});
  MakeQueue({AntSubType::Attacker, AntSubType::Defender, AntSubType::Builder}, 5, 1);
  game::AntButtonManager* attacker = ButtonOf(objects, AntSubType::Attacker);
  attacker->TriggerDown();
  attacker->TriggerUp();
  attacker->TriggerDown();  // as many attackers as barracks cells
  EXPECT_EQ(TextOf(Card(AntSubType::Attacker).hintText), attacker->buildMoreBarracksWarning);
  EXPECT_EQ(ear.Count("Shake Error Button"), 1);
  attacker->TriggerUp();

  // Set by hand to the limit, so the Defender is refused for its own limit and not just for the
  // full queue.
  hub->defenderCount = hub->defenderMaxLimit;
  game::AntButtonManager* defender = ButtonOf(objects, AntSubType::Defender);
  defender->TriggerDown();
  EXPECT_EQ(TextOf(Card(AntSubType::Defender).hintText), defender->upgradeThisAntWarning);
  defender->TriggerUp();

  game::AntButtonManager* builder = ButtonOf(objects, AntSubType::Builder);
  builder->TriggerDown();  // the only open slot holds the attacker
  EXPECT_EQ(TextOf(Card(AntSubType::Builder).hintText), builder->noAvailableSlotsWarning);
  EXPECT_EQ(builder->triggers.back(), "CantBePressed");
  // Three refused presses, three sounds in all.
  EXPECT_EQ(ear.Count("Shake Error Button"), 3);  // the queue's own for the full slot
}

// The hold belongs to the slot and not to the caste in it. The Loader goes first, the two Builders
// move into slot 0, and the same hold removes them one per 0.25 s until nothing is left.
TEST_F(QueueTest, AHeldDeleteGoesOnWithTheAntsThatMoveInAndStopsAtTheTail) {
  tuning.slotPressCooldown = 0.25f;
  MakeQueue({AntSubType::Loader, AntSubType::Builder}, 5, 3);
  Fill(0, AntSubType::Loader, 1);
  Fill(1, AntSubType::Builder, 2);
  game::AntSlotManager* head = shop->slotCarts[0].get();
  // Game time stands still, so the repeats below have to come from real time.
  eng::Time::setTimeScale(0);
  head->TriggerDownDelete();
  Frames(1);
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{{AntSubType::Builder, 2}}));
  EXPECT_TRUE(head->pressDelete);
  Frames(16);  // 0.27 s
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{{AntSubType::Builder, 1}}));
  Frames(16);
  EXPECT_TRUE(Slots().empty());
  // The hold ends by itself with the last ant; no release is sent.
  EXPECT_FALSE(head->pressDelete);
  eng::Time::setTimeScale(1);
}

// `before` is laid out from slot 0 without gaps, `dragged` and `target` are slot indices from 0,
// and `after` is in the form Slots() returns.
struct DropCase {
  std::vector<std::pair<AntSubType, int>> before;
  int dragged, target;
  std::vector<std::pair<AntSubType, int>> after;
};

TEST_F(QueueTest, ADroppedSlotCardMergesOrMoves) {
  using K = AntSubType;
  // With four ants to a slot, 3 dropped on 3 fills the target to 4 and leaves 2 behind; 1 dropped
  // on 3 empties its slot and the Builders close up. Cards of different castes do not merge: the
  // dragged one takes the target's place and the others shift along.
  const DropCase cases[] = {
      {{{K::Attacker, 3}, {K::Attacker, 3}}, 1, 0, {{K::Attacker, 4}, {K::Attacker, 2}}},
      {{{K::Attacker, 3}, {K::Attacker, 1}, {K::Builder, 2}}, 1, 0, {{K::Attacker, 4}, {K::Builder, 2}}},
      {{{K::Loader, 1}, {K::Builder, 2}, {K::Attacker, 3}}, 0, 2, {{K::Builder, 2}, {K::Attacker, 3}, {K::Loader, 1}}},
      {{{K::Loader, 1}, {K::Builder, 2}, {K::Attacker, 3}}, 2, 0, {{K::Attacker, 3}, {K::Loader, 1}, {K::Builder, 2}}},
      {{{K::Loader, 1}, {K::Builder, 2}}, 0, 4, {{K::Builder, 2}, {K::Loader, 1}}},  // an empty slot: the run's end
      {{{K::Attacker, 4}, {K::Attacker, 1}}, 1, 0, {{K::Attacker, 1}, {K::Attacker, 4}}},  // a full slot moves
  };
  MakeQueue({K::Loader, K::Builder, K::Attacker}, 5, 5);
  for (const DropCase& c : cases) {
    // All five slots are emptied first, so no ants from the previous case remain when the new one
    // has fewer slots.
    for (int i = 0; i < 5; ++i) Fill(i, K::Default, 0);
    for (std::size_t i = 0; i < c.before.size(); ++i) Fill(static_cast<int>(i), c.before[i].first, c.before[i].second);
    // The target comes first and the dragged slot second, the reverse of their order in DropCase.
    objects.drag->ChecheSlot(c.target, c.dragged);
    EXPECT_EQ(Slots(), c.after) << c.dragged << " onto " << c.target;
  }
}

TEST_F(QueueTest, ADragAndDropOfASlotCardLandsOnTheNearestOpenSlot) {
  MakeQueue({AntSubType::Attacker}, 5, 3);
  Fill(0, AntSubType::Attacker, 3);
  Fill(1, AntSubType::Attacker, 3);
  game::DragOnDropShop* card = objects.slotCards[1];
  const eng::Vector2 from = objects.drag->antSlotManagerRectTransform[1]->anchoredPosition();
  const eng::Vector2 to = objects.drag->antSlotManagerRectTransform[0]->anchoredPosition();
  eng::ui::PointerEventData e;
  card->OnBeginDrag(e);
  EXPECT_FALSE(objects.deleteButtons[1]->activeSelf());
  // Overshoots the target by 10 units, so the drop has to find the nearest slot and not an exact
  // match.
  e.delta = {to.x - from.x + 10, 0};
  card->OnDrag(e);
  // While the card hovers, the slot it would land on is marked.
  EXPECT_TRUE(objects.drag->shiftTop[0]);
  card->OnEndDrag(e);
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{{AntSubType::Attacker, 4}, {AntSubType::Attacker, 2}}));
  // The card springs back to its own origin: ants change slots, the card object does not.
  EXPECT_EQ(card->rectTransform->anchoredPosition(), (eng::Vector2{0, 0}));
  EXPECT_EQ(ear.Count("Card Pickup"), 1);

  // Dropped far from every other open slot: nothing changes.
  card->OnBeginDrag(e);
  e.delta = {0, 150};
  card->OnDrag(e);
  card->OnEndDrag(e);
  EXPECT_EQ(Slots(), (std::vector<std::pair<AntSubType, int>>{{AntSubType::Attacker, 4}, {AntSubType::Attacker, 2}}));
}

}  // namespace
}  // namespace queuetest
