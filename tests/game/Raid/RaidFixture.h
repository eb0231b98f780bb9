#pragma once
// A raid manager with its panel on a small nest, and attackers ready in
// raiding barracks of their own.
#include <vector>

#include "game/Raid/AntRaidManager.h"
#include "tests/game/AntScripts/WarriorFixture.h"

namespace wartest {

class RaidTest : public WarriorTest {
 protected:
  using AntRaidManager = game::AntRaidManager;
  using AntSubType = game::AntSubType;

  void SetUp() override {
    WarriorTest::SetUp();
    game::RaidTuning t;
    t.maxAnt = 10;
    t.attackerWeight = 2;
    manager = AntRaidManager::Create(hub, t);
    hub->antRaidManager = manager;
    hub->deck.cards = {{AntSubType::Attacker, game::CardRarity::Common}, {AntSubType::Tank, game::CardRarity::Common}};
    manager->InitRaidTabs();
  }
  // Ready attackers, each lodged in a raiding barracks of its own.
  std::vector<AntBase*> Ready(int n) {
    std::vector<AntBase*> out;
    for (int i = 0; i < n; ++i) {
      const CellIndex at{1 + i % 5, 1 + i / 5};
      game::Barracks* b = BuiltBarracks(at);
      b->Reid = true;
      AntBase* a = Warrior(AntSubType::Attacker, at);
      CasteOf(a)->SetCell(&At(at.x, at.y));
      CasteOf(a)->raid = true;
      engine.Step(1 / 60.f);  // it starts: listed among the branch-driven ants
      out.push_back(a);
    }
    return out;
  }
  game::RaidTab* Tab(AntSubType kind) {
    for (const auto& t : manager->raidTabs)
      if (t && t->tabAntSubType == kind) return t.get();
    return nullptr;
  }
  AntRaidManager* manager = nullptr;
};

}  // namespace wartest
