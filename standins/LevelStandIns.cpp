#include "standins/LevelStandIns.h"

#include "game/Dungeon/DungeonAssets.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/AntStandIns.h"
#include "standins/DungeonStandIns.h"
#include "standins/ServiceStandIns.h"

namespace game {

// The one list of the stand-ins a level gets: this function and the ants'
// share below. When a part is built, its line here and its stand-in class
// go, and the set-up links the real part.
MissingParts AddLevelStandIns(const LevelObjects& level) {
  MissingParts parts;

  eng::GameObject* services = eng::GameObject::Create("Services");
  auto* panels = services->AddComponent<PanelsStandIn>();
  parts.roomPanel = panels;
  parts.queenBubble = panels;
  auto* levelServices = services->AddComponent<LevelServicesStandIn>();
  parts.save = levelServices;
  parts.training = levelServices;
  parts.improvement = levelServices;
  parts.plantsGenerator = levelServices;
  parts.worldChosen = [save = eng::Ref<LevelServicesStandIn>(levelServices)](World world) {
    if (LevelServicesStandIn* s = save.get()) s->world = world;
  };
  parts.levelStatistics = services->AddComponent<StatisticsStandIn>();
  parts.foodStatistic = services->AddComponent<FoodStatisticStandIn>();
  auto* roomGroups = services->AddComponent<RoomGroupServices>();
  roomGroups->cellManager = level.cellManager;
  parts.roomServices = roomGroups;
  parts.fog = services->AddComponent<DungeonFogRecord>();

  // The start colony buys its eggs from the order queue, which lays them.
  if (level.hub) {
    eng::GameObject* ants = eng::GameObject::Create("AntServices");
    AddAntStandIns(*ants, *level.hub);
    if (auto* weights = ants->GetComponent<WorkerPrioretyStandIn>()) {
      weights->cellManager = level.cellManager;
      weights->ApplyTuning();
    }
    auto* queen = ants->AddComponent<QueenManagerStandIn>();
    queen->hub = level.hub;
    level.hub->services.managerQueen = queen;
  }
  parts.grownAnt = [](AntSubType kind) {
    return kind == AntSubType::Builder ? BuilderWithFightingStandIn() : eng::ObjectTemplate{};
  };

  parts.queen = [hub = eng::Ref<ManagerReqest>(level.hub)](AntSubType kind) { return QueenTemplate(kind, hub.get()); };
  const QueenRoomTuning queenRooms = level.assets ? level.assets->settings.queenRooms : QueenRoomTuning{};
  parts.queenRoom = [queenRooms](BuildingType kind, const FoodPileSprites& piles) {
    return QueenRoomTemplate(kind, queenRooms, piles);
  };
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
  s.antTemplates = go.AddComponent<AntTemplatesStandIn>();
  go.AddComponent<WorkerPrioretyStandIn>();
}

}  // namespace game
