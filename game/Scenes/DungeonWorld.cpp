#include "game/Scenes/DungeonWorld.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "game/AntCards/CardData.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Dungeon/CellLook.h"
#include "game/Grid/SpiderEyes.h"
#include "game/Manager/LevelTuning.h"
#include "game/OrderQueue/OrderQueueView.h"

namespace game {

namespace {

// A template that is cheap to copy: every cell holds the room templates, and
// the rooms' own templates carry their whole tuning.
eng::ObjectTemplate Shared(eng::ObjectTemplate t) {
  auto shared = std::make_shared<const eng::ObjectTemplate>(std::move(t));
  return {shared->name, [shared](eng::GameObject& go) { shared->build(go); }};
}

// A grid cell with its look and the templates of the rooms it can hold.
eng::ObjectTemplate CellTemplate(const MissingParts& missing) {
  RoomTuning rooms;
  LoadRoomTuning(RoomTuningPath(), rooms);
  const RoomTemplates made = MakeRoomTemplates(rooms);
  RoomTemplates t;
  t.stockObject = Shared(made.stockObject);
  t.stockChitinObject = Shared(made.stockChitinObject);
  t.barracksObject = Shared(made.barracksObject);
  t.tankBarrackObject = Shared(made.tankBarrackObject);
  eng::ObjectTemplate eggs, foodEggs;
  if (missing.queenRoom) {
    eggs = Shared(missing.queenRoom(BuildingType::queenRoomEggs, rooms.foodPiles));
    foodEggs = Shared(missing.queenRoom(BuildingType::queenRoomFoodEggs, rooms.foodPiles));
  }
  return {"cell", [t, eggs, foodEggs](eng::GameObject& go) {
            Cell* c = go.AddComponent<Cell>();
            go.AddComponent<CellLook>();
            c->stockObject = t.stockObject;
            c->stockChitinObject = t.stockChitinObject;
            c->barracksObject = t.barracksObject;
            c->tankBarrackObject = t.tankBarrackObject;
            c->queenRoomEggsObject = eggs;
            c->queenRoomFoodEggsObject = foodEggs;
          }};
}

eng::GameObject* SceneQueen(const MissingParts& missing, AntSubType kind) {
  if (!missing.queen) return nullptr;
  eng::GameObject* q = eng::Instantiate(missing.queen(kind));
  q->SetActive(false);  // until the start colony places her
  return q;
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
  if (addMissing) w.missing = addMissing(LevelObjects{w.hub, w.cellManager, &assets});
  const MissingParts& missing = w.missing;
  w.hub->services.levelStatistics = missing.levelStatistics;
  w.hub->services.foodStatistic = missing.foodStatistic;
  w.hub->services.roomServices = missing.roomServices;
  w.hub->cellManager = w.cellManager;
  w.hub->stock = cm.stock;
  cm.managerReqest = w.hub;
  cm.stock->managerReqest = w.hub;
  cm.roomInfo = missing.roomPanel;
  cm.WFMDunge = Link<IUndergroundFog>::Of(missing.fog.component());
  cm.dungeonGenerator = w.generator;
  cm.dungeonFacets = w.facets;
  cm.save = missing.save;
  cm.universalQueen = SceneQueen(missing, AntSubType::UniversalQueen);
  cm.queenOfFields = SceneQueen(missing, AntSubType::QueenOfFields);
  cm.skirmishQueen = SceneQueen(missing, AntSubType::SkirmishQueen);
  OrderQueueObjects queue = CreateOrderQueue(w.hub, w.cellManager, OrderQueueTuning::Current());
  queue.shop->grownAnt = missing.grownAnt;
  w.shop = queue.shop;
  w.counters = queue.counters;
  cm.shopManager = queue.shop;
  w.hub->shopManager = queue.shop;
  w.hub->services.eggQueue = queue.shop;
  w.hub->antCountersPanel = queue.counters;
  w.hub->services.antCounters = queue.counters;
  w.hub->cardData = manager->AddComponent<CardData>();
  w.hub->save = missing.save;
  w.hub->queenBubble = missing.queenBubble;
  w.hub->training = missing.training;
  w.hub->improvement = missing.improvement;
  w.hub->plantsGenerator = missing.plantsGenerator;

  assets.ApplyTo(*w.generator, *w.facets);
  w.facets->cellManager = w.cellManager;
  w.distances->dungeonGenerator = w.generator;
  w.distances->cellManager = w.cellManager;
  DungeonGenerator& g = *w.generator;
  g.cellManager = w.cellManager;
  g.dungeonShortestPathMatrix = w.distances;
  g.dungeonFacets = w.facets;
  g.wFMDunge = missing.fog;
  g.cellObj = CellTemplate(missing);
  if (missing.queen) g.Queen = missing.queen(AntSubType::UniversalQueen);  // the tutorial's
  g.dungeonEye = {"SpiderEyes", [](eng::GameObject& go) { go.AddComponent<SpiderEyes>(); }};
  g.cellList = eng::GameObject::Create("Cells")->transform();
  g.rockList = eng::GameObject::Create("Rocks")->transform();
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
  if (choice.tutorial && !endless)
    cellManager->initDungeTeach();
  else
    cellManager->initDunge();
  shop->UpdateAllPrice();
  return true;
}

}  // namespace game
