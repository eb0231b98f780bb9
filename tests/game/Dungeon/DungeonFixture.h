/*
 * Builds a complete dungeon world for each test and gives short ways to fill and inspect it. The
 * constructor creates the world, keeps plain pointers to its parts and loads sprite lists whose
 * names carry their set and position, so an assertion can tell which picture was chosen. A test
 * then makes its grid with PlainCells or Cells, and only after that reads cells through At and
 * Look.
 */
#pragma once
// A small underground world for the dungeon tests: the world as the level
// scene links it with the level's stand-ins (hub, grid manager with its
// stand-in services, generator, tiling, fog, queens, a cell template with the
// colony's rooms), with sprite names that say what they are
// ("soil_facet_22", "barracks_wall_3").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/Stock.h"
#include "game/Dungeon/CellLook.h"
#include "game/Scenes/DungeonWorld.h"
#include "game/Utils/Assets.h"
#include "standins/DungeonStandIns.h"
#include "standins/LevelStandIns.h"

namespace dungeontest {

using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
using game::Shows;
namespace Cond = game::CellCondition;

// Numbers run from 0 to n - 1, so a name tells its place in the list: Names("floor_", 3) gives
// "floor_0", "floor_1" and "floor_2".
inline game::SpriteNames Names(const std::string& prefix, int n) {
  game::SpriteNames out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// Soil, hard soil and rock get facet and wall lists of equal length under different prefixes, so a
// picture taken from the wrong material shows in its name and not as a bad index.
inline game::spriteData TestBiome() {
  game::spriteData s;
  s.DreapHeap = Names("heap_", 2);
  s.floor = Names("floor_", 3);
  s.randSprite = Names("soil_", 5);
  s.randSpriteHard = Names("hard_", 5);
  s.rockSprite = "rock";
  s.facets = Names("soil_facet_", 52);
  s.facetsHard = Names("hard_facet_", 52);
  s.facetsRock = Names("rock_facet_", 52);
  s.enterSprite = Names("enter_", 6);
  s.enterSpriteBacking = Names("enter_backing_", 2);
  s.enterSpriteBacklight = Names("enter_lit_", 6);
  s.cornerWalls = Names("soil_wall_", 9);
  s.cornerWallsRock = Names("rock_wall_", 9);
  s.cornerWallsHard = Names("hard_wall_", 9);
  return s;
}

// The kind goes in front of each name, which keeps the room types apart: the second wall of "tank"
// is "tank_wall_1".
inline game::RoomSpriteData TestRoomSet(const std::string& kind) {
  game::RoomSpriteData r;
  r.dripHeap = Names(kind + "_heap_", 2);
  r.externalIllumination = Names(kind + "_light_", 4);
  r.externalIlluminationCorner = Names(kind + "_corner_", 4);
  r.externalIlluminationInnerCorner = Names(kind + "_inner_", 4);
  r.externalIlluminationThinCorner = Names(kind + "_thin_", 2);
  r.wall = Names(kind + "_wall_", 4);
  r.wallCorner = Names(kind + "_wallcorner_", 2);
  r.ubstrate = Names(kind + "_substrate_", 4);
  r.ubstrateCorner = Names(kind + "_substratecorner_", 4);
  return r;
}

class DungeonTest : public ::testing::Test {
 protected:
  DungeonTest() {
    eng::Log::SetEcho(false);
    // A fixed seed, set before the world is created, makes random draws there and in the test
    // repeat from run to run.
    eng::Random::InitState(1234);
    game::DungeonAssets assets;
    world = game::DungeonWorld::Create(assets, game::AddLevelStandIns);
    fog = world.dungeonFog;
    foodStatistic = world.statistics;
    // The cast gives null if the world was linked with another kind of room service.
    roomGroups = dynamic_cast<game::RoomGroupServices*>(world.missing.roomServices.get());
    gen = world.generator;
    cm = world.cellManager;
    hub = world.hub;
    facets = world.facets;
    facets->barracksSprites = TestRoomSet("barracks");
    facets->stockFoodSprites = TestRoomSet("stockFood");
    facets->queenRoomFoodEggsSprites = TestRoomSet("qrfe");
    facets->queenRoomEggsSprites = TestRoomSet("qre");
    facets->stockScalesSprites = TestRoomSet("scales");
    facets->tankBarrackSprites = TestRoomSet("tank");
    facets->workshopSprites = TestRoomSet("workshop");
    facets->spriteDatas = {TestBiome()};
    // Index 0 is the single biome assigned just above, so this call has to follow that assignment.
    facets->LoadSpriteInSystem(0);
    gen->colorSolid = {0.6f, 0.4f, 0.2f, 1};
    gen->colorVoid = {0, 0, 1, 1};
    gen->colorGidtRoom = {0, 1, 0, 1};
    gen->colorEnemyRoom = {1, 0, 0, 1};
    gen->widthStoneLayer = 2;
    cm->stock->priceFillIn = 10;
    Deck(game::AntSubType::UniversalQueen);
  }

  // The level deck: the queen and other kinds, all common.
  void Deck(game::AntSubType queen, std::vector<game::AntSubType> others = {}) {
    // The old deck is replaced, not extended, so a test may call this again to change the queen
    // the constructor chose.
    hub->deck.cards = {{queen, game::CardRarity::Common}};
    for (auto k : others) hub->deck.cards.push_back({k, game::CardRarity::Common});
    // A kind other than the two named here gets the universal queen's object, while its card keeps
    // the kind that was passed.
    eng::GameObject* q = queen == game::AntSubType::QueenOfFields   ? cm->queenOfFields.get()
                         : queen == game::AntSubType::SkirmishQueen ? cm->skirmishQueen.get()
                                                                    : cm->universalQueen.get();
    gen->SetQueen(q);
  }

  // The picture steps of a generation, with the mirror state given.
  void Cells(std::shared_ptr<const game::MapPicture> stone, std::shared_ptr<const game::MapPicture> solid,
             bool inversion) {
    // The pictures and the mirror flag are set by hand in place of the generator's own choice, and
    // the matrix takes the stone picture's size before the generation steps run on it.
    gen->map = stone;
    gen->mapSolid = {solid ? solid : std::make_shared<game::MapPicture>(stone->width(), stone->height())};
    gen->inversionGenerateMap = inversion;
    const int w = stone->width(), h = stone->height();
    cm->grid.CreateMatrix({w, h});
    gen->GenereteMap();
    gen->GenereteMapBitMask();
    gen->CreateDungeOnStart(w, h);
    gen->GeneratingStones(w, h);
  }
  void PlainCells(int w, int h, bool inversion = true) {
    Cells(std::make_shared<game::MapPicture>(w, h), nullptr, inversion);
  }

  // The coordinates must lie inside the grid made by Cells; the failure message names them if no
  // cell is there.
  Cell& At(int x, int y) {
    Cell* c = cm->grid.CellAt({x, y});
    EXPECT_NE(c, nullptr) << "(" << x << ", " << y << ")";
    return *c;
  }
  game::CellLook& Look(int x, int y) { return game::CellLook::Of(At(x, y)); }
  int TotalFood() const { return foodStatistic->totalFood; }

  // Declared before the world and therefore destroyed after it, so the engine still exists while
  // the world's objects go.
  eng::Engine engine;
  game::DungeonWorld world;
  // These pointers are null until the constructor body has created the world, which they point
  // into; the fixture deletes none of them.
  game::DungeonGenerator* gen = nullptr;
  game::CellManager* cm = nullptr;
  game::ManagerReqest* hub = nullptr;
  game::DungeonFacets* facets = nullptr;
  game::WFMDunge* fog = nullptr;
  game::GameDataClass* foodStatistic = nullptr;
  game::RoomGroupServices* roomGroups = nullptr;
};

}  // namespace dungeontest
