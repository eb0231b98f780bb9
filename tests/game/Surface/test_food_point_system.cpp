// The food way-point system: paths home through the rings, the spot pickers
// and their limits, the zone cap, the "FoodSystem" record and the scene's
// keep-away circles across a save and load.
#include <cmath>

#include "engine/json/Record.h"
#include "game/Surface/FoodPointSystem.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Surface/SurfaceFixture.h"
#include "tests/support/TempFolder.h"

namespace surfacetest {
namespace {

using V3 = eng::Vector3;

// The size is asserted first because the loop indexes both lists. A failed assert leaves this
// helper but not the test that called it.
void ExpectPath(const std::vector<V3>& got, const std::vector<V3>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << i;
  }
}

TEST_F(SurfaceTest, PathsHomeRunThroughOneWayPointPerRingBandBetweenTheFoodAndRingOne) {
  ExampleRings();
  struct Case {
    eng::Vector2 from;
    std::vector<V3> want;
  } cases[] = {
      // The first search is three-dimensional from (0.3, 5.5, 5.5): (0, 3.5) is nearer than (3.5, 0).
      {{0.3f, 5.5f}, {{0.3f, 5.5f, 0}, {0, 3.5f, 0}, {0, 0, 0}}},
      // Inside ring 0 or ring 1: straight home.
      {{0.5f, 0.5f}, {{0.5f, 0.5f, 0}, {0, 0, 0}}},
      {{0, 3.2f}, {{0, 3.2f, 0}, {0, 0, 0}}},
      // Beyond the last tested ring (ring 2's max 6): straight home.
      {{0, 6.5f}, {{0, 6.5f, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    // A new list for each case, since CheckWay adds to whatever the list already holds.
    std::vector<V3> path;
    points->CheckWay(path, c.from);
    ExpectPath(path, c.want);
  }
  std::vector<V3> kept{{9, 9, 9}};
  // One point was there before, and the straight way home adds the start and the origin, which
  // makes three.
  points->CheckWay(kept, {0.5f, 0.5f});
  EXPECT_EQ(kept.size(), 3u) << "the path is appended, never cleared";
}

TEST_F(SurfaceTest, ARingPointWithinOneOfThePreviousPositionIsSkipped) {
  points->circleRadius = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  // Ring 3's own (0, 6) and ring 0's (1.5, 0) must not turn up in the path, which takes one point
  // from ring 2 and one from ring 1.
  points->point = {{{1.5f, 0, 0}}, {{0, 3.5f, 0}}, {{0, 5.5f, 0}}, {{0, 6.0f, 0}}, {}};
  std::vector<V3> path;
  // From ring 3 (k = 3): ring 2's (0, 5.5) is far in depth from (0, 7.2, 7.2); ring 1's is 2 away.
  points->CheckWay(path, {0, 7.2f});
  ExpectPath(path, {{0, 7.2f, 0}, {0, 5.5f, 0}, {0, 3.5f, 0}, {0, 0, 0}});
}

TEST_F(SurfaceTest, TheZoneCapCountsSpotsStrictlyInsideTheRadius) {
  const V3 centre{0, 0, 0};
  // Distances of 1, 1.5 and 1.9 are all below 2, so three spots meet the cap of 3 and there is no
  // room. Moving the last one to exactly 2 leaves two that count, and room for one more.
  points->foodPos = {{1, 0, 0}, {0, 1.5f, 0}, {1.9f, 0, 0}};
  EXPECT_FALSE(points->CheckMaxFood(3, 2, centre));
  points->foodPos.back() = {2.0f, 0, 0};
  EXPECT_TRUE(points->CheckMaxFood(3, 2, centre)) << "a spot exactly at the radius does not count";
}

TEST_F(SurfaceTest, TheRectanglePickerLogsAfterTwoHundredMissesAndReturnsItsLastCandidate) {
  points->AddBuildingPosition({0, 0}, 50);  // covers the whole rectangle
  const eng::Vector2 spot = points->GeneratorEatLastChance(eng::Vector2{-1, 1}, eng::Vector2{-1, 1});
  // The spot comes back although it is blocked, so the log line is what tells this apart from a
  // successful pick.
  EXPECT_TRUE(log_.Has("OutOfRangeGenerateFoodLastChance"));
  EXPECT_LE(std::fabs(spot.x), 1.0f);
  EXPECT_LE(std::fabs(spot.y), 1.0f);
}

TEST_F(SurfaceTest, PickersKeepAwayFromCirclesAndFood) {
  points->AddBuildingPosition({0, 0}, 2);
  points->foodPos = {{3, 0, 0}};
  // The same distance is passed by hand to CheckDistenceToFood below; change the two together.
  points->minimalDistanceToEatAndBuilding = 1;
  // Repeated because a single pick could clear both limits by luck.
  for (int i = 0; i < 20; ++i) {
    const eng::Vector2 s = points->GeneratorEat(4, {0, 0, 0});
    EXPECT_TRUE(game::FoodPointSystem::CheckDistenceToObject(s, points->buildingPoint));
    EXPECT_TRUE(game::FoodPointSystem::CheckDistenceToFood(s, points->foodPos, 1));
  }
}

TEST_F(SurfaceTest, TheUnlimitedPickerEndsOverABlockedCentreEvenFromARadiusOfZero) {
  points->AddBuildingPosition({0, 0}, 10);
  // The search starts at radius 1, well inside the blocked circle of 10, so a result at 10 or
  // beyond shows that the radius grew.
  const eng::Vector2 grown = points->GeneratorEatLastChance(1.0f, V3{0, 0, 0});
  EXPECT_GE(grown.magnitude(), 10.0f) << "found once its radius grew past the circle";
  EXPECT_FALSE(log_.Has("GeneratorEatLastChance"));
  points->AddBuildingPosition({0, 0}, 1e6f);  // nowhere is free
  // A radius that grew by multiplying alone would stay at zero for good. That this call returns at
  // all is part of the check.
  points->GeneratorEatLastChance(0.0f, V3{0, 0, 0});
  EXPECT_TRUE(log_.Has("GeneratorEatLastChance found no free spot"));
}

TEST_F(SurfaceTest, TheRecordRoundTripsInKeyOrderAndALoadNeverRegeneratesTheRings) {
  ExampleRings();
  points->foodPos = {{1, 2, 2}};
  points->buildingPoint = {{{0, 0}, 2}};
  points->timerStep = 42.5f;
  const std::string text = points->Save();
  const std::size_t keys[] = {text.find("\"point\""), text.find("\"foodPos\""), text.find("\"buildingPoint\""),
                              text.find("\"timerStep\"")};
  // The positions must rise, because the order of the keys belongs to the record's format.
  for (std::size_t i = 0; i + 1 < std::size(keys); ++i) EXPECT_LT(keys[i], keys[i + 1]);

  eng::GameObject* other = eng::GameObject::Create("other");
  auto* back = other->AddComponent<game::FoodPointSystem>();
  // The radii are copied by hand before the load, as CheckWay below measures its start against
  // them.
  back->circleRadius = points->circleRadius;
  back->Load(text);
  ASSERT_EQ(back->point.size(), 4u);
  // Freshly generated rings would hold other points, so equality shows that the saved ones were
  // kept.
  EXPECT_EQ(back->point[1], points->point[1]);
  EXPECT_EQ(back->foodPos, points->foodPos);
  EXPECT_FLOAT_EQ(back->timerStep, 42.5f);
  std::vector<V3> path;
  back->CheckWay(path, {0.3f, 5.5f});
  ExpectPath(path, {{0.3f, 5.5f, 0}, {0, 3.5f, 0}, {0, 0, 0}});
  EXPECT_EQ(back->Save(), text);

  // A text where a number belongs makes the load fail, and the message has to name the FoodSystem
  // record.
  EXPECT_NE(testsupport::Refusal([&] { back->Load("{\"timerStep\": \"soon\"}"); }).find("FoodSystem record refused"),
            std::string::npos);
  EXPECT_EQ(back->Save(), text) << "a refused record changes nothing";
}

TEST_F(SurfaceTest, TheScenesCirclesAreAddedOnceAcrossSavesAndLoads) {
  points->buildingPointsSize = {{{4, 4}, 1.5f}};
  Frames(1);  // the system starts: the scene's circle joins the list
  points->AddBuildingPosition({0, 0}, 2);
  ASSERT_EQ(points->buildingPoint.size(), 2u);
  std::string text = points->Save();
  for (int round = 0; round < 3; ++round) {
    eng::GameObject* go = eng::GameObject::Create("reloaded");
    auto* again = go->AddComponent<game::FoodPointSystem>();
    // The new system gets the scene's circle from here and once more from the record, so its start
    // has to recognise the one it already holds. Adding it blindly would give 3 circles, then 4,
    // then 5.
    again->buildingPointsSize = points->buildingPointsSize;
    again->Load(text);
    Frames(1);
    EXPECT_EQ(again->buildingPoint.size(), 2u) << "round " << round;
    // The next round loads what this one saved, so even one extra circle per load would pile up.
    text = again->Save();
  }
}

TEST_F(SurfaceTest, RemovingAFoodSpotComparesAllThreeCoordinates) {
  // Equal in x and y and different in depth alone: a comparison in the plane could remove the
  // wrong spot, or both.
  points->foodPos = {{1, 2, 2}, {1, 2, 0}};
  points->DestroyFood(nullptr, {1, 2, 0});
  ASSERT_EQ(points->foodPos.size(), 1u);
  EXPECT_FLOAT_EQ(points->foodPos[0].z, 2);
  // A spot that is not in the list leaves it as it is.
  points->DestroyFood(nullptr, {5, 5, 5});
  EXPECT_EQ(points->foodPos.size(), 1u);
}

TEST_F(SurfaceTest, GenerationPlacesRingsOfTheirBandsAndSetsTheStepTimer) {
  points->circleRadius = {{1, 2}, {3, 4}};
  // Different counts per ring, so a mix-up between the two would show in the size.
  points->colPointInCircle = {5, 7};
  points->reloadGenerateStepTimerMinut = 3;
  points->Generate();
  ASSERT_EQ(points->point.size(), 2u);
  EXPECT_EQ(points->point[1].size(), 7u);
  for (const V3& p : points->point[1]) {
    // The small margin allows for float rounding when a point lies right on the edge of its band.
    EXPECT_GE(p.magnitude(), 3.0f - 1e-4f);
    EXPECT_LE(p.magnitude(), 4.0f + 1e-4f);
    EXPECT_EQ(p.z, 0);
  }
  // The setting is in minutes and the timer in seconds: 3 * 60 = 180.
  EXPECT_FLOAT_EQ(points->timerStep, 180);
}

// --- tuning ---------------------------------------------------------------------------------

TEST(SurfaceTuning, TheAuthoredFileReadsAndBadValuesAreRefusedByField) {
  game::SurfaceTuning t;
  std::string err;
  ASSERT_TRUE(game::SurfaceTuning::ReadFile(game::SurfaceTuning::DefaultPath(), t, err)) << err;
  EXPECT_FALSE(t.foods.empty());
  // The field is text the error must contain. The spoiled values include negative lower bounds, a
  // range whose ends are swapped, an empty curve and an empty list of stages.
  struct Case {
    const char* field;
    void (*spoil)(game::SurfaceTuning&);
  } cases[] = {
      {"circleRadius[1]", [](game::SurfaceTuning& s) { s.circleRadius[1] = {1.5f, 4}; }},
      {"reloadStage", [](game::SurfaceTuning& s) { s.foods[0].variation[0].size[0].reloadStage = {-5, 3}; }},
      {"foodOnStage", [](game::SurfaceTuning& s) { s.foods[0].variation[0].size[0].foodOnStage = {-1, 4}; }},
      {"variation[0].size is empty", [](game::SurfaceTuning& s) { s.foods[0].variation[0].size.clear(); }},
      {"dropCurve", [](game::SurfaceTuning& s) { s.drops[0].dropCurve = eng::AnimationCurve{}; }},
      {"timerReload", [](game::SurfaceTuning& s) { s.bushes[0].timerReload = {9, 2}; }},
  };
  for (const Case& c : cases) {
    // Starts again from the authored values, so one spoiled field is the sole reason for a
    // refusal.
    game::SurfaceTuning bad = t;
    c.spoil(bad);
    const testsupport::TempFolder tempFolder;
    const std::string path = tempFolder.file("surface_bad.json");
    {
      std::FILE* f = std::fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr);
      const std::string text = eng::json::Write(bad);
      std::fwrite(text.data(), 1, text.size(), f);
      // Closing flushes the buffered text, which has to be on disk before ReadFile opens the same
      // path.
      std::fclose(f);
    }
    game::SurfaceTuning read = t;
    // A marker in a field that the cases do not touch: had the file been read straight into the
    // target, the 123 would be gone.
    read.minimalDistanceToEatAndBuilding = 123;
    std::string why;
    EXPECT_FALSE(game::SurfaceTuning::ReadFile(path, read, why)) << c.field;
    EXPECT_NE(why.find(c.field), std::string::npos) << why;
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_FLOAT_EQ(read.minimalDistanceToEatAndBuilding, 123) << "the values in use stay";
  }
}

}  // namespace
}  // namespace surfacetest
