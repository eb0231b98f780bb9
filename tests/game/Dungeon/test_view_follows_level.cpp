// The dungeon view redraws only the cells noted as changed; this plays a new
// forest level with everything that rewrites pictures (digs dug at once and
// by the builders, rooms ordered and finished, a fill ordered and delivered,
// the build-mode brushes' redraws) and checks, frame after frame, that the
// tilemaps still hold exactly what drawing every cell afresh gives: a writer
// that changed a picture without marking its cell shows up as a stale tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"

namespace dungeontest {
namespace {

using game::BuildingType;
using game::Cell;
using game::CellIndex;
namespace Cond = game::CellCondition;

class ViewFollowsLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    // The cells' pointer sensors meet nothing here; sparse physics steps keep it quick.
    engine.time().fixedDeltaTime = 0.25f;
    eng::Random::InitState(31);
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    view = eng::FindObjectOfType<game::DungeonView>();
    ASSERT_NE(view, nullptr);
    Frame();
    hub = eng::FindObjectOfType<game::ManagerReqest>();
    cm = hub->cellManager.get();
    ASSERT_NE(cm, nullptr);
  }
  void TearDown() override {
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
  }

  void Frame() { engine.Step(1.0f / 30); }
  void ExpectMatches(const std::string& when) {
    std::string why;
    EXPECT_TRUE(view->MatchesCells(&why)) << when << ": " << why;
  }
  Cell* At(CellIndex c) const { return cm->grid.CellAt(c); }
  // Cells of a kind with no order, beside a connected tunnel or not, nearest
  // the entrance first; open ones only when connected and without a room.
  std::vector<CellIndex> Near(int condition, bool besideTunnel) const {
    std::vector<std::pair<int, CellIndex>> found;
    const CellIndex e = cm->grid.enterNom;
    for (int x = 1; x < cm->grid.widthAndHeight.x - 1; ++x)
      for (int y = 1; y < cm->grid.widthAndHeight.y - 1; ++y) {
        const Cell* c = At({x, y});
        if (!c || c->condition != condition || c->prescribed != BuildingType::none) continue;
        if (condition == Cond::open && (!c->connect || c->building != BuildingType::none)) continue;
        bool beside = false;
        for (CellIndex d : game::CellGrid::directions)
          if (const Cell* n = At(CellIndex{x, y} + d); n && n->condition == Cond::open && n->connect) beside = true;
        if (beside != besideTunnel) continue;
        found.push_back({(x - e.x) * (x - e.x) + (y - e.y) * (y - e.y), {x, y}});
      }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CellIndex> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
  }
  // Taps cells with the current brush until `count` of them took `kind`.
  int Order(const std::vector<CellIndex>& cells, BuildingType kind, int count) {
    int took = 0;
    for (CellIndex c : cells) {
      if (took == count) break;
      Cell* cell = At(c);
      if (cell->prescribed != BuildingType::none) continue;
      cell->ClickToCell();
      if (cell->prescribed == kind) ++took;
      Frame();
      ExpectMatches("after ordering at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    }
    return took;
  }

  eng::Engine engine;
  game::DungeonView* view = nullptr;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
};

TEST_F(ViewFollowsLevel, TheTilesEqualAFullRedrawAllThroughAPlayedLevel) {
  ExpectMatches("the new level");
  auto& build = *cm->buildMode.get();
  build.SwitchBuildmod(true);
  Frame();
  ExpectMatches("build mode on");

  // Digs done at once by the debug brush, one after the other: each reopens
  // the tunnel's walls and facets around it.
  build.applayDig();
  int dugNow = 0;
  for (int round = 0; round < 4; ++round) {
    const std::vector<CellIndex> soil = Near(Cond::soil, true);
    if (soil.empty()) break;
    At(soil.front())->ClickToCell();
    dugNow += At(soil.front())->condition == Cond::open;
    Frame();
    ExpectMatches("after an instant dig");
  }
  EXPECT_EQ(dugNow, 4);

  // Rooms ordered on open cells and finished at once.
  const std::vector<CellIndex> open = Near(Cond::open, true);
  build.BarracksBrush();
  Frame();
  std::vector<CellIndex> rooms;
  for (CellIndex c : open)
    if (rooms.size() < 2) {
      At(c)->ClickToCell();
      if (At(c)->prescribed == BuildingType::barracks) rooms.push_back(c);
      Frame();
    }
  build.StoreBrushFood();
  Frame();
  for (CellIndex c : open)
    if (rooms.size() < 3 && At(c)->prescribed == BuildingType::none) {
      At(c)->ClickToCell();
      if (At(c)->prescribed == BuildingType::stockFood) rooms.push_back(c);
      Frame();
    }
  ASSERT_FALSE(rooms.empty());
  build.DiggingBrush();
  Frame();
  for (CellIndex c : rooms) {
    At(c)->ClickToCell();
    Frame();
    ExpectMatches("after a room was finished");
  }
  int built = 0;
  for (CellIndex c : rooms) built += At(c)->building != BuildingType::none;
  EXPECT_GT(built, 0);

  // Digs and a fill left to the builders.
  build.SelectionsBrush();
  Frame();
  EXPECT_GT(Order(Near(Cond::soil, true), BuildingType::digCell, 6), 0);
  build.DripBrush();
  Frame();
  Order(Near(Cond::open, true), BuildingType::dripCell, 1);
  build.Done();

  std::size_t redrawn = 0;
  for (int frame = 1; frame <= 1800; ++frame) {
    Frame();
    redrawn += view->redrawnCells().size();
    if (frame % 30 == 0) ExpectMatches("frame " + std::to_string(frame));
    if (HasFailure()) return;
  }
  EXPECT_GT(redrawn, 0u) << "the builders changed nothing on the grid";
}

}  // namespace
}  // namespace dungeontest
