// The player's raid end to end in the Game scene, headless, with a fixed
// seed: barracks built, attackers bought into them, a target on the surface
// tapped, the panel pausing the game, the start sending the warriors out;
// they break the target, its drop lands, they come home and the running
// raid's entry goes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Attacker.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Raid/AntRaidManager.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "standins/RaidStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntSubType;
using game::Branch;

struct RaidRun {
  int ready = 0;
  bool pausedAtOpen = false;
  int sent = 0;
  int targetHealth = 0;
  bool dropLanded = false;
  int homeInBarracks = 0;
  bool entryGone = false;
  float seconds = 0;
};

RaidRun RunRaid(unsigned seed) {
  // A new level every run: none continues the slot an earlier run saved.
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(seed);
  game::MissingParts parts;
  auto addMissing = [&](const game::LevelObjects& level) { return parts = game::AddLevelStandIns(level); };
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, addMissing));
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  game::ManagerReqest* hub = cm->managerReqest.get();
  auto* raids = dynamic_cast<game::AntRaidManager*>(hub->antRaidManager.component());
  EXPECT_NE(raids, nullptr) << "the level's set-up made the raid manager";
  engine.Step(1 / 30.f);

  // Three barracks on open cells of the nest, marked for raids.
  RaidRun run;
  std::vector<game::Barracks*> barracks;
  for (game::Cell* c : cm->grid.Cells()) {
    if (barracks.size() == 3) break;
    if (!c || c->condition != game::CellCondition::open || !c->connect || c->isEnterCell ||
        c->building != game::BuildingType::none || c->prescribed != game::BuildingType::none)
      continue;
    c->prescribed = game::BuildingType::barracks;
    c->BuildEvent();
    auto* b = dynamic_cast<game::Barracks*>(c->barracks.get());
    b->Reid = true;
    barracks.push_back(b);
  }
  EXPECT_EQ(barracks.size(), 3u);
  for (int i = 0; i < 3; ++i) cm->shopManager->buyAntDunge(AntSubType::Attacker);
  std::vector<game::AntBase*> ants = eng::FindObjectsOfType<game::AntBase>();
  EXPECT_EQ(ants.size(), 3u);
  for (int f = 0; f < 30 * 40; ++f) {
    engine.Step(1 / 30.f);
    int waiting = 0;
    for (game::AntBase* a : ants) waiting += a->InBranch(Branch::expectation);
    if (waiting == 3) break;
  }
  for (game::AntBase* a : ants) run.ready += a->GetCaste<game::WarriorCaste>()->CellIsActual();

  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {4, 3}, 24, 1);
  target->OnMouseUpAsButton();
  run.pausedAtOpen = raids->PanelShown() && eng::Time::timeScale() == 0.f;
  raids->currentRaidSlider->setValue(2);  // all three
  raids->StartNewRaid();
  for (game::AntBase* a : ants) run.sent += a->GetCaste<game::WarriorCaste>()->followOnRaid;
  eng::Ref<game::AntRaidPanel> entry = raids->panelRaidList.empty() ? nullptr : raids->panelRaidList[0];

  int f = 0;
  for (; f < 30 * 180; ++f) {
    engine.Step(1 / 30.f);
    if (!entry) break;
  }
  run.seconds = static_cast<float>(f) / 30.f;
  run.targetHealth = target->health;
  run.dropLanded = target->drop.get() != nullptr;
  run.entryGone = !entry && raids->panelRaidList.empty();
  for (int g = 0; g < 30 * 30; ++g) engine.Step(1 / 30.f);
  for (game::AntBase* a : ants) run.homeInBarracks += a->InBranch(Branch::expectation);
  return run;
}

TEST(RaidRun, WarriorsBoughtIntoBarracksBreakATappedTargetComeHomeAndTheEntryGoes) {
  const RaidRun run = RunRaid(7);
  EXPECT_EQ(run.ready, 3);
  EXPECT_TRUE(run.pausedAtOpen);
  EXPECT_EQ(run.sent, 3);
  EXPECT_LE(run.targetHealth, 0);
  EXPECT_TRUE(run.dropLanded);
  EXPECT_TRUE(run.entryGone) << "after " << run.seconds << " s";
  EXPECT_EQ(run.homeInBarracks, 3);
  const RaidRun again = RunRaid(7);
  EXPECT_EQ(again.seconds, run.seconds) << "the same seed, the same raid";
}

}  // namespace
