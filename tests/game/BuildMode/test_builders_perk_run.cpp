// Rooms ordered with build mode's food-store brush on a new forest level and
// built by the start colony's builders: each finished room is one step of the
// Builders perk, through the process's perk tables.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace buildtest {
namespace {

using game::CellIndex;
using game::PerkEnum;

struct PerkScreenSeam : game::IPerkScreen {
  std::vector<std::pair<PerkEnum, bool>> opened;
  void OpenPerk(PerkEnum name, bool onstart) override { opened.emplace_back(name, onstart); }
  void SetHints(PerkEnum, bool) override {}
};

class BuildersPerkRun : public ::testing::Test {
 protected:
  void SetUp() override {
    game::process::perks = {};
    game::process::perkScreen = &screen;
    eng::Log::SetEcho(false);
    engine.time().fixedDeltaTime = 0.25f;
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    game::GameScene::Register(engine, game::AddLevelStandIns);
  }
  void TearDown() override {
    game::process::perks = {};
    game::process::perkScreen = nullptr;
  }

  // A new forest level, the same one each time.
  void StartLevel() {
    eng::Random::InitState(0);
    game::GameScene::SetChoice(game::LevelChoice{});
    engine.LoadScene(game::GameScene::kName);
    engine.RunFrames(2, 1 / 60.f);
    cm = engine.FindObjectOfType<game::CellManager>();
  }

  // Food stores ordered with the brush on up to `count` open, empty cells
  // beside the entrance shaft; the cells ordered.
  std::vector<CellIndex> OrderFoodStores(int count) {
    game::CellManagerBuildMode& mode = *cm->buildMode.get();
    mode.SwitchBuildmod(true);
    mode.StoreBrushFood();
    std::vector<CellIndex> ordered;
    const CellIndex size = cm->grid.widthAndHeight;
    for (int y = size.y - 1; y >= 0 && static_cast<int>(ordered.size()) < count; --y)
      for (int x = 0; x < size.x && static_cast<int>(ordered.size()) < count; ++x) {
        game::Cell* c = cm->grid.CellAt({x, y});
        if (!c || c->condition != game::CellCondition::open || c->building != game::BuildingType::none) continue;
        c->ClickToCell();
        if (c->prescribed == game::BuildingType::stockFood) ordered.push_back({x, y});
      }
    mode.Done();
    return ordered;
  }
  int Built(const std::vector<CellIndex>& cells) const {
    int n = 0;
    for (CellIndex c : cells) n += cm->grid.CellAt(c)->building == game::BuildingType::stockFood;
    return n;
  }
  // Runs until every ordered room stands, at most `seconds` of game time.
  void RunUntilBuilt(const std::vector<CellIndex>& cells, float seconds) {
    for (float t = 0; t < seconds && Built(cells) < static_cast<int>(cells.size()); t += 1)
      engine.RunSeconds(1, 1 / 30.f);

  }

  eng::Engine engine;
  PerkScreenSeam screen;
  game::CellManager* cm = nullptr;
};

struct BuildersCase {
  const char* name;
  bool tutorial;
  int counterBefore;
  int counterAfter;
  bool opens;
};

TEST_F(BuildersPerkRun, EveryRoomBuiltIsOneStepOutsideTheTutorialAndTheFiftiethOpensThePerkOnce) {
  const BuildersCase cases[] = {
      {"fresh", false, 0, 3, false},
      {"tutorial", true, 0, 0, false},
      {"one short of the threshold", false, 49, 50, true},
  };
  for (const BuildersCase& k : cases) {
    SCOPED_TRACE(k.name);
    game::process::perks = {};
    screen.opened.clear();
    // Each case a new level: none continues the slot the one before saved.
    gametest::ScopedDataFolder data;
    StartLevel();
    ASSERT_NE(cm, nullptr);
    // The level's start-up sets the flag by the level it starts and clears
    // the counters; a case sets its own after.
    game::PerkBool::isTutorial() = k.tutorial;
    game::PerkOpenInt::Counter(PerkEnum::Builders) = k.counterBefore;
    const std::vector<CellIndex> ordered = OrderFoodStores(3);
    ASSERT_EQ(ordered.size(), 3u);
    RunUntilBuilt(ordered, 240);
    ASSERT_EQ(Built(ordered), 3);
    EXPECT_EQ(game::PerkOpenInt::Counter(PerkEnum::Builders), k.counterAfter);
    EXPECT_EQ(game::PerkBool::Flag(PerkEnum::Builders), k.opens);
    if (k.opens)
      EXPECT_EQ(screen.opened, (std::vector<std::pair<PerkEnum, bool>>{{PerkEnum::Builders, false}}));
    else
      EXPECT_TRUE(screen.opened.empty());
  }
}

}  // namespace
}  // namespace buildtest
