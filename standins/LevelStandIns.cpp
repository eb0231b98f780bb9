#include "standins/LevelStandIns.h"

#include "game/AntScripts/AntTuning.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/AntStandIns.h"
#include "standins/DungeonStandIns.h"
#include "standins/MenuStandIns.h"
#include "standins/RaidStandIns.h"
#include "standins/ServiceStandIns.h"

namespace game {

// The one list of the stand-ins a level gets: this function and the ants'
// share below. When a part is built, its line here and its stand-in class
// go, and the set-up links the real part.
MissingParts AddLevelStandIns(const LevelObjects& level) {
  MissingParts parts;

  eng::GameObject* services = eng::GameObject::Create("Services");
  auto* levelServices = services->AddComponent<LevelServicesStandIn>();
  levelServices->hub = level.hub;
  parts.improvement = levelServices;
  parts.donateShop = levelServices;
  parts.adManager = levelServices;
  auto* roomGroups = services->AddComponent<RoomGroupServices>();
  roomGroups->cellManager = level.cellManager;
  parts.roomServices = roomGroups;
  auto* revive = services->AddComponent<ReviveServicesStandIn>();
  parts.reviveAnalitics = revive;
  parts.playClock = revive;
  parts.endPanel = revive;
  parts.undergroundRaiders = revive;
  parts.analitics = services->AddComponent<LevelAnalyticsStandIn>();

  if (level.hub) {
    eng::GameObject* ants = eng::GameObject::Create("AntServices");
    AddAntStandIns(*ants, *level.hub);
    auto* upgrade = ants->AddComponent<UpgradeStandIn>();
    upgrade->hub = level.hub;
    upgrade->request = AntsTuning::Current().upgrade.request;
    level.hub->services.improvementWork = upgrade;
  }

  return parts;
}

void AddAntStandIns(eng::GameObject& go, ManagerReqest& hub) {
  LevelServices& s = hub.services;
  s.raidLookUp = go.AddComponent<RaidLookUpStandIn>();
}

MenuParts AddMenuStandIns(eng::GameObject& host) {
  MenuParts parts;
  parts.analytics = host.AddComponent<GameAnalyticsStandIn>();
  parts.iap = host.AddComponent<PurchaseGlueStandIn>();
  parts.migration = host.AddComponent<MenuMigrationStandIn>();
  return parts;
}

}  // namespace game
