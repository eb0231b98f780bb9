// The grid manager's level set-up, queen choice, build-mode buttons, shop
// slots, builder re-planning and frame step.
#include "tests/game/Manager/HubFixture.h"

namespace hubtest {
namespace {

using game::AntCard;
using game::CardRarity;

// Each test gets an 8 by 6 map, three fake queens and a scripted layout, and then calls one entry
// point of the grid manager. The expectations are read back from the call logs kept by the fake
// shop, level, panels and generator, so the order of calls is checked as well as the end state.
class GridSetUp : public HubTest {
 protected:
  void SetUp() override {
    // The top row is drawn first, so y counts up from the last string: the E on the second line is
    // (4, 4), and the two open rows are y 2 and y 1 with x from 1 to 6.
    Build({"########",
           "####E###",
           "####o###",
           "#oooooo#",
           "#oooooo#",
           "########"},
          {4, 4});
    // The pairs hold the addresses of the manager's queen slots, so the assignment through the
    // pointer fills the manager itself and not a copy.
    for (auto [name, slot] : {std::pair{"UniversalQueen", &cm->universalQueen},
                              std::pair{"QueenOfFields", &cm->queenOfFields},
                              std::pair{"SkirmishQueen", &cm->skirmishQueen}}) {
      auto* go = eng::GameObject::Create(name);
      go->AddComponent<FakeQueen>();
      *slot = go;
    }
    // The layout lays out two queen rooms of three cells each.
    generator->layout = [this](bool) {
      // The scripted layout has to write both the list and each cell's building: the list is what
      // the selected-room list is copied from, while the shop slots are counted from the
      // buildings.
      cm->QueenRoomList = {{1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}};
      for (CellIndex c : cm->QueenRoomList) At(c.x, c.y).building = BuildingType::queenRoomEggs;
    };
    // Each entry is a queen kind, then her queen-room price, then her stock price. A level with
    // the universal queen must therefore end up with 18 and 9. The skirmish queen has no entry,
    // yet her set-up still runs in the colony test.
    cm->stock->queenBuildingPrices = {{AntSubType::UniversalQueen, 18, 9}, {AntSubType::QueenOfFields, 12, 6}};
  }

  // Set the deck before calling the set-up, because the queen and the first ants are chosen from
  // it during that call.
  void Deck(std::initializer_list<AntCard> cards) { hub->deck.cards = cards; }

  // Keeps only the two kinds of purchase from the shop's log, in the order they were made.
  // Comparing rfind from position 0 with 0 is a prefix test, so entries such as "Init" drop out
  // and the kind and count stay in the text.
  std::vector<std::string> Purchases() const {
    std::vector<std::string> out;
    for (const std::string& c : shop->calls)
      if (c.rfind("BuyAntStart", 0) == 0 || c.rfind("buyAntDunge", 0) == 0) out.push_back(c);
    return out;
  }
};

// The order of purchases is fixed by the set-up and not by the deck: the first case lists Builder,
// Seeker, Loader, but Loader is bought first and Builder last.
TEST_F(GridSetUp, TheStartColonyFollowsTheQueenKindInOrder) {
  using K = AntSubType;
  struct Case {
    const char* what;
    std::vector<AntCard> deck;
    std::vector<std::string> purchases;
    float foodBuff;
  };
  // Every deck with a queen buys two Builders, even when it holds no Builder card. Rarity matters
  // for two queens: the legendary queen of fields raises the food factor to 1.2 while the epic one
  // leaves it at 1, and the skirmish queen adds two Attackers when legendary, one when epic and
  // none when rare. Without a queen nothing is bought.
  const Case cases[] = {
      {"universal queen",
       {{K::Builder, CardRarity::Common}, {K::UniversalQueen, CardRarity::Common}, {K::Seeker, CardRarity::Rare},
        {K::Loader, CardRarity::Common}},
       {"BuyAntStart 2 Loader", "BuyAntStart 1 Seeker", "BuyAntStart 2 Builder"},
       1},
      {"legendary queen of fields",
       {{K::QueenOfFields, CardRarity::Legendary}, {K::Hopper, CardRarity::Common}},
       {"BuyAntStart 3 Hopper", "BuyAntStart 2 Builder"},
       1.2f},
      {"epic queen of fields",
       {{K::QueenOfFields, CardRarity::Epic}, {K::Adventurer, CardRarity::Common}, {K::Seeker, CardRarity::Common}},
       {"BuyAntStart 3 Seeker", "BuyAntStart 2 Builder"},
       1},
      {"legendary skirmish queen",
       {{K::SkirmishQueen, CardRarity::Legendary}, {K::Attacker, CardRarity::Common}, {K::Loader, CardRarity::Common}},
       {"BuyAntStart 2 Loader", "BuyAntStart 2 Builder", "buyAntDunge Attacker", "buyAntDunge Attacker"},
       1},
      {"epic skirmish queen",
       {{K::SkirmishQueen, CardRarity::Epic}, {K::Attacker, CardRarity::Common}, {K::Loader, CardRarity::Common}},
       {"BuyAntStart 2 Loader", "BuyAntStart 2 Builder", "buyAntDunge Attacker"},
       1},
      {"rare skirmish queen",
       {{K::SkirmishQueen, CardRarity::Rare}, {K::Attacker, CardRarity::Common}, {K::Loader, CardRarity::Common}},
       {"BuyAntStart 2 Loader", "BuyAntStart 2 Builder"},
       1},
      {"skirmish queen without attackers",
       {{K::SkirmishQueen, CardRarity::Legendary}, {K::Loader, CardRarity::Common}},
       {"BuyAntStart 2 Loader", "BuyAntStart 2 Builder"},
       1},
      // No carrier and no scout in the deck: nothing is laid for them.
      {"universal queen without carrier or scout",
       {{K::UniversalQueen, CardRarity::Common}, {K::Tank, CardRarity::Common}},
       {"BuyAntStart 2 Builder"},
       1},
      {"cartographer scouts but does not carry",
       {{K::UniversalQueen, CardRarity::Common}, {K::Cartographer, CardRarity::Common}},
       {"BuyAntStart 1 Cartographer", "BuyAntStart 2 Builder"},
       1},
      {"no queen", {{K::Loader, CardRarity::Common}, {K::Builder, CardRarity::Common}}, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // All cases share one manager and one shop, so the log must be emptied or the purchases of
    // earlier cases would be compared too.
    shop->calls.clear();
    // Without this reset the 1.2 left by the legendary queen of fields would carry over into the
    // epic case, which expects 1.
    hub->foodQueenBuffCoef = 1;
    hub->deck.cards = k.deck;
    cm->initDunge();
    EXPECT_EQ(Purchases(), k.purchases);
    EXPECT_FLOAT_EQ(hub->foodQueenBuffCoef, k.foodBuff);
  }
}

TEST_F(GridSetUp, ANewLevelSetsUpInOrder) {
  Deck({{AntSubType::UniversalQueen, CardRarity::Common}, {AntSubType::Loader, CardRarity::Common}});
  // Starts from a non-zero amount so that the zero expected below can only come from the set-up
  // clearing it.
  cm->stock->chitin = 5;
  cm->initDunge();

  ASSERT_FALSE(shop->calls.empty());
  // The shop has to be initialised before the first ants are bought from it, so Init must head the
  // log.
  EXPECT_EQ(shop->calls.front(), "Init");
  // Comparing the whole vector checks two things: the level was generated exactly once, and the
  // flag was false, where the tutorial passes true.
  EXPECT_EQ(generator->generated, std::vector<bool>{false});
  eng::GameObject* queen = cm->universalQueen.get();
  EXPECT_EQ(generator->queen, queen);
  EXPECT_EQ(level->queenObject.get(), queen);
  ASSERT_TRUE(cm->QueenInScane);
  // A count of placements, so placing the queen twice would fail here just as not placing her
  // would.
  EXPECT_EQ(queen->GetComponent<FakeQueen>()->placed, 1);
  EXPECT_EQ(cm->stock->buildingPriceQueenRoom, 18);
  EXPECT_EQ(cm->stock->buildingPriceStock, 9);
  EXPECT_EQ(cm->stock->chitin, 0);
  EXPECT_TRUE(shop->eggsGeneratorbool);
  EXPECT_EQ(level->calls, std::vector<std::string>{"DebugGamePanel.Init"});
  ASSERT_FALSE(facets->tiled.empty());
  // The upper bounds 7 and 5 are one less than the map's width 8 and height 6, and both lower
  // bounds are 1.
  EXPECT_EQ(facets->tiled.front(), (std::pair{eng::Vector2Int{1, 7}, eng::Vector2Int{1, 5}}));
  EXPECT_EQ(panels->calls, (std::vector<std::string>{"InitializeDungeonZoom", "AdjustZoomBySize 8 6"}));
  // The limits lie 3.2 either side of 100 across and 1.8 either side of -25 in height, with the
  // lower limit in x and the upper one in y.
  EXPECT_FLOAT_EQ(cm->grid.dungeonMaxPosAntX.x, 96.8f);
  EXPECT_FLOAT_EQ(cm->grid.dungeonMaxPosAntX.y, 103.2f);
  EXPECT_FLOAT_EQ(cm->grid.dungeonMaxPosAntY.x, -26.8f);
  EXPECT_FLOAT_EQ(cm->grid.dungeonMaxPosAntY.y, -23.2f);
  // Six queen-room cells from the scripted layout, at two cells to a slot for this queen, make
  // three.
  EXPECT_EQ(shop->openedSlotsCount, 3);
  EXPECT_TRUE(At(1, 1).connect);
}

TEST_F(GridSetUp, TheSelectedRoomListStartsAsACopyOfTheQueensRooms) {
  Deck({{AntSubType::UniversalQueen, CardRarity::Common}});
  cm->initDunge();
  // A copy by value, taken before the selected list is changed, so the last check compares against
  // the original rooms.
  const CellList queenRooms = cm->QueenRoomList;
  EXPECT_EQ(cm->CheckList, queenRooms);
  // The room panel writes the tapped group over the list.
  cm->CheckList.assign({{6, 2}, {6, 1}});
  // Growing the list is tried as well as overwriting it; if the two lists shared storage, either
  // step would show up in the queen's rooms.
  cm->CheckList.push_back({5, 1});
  EXPECT_EQ(cm->QueenRoomList, queenRooms);
}

TEST_F(GridSetUp, TheTutorialSetUpLoadsItsDeckAndLeavesQueenAndColonyToItsLayout) {
  // The deck holds a queen and a carrier on purpose: the normal set-up would place the one and buy
  // the other, so finding neither shows that the tutorial path leaves both out.
  Deck({{AntSubType::UniversalQueen, CardRarity::Legendary}, {AntSubType::Loader, CardRarity::Common}});
  cm->initDungeTeach();
  EXPECT_EQ(level->calls, std::vector<std::string>{"LoadTrainingDeck"});
  EXPECT_EQ(generator->generated, std::vector<bool>{true});
  EXPECT_FALSE(cm->QueenInScane);
  EXPECT_EQ(generator->queen, nullptr);
  EXPECT_FALSE(shop->eggsGeneratorbool);
  EXPECT_TRUE(Purchases().empty());
  EXPECT_EQ(shop->calls.front(), "Init");
  // Even without a queen from the deck, the tutorial still copies the room list and counts the
  // shop slots from the cells its layout wrote.
  EXPECT_EQ(cm->CheckList, cm->QueenRoomList);
  EXPECT_EQ(shop->openedSlotsCount, 3);
}

// The expected slots are half the cells rounded down, so 3 cells give 1 slot and 1 cell gives
// none. With the queen of fields each cell gives a slot, so 3 cells give 3.
TEST_F(GridSetUp, ShopSlotsFollowTheQueenRoomCells) {
  struct Case {
    int queenRoomCells;
    bool queenOfFields;
    int slots;
  };
  const Case cases[] = {{6, false, 3}, {6, true, 6}, {3, false, 1}, {3, true, 3}, {1, false, 0}, {0, true, 0}};
  const CellIndex cells[] = {{1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.queenRoomCells) + (k.queenOfFields ? " fields" : " universal"));
    // The first cells alternate between the two egg-room kinds, so both must count. The remaining
    // cells are overwritten with a food store, which removes the rooms left by the case before.
    for (int i = 0; i < 6; ++i)
      At(cells[i].x, cells[i].y).building =
          i < k.queenRoomCells ? (i % 2 ? BuildingType::queenRoomFoodEggs : BuildingType::queenRoomEggs)
                               : BuildingType::stockFood;
    cm->isQueenOfFields = k.queenOfFields;
    cm->CheckSlotShop();
    // The cell counts fall from case to case, so a counter that kept its old value between calls
    // would come out too high.
    EXPECT_EQ(cm->ShopSlotCellCounter, k.queenRoomCells);
    EXPECT_EQ(shop->openedSlotsCount, k.slots);
  }
}

TEST_F(GridSetUp, TheBuildModeButtonsFollowTheDeckLaterQueensWinning) {
  // Buttons start hidden, so a visible one must have been switched on by the update.
  auto button = [](const char* name) {
    auto* go = eng::GameObject::Create(name);
    go->SetActive(false);
    return go;
  };
  cm->buttonAttackerBarrack = button("attack barracks");
  cm->buttonTankBarrack = button("tank barracks");
  cm->buttonQueenRoomEggs = button("eggs");
  cm->buttonQueenRoomFoodAndEggs = button("food and eggs");
  using K = AntSubType;
  struct Case {
    std::vector<K> deck;
    bool attack, tank, eggs, foodAndEggs;
  };
  // The cases run in sequence on the same buttons, so order matters. The barracks buttons are only
  // ever switched on: the last deck has neither Attacker nor Tank, yet both stay visible. The two
  // queen-room buttons swap instead, and when a deck holds two queens the later card decides, here
  // the skirmish queen.
  const Case cases[] = {
      {{K::UniversalQueen}, false, false, false, true},
      {{K::QueenOfFields, K::Attacker}, true, false, true, false},
      {{K::SkirmishQueen, K::Tank}, true, true, false, true},  // buttons once shown stay
      {{K::QueenOfFields, K::SkirmishQueen}, true, true, false, true},
  };
  for (const Case& k : cases) {
    hub->deck.cards.clear();
    for (K kind : k.deck) hub->deck.cards.push_back({kind, CardRarity::Common});
    cm->UpdateBuildModButton();
    EXPECT_EQ(cm->buttonAttackerBarrack->activeSelf(), k.attack);
    EXPECT_EQ(cm->buttonTankBarrack->activeSelf(), k.tank);
    EXPECT_EQ(cm->buttonQueenRoomEggs->activeSelf(), k.eggs);
    EXPECT_EQ(cm->buttonQueenRoomFoodAndEggs->activeSelf(), k.foodAndEggs);
  }
}

TEST_F(GridSetUp, LeavingBuildModeReplansOnlyStrandedBuilders) {
  using B = game::AntBranch;
  // These are the only two orders on the map. A builder keeps its errand only if its target still
  // carries the matching order, so (6, 2) suits building but not demolition, and (6, 1) suits
  // demolition.
  At(6, 2).prescribed = BuildingType::stockFood;
  At(6, 1).demolitionOrdered = true;
  struct Case {
    B state, next;
    CellIndex target;
    bool replanned;
  };
  // A trip to the warehouse is judged by the state that follows it: heading on to the queen means
  // a new plan, heading on to build does not. Targets (5, 2) and (5, 1) carry no order, so their
  // builders are stranded.
  const Case cases[] = {
      {B::movementToQueen, B::defoult, {-1, -1}, true},
      {B::movementToDestroyCage, B::defoult, {1, 1}, true},
      {B::expectation, B::defoult, {-1, -1}, true},
      {B::movementToWarehous, B::movementToQueen, {-1, -1}, true},
      {B::movementToWarehous, B::movementToBuildBuilding, {-1, -1}, false},
      {B::movementToBuildBuilding, B::defoult, {6, 2}, false},
      {B::movementToBuildBuilding, B::defoult, {5, 2}, true},
      {B::movementToDripCell, B::defoult, {5, 1}, true},
      {B::movementToDestroyBuilding, B::defoult, {6, 1}, false},
      {B::movementToDestroyBuilding, B::defoult, {6, 2}, true},
      {B::movemenToGoal, B::defoult, {-1, -1}, false},
  };
  std::vector<FakeBuilder*> builders;
  // All builders join the list before the single check runs, and they are kept in table order so
  // that index i matches its case.
  for (const Case& k : cases) {
    auto* b = eng::GameObject::Create("builder")->AddComponent<FakeBuilder>();
    b->state = k.state;
    b->next = k.next;
    b->target = k.target;
    cm->workerList.push_back(b);
    builders.push_back(b);
  }
  cm->CheckWorkerTask();
  for (std::size_t i = 0; i < builders.size(); ++i)
    EXPECT_EQ(builders[i]->calls == std::vector<std::string>{"FindTask"}, cases[i].replanned) << i;
}

// Records each exchange and puts the grid's countdown back to 30, which starts the next wait. The
// grid pointer must be set before any frame runs, since the call writes through it.
class FakeExchange : public eng::MonoBehaviour, public game::IWarriorExchange {
 public:
  std::vector<AntSubType> switched;
  game::CellManager* grid = nullptr;
  void SwitchWarrior(AntSubType kind) override {
    switched.push_back(kind);
    grid->switchWarrior = 30;
  }
};

TEST_F(GridSetUp, TheFrameStepTicksEyesEverySecondExchangesWarriorsAndRefreshesTheRoomPanel) {
  auto* exchange = eng::GameObject::Create("exchange")->AddComponent<FakeExchange>();
  exchange->grid = cm;
  cm->warriorExchange = exchange;
  // With no room selected the panel must not be refreshed, which the empty panel log below
  // confirms.
  cm->CheckList.clear();
  Frames(60, 0.5f);  // 30 s of game time
  EXPECT_TRUE(exchange->switched.empty());
  EXPECT_TRUE(panels->calls.empty());
  // Sixty frames of 0.5 s make exactly 30 s and do not yet trigger the exchange; it comes on the
  // next frame.
  Frames(1, 0.5f);
  EXPECT_EQ(exchange->switched, std::vector<AntSubType>{AntSubType::Attacker});
  cm->CheckList = {{1, 1}};
  Frames(3);
  EXPECT_EQ(std::count(panels->calls.begin(), panels->calls.end(), "RoomPanel.UpdateInfo"), 3);
  // Nothing counts down while the game is paused.
  eng::Time::setTimeScale(0);
  Frames(3000);
  EXPECT_EQ(exchange->switched.size(), 1u);
}

}  // namespace
}  // namespace hubtest
