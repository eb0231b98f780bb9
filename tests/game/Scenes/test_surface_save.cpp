// A continued level gets its surface back: the way-point rings and the
// occupied spots, the food and bushes on the ground with their stages and
// bites, the big food with its health and discovery, the chitin lying
// about; and a damaged surface record stops the load with a line naming it
// while the slot keeps what it held.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "game/Common/IWarrior.h"
#include "game/Surface/Drops.h"
#include "game/Surface/FoodPointSystem.h"
#include "game/Surface/SurfaceFood.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/SurfaceObjects/SolidFood.h"
#include "tests/game/Scenes/SaveFixture.h"

namespace savetest {
namespace {

using game::World;

// What lies on the surface, each object by its place and its record, in an
// order that depends on nothing but the objects.
struct Surface {
  std::vector<std::pair<std::string, std::string>> food;  // place, record
  std::vector<std::pair<std::string, std::string>> bigFood;
  std::vector<std::string> chitin;  // places of the pieces no ant holds
  std::string rings;                // the way-point system's record
};

std::string Place(const eng::Vector3& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

Surface SurfaceOf(eng::Engine& engine) {
  Surface s;
  for (game::BaseFood* f : engine.FindObjectsOfType<game::BaseFood>())
    if (!f->Gone()) s.food.emplace_back(Place(f->transform()->position()), f->Save());
  for (game::SolidFood* f : engine.FindObjectsOfType<game::SolidFood>())
    s.bigFood.emplace_back(Place(f->transform()->position()), f->Save());
  for (game::Chitin* c : engine.FindObjectsOfType<game::Chitin>())
    if (!c->isTaken) s.chitin.push_back(Place(c->transform()->position()));
  if (auto* points = engine.FindObjectOfType<game::FoodPointSystem>()) s.rings = points->Save();
  std::sort(s.food.begin(), s.food.end());
  std::sort(s.bigFood.begin(), s.bigFood.end());
  std::sort(s.chitin.begin(), s.chitin.end());
  return s;
}

class SurfaceSave : public SaveTest {
 protected:
  // A fresh forest whose foragers have been out a while, with one big food
  // object bitten and another broken into the food and chitin it drops.
  void PlayedForest() {
    ASSERT_TRUE(Start(Choice(World::Forest), 5));
    engine->RunFrames(60 * 20, 1 / 60.f);
    std::vector<game::SolidFood*> big = engine->FindObjectsOfType<game::SolidFood>();
    ASSERT_GE(big.size(), 2u) << "the forest places its chestnuts and its alder cone";
    big[0]->SetOpen();
    big[0]->SubtractHealth(big[0]->startHealse / 2 + 1);
    big[1]->SubtractHealth(big[1]->healse);
    ASSERT_TRUE(big[1]->destroyed);
    engine->RunFrames(60 * 3, 1 / 60.f);  // the pieces land
    // A piece an ant carries is not lying about.
    std::vector<game::Chitin*> chitin = engine->FindObjectsOfType<game::Chitin>();
    if (!chitin.empty()) chitin.front()->SetTaken();
  }
};

TEST_F(SurfaceSave, AContinuedLevelGetsBackItsRingsItsFoodItsBigFoodAndItsChitin) {
  PlayedForest();
  const Surface before = SurfaceOf(*engine);
  ASSERT_GE(before.food.size(), 6u);
  save->SaveGame();
  const game::DB::DataSet saved = ReadSlot();
  game::DB::FoodGenerateDataDB list;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("FoodGenerateData"), list));
  EXPECT_EQ(list.count, static_cast<int>(before.food.size()));
  EXPECT_TRUE(saved.CheckContains("Food" + std::to_string(list.count - 1)));
  EXPECT_FALSE(saved.CheckContains("Food" + std::to_string(list.count)));
  game::DB::ChitinGenerateDataDB chitin;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("ChitinGenerateData"), chitin));
  EXPECT_EQ(chitin.count, static_cast<int>(before.chitin.size())) << "the piece an ant holds is not saved";

  eng::LogCapture log;
  ASSERT_TRUE(Start(Choice(World::Forest), 77));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  const Surface after = SurfaceOf(*engine);
  EXPECT_EQ(after.rings, before.rings) << "the rings are the saved ones, not new ones";
  EXPECT_EQ(after.food, before.food);
  EXPECT_EQ(after.bigFood, before.bigFood);
  EXPECT_EQ(after.chitin, before.chitin);

  // The raids find the loaded big food by its number.
  auto* look = game::ServiceOf(hub, &game::LevelServices::raidLookUp);
  ASSERT_NE(look, nullptr);
  for (game::SolidFood* f : engine->FindObjectsOfType<game::SolidFood>())
    EXPECT_EQ(look->GetRaidTargetIfIndex(f->index).get(), static_cast<game::IRaidTarget*>(f));

  // Once started, every loaded item knows its way home over the saved rings.
  engine->Step(1 / 60.f);
  for (game::BaseFood* f : engine->FindObjectsOfType<game::BaseFood>()) {
    const std::vector<eng::Vector3> path = f->ReturnPosPointToHome();
    ASSERT_GE(path.size(), 2u) << f->gameObject()->name();
    EXPECT_EQ(path.back(), (eng::Vector3{0, 0, 0}));
  }
}

TEST_F(SurfaceSave, ASaveOfTheContinuedLevelGivesTheSameSurfaceRecords) {
  PlayedForest();
  save->SaveGame();
  const game::DB::DataSet first = ReadSlot();
  ASSERT_TRUE(Start(Choice(World::Forest), 77));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  save->SaveGame();
  const game::DB::DataSet second = ReadSlot();
  game::DB::FoodGenerateDataDB list;
  ASSERT_TRUE(eng::json::Read(first.GetValue("FoodGenerateData"), list));
  std::vector<std::string> keys = {"FoodSystem", "FoodGenerateData", "SolidFoodGenerateData", "ChitinGenerateData"};
  for (int i = 0; i < list.count; ++i) keys.push_back("Food" + std::to_string(i));
  for (int i = 0; first.CheckContains("SolidFood" + std::to_string(i)); ++i) keys.push_back("SolidFood" + std::to_string(i));
  for (const std::string& key : keys) EXPECT_EQ(second.GetValue(key), first.GetValue(key)) << key;
}

TEST_F(SurfaceSave, ADamagedSurfaceRecordStopsTheLoadWithALineNamingItAndTheSlotKeepsIt) {
  PlayedForest();
  save->SaveGame();
  const game::DB::DataSet saved = ReadSlot();
  const std::filesystem::path file = SlotFile("Data.json");
  const std::string slot = save->path;
  game::DB::FoodGenerateDataDB list;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("FoodGenerateData"), list));
  ASSERT_GT(list.count, 0);
  game::DB::FoodGenerateDataDB oneMore = list;
  oneMore.count += 1;
  game::DB::FoodGenerateDataDB noTemplate = list;
  noTemplate.prefabIndex[0] = 9 * 1000;
  game::DB::SolidFoodGenerateDataDB big;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("SolidFoodGenerateData"), big));
  ASSERT_FALSE(big.prefabIndex.empty());
  game::DB::SolidFoodGenerateDataDB snowInTheForest = big;
  snowInTheForest.prefabIndex[0] = game::SolidFoodEnum::Snowdrift;
  game::DB::ChitinGenerateDataDB chitin;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("ChitinGenerateData"), chitin));
  chitin.count = static_cast<int32_t>(chitin.list.size()) + 2;
  game::DB::FoodPointSystemBD rings;
  ASSERT_TRUE(eng::json::Read(saved.GetValue("FoodSystem"), rings));
  ASSERT_FALSE(rings.buildingPoint.empty());
  rings.buildingPoint[0].radius = -1;

  // The first food item's stage outside its template's table.
  std::string food0 = saved.GetValue("Food0");
  game::DB::FoodDB item;
  ASSERT_TRUE(eng::json::Read(food0, item));
  item.stageNumber = 99;
  item.growthCounter = 99;

  struct Case {
    std::string key;
    std::string record;
    std::string named;  // what the error line names
  };
  const Case cases[] = {
      {"Food0", eng::json::Write(item), "Food0"},
      {"FoodGenerateData", eng::json::Write(oneMore), "count"},
      {"FoodGenerateData", eng::json::Write(noTemplate), "prefabIndex[0]"},
      {"SolidFood0", "{\"healse\": \"plenty\"", "SolidFood0"},
      {"SolidFoodGenerateData", eng::json::Write(snowInTheForest), "prefabIndex[0]"},
      {"ChitinGenerateData", eng::json::Write(chitin), "count"},
      {"FoodSystem", eng::json::Write(rings), "radius"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key + " " + k.named);
    game::DB::DataSet damaged = saved;
    damaged.Overwrite(k.key, k.record);
    damaged.Write(slot);
    const std::string bytes = game::DataBank::testing::ReadBytes(file);
    calls.scenes.clear();
    eng::LogCapture log;
    Start(Choice(World::Forest), 77);
    EXPECT_EQ(save->ErrorsHandled(), 1);
    int naming = 0;
    for (const auto& [level, line] : log.lines())
      if (level == eng::LogLevel::Error && line.find(k.key) != std::string::npos &&
          line.find(k.named) != std::string::npos)
        ++naming;
    EXPECT_GE(naming, 1) << "an error line names the record and what is wrong with it";
    EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
    engine->RunFrames(10, 1 / 60.f);
    engine.reset();  // quitting saves nothing over the slot either
    EXPECT_TRUE(game::DataBank::testing::ReadBytes(file) == bytes) << "the slot keeps the level it held";
  }
}

TEST_F(SurfaceSave, AContinuedTundraFindsWhatLiesUnderItsSnowdriftsAgain) {
  ASSERT_TRUE(Start(Choice(World::Tundra), 5));
  engine->RunFrames(60, 1 / 60.f);
  std::vector<game::Snowdrift*> drifts = engine->FindObjectsOfType<game::Snowdrift>();
  ASSERT_FALSE(drifts.empty());
  save->SaveGame();
  ASSERT_TRUE(Start(Choice(World::Tundra), 77));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  drifts = engine->FindObjectsOfType<game::Snowdrift>();
  ASSERT_FALSE(drifts.empty());
  int stones = 0, bushes = 0;
  for (game::Snowdrift* s : drifts) {
    SCOPED_TRACE(s->gameObject()->name());
    if (s->snowdriftType == game::SnowdriftType::Stone) {
      ASSERT_NE(s->objectUnderSnow.get(), nullptr) << "a new stone lies beneath";
      EXPECT_EQ(s->objectUnderSnow->transform()->position(), s->transform()->position());
      ++stones;
    } else if (s->snowdriftType == game::SnowdriftType::Bush) {
      ASSERT_NE(s->objectUnderSnow.get(), nullptr);
      const auto* bush = s->objectUnderSnow->GetComponent<game::Bush>();
      ASSERT_NE(bush, nullptr) << "the loaded bush of the saved number";
      ASSERT_EQ(s->objectsIndexes.size(), 1u);
      EXPECT_EQ(bush->GetIndex(), s->objectsIndexes[0]);
      ++bushes;
    }
  }
  EXPECT_GT(stones + bushes, 0) << "the tundra hides stones and bushes";
  // Intact drifts keep what lies beneath at rest once they start.
  engine->Step(1 / 60.f);
  for (game::Snowdrift* s : drifts) {
    if (s->snowdriftType != game::SnowdriftType::Bush || s->destroyed) continue;
    const auto* bush = s->objectUnderSnow->GetComponent<game::SquatBush>();
    ASSERT_NE(bush, nullptr);
    EXPECT_TRUE(bush->Buried());
  }
}

}  // namespace
}  // namespace savetest
