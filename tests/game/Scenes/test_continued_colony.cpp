// Foragers and warriors in a continued level: a level quit with loaders,
// seekers, attackers and a tank alive is continued by the Game scene alone
// with the same ants of each caste in the same places, counted on the
// counters panel, and they go on working.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/WarriorCaste.h"
#include "game/Common/IAntServices.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntSubType;

// Each living ant as caste, place (to the save's precision) and, for the
// warriors, the barracks raid flag they carry.
using Seen = std::tuple<int, long, long, long>;

long Milli(float v) { return std::lround(v * 1000); }

std::vector<Seen> Colony() {
  std::vector<Seen> out;
  for (const game::Ant* a : eng::FindObjectsOfType<game::Ant>()) {
    const eng::Vector3 p = a->transform()->position();
    out.emplace_back(static_cast<int>(a->antSubType), Milli(p.x), Milli(p.y), 0);
  }
  for (const game::AntBase* a : eng::FindObjectsOfType<game::AntBase>()) {
    const eng::Vector3 p = a->transform()->position();
    const auto* w = a->GetCaste<game::WarriorCaste>();
    out.emplace_back(static_cast<int>(a->antSubType), Milli(p.x), Milli(p.y), w && w->raid ? 1 : 0);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::map<int, int> Castes(const std::vector<Seen>& ants) {
  std::map<int, int> n;
  for (const Seen& s : ants) ++n[std::get<0>(s)];
  return n;
}

void Prepare(eng::Engine& engine) {
  engine.time().fixedDeltaTime = 0.25f;
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  game::GameScene::Register(engine, game::AddLevelStandIns);
}

TEST(ContinuedColony, ForagersAndWarriorsComeBackInTheirPlacesCountedAndAtWork) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  const float dt = 1 / 30.f;
  std::vector<Seen> played;
  {
    eng::Random::InitState(3);
    eng::Engine engine;
    Prepare(engine);
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    choice.slot = 2;
    using game::CardRarity;
    choice.deck = {{AntSubType::UniversalQueen, CardRarity::Common}, {AntSubType::Builder, CardRarity::Common},
                   {AntSubType::Loader, CardRarity::Common},         {AntSubType::Seeker, CardRarity::Common},
                   {AntSubType::Attacker, CardRarity::Common},       {AntSubType::Tank, CardRarity::Common}};
    game::GameScene::WriteChoice(choice);
    engine.LoadScene(game::GameScene::kName);
    engine.RunSeconds(25, dt);  // the start eggs hatch, the foragers go out
    auto* shop = engine.FindObjectOfType<game::ShopManager>();
    ASSERT_NE(shop, nullptr);
    shop->buyAntDunge(AntSubType::Attacker);
    shop->buyAntDunge(AntSubType::Attacker);
    shop->buyAntDunge(AntSubType::Tank);
    engine.RunSeconds(5, dt);
    played = Colony();
    const std::map<int, int> castes = Castes(played);
    ASSERT_GT(castes.count(static_cast<int>(AntSubType::Loader)), 0u);
    ASSERT_GT(castes.count(static_cast<int>(AntSubType::Seeker)), 0u);
    ASSERT_EQ(castes.at(static_cast<int>(AntSubType::Attacker)), 2);
    ASSERT_EQ(castes.at(static_cast<int>(AntSubType::Tank)), 1);
    engine.Quit();  // the level saves itself
  }
  eng::Random::InitState(4);
  eng::Engine engine;
  Prepare(engine);
  eng::LogCapture log;
  engine.LoadScene(game::GameScene::kName);
  engine.Step(0);
  auto* save = engine.FindObjectOfType<game::Save>();
  auto* counters = engine.FindObjectOfType<game::AntCountersPanel>();
  ASSERT_TRUE(save && counters);
  EXPECT_EQ(save->ErrorsHandled(), 0);
  for (const auto& [level, line] : log.lines())
    if (level == eng::LogLevel::Error) ADD_FAILURE() << line;
  const std::vector<Seen> loaded = Colony();
  EXPECT_EQ(loaded, played) << "the same ants of each caste in the same places";
  for (const auto& [kind, n] : Castes(loaded))
    EXPECT_EQ(counters->ReturnAntCountIfSubType(static_cast<AntSubType>(kind)), n) << game::ToString(static_cast<AntSubType>(kind));
  auto* hub = engine.FindObjectOfType<game::ManagerReqest>();
  EXPECT_EQ(hub->newAnts.size(), 3u) << "the warriors are the hub's newer ants";

  // They go on: nothing dies of the load, and the foragers move.
  engine.RunSeconds(20, dt);
  EXPECT_EQ(Castes(Colony()), Castes(loaded));
  EXPECT_NE(Colony(), loaded) << "the ants walk on";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
