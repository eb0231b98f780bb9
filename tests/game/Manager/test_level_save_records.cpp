/*
 * Checks that the records of a level save pass through JSON unchanged and that bad values are
 * refused. ExpectRoundTrip writes a record, lets Distinct replace its values, and reads the text
 * into a fresh record, checking the order of the keys on the way. ExpectRefused feeds in one bad
 * value and expects the exact message and an untouched record. A new enumeration field usually
 * needs an entry in EnumRanges, or Distinct may give it a value that the read refuses. Other tests
 * cover the fog text, the copying getters and the defaults.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Common/RecordRead.h"
#include "game/AntScripts/LevelAntRecords.h"
#include "game/Manager/FoodAndRaidRecords.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game::DB {
namespace {

using Grid = std::vector<std::vector<bool>>;

TEST(FogText, AFullGridWritesEveryRowAndColumnAndReadsBackWhole) {
  MatrixBool fog;
  // One text per row and one character per column. The grid is not square, so swapped dimensions
  // would show.
  fog.SetMatrix(Grid(5, std::vector<bool>(6, true)));
  EXPECT_EQ(fog.matrix, std::vector<std::string>(5, "111111"));
  MatrixBool back;
  ASSERT_TRUE(DataBank::ReadRecord(eng::json::Write(fog), back));
  // The size is given as rows, then columns. All 30 cells must be set, which fails if the last row
  // or the last column is lost.
  const Grid grid = back.GetMatrix({5, 6});
  int set = 0;
  for (const auto& row : grid)
    for (bool b : row) set += b;
  EXPECT_EQ(set, 30);
}

TEST(FogText, EachCellKeepsItsPlace) {
  Grid g(3, std::vector<bool>(4, false));
  // No two of these cells share a row or a column, so a mirrored, shifted or transposed grid gives
  // other texts than the three expected.
  g[0][0] = g[1][3] = g[2][1] = true;
  MatrixBool fog;
  fog.SetMatrix(g);
  EXPECT_EQ(fog.matrix, (std::vector<std::string>{"1000", "0001", "0100"}));
  EXPECT_EQ(fog.GetMatrix({3, 4}), g);
}

TEST(FogText, TheShortTextsOfOlderSavesReadWhatTheyHold) {
  // h texts, the first h - 1 one column short, the last one empty.
  MatrixBool old;
  // Read as 5 rows of 6, these texts lack the sixth column and the whole last row. What is missing
  // reads as false, so "10101" gives five cells and one false after them.
  old.matrix = {"11111", "10101", "11111", "11111", ""};
  const Grid grid = old.GetMatrix({5, 6});
  ASSERT_EQ(grid.size(), 5u);
  EXPECT_EQ(grid[1], (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(grid[0][0], true) << "the first row and column read too";
  EXPECT_EQ(grid[4], std::vector<bool>(6, false));
  // Texts beyond the grid are no cells.
  old.matrix = {"1111111111", "1", "1", "1", "1", "1", "1"};
  EXPECT_EQ(old.GetMatrix({2, 3}), (Grid{{true, true, true}, {true, false, false}}));
}

TEST(PerkSlotsRecord, WritesItsThreeSlotsAsIntegers) {
  PerkManagerDB r;
  r.BigSllot1 = PerkEnum::HeavyBite;
  r.BigSllot3 = PerkEnum::Newbie;
  // Both sides are parsed before they are compared, so spacing in the written text plays no part.
  // An untouched slot is written as 0 and not left out.
  EXPECT_EQ(eng::json::Json::parse(eng::json::Write(r)),
            eng::json::Json::parse(R"({"BigSllot1": 5, "BigSllot2": 0, "BigSllot3": 22})"));
}

TEST(PerkSlotsRecord, AValueNoPerkHasIsRefusedByNameAndTheRecordStays) {
  PerkManagerDB kept;
  // A value other than the default, so that a refused read which cleared or half filled the record
  // would be noticed.
  kept.BigSllot1 = PerkEnum::Siege;
  struct Case {
    const char* text;
    const char* field;
  };
  // 23 is the first value above the range and -1 the first below it. In the first case the good
  // BigSllot1 comes before the bad slot, yet it must not reach the record either.
  for (const Case k : {Case{R"({"BigSllot1": 1, "BigSllot2": 23, "BigSllot3": 0})", "BigSllot2"},
                       Case{R"({"BigSllot1": -1})", "BigSllot1"}, Case{R"({"BigSllot3": 100})", "BigSllot3"}}) {
    SCOPED_TRACE(k.text);
    std::string err;
    EXPECT_FALSE(DataBank::ReadRecord(k.text, kept, &err));
    EXPECT_NE(err.find(k.field), std::string::npos) << err;
    EXPECT_EQ(kept.BigSllot1, PerkEnum::Siege);
    EXPECT_EQ(kept.BigSllot2, PerkEnum::Defolt);
  }
  std::string err;
  // A read that succeeds replaces the record whole: Siege from before is gone because the text
  // does not mention that slot. An unknown key is no error.
  ASSERT_TRUE(DataBank::ReadRecord(R"({"BigSllot2": 22, "unknown": 1})", kept, &err)) << err;
  EXPECT_EQ(kept.BigSllot1, PerkEnum::Defolt) << "a missing member reads its default";
  EXPECT_EQ(kept.BigSllot2, PerkEnum::Newbie);
}

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  const eng::json::Json j = eng::json::Json::parse(text);
  // Relies on the Json object keeping its keys in the order of the text. The expected lists are
  // not alphabetical, so a type that sorts its keys would fail every comparison with them.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The highest value of each enumeration member a record holds, by member
// name; a distinct value is kept inside its range so the record still reads.
const std::map<std::string, int>& EnumRanges() {
  // Ranges go by member name alone, whatever record the member is in. A name that means an
  // enumeration in one record and a plain number in another therefore cannot be listed without
  // narrowing both.
  static const std::map<std::string, int> ranges = {
      {"Ant", 13},           {"antSubType", 13}, {"eggsAnt", 13},    {"lastAntSubType", 13}, {"nameAnt", 13},
      {"rarity", 3},         {"BigSllot1", 22},  {"BigSllot2", 22},  {"BigSllot3", 22},      {"baseType", 19},
      {"solidFoodType", 6},  {"snowdriftType", 3}, {"lastOffer", 7}, {"difficultyLevel", 1},
  };
  return ranges;
}

// Every number of the text a value of its own (whole numbers stay whole),
// every bool true, every text one of its own; an enumeration member a value
// inside its range other than 0.
void Distinct(eng::json::Json& j, int& next, int enumHi = 0) {
  // Walks the tree and changes it in place. The counter is passed by reference through the whole
  // recursion, so the plain numbers and texts it gives out do not repeat within one record.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The range is looked up for each member anew, so an object nested in an enumeration's place
      // does not inherit it; a key not in the table gets 0, which means no range.
      const auto range = EnumRanges().find(it.key());
      Distinct(it.value(), next, range == EnumRanges().end() ? 0 : range->second);
    }
  } else if (j.is_array()) {
    // Elements take over the range of their list, as with the ant kinds in eggsAnt. An empty list
    // stays empty and tests nothing but its key, which is why the tests below put something into
    // their lists first.
    for (auto& e : j) Distinct(e, next, enumHi);
  } else if (enumHi > 0 && j.is_number_integer()) {
    // The result lies in 1..enumHi. With a limit of 13 and the counter going to 26, the remainder
    // is 0 and the value 1; at 25 the remainder is 12 and the value 13. Unlike the plain numbers,
    // these values can repeat. This branch must come before the one for plain integers, which
    // would take them first.
    j = 1 + (++next % enumHi);
  } else if (j.is_number_integer()) {
    j = ++next;
  } else if (j.is_number_float()) {
    // A half is exact in binary, so at these small sizes the value survives being stored as a
    // float and the final comparison can be exact.
    j = ++next + 0.5;
  } else if (j.is_boolean()) {
    j = true;
  } else if (j.is_string()) {
    // Replaces a text whatever it stood for, so a round trip also passes through texts the game
    // would not write.
    j = "text" + std::to_string(++next);
  }
}

// The record's text with every field distinct reads back to the same text,
// keys in file order.
template <class R>
void ExpectRoundTrip(const R& r, const std::vector<std::string>& keys) {
  // The record passed in supplies the shape: which keys there are, the type of each value and the
  // length of the lists. Distinct overwrites the values themselves, so those set by the callers
  // matter little.
  eng::json::Json j = eng::json::Json::parse(eng::json::Write(r));
  int next = 0;
  Distinct(j, next);
  const std::string text = j.dump();
  // Compares the top-level keys only. The keys of a nested record are checked by a call of its own
  // for that record.
  EXPECT_EQ(Keys(text), keys);
  // A new record, so a field that is written but not read keeps its default and no longer matches
  // the distinct value in j.
  R back;
  std::string err;
  // A fatal failure leaves this helper but not the test that called it, so the records after it
  // are still checked.
  ASSERT_TRUE(DataBank::ReadRecord(text, back, &err)) << err;
  EXPECT_EQ(eng::json::Json::parse(eng::json::Write(back)), j);
}

TEST(LevelRecords, FieldsRoundTripInFileOrder) {
  CameraBD camera;
  camera.posBD = {1.5f, -2, 3};
  camera.rotZ = 0.25f;
  camera.CameraSize = 7.5f;
  ExpectRoundTrip(camera, {"posBD", "rotZ", "CameraSize"});

  StatBD stat;
  // The counter runs on through both arrays and the single fields. Distinct then replaces the
  // numbers, and the arrays keep the 14 entries they were created with.
  int v = 1;
  for (auto& n : stat.AntCreated) n = v++;
  for (auto& n : stat.AntDeath) n = v++;
  stat.food = v++;
  stat.workshopsDemolished = v++;
  stat.KilledTermitesQueen = v++;
  // The file order of the statistics, member by member.
  const std::vector<std::string> statKeys = {
      "AntCreated", "AntDeath", "food", "maxFood", "maxAtacker", "maxTank", "chitin", "Ad", "Ah", "Am", "As",
      "Dd", "Dh", "Dm", "Ds", "Sd", "Sh", "Sm", "Ss", "totalFood", "foodLost", "AntKilled", "EnemesKiled",
      "totalAnt", "foodGift", "totalChitin", "chitinLost", "chitinGift", "totalBuildingsBuild",
      "totalBuildingDemolished", "foodStocks", "chitinStocks", "queenRooms", "barracks", "workshops",
      "excavated", "filled", "raidFromEnemies", "raidOnEnemies", "totalBaseDestroyed", "updateAnt", "KilledBee",
      "KilledLadybug", "KilledDarklingBeetle", "KilledCrab", "KilledSnail", "KilledSpider", "KilledHermitCrab",
      "KilledCaveSpider", "KilledBeeQueen", "KilledScarab", "KilledScorpion", "KilledScorpionBoss",
      "KilledLocus", "KilledTermite", "KilledTermitesQueen", "foodStocksDemolished", "chitinStocksDemolished",
      "queenRoomsDemolished", "barracksDemolished", "workshopsDemolished"};
  // Guards the list itself: its length and a few fixed places are checked first, so a name dropped
  // from the list by mistake is reported here and not as a fault of the record.
  ASSERT_EQ(statKeys.size(), 61u);
  EXPECT_EQ(statKeys[0], "AntCreated");
  EXPECT_EQ(statKeys[2], "food");
  EXPECT_EQ(statKeys[7], "Ad");
  EXPECT_EQ(statKeys[60], "workshopsDemolished");
  ExpectRoundTrip(stat, statKeys);

  FoodPosPullDB pull;
  // Two inner lists of different length, one of them empty, so the nesting has to survive as well
  // as the positions.
  pull.SetList({{{1, 2, 3}}, {}});
  pull.SetList2({{{4, 5, 6}, {7, 8, 9}}});
  pull.deltaRandom = 0.5f;
  ExpectRoundTrip(pull, {"list", "list2", "deltaRandom"});

  DoubleArreyVector3 points;
  points.SetArray({{{1, 1, 0}}, {{2, 2, 0}, {3, 3, 0}}});
  ExpectRoundTrip(points, {"list"});
  ExpectRoundTrip(IntDB{4}, {"n"});
  QueenRoomDB queen;
  queen.tupeEatBunch1 = {1, 2};
  queen.tupeEatBunch2 = {3};
  ExpectRoundTrip(queen, {"eggsDB", "eggsBool", "tupeEatBunch1", "tupeEatBunch2", "eggs", "active", "FoodActivButton",
                          "quantityBusy", "quantity"});
  // A new queen room already holds its egg places, so the nested record can be taken from there
  // for a check of its own keys.
  ExpectRoundTrip(queen.eggsDB[0], {"timer", "reload", "increaseInt", "Ant", "Index"});
  AntCountPanel counts;
  // The Seeker's number is replaced along the way by a value within 1..13, as antSubType is in the
  // range table.
  counts.antCounts = {AntCountDB(game::AntSubType::Seeker, 3)};
  ExpectRoundTrip(counts, {"antCounts", "maxAnt"});
  ExpectRoundTrip(ListVector3{{{1, 2, 3}}}, {"list"});
}

// The keys that records with a position write first. Records built on them give just their own
// additional keys through With.
const std::vector<std::string> kPositionKeys = {"posBD", "rotZ"};

// The first list is taken by value and extended, so the caller's list, often a shared constant,
// stays unchanged. The added keys go to the end, as the derived records write them after those of
// their base.
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& own) {
  base.insert(base.end(), own.begin(), own.end());
  return base;
}

const CellIndex kCell{1, 2};
const eng::Vector3 kAt{1, 2, 3};

TEST(LevelRecords, EveryRecordOfTheWorldSaveRoundTripsInFileOrder) {
  ListBuildingsDB buildings;
  // The loop puts one cell into each list by pointer. A list added to the record later needs a
  // place here and in the key list below, or it is checked empty or fails the key comparison.
  for (auto* l : {&buildings.ListOfWarehouses, &buildings.ListOfWarehousesPriority, &buildings.ListOfWarehousesFull,
                  &buildings.ListOfWarehousesChitin, &buildings.ListOfWarehousesChitinPriority,
                  &buildings.ListOfWarehousesChitinFull, &buildings.ListOfQueenRoom,
                  &buildings.ListOfQueenRoomWhithEggs, &buildings.ListOfBarracks, &buildings.ListOfBarracksEmpty,
                  &buildings.ListOfBarracksEmptyPriorety, &buildings.ListOfTankBarrack,
                  &buildings.ListOfTankBarrackEmpty, &buildings.ListOfTankBarrackEmptyPriorety,
                  &buildings.ListOfWorkshop, &buildings.ListOfWorkshopDeathWorker, &buildings.ListOfWorkshopEmpty,
                  &buildings.BuildingAll, &buildings.DropFoodDungeonActiv})
    l->push_back(kCell);
  ExpectRoundTrip(buildings,
                  {"ListOfWarehouses", "ListOfWarehousesPriority", "ListOfWarehousesFull", "ListOfWarehousesChitin",
                   "ListOfWarehousesChitinPriority", "ListOfWarehousesChitinFull", "ListOfQueenRoom",
                   "ListOfQueenRoomWhithEggs", "ListOfBarracks", "ListOfBarracksEmpty", "ListOfBarracksEmptyPriorety",
                   "ListOfTankBarrack", "ListOfTankBarrackEmpty", "ListOfTankBarrackEmptyPriorety", "ListOfWorkshop",
                   "ListOfWorkshopDeathWorker", "ListOfWorkshopEmpty", "BuildingAll", "EnterIndex",
                   "DropFoodDungeonActiv"});

  ListOfTargetsForAntsDB targets;
  for (auto* l : {&targets.dripCell, &targets.diggingCell, &targets.ListOfDestroy, &targets.ListOfBuild,
                  &targets.totalWorkshopSlots})
    l->push_back(kCell);
  // Filled with two kinds, so that the range table's entry for eggsAnt is used on a list of plain
  // values. The deck below uses it inside nested objects.
  targets.eggsAnt = {AntSubType::Builder, AntSubType::Loader};
  targets.deck.name = "deck";
  targets.deck.cards = {AntCard(AntSubType::Tank, CardRarity::Epic)};
  ExpectRoundTrip(targets,
                  {"dripCell", "diggingCell", "ListOfDestroy", "ListOfBuild", "totalWorkshopSlots", "eggsAnt", "deck"});

  // The constructor sets the positions but leaves prefabIndex empty, so this call covers the empty
  // list and the next one a filled one.
  ExpectRoundTrip(FoodGenerateDataDB({kAt}), {"count", "list", "prefabIndex"});
  FoodGenerateDataDB food({kAt, kAt});
  food.prefabIndex = {1};
  ExpectRoundTrip(food, {"count", "list", "prefabIndex"});
  // Here prefabIndex holds enumeration values, but in FoodGenerateDataDB the same name holds plain
  // numbers, so it is not in EnumRanges. The check works because the one position uses up the
  // values 1 to 3 and the entry becomes 4, inside 0..6. A second position would push it to 7,
  // which the read refuses.
  ExpectRoundTrip(SolidFoodGenerateDataDB{{kAt}, {SolidFoodEnum::Pineapple}}, {"foodPosition", "prefabIndex"});
  ExpectRoundTrip(ChitinGenerateDataDB{1, {kAt}, {eng::Quaternion{0, 0, 0.5f, 1}}},
                  {"count", "list", "listRotation"});
  ExpectRoundTrip(GoldenObjectDB{{kAt}, {"gold"}}, {"position", "name"});
  ExpectRoundTrip(ManagerIndexDB{}, {"indexFood"});
  ExpectRoundTrip(IndexEnemy{}, {"enemyIndex", "enemyBaseIndex", "enemyBaseIconIndex", "raidGroupIndex"});
  ExpectRoundTrip(Version{}, {"version"});
  // Distinct turns "101" into "text1", and the record still reads: the characters of the fog text
  // are not checked when a record is read.
  ExpectRoundTrip(MatrixBool{{"101"}}, {"matrix"});
  ExpectRoundTrip(PerkManagerDB{}, {"BigSllot1", "BigSllot2", "BigSllot3"});
}

TEST(LevelRecords, EveryRecordOfTheSavingComponentsRoundTripsInFileOrder) {
  // Shared by three records: the flycatcher and the snowdrift write these keys first and then
  // their own.
  const std::vector<std::string> solidKeys =
      With(kPositionKeys, {"healse", "index", "raidPointsList", "destroyed", "isOpen"});
  SolidFoodDB solid;
  solid.raidPointsList = {{1, 2}};
  ExpectRoundTrip(solid, solidKeys);
  FlycatcherDB flycatcher;
  flycatcher.raidPointsList = {{1, 2}};
  // One entry is needed here twice: to fill the list for the round trip above it all, and to be
  // checked for its own keys two calls later.
  flycatcher.headColliderInfo = {ColliderState{"head", {}, 0, false}};
  ExpectRoundTrip(flycatcher, With(solidKeys, {"headColliderInfo", "antEatenCount"}));
  ExpectRoundTrip(flycatcher.headColliderInfo[0],
                  {"name", "animationStateAndTiming", "coroutineElapsedTime", "isEnabled"});
  ExpectRoundTrip(AnimationStateAndTiming{}, {"animationHash", "animationTiming"});
  SnowdriftDB snowdrift;
  snowdrift.raidPointsList = {{1, 2}};
  snowdrift.objectsIndexes = {4};
  ExpectRoundTrip(snowdrift, With(solidKeys, {"objectsIndexes", "prefabVariator", "snowdriftType"}));
  ExpectRoundTrip(MyceliumDB{}, {"timer", "generateTimer", "generate", "reloadCounter"});

  FoodPointSystemBD foodSystem;
  foodSystem.point.SetArray({{kAt}});
  foodSystem.foodPos.list = {kAt};
  foodSystem.buildingPoint = {BuildingPoint({1, 2}, 3)};
  ExpectRoundTrip(foodSystem, {"point", "foodPos", "buildingPoint", "timerStep"});
  ExpectRoundTrip(foodSystem.buildingPoint[0], {"position", "radius"});
  ExpectRoundTrip(Vector3ListDB{{kAt}}, {"list"});

  ExpectRoundTrip(TumbleweedDB{}, {"position", "speedX", "speedY"});
  ExpectRoundTrip(Blizzard{}, {"position", "pointListIndex", "currentPointIndex", "currentSpeed", "timer", "active"});
  ExpectRoundTrip(RainDB{}, {"rainTimer", "timer", "rain"});

  AntRaidManagerDB raids;
  // Two default panels give the list objects to walk through; their solidFoodType and baseType are
  // then kept inside their ranges by name.
  raids.panelRaidList = {AntRaidPanelDB{}, AntRaidPanelDB{}};
  ExpectRoundTrip(raids, {"panelRaidList", "raidIndex", "oneArmeAnt", "blizkrieg", "platoon", "maxAnt"});
  ExpectRoundTrip(AntRaidPanelDB{},
                  {"antCount", "antMaxCount", "minut", "second", "index", "raidOnBase", "solidFoodType", "baseType"});

  ExpectRoundTrip(InputControllerDB{},
                  {"InDunge", "dungePositionRemember", "cameraStartPos", "zoomDungeRemember", "zoomSurfaceRemember",
                   "cameraMovementSpeedTouch", "cameraMovementSpeedMouse", "cameraMovementSpeedKeyboard",
                   "speedZoomTouch", "zoomSpeedMouse", "zoomSpeedKeyboard", "maxZoomInDunge"});
  ExpectRoundTrip(WorkerPrioretyDB{},
                  {"antsProduction", "build", "dig", "fill", "remove", "update", "SliderVal", "plato"});

  ShopManagerDB shop;
  // The card sits two levels down, inside a slot inside a list. Its kind and rarity are still
  // recognised, since the range table goes by the innermost key.
  shop.antSlotManager = {AntSlotmanagerDB(2, true, AntCard(AntSubType::Seeker, CardRarity::Rare))};
  shop.cardPrice = {10, 20};
  shop.cardOn = {true, false};
  shop.cards = {AntCard(AntSubType::Builder, CardRarity::Common)};
  ExpectRoundTrip(shop, {"currentFoodCount", "antInQueueCount", "openedSlotsCount", "antSlotManager", "cardPrice",
                         "cardOn", "foodRequest", "cards"});
  ExpectRoundTrip(shop.antSlotManager[0], {"antsInSlotCount", "isSlotOpen", "antCard"});
  ExpectRoundTrip(PrioretyScoutPanel{}, {"slotIndex"});
  ExpectRoundTrip(AntCountDB(AntSubType::Tank, 2), {"antSubType", "count"});
  ExpectRoundTrip(GameDataDB{}, {"viktory", "viktoryRenderer", "lastChance"});
  ExpectRoundTrip(HintsDB{}, {"improvementButtonbool", "chitinCounterButtonBool", "hintsImpruvmentPanelbool",
                              "hintsPerkButtonbool", "hintsBuildModbool", "threehangredAntsHint"});
  ExpectRoundTrip(LastChanceManagerDB{}, {"maxXYOpen", "minXYOpen"});

  LastChanceManagerUIDB lastChance;
  // Lists of numbers and lists of flags are filled separately because their element types differ.
  // The lengths of the two flag lists differ too, so exchanging them would show.
  for (auto* l : {&lastChance.addAnts, &lastChance.addEggs, &lastChance.delayToNextOfferLevelUp,
                  &lastChance.delayToNextOfferAnt})
    l->push_back(1);
  lastChance.statusOfferLevelUp = {false};
  lastChance.statusOfferAnt = {false, false};
  ExpectRoundTrip(lastChance,
                  {"generateRevardSpeed", "addFood", "addChitin", "addMushroom", "addAnts", "addEggs", "lastOffer",
                   "lastAntSubType", "delayToNextOfferFood", "delayToNextOfferChitin", "delayToNextOfferMusgroom",
                   "delayToNextOfferSpeedUp", "delayToNextOfferLevelUp", "delayToNextOfferAnt", "statusOfferFood",
                   "statusOfferChitin", "statusOfferMusgroom", "statusOfferSpeedUp", "statusOfferLevelUp",
                   "statusOfferAnt", "timerOneMinut"});

  RaidManagerDB raidPlan;
  // Two raids, so that the second has other values than the first and a read that repeated one
  // entry would fail.
  raidPlan.raids = {Raid{}, Raid{}};
  ExpectRoundTrip(raidPlan, {"stepNumber", "stepTimer", "raidTimer", "randomIndex", "raids", "difficultyLevel"});
  ExpectRoundTrip(Raid{}, {"timer", "raidComplexity", "baseType"});
  ImprovementDB improvement;
  improvement.cardLevel = {1, 2, 3};
  ExpectRoundTrip(improvement, {"priceDo", "takeReqest", "reqest", "nameAnt", "cardLevel"});

  ExpectRoundTrip(BaseFoodDB{}, With(kPositionKeys, {"hp", "index", "foodPrefabIndex"}));
  // Builds on the position keys and repeats the keys of BaseFoodDB before its own, so a change in
  // the order of the base record has to be made in both lists.
  const std::vector<std::string> foodKeys =
      With(kPositionKeys, {"hp", "index", "foodPrefabIndex", "foodType", "maxHp", "timeGrowth", "timerGrowthReload",
                           "growthCounter", "dropBool", "posY", "height", "foodVariator", "stageNumber",
                           "rottenNumber", "beatNumber", "stepTimer", "rottenTimer", "maxhealse",
                           "beforeStartRottenTimer", "prefabVariator", "posThis"});
  ExpectRoundTrip(FoodDB{}, foodKeys);
}

TEST(LevelRecords, TheRecordsOlderSavesCarryRoundTripInFileOrder) {
  const std::vector<std::string> antKeys = {
      "speedMovement", "maxWalk",   "antType", "dungeonPos", "dungeonPosIndex", "countPosInDung",
      "PosInThisTime", "takeCell",  "timer",   "OpenFogCounter", "dange",       "messeg",
      "walk",          "road",      "pointNom", "direction", "branch",          "state",
      "branchesByOriginEnums", "interpretedPos", "rotationAngleEuler", "moveModStop", "fullHpValue"};
  TankDB tank;
  tank.dungeonPos = {kAt};
  tank.dungeonPosIndex = {kCell};
  tank.road = {kAt};
  tank.branchesByOriginEnums = {{1, 2}};
  tank.interpretedPos = {2};
  ExpectRoundTrip(tank, antKeys);
  DefenderBD defender;
  // Copies just the part that the two kinds of ant have in common, so the defender starts with the
  // tank's filled lists and needs no second set-up. Its own two members keep their defaults.
  static_cast<AntBD&>(defender) = tank;
  ExpectRoundTrip(defender, With(antKeys, {"targetPursuitIndex", "maxPatroling"}));

  ExpectRoundTrip(RoomDB{{1, 2}}, {"ObjIndex"});
  RoomManagerDB room;
  // One food inside the room, so the nested record takes part in the round trip; its own keys are
  // checked with FoodDB in the test before.
  room.foods = {FoodDB{}};
  ExpectRoundTrip(room, With(kPositionKeys, {"isEnemy", "prefabIndex", "foods"}));
  ExpectRoundTrip(ChitinDB{{kAt}}, {"PosPointToHome"});
  ExpectRoundTrip(MatrixVector3{{kAt, kAt}}, {"matrix"});
}

TEST(LevelRecords, ListsAreCreatedEmptyAndTheValueConstructorsSetTheirFields) {
  EXPECT_TRUE(ListOfTargetsForAntsDB{}.eggsAnt.empty());
  EXPECT_TRUE(ShopManagerDB{}.antSlotManager.empty());
  EXPECT_TRUE(AntCountPanel{}.antCounts.empty());
  EXPECT_TRUE(AntRaidManagerDB{}.panelRaidList.empty());
  EXPECT_TRUE(FoodPointSystemBD{}.point.list.empty());
  EXPECT_TRUE(RoomDB{}.ObjIndex.empty());
  EXPECT_TRUE(RoomManagerDB{}.foods.empty());
  // Even without points the member is an object holding an empty list, and a reader can rely on
  // finding "list" inside it.
  EXPECT_EQ(eng::json::Json::parse(eng::json::Write(FoodPointSystemBD{}))["point"],
            eng::json::Json::parse(R"({"list": []})"))
      << "the empty point table is written as an object";

  const AntSlotmanagerDB slot(3, true, AntCard(AntSubType::Attacker, CardRarity::Legendary));
  EXPECT_EQ(slot.antsInSlotCount, 3);
  EXPECT_TRUE(slot.isSlotOpen);
  EXPECT_EQ(slot.antCard, AntCard(AntSubType::Attacker, CardRarity::Legendary));
  const AntCountDB count(AntSubType::Hopper, 7);
  EXPECT_EQ(count.antSubType, AntSubType::Hopper);
  EXPECT_EQ(count.count, 7);
  // The constructor copies the positions and nothing more. The count stays 0 with two positions in
  // the list, so it must not be taken for the length.
  const FoodGenerateDataDB food({kAt, {4, 5, 6}});
  EXPECT_EQ(food.list, (std::vector<eng::Vector3>{kAt, {4, 5, 6}}));
  EXPECT_EQ(food.count, 0);
  EXPECT_TRUE(food.prefabIndex.empty());
}

// Every enumeration a level record holds is refused outside its range, with
// the field named, and the record it was to replace is left as it was.
template <class R>
void ExpectRefused(const char* text, const std::string& message) {
  SCOPED_TRACE(text);
  R kept;
  // The written text serves as a snapshot of the whole record, which spares a comparison for each
  // type.
  const std::string before = eng::json::Write(kept);
  std::string err;
  EXPECT_FALSE(DataBank::ReadRecord(text, kept, &err));
  // The message is compared whole. It gives the path to the member with its index, the value found
  // and the allowed range.
  EXPECT_EQ(err, message);
  EXPECT_EQ(eng::json::Write(kept), before);
}

TEST(LevelRecords, EveryEnumerationOutsideItsRangeIsRefusedWithItsFieldNamed) {
  // The 9 before it is valid, so the message must carry index 1, counted from 0. The value 14 is
  // the first one past the last ant kind.
  ExpectRefused<ListOfTargetsForAntsDB>(R"({"eggsAnt": [9, 14]})", "eggsAnt[1] is 14, outside 0..13");
  ExpectRefused<ListOfTargetsForAntsDB>(R"({"deck": {"cards": [{"antSubType": 2, "rarity": 4}]}})",
                                        "deck.cards[0].rarity is 4, outside 0..3");
  ExpectRefused<SolidFoodGenerateDataDB>(R"({"prefabIndex": [0, 7]})", "prefabIndex[1] is 7, outside 0..6");
  ExpectRefused<SnowdriftDB>(R"({"snowdriftType": 4})", "snowdriftType is 4, outside 0..3");
  // The empty object in front reads as a panel of defaults, so the refusal has to name the second
  // entry.
  ExpectRefused<AntRaidManagerDB>(R"({"panelRaidList": [{}, {"solidFoodType": -1}]})",
                                  "panelRaidList[1].solidFoodType is -1, outside 0..6");
  ExpectRefused<AntRaidManagerDB>(R"({"panelRaidList": [{"baseType": 20}]})",
                                  "panelRaidList[0].baseType is 20, outside 0..19");
  ExpectRefused<ShopManagerDB>(R"({"antSlotManager": [{"antCard": {"antSubType": 14}}]})",
                               "antSlotManager[0].antCard.antSubType is 14, outside 0..13");
  ExpectRefused<ShopManagerDB>(R"({"cards": [{}, {"rarity": 9}]})", "cards[1].rarity is 9, outside 0..3");
  ExpectRefused<LastChanceManagerUIDB>(R"({"lastOffer": 8})", "lastOffer is 8, outside 0..7");
  ExpectRefused<LastChanceManagerUIDB>(R"({"lastAntSubType": 99})", "lastAntSubType is 99, outside 0..13");
  ExpectRefused<RaidManagerDB>(R"({"raids": [{"baseType": 25}]})", "raids[0].baseType is 25, outside 0..19");
  ExpectRefused<RaidManagerDB>(R"({"difficultyLevel": 2})", "difficultyLevel is 2, outside 0..1");
  ExpectRefused<ImprovementDB>(R"({"nameAnt": -3})", "nameAnt is -3, outside 0..13");
  ExpectRefused<PerkManagerDB>(R"({"BigSllot2": 23})", "BigSllot2 is 23, outside 0..22");
  ExpectRefused<CellDB>(R"({"building": 10})", "building is 10, outside 0..9");
  ExpectRefused<CellDB>(R"({"prescribed": -1})", "prescribed is -1, outside 0..9");
  ExpectRefused<CellDB>(R"({"roomSize": 4})", "roomSize is 4, outside 0..3");

  // The highest value of each range reads.
  std::string err;
  // The counterpart of the refusals: the upper ends 19, 1 and 3 belong to their ranges. Without
  // these reads a limit set one too low would go unnoticed.
  RaidManagerDB plan;
  EXPECT_TRUE(DataBank::ReadRecord(R"({"raids": [{"baseType": 19}], "difficultyLevel": 1})", plan, &err)) << err;
  SnowdriftDB snowdrift;
  EXPECT_TRUE(DataBank::ReadRecord(R"({"snowdriftType": 3})", snowdrift, &err)) << err;
  EXPECT_EQ(snowdrift.snowdriftType, SnowdriftType::EnemyStrong);
}

TEST(LevelRecords, APositionFromAnObjectTakesTheRotationQuaternionsZ) {
  // No name refers to it again, but the engine has to exist before a game object is created and as
  // long as the object is used.
  eng::Engine engine;
  eng::GameObject* go = eng::GameObject::Create("placed");
  go->transform()->setPosition({2, 3, 4});
  // For a turn about z by an angle a, the quaternion's z is sin(a / 2), so 90 degrees are stored
  // as about 0.7071. Code that reads rotZ must not take it for degrees.
  go->transform()->setAngleZ(90);
  CameraBD camera;
  camera.SetPos(*go->transform());
  EXPECT_EQ(camera.posBD, (eng::Vector3{2, 3, 4}));
  EXPECT_NEAR(camera.rotZ, 0.70710677f, 1e-6f) << "sin(45 degrees), not 90";
  camera.SetPos(5, 6, 7);
  EXPECT_EQ(camera.posBD, (eng::Vector3{5, 6, 7}));
  EXPECT_NEAR(camera.rotZ, 0.70710677f, 1e-6f) << "the three-number form sets the position only";
}

TEST(LevelRecords, ANewStatHasFourteenZerosPerArrayAndTheClockSettersFillTheirFour) {
  StatBD stat;
  // One entry for each ant kind, 0 to 13, so a kind's value can be used directly as an index in a
  // new record.
  EXPECT_EQ(stat.AntCreated, std::vector<int32_t>(14, 0));
  EXPECT_EQ(stat.AntDeath, std::vector<int32_t>(14, 0));
  // The twelve numbers are all different, so a setter that wrote into another clock's fields or
  // swapped two units would be caught.
  stat.SetTimeAll(1, 2, 3, 4);
  stat.SatDungeTime(5, 6, 7, 8);
  stat.SetSurfaceTime(9, 10, 11, 12);
  EXPECT_EQ((std::vector<int>{stat.Ad, stat.Ah, stat.Am, stat.As, stat.Dd, stat.Dh, stat.Dm, stat.Ds, stat.Sd,
                              stat.Sh, stat.Sm, stat.Ss}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(LevelRecords, PositionListsComeOutAsCopiesOfTheirShapes) {
  FoodPosPullDB pull;
  pull.SetList({{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {}});
  auto lists = pull.GetList();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].size(), 3u);
  EXPECT_EQ(lists[1].size(), 0u);
  // Changes the returned lists and then asks the record again. The old sizes must come back, so
  // callers may alter what they get without touching the save.
  lists[0].clear();
  lists[1].push_back({9, 9, 9});
  EXPECT_EQ(pull.GetList()[0].size(), 3u);
  EXPECT_EQ(pull.GetList()[1].size(), 0u);
  EXPECT_TRUE(pull.GetList2().empty());

  DoubleArreyVector3 points;
  points.SetArray({{{1, 1, 0}}, {}, {{2, 2, 0}, {3, 3, 0}}});
  auto arr = points.GetArray();
  // Fatal on purpose of the next line, which indexes the third list. The empty one in the middle
  // keeps its place and is not dropped.
  ASSERT_EQ(arr.size(), 3u);
  EXPECT_EQ(arr[2][1], (eng::Vector3{3, 3, 0}));
  arr[0][0] = {7, 7, 7};
  EXPECT_EQ(points.list[0].list[0], (eng::Vector3{1, 1, 0}));
}

TEST(LevelRecords, ANewQueenRoomHasTwoEggPlaces) {
  const QueenRoomDB queen;
  // The two lists go together, a record and a flag for each egg place, and so have the same length
  // from the start.
  EXPECT_EQ(queen.eggsDB.size(), 2u);
  EXPECT_EQ(queen.eggsBool, std::vector<bool>(2, false));
  EXPECT_TRUE(queen.tupeEatBunch1.empty());
}

TEST(LevelRecords, AnAntKindOutsideTheCastesIsRefusedWithItsPlaceNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case k : {Case{R"({"eggsDB": [{"Ant": 3}, {"Ant": 14}]})", "eggsDB[1].Ant is 14, outside 0..13"},
                       Case{R"({"eggsDB": [{"Ant": -1}]})", "eggsDB[0].Ant is -1, outside 0..13"}}) {
    SCOPED_TRACE(k.text);
    QueenRoomDB kept;
    // Marks the record with a value that is not the default, so a refused read that reset it would
    // show.
    kept.eggs = 5;
    std::string err;
    EXPECT_FALSE(DataBank::ReadRecord(k.text, kept, &err));
    EXPECT_EQ(err, k.message);
    EXPECT_EQ(kept.eggs, 5);
  }
  AntCountPanel panel;
  std::string err;
  EXPECT_FALSE(DataBank::ReadRecord(R"({"antCounts": [{"antSubType": 20, "count": 1}]})", panel, &err));
  EXPECT_EQ(err, "antCounts[0].antSubType is 20, outside 0..13");
}

TEST(LevelRecords, AMissingMemberReadsItsDefaultAndAnUnknownOneIsIgnored) {
  StatBD stat;
  // A list under an unknown key is skipped whole. The missing AntCreated reads as 14 zeros and not
  // as an empty list, so indexing by ant kind still works after reading a short text.
  ASSERT_TRUE(DataBank::ReadRecord(R"({"food": 3, "somethingElse": [1, 2]})", stat));
  EXPECT_EQ(stat.food, 3);
  EXPECT_EQ(stat.AntCreated, std::vector<int32_t>(14, 0));
}

}  // namespace
}  // namespace game::DB
