// Warriors in their barracks and on a raid: booking a place of their own
// kind, the blows on the raid target, the search round it and the way home,
// the road handed to foragers, and the record that brings one back.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/AntScripts/AntWithFood.h"
#include "game/AntScripts/OverviewTrigger.h"
#include "tests/game/AntScripts/WarriorFixture.h"

namespace wartest {
namespace {

using game::AntSubType;

// A forager as the warriors marching home meet it.
class ForagerDouble : public game::AntWithFood {
 public:
  // The overrides do nothing, so a forager's changed state or road in these tests comes from the
  // warrior that met it.
  void FindTask() override {}
  std::string Save() override { return {}; }
  void Load(const std::string&) override {}
};

// An enemy as a warrior's sight sees it.
class EnemyDouble : public eng::MonoBehaviour, public game::IEnemyFighting {
 public:
  int health = 10;
  bool freePlace = true;
  CellIndex cell;
  int Health() const override { return health; }
  bool CheckAvailablePlaces() const override { return freePlace; }
  int EnemyIndex() const override { return 4; }
  CellIndex EnemyCell() const override { return cell; }
};

class WarriorsTest : public WarriorTest {
 protected:
  // Runs whole frames of 1/60 s and drops any part of a frame left over, so callers ask for
  // slightly more than the time they need.
  void Frames(float seconds) {
    const int n = static_cast<int>(seconds * 60);
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
  }
};

TEST_F(WarriorsTest, ATankOnAFreeAttackerPlaceIsNotBookedThere) {
  // The tank stands on the very cell of a free attacker place, so distance can't be what rules the
  // place out; its kind does. Both ends of a booking are checked, the room's ant and the warrior's
  // cell.
  game::Barracks* barracks = BuiltBarracks({2, 2});
  AntBase* tank = Warrior(AntSubType::Tank, {2, 2}, Branch::waitingForThePath);
  game::WarriorBehaviour::KindCheckShortWay(*tank, false);
  EXPECT_EQ(barracks->ant.get(), nullptr);
  EXPECT_EQ(CasteOf(tank)->cell.get(), nullptr);
  EXPECT_TRUE(tank->InBranch(Branch::movemenToExit)) << "no tank barracks: it leaves the nest";
}

TEST_F(WarriorsTest, AnAttackerWhoseRouteEndsAtATankBarracksPlaceAcceptsIt) {
  game::TankBarrack* room = BuiltTankBarrack({2, 1});
  // The flag is raised on the room before the attacker arrives, so the warrior's own raid flag
  // further down can have come from the room.
  room->Reid = true;
  const CellIndex anchor = room->AnchorIndex();
  AntBase* attacker = Warrior(AntSubType::Attacker, anchor, Branch::movemenToGoal);
  // The warrior already stands on the cell it is given, so a single Update is enough to treat the
  // route as ended and decide whether the place will do.
  CasteOf(attacker)->SetCell(&At(anchor.x, anchor.y));
  attacker->Update();
  EXPECT_TRUE(attacker->InBranch(Branch::expectation));
  EXPECT_TRUE(CasteOf(attacker)->raid) << "it takes the room's raid flag";
  EXPECT_EQ(CasteOf(attacker)->mainSpriteRenderer->sortingOrder, 6);

  // The reverse case: a tank on a plain barracks place. The rule isn't symmetric, as an attacker
  // settles in a tank room but a tank doesn't settle in an attacker's.
  AntBase* tank = Warrior(AntSubType::Tank, {4, 4}, Branch::movemenToGoal);
  BuiltBarracks({4, 4});
  CasteOf(tank)->SetCell(&At(4, 4));
  tank->Update();
  EXPECT_FALSE(tank->InBranch(Branch::expectation)) << "a tank searches again at a plain barracks place";
}

TEST_F(WarriorsTest, AWarriorFindingNoRouteBooksThePlaceItStandsOnAndKeepsItsBranch) {
  game::Barracks* barracks = BuiltBarracks({1, 1});
  // It starts in goToTarget rather than in waiting, so a branch that is kept can be told from one
  // reset to the waiting default.
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1}, Branch::goToTarget);
  // No route anywhere: the grid's passable cells are gone.
  hub->ListOfBarracksEmpty = {{1, 1}};
  cm->grid.pathFinder.mapArray = game::PathGrid{};
  game::WarriorBehaviour::CheckShortWay(*attacker, false);
  // The free list names the warrior's own cell, which is why the booking can succeed with no path
  // at all.
  EXPECT_EQ(barracks->ant.get(), attacker->gameObject());
  EXPECT_TRUE(attacker->InBranch(Branch::goToTarget));
}

TEST_F(WarriorsTest, AFreePlaceWithARouteIsBookedAndWalkedTo) {
  game::Barracks* barracks = BuiltBarracks({5, 1});
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 4}, Branch::waitingForThePath);
  game::WarriorBehaviour::CheckShortWay(*attacker, false);
  EXPECT_EQ(barracks->ant.get(), attacker->gameObject());
  // A booking also takes the place off the hub's free list, which keeps a second warrior from
  // being sent to it.
  EXPECT_TRUE(hub->ListOfBarracksEmpty.empty());
  EXPECT_TRUE(attacker->InBranch(Branch::movemenToGoal));
  // The walk has up to 600 frames, ten seconds, and the loop stops at arrival. The check after it
  // is what fails if the warrior never gets there.
  for (int i = 0; i < 600 && !attacker->InBranch(Branch::expectation); ++i) engine.Step(1 / 60.f);
  EXPECT_TRUE(attacker->InBranch(Branch::expectation));
  EXPECT_EQ(attacker->PosInThisTime, (CellIndex{5, 1}));
}

// The bool is the siege flag, so the blow test runs once without a siege and once with it.
class RaidBlowsTest : public WarriorsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RaidBlowsTest, AWarriorHitsTheTargetOnceASecondDoubledUnderSiege) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1}, Branch::raidAttackHive);
  attacker->setDunge(false);
  attacker->transform()->setPosition({3, 0, 0});
  WarriorCaste* w = CasteOf(attacker);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {3.2f, 0}, 100, 1);
  w->raidCell = target;
  // Five seconds on the timer keep the first step free of blows. The damage is set after that step
  // because the start brings in the stats.
  attacker->timer = 5;
  engine.Step(1 / 60.f);  // it starts: its stats are in
  w->SetCasualDamage(3);
  w->siage = GetParam();
  attacker->timer = 1;
  // With the timer at 1, blows fall at about one and two seconds. The extra 0.05 s absorbs
  // rounding in the summed frame times and is far too short for a third blow.
  Frames(2.05f);
  EXPECT_EQ(target->hitsTaken, 2);
  // Two blows of 3 leave 94, and under siege two blows of 6 leave 88.
  EXPECT_EQ(target->health, 100 - 2 * (GetParam() ? 6 : 3));
}

INSTANTIATE_TEST_SUITE_P(Siege, RaidBlowsTest, ::testing::Bool());

TEST_F(WarriorsTest, ADestroyedTargetStartsTheSearchWhichEndsOnTheTurnAfterWalkExceedsItsCount) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1}, Branch::raidAttackHive);
  attacker->setDunge(false);
  attacker->transform()->setPosition({3, 0, 0});
  WarriorCaste* w = CasteOf(attacker);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {3, 0}, 0, 1);
  w->raidCell = target;
  w->checkAvalibalPlaceCountSolidFood = 2;
  w->RaidPos = {{0, 0, 0}, {1.5f, 0, 0}};
  attacker->Update();
  EXPECT_TRUE(w->finishReid);
  EXPECT_TRUE(attacker->InBranch(Branch::raidCheckingPlaceAroundHive));
  EXPECT_EQ(w->checkAvalibalPlaceCount, 2) << "a food target: the food count";
  int turns = 0;
  // The bound of ten turns keeps a search that never ends from hanging the test; the count check
  // below then reports it.
  while (attacker->InBranch(Branch::raidCheckingPlaceAroundHive) && turns < 10) {
    // A spent timer makes the next Update take a search turn at once, so the turns can be counted
    // without running frames.
    attacker->timer = -1;
    attacker->Update();
    ++turns;
  }
  EXPECT_EQ(turns, 3) << "walk 1, 2, then 3 > 2";
  EXPECT_TRUE(attacker->InBranch(Branch::raidMovementHome));
  // The way home begins at the last recorded raid point, index 1 of the two.
  EXPECT_EQ(w->RaidPosCounter, 1);
}

TEST_F(WarriorsTest, WithNoTargetAtAllTheWarriorSearchesAsRoundABaseAndGoesHome) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1}, Branch::raidAttackHive);
  attacker->setDunge(false);
  WarriorCaste* w = CasteOf(attacker);
  // The two limits differ, 1 and 7, so the value copied at the end of the attack shows which was
  // chosen: without a target it is the base one.
  w->checkAvalibalPlaceCountBase = 1;
  w->checkAvalibalPlaceCountSolidFood = 7;
  attacker->Update();
  EXPECT_TRUE(w->finishReid);
  EXPECT_EQ(w->checkAvalibalPlaceCount, 1);
  // With a limit of 1 the search ends on the second turn, when walk 2 exceeds it. The third Update
  // checks that the warrior then stays on its way home, though this test sets no raid points.
  for (int i = 0; i < 3; ++i) {
    attacker->timer = -1;
    attacker->Update();
  }
  EXPECT_TRUE(attacker->InBranch(Branch::raidMovementHome));
}

// The cartographer is met first because the hand-over to the loader moves the warrior into
// stopToTransmitInformation. In the other order, its refusal could be put down to the warrior's
// being busy.
TEST_F(WarriorsTest, OneMarchingHomeHandsTheRoadToALoaderButNotToACartographer) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1}, Branch::raidMovementHome);
  attacker->setDunge(false);
  attacker->maxMesseg = 3;
  WarriorCaste* w = CasteOf(attacker);
  w->RaidPos = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  w->RaidPosCounter = 3;  // heading for RaidPos[1]: it passed 3 and 2
  auto forager = [&](AntSubType kind) {
    auto* f = eng::GameObject::Create("forager")->AddComponent<ForagerDouble>();
    f->antSubType = kind;
    f->maxMesseg = 3;
    f->state = game::AntBranch::walkOnSurface;
    return f;
  };
  ForagerDouble* cartographer = forager(AntSubType::Cartographer);
  attacker->TriggerScout(cartographer->gameObject());
  EXPECT_TRUE(cartographer->road.empty());
  EXPECT_EQ(cartographer->state, game::AntBranch::walkOnSurface);
  EXPECT_TRUE(attacker->InBranch(Branch::raidMovementHome));

  ForagerDouble* loader = forager(AntSubType::Loader);
  attacker->TriggerLoader(loader->gameObject());
  EXPECT_EQ(loader->state, game::AntBranch::stopForInformation);
  // The loader gets the points the warrior has already passed, turned back into outward order:
  // RaidPos[2], then RaidPos[3], leading to the raid's end. The point it is still heading for
  // isn't included.
  ASSERT_EQ(loader->road.size(), 2u);
  EXPECT_FLOAT_EQ(loader->road[0].x, 2);
  EXPECT_FLOAT_EQ(loader->road[1].x, 3);
  EXPECT_TRUE(attacker->InBranch(Branch::stopToTransmitInformation));
  // One of the three messages the warrior may give is now used.
  EXPECT_EQ(attacker->messeg, 1);
}

TEST_F(WarriorsTest, TheRecordKeepsTheAntKeysThenTheCastesInOrder) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1});
  const std::string json = attacker->Save();
  // The names are kept exactly as the record spells them, odd spellings included, because a saved
  // game is read back by these keys.
  const char* keys[] = {"speedMovement", "maxWalk", "antType", "dungeonPos", "dungeonPosIndex", "countPosInDung",
                        "PosInThisTime", "takeCell", "timer", "OpenFogCounter", "dange", "messeg", "walk", "road",
                        "pointNom", "direction", "branch", "state", "branchesByOriginEnums", "interpretedPos",
                        "rotationAngleEuler", "moveModStop", "fullHpValue", "cellNumberInMatrix", "raid",
                        "followOnRaid", "RaidPos", "RaidPosCounter", "raidindex", "raidCellIndex", "sortingOrser",
                        "timerRestingTurn", "finishReid", "blizkrieg", "platoon", "oneArmeAnt", "siage",
                        "targetPursuitIndex", "checkAvalibalPlaceCount", "raidPosBypass"};
  std::size_t at = 0;
  for (const char* k : keys) {
    // Each search starts where the previous key was found, so a key that comes too early counts as
    // not found. The quotes on both sides keep "dungeonPos" from matching inside
    // "dungeonPosIndex", or "timer" inside "timerRestingTurn".
    const std::size_t found = json.find("\"" + std::string(k) + "\"", at);
    ASSERT_NE(found, std::string::npos) << k << " after position " << at;
    at = found;
  }
  // The list of branch entries is written out with the ant, so its keys appear in the text; 34 is
  // the last one in the attacker's default list.
  EXPECT_NE(json.find("\"key\": 34"), std::string::npos) << json.substr(0, 200);
}

TEST_F(WarriorsTest, ARaidingWarriorRoundTripsAndRejoinsItsBarracksAndTarget) {
  game::Barracks* barracks = BuiltBarracks({3, 3});
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {4, 2}, 50, 7);
  AntBase* attacker = Warrior(AntSubType::Attacker, {3, 3});
  WarriorCaste* w = CasteOf(attacker);
  w->SetCell(&At(3, 3));
  w->raid = true;
  w->raidCell = target;
  w->RaidPos = {{0, 0, 0}, {2, 1, 0}};
  w->raidPosBypass = {{3.5f, 2, 0}};
  w->RaidPosCounter = 1;
  attacker->SetBranch(Branch::raidMovementHive);
  const std::string saved = attacker->Save();
  // The first warrior gives up the place after saving, so the barracks is free for the loaded one
  // to claim. The saved text still names the cell.
  w->RemoveCell();

  AntBase* loaded = Warrior(AntSubType::Attacker, {1, 1});
  loaded->Load(saved);
  WarriorCaste* lw = CasteOf(loaded);
  EXPECT_EQ(barracks->ant.get(), loaded->gameObject());
  // The record is text and can't carry a pointer, so the load has to find the target again among
  // the objects in the scene.
  EXPECT_EQ(lw->raidCell.get(), target);
  EXPECT_TRUE(loaded->InBranch(Branch::raidMovementHive));
  // Saving again must give the same text, which covers the saved fields not checked one by one
  // above, such as the raid points and their counter.
  EXPECT_EQ(loaded->Save(), saved);
}

TEST_F(WarriorsTest, ASavedDeadWarriorLoadsDeadOnceItsFightingRecordIsIn) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1});
  FightingOf(attacker)->SetHealth(0);
  const std::string ant = attacker->Save();
  const std::string fighting = FightingOf(attacker)->Save();
  eng::Destroy(attacker->gameObject());

  // The copy comes straight from the template with the hub linked by hand, and no frame runs until
  // both records are in. A step in between would start the warrior with the wrong health.
  eng::GameObject* go = eng::Instantiate(game::WarriorWithFighting(AntSubType::Attacker));
  auto* loaded = go->GetComponent<AntBase>();
  loaded->managerReqest = hub;
  // The reference turns empty once the object is destroyed, so the loop can stop at the death and
  // the last check can detect it.
  eng::Ref<eng::GameObject> ref = go;
  loaded->Load(ant);  // the stats heal it first
  EXPECT_GT(FightingOf(loaded)->Health(), 0);
  // The fighting record has to come second. Loading the ant leaves its health above zero, so in
  // the other order the saved 0 would be overwritten and a dead warrior would come back alive.
  FightingOf(loaded)->Load(fighting);
  // It dies at its start, through its death clip.
  for (int i = 0; i < 90 && ref; ++i) engine.Step(1 / 60.f);
  EXPECT_FALSE(ref) << "it died at its start";
}

TEST_F(WarriorsTest, AnEnemySeenFromTheBarracksIsChasedThroughTheTunnelsAndRemembered) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1});
  game::Barracks* barracks = BuiltBarracks({1, 1});
  CasteOf(attacker)->SetCell(&At(1, 1));
  auto* enemy = eng::GameObject::Create("enemy")->AddComponent<EnemyDouble>();
  enemy->cell = {5, 4};
  // The sighting is reported by hand, with no physics involved, so the caste's reaction is tested
  // alone.
  CasteOf(attacker)->EnemyEnter(enemy->gameObject());
  EXPECT_TRUE(attacker->InBranch(Branch::goToTarget));
  // The route through the tunnels ends on the cell the enemy reports, not on a position in the
  // world.
  EXPECT_EQ(attacker->dungeonPosIndex.back(), (CellIndex{5, 4}));
  EXPECT_EQ(barracks->ant.get(), nullptr) << "it left its place";
  EXPECT_EQ(CasteOf(attacker)->pullEnemy.size(), 1u);
  CasteOf(attacker)->EnemyExit(enemy->gameObject());
  EXPECT_TRUE(CasteOf(attacker)->pullEnemy.empty());
  // The warrior turns back on its next Update. The place it left is free again, which gives the
  // new search somewhere to lead.
  attacker->Update();
  EXPECT_TRUE(attacker->InBranch(Branch::movemenToGoal)) << "no enemy left: back to a barracks place";
}

// An enemy the physics brings into the warrior's sight circle, and out of it.
TEST_F(WarriorsTest, TheSightCircleReportsAnEnemyComingIntoAndLeavingSightToTheCaste) {
  // Both kinds go through the same steps, since each template has to bring its own working sight
  // circle.
  for (AntSubType kind : {AntSubType::Attacker, AntSubType::Tank}) {
    AntBase* warrior = Warrior(kind, {1, 1});
    ASSERT_TRUE(warrior->overviewTrigger) << game::ToString(kind);
    engine.Step(1 / 60.f);
    auto* enemy = eng::GameObject::Create("enemy")->AddComponent<EnemyDouble>();
    // The tag and the collider are what make the double visible to the physics and the sight
    // circle; the component alone wouldn't be noticed.
    enemy->gameObject()->setTag("enemy");
    enemy->gameObject()->AddComponent<eng::CircleCollider2D>()->radius = 0.05f;
    enemy->cell = {1, 1};
    const eng::Vector3 at = warrior->transform()->position();
    // 0.1 to the side is well within sight. The 30 units used later lie far outside it, so neither
    // check depends on the exact radius.
    enemy->transform()->setPosition({at.x + 0.1f, at.y, at.z});
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
    ASSERT_EQ(CasteOf(warrior)->pullEnemy.size(), 1u) << game::ToString(kind) << ": seen and remembered";
    EXPECT_EQ(CasteOf(warrior)->targetPursuit.get(), enemy->gameObject()) << "a waiting warrior goes for it";
    enemy->transform()->setPosition({at.x + 30, at.y, at.z});
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(CasteOf(warrior)->pullEnemy.empty()) << game::ToString(kind) << ": out of sight, forgotten";
    // Warrior and enemy are removed and a step is run before the next kind is placed on the same
    // cell, so nothing left over can be counted in its sight.
    eng::Destroy(warrior->gameObject());
    eng::Destroy(enemy->gameObject());
    engine.Step(1 / 60.f);
  }
}

// Fog tiles in sight count up to the warrior's limit and turn it home, but
// never one that follows a raid.
TEST_F(WarriorsTest, FogInSightTurnsASurfaceWarriorHomeAtItsLimitButNotOneOnARaid) {
  for (bool onRaid : {false, true}) {
    AntBase* warrior = Warrior(AntSubType::Attacker, {1, 1}, Branch::walkOnSurface);
    warrior->setDunge(false);
    warrior->maxOpenFogCouner = 2;
    // The raid flag is the one difference between the two runs.
    CasteOf(warrior)->followOnRaid = onRaid;
    auto* sight = warrior->overviewTrigger->GetComponent<game::OverviewTrigger>();
    ASSERT_NE(sight, nullptr);
    eng::GameObject* fog = eng::GameObject::Create("Fog");
    fog->setTag("Fog");
    auto* tile = fog->AddComponent<eng::CircleCollider2D>();
    // The trigger is called directly and twice with the same tile, so it is entries that are
    // counted, not different tiles.
    sight->OnTriggerEnter2D(tile);
    EXPECT_EQ(warrior->OpenFogCounter, 1);
    EXPECT_TRUE(warrior->InBranch(Branch::walkOnSurface));
    sight->OnTriggerEnter2D(tile);
    EXPECT_EQ(warrior->OpenFogCounter, 2);
    // The counter reaches 2 in both runs, so a raider counts fog like any other warrior; what it
    // doesn't do is turn for home at the limit.
    EXPECT_EQ(warrior->InBranch(Branch::movingToHouse), !onRaid) << (onRaid ? "on a raid" : "walking");
    eng::Destroy(warrior->gameObject());
    eng::Destroy(fog);
    engine.Step(1 / 60.f);
  }
}

TEST_F(WarriorsTest, OnTheSurfaceOnlyTheSearchRoundTheTargetTurnsToAnEnemy) {
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1}, Branch::walkOnSurface);
  attacker->setDunge(false);
  auto* enemy = eng::GameObject::Create("enemy")->AddComponent<EnemyDouble>();
  // The same enemy is reported twice, first in a plain surface walk and then during the search, so
  // the branch alone explains the different answers.
  CasteOf(attacker)->EnemyEnter(enemy->gameObject());
  EXPECT_TRUE(attacker->InBranch(Branch::walkOnSurface));
  EXPECT_TRUE(CasteOf(attacker)->pullEnemy.empty()) << "not even remembered";
  attacker->SetBranch(Branch::raidCheckingPlaceAroundHive);
  CasteOf(attacker)->EnemyEnter(enemy->gameObject());
  EXPECT_TRUE(attacker->InBranch(Branch::PursuitEnemy));
  // The pursuit starts with 8 on its timer.
  EXPECT_FLOAT_EQ(attacker->timer, 8);
  // The enemy is destroyed without EnemyExit being called by the test, so the warrior has to
  // notice the lost target and drop it from its memory by itself.
  eng::Destroy(enemy->gameObject());
  engine.Step(1 / 60.f);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(attacker->InBranch(Branch::raidCheckingPlaceAroundHive)) << "the target gone: back to the search";
  EXPECT_TRUE(CasteOf(attacker)->pullEnemy.empty());
}

TEST_F(WarriorsTest, AReplanAfterTheGridChangedRoutesWalkersAgainAndLeavesWaitersAlone) {
  BuiltBarracks({5, 1});
  AntBase* walker = Warrior(AntSubType::Attacker, {1, 4}, Branch::waitingForThePath);
  game::WarriorBehaviour::CheckShortWay(*walker, false);
  AntBase* waiter = Warrior(AntSubType::Attacker, {2, 2});
  // The waiter gets a one-cell route by hand, with the origin as a marker position. If a replan
  // touched it, the marker would be replaced.
  waiter->dungeonPosIndex = {{2, 2}};
  waiter->dungeonPos = {{0, 0, 0}};
  engine.Step(1 / 60.f);  // both start: the hub lists them
  EXPECT_EQ(hub->newAnts.size(), 2u);
  // The walker's first point is overwritten with the same marker, so its disappearance proves that
  // a new route was laid.
  walker->dungeonPos.front() = {0, 0, 0};
  cm->grid.UpdateUnitPath();
  EXPECT_NE(walker->dungeonPos.front(), (eng::Vector3{0, 0, 0})) << "routed again";
  EXPECT_TRUE(walker->InBranch(Branch::movemenToGoal));
  EXPECT_EQ(waiter->dungeonPos.front(), (eng::Vector3{0, 0, 0}));
  eng::Destroy(waiter->gameObject());
  FightingOf(walker)->Damage(1000, {}, false);
  // The death clip's last event is raised by hand, so the test needn't wait for the animation to
  // play out.
  FightingOf(walker)->AnimationDeath();  // the death clip's end
  engine.Step(1 / 60.f);
  // The list may keep its entries, but none may still point to an ant: the waiter was destroyed
  // outright and the walker died.
  for (const auto& l : hub->newAnts) EXPECT_FALSE(l.get()) << "a dead warrior leaves the list";
}

TEST_F(WarriorsTest, ADemolishedBarracksSendsItsWarriorToAnotherPlace) {
  game::Barracks* first = BuiltBarracks({1, 1});
  game::Barracks* second = BuiltBarracks({5, 5});
  AntBase* attacker = Warrior(AntSubType::Attacker, {1, 1});
  // SetCell books the place on the room's side as well, as the next check confirms. The second
  // barracks stays free as the place to move to.
  CasteOf(attacker)->SetCell(&At(1, 1));
  EXPECT_EQ(first->ant.get(), attacker->gameObject());
  // The cell's destroy event is raised directly. The new booking and the new branch are checked
  // with no frame in between, so the warrior has to be moved within the event itself.
  At(1, 1).DestroyEvent();
  EXPECT_EQ(second->ant.get(), attacker->gameObject());
  EXPECT_TRUE(attacker->InBranch(Branch::movemenToGoal));
}

}  // namespace
}  // namespace wartest
