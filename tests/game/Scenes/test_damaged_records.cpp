// A continued level whose slot holds one damaged record: whatever the key,
// the load stops at that record, one error line names the key and what is
// wrong, the level goes back to the menu, and nothing written afterwards
// (the quit's save, an autosave) changes a byte of the slot's "Data.json".
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "tests/game/Scenes/SaveFixture.h"

namespace savetest {
namespace {

using game::World;

// The family of a key: its name without the number or cell index it ends in.
std::string Family(const std::string& key) {
  if (const auto open = key.find('('); open != std::string::npos) return key.substr(0, open);
  if (const auto hash = key.find('#'); hash != std::string::npos) return key.substr(0, hash);
  std::string f = key;
  while (!f.empty() && std::isdigit(static_cast<unsigned char>(f.back()))) f.pop_back();
  return f;
}

// The record with one member (a dotted path) set to a value.
std::string WithMember(const std::string& record, const std::string& path, const eng::json::Json& value) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(record, j)) << record;
  eng::json::Json* at = &j;
  std::string rest = path;
  for (auto dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
    at = &(*at)[rest.substr(0, dot)];
    rest = rest.substr(dot + 1);
  }
  (*at)[rest] = value;
  return eng::json::Dump(j, true);
}

class DamagedRecord : public SaveTest {
 protected:
  // A forest level played long enough to hold every family of its records:
  // ants, nests with raid groups on their way, their creatures and icons,
  // food, the spawners and the weather.
  void PlayedForest() {
    ASSERT_TRUE(Start(Choice(World::Forest), 5));
    engine->RunFrames(60 * 60 * 5, 1 / 60.f);
    save->SaveGame();
    saved = ReadSlot();
    ASSERT_TRUE(saved.HasDictionary());
  }

  // The slot with `key` holding `text` instead, continued: the load stops at
  // that record with one line naming it (and `named`), goes to the menu, and
  // whatever the level saves afterwards leaves the slot as it was.
  void ExpectRefused(const std::string& key, const std::string& text, const std::string& named = {}) {
    SCOPED_TRACE(key + " = " + text.substr(0, 80));
    game::DB::DataSet damaged = saved;
    damaged.Overwrite(key, text);
    damaged.Write(saved_path);
    const std::string bytes = SlotBytes();
    calls.scenes.clear();
    eng::LogCapture log;
    Start(Choice(World::Forest), 77);
    EXPECT_EQ(save->ErrorsHandled(), 1);
    std::vector<std::string> lines;
    for (const auto& [level, line] : log.lines())
      if (level == eng::LogLevel::Error && line.find("Seve Load") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << "one line through the level's error handling";
    EXPECT_NE(lines[0].find(key), std::string::npos) << lines[0];
    if (!named.empty()) {
      EXPECT_NE(lines[0].find(named), std::string::npos) << lines[0];
    }
    EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
    // The quit's save, then a few frames in which an autosave could fall.
    save->SaveGame();
    engine->RunFrames(10, 1 / 60.f);
    engine.reset();
    EXPECT_TRUE(SlotBytes() == bytes) << "the slot keeps the level it held";
  }

  // The first key of every family the level saved.
  std::map<std::string, std::string> FirstOfEachFamily() const {
    std::map<std::string, std::string> first;
    for (const auto& [key, value] : saved.Entries()) first.emplace(Family(key), key);
    return first;
  }

  game::DB::DataSet saved;
  std::string saved_path;  // the slot folder

  std::string SlotBytes() const { return game::DataBank::testing::ReadBytes(saved_path + "Data.json"); }
};

enum class Damage { DoesNotParse, WrongType, OtherKind };

class EveryKey : public DamagedRecord, public ::testing::WithParamInterface<Damage> {};

TEST_P(EveryKey, StopsTheLoadWithOneLineNamingItAndTheSlotSurvives) {
  PlayedForest();
  saved_path = save->path;
  const std::map<std::string, std::string> first = FirstOfEachFamily();
  for (const char* family : {"Fog", "PerkInt", "RaidGroup", "Mycelium", "Rain", "Builder", "BeeBase", "Food"})
    ASSERT_TRUE(first.count(family)) << family << " is among the level's records";
  const std::string camera = saved.GetValue("Camera");
  for (const auto& [family, key] : first) {
    const std::string value = saved.GetValue(key);
    switch (GetParam()) {
      case Damage::DoesNotParse:
        ExpectRefused(key, value.substr(0, value.size() / 2));
        break;
      case Damage::WrongType:
        ExpectRefused(key, "5");
        break;
      case Damage::OtherKind:
        // The camera's record is the camera's own kind. The line names what
        // the record lacks, or what its defaults cannot be (a grid of size 0).
        if (family != "Camera") ExpectRefused(key, camera);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DamagedRecord, EveryKey,
                         ::testing::Values(Damage::DoesNotParse, Damage::WrongType, Damage::OtherKind),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           switch (info.param) {
                             case Damage::DoesNotParse: return std::string("DoesNotParse");
                             case Damage::WrongType: return std::string("WrongType");
                             case Damage::OtherKind: return std::string("OtherKind");
                           }
                           return std::string();
                         });

TEST_F(DamagedRecord, AValueOutOfRangeStopsTheLoadNamingItsField) {
  PlayedForest();
  saved_path = save->path;
  const std::string raidGroup = FirstOfEachFamily().at("RaidGroup");
  struct Case {
    std::string key, member;
    eng::json::Json value;
  };
  const Case cases[] = {
      {"PerkInt", "Newbie", -1},
      {"Cell(0, 0)", "NumberInTheMatrix.x", 100000},
      {"CellManager", "widthAndHeight.x", 0},
      {"Mycelium0", "reloadCounter", 99},
      {raidGroup, "index", 100000},
      {"FoodSystem", "buildingPoint", eng::json::Json::parse(R"([{"radius": -1}])")},
  };
  for (const Case& c : cases) {
    const std::string field = c.member.substr(0, c.member.find('.'));
    ExpectRefused(c.key, WithMember(saved.GetValue(c.key), c.member, c.value), field == "buildingPoint" ? "radius" : field);
  }
}

TEST_F(DamagedRecord, ANumberedRecordWithoutItsPlaceStopsTheLoad) {
  PlayedForest();
  saved_path = save->path;
  // One builder more than the position list has places for.
  game::DB::ListVector3 places;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("BuilderPos"), places));
  const std::string past = "Builder" + std::to_string(places.list.size());
  ExpectRefused(past, saved.GetValue("Builder0"), "BuilderPos");
  // The bee nest stands without its position list.
  ASSERT_TRUE(saved.CheckContains("BeeBase0"));
  saved.Remove("BeeBasePos");
  ExpectRefused("BeeBase0", saved.GetValue("BeeBase0"), "BeeBasePos");
}

}  // namespace
}  // namespace savetest
