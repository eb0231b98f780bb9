#include "standins/LevelStandIns.h"

#include "game/AntScripts/AntTuning.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/AntStandIns.h"
#include "standins/DungeonStandIns.h"
#include "standins/FightStandIns.h"
#include "standins/MenuStandIns.h"
#include "standins/RaidStandIns.h"
#include "standins/ServiceStandIns.h"
#include "standins/SurfaceStandIns.h"
#include "game/Surface/FoodPointSystem.h"

namespace game {

// The one list of the stand-ins a level gets: this function and the ants'
// share below. When a part is built, its line here and its stand-in class
// go, and the set-up links the real part.
MissingParts AddLevelStandIns(const LevelObjects& level) {
  MissingParts parts;

  eng::GameObject* services = eng::GameObject::Create("Services");
  auto* panels = services->AddComponent<PanelsStandIn>();
  parts.queenBubble = panels;
  auto* levelServices = services->AddComponent<LevelServicesStandIn>();
  parts.training = levelServices;
  parts.improvement = levelServices;
  parts.plantsGenerator = levelServices;
  parts.levelStatistics = services->AddComponent<StatisticsStandIn>();
  parts.foodStatistic = services->AddComponent<FoodStatisticStandIn>();
  auto* roomGroups = services->AddComponent<RoomGroupServices>();
  roomGroups->cellManager = level.cellManager;
  parts.roomServices = roomGroups;
  parts.fog = services->AddComponent<DungeonFogRecord>();
  auto* revive = services->AddComponent<ReviveServicesStandIn>();
  parts.reviveAnalitics = revive;
  parts.playClock = revive;
  parts.endPanel = revive;
  parts.undergroundRaiders = revive;
  parts.rain = services->AddComponent<RainStandIn>();
  if (level.hub) level.hub->services.surfaceFog = services->AddComponent<SurfaceFogStandIn>();
  parts.foodGenerators = [hub = eng::Ref<ManagerReqest>(level.hub)](eng::GameObject& points) {
    auto* generator = points.AddComponent<FoodGeneratorStandIn>();
    generator->points = points.GetComponent<FoodPointSystem>();
    generator->hub = hub;
    generator->placed = SurfaceTuning::Current().startFood;
    return std::vector<Link<IFoodGenerator>>{generator};
  };

  // The start colony buys its eggs from the order queue, which lays them.
  if (level.hub) {
    eng::GameObject* ants = eng::GameObject::Create("AntServices");
    AddAntStandIns(*ants, *level.hub);
    if (auto* weights = ants->GetComponent<WorkerPrioretyStandIn>()) {
      weights->cellManager = level.cellManager;
      weights->ApplyTuning();
    }
    auto* queue = ants->AddComponent<OrderQueueWithEggsStandIn>();
    queue->hub = level.hub;
    level.hub->services.eggQueue = queue;
    parts.shop = queue;
    auto* upgrade = ants->AddComponent<UpgradeStandIn>();
    upgrade->hub = level.hub;
    upgrade->request = AntsTuning::Current().upgrade.request;
    level.hub->services.improvementWork = upgrade;
  }

  return parts;
}

void AddAntStandIns(eng::GameObject& go, ManagerReqest& hub) {
  LevelServices& s = hub.services;
  auto* stats = go.AddComponent<AntStatsStandIn>();
  stats->hub = &hub;
  s.antStats = stats;
  auto* counters = go.AddComponent<AntCountersStandIn>();
  counters->hub = &hub;
  s.antCounters = counters;
  s.antStatistics = go.AddComponent<AntStatisticsStandIn>();
  s.gameData = go.AddComponent<GameDataStandIn>();
  s.floatingNumbers = go.AddComponent<FloatingNumbersStandIn>();
  s.fightEffects = go.AddComponent<FightEffectsStandIn>();
  go.AddComponent<WorkerPrioretyStandIn>();
  s.raidLookUp = go.AddComponent<RaidLookUpStandIn>();
}

MenuParts AddMenuStandIns(eng::GameObject& host) {
  MenuParts parts;
  parts.analytics = host.AddComponent<GameAnalyticsStandIn>();
  parts.inventory = host.AddComponent<InventoryMenuStandIn>();
  parts.iap = host.AddComponent<PurchaseGlueStandIn>();
  parts.migration = host.AddComponent<MenuMigrationStandIn>();
  return parts;
}

}  // namespace game
