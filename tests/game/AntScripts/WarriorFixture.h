#pragma once
// The room tests' small nest with warriors in it: attackers and tanks made
// from their templates with the fighting stand-in, stood on a cell, and a
// raid target stand-in on the surface.
#include <string>
#include <vector>

#include "game/AntScripts/AntParametrManager.h"
#include "tests/game/Support/CardStats.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/WarriorBranches.h"
#include "game/AntScripts/TankBranches.h"
#include "game/AntScripts/WarriorTuning.h"
#include "standins/AntStandIns.h"
#include "standins/RaidStandIns.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace wartest {

using game::AntBase;
using game::Branch;
using game::CellIndex;
using game::WarriorCaste;

class WarriorTest : public roomtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    game::WarriorsTuning::SetCurrent(game::WarriorsTuning{});
    cards.Set({game::AntSubType::Attacker}, {.Health = 30, .Speed = 10, .Vision = 12, .Damage = 3, .Distance = 12});
    cards.Set({game::AntSubType::Tank}, {.Health = 80, .Speed = 7, .Vision = 10, .Damage = 5, .Distance = 10});
    lookUp = eng::GameObject::Create("look-ups")->AddComponent<game::RaidLookUpStandIn>();
    hub->services.raidLookUp = lookUp;
    stats = &game::AntParametrManager::AddTo(*eng::GameObject::Create("stats"), *hub);
    hub->EnterIndex = cm->grid.enterNom;
  }
  void TearDown() override {
    game::WarriorsTuning::Reset();
    RoomTest::TearDown();
  }

  // A new warrior of the kind standing in the cell, its table built, its
  // stats taken, in the given branch.
  AntBase* Warrior(game::AntSubType kind, CellIndex at, Branch branch = Branch::expectation) {
    eng::Vector3 p = game::IndexToPosition(at);
    p.y -= game::GridLayout::rowLift;
    p.z = p.y;
    eng::GameObject* go = eng::Instantiate(game::WarriorWithFighting(kind), p);
    auto* ant = go->GetComponent<AntBase>();
    ant->managerReqest = hub;
    ant->Init();
    ant->setDunge(true);
    ant->PosInThisTime = at;
    ant->SetBranch(branch);
    CasteOf(ant)->AddPerkWarrior(true);
    return ant;
  }
  static WarriorCaste* CasteOf(const AntBase* ant) { return ant->GetCaste<WarriorCaste>(); }
  static game::FightingWarrior* FightingOf(const AntBase* ant) {
    return ant->gameObject()->GetComponentInChildren<game::FightingWarrior>();
  }
  game::TankBarrack* BuiltTankBarrack(CellIndex tapped) {
    engine.Step(1 / 60.f);
    game::Cell& c = At(tapped.x, tapped.y);
    auto* room = eng::Instantiate(templates.tankBarrackObject, c.transform()->position())->GetComponent<game::TankBarrack>();
    room->InitLink(&c);
    const eng::Vector3 at = c.transform()->position();
    room->ConstructionLayoutSetup({at.x + 0.1f, at.y + 0.1f, at.z});
    const CellIndex anchor = room->AnchorIndex();
    while (!room->isDone) At(anchor.x, anchor.y).Building(20);
    return room;
  }

  game::RaidLookUpStandIn* lookUp = nullptr;
  game::AntParametrManager* stats = nullptr;
  gametest::CardStatsScope cards;  // the card stats the tests count with
};

}  // namespace wartest
