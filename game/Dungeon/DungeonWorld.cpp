#include "game/Dungeon/DungeonWorld.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace game {

DungeonWorld DungeonWorld::Create(const DungeonAssets& assets, DungeonLevel* level) {
  DungeonWorld w;
  auto* manager = eng::GameObject::Create("Manager");
  w.hub = manager->AddComponent<ManagerReqest>();
  w.cellManager = eng::GameObject::Create("CellManager")->AddComponent<CellManager>();
  w.hub->cellManager = w.cellManager;
  w.cellManager->managerReqest = w.hub;

  auto* dungeon = eng::GameObject::Create("Dungeon");
  w.generator = dungeon->AddComponent<DungeonGenerator>();
  w.distances = dungeon->AddComponent<DungeonShortestPathMatrix>();
  w.facets = dungeon->AddComponent<DungeonFacets>();
  w.fog = dungeon->AddComponent<DungeonFogRecord>();
  w.rooms = dungeon->AddComponent<PlaceholderRooms>();
  w.level = level ? level : dungeon->AddComponent<DungeonLevel>();

  assets.ApplyTo(*w.generator, *w.facets);
  w.rooms->tuning = assets.settings.placeholderRooms;
  w.rooms->facets = w.facets;
  w.facets->cellManager = w.cellManager;
  w.distances->dungeonGenerator = w.generator;
  w.distances->cellManager = w.cellManager;
  DungeonGenerator& g = *w.generator;
  g.cellManager = w.cellManager;
  g.dungeonShortestPathMatrix = w.distances;
  g.dungeonFacets = w.facets;
  g.wFMDunge = w.fog;
  g.rooms = w.rooms;
  g.level = w.level;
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
  facets->LoadSpriteInSystem(choice.tutorial ? 0 : BiomeIndex(choice.world));

  // The queen of the deck (the tutorial keeps the scene's queen).
  const AntSubType queen = level->GetQueenInGameDeckType();
  if (choice.tutorial || queen == AntSubType::UniversalQueen || queen == AntSubType::QueenOfFields ||
      queen == AntSubType::SkirmishQueen)
    g.Queen = PlaceholderQueenTemplate(choice.tutorial ? AntSubType::UniversalQueen : queen);

  if (endless)
    g.LoadEndlessMap();
  else
    g.LoadMap(choice.tutorial ? 0 : world - 1);
  if (!g.map) {
    eng::Log::Error("!StartNewLevel no map picture for world " + std::to_string(world));
    return false;
  }
  g.Generate(choice.tutorial && !endless);

  CellManager& cm = *cellManager;
  cm.CreatingNumericMatrixForAstar();
  cm.CreatingNumericMatrixForJPSForWorker();
  facets->TileAll(cm);
  const CellIndex size = cm.widthAndHeight;
  cm.dungeonMaxPosAntX = {100 - 0.4f * static_cast<float>(size.x), 100 + 0.4f * static_cast<float>(size.x)};
  cm.dungeonMaxPosAntY = {-25 - 0.3f * static_cast<float>(size.y), -25 + 0.3f * static_cast<float>(size.y)};
  cm.UpdateCellPathStatus();
  cm.CellRemoveIfNotConnect();
  return true;
}

}  // namespace game
