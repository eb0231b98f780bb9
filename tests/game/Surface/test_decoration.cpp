// Grass round the markers by tile, quality and the areas kept free; the
// tumbleweeds' rolling, re-entry and records; the menu mob, the scrolling
// background and the scattering utility; the decoration tuning's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/Decoration.h"
#include "game/Surface/SurfaceLife.h"
#include "game/Utils/TuningFile.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PlantsGenerator;

// Stands in for the settings: bound to the hub's services, it gives whatever quality a test last
// wrote, so one object can step through the levels.
class FixedQuality : public eng::MonoBehaviour, public game::IGraphicsQuality {
 public:
  int quality = 1;
  int GraphicsQuality() const override { return quality; }
};

class DecorationTest : public ::testing::Test {
 protected:
  // The engine member already exists when this body runs, so the objects made here live in it. The
  // hub, the ground and its tiles have to be there before the generator, which is created from
  // them at the end.
  DecorationTest() {
    eng::Log::SetEcho(false);
    // A fixed seed makes the random grass positions and the accepted share of a soft zone the same
    // in each run.
    eng::Random::InitState(5);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    // With no exclusion zones left, just the ones a test adds can refuse grass.
    hub->excluderomFromGrassGeneration.clear();
    // A ground of 20 x 20 tiles of one unit round the origin, of the kind
    // "ground/meadow" except for one column of "ground/rock".
    auto* ground = eng::GameObject::Create("ground");
    tiles = ground->AddComponent<eng::Tilemap>();
    tiles->setCellSize({1, 1});
    // The shift puts tile (x, y) over the world square from x - 10 to x - 9, likewise for y. The
    // rock column 15 so covers world x from 5 to 6, and the ground ends at 10.
    ground->transform()->setPosition({-10, -10, 50});
    const eng::Sprite* meadow = Tile("ground/meadow");
    const eng::Sprite* rock = Tile("ground/rock");
    // The grass sprites just need to be registered, as the table refers to them by name.
    for (const char* g : {"grass/low", "grass/normal", "grass/hard", "grass/ultra"}) Tile(g);
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) tiles->SetTile({x, y}, x == 15 ? rock : meadow);
    game::DecorationTuning t;
    // It comes first in the list, so a lookup that stopped at it or took its grass would give
    // "grass/never" or nothing in the tests below.
    game::GrassTable empty;  // a table without tiles is skipped
    empty.grassNormal = {"grass/never"};
    game::GrassTable table;
    table.sprite = {"ground/sand", "ground/meadow"};
    table.grassLow = {"grass/low"};
    table.grassNormal = {"grass/normal"};
    table.grassHard = {"grass/hard"};
    table.grassUltra = {"grass/ultra"};
    t.tables = {empty, table};
    plants = PlantsGenerator::Create(*hub, tiles, t);
  }

  void Frames(int n, float dt = 1.0f / 60) { engine.RunFrames(n, dt); }

  // Returns the registry's pointer, not one to the local sprite, which is gone after the call; the
  // tilemap keeps these pointers.
  static const eng::Sprite* Tile(const std::string& name) {
    eng::Sprite s;
    s.name = name;
    return eng::SpriteRegistry::Get().Add(std::move(s));
  }

  // Members are destroyed in reverse order, so the engine goes before the log. The raw pointers
  // below belong to objects in the engine and must not be deleted here.
  gametest::Errors log_;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  eng::Tilemap* tiles = nullptr;
  PlantsGenerator* plants = nullptr;
};

TEST_F(DecorationTest, AMarkerOfTenWithFactorPointFiveFiveTriesFiveCandidates) {
  game::GrassPointData* m = plants->AddMarker({{-3, 0}, 2, 10});
  // 10 x 0.55 is 5.5 and the fraction is dropped, giving 5 candidates. The marker reaches from x =
  // -5 to -1, all meadow with no exclusion zone, so each candidate becomes grass and the count is
  // exact.
  m->SetGrass(0.55f);
  ASSERT_EQ(plants->grass.size(), 5u);
  for (const auto& g : plants->grass) {
    const eng::Vector3 p = g->transform()->position();
    EXPECT_LE(std::hypot(p.x + 3, p.y), 2.0f + 1e-4f) << "within the marker's radius";
    EXPECT_FLOAT_EQ(p.z, p.y) << "the depth follows y";
    EXPECT_EQ(g->transform()->parent(), plants->transform());
    EXPECT_EQ(g->GetComponent<eng::SpriteRenderer>()->sprite->name, "grass/normal");
  }
}

TEST_F(DecorationTest, TheQualityPicksTheTablesColumnAndAnUnboundSettingIsNormal) {
  EXPECT_EQ(plants->Quality(), 1);
  auto* q = eng::GameObject::Create("settings")->AddComponent<FixedQuality>();
  hub->services.graphicsQuality = q;
  // The fifth entry covers a quality past the last column: 4 still gives the ultra grass instead
  // of reading beyond the table.
  const char* expected[] = {"grass/low", "grass/normal", "grass/hard", "grass/ultra", "grass/ultra"};
  for (int quality = 0; quality < 5; ++quality) {
    q->quality = quality;
    EXPECT_EQ(plants->CheckTile({0, 0, 0}, quality), expected[quality]) << quality;
  }
}

TEST_F(DecorationTest, ACandidateOverATileNoTableListsPlantsNothing) {
  // 5.5 + 10 = 15.5 falls in column 15. An empty name is the answer both for a tile that no table
  // lists and for a place without a tile.
  EXPECT_EQ(plants->CheckTile({5.5f, 0, 0}, 1), "") << "the rock column";
  EXPECT_EQ(plants->CheckTile({40, 40, 0}, 1), "") << "beyond the ground";
  plants->PointGrassGenerator(0, 6, {5.5f, 3, 0});  // radius 0: every candidate on the rock
  EXPECT_TRUE(plants->grass.empty());
}

TEST_F(DecorationTest, AHardRadiusRefusesAndASoftOneLetsAboutOneInThreeThrough) {
  // Each zone is a centre, a hard radius and a soft radius. The point at x = 1 is inside the hard
  // 2 of the first; x = 10 is 10 away from both centres; x = 23 is 3 from the second centre,
  // inside its soft 4.
  hub->excluderomFromGrassGeneration = {{{0, 0, 0}, 2, 0}, {{20, 0, 0}, 0, 4}};
  EXPECT_FALSE(plants->CheckExcludePoint({1, 0, 0}));
  EXPECT_TRUE(plants->CheckExcludePoint({10, 0, 0})) << "beyond both: no point decides";
  int accepted = 0;
  const int trials = 3000;
  for (int i = 0; i < trials; ++i) accepted += plants->CheckExcludePoint({23, 0, 0}) ? 1 : 0;
  // With 3000 trials the standard deviation of the share is about 0.009, so a margin of 0.04
  // leaves ample room for chance yet still tells a third from a half.
  EXPECT_NEAR(static_cast<double>(accepted) / trials, 1.0 / 3, 0.04);
  // The first deciding point wins: a soft zone first keeps a hard one behind it from refusing.
  hub->excluderomFromGrassGeneration = {{{0, 0, 0}, 0, 5}, {{0, 0, 0}, 5, 0}};
  // If the hard zone had a say, none of the 300 would pass; one acceptance is enough to show that
  // the search ended at the soft zone.
  int through = 0;
  for (int i = 0; i < 300; ++i) through += plants->CheckExcludePoint({1, 0, 0}) ? 1 : 0;
  EXPECT_GT(through, 0);
}

TEST_F(DecorationTest, RemovingGrassDropsWhatANewExclusionRefusesAndKeepsTheRest) {
  plants->AddMarker({{-3, 0}, 3, 40})->SetGrass(1);
  plants->AddMarker({{-7, 7}, 2, 20})->SetGrass(1);
  const std::size_t planted = plants->grass.size();
  ASSERT_EQ(planted, 60u);
  // The radius of 3.5 covers the whole first marker of radius 3. The second centre is about 8.1
  // away, so its grass stays at least 6 from the zone's centre and all 20 must survive.
  hub->AddExcluderomFromGrassPoint({{-3, 0, 0}, 3.5f, 0}, 3.5f);  // a base lands on the first marker
  hub->RemoveGrass();
  EXPECT_EQ(plants->grass.size(), 20u);
  for (const auto& g : plants->grass) {
    const eng::Vector3 p = g->transform()->position();
    EXPECT_GT(std::hypot(p.x + 3, p.y), 3.5f);
  }
  // The list is shortened within the call, while the objects are counted after a frame, so that a
  // destruction put off to the frame's end has taken place.
  Frames(1);
  int live = 0;
  for (eng::Transform* ch : plants->transform()->children())
    if (ch->gameObject()->name() == "Grass") ++live;
  EXPECT_EQ(live, 20) << "the refused grass is destroyed";
}

TEST_F(DecorationTest, ATumbleweedBeyondItsBoundReEntersAtOnceFromOneSide) {
  game::DecorationTuning t;
  // A count of 0 leaves the weed made by hand in each round as the one under test.
  game::TumbleweedGenerator* g = game::TumbleweedGenerator::Create(t, 0);
  for (int seed = 0; seed < 20; ++seed) {
    eng::Random::InitState(static_cast<std::uint64_t>(seed));
    game::Tumbleweed* w = g->GenerateWithReturn();
    w->transform()->setPosition({31, 2, 2});
    // Without speed the weed cannot roll back by itself, so any change of x after one frame comes
    // from the re-entry.
    w->speedX = 0;
    Frames(1);
    const eng::Vector3 p = w->transform()->position();
    // The entry x is a whole number, 26, 27 or 28 on either side. Its product with the speed is
    // negative when the weed heads inward, for instance 27 x -1.5.
    EXPECT_GE(std::fabs(p.x), 26);
    EXPECT_LT(std::fabs(p.x), 29);
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_LT(p.x * w->speedX, 0) << "it rolls in from its side";
    EXPECT_GE(std::fabs(w->speedX), 1);
    EXPECT_LE(std::fabs(w->speedX), 2.5f);
    EXPECT_GE(p.y, -12);
    EXPECT_LT(p.y, 12);
    EXPECT_EQ(p.z, 0);
    // Rolling on, its depth follows its y.
    Frames(1);
    EXPECT_FLOAT_EQ(w->transform()->position().z, w->transform()->position().y);
    engine.DestroyImmediate(w->gameObject());
  }
}

TEST_F(DecorationTest, TheTumbleweedsRoundTripInKeyOrderWithTheirCount) {
  game::DecorationTuning t;
  auto* life = eng::GameObject::Create("life")->AddComponent<game::SurfaceLife>();
  life->tumbleweeds = game::TumbleweedGenerator::Create(t, 3);
  life->tumbleweeds->Generate();
  // New weeds wait at x = 100, past the bound, so the frames that follow bring them in and give
  // them positions and speeds worth saving.
  for (auto* w : life->tumbleweeds->Tumbleweeds()) EXPECT_EQ(w->transform()->position().x, 100);
  Frames(30);
  game::SaveRecordStore store;
  life->SaveTumbleweeds(store);
  // Compares where the keys stand in the saved text, so the order of writing is part of the
  // record's format and not just its content.
  const std::string first = store.dataSet.GetValue(game::SaveKey("Tumbleweed", 0));
  EXPECT_LT(first.find("\"position\""), first.find("\"speedX\""));
  EXPECT_LT(first.find("\"speedX\""), first.find("\"speedY\""));
  EXPECT_NE(store.dataSet.GetValue("TumbleweedCount").find("\"n\""), std::string::npos);

  auto* again = eng::GameObject::Create("life2")->AddComponent<game::SurfaceLife>();
  again->tumbleweeds = game::TumbleweedGenerator::Create(t, 3);
  // Generate is not called on this second generator: loading has to supply the three weeds. No
  // frame runs before the comparison, so the first set still stands where it was saved.
  again->LoadTumbleweeds(store);
  const auto before = life->tumbleweeds->Tumbleweeds(), after = again->tumbleweeds->Tumbleweeds();
  ASSERT_EQ(after.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(after[i]->transform()->position(), before[i]->transform()->position());
    EXPECT_EQ(after[i]->speedX, before[i]->speedX);
    EXPECT_EQ(after[i]->speedY, before[i]->speedY);
  }
}

TEST_F(DecorationTest, TheMenuMobAtItsEndJumpsBackToItsStart) {
  auto* mob = eng::GameObject::Create("mob")->AddComponent<game::MainMenuLoopingMobMover>();
  Frames(1);  // it starts somewhere along its way
  EXPECT_GE(mob->transform()->position().x, -11.7f);
  EXPECT_LE(mob->transform()->position().x, 3.4f);
  // Put exactly on the left end, the mob must jump in the next frame without also taking a step,
  // and keep its height.
  mob->transform()->setPosition({-11.7f, 0.5f, 0.5f});
  Frames(1);
  EXPECT_FLOAT_EQ(mob->transform()->position().x, 3.4f);
  EXPECT_FLOAT_EQ(mob->transform()->position().y, 0.5f);
  // Sixty frames of 1/60 make one second: 3.4 - 1 = 2.4. The margin allows for rounding summed
  // over the steps.
  Frames(60);
  EXPECT_NEAR(mob->transform()->position().x, 2.4f, 1e-3f) << "one unit a second to the left";
}

TEST_F(DecorationTest, TheBackgroundScrollsWhilePausedAndItsRectangleFollowsTheAspect) {
  auto* go = eng::ui::CreateUIObject("bg");
  auto* image = go->AddComponent<eng::ui::RawImage>();
  image->texture = "ui/pattern";
  auto* s = go->AddComponent<game::BGScroller>();
  s->image = image;
  s->textureSize = {200, 100};
  s->rectSize = {400, 100};
  s->speed = {0.5f, 0};
  // The texture is divided by 2 to W = 100 and H = 50. The rectangle's aspect is 400 / 100 = 4, so
  // the width becomes 50 x 4 and the height stays W.
  s->AdjustUVRect(2);
  EXPECT_FLOAT_EQ(image->uvRect.width, 200);  // H = 50 x aspect 4
  EXPECT_FLOAT_EQ(image->uvRect.height, 100);  // W = 200 / 2
  s->rectSize = {100, 400};
  // A divisor of 0 acts as 1, so W = 200 and H = 100. The aspect is now 100 / 400 = 0.25: the
  // width stays H and the height is 200 / 0.25.
  s->AdjustUVRect(0);
  EXPECT_FLOAT_EQ(image->uvRect.width, 100);
  EXPECT_FLOAT_EQ(image->uvRect.height, 800);  // W / 0.25
  image->texture.clear();
  image->uvRect = {0, 0, 1, 1};
  s->AdjustUVRect();
  EXPECT_FLOAT_EQ(image->uvRect.width, 1) << "nothing without a texture";

  // With scaled time stopped, the offset can grow only from unscaled time: 0.5 a second over 60
  // frames of 1/60 gives 0.5.
  engine.time().timeScale = 0;
  Frames(60);
  EXPECT_NEAR(image->uvRect.x, 0.5f, 1e-3f);
}

TEST_F(DecorationTest, TheScatterKeepsClearOfTheOriginAndTintsGrey) {
  game::GreenTemplate t;
  auto* parent = eng::GameObject::Create("green")->transform();
  const auto made = game::GreenGenerator::GenerateGreen(8, 20, 30, 4, 120, t, {"green/a", "green/b"}, parent);
  ASSERT_FALSE(made.empty());
  // The number made depends on chance, so the test sets limits for it instead of an exact count.
  EXPECT_LE(made.size(), 240u);
  for (eng::GameObject* go : made) {
    const eng::Vector3 p = go->transform()->position();
    EXPECT_GT(std::hypot(p.x, p.y), 3);
    const eng::Color c = go->GetComponent<eng::SpriteRenderer>()->color;
    EXPECT_EQ(c.r, c.g);
    // The tint's lower limit is the 120 passed above on the 0 to 255 scale, about 0.47; the tiny
    // allowance is for rounding in the division.
    EXPECT_GE(c.r, 120.0f / 255 - 1e-6f);
    EXPECT_LT(c.r, 1.0f);
  }
}

TEST(DecorationTuningFile, TheAuthoredFileReadsAndBadValuesAreRefusedByFileAndField) {
  gametest::Errors errors;
  game::DecorationTuning authored;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::DecorationTuning::DefaultPath(), authored, err)) << err;
  EXPECT_FALSE(authored.tables.empty());
  EXPECT_FALSE(authored.markers.at("Forest").empty());
  EXPECT_EQ(authored.tumbleweedCount.at("Semidesert"), 6);
  const std::string dir = testsupport::ProcessTempFolder().path().string() + "/decoration_tuning_test";
  std::filesystem::create_directories(dir);
  // Each text spoils one value, and the error must name it down to its index or map key. The range
  // from 29 to 29 is refused as well as the reversed ones, so a range's ends must differ.
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"qualityFactors": [0.3, 1.2, 0.8, 1]})", "qualityFactors[1]"},
      {R"({"qualityFactors": [-0.1, 0.5, 0.8, 1]})", "qualityFactors[0]"},
      {R"({"tumbleweed": {"generateZoneXAbs": {"x": 29, "y": 29}}})", "tumbleweed.generateZoneXAbs"},
      {R"({"tumbleweed": {"speedXRange": {"x": 3, "y": 1}}})", "tumbleweed.speedXRange"},
      {R"({"tumbleweed": {"generateZoneY": {"x": 5, "y": -5}}})", "tumbleweed.generateZoneY"},
      {R"({"markers": {"Swamp": [{"grassCount": -1}]}})", "markers.Swamp[0]"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/decoration.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // read below.
    std::ofstream(path) << c.text;
    // Starting from the authored values shows whether a failed read leaves traces: the first two
    // cases carry their own qualityFactors, which must not reach t.
    game::DecorationTuning t = authored;
    std::string why;
    EXPECT_FALSE(game::ReadTuningFile(path, t, why)) << c.text;
    EXPECT_NE(why.find(path), std::string::npos);
    EXPECT_NE(why.find(c.field), std::string::npos) << why;
    EXPECT_EQ(t.qualityFactors, authored.qualityFactors) << "the values in use stay";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
