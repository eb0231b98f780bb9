#include "game/Scenes/DungeonWorld.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "game/AntCards/CardData.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Enemies/EnemyDisplayData.h"
#include "game/Dungeon/CellLook.h"
#include "game/Dungeon/RoomGroupTuning.h"
#include "game/Enemies/UndergroundEnemy.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/SpiderEyes.h"
#include "game/Inventory/CardsDropManager.h"
#include "game/Inventory/PlayerInventory.h"
#include "game/Manager/LevelTuning.h"
#include "game/OrderQueue/OrderQueueView.h"
#include "game/Raid/AntRaidManager.h"
#include "game/Scenes/NestReward.h"
#include "game/Species/SpeciesTemplates.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/WarFog/WarFogManager.h"

namespace game {

namespace {

constexpr const char* kDungeonFogTile = "dungeon/fog";

// A template that is cheap to copy: every cell holds the room templates, and
// the rooms' own templates carry their whole tuning.
eng::ObjectTemplate Shared(eng::ObjectTemplate t) {
  auto shared = std::make_shared<const eng::ObjectTemplate>(std::move(t));
  return {shared->name, [shared](eng::GameObject& go) { shared->build(go); }};
}

// A grid cell with its look and the templates of the rooms it can hold.
eng::ObjectTemplate CellTemplate() {
  RoomTuning rooms;
  LoadRoomTuning(RoomTuningPath(), rooms);
  const RoomTemplates made = MakeRoomTemplates(rooms);
  RoomTemplates t;
  t.stockObject = Shared(made.stockObject);
  t.stockChitinObject = Shared(made.stockChitinObject);
  t.barracksObject = Shared(made.barracksObject);
  t.tankBarrackObject = Shared(made.tankBarrackObject);
  t.queenRoomEggsObject = Shared(made.queenRoomEggsObject);
  t.queenRoomFoodEggsObject = Shared(made.queenRoomFoodEggsObject);
  t.workshopObject = Shared(made.workshopObject);
  return {"cell", [t](eng::GameObject& go) {
            Cell* c = go.AddComponent<Cell>();
            go.AddComponent<CellLook>();
            GiveRoomTemplates(*c, t);
          }};
}

eng::GameObject* SceneQueen(ManagerReqest* hub, const MissingParts& /*missing*/, AntSubType kind) {
  eng::GameObject* q = eng::Instantiate(QueenTemplate(kind, hub, QueenFighting()));
  q->SetActive(false);  // until the start colony places her
  return q;
}

// The warrior exchange, the revive, the removal panel and the raid test
// colony, beside the grid manager, with the room groups' tuning.
void AddRoomGroupParts(DungeonWorld& w) {
  CellManager& cm = *w.cellManager;
  const MissingParts& missing = w.missing;
  const RoomGroupTuning tuning = RoomGroupTuning::Read(RoomGroupTuning::DefaultPath());
  cm.warriorSwitchType = tuning.warriorSwitchType;
  w.warriorExchange = cm.gameObject()->AddComponent<WarriorExchange>();
  w.warriorExchange->cellManager = w.cellManager;
  w.warriorExchange->swichAttacerReload = tuning.swichAttacerReload;
  cm.warriorExchange = w.warriorExchange;
  w.revive = cm.gameObject()->AddComponent<ReviveReward>();
  w.revive->cellManager = w.cellManager;
  w.revive->generator = w.generator;
  w.revive->analitics = missing.reviveAnalitics;
  w.revive->playClock = missing.playClock;
  w.revive->endPanel = missing.endPanel;
  w.revive->raiders = missing.undergroundRaiders;
  w.revive->tier2FoodFraction = tuning.reviveTier2FoodFraction;
  w.removalPanel = ResourceRemovalPanel::Create(w.cellManager);
  w.roomGroupControls = cm.gameObject()->AddComponent<RoomGroupControls>();
  w.roomGroupControls->cellManager = w.cellManager;
  w.roomGroupControls->removalPanel = w.removalPanel;
  w.raidTest = cm.gameObject()->AddComponent<RaidTestColony>();
  w.raidTest->cellManager = w.cellManager;
  w.raidTest->fog = w.warFog;
}

void AddEnemyParts(DungeonWorld& w) {
  auto* go = eng::GameObject::Create("Enemies");
  w.dataManager = go->AddComponent<DataManager>();
  w.enemyStatisticsManager = go->AddComponent<EnemyStatisticsManager>();
  w.enemyPanel = go->AddComponent<EnemyPanel>();
  w.enemyPanel->baseIconsParent = eng::GameObject::Create("EnemyBaseIcons");
  w.enemyPanel->hub = w.hub;
  w.dataManager->cellManager = w.cellManager;
  w.dataManager->generator = w.generator;
  w.dataManager->enemyPanel = w.enemyPanel;
  w.dataManager->enemyStatisticsManager = w.enemyStatisticsManager;
  w.hub->services.enemyRegistry = w.dataManager;
  w.raidManager = go->AddComponent<RaidManager>();
  w.dataManager->raidManager = w.raidManager;
  w.generator->dungenEnemy = UmbrikSpiderTemplate(w.cellManager);
  // A load re-creates the spiders from the registry's template of their kind.
  w.dataManager->enemiesPrefabs[static_cast<std::size_t>(EnemyType::UmbrikSpider)] = w.generator->dungenEnemy;
  w.missing.worldChosen = FillSpeciesOnWorldChoice(w.missing.worldChosen, w.dataManager);
  // Raiders stop fighting inside this rectangle round the anthill's entrance.
  auto* zone = go->AddComponent<FightingScriptShutdown>();
  EnemyZonesTuning zones;
  ReadEnemyZonesTuning(EnemyZonesTuning::DefaultPath(), zones);
  zone->fightingScriptShutdownSize = zones.fightingScriptShutdownSize;
  w.hub->services.fightingScriptShutdown = zone;
  // The kinds' icons and names; a file that does not read leaves them empty.
  std::string err;
  if (!LoadEnemyData(EnemyDataPath(), *w.enemyStatisticsManager, err))
    eng::Log::Error("Enemy display data not read: " + err);
  // The maps' nests and roamers, from the authored tables.
  w.enemyGenerators = CreateEnemyGenerators(w.dataManager, w.hub, GeneratorTables::Current());
  w.hub->services.enemyGenerators = w.enemyGenerators;
}

// The player's inventory, kept across scene loads: the level's deck check,
// the anthill's skin and the sugar picked up reach it. A level started with
// no inventory file (a tool, a test of the level alone) has none, so nothing
// it does reaches a file that is not there.
void BindInventory(DungeonWorld& w) {
  if (w.missing.inventory || !InventoryDB::IsExist()) return;
  PlayerInventory& inventory = PlayerInventory::Ensure();
  if (!inventory.loaded) inventory.LoadInventory();
  if (!inventory.loaded) return;
  w.missing.inventory = &inventory;
  w.hub->services.sugarWallet = &inventory;
  // A ruined nest's cards and sugar reach the inventory.
  eng::GameObject* rewards = w.hub->gameObject();
  auto* drops = rewards->AddComponent<CardsDropManager>();
  drops->ApplyTuning(CardDropTuning::Current());
  drops->inventory = &inventory;
  auto* reward = rewards->AddComponent<NestReward>();
  reward->hub = w.hub;
  reward->inventory = &inventory;
  reward->cardsDrop = drops;
  w.hub->services.nestReward = reward;
}

}  // namespace

DungeonWorld DungeonWorld::Create(const DungeonAssets& assets, const AddMissingParts& addMissing) {
  DungeonWorld w;
  auto* manager = eng::GameObject::Create("Manager");
  w.hub = manager->AddComponent<ManagerReqest>();

  auto* dungeon = eng::GameObject::Create("Dungeon");
  w.generator = dungeon->AddComponent<DungeonGenerator>();
  w.distances = dungeon->AddComponent<DungeonShortestPathMatrix>();
  w.facets = dungeon->AddComponent<DungeonFacets>();

  w.cellManager = CellManager::Create("CellManager", LevelTuning::Current().grid);
  CellManager& cm = *w.cellManager;
  CellManagerBuildMode::AddTo(cm, BuildModeTuning::Current());
  // The two fogs: the underground's over the grid, the surface's centred on
  // the nest entrance, opened by the foragers' sight.
  w.dungeonFog = WFMDunge::Create(kDungeonFogTile);
  w.dungeonFog->cellManager = w.cellManager;
  w.warFog = WarFogManager::Create(SurfaceTuning::Current().fog);
  w.hub->services.surfaceFog = w.warFog;
  if (addMissing) w.missing = addMissing(LevelObjects{w.hub, w.cellManager, &assets});
  BindInventory(w);
  const MissingParts& missing = w.missing;
  // The level's statistics counters, which the grid, the rooms and the ants count into.
  w.statistics = manager->AddComponent<GameDataClass>();
  w.hub->services.levelStatistics = w.statistics;
  w.hub->services.foodStatistic = w.statistics;
  w.hub->services.antStatistics = w.statistics;
  w.hub->services.roomServices = missing.roomServices;
  w.hub->cellManager = w.cellManager;
  w.hub->stock = cm.stock;
  cm.managerReqest = w.hub;
  cm.stock->managerReqest = w.hub;
  cm.roomInfo = missing.roomPanel;
  cm.WFMDunge = w.dungeonFog;
  cm.dungeonGenerator = w.generator;
  cm.dungeonFacets = w.facets;
  cm.save = missing.save;
  cm.universalQueen = SceneQueen(w.hub, missing, AntSubType::UniversalQueen);
  cm.queenOfFields = SceneQueen(w.hub, missing, AntSubType::QueenOfFields);
  cm.skirmishQueen = SceneQueen(w.hub, missing, AntSubType::SkirmishQueen);
  OrderQueueObjects queue = CreateOrderQueue(w.hub, w.cellManager, OrderQueueTuning::Current());
  w.shop = queue.shop;
  w.counters = queue.counters;
  cm.shopManager = queue.shop;
  w.hub->shopManager = queue.shop;
  w.hub->services.eggQueue = queue.shop;
  w.hub->antCountersPanel = queue.counters;
  w.hub->services.antCounters = queue.counters;
  w.hub->cardData = manager->AddComponent<CardData>();
  AntParametrManager::AddTo(*manager, *w.hub);
  // The queen manager turns the food builders bring into eggs.
  auto* managerQueen = manager->AddComponent<ManagerQueen>();
  managerQueen->cellManager = w.cellManager;
  managerQueen->managerReqest = w.hub;
  managerQueen->shopManager = queue.shop;
  w.hub->services.managerQueen = managerQueen;
  w.hub->save = missing.save;
  w.hub->improvement = missing.improvement;
  w.hub->donateShop = missing.donateShop;
  w.hub->adManager = missing.adManager;
  AntRaidManager* raids = AntRaidManager::Create(w.hub, RaidTuning::Current());
  w.hub->antRaidManager = raids;
  w.hub->solidFoodDatas = AntRaidManager::BigFoodData();

  assets.ApplyTo(*w.generator, *w.facets);
  w.facets->cellManager = w.cellManager;
  w.distances->dungeonGenerator = w.generator;
  w.distances->cellManager = w.cellManager;
  DungeonGenerator& g = *w.generator;
  g.cellManager = w.cellManager;
  g.dungeonShortestPathMatrix = w.distances;
  g.dungeonFacets = w.facets;
  g.wFMDunge = w.dungeonFog;
  g.cellObj = CellTemplate();
  g.Queen = QueenTemplate(AntSubType::UniversalQueen, w.hub, QueenFighting());  // the tutorial's
  g.dungeonEye = {"SpiderEyes", [](eng::GameObject& go) { go.AddComponent<SpiderEyes>(); }};
  g.cellList = eng::GameObject::Create("Cells")->transform();
  g.rockList = eng::GameObject::Create("Rocks")->transform();
  AddRoomGroupParts(w);

  w.surface = SurfaceWorld::Create(*w.hub, SurfaceTuning::Current());
  w.surfaceLife = SurfaceLife::Create(*w.hub, w.surface);
  AddEnemyParts(w);
  raids->enemyStatisticsManager = w.enemyStatisticsManager;
  // The chosen world's generators and spawners, on the way-point system's object.
  w.worldFood = w.surface.points->gameObject()->AddComponent<WorldFood>();
  w.worldFood->placer = {w.hub, w.surface.points, w.dataManager, &SurfaceTuning::Current()};
  if (w.surfaceLife) w.worldFood->rain = w.surfaceLife->rain.get();
  w.missing.worldChosen = [told = w.missing.worldChosen, food = eng::Ref<WorldFood>(w.worldFood)](World world) {
    if (told) told(world);
    if (WorldFood* f = food.get()) f->Choose(world);
  };
  return w;
}

int DungeonWorld::BiomeIndex(World world) {
  const int i = static_cast<int>(world) - static_cast<int>(World::Forest);
  return i >= 0 && i < static_cast<int>(kBiomes) ? i : 0;
}

bool DungeonWorld::StartNewLevel(const LevelChoice& choice) {
  DungeonGenerator& g = *generator;
  g.gameMode = choice.gameMode;
  g.difficulty = choice.difficulty;
  const bool endless = choice.gameMode == EnumGameMode::EndlessMode;
  const int world = static_cast<int>(choice.world);
  if (!endless && !choice.tutorial && (world < static_cast<int>(World::Forest) || world > static_cast<int>(World::Tundra))) {
    eng::Log::Error("!StartNewLevel world " + std::to_string(world) + " has no campaign map");
    return false;
  }
  hub->deck.cards = choice.deck;
  if (hub->deck.cards.empty())
    hub->deck.cards = {{AntSubType::UniversalQueen, CardRarity::Common},
                       {AntSubType::Builder, CardRarity::Common},
                       {AntSubType::Loader, CardRarity::Common},
                       {AntSubType::Seeker, CardRarity::Common}};
  if (missing.worldChosen) missing.worldChosen(choice.tutorial ? World::Forest : choice.world);
  facets->LoadSpriteInSystem(choice.tutorial ? 0 : BiomeIndex(choice.world));

  if (endless)
    g.LoadEndlessMap();
  else
    g.LoadMap(choice.tutorial ? 0 : world - 1);
  if (!g.map) {
    eng::Log::Error("!StartNewLevel no map picture for world " + std::to_string(world));
    return false;
  }
  if (raidManager) {
    raidManager->UseSchedules(RaidSchedules::Current(), choice.world);
    raidManager->InitOnStart(choice.difficulty);
    raidManager->tutorial = choice.tutorial && !endless;
  }
  if (choice.tutorial && !endless)
    cellManager->initDungeTeach();
  else
    cellManager->initDunge();
  // The surface of a new level: the anthill's circle is in force while the
  // generators place the first food.
  if (surfaceLife) {
    surfaceLife->WorldChosen(choice.tutorial ? World::Forest : choice.world, choice.difficulty);
    surfaceLife->NewGame();
  }
  if (FoodPointSystem* points = surface.points) {
    points->AddBuildingPosition({0, 0}, SurfaceTuning::Current().anthillRadius);
    points->Generate();
  }
  shop->UpdateAllPrice();
  if (surfaceLife) surfaceLife->PlantGrass();
  if (worldFood && !choice.tutorial) worldFood->InitSpawners();
  if (warFog) {
    warFog->CreateFogBoolMatrixOnStart();
    warFog->CreateFogIfSave();
  }
  return true;
}

}  // namespace game
