#pragma once
// The nest fixture's level with the mechanics' fixture species placed by
// hand: a hiding nest bound to the grid and the registry but neither
// populated nor listed, and raiders of a nest.
#include "tests/game/Enemies/MechanicsFixture.h"
#include "tests/game/Enemies/NestFixture.h"

namespace mechtest {

class PlacedEnemiesTest : public nesttest::NestTest {
 protected:
  HidingNest* MakeNest(eng::Vector3 at = {5, 3, 3}) {
    auto* go = eng::GameObject::Create("nest");
    go->transform()->setPosition(at);
    auto* n = go->AddComponent<HidingNest>();
    n->cellManager = cm;
    n->dataManager = registry;
    n->populated = false;
    return n;
  }
  Raider* MakeRaider(HidingNest* nest, eng::Vector3 at = {5, 3, 3}, bool withFighter = false) {
    Raider* r = MakeEnemyObject<Raider>(cm, at, 1, withFighter);
    if (nest) r->enemyBase = game::Link<game::IEnemyNest>(nest);
    return r;
  }
};

}  // namespace mechtest
