// Wall auto-tiling: edge facets, wall faces, room lights and substrate, the
// entrance pieces.
#include <gtest/gtest.h>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "game/BuildMode/CellManagerBuildMode.h"

namespace dungeontest {
namespace {

using game::DungeonFacets;
using game::NeighbourFlags;

class TilingTest : public DungeonTest {
 protected:
  // Rows top first: '#' stone, '.' soil, 'h' hard soil, 'o' open, 'E'
  // entrance, 'B' open barracks, 'S' open food store, 'd' open dig-order kind.
  void Build(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    cm->grid.CreateGrid({w, h}, [&](CellIndex c) {
      switch (rows[static_cast<std::size_t>(h - 1 - c.y)][static_cast<std::size_t>(c.x)]) {
        case '#': return Cond::stone;
        case 'o': case 'B': case 'S': case 'd': return Cond::open;
        case 'E': return Cond::entrance;
        default: return Cond::soil;
      }
    });
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        Cell& c = At(x, y);
        const char ch = rows[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)];
        if (ch == 'h') c.hard = true;
        if (ch == 'B') c.building = BuildingType::barracks;
        if (ch == 'S') c.building = BuildingType::stockFood;
        if (ch == 'd') c.building = BuildingType::digCell;
      }
  }
  void Tile() { facets->TileAll(cm->grid); }
};

NeighbourFlags Flags(const std::string& open) {
  NeighbourFlags f;
  auto has = [&](const char* n) {
    std::string s = " " + open + " ";
    return s.find(std::string(" ") + n + " ") != std::string::npos;
  };
  f.lineRight = has("R");
  f.lineLeft = has("L");
  f.lineUp = has("U");
  f.lineDuwn = has("D");
  f.diagonalUpRight = has("UR");
  f.diagonalDownRight = has("DR");
  f.diagonalUpLeft = has("UL");
  f.diagonalDownLeft = has("DL");
  return f;
}

TEST(FacetRules, EveryCombinationOfTheEightNeighboursMeetsARule) {
  for (int bits = 0; bits < 256; ++bits) {
    NeighbourFlags f;
    f.lineRight = bits & 1;
    f.lineLeft = bits & 2;
    f.lineUp = bits & 4;
    f.lineDuwn = bits & 8;
    f.diagonalUpRight = bits & 16;
    f.diagonalDownRight = bits & 32;
    f.diagonalUpLeft = bits & 64;
    f.diagonalDownLeft = bits & 128;
    const int n = DungeonFacets::FacetIndex(f);
    if (bits == 0)
      EXPECT_EQ(n, -1) << "a cell with no open neighbour shows no facet";
    else
      EXPECT_TRUE(n >= 0 && n < 52) << "neighbours " << bits << " give " << n;
  }
}

TEST(FacetRules, FirstFittingRuleOfEachGroup) {
  struct Case {
    const char* open;
    int n;
  };
  const Case cases[] = {
      {"R U", 22},  {"R U DL", 48}, {"R", 9},      {"R DR", 9},     {"R UR", 10},    {"R D UL", 51},
      {"L", 11},    {"L UL", 12},   {"L U D", 8},  {"L D UR", 50},  {"L U DR", 49},  {"L UR DR", 39},
      {"R L", 4},   {"R L U", 7},   {"R L D", 5},  {"R L U D", 2},  {"U D", 3},      {"DR", 17},
      {"U", 15},    {"U UL", 16},   {"D", 13},     {"D UL", 33},    {"UR DR", 46},   {"UR DR UL", 26},
      {"UR DR UL DL", 41},          {"U DR DL", 40}, {"DR UL", 43},  {"D UR UL", 38},
  };
  for (const Case& c : cases) EXPECT_EQ(DungeonFacets::FacetIndex(Flags(c.open)), c.n) << c.open;
}

TEST_F(TilingTest, SoilWithTunnelsRightAndAboveShowsFacet22OrWithDownLeftOpen48) {
  Build({"#####",
         "#.oo#",
         "#..o#",
         "#...#",
         "#####"});
  Tile();
  // Cell (2, 2): R (3, 2) and U (2, 3) open, L and D closed, DL closed.
  EXPECT_TRUE(Shows(Look(2, 2).facetsImage, "soil_facet_22"));
  EXPECT_FALSE(At(2, 2).outlineSprite.enabled);

  At(1, 1).condition = Cond::open;
  Tile();
  EXPECT_TRUE(Shows(Look(2, 2).facetsImage, "soil_facet_48"));
}

TEST_F(TilingTest, SoilWithNoOpenNeighbourShowsOnlyItsOutlineUntilOneOpens) {
  Build({"######",
         "#....#",
         "#....#",
         "#....#",
         "######"});
  game::Show(At(2, 2).outlineSprite, "soil_3");
  Tile();
  EXPECT_FALSE(Look(2, 2).facetsImage.enabled);
  EXPECT_TRUE(Shows(At(2, 2).outlineSprite, "soil_3"));

  At(3, 3).condition = Cond::open;  // the upper right diagonal
  facets->TileAround(cm->grid, {3, 3});
  EXPECT_TRUE(Shows(Look(2, 2).facetsImage, "soil_facet_18"));
  EXPECT_FALSE(At(2, 2).outlineSprite.enabled);
}

TEST_F(TilingTest, HardSoilAndStoneTakeTheirOwnFacets) {
  Build({"#####",
         "#h#o#",
         "#ooo#",
         "#####"});
  Tile();
  EXPECT_EQ(Look(1, 2).facetsImage.sprite->rfind("hard_facet_", 0), 0u);
  EXPECT_EQ(Look(2, 2).facetsImage.sprite->rfind("rock_facet_", 0), 0u);
  EXPECT_FALSE(Look(2, 1).facetsImage.enabled) << "open cells show no facet";
}

TEST_F(TilingTest, StoneAboveABuiltBarracksShowsTheBarracksWallFace) {
  Build({"#####",
         "#.#.#",
         "#oB.#",
         "#####"});
  // (2, 2) is stone; below it the barracks (2, 1); DL (1, 1) open, DR (3, 1) soil.
  Tile();
  EXPECT_TRUE(Shows(At(2, 2).floor, "barracks_wall_3"));
  At(3, 1).condition = Cond::open;
  Tile();
  EXPECT_TRUE(Shows(At(2, 2).floor, "barracks_wall_0"));
}

TEST_F(TilingTest, WallFaceAboveATunnelFollowsTheOpenSidesBelow) {
  struct Case {
    const char* rows[4];
    const char* sprite;
  };
  // The cell under test is (2, 2), soil; D is open in every case.
  const Case cases[] = {
      {{"#####", "#o.##", "#oo.#", "#####"}, "soil_wall_7"},  // D, L open, R closed, only DL below
      {{"#####", "#o.##", "#ooo#", "#####"}, "soil_wall_2"},  // D, L open, R closed, DL and DR
      {{"#####", "#.....", "#.o.#", "#####"}, "soil_wall_3"}, // D only
      {{"#####", "##.o#", "#.oo#", "#####"}, "soil_wall_6"},  // D, R open, L closed, only DR
      {{"#####", "#o.o#", "#ooo#", "#####"}, "soil_wall_0"},  // D, L, R and both diagonals below
      {{"#####", "#.#.#", "#ooo#", "#####"}, "rock_wall_8"},  // stone with DL and DR open
  };
  for (const Case& c : cases) {
    Build({c.rows[0], c.rows[1], c.rows[2], c.rows[3]});
    Tile();
    EXPECT_TRUE(Shows(At(2, 2).floor, c.sprite)) << c.sprite << " got " << At(2, 2).floor.sprite;
  }
}

TEST_F(TilingTest, TheWallFaceGoesWhenTheTunnelBelowIsFilled) {
  Build({"#####",
         "#...#",
         "#.o.#",
         "#####"});
  Tile();
  EXPECT_TRUE(Shows(At(2, 2).floor, "soil_wall_3"));
  At(2, 1).condition = Cond::soil;
  facets->TileAround(cm->grid, {2, 1});
  EXPECT_FALSE(At(2, 2).floor.enabled);
}

TEST_F(TilingTest, RoomsLightTheWallsAroundThemAndLineTheTunnelsBesideThem) {
  Build({"######",
         "#....#",
         "#.So.#",
         "#.oo.#",
         "######"});
  Tile();
  // Soil left of the store: lit from its right side.
  EXPECT_TRUE(Shows(Look(1, 2).facetsExternalIllumination[0], "stockFood_light_0"));
  // Soil above the store: lit from below, and the store's wall face hangs there.
  EXPECT_TRUE(Shows(Look(2, 3).facetsExternalIllumination[3], "stockFood_light_3"));
  EXPECT_TRUE(Shows(At(2, 3).floor, "stockFood_wall_2")) << "DR open, DL closed";
  // The open cell right of the store gets the store's ground on its left edge.
  EXPECT_TRUE(Shows(Look(3, 2).facetsUbstrate[3], "stockFood_substrate_0"));
  // Below the store, on the upper edge.
  EXPECT_TRUE(Shows(Look(2, 1).facetsUbstrate[1], "stockFood_substrate_2"));
  // Diagonal to it (its upper left), with no room on either side: a substrate corner.
  EXPECT_TRUE(Shows(Look(3, 1).facetsUbstrateCorner[0], "stockFood_substratecorner_0"));
  // The store itself gets nothing.
  for (const auto& l : Look(2, 2).facetsUbstrate) EXPECT_FALSE(l.enabled);
  // The soil up and right of the store, with the tunnel below it: a thin corner light.
  EXPECT_TRUE(Shows(Look(3, 3).facetsExternalIlluminationCorner[3], "stockFood_thin_1"));
}

TEST_F(TilingTest, RetilingHidesWhatNoLongerApplies) {
  Build({"#####",
         "#.S.#",
         "#ooo#",
         "#####"});
  Tile();
  EXPECT_TRUE(Look(1, 2).facetsExternalIllumination[0].enabled);
  At(2, 2).building = BuildingType::none;
  Tile();
  EXPECT_FALSE(Look(1, 2).facetsExternalIllumination[0].enabled);
}

TEST_F(TilingTest, EntrancePiecesAndTheEntranceColumnLeftAlone) {
  Build({"#######",
         "#.EEE.#",
         "#oEEE.#",
         "#..o..#",
         "#######"});
  cm->grid.enterNom = {3, 3};
  game::Show(Look(3, 3).facetsImage, "kept");
  facets->UpdateEnterSprite(cm->grid, cm->grid.enterNom);
  Tile();
  EXPECT_TRUE(Shows(Look(3, 3).facetsImage, "kept"));
  EXPECT_TRUE(Shows(Look(4, 3).facetsImage, "enter_2"));
  EXPECT_TRUE(Shows(Look(2, 3).facetsImage, "enter_0"));
  EXPECT_TRUE(Shows(Look(4, 2).facetsImage, "enter_5"));
  // Below the entrance row a piece is lit when the cell outward and down is open.
  EXPECT_TRUE(Shows(Look(2, 2).facetsImage, "enter_3"));
  At(1, 1).condition = Cond::open;
  Tile();
  EXPECT_TRUE(Shows(Look(2, 2).facetsImage, "enter_lit_3"));

  EXPECT_TRUE(Shows(At(2, 3).outlineSprite, "enter_0"));
  EXPECT_TRUE(Shows(At(4, 2).outlineSprite, "enter_5"));
  EXPECT_TRUE(Shows(At(3, 3).floor, "enter_backing_0"));
  EXPECT_TRUE(Shows(At(3, 2).floor, "enter_backing_1"));
  EXPECT_TRUE(Shows(At(2, 2).floor, "rock_wall_0"));
  EXPECT_TRUE(Shows(At(4, 2).floor, "rock_wall_0"));
}

TEST_F(TilingTest, UpdateAllFloorRedrawsOpenCellsWithoutRooms) {
  Build({"#####",
         "#oS.#",
         "#####"});
  game::Show(At(1, 1).floor, "old");
  game::Show(At(2, 1).floor, "room floor");
  facets->UpdateAllFloor(cm->grid);
  EXPECT_EQ(At(1, 1).floor.sprite->rfind("floor_", 0), 0u);
  EXPECT_TRUE(Shows(At(2, 1).floor, "room floor"));
}

TEST_F(TilingTest, LoadSpriteInSystemCopiesTheBiomeAndRefusesAMissingOne) {
  game::spriteData other = TestBiome();
  other.rockSprite = "other_rock";
  facets->spriteDatas = {TestBiome(), other};
  facets->dirtGradients = {{}, {{{1, 0, 0, 1}, {0, 1, 0, 1}}}};
  EXPECT_TRUE(facets->LoadSpriteInSystem(1));
  EXPECT_EQ(facets->rockSprite, "other_rock");
  EXPECT_EQ(cm->buildMode->dirtGradient.colors.at(0), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(facets->Sprites().floor, facets->floor);
  EXPECT_EQ(facets->Sprites().barracksDripHeap, facets->barracksSprites.dripHeap);
  eng::LogCapture log;
  EXPECT_FALSE(facets->LoadSpriteInSystem(2));
  EXPECT_EQ(facets->rockSprite, "other_rock");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no sprite set 2"));
}

}  // namespace
}  // namespace dungeontest
