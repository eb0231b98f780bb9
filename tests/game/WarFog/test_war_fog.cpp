#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Tilemap.h"
#include "engine/json/Json.h"
#include "game/Common/IOpenFog.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/WarFog/WarFogManager.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::FogTuning;
using game::WarFogManager;
using game::WFMDunge;

FogTuning Grid(eng::Vector2Int count, eng::Vector2Int destroy) {
  FogTuning t;
  t.count = count;
  t.destroyCount = destroy;
  t.mixing = 0.5f;
  return t;
}

// An object tagged "Base" that counts what the fog tells it.
class OpenFogDouble : public eng::MonoBehaviour, public game::IOpenFog {
 public:
  int told = 0, setOpen = 0;
  void CheckFogCollision() override { ++told; }
  void SetOpen() override { ++setOpen; }
};

class WarFogTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the seed is set once the engine exists and holds
  // for whatever the test draws afterwards.
  WarFogTest() { eng::Random::InitState(22); }

  WarFogManager* Fresh(eng::Vector2Int count, eng::Vector2Int destroy) {
    WarFogManager* m = WarFogManager::Create(Grid(count, destroy));
    // This step opens the starting rectangle in the bool map. Tests that want a fully fogged grid
    // leave it out and call CreateFogIfSave alone.
    m->CreateFogBoolMatrixOnStart();
    m->CreateFogIfSave();
    return m;
  }

  std::vector<std::string> SensorNames(const WarFogManager& m) const {
    std::vector<std::string> names;
    eng::Transform* t = m.transform();
    // Children come in the order they were added, which the tests compare. A sensor whose
    // destruction was requested can still be a child until the frame ends, so it is skipped.
    for (int i = 0; i < t->childCount(); ++i)
      if (eng::GameObject* go = t->GetChild(i)->gameObject(); !go->destroyRequested() && go->CompareTag("Fog"))
        names.push_back(go->name());
    return names;
  }

  // The tag is what makes the fog tell a base, and the collider's radius adds to the distance at
  // which a disc reaches it.
  OpenFogDouble* BaseAt(eng::Vector2 at, float radius) {
    eng::GameObject* go = eng::GameObject::Create("Base");
    go->setTag("Base");
    go->transform()->setPosition({at.x, at.y, at.y});
    go->AddComponent<eng::CircleCollider2D>()->radius = radius;
    return go->AddComponent<OpenFogDouble>();
  }

  // Declared before the engine, so it is built first and destroyed last.
  gametest::Errors log_;
  eng::Engine engine;
};

TEST_F(WarFogTest, ANewGridOpensItsRectangleLessTheTwelveCornerCells) {
  struct Case {
    eng::Vector2Int destroy;
    int open;
    std::vector<std::pair<int, int>> fogged;  // (i, j) from the centre
    std::vector<std::pair<int, int>> opened;
  };
  // A half-size of 3 spans offsets -3 to 2, which is 6 x 6 = 36 cells, and losing three cells at
  // each corner leaves 24. A half-size of 2 gives 16 - 12 = 4. The upper bound is exclusive, so
  // (3, 0) stays fogged while (-3, -1) is open.
  const Case cases[] = {
      {{3, 3}, 24, {{2, 2}, {1, 2}, {2, 1}, {-3, -3}, {-2, -3}, {-3, -2}, {3, 0}, {0, 3}}, {{1, 1}, {-3, -1}, {0, -3}, {-2, -2}}},
      {{2, 2}, 4, {{-2, -2}, {1, 1}, {-2, 0}, {0, 1}}, {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    WarFogManager* m = Fresh({10, 10}, c.destroy);
    EXPECT_EQ(m->OpenCount(), c.open) << c.destroy.x;
    for (auto [i, j] : c.fogged) EXPECT_TRUE(m->Fogged({5 + i, 5 + j})) << i << "," << j;
    for (auto [i, j] : c.opened) EXPECT_FALSE(m->Fogged({5 + i, 5 + j})) << i << "," << j;
    // The open cells show no fog tile; every fogged one still does.
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) EXPECT_EQ(m->tilemap->HasTile(m->TileOf({x, y})), m->Fogged({x, y}));
  }
}

TEST_F(WarFogTest, SensorsStandOnTheFrontierNamedByTheirCellAndAreNeverDoubled) {
  WarFogManager* m = WarFogManager::Create(Grid({20, 20}, {2, 2}));
  m->CreateFogIfSave();  // all fogged: no sensors
  EXPECT_EQ(m->SensorCount(), 0);
  // A grid of 20 has its origin at cell 10 and cells half a unit wide; the 0.25 moves to the
  // cell's middle. Cell (11, 7) therefore lies at (0.75, -1.25).
  const eng::Vector3 at{0.5f * (11 - 10) + 0.25f, 0.5f * (7 - 10) + 0.25f, 0};
  m->Open(at, {11, 7});
  // The order is right, left, up, down, as the neighbours are visited.
  EXPECT_EQ(SensorNames(*m), (std::vector<std::string>{"Fog12|7", "Fog10|7", "Fog11|8", "Fog11|6"}));
  game::FogScript* s = m->SensorAt({12, 7});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->tag(), "Fog");
  EXPECT_EQ(s->coords, (eng::Vector2Int{12, 7}));
  // Copied now, because the position is needed again after the sensor has opened its own cell.
  const eng::Vector3 p = s->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 0.5f * 2 + 0.25f);
  EXPECT_FLOAT_EQ(p.y, 0.5f * -3 + 0.25f);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_FALSE(m->tilemap->HasTile(m->TileOf({11, 7})));

  // Its fogged neighbours already carry sensors: none is added twice.
  m->AddCollider({11, 7});
  EXPECT_EQ(m->SensorCount(), 4);
  EXPECT_EQ(SensorNames(*m).size(), 4u);

  // The sight opens the sensor's cell and pushes the frontier past it.
  s->Open();
  EXPECT_FALSE(m->Fogged({12, 7}));
  // An opened cell gives up its sensor, and the fogged cell beyond it, (13, 7), gets one instead.
  EXPECT_EQ(m->SensorAt({12, 7}), nullptr);
  EXPECT_NE(m->SensorAt({13, 7}), nullptr);
  EXPECT_TRUE(m->IsOpenAt({p.x, p.y}));
  // Half a unit to the right is the next cell, 13, which carries a sensor but is still fogged.
  EXPECT_FALSE(m->IsOpenAt({p.x + 0.5f, p.y}));
}

TEST_F(WarFogTest, ADiscOpensStrictlyInsideItsRadiusAndTellsTheBasesItReaches) {
  WarFogManager* m = WarFogManager::Create(Grid({30, 30}, {2, 2}));
  m->CreateFogIfSave();
  // A collider of radius 1: reached up to 1 + 4 / 2 from the disc's centre.
  OpenFogDouble* near = BaseAt({2.25f + 2.95f, 2.25f}, 1);
  // The reach is 1 + 2 = 3 units, so the base 2.95 away is told and this one, 3.05 away, is not.
  OpenFogDouble* far = BaseAt({2.25f, 2.25f + 3.05f}, 1);
  // It stands at the disc's very centre, so only its tag can keep it from being told.
  OpenFogDouble* untagged = BaseAt({2.25f, 2.25f}, 1);
  untagged->gameObject()->setTag("Untagged");
  // The radius counts cells, not units: 4 cells of half a unit make 2 units, hence the 4 / 2 in
  // the colliders' reach. The position 2.25 falls in tile 4, and 4 + 15 gives grid cell 19.
  m->OpenFogOutBase({2.25f, 2.25f}, 4);  // tile cell (4, 4), grid cell (19, 19)
  int open = 0;
  for (int i = -4; i <= 4; ++i)
    for (int j = -4; j <= 4; ++j) {
      // The comparison is strict: offset (2, 3) gives 13 and opens, while (4, 0) gives 16 and
      // stays fogged.
      const bool inside = i * i + j * j < 16;
      open += inside ? 1 : 0;
      EXPECT_EQ(m->Fogged({19 + i, 19 + j}), !inside) << i << "," << j;
    }
  // The grid began fully fogged, so equal totals mean nothing outside the disc was opened.
  EXPECT_EQ(m->OpenCount(), open);
  EXPECT_TRUE(m->Fogged({23, 19}));
  EXPECT_EQ(near->told, 1);
  EXPECT_EQ(far->told, 0);
  EXPECT_EQ(untagged->told, 0);
  // Past the grid's edge the disc is simply cut.
  m->OpenFogOutBase({-7.2f, -7.2f}, 4);
  // -7.2 falls in tile -15, which is grid cell 0, so the disc is centred on the corner and much of
  // it lies outside the grid.
  EXPECT_FALSE(m->Fogged({0, 0}));
}

TEST_F(WarFogTest, TheSavedGridKeepsEveryFoggedCellTheOuterRingIncluded) {
  WarFogManager* m = Fresh({6, 4}, {2, 2});
  // This is centred on cell (0, 0), so the outer ring holds both open and fogged cells when it is
  // saved.
  m->OpenFogOutBase({-1.25f, -0.75f}, 2);
  const std::string text = m->Save();
  game::DB::MatrixBool r;
  ASSERT_TRUE(eng::json::Read(text, r));
  ASSERT_EQ(r.matrix.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(r.matrix[i].size(), 4u);
    for (std::size_t j = 0; j < 4; ++j)
      EXPECT_EQ(r.matrix[i][j], m->Fogged({static_cast<int>(i), static_cast<int>(j)}) ? '1' : '0');
  }
  const auto before = m->boolMap;
  WarFogManager* back = WarFogManager::Create(Grid({6, 4}, {2, 2}));
  // Load is the only call made on the new manager; the map, tiles and sensors checked below need
  // neither of the start-up steps.
  back->Load(text);
  EXPECT_EQ(back->boolMap, before);
  EXPECT_EQ(back->Save(), text);
  // The loaded frontier: a sensor on every fogged cell beside an open inner cell.
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 4; ++y)
      if (back->SensorAt({x, y})) {
        EXPECT_TRUE(back->Fogged({x, y})) << x << "," << y;
      }
  // Without this, the loop above would also pass with no sensors at all.
  EXPECT_GT(back->SensorCount(), 0);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(back->tilemap->HasTile(back->TileOf({x, y})), back->Fogged({x, y}));
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(WarFogTest, ARecordLargerThanTheGridIsClippedToItWithAnErrorLine) {
  WarFogManager* m = WarFogManager::Create(Grid({3, 3}, {1, 1}));
  game::DB::MatrixBool r;
  // Rows run along x and characters along y, with 1 for fogged. The grid is 3 x 3, so the fourth
  // character of the first row and the whole fourth row are dropped.
  r.matrix = {"0101", "000", "111", "000"};
  m->Load(eng::json::Write(r));
  EXPECT_TRUE(log_.Has("Fog record"));
  EXPECT_EQ(m->boolMap, (std::vector<std::vector<bool>>{{false, true, false}, {false, false, false}, {true, true, true}}));
  // A short record leaves the cells it does not name open.
  log_.lines.clear();
  r.matrix = {"1"};
  m->Load(eng::json::Write(r));
  EXPECT_TRUE(log_.lines.empty());
  EXPECT_TRUE(m->Fogged({0, 0}));
  // The previous record had fogged this cell, so a load replaces the old map and does not merge
  // with it.
  EXPECT_FALSE(m->Fogged({0, 1}));
  EXPECT_FALSE(m->Fogged({2, 2}));
}

TEST_F(WarFogTest, OpeningAllMarksEveryBaseOpenWithoutItsDisc) {
  WarFogManager* m = Fresh({14, 14}, {2, 2});
  OpenFogDouble* base = BaseAt({1, 1}, 0.5f);
  m->OpenAllFogUnderground();
  EXPECT_EQ(base->setOpen, 1);
  EXPECT_EQ(base->told, 0);
  // The centre is cell 7, so the rectangle covers 5 to 8. Its corners (5, 5) and (8, 8), fogged at
  // the start, are now open, while cells outside it, such as (4, 5), keep their fog.
  EXPECT_FALSE(m->Fogged({5, 5}));
  EXPECT_FALSE(m->Fogged({8, 8}));
  EXPECT_TRUE(m->Fogged({4, 5}));
  EXPECT_TRUE(m->Fogged({9, 9}));
}

TEST_F(WarFogTest, AFogTuningWhoseOpenedRectangleLeavesTheGridIsRefusedByField) {
  struct Case {
    eng::Vector2Int count, destroy;
    bool ok;
  };
  // The opened half-size may not exceed half the count, rounded down: 5 fits 10, 6 does not, and 5
  // does not fit 9 / 2 = 4. Zero is refused, and so is a count of 2, although 1 is its half.
  for (Case c : {Case{{10, 10}, {5, 5}, true}, Case{{10, 10}, {6, 5}, false}, Case{{10, 9}, {3, 5}, false},
                 Case{{10, 10}, {0, 2}, false}, Case{{2, 10}, {1, 1}, false}}) {
    std::string err;
    EXPECT_EQ(Grid(c.count, c.destroy).Validate(err), c.ok) << c.destroy.x << "," << c.destroy.y;
    if (!c.ok) {
      EXPECT_NE(err.find("fog."), std::string::npos) << err;
    }
  }
}

// --- the underground fog ---

TEST(UndergroundFog, TheOpeningPatternIsTheThirtySevenCellsWithinRootTenInItsOrder) {
  const auto& p = WFMDunge::OpenPattern();
  std::set<std::pair<int, int>> seen;
  for (eng::Vector2Int d : p) {
    EXPECT_LE(d.x * d.x + d.y * d.y, 10);
    seen.insert({d.x, d.y});
  }
  // The set drops repeats, so this counts distinct offsets. There are exactly 37 whole-number
  // offsets with a squared length of at most 10, so none is missing: (3, 1) gives 10 and belongs,
  // (3, 2) gives 13 and does not.
  EXPECT_EQ(seen.size(), 37u);
  EXPECT_EQ(p.front(), (eng::Vector2Int{0, 0}));
  EXPECT_EQ(p[21], (eng::Vector2Int{3, -1}));
  EXPECT_EQ(p.back(), (eng::Vector2Int{2, -2}));
  for (eng::Vector2Int d : WFMDunge::ClosePattern()) EXPECT_LE(d.x * d.x + d.y * d.y, 5);
}

TEST(UndergroundFog, AnOpenedCellUncoversItsPatternAndACloseCoversTheSmallerOne) {
  gametest::Errors log;
  eng::Engine engine;
  WFMDunge* fog = WFMDunge::Create("dungeon/fog");
  // The cells are covered first so that uncovering can be seen. The pattern reaches 3 cells, from
  // 2 to 8 around cell 5, so it lies wholly within this patch.
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) fog->LowClose(game::IndexToPosition({x, y}));
  EXPECT_TRUE(fog->Covered({5, 5}));
  EXPECT_FALSE(fog->CheckCellIsOppend({game::IndexToPosition({5, 5}).x, game::IndexToPosition({5, 5}).y}));
  fog->Open(game::IndexToPosition({5, 5}), {5, 5});
  int uncovered = 0;
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) {
      const int dx = x - 5, dy = y - 5;
      EXPECT_EQ(fog->Covered({x, y}), dx * dx + dy * dy > 10) << x << "," << y;
      uncovered += fog->Covered({x, y}) ? 0 : 1;
    }
  EXPECT_EQ(uncovered, 37);
  const eng::Vector3 centre = game::IndexToPosition({5, 5});
  EXPECT_TRUE(fog->CheckCellIsOppend({centre.x, centre.y}));
  // Both cells checked next were uncovered by the opening, their squared distances 5 and 9 being
  // within 10; the closing pattern stops at 5 and takes back only the nearer one.
  fog->Close(centre);
  EXPECT_TRUE(fog->Covered({7, 6}));   // 4 + 1 <= 5
  EXPECT_FALSE(fog->Covered({8, 5}));  // 9 > 5
}

}  // namespace
