// A raid on an enemy nest in the Game scene, headless, with a fixed seed:
// warriors wait in raiding barracks, a press on the discovered nest opens
// the raid panel named for it, one raid after another fills the running-raid
// list until it scrolls, a drag moves the list, and one more raid starts; the
// level counts every raid made and the warriors reach the nest and hurt it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/AntScripts/Attacker.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Grid/CellGrid.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/GameDataClass.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Raid/AntRaidManager.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntSubType;
using game::Branch;

// Each raid sends one warrior, so this is the number of barracks and of warriors, and also the
// number of raids, list entries and presses on the nest that the test expects.
constexpr int kWarriors = 5;

// What one run measured. Only plain values are kept, because the engine and all its objects die
// when RunNestRaid returns, and the test compares two runs afterwards.
struct NestRaidRun {
  int ready = 0;
  std::vector<bool> pausedAtOpen;  // one per press on the nest
  std::string title;
  std::vector<bool> scrolling;  // after each raid started
  float listMovedBy = 0;
  int entries = 0;
  int onRaid = 0;
  int raidsMade = 0;
  int nestHealth = 0, nestMaxHealth = 0;
};

// Presses and releases the world pointer at p, a frame each.
void PressAt(eng::Engine& engine, eng::Vector2 p) {
  // The pointer stops following the input, so the position set here stays in force. Press and
  // release get a frame each, since a hold that began and ended between two steps would not be
  // seen by either.
  eng::WorldPointer& pointer = eng::WorldPointer::Get();
  pointer.setFollowInput(false);
  pointer.SetPosition(p);
  pointer.SetHeld(true);
  engine.Step(1 / 30.f);
  pointer.SetHeld(false);
  engine.Step(1 / 30.f);
  pointer.SetPresent(false);
}

// Searches depth first and compares the name before going into a child. A matching object without
// a Button gives null for its level, but the callers above go on with their other children.
eng::ui::Button* ButtonNamed(eng::Transform* under, const std::string& name) {
  for (eng::Transform* child : under->children()) {
    if (child->gameObject()->name() == name) return child->gameObject()->GetComponent<eng::ui::Button>();
    if (eng::ui::Button* b = ButtonNamed(child, name)) return b;
  }
  return nullptr;
}

// Both fields have to be none: prescribed is set when a room is ordered, before BuildEvent runs,
// so a cell can be taken while its building field still says none. A null cell counts as not free.
bool FreeForARoom(const game::Cell* c) {
  return c && c->condition == game::CellCondition::open && c->connect && !c->isEnterCell &&
         c->building == game::BuildingType::none && c->prescribed == game::BuildingType::none;
}

// Digs soil next to the nest's free cells until there are enough of them.
void DigFreeCells(game::CellManager& cm, int wanted) {
  // Each round counts the free cells and then digs at most one neighbour, so eight rounds add at
  // most eight cells. A cell dug in one round is counted in the next and can itself be the
  // starting point for more digging.
  for (int round = 0; round < 8; ++round) {
    int free = 0;
    for (game::Cell* c : cm.grid.Cells()) free += FreeForARoom(c);
    if (free >= wanted) return;
    bool dug = false;
    for (game::Cell* c : cm.grid.Cells()) {
      if (dug || !FreeForARoom(c)) continue;
      for (game::CellIndex d : game::CellGrid::directions) {
        game::Cell* n = cm.grid.CellAt({c->NumberInTheMatrix.x + d.x, c->NumberInTheMatrix.y + d.y});
        if (dug || !n || n->condition != game::CellCondition::soil) continue;
        // Damage is repeated until the cell stops being soil; the bound of 100 keeps a cell that
        // never gives way from hanging the test.
        for (int bite = 0; bite < 100 && n->condition == game::CellCondition::soil; ++bite) n->Damage();
        dug = true;
      }
    }
  }
}

// Plays the whole raid and returns the measurements. It returns a value, so the ASSERT macros,
// which need a void function, cannot be used; failures are recorded and the run returns early
// where going on would dereference null.
NestRaidRun RunNestRaid(unsigned seed) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  eng::Engine engine;
  // The seed is set before the level is built, so that random choices made during the set-up
  // repeat as well.
  eng::Random::InitState(seed);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  game::ManagerReqest* hub = cm->managerReqest.get();
  auto* raids = dynamic_cast<game::AntRaidManager*>(hub->antRaidManager.component());
  auto* registry = dynamic_cast<game::DataManager*>(hub->services.enemyRegistry.get());
  NestRaidRun run;
  if (!raids || !registry) {
    ADD_FAILURE() << "the level's set-up made the raid manager and the registry";
    return run;
  }
  engine.Step(1 / 30.f);

  DigFreeCells(*cm, kWarriors);
  std::vector<game::Barracks*> barracks;
  for (game::Cell* c : cm->grid.Cells()) {
    if (static_cast<int>(barracks.size()) == kWarriors) break;
    if (!FreeForARoom(c)) continue;
    // The room is ordered first and then built at once through BuildEvent, which leaves the
    // barracks in the cell. Reid marks it for raids.
    c->prescribed = game::BuildingType::barracks;
    c->BuildEvent();
    auto* b = dynamic_cast<game::Barracks*>(c->barracks.get());
    b->Reid = true;
    barracks.push_back(b);
  }
  EXPECT_EQ(static_cast<int>(barracks.size()), kWarriors);
  // The warriors are bought only after all the barracks stand, one for each.
  for (int i = 0; i < kWarriors; ++i) cm->shopManager->buyAntDunge(AntSubType::Attacker);
  // The list is taken once and treated as the warriors from here on: later loops dereference the
  // WarriorCaste of every entry, so no other caste may be an AntBase at this point.
  const std::vector<game::AntBase*> ants = eng::FindObjectsOfType<game::AntBase>();
  // Waits at most 1800 steps, 60 seconds of game time, and stops early once all five warriors are
  // in the expectation branch.
  for (int f = 0; f < 30 * 60; ++f) {
    engine.Step(1 / 30.f);
    int waiting = 0;
    for (game::AntBase* a : ants) waiting += a->InBranch(Branch::expectation);
    if (waiting == kWarriors) break;
  }
  for (game::AntBase* a : ants) run.ready += a->GetCaste<game::WarriorCaste>()->CellIsActual();

  // A nest as the forest's templates would place it, with its tap circle.
  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = nesttest::RaiderTemplate();
  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = nesttest::RaiderTemplate();
  // The templates must be in the registry before SpawnByType looks up the nest's kind. The 400
  // health is the starting value that the final comparison measures the damage against.
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] =
      nesttest::NestTemplate({.kind = game::BaseTypes::LadybugBase, .health = 400, .maxMobCount = 1});
  eng::GameObject* nestObject = registry->SpawnByType(game::BaseTypes::LadybugBase, {5, 3, 0});
  auto* nest = nestObject->GetComponent<nesttest::TestNest>();
  // The collider takes the nest's own radius, so a press at the nest's centre lands on it.
  nestObject->AddComponent<eng::CircleCollider2D>()->radius = nest->circleRadius;
  engine.Step(1 / 30.f);
  nest->OpenFog();
  const eng::Vector3 at = nest->GetTransformPosition();

  // Presses the nest and notes whether the panel is up and time stands still. Both must hold, so a
  // panel that opened over a running game is recorded as false.
  auto open = [&] {
    PressAt(engine, {at.x, at.y});
    run.pausedAtOpen.push_back(raids->PanelShown() && eng::Time::timeScale() == 0.f);
  };
  eng::ui::Button* start = ButtonNamed(raids->antFormingRaidPanel->transform(), "StartRaid");
  EXPECT_NE(start, nullptr);
  if (!start) return run;
  // Four raids start here and the fifth after the drag, so the list is already longer than its
  // view when it is dragged.
  for (int i = 0; i < kWarriors - 1; ++i) {
    open();
    if (i == 0) run.title = raids->raidTypes.at(0)->text();
    // The slider counts from zero: value 0 sends one warrior, as value 2 would send three. Every
    // raid therefore leaves the remaining warriors free for the next one.
    raids->currentRaidSlider->setValue(0);  // one warrior a raid
    start->Click();
    run.scrolling.push_back(raids->scrollRect->enabled());
    engine.Step(1 / 30.f);
  }

  // The list outgrew its view: a drag up it shows the later entries.
  open();
  // The layout is brought up to date first, so the position read as the start of the drag already
  // includes the fourth entry.
  eng::ui::Canvas::ForceUpdateCanvases();
  eng::ui::RectTransform* content = raids->scrollRect->content.get();
  const float before = content->anchoredPosition().y;
  const eng::Vector3 view = raids->scrollRect->transform()->position();
  eng::ui::EventSystem& events = eng::ui::EventSystem::current();
  // The pointer travels from 40 below the view's position to 60 above it, 100 units in two moves.
  // The content follows upwards, so its anchored y grows and listMovedBy comes out positive.
  events.PointerDown(0, {view.x, view.y - 40});
  events.PointerMove(0, {view.x, view.y - 20});
  events.PointerMove(0, {view.x, view.y + 60});
  engine.Step(1 / 30.f);
  events.PointerUp(0, {view.x, view.y + 60});
  run.listMovedBy = content->anchoredPosition().y - before;
  raids->currentRaidSlider->setValue(0);
  start->Click();
  run.scrolling.push_back(raids->scrollRect->enabled());
  run.entries = static_cast<int>(raids->panelRaidList.size());
  for (game::AntBase* a : ants) run.onRaid += a->GetCaste<game::WarriorCaste>()->followOnRaid;
  // If the statistics are of another type, raidsMade stays 0 and the test's count fails instead of
  // the run crashing.
  if (auto* counters = dynamic_cast<game::GameDataClass*>(hub->services.levelStatistics.get()))
    run.raidsMade = counters->raidOnEnemies;

  // A fixed minute for the warriors to walk to the nest and fight; the health is read only after
  // it.
  engine.RunSeconds(60, 1 / 30.f);
  run.nestHealth = nest->health;
  run.nestMaxHealth = nest->maxHealth;
  return run;
}

TEST(NestRaidRun, APressedNestOpensItsPanelRaidsFillTheListUntilItScrollsAndTheWarriorsHurtTheNest) {
  const NestRaidRun run = RunNestRaid(7);
  EXPECT_EQ(run.ready, kWarriors);
  EXPECT_EQ(run.pausedAtOpen, std::vector<bool>(kWarriors, true)) << "every press on the nest paused the game";
  EXPECT_NE(run.title.find("Raid on"), std::string::npos) << run.title;
  // Read after each start: with one, two and three entries the scroll stays off, the fourth turns
  // it on and the fifth leaves it on.
  EXPECT_EQ(run.scrolling, (std::vector<bool>{false, false, false, true, true})) << "three entries fill the view";
  EXPECT_GT(run.listMovedBy, 0) << "the drag moved the list";
  EXPECT_EQ(run.entries, kWarriors);
  EXPECT_EQ(run.onRaid, kWarriors);
  EXPECT_EQ(run.raidsMade, kWarriors);
  EXPECT_LT(run.nestHealth, run.nestMaxHealth) << "the warriors reached the nest";
  // The second run builds everything anew from the same seed, so a different nest health would
  // mean that something outside the seed steers the raid.
  const NestRaidRun again = RunNestRaid(7);
  EXPECT_EQ(again.nestHealth, run.nestHealth) << "the same seed, the same raids";
}

}  // namespace
