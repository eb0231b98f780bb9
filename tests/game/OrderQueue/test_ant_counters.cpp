// The ant counters panel: lines taken on first use (never the last one), the
// total with its milestones, limits shown only for limited castes, and its
// record keeping the highest total across a load.
#include "tests/game/OrderQueue/QueueFixture.h"

#include "game/DataBank/SaveRecordStore.h"
#include "game/Manager/ColonyStock.h"

namespace queuetest {
namespace {

using game::EmotionConditionType;

// The total goes 99, 100, 99, 100, 300. Only the first arrival at 100 raises the emotion, because
// by the second one the highest total is already 100.
TEST_F(QueueTest, TheHundredthAntRaisesItsMilestoneOnce) {
  MakeQueue({AntSubType::Builder});
  counters->UpdateAntCount(AntSubType::Builder, 99);
  EXPECT_TRUE(bubble->emotions.empty());
  counters->UpdateAntCount(AntSubType::Builder, 1);
  EXPECT_EQ(bubble->emotions, std::vector<EmotionConditionType>{EmotionConditionType::AnthillPopulationEvent100});
  counters->UpdateAntCount(AntSubType::Builder, -1);
  counters->UpdateAntCount(AntSubType::Builder, 1);
  EXPECT_EQ(bubble->emotions.size(), 1u);
  counters->UpdateAntCount(AntSubType::Builder, 200);  // over 250 in one step: not raised
  EXPECT_EQ(bubble->emotions.size(), 1u);
  // The total is drawn with its icon tag in front, so the whole string is compared and not just
  // the number.
  EXPECT_EQ(TextOf(counters->totalAntText), "<sprite=\"AntBig\" index=0> 300");
  EXPECT_EQ(counters->maxAnt, 300);
}

// A milestone needs the total to land on it exactly and to be a new highest. Both conditions are
// tried here, the first with a jump from 299 to 301, the second with a return to 300.
TEST_F(QueueTest, TheThreeHundredthAntOpensTheHintOnceAndNoQueenEmotion) {
  MakeQueue({AntSubType::Builder});
  counters->UpdateAntCount(AntSubType::Builder, 299);  // unbound: nothing to open
  // Down to 298, so that the next step reaches 299 again with the hints bound, and 300 is still
  // one ant away.
  counters->UpdateAntCount(AntSubType::Builder, -1);
  auto* hints = eng::GameObject::Create("Hints")->AddComponent<HintsDouble>();
  hub->services.hints = hints;
  counters->UpdateAntCount(AntSubType::Builder, 1);
  EXPECT_EQ(hints->threeHundred, 0);
  counters->UpdateAntCount(AntSubType::Builder, 1);
  EXPECT_EQ(hints->threeHundred, 1);
  counters->UpdateAntCount(AntSubType::Builder, -1);
  counters->UpdateAntCount(AntSubType::Builder, 1);
  EXPECT_EQ(hints->threeHundred, 1) << "the highest total is already 300";
  EXPECT_TRUE(bubble->emotions.empty()) << "300 is no queen emotion";

  // A level whose total jumps over 300 opens nothing.
  MakeQueue({AntSubType::Builder});
  // The new panel counts from zero with its own highest total, so the 300 reached above does not
  // hide this case. The hub still has the hints bound.
  counters->UpdateAntCount(AntSubType::Builder, 299);
  counters->UpdateAntCount(AntSubType::Builder, 2);
  EXPECT_EQ(hints->threeHundred, 1);
}

TEST_F(QueueTest, AFirstCountTakesTheFirstFreeLineButNeverTheLast) {
  // Three lines leave two to hand out, since the last is held back. Loader and Attacker take them
  // and Tank finds none.
  tuning.counterLines = 3;
  MakeQueue({AntSubType::Builder});
  counters->UpdateAntCount(AntSubType::Loader, 2);
  // A limit alone claims a line, before any Attacker has been counted.
  counters->UpdateLimit(AntSubType::Attacker, 4);
  EXPECT_EQ(counters->lines[0].antSubType, AntSubType::Loader);
  EXPECT_EQ(TextOf(counters->lines[0].count), "2");
  EXPECT_TRUE(counters->lines[0].line->activeSelf());
  // Loader was given no limit, so its limit element stays hidden, while Attacker's line shows one.
  EXPECT_FALSE(counters->lines[0].limitFirstElement->activeSelf());
  EXPECT_EQ(counters->lines[1].antSubType, AntSubType::Attacker);
  EXPECT_TRUE(counters->lines[1].limitSecondElement->activeSelf());
  EXPECT_EQ(TextOf(counters->lines[1].limitText), "4");
  EXPECT_EQ(counters->lines[0].icon->sprite, "L");

  // Collects the errors logged from here on, so the refusal can be checked by its text.
  gametest::Errors errors;
  counters->UpdateAntCount(AntSubType::Tank, 1);
  EXPECT_TRUE(errors.Has("Nulleble Line in ant counter panel"));
  EXPECT_EQ(counters->lines[2].antSubType, AntSubType::Default);
  EXPECT_EQ(counters->totalAnt, 2);  // the dropped count leaves the total
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Tank), 0);
}

TEST_F(QueueTest, TheTotalSetsTheGridsRouteEndTolerances) {
  MakeQueue({AntSubType::Builder});
  counters->UpdateAntCount(AntSubType::Builder, 400);
  // These are the values the panel left in the stock when the total became 400.
  const float worker = cm->stock->lastPointKoffWorker(), loader = cm->stock->lastPointKoffLoader();
  // Zeroed first, so the values compared below come from the two calls with 400 and not from what
  // the panel had set.
  cm->stock->SetLastPointKoffWorker(0);
  cm->stock->SetLastPointKoffLoader(0);
  cm->stock->SetLastPointKoffWorker(400);
  cm->stock->SetLastPointKoffLoader(400);
  EXPECT_FLOAT_EQ(cm->stock->lastPointKoffWorker(), worker);
  EXPECT_FLOAT_EQ(cm->stock->lastPointKoffLoader(), loader);
}

TEST_F(QueueTest, ASaveAndALoadKeepTheHighestTotalAndRaiseNoMilestone) {
  // Three barracks cells, which is where the limit of 3 on the Attacker line comes from after the
  // load.
  for (int i = 0; i < 3; ++i) hub->ListOfBarracks.push_back({i, 0});
  MakeQueue({AntSubType::Builder});
  // The total runs 150, 152, 92. The highest stays 152, so the record has to hold it apart from
  // the counts, which add up to only 92.
  counters->UpdateAntCount(AntSubType::Builder, 150);
  counters->UpdateAntCount(AntSubType::Attacker, 2);
  counters->UpdateAntCount(AntSubType::Builder, -60);
  // Cleared so that an emotion found after the load can only have come from the load.
  bubble->emotions.clear();
  game::SaveRecordStore store;
  counters->Save(store);

  game::OrderQueueObjects second = game::CreateOrderQueue(hub, cm, tuning);
  std::string error;
  ASSERT_TRUE(second.counters->Load(store, &error)) << error;
  EXPECT_TRUE(bubble->emotions.empty());
  EXPECT_EQ(second.counters->maxAnt, 152);
  EXPECT_EQ(second.counters->totalAnt, 92);
  EXPECT_EQ(second.counters->ReturnAntCountIfSubType(AntSubType::Builder), 90);
  EXPECT_EQ(TextOf(second.counters->lines[1].limitText), "3");
  // Saving the loaded panel must give the same text as the stored record, which catches a field
  // that is written but not read back.
  EXPECT_EQ(second.counters->Save(), store.LoadData("AntCountersPanel").value());

  // Kind 14 is refused, the error gives the entry's index and field, and the total of 92 shows
  // that a refused record leaves the panel as it was.
  EXPECT_FALSE(second.counters->LoadRecord(R"({"antCounts": [{"antSubType": 14, "count": 1}]})", &error));
  EXPECT_NE(error.find("antCounts[0].antSubType"), std::string::npos) << error;
  EXPECT_EQ(second.counters->totalAnt, 92);
}

}  // namespace
}  // namespace queuetest
