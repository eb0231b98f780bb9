// What a continued level must not lose between two autosaves: a nest ruined
// just before the game was killed stays ruined and counted, and on Hard a
// boss saved while still inside its nest keeps its Hard strength.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/json/Json.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/Enemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "tests/game/Scenes/SaveFixture.h"

namespace savetest {
namespace {

using game::World;

game::DataManager* Registry(game::ManagerReqest* hub) {
  return dynamic_cast<game::DataManager*>(hub->services.enemyRegistry.get());
}

std::vector<game::EnemyBase*> NestsOf(const game::DataManager& dm) {
  std::vector<game::EnemyBase*> out;
  for (const auto& b : dm.basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component())) out.push_back(n);
  return out;
}

TEST_F(SaveTest, ANestRuinedJustBeforeTheGameIsKilledIsStillARuinWhenContinued) {
  ASSERT_TRUE(Start(Choice(World::Forest), 5));
  engine->RunFrames(30, 1 / 30.f);
  game::DataManager* dm = Registry(hub);
  ASSERT_NE(dm, nullptr);
  // A nest without a boss or semi-boss alive to guard it.
  game::EnemyBase* nest = nullptr;
  for (game::EnemyBase* n : NestsOf(*dm))
    if (!n->GetBossAliveStatus() && !n->GetSemiBossAliveStatus()) nest = n;
  ASSERT_NE(nest, nullptr);
  const int index = nest->index;
  ASSERT_FALSE(nest->destroyed);
  const int ruinsBefore = dm->enemyPanel->ruinBaseAmount;
  nest->SubtractHealth(nest->health);
  ASSERT_TRUE(nest->destroyed);
  // Killed: no quit, no autosave, nothing more runs.
  engine.reset();

  ASSERT_TRUE(Start(Choice(World::Forest), 77));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  dm = Registry(hub);
  const std::vector<game::EnemyBase*> loaded = NestsOf(*dm);
  const auto back = std::find_if(loaded.begin(), loaded.end(), [index](const game::EnemyBase* n) { return n->index == index; });
  ASSERT_NE(back, loaded.end());
  EXPECT_TRUE((*back)->destroyed);
  EXPECT_EQ((*back)->health, 0);
  EXPECT_EQ(dm->enemyPanel->ruinBaseAmount, ruinsBefore + 1) << "the ruin is counted";
}

// A boss of the forest's map that is still inside its nest: its object has
// not run, so its fighter has not scaled itself yet.
game::EnemyFighting* BossInside(const game::DataManager& dm) {
  for (const auto& go : dm.enemiesList) {
    const game::Enemy* e = go ? go->GetComponent<game::Enemy>() : nullptr;
    if (e && e->GetEnemyRank() == game::EnemyRank::Boss && !go->activeSelf() && e->fightingScript) return e->fightingScript.get();
  }
  return nullptr;
}

TEST_F(SaveTest, OnHardABossSavedInsideItsNestKeepsItsHardHealthWhenContinued) {
  ASSERT_TRUE(Start(Choice(World::Forest, 0, game::DifficultyLevel::Hard), 5));
  engine->RunFrames(2, 1 / 30.f);
  game::DataManager* dm = Registry(hub);
  ASSERT_NE(dm, nullptr);
  game::EnemyFighting* inside = BossInside(*dm);
  ASSERT_NE(inside, nullptr) << "the bee queen waits inside her hive";
  const int normal = inside->health;
  const int index = inside->gameObject()->GetComponent<game::Enemy>()->index;
  save->SaveGame();

  ASSERT_TRUE(Start(Choice(World::Forest, 0, game::DifficultyLevel::Hard), 77));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  dm = Registry(hub);
  game::EnemyFighting* boss = nullptr;
  for (const auto& go : dm->enemiesList)
    if (const game::Enemy* e = go ? go->GetComponent<game::Enemy>() : nullptr; e && e->index == index)
      boss = e->fightingScript.get();
  ASSERT_NE(boss, nullptr);
  const int hard = static_cast<int>(std::ceil(boss->difficultyCoff * static_cast<float>(normal)));
  ASSERT_GT(hard, normal);
  EXPECT_EQ(boss->health, hard);
  // Out of the nest at last: no second scaling.
  boss->gameObject()->SetActive(true);
  engine->RunFrames(2, 1 / 30.f);
  EXPECT_EQ(boss->health, hard);
}

}  // namespace
}  // namespace savetest
