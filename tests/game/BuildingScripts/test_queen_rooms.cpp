// Queen rooms and their eggs: the stage timing with the perks, the start
// eggs, theft, demolition with unborn ants, the refusal under the queen, the
// food part of the food-and-eggs room and the record.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/json/Json.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/BuildMode/DestroyText.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/BuildingScripts/RoomFixture.h"
#include "tests/game/Support/BuilderTemplates.h"

namespace roomtest {
namespace {

using game::AntSubType;
using game::PerkEnum;
using game::QueenRoom;

// The perks sitting in the level's perk slots.
class PerkSlotsDouble : public eng::MonoBehaviour, public game::IUsePerk {
 public:
  // Tests change this set between rooms, and an egg laid afterwards takes its stage length from
  // the perks present then.
  std::set<PerkEnum> inSlot;
  bool CheckPerkInSlot(PerkEnum perk) const override { return inSlot.count(perk) != 0; }
};

class QueenRoomTest : public RoomErrorsTest {
 protected:
  void SetUp() override {
    // Has to come first, because the lines below use the hub and the object system it sets up.
    RoomErrorsTest::SetUp();
    auto* ants = eng::GameObject::Create("ants");
    game::AddAntStandIns(*ants, *hub);
    game::AntParametrManager::AddTo(*ants, *hub);
    antTemplates = ants->AddComponent<gametest::BuilderTemplates>();
    antTemplates->hub = hub;
    hub->services.antTemplates = antTemplates;
    perks = ants->AddComponent<PerkSlotsDouble>();
    hub->services.usePerk = perks;
    // A neutral factor: a base stage of 10 seconds then gives a reload of 10 when no perk is in a
    // slot.
    hub->eggsHetchingSpeedKoff = 1;
  }

  // Does the work of Built() for queen rooms, which need their own version because one class
  // serves two building kinds with different templates. The kind and the cell's links are set
  // before InitLink and BuildEvent, in the same order as there.
  QueenRoom* Room(CellIndex at, BuildingType kind = BuildingType::queenRoomEggs) {
    Cell& c = At(at.x, at.y);
    c.prescribed = kind;
    const eng::ObjectTemplate& t =
        kind == BuildingType::queenRoomEggs ? templates.queenRoomEggsObject : templates.queenRoomFoodEggsObject;
    auto* room = eng::Instantiate(t, game::IndexToPosition(at))->GetComponent<QueenRoom>();
    c.queenRoom = room;
    c.building1x1 = room;
    room->InitLink(&c);
    room->BuildEvent();
    return room;
  }
  // Only the builder gets a template that can hatch into a working ant. Other kinds get a bare
  // holder carrying just the kind, which is enough for laying and counting, and each call creates
  // another holder.
  eng::Ref<eng::GameObject> Template(AntSubType kind) {
    if (kind == AntSubType::Builder) return antTemplates->FindAntIfType(kind);
    auto* holder = eng::GameObject::Create("template")->AddComponent<game::AntTemplateObject>();
    holder->kind = kind;
    return holder->gameObject();
  }
  // Replaces the whole stage table of each slot, so kinds other than the builder have no entry
  // afterwards. Call it before AddEggs, since the egg already has its reload when that returns.
  static void BaseStage(QueenRoom& room, int seconds) {
    for (auto& slot : room.eggsObj) slot->reloads = {{AntSubType::Builder, seconds}};
  }
  // Seconds of 1/60 s frames until the room holds no egg.
  float SecondsToHatch(QueenRoom& room, float limit) {
    const float dt = 1.0f / 60;
    int frames = 0;
    // Time is computed from the frame count rather than summed, which keeps rounding errors from
    // piling up over thousands of frames. The limit ends the loop if an egg never hatches, and the
    // caller's upper bound then fails.
    while (room.GetEggsCount() > 0 && frames * dt < limit) {
      engine.Step(dt);
      ++frames;
    }
    return static_cast<float>(frames) * dt;
  }
  static bool In(const std::vector<std::string>& set, const std::string& s) {
    return std::find(set.begin(), set.end(), s) != set.end();
  }

  gametest::BuilderTemplates* antTemplates = nullptr;
  PerkSlotsDouble* perks = nullptr;
};

TEST_F(QueenRoomTest, ABuilderEggHatchesAfterFourStagesOfItsLengthWithThePerksInTheSlots) {
  // With a base stage of 10 seconds, four stages take 40. GoldenEggs divides that by 4 to give 10,
  // Kindergarten multiplies it by 5 to give 200, and both together give 40 / 4 * 5 = 50.
  struct Case {
    bool golden, kindergarten;
    float seconds;
  } cases[] = {{false, false, 40}, {true, false, 10}, {false, true, 200}, {true, true, 50}};
  int x = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "GoldenEggs " << c.golden << ", Kindergarten " << c.kindergarten);
    perks->inSlot.clear();
    if (c.golden) perks->inSlot.insert(PerkEnum::GoldenEggs);
    if (c.kindergarten) perks->inSlot.insert(PerkEnum::Kindergarten);
    // Each case gets a new cell, from (1, 2) to (4, 2), so no room carries over an egg or a reload
    // from the case before.
    QueenRoom* room = Room({x++, 2});
    BaseStage(*room, 10);
    room->AddEggs(Template(AntSubType::Builder));
    ASSERT_EQ(room->GetEggsCount(), 1);
    EXPECT_FLOAT_EQ(room->eggsObj[0]->reload, c.seconds / 4);
    const float t = SecondsToHatch(*room, c.seconds + 5);
    EXPECT_GE(t, c.seconds);
    // Each of the four stages may end up to one frame late, which allows 4 / 60 of a second; the
    // last term covers float rounding.
    EXPECT_LE(t, c.seconds + 4.0f / 60 + 1e-3f);
    EXPECT_FALSE(room->Holds(0));
  }
}

TEST_F(QueenRoomTest, AnEggShowsTheLookOfItsStageAndHatchesIntoABuilderStandingInItsRoom) {
  QueenRoom* room = Room({2, 3});
  BaseStage(*room, 10);
  room->AddEggs(Template(AntSubType::Builder));
  game::Eggs& egg = *room->eggsObj[0];
  const float dt = 1.0f / 60;
  // Takes a point on the engine's clock, not a duration. The points 15, 25 and 35 fall mid-stage
  // with 10-second stages, well away from the changes, and 41 lies just past the fourth stage.
  auto runTo = [&](float seconds) {
    while (engine.time().time < seconds) engine.Step(dt);
  };
  runTo(15);
  EXPECT_EQ(egg.increaseInt, 1);
  EXPECT_TRUE(In(tuning.queenRoom.eggs.one, egg.Sprite()));
  runTo(25);
  EXPECT_EQ(egg.increaseInt, 2);
  EXPECT_TRUE(In(tuning.queenRoom.eggs.two, egg.Sprite()));
  runTo(35);
  EXPECT_EQ(egg.increaseInt, 3);
  EXPECT_TRUE(In(tuning.queenRoom.eggs.three, egg.Sprite()));
  runTo(41);
  auto builders = eng::FindObjectsOfType<game::BuilderBase>();
  ASSERT_EQ(builders.size(), 1u);
  EXPECT_EQ(builders[0]->PosInThisTime, (CellIndex{2, 3}));
  EXPECT_TRUE(builders[0]->Dunge());
  EXPECT_EQ(room->GetEggsCount(), 0);
  // Hatching takes the room off the list of rooms with eggs only; it remains a queen room.
  EXPECT_TRUE(game::ListHas(hub->ListOfQueenRoom, {2, 3}));
  EXPECT_FALSE(game::ListHas(hub->ListOfQueenRoomWhithEggs, {2, 3}));
}

TEST_F(QueenRoomTest, AKindMissingFromTheStageTableHatchesWithinFourFrames) {
  QueenRoom* room = Room({2, 3});
  for (auto& slot : room->eggsObj) slot->reloads.clear();
  room->AddEggs(Template(AntSubType::Builder));
  // With no entry the stages have no length, yet a frame still advances the egg by one stage at
  // most. Three frames therefore leave it in the room and the fourth hatches it.
  for (int i = 0; i < 3; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(room->GetEggsCount(), 1);
  engine.Step(1 / 60.f);
  EXPECT_EQ(room->GetEggsCount(), 0);
}

TEST_F(QueenRoomTest, AStartEggLiesInItsLastStageAndHatchesEightToFourteenWholeSecondsLater) {
  std::set<int> seen;
  for (int i = 0; i < 12; ++i) {
    // Twelve distinct cells, filled five to a row: i = 0 gives (1, 1), i = 5 gives (1, 2) and i =
    // 11 gives (2, 3).
    QueenRoom* room = Room({1 + i % 5, 1 + i / 5});
    room->AddEggsStart(Template(AntSubType::Builder));
    const game::Eggs& egg = *room->eggsObj[0];
    EXPECT_EQ(egg.increaseInt, 3);
    EXPECT_TRUE(In(tuning.queenRoom.eggs.three, egg.Sprite()));
    // Kept by value before any frame runs, because the hatching time is measured against the
    // number first drawn.
    const float timer = egg.timer;
    EXPECT_EQ(timer, std::floor(timer));
    EXPECT_GE(timer, 8);
    EXPECT_LE(timer, 14);
    seen.insert(static_cast<int>(timer));
    const float t = SecondsToHatch(*room, 16);
    EXPECT_GE(t, timer);
    EXPECT_LE(t, timer + 2.0f / 60);
  }
  // The draw has seven possible values, 8 to 14, so the test asks only that twelve draws are not
  // all alike and doesn't depend on a particular sequence.
  EXPECT_GT(seen.size(), 1u) << "the seconds are drawn";
}

TEST_F(QueenRoomTest, RobbingOneEggFromARoomHoldingOneInSlotOneEmptiesThatSlot) {
  QueenRoom* source = Room({1, 1});
  source->AddEggs(Template(AntSubType::Builder));
  source->AddEggs(Template(AntSubType::Builder));
  source->PlunderEggs(1);  // the lowest slot goes first
  ASSERT_FALSE(source->Holds(0));
  // The count is now 1 while the egg lies in slot 1. Code that searched only as many slots as
  // there are eggs would look at slot 0 and miss it.
  ASSERT_TRUE(source->Holds(1));
  EXPECT_EQ(source->GetEggsCount(), 1);
  EXPECT_EQ(source->PlunderEggs(1), 1);
  EXPECT_FALSE(source->Holds(1));
  EXPECT_EQ(source->GetEggsCount(), 0);
  // The return value is the number of eggs really taken, not the number asked for.
  EXPECT_EQ(source->PlunderEggs(3), 0) << "nothing is left to take";
  EXPECT_FALSE(game::ListHas(hub->ListOfQueenRoomWhithEggs, {1, 1}));
}

TEST_F(QueenRoomTest, DemolishingARoomTakesItsUnbornDefenderAndAttackerOutOfTheCounts) {
  hub->defenderCount = 3;
  cm->stock->WarriorCount(2, AntSubType::Attacker);
  // Read back after the call above, so the check below needs only the fall by one and not the
  // starting total.
  const int attackers = cm->stock->GetWarriorCount(AntSubType::Attacker);
  QueenRoom* room = Room({2, 2});
  room->AddEggs(Template(AntSubType::Defender));
  room->AddEggs(Template(AntSubType::Attacker));
  // The two kinds are counted in different places, defenders in the hub and attackers in the
  // stock, so one egg of each covers both paths.
  room->DestroyEvent();
  EXPECT_EQ(hub->defenderCount, 2);
  EXPECT_EQ(cm->stock->GetWarriorCount(AntSubType::Attacker), attackers - 1);
  EXPECT_EQ(services->Stat(RoomStatistic::queenRoomsDemolished), 1);
  EXPECT_FALSE(game::ListHas(hub->ListOfQueenRoom, {2, 2}));
  EXPECT_EQ(At(2, 2).building, BuildingType::none);
}

TEST_F(QueenRoomTest, MarkingTheQueensOwnCellIsRefusedWithTheQueenRoomText) {
  QueenRoom* queens = Room({2, 2});
  QueenRoom* other = Room({3, 2});
  // Set by hand, because it is the active state that makes a demolition order ask for
  // CheckQueenActivCount.
  other->active = true;
  hub->QueenPosIndex = {2, 2};
  queens->DeconstructionLayoutSetup();
  EXPECT_FALSE(At(2, 2).demolitionOrdered);
  EXPECT_FALSE(game::ListHas(hub->ListOfDestroy, {2, 2}));
  auto texts = eng::FindObjectsOfType<game::DestroyText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->index(), game::DestroyText::DemolitionCutsQueenOff);
  EXPECT_EQ(ear.Count("Warning Click"), 1);

  // Earlier steps may already have made this request, so the test compares the increase rather
  // than the total.
  const int asked = services->Count("CheckQueenActivCount(3, 2)");
  other->DeconstructionLayoutSetup();
  EXPECT_TRUE(At(3, 2).demolitionOrdered);
  EXPECT_EQ(services->Count("CheckQueenActivCount(3, 2)"), asked + 1) << "an active room re-decides the group";
}

TEST_F(QueenRoomTest, LayingAnEggLeavesTheFoodCarriersReservations) {
  QueenRoom* room = Room({2, 2}, BuildingType::queenRoomFoodEggs);
  // A nonzero value set by hand, so that a reset or a changed count during laying would show.
  room->quantityBusy = 3;
  room->AddEggs(Template(AntSubType::Builder));
  EXPECT_EQ(room->quantityBusy, 3);
  EXPECT_TRUE(game::ListHas(hub->ListOfWarehouses, {2, 2}));
}

TEST_F(QueenRoomTest, AFoodAndEggsRoomLoadedWithOnePointTwoBunchesShowsPileOneMediumAndPileZeroBig) {
  QueenRoom* room = Room({2, 2}, BuildingType::queenRoomFoodEggs);
  // Fixes the sizes the piles are judged by: 12 units fill the first bunch of 10 and leave 2 of 10
  // in the second. Pile 0 is then big and pile 1 medium, whatever the tuning says.
  room->quantityInBunch = 10;
  room->maxFood = 20;
  game::DB::QueenRoomDB r;
  r.quantity = 12;
  r.tupeEatBunch1 = {10, 0, 0, 0};
  r.tupeEatBunch2 = {2, 0, 0, 0};
  room->Load(eng::json::Write(r));
  ASSERT_EQ(room->bunch.size(), 2u);
  EXPECT_TRUE(room->bunch[1]->activeSelf());
  EXPECT_TRUE(In(room->pileSprites.piceMedium, SpriteOf(room->bunch[1].get())));
  EXPECT_TRUE(room->bunch[0]->activeSelf());
  const std::string big = SpriteOf(room->bunch[0].get());
  // A full pile may draw its sprite from either of the two big sets, so both are accepted.
  EXPECT_TRUE(In(room->pileSprites.piceBig, big) || In(room->pileSprites.piceBig2, big)) << big;
}

// The keys of a record's text, in the order they appear.
std::vector<std::string> Keys(const std::string& text) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  std::vector<std::string> keys;
  // Relies on the parsed object keeping the order of the text. The expected list below is not
  // alphabetical, so a key-sorting JSON type would fail the comparison.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST_F(QueenRoomTest, ASavedEggResumesWithItsStageTimerAndStageLength) {
  QueenRoom* saved = Room({1, 1}, BuildingType::queenRoomFoodEggs);
  BaseStage(*saved, 10);
  saved->AddEggs(Template(AntSubType::Builder));
  saved->AddFood(5, 0);
  while (engine.time().time < 23) engine.Step(1 / 60.f);
  // At 23 seconds, with stages of 10, the egg is in the stage with index 2 and partly through it,
  // so a load that restarted the egg or the stage would be noticed.
  const std::string text = saved->Save();
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"eggsDB", "eggsBool", "tupeEatBunch1", "tupeEatBunch2", "eggs",
                                                  "active", "FoodActivButton", "quantityBusy", "quantity"}));
  QueenRoom* loaded = Room({4, 4}, BuildingType::queenRoomFoodEggs);
  loaded->Load(text);
  // Saving straight after loading must give the identical text, which covers the food and button
  // fields that are not compared one by one below.
  EXPECT_EQ(loaded->Save(), text);
  const game::Eggs& a = *saved->eggsObj[0];
  const game::Eggs& b = *loaded->eggsObj[0];
  EXPECT_EQ(b.increaseInt, 2);
  EXPECT_EQ(b.timer, a.timer);
  // BaseStage was not called on this room, so the length has to come from the record and not from
  // the room's own table.
  EXPECT_EQ(b.reload, 10);
  EXPECT_TRUE(In(tuning.queenRoom.eggs.two, b.Sprite()));
  EXPECT_EQ(loaded->GetEggsCount(), 1);
  EXPECT_TRUE(game::ListHas(hub->ListOfQueenRoomWhithEggs, {4, 4}));
  // Both rooms run in the same engine, so one step advances both eggs. Comparing after every step
  // catches a difference of a single frame.
  while (saved->GetEggsCount() > 0) {
    engine.Step(1 / 60.f);
    EXPECT_EQ(loaded->GetEggsCount(), saved->GetEggsCount()) << "both hatch in the same frame";
  }
}

TEST_F(QueenRoomTest, AnEggOfAKindWithoutATemplateLoadsAsAnEmptySlot) {
  QueenRoom* room = Room({2, 2});
  game::DB::QueenRoomDB r;
  // The record claims two eggs, but only slot 1 can be restored. The room must count what it
  // loaded, or it would go on reporting an egg that can never hatch.
  r.eggs = 2;
  r.eggsBool = {true, true};
  r.eggsDB[0] = {5, 10, 1, AntSubType::Loader, 0};
  r.eggsDB[1] = {5, 10, 1, AntSubType::Builder, 1};
  room->Load(eng::json::Write(r));
  EXPECT_FALSE(room->Holds(0));
  EXPECT_TRUE(room->Holds(1));
  EXPECT_EQ(room->GetEggsCount(), 1) << "only the eggs loaded count";
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("eggsDB[0]") != std::string::npos; }));
  // And it hatches without a crash.
  for (int i = 0; i < 60 * 40; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(room->GetEggsCount(), 0);
}

TEST_F(QueenRoomTest, ARecordThatDoesNotFitTheRoomIsRefusedAndChangesNothing) {
  QueenRoom* room = Room({2, 2});
  room->AddEggs(Template(AntSubType::Builder));
  const std::string before = room->Save();
  // A refusal has three parts: the exception, a room that still saves to the same text, and an
  // error line naming the field. The error lines are not cleared between calls, so each call needs
  // a field name that earlier errors do not contain.
  auto refused = [&](const std::string& text, const std::string& field) {
    SCOPED_TRACE(field);
    EXPECT_THROW(room->Load(text), game::DB::DataSetError);
    EXPECT_EQ(room->Save(), before);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(field) != std::string::npos; }));
  };
  game::DB::QueenRoomDB r;
  // Three entries for a room with two egg slots.
  r.eggsDB.resize(3);
  refused(eng::json::Write(r), "eggsDB");
  r = {};
  // The slot is marked as used so that its egg matters; 7 lies beyond 3, the last stage an egg can
  // be in.
  r.eggsBool = {true, false};
  r.eggsDB[0].increaseInt = 7;
  refused(eng::json::Write(r), "increaseInt");
  r = {};
  // Room() builds the eggs-only kind by default, and that kind has no place for food.
  r.quantity = 3;
  refused(eng::json::Write(r), "food");
  refused(testsupport::Whole<game::DB::QueenRoomDB>(R"({"eggsDB":[{"Ant":14},{}]})"), "Ant");
}

TEST_F(QueenRoomTest, TheRoomTuningRefusesBadQueenRoomAndWorkshopValuesByField) {
  // Each case pairs one change to the tuning with the field path the error has to contain. The
  // lambdas capture nothing, which is what lets them convert to a plain function pointer.
  struct Case {
    void (*change)(game::RoomTuning&);
    const char* field;
  } cases[] = {
      {[](game::RoomTuning& t) { t.queenRoom.maxBunch = 3; }, "queenRoom.maxBunch"},
      {[](game::RoomTuning& t) { t.queenRoom.eggs.reloads = {{AntSubType::Builder, -1}}; }, "reloads[0].value"},
      {[](game::RoomTuning& t) { t.queenRoom.eggs.reloads = {{static_cast<AntSubType>(20), 5}}; },
       "reloads[0].antSubType"},
      {[](game::RoomTuning& t) { t.workshop.recycledChitinMax = -2; }, "workshop.recycledChitinMax"},
  };
  for (const Case& c : cases) {
    // Works on a copy, so each case holds exactly one bad value and the fixture's tuning stays
    // unchanged for the final check.
    game::RoomTuning t = tuning;
    c.change(t);
    std::string err;
    EXPECT_FALSE(t.Validate(err)) << c.field;
    EXPECT_NE(err.find(c.field), std::string::npos) << err;
  }
  std::string err;
  // The unchanged tuning has to pass; otherwise the refusals above might come from something other
  // than the changed field.
  EXPECT_TRUE(tuning.Validate(err)) << err;
}

}  // namespace
}  // namespace roomtest
