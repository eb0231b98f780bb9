// The colony counters and their texts, warrior counts and card locks, the
// route-end factors, the room prices and the spider eyes.
#include <clocale>
#include <locale>
#include <map>
#include <set>

#include "tests/game/Manager/HubFixture.h"

#include "engine/render/AnimatorController.h"
#include "engine/ui/Graphic.h"

namespace hubtest {
namespace {

// Declares just the triggers these tests look at and a single state without transitions, so a
// trigger that was set stays visible until Fired() clears it.
std::shared_ptr<const eng::AnimatorController> Triggers() {
  auto ctl = std::make_shared<eng::AnimatorController>("Counter");
  for (const char* t : {"Scaled", "CantBePressed", "Appear"}) ctl->AddParameter(t, eng::AnimatorControllerParameterType::Trigger);
  ctl->AddState("Idle");
  return ctl;
}

eng::Animator* NewAnimator(const char* name) {
  auto* a = eng::GameObject::Create(name)->AddComponent<eng::Animator>();
  a->setController(Triggers());
  return a;
}

// Whether the trigger was set, and clears it.
bool Fired(eng::Animator* a, const char* trigger) {
  // Read before the reset. Clearing it lets a test check the same trigger again after its next
  // action without seeing the earlier one.
  const bool set = a->GetBool(trigger);
  a->ResetTrigger(trigger);
  return set;
}

class Counters : public HubTest {
 protected:
  // Runs after the HubTest constructor, so the hub and the grid are already wired. The drawing has
  // 26 stones, the entrance at (2, 4), eight open cells and a single soil cell at (4, 2). The
  // price and digging tests count on exactly these.
  void SetUp() override {
    Build({"######",
           "##E###",
           "##o###",
           "#ooo.#",
           "#oooo#",
           "######"},
          {2, 4});
    textOwner = eng::GameObject::Create("texts");
    // Each text reference writes into the map instead of a label on screen. The lambda keeps the
    // name as a bare pointer, which is fine for the string literals passed below but would not be
    // for a temporary string.
    auto bind = [this](game::TextRef& ref, const char* name) {
      ref = game::TextRef(textOwner, [this, name](const std::string& s) { texts[name] = s; });
    };
    bind(cm->stock->foodText, "food");
    bind(cm->stock->chitinText, "chitin");
    bind(cm->stock->foodNeededCountText, "needed");
    bind(cm->stock->tilesToDigCountText, "tiles");
    bind(cm->stock->buildingPriceQueenRoomEggsText, "queen eggs");
    bind(cm->stock->buildingPriceQueenRoomFoodEggsText, "queen food eggs");
    bind(cm->stock->buildingPriceStockText, "stock");
    bind(cm->stock->buildingPriceStockScaleText, "stock scales");
    bind(cm->stock->buildingPriceBarrackText, "barracks");
    bind(cm->stock->buildingPriceTankBarrackText, "tank barracks");
    bind(cm->stock->buildingPriceWorkshopText, "workshop");
  }
  eng::GameObject* textOwner = nullptr;
  // Holds the latest text under each name. Reading a name that was never written gives an empty
  // string.
  std::map<std::string, std::string> texts;
};

TEST_F(Counters, TheFoodTextWritesThousandsInTenthsTruncated) {
  const std::string head = "<sprite=\"MushroomIconBig\" index=0> ";
  const std::string mid = "<voffset=0.22em><size=60%>/";
  struct Case {
    int food, maxFood;
    const char* shown;
    const char* max;
  };
  // 1999 is cut to 1.9K, not rounded to 2K, and 1099 loses its zero tenth and reads 1K. Values
  // below a thousand are written whole, including -5. Food above the maximum is allowed and shown
  // as it is, as with 1000 of 999.
  const Case cases[] = {{999, 1500, "999", "1.5K"}, {1999, 12000, "1.9K", "12K"}, {1000, 999, "1K", "999"},
                        {0, 0, "0", "0"},           {12345, 100000, "12.3K", "100K"}, {-5, 1099, "-5", "1K"}};
  for (const Case& k : cases) {
    // The text is read after both setters, so it has to combine the two latest values. The static
    // FoodText() must build the same string from the bare numbers.
    cm->stock->SetMaxFood(k.maxFood);
    cm->stock->SetFood(k.food);
    EXPECT_EQ(texts["food"], head + k.shown + mid + k.max);
    EXPECT_EQ(game::ColonyStock::FoodText(k.food, k.maxFood), head + k.shown + mid + k.max);
  }
}

// With this facet a stream would write 1.9 as "1,9" and the whole number 1999 as "1.999", so
// either kind of locale-aware formatting would show in the result.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(Counters, TheFoodTextKeepsItsPointUnderADecimalCommaLocale) {
  // The program's own locale with a decimal comma, and the C library's too
  // where the system has one.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  // setlocale() returns null and changes nothing when the system lacks a locale, so the loop stops
  // at the first one available. Where none is installed, only the C++ locale differs during this
  // test.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  // The text is stored and compared only after both locales have been put back, so later tests do
  // not inherit the comma.
  const std::string text = game::ColonyStock::FoodText(1999, 1500);
  std::setlocale(LC_ALL, "C");
  std::locale::global(previous);
  EXPECT_EQ(text, "<sprite=\"MushroomIconBig\" index=0> 1.9K<voffset=0.22em><size=60%>/1.5K");
}

TEST_F(Counters, WritingTheCountersRefreshesTheirTextsAndAnimators) {
  eng::Animator* foodAnim = NewAnimator("food");
  eng::Animator* chitinAnim = NewAnimator("chitin");
  cm->stock->foodAnimator = foodAnim;
  cm->stock->chitinAnimator = chitinAnim;
  cm->stock->SetMaxChitin(8);
  cm->stock->AddChitin(3);
  EXPECT_EQ(texts["chitin"], "<sprite=\"ChitinIconBig\" index=0> 3<voffset=0.22em><size=60%>/8");
  EXPECT_TRUE(Fired(chitinAnim, "Scaled"));
  // Taking chitin sets two triggers where adding sets one. Fired() clears both here, and the
  // hidden counter check below needs that: a leftover "Scaled" would look like a new animation.
  cm->stock->PlunderCitin(1);
  EXPECT_EQ(cm->stock->chitin, 2);
  EXPECT_TRUE(Fired(chitinAnim, "CantBePressed"));
  EXPECT_TRUE(Fired(chitinAnim, "Scaled"));
  // A hidden chitin counter does not animate.
  chitinAnim->gameObject()->SetActive(false);
  // Hiding the counter stops only the animation. The stored amount still goes from 2 to 3.
  cm->stock->AddChitin(1);
  EXPECT_FALSE(chitinAnim->GetBool("Scaled"));
  EXPECT_EQ(cm->stock->chitin, 3);

  cm->stock->AddFood(40);
  EXPECT_EQ(cm->stock->GetFood(), 40);
  EXPECT_TRUE(Fired(foodAnim, "Scaled"));
  cm->stock->PlunderFood(15);
  EXPECT_EQ(cm->stock->food, 25);
  EXPECT_TRUE(Fired(foodAnim, "CantBePressed"));
  EXPECT_TRUE(Fired(foodAnim, "Scaled"));
}

TEST_F(Counters, TheFoodNeededCountsOpenRoomOrdersEachTwoByTwoRoomOnce) {
  // The store needs 10 - 4 = 6 and the unfinished workshop 10 - 3 = 7, which gives the 13 expected
  // below. Dig and fill orders add nothing.
  At(1, 2).prescribed = BuildingType::stockFood;  // price 10
  At(1, 2).buildingHealse = 4;
  At(3, 2).prescribed = BuildingType::barracks;  // built: needs nothing
  At(3, 2).building = BuildingType::barracks;
  At(4, 2).prescribed = BuildingType::digCell;
  At(2, 2).prescribed = BuildingType::dripCell;
  auto* room = eng::GameObject::Create("workshop")->AddComponent<FakeRoom2x2>();
  room->progress = 3;
  // The anchor is deliberately not the first of the four cells in the list. Counting the room once
  // per cell would give 6 + 4 * 7 = 34 instead of 13.
  room->anchor = &At(2, 1);
  for (CellIndex c : {CellIndex{1, 1}, CellIndex{2, 1}, CellIndex{3, 1}, CellIndex{4, 1}}) {
    At(c.x, c.y).prescribed = BuildingType::workshop;
    At(c.x, c.y).building2x2 = room;
  }
  cm->UpdateFoodNeededCount();
  EXPECT_EQ(texts["needed"], "<sprite=\"MushroomIconSmallWhite\" index=0> 13");
}

TEST_F(Counters, TheTilesToDigCounterCountsTheDigList) {
  // (4, 3) is stone in this drawing, so the 2 shown is the length of the list and not a count of
  // diggable cells. The list is filled directly, hence the explicit update call.
  hub->diggingCell = {{4, 2}, {4, 3}};
  cm->stock->UpdateTilesToDigCount();
  EXPECT_EQ(texts["tiles"], "<sprite=\"DirtIconWhite\" index=0> 2");
}

TEST_F(Counters, RouteEndFactorsGrowWithTheColony) {
  struct Case {
    int total;
    float worker, loader;
  };
  // The steps lie at 20, 70, 100 and 150, and each is tested together with the number just below
  // it. The loader's factor starts 0.01 higher, stays at 0.07 when the total reaches 100, and
  // equals the worker's from there on.
  const Case cases[] = {{0, 0.04f, 0.05f},  {19, 0.04f, 0.05f},  {20, 0.05f, 0.06f},  {69, 0.05f, 0.06f},
                        {70, 0.06f, 0.07f}, {99, 0.06f, 0.07f},  {100, 0.07f, 0.07f}, {149, 0.07f, 0.07f},
                        {150, 0.08f, 0.08f}, {5000, 0.08f, 0.08f}};
  for (const Case& k : cases) {
    cm->stock->SetLastPointKoffWorker(k.total);
    cm->stock->SetLastPointKoffLoader(k.total);
    // Compared without tolerance, so the factors have to be these very float values. One reached
    // by adding steps could differ in the last bit and fail.
    EXPECT_EQ(cm->stock->lastPointKoffWorker(), k.worker) << k.total;
    EXPECT_EQ(cm->stock->lastPointKoffLoader(), k.loader) << k.total;
  }
}

TEST_F(Counters, AnAttackerCanBeOrderedOnlyWhileAttackersAreFewerThanBarracks) {
  gametest::CardPanelDouble& attacker = shop->AddCardPanel(AntSubType::Attacker);
  gametest::CardPanelDouble& tank = shop->AddCardPanel(AntSubType::Tank);
  // With two barracks, counts of 0 and 1 leave the card free and a count of 2 blocks it, because 2
  // is no longer fewer than 2.
  hub->ListOfBarracks = {{1, 1}, {3, 1}};
  // The first argument is a change, not a total. Passing 0 recounts without altering the number,
  // which is how a test refreshes the lock of a card.
  cm->stock->WarriorCount(0, AntSubType::Attacker);
  EXPECT_FALSE(attacker.blocked);
  cm->stock->WarriorCount(1, AntSubType::Attacker);
  EXPECT_FALSE(attacker.blocked);
  cm->stock->WarriorCount(1, AntSubType::Attacker);
  EXPECT_TRUE(attacker.blocked);
  EXPECT_EQ(cm->stock->GetWarriorCount(AntSubType::Attacker), 2);
  // A demolished barracks changes nothing until the next count.
  hub->ListOfBarracks.pop_back();
  EXPECT_TRUE(attacker.blocked);
  // Only one barracks is left, so going from 2 attackers to 1 still blocks the card: 1 is not
  // fewer than 1. The next step down to 0 frees it.
  cm->stock->WarriorCount(-1, AntSubType::Attacker);
  EXPECT_TRUE(attacker.blocked);
  cm->stock->WarriorCount(-1, AntSubType::Attacker);
  EXPECT_FALSE(attacker.blocked);
  // No tank barracks: no tank.
  cm->stock->WarriorCount(0, AntSubType::Tank);
  EXPECT_TRUE(tank.blocked);
  // One colouring for each of the six WarriorCount() calls above, including those that left the
  // lock unchanged.
  EXPECT_EQ(std::count(shop->calls.begin(), shop->calls.end(), "SetColorCard"), 6);

  errors.clear();
  // A Loader is not a warrior: the change is dropped, its count stays 0, and exactly one error
  // line is logged. The list is cleared first so that this line is the only one in it.
  cm->stock->WarriorCount(5, AntSubType::Loader);
  EXPECT_EQ(cm->stock->GetWarriorCount(AntSubType::Loader), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Invalid warrior AntSubType - Loader");
}

TEST_F(Counters, RoomPricesByKindQueenDefaultsAndTheTutorialsPrices) {
  using T = BuildingType;
  // These are the values of TestTuning(). Both queen room kinds share the single queen room price,
  // and orders that are not rooms cost 0.
  const std::pair<T, int> prices[] = {{T::workshop, 30},     {T::barracks, 15},      {T::tankBarrack, 40},
                                      {T::stockScales, 12},  {T::stockFood, 10},     {T::queenRoomEggs, 20},
                                      {T::queenRoomFoodEggs, 20}, {T::digCell, 0},   {T::dripCell, 0},
                                      {T::none, 0}};
  for (auto [kind, price] : prices) EXPECT_EQ(cm->stock->GetBuldingPrice(kind), price) << static_cast<int>(kind);

  // The first number of an entry is the queen room price and the second the stock price. The kind
  // listed twice, with 14 and 7 and then 16 and 8, shows which of two entries counts.
  cm->stock->queenBuildingPrices = {{AntSubType::QueenOfFields, 14, 7}, {AntSubType::UniversalQueen, 22, 11},
                                    {AntSubType::QueenOfFields, 16, 8}};
  cm->stock->SetPricesDefault(AntSubType::QueenOfFields);  // the later entry wins
  EXPECT_EQ(cm->stock->buildingPriceQueenRoom, 16);
  EXPECT_EQ(cm->stock->buildingPriceStock, 8);
  cm->stock->SetPricesDefault(AntSubType::SkirmishQueen);  // no entry: unchanged
  EXPECT_EQ(cm->stock->buildingPriceQueenRoom, 16);
  EXPECT_EQ(cm->stock->buildingPriceStock, 8);

  // Replaces the queen room price with 10 and the stock and barracks prices with 4. Stock scales,
  // tank barracks and workshop keep 12, 40 and 30 from the tuning.
  cm->stock->SetTutorialPrices();
  cm->stock->UpdateTextBuildingPrice();
  const std::map<std::string, std::string> expected = {
      {"queen eggs", "10"}, {"queen food eggs", "10"}, {"stock", "4"},     {"stock scales", "12"},
      {"barracks", "4"},    {"tank barracks", "40"},   {"workshop", "30"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(texts[name], text) << name;
}

// Each level's stock has the prices of the tuning it was made with.
TEST_F(Counters, AStockKeepsThePricesOfTheTuningItWasMadeWith) {
  game::GridTuning t;
  t.priceFillIn = 7;
  t.buildingPriceWorkshop = 99;
  t.buildingPriceQueenRoom = 5;
  t.queenBuildingPrices = {{AntSubType::UniversalQueen, 6, 2}};
  t.probabilityGarbageWarehouse = {100};
  t.homeButtonSprites = {"Meadow"};
  game::CellManager* other = game::CellManager::Create("other level", t);
  // Changed after the other manager was created, so its stock must still say 99. A stock that
  // merely referred to the tuning would say 1.
  t.buildingPriceWorkshop = 1;
  EXPECT_EQ(other->stock->priceFillIn, 7);
  EXPECT_EQ(other->stock->GetBuldingPrice(BuildingType::workshop), 99);
  EXPECT_EQ(other->stock->GetBuldingPrice(BuildingType::queenRoomEggs), 5);
  EXPECT_EQ(other->stock->probabilityGarbageWarehouse, std::vector<int>{100});
  EXPECT_EQ(other->homeButtonSprites, std::vector<std::string>{"Meadow"});
  // Uses the price list of this stock's own tuning, where the entry gives 6 for queen rooms and 2
  // for food stores. The checks on cm below show that the first level keeps 30 and 10.
  other->stock->SetPricesDefault(AntSubType::UniversalQueen);
  EXPECT_EQ(other->stock->GetBuldingPrice(BuildingType::stockFood), 2);
  EXPECT_EQ(cm->stock->GetBuldingPrice(BuildingType::workshop), 30);
  EXPECT_EQ(cm->stock->GetBuldingPrice(BuildingType::stockFood), 10);
}

TEST_F(Counters, TwoByTwoRoomsArePlannedOnlyOverFreeOrDiggingOrFillingCells) {
  using T = BuildingType;
  // The order is what the cell already has prescribed, and the kind is what is to be planned over
  // it. The same two by two kind may be planned again, but a different one may not, and a one-cell
  // store is refused even over its own kind.
  struct Case {
    T order, kind;
    bool possible;
  };
  const Case cases[] = {{T::none, T::workshop, true},        {T::digCell, T::workshop, true},
                        {T::dripCell, T::tankBarrack, true},   {T::workshop, T::workshop, true},
                        {T::tankBarrack, T::tankBarrack, true}, {T::workshop, T::tankBarrack, false},
                        {T::stockFood, T::stockFood, false},   {T::barracks, T::workshop, false}};
  for (const Case& k : cases) {
    At(1, 1).prescribed = k.order;
    EXPECT_EQ(cm->grid.CheckIsPossibleToBuild(1, 1, k.kind), k.possible)
        << static_cast<int>(k.order) << " " << static_cast<int>(k.kind);
  }
  // A column far outside the six-wide grid is answered with false.
  EXPECT_FALSE(cm->grid.CheckIsPossibleToBuild(40, 1, T::workshop));
}

TEST_F(Counters, TheTotalBuildingPriceAddsWhatOrdersNeedAndWhatCellsLackOfSoil) {
  // Every cell without soil in it counts a whole fill (26 stones, the entrance,
  // 8 open cells), the bitten soil what it lost, the store order what it needs.
  At(1, 2).prescribed = BuildingType::stockFood;
  // The store stands on an open cell, so that cell counts twice: 10 for the missing soil and 10 -
  // 4 = 6 for the order.
  At(1, 2).buildingHealse = 4;
  // This is the only soil cell and it starts full at 10. With 3 left it lacks 7; untouched it
  // would add nothing. The whole sum is 260 + 10 + 80 + 7 + 6 = 363.
  At(4, 2).soilAmount = 3;
  EXPECT_EQ(cm->TotalBuildingPrice(), 26 * 10 + 10 + 8 * 10 + 7 + 6);
}

TEST_F(Counters, EyesBlinkEveryDrawPlusOneSecondsAndGoWhenTheFogOpensOverThem) {
  // A set, because what matters is which delays occur and not how often. Forty eyes give each of
  // the three possible delays ample chance to turn up.
  std::set<int> blinkAfter;
  for (int i = 0; i < 40; ++i)
    cm->enemies.AddDungeonEye(game::IndexToPosition({4, 2}), i % 2 ? CellIndex{4, 2} : CellIndex{1, 1});
  cm->tickTimer = 1;        // the grid's own tick stays out of the count
  engine.Step(1.0f / 60);  // the eyes start
  for (const auto& e : cm->enemies.eyesList) {
    game::SpiderEyes* eyes = e.get();
    eyes->animator = NewAnimator("eyes");
    int seconds = 0;
    // Counts the calls to UpdateTimer() until the eyes appear. The limit of ten keeps eyes that
    // never blink from looping forever, and the 10 they would put into the set makes the
    // comparison fail.
    do {
      eyes->UpdateTimer();
      ++seconds;
    } while (!Fired(eyes->animator.get(), "Appear") && seconds < 10);
    blinkAfter.insert(seconds);
  }
  // The draw from {2, 5} gives 2, 3 or 4, and the extra second turns these into 3, 4 and 5.
  EXPECT_EQ(blinkAfter, (std::set<int>{3, 4, 5}));

  // Half of the forty eyes sit on this cell and all of them must go in a single call, while the
  // twenty at (1, 1) stay.
  cm->enemies.CheckEyes({4, 2});
  EXPECT_EQ(cm->enemies.eyesList.size(), 20u);
  for (const auto& e : cm->enemies.eyesList) EXPECT_EQ(e->position, (CellIndex{1, 1}));
}

// The least a walker needs to be put on the enemy list: it always reports being underground and
// ignores path updates.
class FakeWalker : public eng::MonoBehaviour, public game::ITunnelWalker {
 public:
  bool InDungeon() const override { return true; }
  void UpdatePath() override {}
};

TEST_F(Counters, UndergroundEnemiesAreListedOnceAndTheHomeButtonFollowsTheWorld) {
  auto* enemy = eng::GameObject::Create("enemy")->AddComponent<FakeWalker>();
  cm->enemies.AddEnemyToList(enemy);
  // The second add must change nothing. Since the enemy is listed once, the single removal below
  // is enough to empty the list.
  cm->enemies.AddEnemyToList(enemy);
  EXPECT_EQ(cm->enemies.enemyList.size(), 1u);
  cm->enemies.RemoveEnemyFromList(enemy);
  EXPECT_TRUE(cm->enemies.enemyList.empty());

  auto* image = eng::GameObject::Create("home")->AddComponent<eng::ui::Image>();
  cm->homeButtonImage = image;
  // Three different names, so a sprite picked for the wrong world would show up in the comparison.
  cm->homeButtonSprites = {"Field", "Forest", "Tropics"};
  level->world = game::World::Tropics;
  cm->UpdateHomebuttonSprite();
  EXPECT_EQ(image->sprite, "Tropics");
}

}  // namespace
}  // namespace hubtest
