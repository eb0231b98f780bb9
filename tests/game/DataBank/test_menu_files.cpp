/*
 * Checks the records the main menu keeps on disk: how they are written, read back, defaulted,
 * refused and looked up. MenuRecord supplies a fresh and a filled sample plus the expected key
 * order per record type, and the typed MenuFileTest cases drive Save, IsExist and Load of each
 * type against those samples. The later suites pin down default values, where the files lie, the
 * refusal of out-of-range values, and the lookups of Progress and SaveImages. The file tests build
 * on FileTest, whose root is the data folder and whose recorder and errorLines collect what a
 * failed read reports.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/services/DataFolder.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/EndlessManagerDB.h"
#include "game/DataBank/DataClases/ProductQueue.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/DataBank/FileSystem.h"
#include "tests/game/DataBank/FileFixture.h"

namespace game::Menu {
namespace {

namespace fs = std::filesystem;
using DataBank::ErrorEnum;
using DataBank::FileStatus;

// Records are compared through their one-line JSON text, so a mismatch prints the differing fields
// and the records need no equality operator.
std::string Compact(const auto& record) { return eng::json::Write(record, false); }

// Walks the parsed object and returns its keys in the order they stood in the text, which works as
// long as the Json type keeps insertion order instead of sorting. EXPECT is used because ASSERT
// can only leave a function that returns void; bad JSON therefore gives a failed expectation as
// well as whatever keys were found.
std::vector<std::string> Keys(const std::string& json) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(json, j));
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Per record: a new record as the main menu creates it, one with every field
// away from its default, and the file's keys in order.
template <class T>
struct MenuRecord;

// The primary template above has no body, so adding a type to MenuRecords without a specialization
// here stops the build instead of leaving the record untested.
template <>
struct MenuRecord<DonateShopDB> {
  static DonateShopDB Fresh() { return {}; }
  static DonateShopDB Filled() {
    DonateShopDB r;
    r.sugarVisible = true;
    r.premiumSubscripe = BundleStatus::SecondActive;
    r.noAds = BundleStatus::Ended;
    r.amberFree = SlutStatus::Step2;
    r.amberRv = SlutStatus::Step3;
    r.sugarRv = SlutStatus::Deactivated;
    r.sugarFree = SlutStatus::Step2;
    r.endlessTicketSlotFree = SlutStatus::Step3;
    r.endlessTicketSlotAds = SlutStatus::Deactivated;
    // Two offers with different types and discounts, so lost, merged or reordered entries would
    // change the compared text.
    r.offerData = {{StoreItemType::PremiumSubscriptionBundle, Sale::off_50}, {StoreItemType::SugarSlot5, Sale::off_0}};
    // The date strings have to be real round-trip dates: Load checks them and refuses the whole
    // file otherwise, as the range tests below show for lastRefresh.
    r.premiumSubscripeFinishDate = "2025-01-02T03:04:05.6789012Z";
    r.noAdsFinishDate = "2025-02-03T00:00:00.0000000Z";
    r.lastRefresh = "2025-03-04T12:00:00.0000000Z";
    r.lastRefresh24 = "2025-03-04T00:00:00.0000000Z";
    r.lastOfferRewarded = "2025-03-01T08:30:00.0000001Z";
    r.premiumPackIsPurchased = r.premiumSubscriptionIsPurchased = r.noAdsIsPurchased = true;
    r.refreshCounter = 3;
    r.speedUpMinute = 14;
    r.speedUpSeconds = 59;
    return r;
  }
  static std::vector<std::string> FileKeys() {
    return {"sugarVisible", "premiumSubscripe", "noAds", "amberFree", "amberRv", "sugarRv", "sugarFree",
            "endlessTicketSlotFree", "endlessTicketSlotAds", "offerData", "premiumSubscripeFinishDate",
            "noAdsFinishDate", "lastRefresh", "lastRefresh24", "lastOfferRewarded", "premiumPackIsPurchased",
            "premiumSubscriptionIsPurchased", "noAdsIsPurchased", "refreshCounter", "speedUpMinute",
            "speedUpSeconds"};
  }
};

template <>
struct MenuRecord<Progress> {
  static Progress Fresh() { return {}; }
  static Progress Filled() {
    Progress r;
    // The six counter arrays are shifted against each other, for example 1, 2, 3, 4, 5, 6 at index
    // 0 and 10 to 15 at index 9. A reader that put one array into another's field would therefore
    // change the text. Indexing relies on a new Progress already holding ten entries per array.
    for (int i = 0; i < 10; ++i) {
      r.doneMapNormal[i] = i + 1, r.doneMapHard[i] = i + 2, r.lossMapNormal[i] = i + 3, r.lossMapHard[i] = i + 4;
      r.attemptMapNormal[i] = i + 5, r.attemptMapHard[i] = i + 6;
      // Odd indices are open and index 0 is closed, while a new record has index 0 open and the
      // rest closed.
      r.mapUnlocked[i] = i % 2 == 1;
    }
    r.attemptEndlessMod = 7;
    r.enemy = {EnemyType::Ladybug, EnemyType::YoungCrab};
    r.baseEnemy = {BaseTypes::LadybugBaseSnow, BaseTypes::BeeBase};
    r.openChuseLevel = true;
    r.fileStatus = FileStatus::CriticalError;
    r.errorSaveLoad = ErrorEnum::SaveIsDamaged;
    r.endlessModeUnlocked = r.endlessButonAttentionMark = true;
    return r;
  }
  static std::vector<std::string> FileKeys() {
    return {"doneMapNormal", "doneMapHard", "lossMapNormal", "lossMapHard", "mapUnlocked",
            "attemptMapNormal", "attemptMapHard", "attemptEndlessMod", "enemy", "baseEnemy",
            "openChuseLevel", "fileStatus", "errorSaveLoad", "endlessModeUnlocked", "endlessButonAttentionMark"};
  }
};

template <>
struct MenuRecord<RoadMap> {
  static RoadMap Fresh() { return {}; }
  static RoadMap Filled() {
    RoadMap r;
    r.totalMinut = 125;
    r.training = r.language = r.scoutPanelUnlocked = r.workshopButtonbool = r.hintsWorkshopBuildingbool = true;
    r.totalRevardedPlayed = 9;
    r.onInterstitial = r.AmberRVOpened = true;
    r.loginDays = {"2025-03-01", "2025-03-02"};
    // One day is marked true and one false, so the flag has to be stored with its day and cannot
    // be filled in as a constant.
    r.loginDaysAfterFreeAmber = {{"2025-03-02", true}, {"2025-03-03", false}};
    r.firstAdsType = r.dontShowRateUs = r.showedInTropics = r.showedInMounts = r.firstIAPPurchased = true;
    r.endlessModeRecord = 31;
    r.endlessModeRewardLevel = 4;
    r.endlessButonAttentionMark = true;
    return r;
  }
  static std::vector<std::string> FileKeys() {
    return {"totalMinut", "training", "language", "scoutPanelUnlocked", "workshopButtonbool",
            "hintsWorkshopBuildingbool", "totalRevardedPlayed", "onInterstitial", "AmberRVOpened", "loginDays",
            "loginDaysAfterFreeAmber", "firstAdsType", "dontShowRateUs", "showedInTropics", "showedInMounts",
            "firstIAPPurchased", "endlessModeRecord", "endlessModeRewardLevel", "endlessButonAttentionMark"};
  }
};

template <>
struct MenuRecord<WorldInfo> {
  static WorldInfo Fresh() { return {}; }
  static WorldInfo Filled() {
    WorldInfo r;
    r.gameMode = EnumGameMode::EndlessMode;
    r.worldName = World::Tundra;
    // 2 is the highest slot that loads; 3 and -1 are refused in the range tests.
    r.worldIndex = 2;
    r.difficultyLevel = DifficultyLevel::Hard;
    // A name outside ASCII takes multi-byte text through the JSON writer, the scrambling of the
    // file and the way back.
    r.deck.name = "Колода №1";
    r.deck.cards = {{AntSubType::UniversalQueen, CardRarity::Legendary}, {AntSubType::Builder, CardRarity::Rare}};
    // Two cards are set and six default ones follow, so the deck has eight entries. A reader that
    // skipped default cards would return a shorter list.
    r.deck.cards.resize(8);
    return r;
  }
  static std::vector<std::string> FileKeys() {
    return {"gameMode", "worldName", "worldIndex", "difficultyLevel", "deck"};
  }
};

template <>
struct MenuRecord<SaveImages> {
  static SaveImages Fresh() { return {}; }
  static SaveImages Filled() {
    SaveImages r;
    WorldImage w;
    w.difficulty = DifficultyLevel::Hard;
    w.world = World::Swamp;
    w.index = 1;
    w.antCount = 42;
    w.hours = 30, w.minut = 5, w.second = 9;
    w.day = 28, w.month = 2, w.year = 2025;
    w.status = 1;
    w.condition = FileStatus::CriticalError;
    w.errorCode = ErrorEnum::IOExceptionSave;
    // A filled picture is followed by a default one, so the list must keep an entry whose members
    // were never set.
    r.worldImages = {w, WorldImage{}};
    r.endlessModeSaveExist = true;
    r.endlessModeSaveStatus = FileStatus::NotCriticalError;
    r.endlessModeErrorType = ErrorEnum::AnyLoad;
    r.worldNameEndlessMode = World::Mountains;
    return r;
  }
  static std::vector<std::string> FileKeys() {
    return {"worldImages", "endlessModeSaveExist", "endlessModeSaveStatus", "endlessModeErrorType",
            "worldNameEndlessMode"};
  }
};

template <>
struct MenuRecord<Settings> {
  // A default-constructed Settings has every switch off, so the first-start values have to come
  // from Create. It returns a reference to its argument, and returning by value copies the record
  // before the local s goes away.
  static Settings Fresh() {
    Settings s;
    return Settings::Create(s);
  }
  // Starts from the first-start values and moves some away. The five switches left on differ from
  // the constructor's false; the two turned off and the graphics level, 0 instead of 2, differ
  // from Create. A Load that fell back to either starting state would be noticed.
  static Settings Filled() {
    Settings r = Fresh();
    r.biteUI = r.audioSourceMusic = false;
    r.graphicsSettings = 0;
    r.languageIndex = 5;
    return r;
  }
  static std::vector<std::string> FileKeys() {
    return {"spendUI", "attackUI", "biteUI", "earnUI", "audioSourceUI", "audioSourceMusic", "audioSourceEnviroment",
            "graphicsSettings", "languageIndex"};
  }
};

template <>
struct MenuRecord<QuestsDB> {
  static QuestsDB Fresh() { return {}; }
  static QuestsDB Filled() {
    QuestsDB r;
    // Three unequal numbers out of sorted order show that the list comes back in its own order.
    r.sugarsFounded = {3, 17, 2};
    return r;
  }
  static std::vector<std::string> FileKeys() { return {"sugarsFounded"}; }
};

template <>
struct MenuRecord<ProductQueue> {
  static ProductQueue Fresh() { return {}; }
  static ProductQueue Filled() {
    ProductQueue r;
    r.notGetProductsId = {"premium_bundle_subscription2", "sugar_pack_1"};
    return r;
  }
  static std::vector<std::string> FileKeys() { return {"notGetProductsId"}; }
};

// Fixture shared by the typed tests. It adds the [menu] folder, into which paths such as
// Progress::FilePath() point, below FileTest's root. FileTest::SetUp runs first because root
// belongs to that base.
template <class T>
class MenuFileTest : public DataBank::testing::FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    fs::create_directory(root / "[menu]");
  }
};

using MenuRecords = ::testing::Types<DonateShopDB, Progress, RoadMap, WorldInfo, SaveImages, Settings, QuestsDB,
                                     ProductQueue>;
// Each TYPED_TEST below is instantiated once per listed type, so five tests over eight records
// give 40 cases. A new record type needs an entry in the list and a MenuRecord specialization.
TYPED_TEST_SUITE(MenuFileTest, MenuRecords);

// Follows a record through its first life: no file, Save, file present, Load gives the same
// content. The opening IsExist check also shows that no file from an earlier test is being seen.
TYPED_TEST(MenuFileTest, NewRecordIsSavedTestedForAndReadBack) {
  using T = TypeParam;
  EXPECT_FALSE(T::IsExist());
  const T fresh = MenuRecord<T>::Fresh();
  fresh.Save();
  EXPECT_TRUE(T::IsExist());
  auto back = T::Load();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(Compact(*back), Compact(fresh));
  // The this-> is needed because the fixture depends on the type parameter, and an unqualified
  // name would not be looked up in a dependent base.
  EXPECT_TRUE(this->recorder.errors.empty());
}

// Uses the Save that takes the record as an argument, where the test above calls the one on the
// object itself. Comparing the whole text catches a field that is missing from reading, and the
// key list catches one that is missing from writing or has moved.
TYPED_TEST(MenuFileTest, EveryFieldRoundTripsInTheTablesKeyOrder) {
  using T = TypeParam;
  const T filled = MenuRecord<T>::Filled();
  // Without this guard the test would prove nothing for a sample equal to a new record, since a
  // Load that dropped every value would still pass.
  ASSERT_NE(Compact(filled), Compact(MenuRecord<T>::Fresh())) << "the filled record must differ";
  T::Save(filled);
  auto back = T::Load();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(Compact(*back), Compact(filled));
  EXPECT_EQ(Keys(eng::json::Write(*back)), MenuRecord<T>::FileKeys());
  // The file on disk is scrambled, not the record's JSON.
  EXPECT_NE(DataBank::testing::ReadBytes(T::FilePath()), eng::json::Write(filled));
}

// Covers files written with a different set of fields. An empty object must load as a default
// record, and an object with one known and one unknown key must give the defaults with just the
// known one replaced.
TYPED_TEST(MenuFileTest, MissingMembersReadAsDefaultsAndUnknownOnesAreIgnored) {
  using T = TypeParam;
  const std::string path = T::FilePath();
  // The identity function takes the place of the scrambling, so the file holds readable JSON. The
  // Load calls below must therefore accept plain text too.
  auto writePlain = [&](const std::string& json) {
    DataBank::FileSystem::WriteToFile(json, path, [](const std::string& s) { return s; });
  };
  writePlain("{}");
  auto empty = T::Load();
  ASSERT_TRUE(empty.has_value());
  // The yardstick is T{}, not Fresh(). For Settings a missing switch reads as the constructor's
  // false, not as the true that Create would set.
  EXPECT_EQ(Compact(*empty), Compact(T{}));

  eng::json::Json j;
  ASSERT_TRUE(eng::json::Parse(eng::json::Write(MenuRecord<T>::Filled()), j));
  // Picks whichever field the record writes first, for DonateShopDB sugarVisible with the filled
  // value true, so the same test body fits every type in the list.
  const std::string firstKey = j.begin().key();
  eng::json::Json partial = eng::json::Json::object();
  partial[firstKey] = j[firstKey];
  // The unknown member holds a nested value, so skipping it means skipping more than a single
  // number.
  partial["fieldOfALaterVersion"] = {{"x", 1}};
  writePlain(eng::json::Dump(partial));
  auto back = T::Load();
  ASSERT_TRUE(back.has_value());
  // The expected text is the default record with one value replaced. Since firstKey already exists
  // there, the assignment keeps its position, and the two dumps can be compared as strings.
  eng::json::Json expected;
  ASSERT_TRUE(eng::json::Parse(Compact(T{}), expected));
  expected[firstKey] = j[firstKey];
  EXPECT_EQ(Compact(*back), eng::json::Dump(expected, false));
  EXPECT_TRUE(this->recorder.errors.empty());
}

// Nothing is cached: every Load reads the file again, and two loaded records
// never share state.
TYPED_TEST(MenuFileTest, EveryLoadReadsTheFileAgain) {
  using T = TypeParam;
  // Loads once before and once after the file is overwritten, and compares both only at the end.
  // If the second Load returned a remembered record, or changed the first one, one of the
  // comparisons would fail.
  MenuRecord<T>::Fresh().Save();
  auto first = T::Load();
  MenuRecord<T>::Filled().Save();
  auto second = T::Load();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Compact(*first), Compact(MenuRecord<T>::Fresh()));
  EXPECT_EQ(Compact(*second), Compact(MenuRecord<T>::Filled()));
}

// Load signals a missing file in two ways: an empty optional for the caller and exactly one
// recorded error with the code AnyLoad.
TYPED_TEST(MenuFileTest, LoadOfAMissingFileReportsAnyLoad) {
  using T = TypeParam;
  EXPECT_FALSE(T::Load().has_value());
  // ASSERT, because the next line would index an empty list if nothing had been recorded.
  ASSERT_EQ(this->recorder.errors.size(), 1u);
  EXPECT_EQ(this->recorder.errors[0].code, ErrorEnum::AnyLoad);
}

// ---- defaults --------------------------------------------------------------

TEST(MenuDefaultsTest, NewShopFileHoldsTheZeroDateInAllFiveDates) {
  // The dates are string members, visited through pointers so that the record's own fields are
  // checked. Their default text has no trailing Z, yet the parser must accept it and give the
  // smallest date.
  DonateShopDB r;
  for (const std::string* d :
       {&r.premiumSubscripeFinishDate, &r.noAdsFinishDate, &r.lastRefresh, &r.lastRefresh24, &r.lastOfferRewarded}) {
    EXPECT_EQ(*d, "0001-01-01T00:00:00.0000000");
    // Stops before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(ParseRoundTripDate(*d).has_value());
    EXPECT_EQ(*ParseRoundTripDate(*d), MinDate());
  }
  EXPECT_TRUE(r.offerData.empty());
}

// Code that indexes these arrays by world depends on the ten entries being there from the start.
// Index 0 is the one world open in a new record.
TEST(MenuDefaultsTest, NewProgressHasTenEntryArraysAndOnlyTheForestOpen) {
  Progress p;
  for (const auto* a : {&p.doneMapNormal, &p.doneMapHard, &p.lossMapNormal, &p.lossMapHard, &p.attemptMapNormal,
                        &p.attemptMapHard})
    EXPECT_EQ(*a, std::vector<int32_t>(10, 0));
  std::vector<bool> open(10, false);
  open[0] = true;
  EXPECT_EQ(p.mapUnlocked, open);
  EXPECT_EQ(p.fileStatus, FileStatus::Normal);
  EXPECT_EQ(p.errorSaveLoad, ErrorEnum::NoError);
}

// Create changes the object it is given and returns a reference to that same object, which the
// address comparison proves. The seven switches go from false to true and graphicsSettings from 0
// to 2, while languageIndex stays 0.
TEST(MenuDefaultsTest, SettingsConstructorIsAllOffAndCreateFillsTheFirstStart) {
  Settings s;
  EXPECT_EQ(Compact(s),
            "{\"spendUI\":false,\"attackUI\":false,\"biteUI\":false,\"earnUI\":false,\"audioSourceUI\":false,"
            "\"audioSourceMusic\":false,\"audioSourceEnviroment\":false,\"graphicsSettings\":0,\"languageIndex\":0}");
  Settings& same = Settings::Create(s);
  EXPECT_EQ(&same, &s);
  EXPECT_EQ(Compact(s),
            "{\"spendUI\":true,\"attackUI\":true,\"biteUI\":true,\"earnUI\":true,\"audioSourceUI\":true,"
            "\"audioSourceMusic\":true,\"audioSourceEnviroment\":true,\"graphicsSettings\":2,\"languageIndex\":0}");
}

// A new deck has no cards at all, not eight empty ones. EndlessManagerDB is not among the
// MenuRecords types, so this full text is what fixes its key order and defaults here.
TEST(MenuDefaultsTest, WorldInfoAndEndlessRecordStartEmpty) {
  EXPECT_EQ(Compact(WorldInfo{}),
            "{\"gameMode\":0,\"worldName\":0,\"worldIndex\":0,\"difficultyLevel\":0,\"deck\":{\"name\":\"\",\"cards\":[]}}");
  EXPECT_EQ(Compact(EndlessManagerDB{}),
            "{\"currectStage\":0,\"currentWave\":0,\"waveTimeLeft\":0,\"enemyTypes\":[],\"candiesCount\":0,"
            "\"skipWaveButtonActive\":false}");
}

// ---- the product queue's place ---------------------------------------------

using ProductQueueTest = MenuFileTest<ProductQueue>;

// The queue's file sits directly in the data folder, so removing [menu] with everything in it
// leaves the queue readable. Deleting it twice must stay silent: a file that is already gone is
// not an error.
TEST_F(ProductQueueTest, LiesBesideTheMenuFolderAndOutlivesIt) {
  ProductQueue q = MenuRecord<ProductQueue>::Filled();
  q.Save();
  EXPECT_EQ(ProductQueue::FilePath(), (root / "ProductQueue.json").string());
  fs::remove_all(root / "[menu]");
  EXPECT_TRUE(ProductQueue::IsExist());
  ProductQueue::Delete();
  EXPECT_FALSE(ProductQueue::IsExist());
  ProductQueue::Delete();  // nothing left to delete
  EXPECT_TRUE(errorLines.empty());
}

// The data folder is set with a trailing slash, and the paths must join to it without a second
// one. SaveImages is stored under a file name that does not follow its type name.
TEST_F(ProductQueueTest, MenuPathsFollowTheEnginesDataFolder) {
  eng::DataFolder::SetPath(root.string() + "/");
  EXPECT_EQ(Progress::FilePath(), root.string() + "/[menu]/Progress.json");
  EXPECT_EQ(SaveImages::FilePath(), root.string() + "/[menu]/WorldsImage.json");
  EXPECT_EQ(ProductQueue::FilePath(), root.string() + "/ProductQueue.json");
}

// ---- outside input: values no enumeration or slot has -----------------------

class MenuRangeTest : public DataBank::testing::FileTest {
 protected:
  // The fixture for damaged or foreign values. Tests hand ExpectRefused a piece of JSON and the
  // field path the error must name; it writes the text unscrambled, loads it and checks both kinds
  // of report.
  void SetUp() override {
    FileTest::SetUp();
    fs::create_directory(root / "[menu]");
  }
  void WritePlain(const std::string& path, const std::string& json) {
    DataBank::FileSystem::WriteToFile(json, path, [](const std::string& s) { return s; });
  }
  // Load fails with AnyLoad and an error line naming the field.
  template <class T>
  void ExpectRefused(const std::string& json, const std::string& field) {
    SCOPED_TRACE(json);
    // One test calls this many times and each call expects exactly one new error, so whatever the
    // previous call left has to be cleared first.
    recorder.errors.clear();
    errorLines.clear();
    WritePlain(T::FilePath(), json);
    EXPECT_FALSE(T::Load().has_value());
    // A failed ASSERT leaves only this helper, so the remaining ExpectRefused calls of the test
    // still run.
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
    ASSERT_EQ(errorLines.size(), 1u);
    // A substring search, so the wording around the field path is free to change while the path
    // itself, such as enemy[1], has to appear.
    EXPECT_NE(errorLines[0].find(field), std::string::npos) << errorLines[0];
  }
};

// Each line breaks one field and leaves out the others, which read as defaults, so the named field
// is the sole cause of the refusal. Values are tried above the range and, for worldName and
// worldIndex, below it.
TEST_F(MenuRangeTest, WorldChoiceOutsideItsEnumerationsOrSlotsIsAReadFailure) {
  ExpectRefused<WorldInfo>(R"({"worldName": 42})", "worldName");
  ExpectRefused<WorldInfo>(R"({"worldName": -1})", "worldName");
  ExpectRefused<WorldInfo>(R"({"gameMode": 2})", "gameMode");
  ExpectRefused<WorldInfo>(R"({"worldIndex": 3})", "worldIndex");
  ExpectRefused<WorldInfo>(R"({"worldIndex": -1})", "worldIndex");
  ExpectRefused<WorldInfo>(R"({"difficultyLevel": 2})", "difficultyLevel");
  // The first card is valid and the second is not, so the path must carry the zero-based index 1
  // of the offending card.
  ExpectRefused<WorldInfo>(R"({"deck": {"cards": [{"antSubType": 1}, {"antSubType": 14}]}})",
                           "deck.cards[1].antSubType");
  ExpectRefused<WorldInfo>(R"({"deck": {"cards": [{"rarity": 4}]}})", "deck.cards[0].rarity");
  // Enumerations are stored as numbers; the name of a world as text is refused as well.
  ExpectRefused<WorldInfo>(R"({"worldName": "Forest"})", "worldName");
}

// List elements are checked one by one. In [4, 50] the 4 passes and the error names enemy[1]; an
// empty object as the first picture is valid too, so the second one is reported.
TEST_F(MenuRangeTest, SlotPicturesProgressAndShopOutsideTheirRangesAreReadFailures) {
  ExpectRefused<SaveImages>(R"({"worldImages": [{}, {"index": 5}]})", "worldImages[1].index");
  ExpectRefused<SaveImages>(R"({"worldImages": [{"world": 10}]})", "worldImages[0].world");
  ExpectRefused<SaveImages>(R"({"worldImages": [{"difficulty": 7}]})", "worldImages[0].difficulty");
  ExpectRefused<SaveImages>(R"({"worldImages": [{"errorCode": 10}]})", "worldImages[0].errorCode");
  ExpectRefused<SaveImages>(R"({"worldNameEndlessMode": 99})", "worldNameEndlessMode");
  ExpectRefused<SaveImages>(R"({"endlessModeSaveStatus": 4})", "endlessModeSaveStatus");
  ExpectRefused<Progress>(R"({"enemy": [4, 50]})", "enemy[1]");
  ExpectRefused<Progress>(R"({"baseEnemy": [20]})", "baseEnemy[0]");
  ExpectRefused<Progress>(R"({"fileStatus": -3})", "fileStatus");
  ExpectRefused<DonateShopDB>(R"({"noAds": 8})", "noAds");
  ExpectRefused<DonateShopDB>(R"({"sugarFree": 4})", "sugarFree");
  // The error names sale, so itemType 10 has been accepted, whereas 12 in the next case is not.
  ExpectRefused<DonateShopDB>(R"({"offerData": [{"itemType": 10, "sale": 30}]})", "offerData[0].sale");
  ExpectRefused<DonateShopDB>(R"({"offerData": [{"itemType": 12}]})", "offerData[0].itemType");
  ExpectRefused<DonateShopDB>(R"({"refreshCounter": -1})", "refreshCounter");
  ExpectRefused<DonateShopDB>(R"({"lastRefresh": "yesterday"})", "lastRefresh");
  // Well-formed text but no real day: 2025 is not a leap year and has no 29 February.
  ExpectRefused<DonateShopDB>(R"({"lastRefresh24": "2025-02-29T00:00:00.0000000Z"})", "lastRefresh24");
}

// Reads the record straight from text, with no file and no recorder, so the reason arrives in err.
// currentWave comes before the bad enemyTypes entry, yet stays 0: values must not reach the record
// until the whole text has passed.
TEST(MenuRangeRecordTest, EndlessRecordFromTheWorldSaveIsCheckedToo) {
  EndlessManagerDB r;
  std::string err;
  EXPECT_FALSE(DataBank::ReadRecord(R"({"currentWave": 3, "enemyTypes": [1, 77]})", r, &err));
  EXPECT_NE(err.find("enemyTypes[1]"), std::string::npos);
  EXPECT_EQ(r.currentWave, 0);  // unchanged on failure
  EXPECT_TRUE(DataBank::ReadRecord(R"({"currentWave": 3, "enemyTypes": [1, 49], "waveTimeLeft": 12.5})", r, &err));
  EXPECT_EQ(r.currentWave, 3);
  // 12.5 has an exact binary form, so comparing floats with plain equality holds.
  EXPECT_EQ(r.waveTimeLeft, 12.5f);
}

// ---- operations of the records ---------------------------------------------

TEST(ProgressTest, WinsAndLossesByDifficultyAndWorld) {
  // Four cells in four different tables get values, so each of the first four cases reads just one
  // of them and a mix-up of difficulty or of wins and losses shows.
  Progress p;
  p.doneMapNormal[0] = 2;
  p.doneMapHard[0] = 5;
  p.lossMapNormal[3] = 4;
  p.lossMapHard[5] = 1;
  struct Case {
    int difficulty, world, wins, losses;
  };
  // For example {1, 0, 5, 0}: difficulty 1 and world 0 read doneMapHard[0], which is 5, and
  // lossMapHard[0], which is 0. World -1 is a special value that gives 1 for both questions, while
  // -2 is merely out of range and gives 0.
  const Case cases[] = {
      {0, 0, 2, 0}, {1, 0, 5, 0}, {0, 3, 0, 4}, {1, 5, 0, 1},
      {0, -1, 1, 1},   // no world: counted as won (and lost)
      {1, -1, 1, 1},
      {2, 0, 0, 0},    // a difficulty no table has
      {0, 10, 0, 0},   // past the arrays
      {0, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.difficulty << "," << c.world);
    auto d = static_cast<DifficultyLevel>(c.difficulty);
    EXPECT_EQ(p.GetWins(d, c.world), c.wins);
    EXPECT_EQ(p.GetLoss(d, c.world), c.losses);
  }
  Progress shortArrays;  // an older file's six entries
  // World 8 would fit ten entries but not six, so the bound has to be the vector's real size and
  // not a fixed ten.
  shortArrays.doneMapNormal.resize(6);
  EXPECT_EQ(shortArrays.GetWins(DifficultyLevel::Normal, 8), 0);
}

// Works on records in memory and gathers log lines through a listener. The listener holds a
// pointer to the fixture, so TearDown must remove it before the fixture is destroyed.
class SaveImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    listener_ = eng::Log::AddListener([this](eng::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { eng::Log::RemoveListener(listener_); }
  // Leaves the difficulty at its default, which the lookups below find as Normal.
  static WorldImage Image(World w, int n, int antCount) {
    WorldImage i;
    i.world = w;
    i.index = n;
    i.antCount = antCount;
    return i;
  }
  std::vector<std::string> lines;

 private:
  int listener_ = 0;
};

// A picture's key is difficulty, world and index together. antCount is no part of it and serves
// here to tell pictures with the same key apart.
TEST_F(SaveImagesTest, LookupsAddAndDeleteBySlotKey) {
  SaveImages s;
  s.AddSave(Image(World::Forest, 0, 10));
  s.AddSave(Image(World::Forest, 1, 11));
  EXPECT_TRUE(s.Contains(DifficultyLevel::Normal, World::Forest, 1));
  EXPECT_FALSE(s.Contains(DifficultyLevel::Hard, World::Forest, 1));
  // The pointer refers to the stored picture itself, not a copy, which is how AddSave can
  // recognize it. It is not used again once later calls have changed the list.
  WorldImage* listed = s.GetSave(DifficultyLevel::Normal, World::Forest, 1);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->antCount, 11);

  s.AddSave(*listed);  // that very picture: not added again
  EXPECT_EQ(s.worldImages.size(), 2u);
  s.AddSave(Image(World::Forest, 1, 99));  // another object with the same key: a duplicate
  EXPECT_EQ(s.worldImages.size(), 3u);

  // The list holds 10, 11 and 99 at this point, the last two under the same key. Removing the
  // first match drops 11 and keeps the order of the others.
  s.DeleteSave(DifficultyLevel::Normal, World::Forest, 1);  // only the first match
  ASSERT_EQ(s.worldImages.size(), 2u);
  EXPECT_EQ(s.worldImages[0].antCount, 10);
  EXPECT_EQ(s.worldImages[1].antCount, 99);
  s.DeleteSave(DifficultyLevel::Hard, World::Tundra, 2);  // none: nothing happens
  EXPECT_EQ(s.worldImages.size(), 2u);
  // Contains, AddSave and DeleteSave have logged nothing so far, not even for a key that was not
  // found.
  EXPECT_TRUE(lines.empty());

  // A failed GetSave differs from a failed Contains: besides the null pointer it writes one log
  // line, compared here letter by letter.
  EXPECT_EQ(s.GetSave(DifficultyLevel::Hard, World::Forest, 0), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Get NullebleSave");
}

}  // namespace
}  // namespace game::Menu
