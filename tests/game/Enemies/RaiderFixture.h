#pragma once
// Raiders of a fixture nest over the real registry and grid: a raider
// species without clips that shows itself when its nest lets it out.
#include <gtest/gtest.h>

#include "game/Enemies/EnemyWithRaid.h"
#include "game/Enemies/RaidManager.h"
#include "tests/game/Enemies/NestFixture.h"

namespace raidertest {

using game::Action;
using game::CellIndex;

class TestRaider : public game::EnemyWithRaid {
 public:
  bool entersGrid = true;
  void SetBaseCache() override {}
  void TimerUpdate() override {}
  void ShowEnemy(bool) override { gameObject()->SetActive(true); }
  bool EnterDungeonRaid() const override { return entersGrid; }
  void Start() override {
    EarlyStart();
    BaseStart();
  }
  void Update() override { BaseUpdate(); }
};

inline eng::ObjectTemplate TestRaiderTemplate(game::CellManager* cm) {
  return {"TestRaider", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
            auto* e = go.AddComponent<TestRaider>();
            e->cellManager = cm;
            e->enemyType = game::EnemyType::Ladybug;
            e->raidAllowed = true;
            e->ignoreFightingChance = 0;
            e->speed = 1;
          }};
}

class RaiderTest : public nesttest::NestTest {
 protected:
  RaiderTest() {
    // A nest beside an open shaft: the entrance at (3, 6) and tunnels below.
    cm->grid.CreateGrid({7, 8}, [](CellIndex c) {
      if (c.y == 6 && c.x >= 2 && c.x <= 4) return game::CellCondition::entrance;
      return (c.x >= 1 && c.x <= 5 && c.y >= 1 && c.y <= 5) ? game::CellCondition::open : game::CellCondition::stone;
    });
    cm->grid.enterNom = {3, 5};
    cm->grid.enterPos = {100.96f, -23.6f};
    cm->grid.CreatingNumericMatrixForAstar();
    hub->QueenPosIndex = {1, 1};
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = TestRaiderTemplate(cm);
  }

  // A nest on the surface with n raiders at home and the given raid path.
  nesttest::TestNest* NestWithRaiders(int n, std::vector<eng::Vector2> path) {
    nesttest::NestValues v;
    v.startMobCount = 1;
    v.maxMobCount = 10;
    v.populated = false;
    nesttest::TestNest* nest = Nest(v, path.empty() ? eng::Vector2{5, 3} : path.front());
    nest->raidPointsList = std::move(path);
    Frames(1);
    for (int i = 0; i < n; ++i) Raider(nest);
    Frames(1);
    return nest;
  }

  TestRaider* Raider(nesttest::TestNest* nest) {
    eng::GameObject* go = registry->SpawnByType(game::EnemyType::Ladybug, nest->transform());
    auto* r = go->GetComponent<TestRaider>();
    r->enemyBase = game::Link<game::IEnemyNest>::Of(nest);
    nest->AddToMobList(go);
    ++nest->basePopulation;
    return r;
  }

  static TestRaider* RaiderOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetComponent<TestRaider>() : nullptr;
  }
};

}  // namespace raidertest
