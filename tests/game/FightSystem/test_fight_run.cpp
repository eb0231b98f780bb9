// End to end in the world scene: a fresh forest level, its start builders at
// work, two enemies placed in the tunnel where builders stand. Contacts lock
// them in combat, the animators' clips deal the hits, the enemies' death
// clips end them, and the surviving builders take up their work again.
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/game/FightSystem/FightFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"
#include "game/UserInput/Pool.h"

namespace fighttest {
namespace {

using game::CellIndex;
namespace Cond = game::CellCondition;

struct FightRun {
  bool locked = false;           // both enemies fought builders that listed them
  bool enemiesGone = false;      // out of the registry, objects destroyed
  int killed = 0;                // the registry's count of the kind
  int numbers = 0;               // damage numbers the hits showed
  std::vector<int> health;       // every builder's, at the end of the fight
  int survivors = 0;
  int lowestHealthSeen = 1 << 30;  // of any builder while the fight went on
  int fighters = 0;                // builders at work when the enemies came
  bool survivorsBackAtWork = false;  // none fighting, all enabled
  bool dugAfterwards = false;    // an order given after the fight was dug
  int errors = 0;
};

FightRun RunLevel(std::uint64_t seed) {
  const gametest::QuietMap quiet;  // only the run's own enemies
  FightRun out;
  // A new level every run: none continues the slot an earlier run saved.
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  engine.time().fixedDeltaTime = 0.05f;
  gametest::Errors errors;
  eng::Random::InitState(seed);
  game::AntsTuning::Reset();
  game::LevelTuning::Reset();
  game::ManagerReqest& hub = gametest::StartForestLevel(engine);
  game::CellManager& cm = *hub.cellManager.get();
  game::DataManager* registry = gametest::LevelRegistry(hub);
  if (!registry) return out;

  auto builders = [&] {
    std::vector<game::BuilderBase*> list;
    for (const auto& link : cm.workerList)
      if (auto* b = dynamic_cast<game::BuilderBase*>(link.get())) list.push_back(b);
    return list;
  };
  const float dt = 1.0f / 30;
  for (int i = 0; i < 40 * 30 && builders().size() < 2; ++i) engine.Step(dt);
  engine.RunSeconds(3, dt);  // at work in the tunnels
  std::vector<game::BuilderBase*> at = builders();
  EXPECT_GE(at.size(), 2u);
  if (at.size() < 2) return out;

  auto controller = game::LoadAnimatorController("animators/test_enemy.json");
  std::vector<eng::Ref<eng::GameObject>> enemies;
  for (int i = 0; i < 2; ++i) {
    const eng::Vector3 p = at[static_cast<std::size_t>(i)]->transform()->position();
    eng::GameObject* go =
        eng::Instantiate(TestEnemyTemplate({.health = 6, .damage = 1, .places = 3, .cooldown = 1.5f}, &cm, controller),
                         {p.x, p.y, p.y});
    registry->AddEnemy(go);
    enemies.push_back(go);
  }
  bool lockedSeen[2] = {false, false};
  out.fighters = static_cast<int>(at.size());
  for (int i = 0; i < 60 * 30; ++i) {
    engine.Step(dt);
    for (game::BuilderBase* b : builders())
      if (auto* f = b->GetComponentInChildren<game::AntFighting>())
        out.lowestHealthSeen = std::min(out.lowestHealthSeen, f->health);
    for (int k = 0; k < 2; ++k)
      if (eng::GameObject* go = enemies[static_cast<std::size_t>(k)].get()) {
        auto* f = go->GetComponent<game::EnemyFighting>();
        if (f->isFighting && !f->enemies.empty())
          if (auto* ant = dynamic_cast<game::AntFighting*>(f->enemies[0].get()); ant && ant->InList(f))
            lockedSeen[k] = true;
      }
    if (!enemies[0] && !enemies[1]) break;
  }
  out.locked = lockedSeen[0] && lockedSeen[1];
  out.enemiesGone = !enemies[0] && !enemies[1] && registry->enemiesList.empty();
  out.killed = registry->enemyStatisticsManager->GetKilledEnemy(game::EnemyType::Ladybug);
  if (auto* numbers = dynamic_cast<gametest::FightEffectsDouble*>(hub.services.fightEffects.get()))
    out.numbers = static_cast<int>(numbers->numbers.size());
  else if (auto* pool = dynamic_cast<game::Pool*>(hub.services.fightEffects.get()))
    out.numbers = pool->numbersShown;
  engine.RunSeconds(2, dt);  // the last fights wind down, dying builders finish their clips
  const std::vector<game::BuilderBase*> alive = builders();
  out.survivors = static_cast<int>(alive.size());
  out.survivorsBackAtWork = !alive.empty();
  for (game::BuilderBase* b : alive) {
    auto* f = b->GetComponentInChildren<game::AntFighting>();
    out.health.push_back(f->health);
    out.survivorsBackAtWork = out.survivorsBackAtWork && !f->isFighting && b->enabled();
  }

  // New work after the fight: the soil cell nearest the entrance beside a tunnel.
  CellIndex order{-1, -1};
  float best = 1e9f;
  for (int x = 0; x < cm.grid.widthAndHeight.x; ++x)
    for (int y = 0; y < cm.grid.widthAndHeight.y; ++y) {
      game::Cell* c = cm.grid.CellAt({x, y});
      if (!c || c->condition != Cond::soil || c->prescribed != game::BuildingType::none) continue;
      bool beside = false;
      for (CellIndex d : game::CellGrid::directions)
        if (const game::Cell* n = cm.grid.CellAt(CellIndex{x, y} + d); n && n->condition == Cond::open && n->connect)
          beside = true;
      const float dx = static_cast<float>(x - cm.grid.enterNom.x), dy = static_cast<float>(y - cm.grid.enterNom.y);
      if (beside && dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        order = {x, y};
      }
    }
  if (game::Cell* c = cm.grid.CellAt(order)) {
    c->prescribed = game::BuildingType::digCell;
    game::ListAddOnce(hub.diggingCell, order);
    cm.grid.CreatingNumericMatrixForJPSForWorker();
    for (int i = 0; i < 90 * 30 && c->condition != Cond::open; ++i) engine.Step(dt);
    out.dugAfterwards = c->condition == Cond::open;
  }
  out.errors = static_cast<int>(errors.lines.size());
  for (const auto& e : errors.lines) ADD_FAILURE() << e;
  game::AntsTuning::Reset();
  game::LevelTuning::Reset();
  return out;
}

TEST(FightRun, BuildersAndEnemiesFightThroughTheirClipsAndTheSurvivorsWorkOn) {
  const FightRun r = RunLevel(7);
  EXPECT_TRUE(r.locked) << "each enemy fought a builder that listed it";
  EXPECT_TRUE(r.enemiesGone);
  EXPECT_EQ(r.killed, 2);
  EXPECT_GT(r.numbers, 6) << "the clips' events dealt the hits";
  EXPECT_GE(r.survivors, 1);
  EXPECT_TRUE(r.survivorsBackAtWork);
  // A builder hit during the fight, or one that fell in it.
  EXPECT_TRUE(r.lowestHealthSeen < 10 || r.survivors < r.fighters) << "the enemies hit back: lowest " << r.lowestHealthSeen << ", " << r.survivors << " of " << r.fighters << " left";
  EXPECT_TRUE(r.dugAfterwards);
  EXPECT_EQ(r.errors, 0);
}

TEST(FightRun, TheSameSeedFightsTheSameFight) {
  const FightRun a = RunLevel(11), b = RunLevel(11);
  EXPECT_EQ(a.health, b.health);
  EXPECT_EQ(a.killed, b.killed);
  EXPECT_EQ(a.survivors, b.survivors);
  EXPECT_EQ(a.numbers, b.numbers);
}

}  // namespace
}  // namespace fighttest
