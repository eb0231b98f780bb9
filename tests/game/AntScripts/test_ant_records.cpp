// The ant records: the builder's record round trip with its keys in file
// order, and what loading does with dead ants, missing targets and values
// no ant state knows.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

// Runs a builder's saved record through JSON in both directions and checks the builder that
// results. A test takes its text from a live builder's Save, or spoils the struct from Fresh and
// writes that. Loaded then turns the text into a second builder in the same nest, so the twin
// meets the same grid, stocks and hub as the first. Refusals show up in the fixture's shared error
// list, which the tests that loop must empty before each round. The builder record has to go in
// before the fighting record, since loading the builder sets its health to full.
class AntRecordTest : public AntTest {
 protected:
  void SetUp() override { BuildNest(); }

  // A builder made from its template and loaded from text, as the world
  // load does: created at its saved position, then handed its records.
  BuilderBase* Loaded(const std::string& text, const std::string& fighting = {}) {
    // The spawn cell is fixed at {3, 4}, the cell Fresh also records, so a record naming another
    // standing cell moves the builder only through Load.
    eng::GameObject* go = eng::Instantiate(game::BuilderWithFighting(), WalkPoint({3, 4}));
    auto* b = go->GetComponent<BuilderBase>();
    // The hub is handed over before Load, so the builder already has it while the record is being
    // read.
    b->managerReqest = hub;
    b->Load(text);
    // Swapping this with the builder's own Load would overwrite the saved health with the full
    // value. With no fighting text the builder simply keeps full health.
    if (!fighting.empty()) go->GetComponentInChildren<game::AntFighting>()->Load(fighting);
    return b;
  }

  // Lists the keys as the parsed object iterates them. That is file order only while the Json
  // object keeps insertion order; a sorting object would put "OpenFogCounter" ahead of
  // "speedMovement" and fail the order test.
  static std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    eng::json::Json j;
    EXPECT_TRUE(eng::json::Parse(text, j));
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
  }

  // A record that loads without complaint, so a test can spoil one field and know that field
  // caused the outcome. Points and cells come in equal number, and the pass codes {4, 4} suit a
  // two-cell route: code 4 stands at the start and at the end.
  static game::DB::WorkerBD Fresh() {
    game::DB::WorkerBD r;
    r.PosInThisTime = {3, 4};
    r.state = static_cast<int>(AntBranch::expectation);
    r.maxDo = 5;
    r.dungeonPos = {{100.96f, -23.68f, 0}, {101.28f, -23.68f, 0}};
    r.dungeonPosIndex = {{3, 4}, {4, 4}};
    r.interpretedPos = {4, 4};
    r.dange = true;
    return r;
  }
};

// The list is compared as a whole, so a renamed, added, dropped or moved key fails here. A
// deliberate change to the record has to be repeated in this list.
TEST_F(AntRecordTest, AWorkerRecordKeepsItsKeysInFileOrder) {
  const std::vector<std::string> expected{
      // AntBD (23)
      "speedMovement", "maxWalk", "antType", "dungeonPos", "dungeonPosIndex", "countPosInDung", "PosInThisTime",
      "takeCell", "timer", "OpenFogCounter", "dange", "messeg", "walk", "road", "pointNom", "direction", "branch",
      "state", "branchesByOriginEnums", "interpretedPos", "rotationAngleEuler", "moveModStop", "fullHpValue",
      // AntWithFoodBD (14)
      "chitin", "foodType", "foodDamage", "patrolCounter", "patriolPos", "patrolNoise", "patrolStopTimerRange",
      "patrolProbabilityStop", "patrolStopTimer", "doubleFoodProbably", "delayTakingFood", "colfood",
      "isActualCertificateCell", "knowAboutFood",
      // WorkerBD (11)
      "recycledChitin", "TimeReloadForActionMax", "TimeReloadForActionMin", "doCounter", "maxDo", "PerkBuilders",
      "ant", "nextDo", "certificateChitin", "isActualCertificateCellToTake", "dripCell"};
  // 23 + 14 + 11 = 48 guards the list itself, so that a key lost from it is noticed before the
  // comparison with the builder.
  ASSERT_EQ(expected.size(), 48u);
  BuilderBase* b = Spawn({3, 4});
  EXPECT_EQ(Keys(b->Save()), expected);
}

// Compares the twin's whole saved text with the original's. A field that Load loses is noticed
// only if its value differs from what a new builder holds, which is why so many are set by hand; a
// new field needs its own line here.
TEST_F(AntRecordTest, ABuilderRoundTripReproducesEveryField) {
  game::Stock* stock = StockAt({6, 4}, 8);
  BuilderBase* b = Spawn({3, 4});
  Frames(1);
  // A real search fills in the route, the target, the next job and a held pick-up of one unit, so
  // the record carries a live reservation and not just plain numbers.
  ASSERT_TRUE(b->CheckWayToTakeFoodWithCertificate(AntBranch::movementToWarehous, AntBranch::movementToBuildBuilding));
  ASSERT_EQ(stock->quantityBusyToTake, 1);
  b->timer = 0.25f;
  b->OpenFogCounter = 2;
  b->messeg = 3;
  b->walk = 4;
  b->road = {{1, 2, 0}, {3, 4, 0}};
  // The index has to lie within the two road points set above; a road point outside the road is
  // refused on loading.
  b->pointNom = 1;
  b->moveModStop = true;
  b->foodType = 1;
  b->SetFoodCount(2);
  // With the single patrol point below, 1 equals the list's size, the highest counter that loads
  // unchanged.
  b->patrolCounter = 1;
  b->patriolPos = {{5, 6, 0}};
  b->patrolNoise = 0.5f;
  b->patrolStopTimerRange = {2, 5};
  b->patrolProbabilityStop = 0.25f;
  b->patrolStopTimer = 1.5f;
  b->doubleFoodProbably = 0.125f;
  b->knowAboutFood = true;
  b->TimeReloadForActionMax = 9;
  b->TimeReloadForActionMin = 4;
  b->doCounter = 2;
  b->maxDo = 6;
  b->perkBuilders = true;
  // The egg is saved as a kind and found again from it, which is what lets the twin report
  // CarriesEgg.
  b->ant = templates->FindAntIfType(AntSubType::Builder);
  b->dripCell = {5, 3};
  const std::string text = b->Save();

  // The loaded twin: the stock's pick-up count stays as it is (the rooms
  // keep their own counters).
  BuilderBase* twin = Loaded(text);
  EXPECT_EQ(twin->Save(), text);
  // The twin marks its reservation as held without reserving again; a second reservation would
  // make this 2.
  EXPECT_EQ(stock->quantityBusyToTake, 1);
  EXPECT_TRUE(twin->certificateCellToTake.Actual());
  EXPECT_EQ(twin->TargetCell(), (CellIndex{6, 4}));
  EXPECT_EQ(twin->state, AntBranch::movementToWarehous);
  EXPECT_EQ(twin->FoodCount(), 2);
  EXPECT_TRUE(twin->perkBuilders);  // the saved value, not the perk slots'
  EXPECT_TRUE(twin->CarriesEgg());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A builder saved with no health left must go through the ordinary death, so the death is counted
// and the worker list is emptied by the same path as in play.
TEST_F(AntRecordTest, ADeadBuilderLoadsDead) {
  const std::string text = eng::json::Write(Fresh());
  game::DB::AntFightingBD fighting;
  fighting.health = 0;
  fighting.maxHealth = 10;
  BuilderBase* b = Loaded(text, eng::json::Write(fighting));
  // Loading the builder re-applied its stats (full health); its fighting
  // record came in afterwards. Once the builder starts, it plays its death
  // and is gone at the clip's end.
  Frames(2);
  // After two frames the builder is still listed, because removal waits for the clip and does not
  // happen on loading.
  EXPECT_EQ(cm->workerList.size(), 1u) << "the death clip is playing";
  Frames(60);
  // Exactly one: loading with zero health and then playing the death must not count it twice.
  EXPECT_EQ(stats->AntDeathCount[static_cast<int>(AntSubType::Builder)], 1);
  EXPECT_TRUE(cm->workerList.empty());
  EXPECT_EQ(eng::FindObjectsOfType<BuilderBase>().size(), 0u);
  (void)b;
}

// The counterpart of the dead load: a health of 4 is neither full nor zero, so it shows both that
// the fighting record wins over the re-applied stats and that starting the builder does not refill
// it.
TEST_F(AntRecordTest, ALivingBuilderLoadsAlive) {
  game::DB::AntFightingBD fighting;
  fighting.health = 4;
  BuilderBase* b = Loaded(eng::json::Write(Fresh()), eng::json::Write(fighting));
  Frames(2);
  EXPECT_EQ(cm->workerList.size(), 1u);
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(b->fighting->Health(), 4);
}

// In the record {0, 0} means both "no target" and the real corner cell. The reservation flag
// decides: without it the target is dropped, with it the corner cell is kept. Any other cell in
// the grid needs no flag, as {2, 3} shows.
TEST_F(AntRecordTest, ATargetAtZeroZeroIsNoneUnlessReservedThere) {
  game::DB::WorkerBD r = Fresh();
  r.takeCell = {0, 0};
  EXPECT_FALSE(Loaded(eng::json::Write(r))->takeCell);
  r.isActualCertificateCellToTake = true;
  BuilderBase* reserved = Loaded(eng::json::Write(r));
  ASSERT_TRUE(reserved->takeCell);
  EXPECT_EQ(reserved->TargetCell(), (CellIndex{0, 0}));
  r.isActualCertificateCellToTake = false;
  r.takeCell = {2, 3};
  EXPECT_EQ(Loaded(eng::json::Write(r))->TargetCell(), (CellIndex{2, 3}));
  EXPECT_TRUE(errors.empty());
}

// Each case breaks one value of a good record. Loading must report it, put the builder into the
// waiting state and still leave it with a standing cell, route and patrol counter that later code
// can index with.
TEST_F(AntRecordTest, UnknownValuesFallBackToWaitingForAPath) {
  // The label serves as trace text and also as the words looked for in the reported error, so a
  // change to an error's wording has to be made here too. The spoilers are plain function
  // pointers, hence lambdas without captures. The lowest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int before the minus is applied.
  struct Case {
    const char* what;
    void (*spoil)(game::DB::WorkerBD&);
  } cases[] = {
      {"state", [](game::DB::WorkerBD& r) { r.state = 99; }},
      {"state", [](game::DB::WorkerBD& r) { r.state = -1; }},
      {"ant type", [](game::DB::WorkerBD& r) { r.antType = 42; }},
      {"next job", [](game::DB::WorkerBD& r) { r.nextDo = 40; }},
      {"kind", [](game::DB::WorkerBD& r) { r.ant = 77; }},
      {"food kind", [](game::DB::WorkerBD& r) { r.foodType = -3; }},
      {"standing cell", [](game::DB::WorkerBD& r) { r.PosInThisTime = {500, 2}; }},
      {"target cell", [](game::DB::WorkerBD& r) { r.takeCell = {-4, 2}; }},
      {"route", [](game::DB::WorkerBD& r) { r.dungeonPosIndex.pop_back(); }},
      {"route", [](game::DB::WorkerBD& r) { r.countPosInDung = 7; }},
      {"route", [](game::DB::WorkerBD& r) { r.dungeonPosIndex[1] = {3, 90}; }},
      {"road point", [](game::DB::WorkerBD& r) { r.pointNom = 3; }},
      {"patrol point -1 of 2", [](game::DB::WorkerBD& r) {
         // Two points allow the counters 0, 1 and 2, so -1 is the first value below the range and
         // the 3 of the next case the first above it.
         r.patriolPos = {{1, 2, 0}, {3, 4, 0}};
         r.patrolCounter = -1;
       }},
      {"patrol point 3 of 2", [](game::DB::WorkerBD& r) {
         r.patriolPos = {{1, 2, 0}, {3, 4, 0}};
         r.patrolCounter = 3;
       }},
      {"patrol point -2147483648 of 0", [](game::DB::WorkerBD& r) { r.patrolCounter = -2147483647 - 1; }},
      {"patrol point 1 of 0", [](game::DB::WorkerBD& r) { r.patrolCounter = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this an error left by an earlier case with the same label, such as "route", could
    // satisfy the check for this one.
    errors.clear();
    game::DB::WorkerBD r = Fresh();
    c.spoil(r);
    BuilderBase* b = Loaded(eng::json::Write(r));
    EXPECT_EQ(b->state, AntBranch::waitingForThePath);
    EXPECT_TRUE(HasError(c.what)) << (errors.empty() ? "no error" : errors.front());
    // For the standing cell {500, 2} this means the saved cell was replaced by one inside the
    // grid.
    EXPECT_TRUE(cm->grid.InGrid(b->PosInThisTime));
    // The first route case removes one of two cells but leaves both points, so the loaded lists
    // must have been brought back to one length.
    EXPECT_EQ(b->dungeonPos.size(), b->dungeonPosIndex.size());
    EXPECT_GE(b->patrolCounter, 0);
    EXPECT_LE(b->patrolCounter, static_cast<int>(b->patriolPos.size()));
  }
}

// The last point and one past it start the patrol over; both load as saved.
TEST_F(AntRecordTest, EveryPatrolCounterThePatrolHandlesLoads) {
  // Three points give the counters 0 to 3, and the loop includes 3 on purpose: one past the last
  // point is accepted, while 4 would be out of range.
  for (int counter = 0; counter <= 3; ++counter) {
    SCOPED_TRACE(counter);
    errors.clear();
    game::DB::WorkerBD r = Fresh();
    r.patriolPos = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}};
    r.patrolCounter = counter;
    BuilderBase* b = Loaded(eng::json::Write(r));
    EXPECT_EQ(b->patrolCounter, counter);
    // Keeping the saved state shows that the counter was accepted as it was, not corrected through
    // the waiting fallback.
    EXPECT_EQ(b->state, AntBranch::expectation);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(AntRecordTest, ARecordThatDoesNotReadChangesNothing) {
  BuilderBase* b = Spawn({3, 4});
  const std::string before = b->Save();
  // Two ways to fail: a word where a number belongs, then text that breaks off before its closing
  // brace. Both must be refused before any field is written, which the comparison of the two saves
  // proves.
  EXPECT_FALSE(b->LoadRecord("{\"state\": \"walking\"}"));
  EXPECT_FALSE(b->LoadRecord("{\"state\": 3"));
  EXPECT_EQ(b->Save(), before);
  EXPECT_TRUE(HasError("!Builder load"));
}

// A code of 12 matches no step, yet the route itself is good, so only the codes are worked out
// anew. From {1, 4} to {3, 4} the step is (+2, 0), which gives code 1, and the last cell gets 4.
// The state stays as saved, unlike with a broken route.
TEST_F(AntRecordTest, PassCodesThatDoNotFitTheRouteAreRebuilt) {
  game::DB::WorkerBD r = Fresh();
  r.dungeonPosIndex = {{1, 4}, {3, 4}, {4, 3}};
  // Three empty points keep the list as long as the cell list; a difference in length would count
  // as a broken route and hide the case meant here.
  r.dungeonPos = {{}, {}, {}};
  r.interpretedPos = {4, 12, 4};
  BuilderBase* b = Loaded(eng::json::Write(r));
  EXPECT_EQ(b->interpretedPos, (std::vector<int>{4, 1, 4}));
  EXPECT_EQ(b->state, AntBranch::expectation);
}

}  // namespace
}  // namespace anttest
