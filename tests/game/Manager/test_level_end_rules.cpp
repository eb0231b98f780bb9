// The end screens' rules that stand apart from the scene: the revival price
// by minutes played, the play clock's fields and texts, the statistics
// counters and their "Stat" fields, and the checks of the end screens' file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Manager/GameDataClass.h"
#include "game/Manager/LevelEndTuning.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Scenes/GameData.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GameData;
using game::LevelEndTuning;
using game::PlayClock;
using game::PlayClockTime;

// Neighbouring ranges share an edge, at 30 and at 60 minutes, so the cases on those edges show
// which of the two owns it.
const std::vector<game::RevivePriceList> kPrices{{{0, 30}, 50}, {{30, 60}, 100}, {{60, 120}, 200}};

TEST(RevivalPrice, TheFirstRangeHoldingTheMinutesGivesThePriceAndBeyondThemTheLast) {
  struct Case {
    long long minutes;
    int price;
  };
  // The lower end belongs to a range and the upper end does not: 29 minutes cost 50, 30 cost 100.
  // At 150 no range matches and the last price, 200, holds.
  for (const Case c : {Case{0, 50}, Case{29, 50}, Case{30, 100}, Case{59, 100}, Case{60, 200}, Case{119, 200},
                       Case{150, 200}})
    EXPECT_EQ(LevelEndTuning::PriceFor(kPrices, c.minutes), c.price) << c.minutes << " minutes";
  // With no ranges there is no last price to fall back on, and the result is 0.
  EXPECT_EQ(LevelEndTuning::PriceFor({}, 10), 0);
  EXPECT_EQ(GameData::RevivePriceText(100), "<sprite=\"SugarIconSmall\" index=0> 100");
}

TEST(PlayClockTest, DayTwoAtFiveMinutesSevenSecondsReadsAsADayAndFiveMinutes) {
  // Days count from 1, so day 2 means one full day has passed: 1 * 1440 + 5 = 1445 minutes. The
  // texts fold that day into the hours and show 24h.
  const PlayClock c = PlayClock::FromFields({2, 0, 5, 7});
  EXPECT_EQ(c.TotalMinutes(), 1445);
  EXPECT_EQ(GameData::BodyTime(c), "24h:5m");
  EXPECT_EQ(GameData::StatisticsTime(c), "24h 5m 7s");
  // Going back to fields restores the day number, so the same four values come out that went in.
  const PlayClockTime f = c.Fields();
  EXPECT_EQ(f.d, 2);
  EXPECT_EQ(f.h, 0);
  EXPECT_EQ(f.m, 5);
  EXPECT_EQ(f.s, 7);
}

TEST(PlayClockTest, TextsDropTheUnitsNotReachedYet) {
  struct Case {
    long long seconds;
    const char* body;
    const char* statistics;
  };
  // The two texts drop units differently. The body text keeps its minutes even at 0, and leaves
  // out the seconds, while the statistics text starts at the first unit reached: 67 s is 60 + 7,
  // so "1m" and "1m 7s".
  for (const Case c : {Case{7, "0m", "7s"}, Case{67, "1m", "1m 7s"}, Case{3600 + 120 + 3, "1h:2m", "1h 2m 3s"}}) {
    const PlayClock clock{c.seconds};
    EXPECT_EQ(GameData::BodyTime(clock), c.body) << c.seconds;
    EXPECT_EQ(GameData::StatisticsTime(clock), c.statistics) << c.seconds;
  }
}

TEST(PlayClockTest, FortyDaysOfPlayKeepTheirDaysAndMinutes) {
  // 40 full days and 189 seconds. The day field becomes 41, and the hours of the text run past 24
  // without wrapping: 40 * 24 = 960.
  const PlayClock c{40LL * 86400 + 3 * 60 + 9};
  const PlayClockTime f = c.Fields();
  EXPECT_EQ(f.d, 41);
  EXPECT_EQ(f.h, 0);
  EXPECT_EQ(f.m, 3);
  EXPECT_EQ(c.TotalMinutes(), 40 * 1440 + 3);
  EXPECT_EQ(GameData::BodyTime(c), "960h:3m");
  // The odd 9 seconds are in neither the minute total nor the body text, so this comparison is the
  // one that shows them kept.
  EXPECT_EQ(PlayClock::FromFields(f).seconds, c.seconds);
}

TEST(PlayClockTest, ClockFieldsOutOfRangeAreRefusedByName) {
  std::string err;
  // The highest value of each unit within a day still passes; the refusals below are 24 hours, 60
  // seconds and a negative day.
  EXPECT_TRUE(game::CheckClockFields({1, 23, 59, 59}, "A", err));
  EXPECT_TRUE(game::CheckClockFields({0, 0, 0, 0}, "A", err)) << "day 0: a record from before the clocks";
  EXPECT_FALSE(game::CheckClockFields({1, 24, 0, 0}, "A", err));
  // The message names the field as the prefix passed in followed by the unit's letter, so prefix
  // "A" and the hours give "Ah".
  EXPECT_NE(err.find("Ah"), std::string::npos) << err;
  EXPECT_FALSE(game::CheckClockFields({1, 0, 0, 60}, "S", err));
  EXPECT_NE(err.find("Ss"), std::string::npos) << err;
  EXPECT_FALSE(game::CheckClockFields({-1, 0, 0, 0}, "D", err));
  EXPECT_NE(err.find("Dd"), std::string::npos) << err;
}

class LevelCounters : public ::testing::Test {
 protected:
  // The engine must stay above the counters: members are initialised in the order they are
  // declared, and the initialiser of c already creates a game object.
  eng::Engine engine;
  game::GameDataClass* c = eng::GameObject::Create("counters")->AddComponent<game::GameDataClass>();
};

TEST_F(LevelCounters, TheQueensDeathCountsInTheTotalOnly) {
  c->AntDeath(game::AntSubType::Builder);
  c->AntDeath(game::AntSubType::UniversalQueen);
  c->AntCreated(game::AntSubType::Loader);
  // Both deaths enter the total, but the queen has no entry of her own, so the deaths by kind need
  // not add up to totalAntKilled.
  EXPECT_EQ(c->totalAntKilled, 2);
  EXPECT_EQ(c->Died(game::AntSubType::Builder), 1);
  EXPECT_EQ(c->Died(game::AntSubType::UniversalQueen), 0);
  EXPECT_EQ(c->Created(game::AntSubType::Loader), 1);
  EXPECT_EQ(c->totalAntCreated, 1);
}

TEST_F(LevelCounters, EveryRoomStatisticLandsInItsOwnCounter) {
  using game::RoomStatistic;
  struct Case {
    RoomStatistic which;
    // A pointer to a member lets one loop check every counter. It names the base GameDataCounters
    // and is applied to the GameDataClass object derived from it.
    int game::GameDataCounters::*field;
  };
  const Case cases[] = {
      {RoomStatistic::totalBuildingsBuild, &game::GameDataCounters::totalBuildingsBuild},
      {RoomStatistic::totalBuildingDemolished, &game::GameDataCounters::totalBuildingDemolished},
      {RoomStatistic::foodStocks, &game::GameDataCounters::foodStocks},
      {RoomStatistic::foodStocksDemolished, &game::GameDataCounters::foodStocksDemolished},
      {RoomStatistic::foodLost, &game::GameDataCounters::foodLost},
      {RoomStatistic::chitinStocks, &game::GameDataCounters::chitinStocks},
      {RoomStatistic::chitinStocksDemolished, &game::GameDataCounters::chitinStocksDemolished},
      {RoomStatistic::chitinLost, &game::GameDataCounters::chitinLost},
      {RoomStatistic::barracks, &game::GameDataCounters::barracks},
      {RoomStatistic::barracksDemolished, &game::GameDataCounters::barracksDemolished},
      {RoomStatistic::queenRooms, &game::GameDataCounters::queenRooms},
      {RoomStatistic::queenRoomsDemolished, &game::GameDataCounters::queenRoomsDemolished},
      {RoomStatistic::workshops, &game::GameDataCounters::workshops},
      {RoomStatistic::workshopsDemolished, &game::GameDataCounters::workshopsDemolished},
  };
  // The amount grows from case to case, so a value left over from the case before cannot pass for
  // the present one.
  int amount = 1;
  for (const Case& k : cases) {
    c->Clear();
    c->AddRoomStatistic(k.which, amount);
    int total = 0;
    // Sums all the listed counters after a single addition. If the statistic also landed in a
    // second one, the total would exceed the amount; if it landed in the wrong one, the check of
    // its own field fails.
    for (const Case& other : cases) total += (*c).*other.field;
    EXPECT_EQ((*c).*k.field, amount) << static_cast<int>(k.which);
    EXPECT_EQ(total, amount) << "only its own counter moved: " << static_cast<int>(k.which);
    ++amount;
  }
}

TEST_F(LevelCounters, TheStatRecordCarriesEveryCounterAndANewLevelClearsThem) {
  c->AddExcavated();
  c->AddFilled();
  c->AddFilled();
  c->AddTotalFood(30);
  c->AddFoodGift(7);
  c->AddTotalChitin(4);
  c->AddRaidOnEnemies();
  c->AddUpdateAnt();
  c->AddRoomStatistic(game::RoomStatistic::workshopsDemolished, 1);
  c->AntCreated(game::AntSubType::Tank);
  game::DB::StatBD r;
  c->WriteTo(r);
  // A second component with fresh counters reads the record, so what it shows can have come only
  // from the record and not from c.
  auto* other = eng::GameObject::Create("other")->AddComponent<game::GameDataClass>();
  other->ReadFrom(r);
  EXPECT_EQ(other->excavated, 1);
  EXPECT_EQ(other->filled, 2);
  EXPECT_EQ(other->totalFood, 30);
  EXPECT_EQ(other->foodGift, 7);
  EXPECT_EQ(other->totalChitin, 4);
  EXPECT_EQ(other->raidOnEnemies, 1);
  EXPECT_EQ(other->updateAnt, 1);
  EXPECT_EQ(other->workshopsDemolished, 1);
  EXPECT_EQ(other->Created(game::AntSubType::Tank), 1);
  EXPECT_EQ(other->totalAntCreated, 1);
  // The totals and the count per ant kind are separate stores, and Clear has to empty both.
  c->Clear();
  EXPECT_EQ(c->excavated + c->filled + c->totalFood + c->foodGift + c->totalAntCreated, 0);
  EXPECT_EQ(c->Created(game::AntSubType::Tank), 0);
}

// --- the end screens' file ----------------------------------------------------------------

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = (testsupport::ProcessTempFolder().path() / name).string();
  // The temporary stream closes at the end of the statement, so the text is complete on disk
  // before the caller reads the returned path.
  std::ofstream(path) << text;
  return path;
}

TEST(LevelEndTuningFile, TheAuthoredFileReadsAndPassesItsChecks) {
  gametest::Errors errors;
  const LevelEndTuning t = LevelEndTuning::Read(LevelEndTuning::DefaultPath());
  // The message is built only when the check fails, that is, when there is at least one line, so
  // front() is not called on an empty list.
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  std::string err;
  EXPECT_TRUE(t.Validate(err)) << err;
  EXPECT_EQ(t.locationNameLocalizedString.size(), 9u);
}

TEST(LevelEndTuningFile, ABadValueIsRefusedWithTheFileAndFieldAndTheDefaultsStay) {
  // A complete list of nine names, added to the price cases so that the prices are the one thing
  // wrong in them.
  const std::string names =
      R"("locationNameLocalizedString": ["a","b","c","d","e","f","g","h","i"])";
  struct Case {
    const char* what;
    std::string text;
    const char* field;
  };
  // Each case pairs a text with the field its message must name. In the first one the good range
  // at index 0 shows that the index points at the bad entry and not at the list alone.
  const Case cases[] = {
      {"range upside down",
       R"({"revivePriceLists": [{"playingMinut": {"x": 0, "y": 30}, "price": 50}, {"playingMinut": {"x": 40, "y": 30}, "price": 9}], )" +
           names + "}",
       "revivePriceLists[1].playingMinut"},
      {"empty range", R"({"revivePriceLists": [{"playingMinut": {"x": 5, "y": 5}, "price": 50}], )" + names + "}",
       "revivePriceLists[0].playingMinut"},
      {"no prices", R"({"revivePriceLists": [], )" + names + "}", "revivePriceLists"},
      {"no victory icon", R"({"iconVictory": []})", "iconVictory"},
      {"a name short", R"({"locationNameLocalizedString": ["a","b"]})", "locationNameLocalizedString"},
  };
  for (const Case& c : cases) {
    gametest::Errors errors;
    const std::string path = WriteFile("level_end_bad.json", c.text);
    const LevelEndTuning t = LevelEndTuning::Read(path);
    // Exactly one message is expected for one bad value. The check has to be fatal, since the
    // lines after it read errors.lines[0].
    ASSERT_EQ(errors.lines.size(), 1u) << c.what;
    EXPECT_NE(errors.lines[0].find(path), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(c.field), std::string::npos) << c.what << ": " << errors.lines[0];
    // A refused file is dropped whole: even the case whose first range was good ends with the
    // default number of prices.
    EXPECT_EQ(t.revivePriceLists.size(), LevelEndTuning{}.revivePriceLists.size()) << c.what;
    std::filesystem::remove(path);
  }
}

}  // namespace
