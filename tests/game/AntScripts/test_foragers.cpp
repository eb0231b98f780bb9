// Loaders and scouts: the food cycle from a touch on the surface to a
// reserved stock and back along the road, bites and their bonuses, roads
// handed on, cartographers' built roads, the surface bounds, what the sight
// circle reports, the new-born boost and the foragers' records.
#include <cstdio>

#include "engine/json/Record.h"
#include "engine/physics/Collider2D.h"
#include "game/AntScripts/OverviewTrigger.h"
#include "standins/AntStandIns.h"
#include "tests/game/AntScripts/ForagerFixture.h"
#include "tests/support/TempFolder.h"

namespace anttest {
namespace {

using V3 = eng::Vector3;

// Answers perk queries from a plain list. A perk counts as slotted exactly while it is in held, so
// a test grants one by filling the list and pointing hub->services.usePerk here.
class SlotsDouble : public eng::MonoBehaviour, public game::IUsePerk {
 public:
  std::vector<game::PerkEnum> held;
  bool CheckPerkInSlot(game::PerkEnum p) const override { return std::find(held.begin(), held.end(), p) != held.end(); }
};

// Logs notifications in arrival order, so an empty list proves that neither an enter, an exit nor
// a fog call reached the owner.
class SightOwnerDouble : public eng::MonoBehaviour, public game::ISightOwner {
 public:
  std::vector<std::string> calls;
  void EnemyEnter(eng::GameObject*) override { calls.push_back("enter"); }
  void EnemyExit(eng::GameObject*) override { calls.push_back("exit"); }
  void FogSeen() override { calls.push_back("fog"); }
};

// Counts openings instead of keeping a flag, which lets a test tell one opening from a repeated
// one while the contact lasts.
class FogTileDouble : public eng::MonoBehaviour, public game::IFogTile {
 public:
  int opened = 0;
  void Open() override { ++opened; }
};

// Builds a bare object the contact code can recognise by tag. Callers in this suite pass z equal
// to y, as in {3.3, 3, 3}.
eng::GameObject* Tagged(const char* tag, V3 at, float radius) {
  eng::GameObject* go = eng::GameObject::Create(tag);
  go->setTag(tag);
  go->transform()->setPosition(at);
  go->AddComponent<eng::CircleCollider2D>()->radius = radius;
  return go;
}

TEST_F(ForagerTest, TouchedFoodIsBittenAfterTheDelayCarriedHomeIntoAStockReservedBeforeTheWalkAndTheRoadWalkedBack) {
  game::Stock* stock = StockAt({2, 4}, 0);
  game::Food* food = FoodAt({3, 0}, 20);
  game::LoaderBase* l = Loader({3, 0});
  Frames(2);
  ASSERT_EQ(l->state, AntBranch::delayForTakingFood) << "the contact touched the food";
  // The touch lays down the road itself: the food point in front and the origin at the back.
  // Walking home therefore runs towards higher indices and walking to the food towards 0.
  ASSERT_EQ(l->road.size(), 2u);
  EXPECT_EQ(l->road.front(), (V3{3, 0, 0}));
  EXPECT_EQ(l->road.back(), (V3{0, 0, 0}));
  // At 1/60 s a frame, 50 frames are about 0.83 s, still inside the delay. The bite must then land
  // within the next 0.5 s.
  Frames(50);
  EXPECT_EQ(l->FoodCount(), 0) << "not before the delay";
  ASSERT_TRUE(RunUntil([&] { return l->FoodCount() > 0; }, 0.5f));
  EXPECT_EQ(l->FoodCount(), 2);
  // What the loader carries is what the food loses: 20 - 2 = 18.
  EXPECT_EQ(food->hp, 18);
  EXPECT_EQ(l->state, AntBranch::movingToHouse);
  EXPECT_TRUE(l->knowAboutFood);
  // The fixture leaves the loader standing still, so without a speed it would never reach the home
  // contact.
  l->setSpeedMovement(1);
  ASSERT_TRUE(RunUntil([&] { return l->Dunge(); }, 8)) << "the anthill's home contact takes it in";
  EXPECT_EQ(l->state, AntBranch::movemenToGoal);
  // The reservation is kept apart from the content: quantityBusy rises to 2 while the loader
  // walks. On delivery the 2 moves into quantity and quantityBusy returns to 0, so the room is not
  // counted twice.
  EXPECT_EQ(stock->quantityBusy, 2) << "room reserved before the walk through the tunnels";
  ASSERT_TRUE(RunUntil([&] { return l->FoodCount() == 0; }, 20));
  EXPECT_EQ(stock->quantity, 2);
  EXPECT_EQ(stock->quantityBusy, 0);
  ASSERT_TRUE(RunUntil([&] { return !l->Dunge(); }, 20));
  EXPECT_EQ(l->state, AntBranch::movingTowardsFoodFromHome) << "back along its road";
  // The food point survives the whole underground trip, since it is what the loader follows on its
  // second run.
  EXPECT_EQ(l->road.front(), (V3{3, 0, 0}));
}

TEST_F(ForagerTest, TheBeginnerBonusCoversExactlyTheFirstSixBites) {
  for (bool newbie : {false, true}) {
    cm->NewBie = newbie;
    game::Food* food = FoodAt({5, 5}, 200);
    game::LoaderBase* l = Loader({-5, -5});
    // Ant and food stand far apart and the target is set by hand, so the bites counted are just
    // the direct BiteFood calls. With 200 hp the food cannot run out: eight bites take at most 6 x
    // 3 + 2 x 2 = 22.
    l->foodInThisTime = food->gameObject();
    std::vector<int> bites;
    for (int i = 0; i < 8; ++i) {
      l->BiteFood();
      // Recorded after each bite without emptying the load. The expected values stay at 3 or 2
      // instead of adding up, so a bite sets the carried amount and does not add to it.
      bites.push_back(l->FoodCount());
    }
    const int first = newbie ? 3 : 2;
    EXPECT_EQ(bites, (std::vector<int>{first, first, first, first, first, first, 2, 2})) << newbie;
    // The counter climbs to 6 and stops there even without the bonus, so it counts early bites
    // whether or not they earned anything.
    EXPECT_EQ(l->ferstTenFood, 6) << newbie;
  }
}

TEST_F(ForagerTest, AHermitBitesTwiceItsDamageOnADropAndLikeALoaderOtherwise) {
  struct Case {
    AntSubType kind;
    bool drop;
    int bite;
  } cases[] = {{AntSubType::Hopper, true, 4}, {AntSubType::Hopper, false, 2}, {AntSubType::Loader, true, 2}};
  // Both conditions are needed for the double bite: a Hopper on a drop gets 2 x 2 = 4, while
  // changing either the kind or the drop flag brings it back to 2.
  for (const Case& c : cases) {
    game::Food* food = FoodAt({5, 5}, 50, c.drop);
    game::LoaderBase* l = Loader({-5, -5}, c.kind);
    l->foodInThisTime = food->gameObject();
    l->BiteFood();
    EXPECT_EQ(l->FoodCount(), c.bite) << static_cast<int>(c.kind) << " drop " << c.drop;
  }
}

TEST_F(ForagerTest, ALoaderCarryingChitinIgnoresFood) {
  game::Food* food = FoodAt({3, 3}, 20);
  game::LoaderBase* l = Loader({-3, -3});
  l->SetChitinCount(1);
  // Calls the food handler directly, so the refusal comes from the handler and not from a missed
  // contact. A refusal must leave no trace: same state, no target and no road.
  l->TriggerFood(food->gameObject());
  EXPECT_EQ(l->state, AntBranch::walkOnSurface);
  EXPECT_FALSE(l->foodInThisTime);
  EXPECT_TRUE(l->road.empty());
}

TEST_F(ForagerTest, OnePastTheSurfaceBoundsHeadsForTheOriginWithAOnePointRoad) {
  game::LoaderBase* l = Loader({4, 4});
  Frames(1);  // started: the bounds are set
  // A two-point road with the index on its second point shows that both are replaced together. If
  // pointNom stayed at 1, it would point past the end of the new one-point road.
  l->road = {{1, 1, 0}, {2, 2, 0}};
  l->pointNom = 1;
  // Half a unit beyond the limit on x with y at 0, so the way back to the origin runs straight
  // along negative x and the sign of direction().x is enough to check it.
  l->transform()->setPosition({static_cast<float>(l->maxPosition.x) + 0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(l->state, AntBranch::movingToHouse);
  EXPECT_EQ(l->road, (std::vector<V3>{{0, 0, 0}}));
  EXPECT_EQ(l->pointNom, 0);
  EXPECT_LT(l->direction().x, 0) << "faces the origin";
}

// Index 0 is the food end, so nearer the food means a lower pointNom: a giver at 2 hands on 1, and
// a giver at 0 hands on 0. The message counts 1 and 2 still pass while 3 is refused on either
// side, and a success raises both counts by one.
TEST_F(ForagerTest, ARoadIsHandedOnOnePointNearerTheFoodOnlyWhenBothMayAndBothCountIt) {
  struct Case {
    const char* name;
    int giverPoint;
    bool takerKnows;
    int giverMessages, takerMessages;
    bool handed;
    int takerPoint;
  } cases[] = {
      {"one point nearer the food", 2, false, 0, 0, true, 1},
      {"never below 0", 0, false, 1, 2, true, 0},
      {"the taker knows food", 2, true, 0, 0, false, 0},
      {"the giver has told enough", 2, false, 3, 0, false, 0},
      {"the taker has heard enough", 2, false, 0, 3, false, 0},
  };
  for (const Case& c : cases) {
    game::LoaderBase* giver = Loader({2, 2});
    game::LoaderBase* taker = Loader({2.03f, 2});
    giver->knowAboutFood = true;
    giver->road = {{6, 1, 0}, {3.5f, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    giver->pointNom = c.giverPoint;
    giver->messeg = c.giverMessages;
    taker->knowAboutFood = c.takerKnows;
    taker->messeg = c.takerMessages;
    taker->TriggerLoader(giver->gameObject());
    // A refusal must change neither ant. These pairs are not destroyed, which works because the
    // refused cases come last: no later pass of this loop reaches the Frames call that could let
    // leftovers meet a new pair.
    if (!c.handed) {
      EXPECT_TRUE(taker->road.empty()) << c.name;
      EXPECT_EQ(giver->messeg, c.giverMessages) << c.name;
      EXPECT_EQ(taker->state, AntBranch::walkOnSurface) << c.name;
      continue;
    }
    EXPECT_EQ(taker->road, giver->road) << c.name;
    EXPECT_EQ(taker->pointNom, c.takerPoint) << c.name;
    EXPECT_EQ(giver->messeg, c.giverMessages + 1) << c.name;
    EXPECT_EQ(taker->messeg, c.takerMessages + 1) << c.name;
    EXPECT_EQ(taker->state, AntBranch::stopForInformation) << c.name;
    EXPECT_EQ(giver->state, AntBranch::stopToTransmitInformation) << c.name;
    // Removes the pair and runs a frame so that the next two ants, placed on the same spot, meet
    // only each other.
    eng::Destroy(giver->gameObject());
    eng::Destroy(taker->gameObject());
    Frames(1);
  }
}

// Built points are appended behind the road the loader already had, with the food last. This is
// the reverse of a road laid by touching food, where the food is in front, so the loader's index
// has to start at the last point. For 1.9 units only the food is added, for 4.5 units two built
// points and the food.
TEST_F(ForagerTest, ACartographerBuildsRoadsTowardsTheOriginAndTheLoaderStartsAtTheFood) {
  struct Case {
    eng::Vector2 carto, food;
    std::size_t added;  // points appended after the loader's own
  } cases[] = {
      {{1, 0}, {2.9f, 0}, 1},   // closer than randomPathPointDistance: the food alone
      {{0.5f, 4}, {0.5f, 8.5f}, 3},  // 4.5 away: two built points and the food
  };
  for (const Case& c : cases) {
    auto* carto = Forager<game::Cartographer>(AntSubType::Cartographer, c.carto);
    game::Food* food = FoodAt(c.food, 30);
    carto->TriggerFood(food->gameObject());
    ASSERT_TRUE(carto->actualFood);
    EXPECT_EQ(food->hp, 30) << "a cartographer never bites";
    // Placed 0.02 beside the cartographer with one unrelated point on its road, which makes it
    // visible that the hand-over appends and does not replace.
    game::LoaderBase* l = Loader({c.carto.x + 0.02f, c.carto.y});
    l->road = {{9, 9, 0}};  // what it already had stays in front
    carto->TriggerLoader(l->gameObject());
    ASSERT_EQ(l->road.size(), 1 + c.added);
    EXPECT_EQ(l->road.front(), (V3{9, 9, 0}));
    EXPECT_EQ(l->road.back(), (V3{c.food.x, c.food.y, 0}));
    EXPECT_EQ(l->pointNom, static_cast<int>(l->road.size()) - 1);
    if (c.added == 3) {
      EXPECT_EQ(l->road[1], (V3{c.carto.x, c.carto.y, 0})) << "the first built point is at k = n";
    }
    // 65 frames are a little over one second, long enough for both ants to finish their stop for
    // the exchange before the states are read.
    Frames(65);
    EXPECT_EQ(l->state, AntBranch::movingTowardsFoodFromHome);
    const V3 p = l->transform()->position();
    const eng::Vector2 heading = l->direction().normalized();
    const eng::Vector2 toFood = eng::Vector2{c.food.x - p.x, c.food.y - p.y}.normalized();
    // The product of two unit vectors is the cosine of the angle between them, so more than 0.99
    // means the heading is within about 8 degrees of the food.
    EXPECT_GT(heading.x * toFood.x + heading.y * toFood.y, 0.99f) << "walks straight to the food";
    EXPECT_EQ(carto->state, AntBranch::movingToHouse) << "turns home after telling";
    eng::Destroy(carto->gameObject());
    eng::Destroy(l->gameObject());
    eng::Destroy(food->gameObject());
    Frames(1);
  }
}

// The scout starts underground on its way out with a road in memory, and one frame brings it to
// the surface. A limit of 0 allows no return, so it forgets the road and wanders; a limit of 1
// allows one, and the counter already reads 1 as it sets out.
TEST_F(ForagerTest, AScoutGoesBackAlongItsRoadOnlyAsOftenAsItsRepeatsAllow) {
  for (int repeats : {0, 1}) {
    auto* s = Forager<game::ScoutBase>(AntSubType::Seeker, {0, 0});
    s->maxFoodCarringRepeat = repeats;
    s->road = {{4, 4, 0}, {0, 0, 0}};
    s->setDunge(true);
    s->state = AntBranch::movemenToExit;
    Frames(1);
    EXPECT_FALSE(s->Dunge());
    if (repeats == 0) {
      EXPECT_EQ(s->state, AntBranch::walkOnSurface);
      EXPECT_TRUE(s->road.empty());
    } else {
      EXPECT_EQ(s->state, AntBranch::movingTowardsFoodFromHome);
      EXPECT_EQ(s->foodCarringCounter, 1);
    }
  }
}

TEST_F(ForagerTest, WithAFogLimitOfZeroTheFirstFogTileSendsAWalkingLoaderHome) {
  game::LoaderBase* l = Loader({3, 3});
  // With a limit of 0 the very first tile is one too many. The tile is still opened and counted
  // before the loader turns home, and two frames of contact open it only once.
  l->maxOpenFogCouner = 0;
  eng::GameObject* fog = Tagged("Fog", {3.3f, 3, 3}, 0.1f);
  auto* tile = fog->AddComponent<FogTileDouble>();
  Frames(2);
  EXPECT_EQ(tile->opened, 1);
  EXPECT_EQ(l->OpenFogCounter, 1);
  EXPECT_EQ(l->state, AntBranch::movingToHouse);
}

TEST_F(ForagerTest, AChitinPieceNearASightThatDoesNotReportFoodIsIgnored) {
  for (bool reports : {false, true}) {
    game::LoaderBase* l = Loader({3, -3});
    // The flag sits on the sight object, not on the ant. Both passes use the same distance of 0.5,
    // so the flag alone decides between goToTarget and no reaction.
    l->overviewTrigger->GetComponent<game::OverviewTrigger>()->foodTrigger = reports;
    eng::GameObject* chitin = Tagged("chitin", {3.5f, -3, -3}, 0.05f);
    Frames(2);
    EXPECT_EQ(l->state, reports ? AntBranch::goToTarget : AntBranch::walkOnSurface) << reports;
    eng::Destroy(chitin);
    eng::Destroy(l->gameObject());
    Frames(1);
  }
}

TEST_F(ForagerTest, ASeekerTurnsFromAnEnemyInSightAndAnEnemyLeavingItsSightIsNotReported) {
  auto* s = Forager<game::ScoutBase>(AntSubType::Seeker, {0, 5});
  auto* sight = s->overviewTrigger->GetComponent<game::OverviewTrigger>();
  auto* owner = s->gameObject()->AddComponent<SightOwnerDouble>();
  sight->parentDefender = owner;  // without PursuitEnemyTrigger it hears nothing
  eng::GameObject* enemy = Tagged("enemy", {0.4f, 5, 5}, 0.05f);
  Frames(2);
  EXPECT_LT(s->direction().x, 0) << "faces away from the enemy";
  // Sighting sets the timer to 5 s, and one of the two frames has already counted 1/60 s off it.
  EXPECT_FLOAT_EQ(s->timer, 5.0f - 1.0f / 60);
  const eng::Vector2 fled = s->direction();
  // Far outside the sight circle now. The heading must stay exactly as it was, because leaving is
  // neither a reason to turn again nor reported to parentDefender.
  enemy->transform()->setPosition({6, 5, 5});
  Frames(2);
  EXPECT_EQ(s->direction(), fled);
  EXPECT_TRUE(owner->calls.empty());
}

TEST_F(ForagerTest, WhenTheNewBornBoostEndsTheStatsAreAppliedOnceKeepingTheHealthShare) {
  auto* slots = hub->gameObject()->AddComponent<SlotsDouble>();
  slots->held = {game::PerkEnum::NewBorn};
  // The slots must be in place before the loader is made: boost is already true right after
  // creation, with no frame run.
  hub->services.usePerk = slots;
  game::LoaderBase* l = Loader({2, 2});
  l->setSpeedMovement(1.4f);  // the fixture stood it still; a boosted loader walks at 1.4
  ASSERT_TRUE(l->boost);
  EXPECT_EQ(l->foodDamage, 3);
  l->fighting->SetHealth(4);  // half of 8
  // 0.05 s is three frames, so six frames carry the loader safely past the end of the boost.
  // Health stays at 4 because half of the full 8 is kept, while bite and speed drop from 3 to 2
  // and from 1.4 to 1.
  l->boostTimer = 0.05f;
  Frames(6);
  EXPECT_FALSE(l->boost);
  EXPECT_EQ(l->foodDamage, 2);
  EXPECT_FLOAT_EQ(l->speedMovement(), 1.0f);
  EXPECT_EQ(l->fighting->Health(), 4);
  // A different health value exposes a second application. NewBorn is still slotted during these
  // 60 frames, so they also show that holding the perk does not restart the boost.
  l->fighting->SetHealth(3);
  Frames(60);
  EXPECT_FALSE(l->boost) << "never set again";
  EXPECT_EQ(l->fighting->Health(), 3) << "not healed every frame";
}

TEST_F(ForagerTest, AnUpgradeReappliesEveryLivingAntKeepingItsHealthShareAndALoadersBoost) {
  auto* slots = hub->gameObject()->AddComponent<SlotsDouble>();
  slots->held = {game::PerkEnum::NewBorn};
  hub->services.usePerk = slots;
  game::LoaderBase* boosted = Loader({2, 2});
  game::LoaderBase* plain = Loader({3, 2});
  auto* scout = Forager<game::ScoutBase>(AntSubType::Seeker, {4, 2});
  Frames(1);  // they start and join the hub's ants
  ASSERT_EQ(hub->oldAnts.size(), 3u);
  ASSERT_TRUE(boosted->boost);
  plain->boost = false;  // its boost has run out; NewBorn in a slot does not bring it back
  plain->foodDamage = 2;
  boosted->fighting->SetHealth(4);  // half of 8
  scout->fighting->SetHealth(3);
  // Raises full health from 8 to 16 for both living kinds. The table has to be made current before
  // UpdateAnt, which is what applies the new stats to the ants.
  for (AntSubType k : {AntSubType::Loader, AntSubType::Seeker})
    gametest::SetCardStat(cards.table, k, game::AntSkills::Health, 16);
  game::CardDataTable::SetCurrent(cards.table);

  hub->antParametrManager->UpdateAnt(AntSubType::Builder);  // whatever kind: every ant

  // The share is kept, not the number: 4 of 8 becomes 8 of 16, the untouched plain loader goes
  // from 8 to 16, and the scout from 3 to 6.
  EXPECT_EQ(boosted->fighting->Health(), 8);
  EXPECT_EQ(boosted->fullHpValue, 16);
  EXPECT_TRUE(boosted->boost);
  EXPECT_EQ(boosted->foodDamage, 3) << "the boost's extra bite stays";
  EXPECT_FLOAT_EQ(boosted->speedMovement(), 1.4f);
  EXPECT_EQ(plain->fighting->Health(), 16);
  EXPECT_FALSE(plain->boost);
  EXPECT_EQ(plain->foodDamage, 2);
  EXPECT_FLOAT_EQ(plain->speedMovement(), 1.0f);
  EXPECT_EQ(scout->fighting->Health(), 6) << "ceiling of 3 / 8 x 16";
  EXPECT_EQ(scout->fullHpValue, 16);
}

TEST_F(ForagerTest, TheForagersRecordsEndWithTheirOwnKeysInOrderAndRoundTrip) {
  game::LoaderBase* l = Loader({2, 2});
  l->ferstTenFood = 4;
  l->road = {{1, 2, 0}, {0, 0, 0}};
  const std::string text = l->Save();
  const char* loaderKeys[] = {"knowAboutFood", "maxCellForAntInDunge", "boostTimer", "boost", "ferstTenFood"};
  std::size_t last = 0;
  for (const char* k : loaderKeys) {
    // The quotes belong to the search: without them "boost" would already match inside
    // "boostTimer" and the order check would compare the wrong position.
    const std::size_t at = text.find(std::string("\"") + k + "\"");
    ASSERT_NE(at, std::string::npos) << k;
    EXPECT_GT(at, last) << k;
    last = at;
  }
  game::LoaderBase* back = Loader({5, 5});
  back->Load(text);
  EXPECT_EQ(back->ferstTenFood, 4);
  EXPECT_EQ(back->road, l->road);
  // A load rebuilds the route's pass codes; from then on the text is stable.
  const std::string once = back->Save();
  game::LoaderBase* twice = Loader({6, 5});
  twice->Load(once);
  EXPECT_EQ(twice->Save(), once);

  auto* s = Forager<game::ScoutBase>(AntSubType::Adventurer, {1, 1});
  s->foodCarringCounter = 2;
  s->goBackToFood = true;
  const std::string scout = s->Save();
  EXPECT_LT(scout.find("\"knowAboutFood\""), scout.find("\"maxCellForAntInDunge\""));
  EXPECT_LT(scout.find("\"goBackToFood\""), scout.find("\"foodCarringCounter\""));
  auto* again = Forager<game::ScoutBase>(AntSubType::Adventurer, {3, 1});
  again->Load(scout);
  EXPECT_EQ(again->foodCarringCounter, 2);
  EXPECT_TRUE(again->goBackToFood);
}

TEST(ForagerTuningFile, TheAuthoredValuesReadAndNegativeOnesAreRefusedByFileAndField) {
  game::ForagerTuning t;
  std::string err;
  ASSERT_TRUE(game::ForagerTuning::ReadFile(game::AntsTuning::DefaultPath(), t, err)) << err;
  EXPECT_GT(t.loader.delayTakingFood, 0);
  struct Case {
    const char* field;
    void (*spoil)(game::ForagerTuning&);
  } cases[] = {
      {"loader.delayTakingFood", [](game::ForagerTuning& f) { f.loader.delayTakingFood = -1; }},
      {"scout.maxFoodCarringRepeat", [](game::ForagerTuning& f) { f.scout.maxFoodCarringRepeat = -2; }},
      {"loader.noisUpWorld", [](game::ForagerTuning& f) { f.loader.noisUpWorld = -0.1f; }},
  };
  for (const Case& c : cases) {
    // Starts from the valid values and spoils one field, so a refusal can only be due to that
    // field and the message has to name it.
    game::ForagerTuning bad = t;
    c.spoil(bad);
    const testsupport::TempFolder tempFolder;
    const std::string path = tempFolder.file("ants_bad.json");
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    const std::string text = eng::json::Write(bad);
    std::fwrite(text.data(), 1, text.size(), f);
    // Closing flushes the buffered text; ReadFile opens the same path next and could otherwise
    // find it incomplete.
    std::fclose(f);
    // Filled with good values before the read, so the last check can tell whether a refused file
    // leaked its -1 into the caller's copy.
    game::ForagerTuning read = t;
    std::string why;
    EXPECT_FALSE(game::ForagerTuning::ReadFile(path, read, why)) << c.field;
    EXPECT_NE(why.find(c.field), std::string::npos) << why;
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_FLOAT_EQ(read.loader.delayTakingFood, t.loader.delayTakingFood) << "the values in use stay";
  }
}

}  // namespace
}  // namespace anttest
