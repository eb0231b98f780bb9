// End to end in the world scene: a fresh forest level gets a fixture hiding
// nest with four raiders and a diagonal roamer on the surface. Over ten
// minutes the raiders patrol, walk home, hide and come out again, and the
// roamer crosses the map, hides beyond its edge and reappears; the same seed
// gives the same positions and actions.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Enemies/MechanicsFixture.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"

namespace mechtest {
namespace {

// Equality is defaulted, so positions compare float by float with no tolerance. The repeat-run
// check at the end depends on that.
struct Unit {
  eng::Vector3 position;
  game::Action action;
  bool operator==(const Unit&) const = default;
};

// What one run leaves behind for the checks. raiderActions, hides and showsAfterHide share the
// raider's index; end holds the raiders in that same order and then the roamer.
struct MechRun {
  int raiders = 0;
  std::vector<std::set<game::Action>> raiderActions;
  std::vector<int> hides, showsAfterHide;
  int roamerHides = 0, roamerReappearances = 0;
  // Both start beyond the far side of the map, so the first frame's position replaces them.
  float roamerMinX = 100, roamerMaxX = -100;
  std::vector<Unit> end;
  int errors = 0;
  std::vector<std::string> errorLines;
  bool zoneBound = false;
};

eng::ObjectTemplate HidingNestTemplate() {
  return {"HidingNest", [](eng::GameObject& go) {
            auto* n = go.AddComponent<HidingNest>();
            n->baseType = game::BaseTypes::LadybugBase;
            n->health = 200;
            n->maxHealth = 200;
            // The start count is above the maximum, and the test expects four raiders, so the
            // maximum is what decides.
            n->startMobCount = 5;
            n->maxMobCount = 4;
            n->populated = false;
            n->spawn.enemyType = game::EnemyType::Ladybug;
            n->hiding.hideTime = {2, 4};
          }};
}

// Plays one level from the seed and collects the result. The engine, data folder and error capture
// are local, so a second call starts from a new world.
MechRun RunLevel(std::uint64_t seed) {
  MechRun out;
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  gametest::Errors errors;
  // Seeded before the level starts, so random draws made while the level is set up repeat as well.
  eng::Random::InitState(seed);
  game::ManagerReqest& hub = gametest::StartForestLevel(engine);
  out.zoneBound = static_cast<bool>(hub.services.fightingScriptShutdown);
  game::DataManager* registry = gametest::LevelRegistry(hub);
  // Returns with raiders still 0. The caller's ASSERT on the count then stops the test before it
  // indexes the empty vectors.
  if (!registry) return out;
  game::CellManager* cm = registry->cellManager.get();
  // Both templates must be in the registry before the nest is spawned, since spawning by type
  // looks them up there.
  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = RaiderTemplate(cm, 1);
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] = HidingNestTemplate();
  eng::GameObject* nestObject = registry->SpawnByType(game::BaseTypes::LadybugBase, {-8, 6, 0});
  auto* nest = nestObject->GetComponent<HidingNest>();

  Roamer* roamer = MakeEnemyObject<Roamer>(cm, {-25, 10, 10}, 2);
  roamer->movement->movingTime = {3, 5};
  roamer->movement->standingTime = {1, 2};
  roamer->movement->hideTime = {5, 10};
  roamer->movement->pointsList = {{-31, 8}, {31, 5}, {-31, -4}};
  registry->AddEnemy(roamer->gameObject());
  // The nest fills its mobList once it runs, so one step has to pass before the raiders are
  // collected below.
  engine.Step(1.0f / 60);

  std::vector<Raider*> raiders;
  for (const auto& m : nest->mobList)
    if (auto* r = m ? m->GetComponent<Raider>() : nullptr) raiders.push_back(r);
  out.raiders = static_cast<int>(raiders.size());
  out.raiderActions.resize(raiders.size());
  bool roamerHidden = false;
  const float dt = 1.0f / 30;
  // 600 seconds at 30 steps a second, 18000 steps in all.
  for (int frame = 0; frame < 600 * 30; ++frame) {
    engine.Step(dt);
    for (std::size_t i = 0; i < raiders.size(); ++i) out.raiderActions[i].insert(raiders[i]->action);
    const eng::Vector3 p = roamer->transform()->position();
    out.roamerMinX = std::min(out.roamerMinX, p.x);
    out.roamerMaxX = std::max(out.roamerMaxX, p.x);
    // Counts changes of state, not frames: Move, Hide, Hide, Move adds one hide and one
    // reappearance.
    if (roamer->action == game::Action::Hide) {
      if (!roamerHidden) ++out.roamerHides;
      roamerHidden = true;
    } else if (roamerHidden) {
      roamerHidden = false;
      ++out.roamerReappearances;
    }
  }
  for (Raider* r : raiders) {
    int hides = 0, after = 0;
    for (const std::string& line : r->log) {
      if (line == "HideAction") ++hides;
      // Only a show that follows a hide counts, so ShowAction(false), HideAction,
      // ShowAction(false) gives one hide and one show.
      if (line == "ShowAction(false)" && hides > 0) ++after;
    }
    out.hides.push_back(hides);
    out.showsAfterHide.push_back(after);
    out.end.push_back({r->transform()->position(), r->action});
  }
  out.end.push_back({roamer->transform()->position(), roamer->action});
  // The level has no configured difficulty factors; that line is the level's.
  for (const std::string& line : errors.lines)
    if (line.find("difficultyFactor") == std::string::npos) out.errorLines.push_back(line);
  out.errors = static_cast<int>(out.errorLines.size());
  return out;
}

TEST(MechanicsRun, RaidersPatrolHideAndComeOutAndARoamerCrossesHidesAndReappearsTheSameForTheSameSeed) {
  const MechRun run = RunLevel(7);
  EXPECT_TRUE(run.zoneBound);
  ASSERT_EQ(run.raiders, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    for (game::Action a : {game::Action::Move, game::Action::Idle, game::Action::ReturnToBase})
      EXPECT_TRUE(run.raiderActions[i].count(a)) << "raider " << i << " action " << static_cast<int>(a);
    EXPECT_GE(run.hides[i], 2) << "raider " << i;
    EXPECT_GE(run.showsAfterHide[i], 2) << "raider " << i;
  }
  // The roamer starts at x = -25, so a maximum near 30 means it walked the whole width.
  EXPECT_GT(run.roamerMaxX, 29.9f) << "it crossed to its goal on the far side";
  EXPECT_GE(run.roamerHides, 2);
  EXPECT_GE(run.roamerReappearances, 2);
  EXPECT_EQ(run.errors, 0) << (run.errorLines.empty() ? "" : run.errorLines.front() + " / " + run.errorLines.back());

  // Same seed in a new engine. One extra or missing random draw anywhere would be likely to shift
  // some final position.
  const MechRun again = RunLevel(7);
  EXPECT_EQ(again.end, run.end);
}

}  // namespace
}  // namespace mechtest
