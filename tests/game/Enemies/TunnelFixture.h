#pragma once
// Enemies in a small hand-drawn underground: a tunnel enemy species without
// clips (it bites at once) and a walker that carries it from point to point
// as its movement part would.
#include <gtest/gtest.h>

#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/UndergroundEnemy.h"
#include "standins/AntStandIns.h"
#include "tests/game/Support/PoolDoubles.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace tunneltest {

using game::Action;
using game::CellIndex;
using game::CellList;

class TunnelEnemy : public game::UndergroundEnemy {
 public:
  void TimerUpdate() override {}
  void Start() override {
    EarlyStart();
    BaseStart();
  }
  void Update() override { BaseUpdate(); }
};

inline eng::ObjectTemplate TunnelEnemyTemplate(game::CellManager* cm) {
  return {"TunnelEnemy", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
            auto* e = go.AddComponent<TunnelEnemy>();
            e->cellManager = cm;
            e->enemyType = game::EnemyType::UmbrikSpider;
          }};
}

// Puts the enemy on each point it heads for, as its movement would, until
// it stops walking; false when it walks more points than the path can hold.
inline bool WalkToTheEnd(game::EnemyWithUndergroundMovement& e) {
  for (int step = 0; step < 200 && e.action == Action::DungeonMove; ++step) {
    e.transform()->setPosition({e.target.x, e.target.y, 0});
    e.MoveInDungeon();
  }
  return e.action != Action::DungeonMove;
}

// The room fixture's nest with the registry and the floating numbers.
class TunnelTest : public roomtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    eng::Random::InitState(3);
    auto* go = eng::GameObject::Create("Enemies");
    registry = go->AddComponent<game::DataManager>();
    registry->cellManager = cm;
    numbers = go->AddComponent<gametest::NumbersDouble>();
    hub->services.enemyRegistry = registry;
    hub->services.floatingNumbers = numbers;
    hub->QueenPosIndex = {5, 1};
  }

  TunnelEnemy* Spawn(CellIndex at) {
    eng::GameObject* go = eng::Instantiate(TunnelEnemyTemplate(cm), game::IndexToPosition(at));
    auto* e = go->GetComponent<TunnelEnemy>();
    Frames(1);
    return e;
  }

  game::DataManager* registry = nullptr;
  gametest::NumbersDouble* numbers = nullptr;
};

}  // namespace tunneltest
