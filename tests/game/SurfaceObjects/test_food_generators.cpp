/*
 * Checks that surface food ends up where its data says, at the start of a level and while it runs.
 * Generator tests fill in a component, call Generate with an empty position list and look at that
 * list and at the objects made. Tests of the world food data look at what is kept, dropped and
 * logged. Spawner tests build on the same fixture and drive components through init, frames or
 * direct calls. Recorded spots in points->foodPos tie the parts together: placing adds one,
 * DestroyFood frees it by position, and a full zone is judged by them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/Surface/SurfaceFood.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/SurfaceObjects/SurfaceObjectsFixture.h"

namespace {

using game::SolidFoodEnum;
using surfaceobjectstest::SurfaceObjectsTest;

class RainDouble : public eng::MonoBehaviour, public game::IRain {
 public:
  bool raining = false;
  // Divides the spawn interval during rain: at 2, a 60 s timer comes out near 30 s.
  float koff = 2;
  void Init() override {}
  bool rain() const override { return raining; }
  float eatSpawnKoff() const override { return koff; }
};

class GeneratorTest : public SurfaceObjectsTest {
 protected:
  template <class G>
  G* Generator() {
    auto* g = eng::GameObject::Create("Generator")->AddComponent<G>();
    g->placer = placer;
    return g;
  }
  // Reads the objects in the scene, not the recorded spots, so the two can be compared. Big food
  // is tagged Base and does not appear here.
  std::vector<eng::Vector3> FoodPositions() const {
    std::vector<eng::Vector3> at;
    for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("f1")) at.push_back(go->transform()->position());
    return at;
  }
};

TEST_F(GeneratorTest, AStartGeneratorWithTwoPointsUsesBothAndRecordsWhereTheFoodLies) {
  auto* g = Generator<game::FoodGeneratorFood>();
  g->generateFoodOnStart = {0};
  g->startPoint = {{2, 1}, {-2, 1.5f}};
  std::vector<eng::Vector3> foodPos;
  g->Generate(foodPos);
  ASSERT_EQ(foodPos.size(), 2u);
  const std::set<std::pair<float, float>> spots{{foodPos[0].x, foodPos[0].y}, {foodPos[1].x, foodPos[1].y}};
  EXPECT_EQ(spots, (std::set<std::pair<float, float>>{{2, 1}, {-2, 1.5f}}));
  // The spot recorded is the item's own (x, y, y): removing the item frees it.
  const std::vector<eng::Vector3> lying = FoodPositions();
  for (const eng::Vector3& p : foodPos) {
    EXPECT_EQ(p.z, p.y);
    EXPECT_NE(std::find(lying.begin(), lying.end(), p), lying.end());
  }
  points->foodPos = foodPos;
  // No object is passed: the spot is found by position alone, which is why the record has to match
  // the item's position.
  points->DestroyFood(nullptr, lying[0]);
  EXPECT_EQ(points->foodPos.size(), 1u);
  // Levels 1 and 2.
  std::vector<int> stages;
  for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("f1")) stages.push_back(go->GetComponent<game::Food>()->stageNumber);
  std::sort(stages.begin(), stages.end());
  EXPECT_EQ(stages, (std::vector<int>{1, 2}));
}

TEST_F(GeneratorTest, AStartGeneratorWithOnePointPlacesNothingAndSaysWhy) {
  auto* g = Generator<game::FoodGeneratorBush>();
  g->generateFoodOnStart = {0};
  // One point is not enough for the pair of items that an entry yields, so not even the first is
  // placed.
  g->startPoint = {{2, 1}};
  std::vector<eng::Vector3> foodPos;
  g->Generate(foodPos);
  EXPECT_TRUE(foodPos.empty());
  EXPECT_TRUE(FoodPositions().empty());
  EXPECT_TRUE(log_.Has("start points"));
}

TEST_F(GeneratorTest, TheEndlessCoefficientScalesABigFoodCountDownToWholeObjects) {
  auto* g = Generator<game::FoodGeneratorSolidFood>();
  struct Case {
    bool endless;
    float coff;
    int placed;
  };
  // The coefficient counts only in endless mode: 3 stays 3 without it, while 3 * 0.5 = 1.5 is cut
  // to 1, and 0 gives no objects at all.
  for (Case c : {Case{false, 0.5f, 3}, Case{true, 0.5f, 1}, Case{true, 0.0f, 0}, Case{true, 1.0f, 3}}) {
    g->endless = c.endless;
    g->solidFoodAmountEndlessModeCoff = c.coff;
    EXPECT_EQ(g->CountOf({3, {{1, 1}, {2, 2}, {3, 3}}}), c.placed) << c.endless << " " << c.coff;
  }
  g->solidFoodObject = Kind(SolidFoodEnum::Chestnut, 10);
  // The loop leaves endless on with a coefficient of 1, so the count of 2 is taken in full.
  g->solidFoodLists = {{2, {{6, 6}, {-6, 6}, {6, -6}}}};
  std::vector<eng::Vector3> foodPos;
  g->Generate(foodPos);
  EXPECT_TRUE(foodPos.empty()) << "big food keeps its own circle";
  ASSERT_EQ(g->placed.size(), 2u);
  // A used point is removed from the list, 3 - 2 = 1, so two objects cannot share a spot.
  EXPECT_EQ(g->solidFoodLists[0].solidFoodPoints.size(), 1u);
  for (const auto& f : g->placed) EXPECT_EQ(f->gameObject()->tag(), "Base");
}

TEST_F(GeneratorTest, AFlycatchersHeadsComeFromTheLastDistanceItLiesBeyond) {
  auto* g = Generator<game::FoodGeneratorFlycathcer>();
  g->flycatherHeadAmountByDistances = {{5, {1, 3}}, {10, {3, 5}}, {20, {5, 7}}};
  std::set<int> seen;
  // The distance is 12, past the entries for 5 and 10 but short of 20, so the range {3, 5}
  // applies, and its upper end is excluded: 3 or 4. Fifty draws are there to make both turn up.
  for (int i = 0; i < 50; ++i) seen.insert(g->HeadsAt({12, 0}, 8));
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
  EXPECT_EQ(g->HeadsAt({3, 0}, 8), 8) << "no entry matches: the template's count stays";
  g->solidFoodObject = Kind(SolidFoodEnum::Flycatcher, 30);
  g->solidFoodObject.colliderRadius = 0.7f;
  g->offsetToAvoid = 0.3f;
  // Also 12 from the origin, so the same two head counts are expected from Generate.
  g->solidFoodLists = {{1, {{0, 12}}}};
  std::vector<eng::Vector3> foodPos;
  g->Generate(foodPos);
  auto [where, distance] = g->GetSolidFoodAvoidParametrs();
  EXPECT_EQ(where, (std::vector<eng::Vector2>{{0, 12}}));
  // Collider radius plus offset: 0.7 + 0.3.
  EXPECT_FLOAT_EQ(distance, 1.0f);
  const auto* fly = static_cast<const game::Flycatcher*>(g->placed[0].get());
  EXPECT_TRUE(fly->headsAmount == 3 || fly->headsAmount == 4);
}

TEST_F(GeneratorTest, AStoneSnowdriftShowsTheStoneItsPositionPicks) {
  // The index follows from position and sprite count, so a stone at {2.5, 4} has to be sprite 0
  // each time; the drift placed there below must show stone0.
  EXPECT_EQ(game::FoodGeneratorSnowdrift::StoneSpriteIndex({2.5f, 4.0f}, 3), 0u);
  EXPECT_EQ(game::FoodGeneratorSnowdrift::StoneSpriteIndex({-2.5f, 0.0f}, 3), 2u);
  auto* g = Generator<game::FoodGeneratorSnowdrift>();
  g->solidFoodObject = Kind(SolidFoodEnum::Snowdrift, 1);
  g->solidFoodObject.variation = {{10, 1, "snow", "snow_damaged"}};
  g->stoneSprites = {"stone0", "stone1", "stone2"};
  g->snowdriftLists = {{"stones", game::SnowdriftType::Stone, 1, {{2.5f, 4.0f}}}};
  std::vector<eng::Vector3> foodPos;
  g->Generate(foodPos);
  ASSERT_EQ(g->placed.size(), 1u);
  auto* drift = static_cast<game::Snowdrift*>(g->placed[0].get());
  ASSERT_TRUE(drift->objectUnderSnow);
  const auto* stone = drift->objectUnderSnow->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(stone->sprite, eng::SpriteRegistry::Get().Get("stone0"));
  EXPECT_EQ(drift->snowdriftType, game::SnowdriftType::Stone);
}

TEST(WorldFoodFile, EntriesThatCannotBePlacedAreDroppedByNameAndTheRestKept) {
  gametest::Errors log;
  game::WorldFoodData d;
  d.startGenerators = {{"food", {0}, {}, {{1, 1}, {2, 2}}}, {"food", {0}, {}, {{1, 1}}}};
  d.bigFoodKinds = {game::BigFoodKind{}};
  game::BigFoodGeneratorData big;
  // The first list has 2 points for 2 objects and stays. The second asks for 3 with only 2 points
  // and goes, but its generator survives with the first list.
  big.solidFoodLists = {{2, {{1, 1}, {2, 2}}}, {3, {{1, 1}, {2, 2}}}};
  d.bigFoodGenerators = {big};
  game::SpawnerData ok, empty;
  empty.generateFoodTimer.clear();
  d.spawners = {ok, empty};
  d.DropUnusable("worldfood/test.json", 1, 1, 1);
  EXPECT_EQ(d.startGenerators.size(), 1u);
  EXPECT_EQ(d.bigFoodGenerators.size(), 1u);
  EXPECT_EQ(d.bigFoodGenerators[0].solidFoodLists.size(), 1u);
  EXPECT_EQ(d.spawners.size(), 1u);
  for (const char* line : {"worldfood/test.json: startGenerators[1].startPoint has 1 points",
                           "worldfood/test.json: bigFoodGenerators[0].solidFoodLists[1].solidFoodCount 3 is more than",
                           "worldfood/test.json: spawners[1].generateFoodTimer is empty"})
    EXPECT_TRUE(log.Has(line)) << line;
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(WorldFoodFile, EveryWorldsAuthoredFileReadsWithoutAnError) {
  // Created before the first read so that it catches whatever the reads report; a single line
  // fails the test.
  gametest::Errors log;
  const game::SurfaceTuning& t = game::SurfaceTuning::Current();
  for (game::World w : {game::World::Forest, game::World::Tropics, game::World::Semidesert, game::World::Mountains,
                        game::World::Swamp, game::World::Tundra}) {
    const game::WorldFoodData d =
        game::WorldFoodData::Read(game::WorldFoodData::PathOf(w), t.foods.size(), t.bushes.size(), t.drops.size());
    EXPECT_GE(d.startGenerators.size(), 2u) << static_cast<int>(w);
    EXPECT_FALSE(d.bigFoodGenerators.empty());
    EXPECT_FALSE(d.spawners.empty());
  }
  EXPECT_TRUE(log.lines.empty()) << (log.lines.empty() ? "" : log.lines[0]);
}

// --- spawners ---

class SpawnerTest : public GeneratorTest {
 protected:
  template <class M>
  M* Spawner(eng::Vector2 at, float radius) {
    eng::GameObject* go = eng::GameObject::Create("Spawner");
    go->transform()->setPosition({at.x, at.y, at.y});
    auto* m = go->AddComponent<M>();
    m->placer = placer;
    m->generationRadius = radius;
    // With no start food, init places nothing unless a test raises the count, so item counts begin
    // at zero.
    m->foodOnStartCount = 0;
    return m;
  }
};

TEST_F(SpawnerTest, WhileItRainsTheNextAttemptComesSoonerByTheRainFactor) {
  auto* rain = eng::GameObject::Create("Rain")->AddComponent<RainDouble>();
  auto* m = Spawner<game::MyceliumPoint>({4, 4}, 1);
  m->rain = rain;
  m->generateFoodTimer = {60};
  m->generateFoodTimeNoise = 0.1f;
  rain->raining = true;
  for (int i = 0; i < 200; ++i) {
    const float t = m->NextInterval();
    // 60 / 2 = 30, and noise of 0.1 moves that by a tenth either way: 27 to 33. The 1e-3 allows
    // for float rounding.
    EXPECT_GE(t, 27.0f - 1e-3f);
    EXPECT_LE(t, 33.0f + 1e-3f);
  }
  rain->raining = false;
  for (int i = 0; i < 50; ++i) EXPECT_GE(m->NextInterval(), 54.0f - 1e-3f);
}

TEST_F(SpawnerTest, AFullZonePlacesNothingAndTheIntervalStartsAgain) {
  auto* m = Spawner<game::MyceliumPoint>({4, 4}, 2);
  m->maxFoodInZone = 3;
  m->generateFoodTimer = {10};
  // Large here, like generateTimer below, so that neither runs out during the few frames and only
  // the attempt timer acts.
  m->reloadTimerGenerateFood = 1000;
  m->init(false);
  m->generate = true;
  m->generateTimer = 500;
  // Three spots within 2 of (4, 4) fill the zone although no object lies there: the limit is
  // checked against recorded spots, not the scene.
  points->foodPos = {{4.5f, 4, 4}, {3.5f, 4, 4}, {4, 5, 5}};
  // Shorter than one frame of 1/60 s, so an attempt falls in the first frame.
  m->timer = 0.01f;
  Frames(2, 1.0f / 60);
  EXPECT_TRUE(FoodPositions().empty());
  // The 10 s interval may be a tenth shorter, and the extra 0.1 covers the frames since the
  // restart.
  EXPECT_GE(m->timer, 9.0f - 0.1f);
  EXPECT_EQ(points->foodPos.size(), 3u);
  // One spot leaves the zone: the next attempt places an item there.
  points->foodPos.pop_back();
  m->timer = 0.01f;
  Frames(2, 1.0f / 60);
  EXPECT_EQ(FoodPositions().size(), 1u);
  EXPECT_EQ(points->foodPos.size(), 3u);
  EXPECT_EQ(points->foodPos.back(), FoodPositions()[0]);
}

TEST_F(SpawnerTest, AStartDelayRestsUntilItHasPassed) {
  auto* m = Spawner<game::MyceliumPoint>({4, 4}, 2);
  m->startDelaySecond = 30;
  m->reloadTimerGenerateFood = 100;
  m->init(false);
  EXPECT_FALSE(m->generate);
  Frames(29, 1.0f);
  EXPECT_FALSE(m->generate);
  Frames(2, 1.0f);
  EXPECT_TRUE(m->generate);
  auto* now = Spawner<game::MyceliumPoint>({-4, 4}, 2);
  // Without a delay init itself starts the spawner; no frame is needed.
  now->init(false);
  EXPECT_TRUE(now->generate);
}

TEST_F(SpawnerTest, ATreeDropsItsFruitFromAboveOnlyWhileTheCameraIsNear) {
  eng::GameObject* cam = eng::GameObject::Create("Camera");
  auto* tree = Spawner<game::Tree>({0, 0}, 4);
  tree->mainCamera = cam->transform();
  tree->generateTimer = 1e6f;  // resting: only the calls below make fruit
  struct Case {
    float cameraX;
    bool falls;
  };
  for (Case c : {Case{5, true}, Case{15, false}}) {
    // Starts each case with no recorded spot, so foodPos[0] is this fruit's.
    points->foodPos.clear();
    cam->transform()->setPosition({c.cameraX, 0, -100});
    eng::GameObject* go = tree->GenerateFood();
    ASSERT_NE(go, nullptr);
    auto* falling = go->GetComponent<game::FallingFood>();
    ASSERT_EQ(points->foodPos.size(), 1u);
    const eng::Vector3 spot = points->foodPos[0];
    EXPECT_EQ(spot.z, spot.y);
    EXPECT_EQ(falling != nullptr, c.falls) << c.cameraX;
    if (c.falls) {
      EXPECT_FLOAT_EQ(go->transform()->position().y, spot.y + 10);
      EXPECT_FLOAT_EQ(falling->posY, spot.y);
      // It lands on its recorded spot exactly, so eating it frees the spot.
      Frames(60 * 30, 1.0f / 60);
      EXPECT_EQ(go->transform()->position(), spot);
      points->DestroyFood(go, go->transform()->position());
      EXPECT_TRUE(points->foodPos.empty());
    } else {
      EXPECT_EQ(go->transform()->position(), spot);
    }
  }
}

TEST_F(SpawnerTest, TheIntervalTableIsSteppedByTheWayPointsAndStopsAtItsLastEntry) {
  auto* m = Spawner<game::MyceliumPoint>({4, 4}, 2);
  m->generateFoodTimer = {60, 40};
  m->init(false);
  // Two entries make 1 the last index: the first step moves the counter from 0 to 1, the other two
  // leave it there. Each step gets a frame, in which the spawner takes it up.
  for (int step = 1; step <= 3; ++step) {
    points->intervalSteps += 1;
    Frames(1);
  }
  EXPECT_EQ(m->reloadCounter, 1);
}

TEST_F(SpawnerTest, ItsRecordRoundTripsAndALoadTakesTheHubsFoodBuffAgain) {
  auto* m = Spawner<game::MyceliumPoint>({4, 4}, 2);
  m->generateFoodTimer = {60, 50, 40};
  m->init(false);
  m->reloadCounter = 2;
  const std::string text = m->Save();
  EXPECT_LT(text.find("\"timer\""), text.find("\"generateTimer\""));
  // The quotes around the key keep generate from matching inside generateTimer.
  EXPECT_LT(text.find("\"generateTimer\""), text.find("\"generate\""));
  EXPECT_LT(text.find("\"generate\":"), text.find("\"reloadCounter\""));
  auto* back = Spawner<game::MyceliumPoint>({4, 4}, 2);
  back->generateFoodTimer = {60, 50, 40};
  // Zeroed, with the hub set to 1.5, so that the value found after Load can only have come from
  // the hub.
  back->queenOfFieldsFoodBuff = 0;
  hub->foodQueenBuffCoef = 1.5f;
  back->Load(text);
  EXPECT_EQ(back->Save(), text);
  EXPECT_FLOAT_EQ(back->queenOfFieldsFoodBuff, 1.5f);
  // A counter past the table is refused by its field.
  back->generateFoodTimer = {60};
  back->reloadCounter = 0;
  // The record holds 2, but a table of one entry only has index 0. The refusal must also leave the
  // counter as it was.
  EXPECT_NE(testsupport::Refusal([&] { back->Load(text); }).find("reloadCounter"), std::string::npos);
  EXPECT_EQ(back->reloadCounter, 0);
}

TEST_F(SpawnerTest, ABushSpotPlacesBushesAtTheStartAndNothingLater) {
  auto* m = Spawner<game::MyceliumBushPoint>({-5, -5}, 2);
  // Raises the zero that Spawner sets, so init places two bushes, which carry the f1 tag like
  // other food.
  m->foodOnStartCount = 2;
  m->init(false);
  EXPECT_EQ(FoodPositions().size(), 2u);
  EXPECT_EQ(points->foodPos.size(), 2u);
  EXPECT_EQ(m->GenerateFood(), nullptr);
  EXPECT_TRUE(log_.Has("BushPointNotCangenerateFood"));
  Frames(600, 1.0f);
  EXPECT_EQ(FoodPositions().size(), 2u);
}

}  // namespace
