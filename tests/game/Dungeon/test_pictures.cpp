// Reading the stone and solid pictures into cells, and the border stones.
#include <gtest/gtest.h>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "game/Dungeon/MapPicture.h"

namespace dungeontest {
namespace {

using game::MapPicture;

// Collects the stone cells column by column, ordered by x and then by y. The tests compare the
// result with whole vectors, so the cells they expect must be listed in that order.
std::vector<CellIndex> StoneCells(game::CellManager& cm) {
  std::vector<CellIndex> out;
  for (int x = 0; x < cm.grid.widthAndHeight.x; ++x)
    for (int y = 0; y < cm.grid.widthAndHeight.y; ++y)
      if (cm.grid.ConditionAt({x, y}) == Cond::stone) out.push_back({x, y});
  return out;
}

class PictureTest : public DungeonTest {};

TEST_F(PictureTest, AllWhitePictureWithRingZeroAtHundredMakesExactlyTheOuterRingStone) {
  // A single entry gives a chance to ring 0 alone, and at 100 no draw can leave a cell of it out.
  gen->probability = {100};
  PlainCells(8, 6);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 6; ++y) {
      const bool ring = x == 0 || y == 0 || x == 7 || y == 5;
      EXPECT_EQ(At(x, y).condition, ring ? Cond::stone : Cond::soil) << "(" << x << ", " << y << ")";
      if (ring) {
        EXPECT_TRUE(Shows(At(x, y).outlineSprite, "rock"));
      }
    }
  // Two rows of 8 and two columns of 6, less the 4 corners counted twice: 16 + 12 - 4 = 24.
  EXPECT_EQ(StoneCells(*cm).size(), 24u);
  EXPECT_EQ(gen->mas.at(0, 0), 0) << "random stones are not written into the stone grid";
}

TEST_F(PictureTest, BlackPixelIsReadFromTheLowerLeftAsItIsWhenInverted) {
  auto stone = std::make_shared<MapPicture>(8, 6);
  stone->SetPixel(1, 3, eng::Color::black());
  Cells(stone, nullptr, true);
  EXPECT_EQ(StoneCells(*cm), (std::vector<CellIndex>{{1, 3}}));
}

TEST_F(PictureTest, BlackPixelLandsMirroredWhenThePictureIsReadMirrored) {
  auto stone = std::make_shared<MapPicture>(8, 6);
  stone->SetPixel(1, 3, eng::Color::black());
  Cells(stone, nullptr, false);
  // Only x is mirrored, to width - 1 - x: 8 - 1 - 1 = 6. The row stays 3.
  EXPECT_EQ(StoneCells(*cm), (std::vector<CellIndex>{{6, 3}}));
  EXPECT_EQ(gen->mas.at(6, 3), 1);
}

TEST_F(PictureTest, AnyColourButWhiteIsRock) {
  auto stone = std::make_shared<MapPicture>(4, 3);
  stone->SetPixel(1, 1, {1, 1, 1, 0.5f});  // translucent white
  // One 8-bit step below white in red alone. The difference of 1/255 squared is about 1.5e-5, far
  // above the threshold for equal colours.
  stone->SetPixel(2, 1, {254.0f / 255, 1, 1, 1});
  Cells(stone, nullptr, true);
  EXPECT_EQ(StoneCells(*cm), (std::vector<CellIndex>{{1, 1}, {2, 1}}));
}

TEST_F(PictureTest, SolidPictureSetsHardSoilVoidsAndRoomPlaces) {
  // Set before the cells are made, because their soilAmount comes from it: 10 on plain soil and 10
  // * solidKoff on hard soil.
  cm->stock->priceFillIn = 10;
  auto stone = std::make_shared<MapPicture>(6, 3);
  auto solid = std::make_shared<MapPicture>(6, 3);
  solid->SetPixel(1, 1, gen->colorSolid);
  solid->SetPixel(2, 1, gen->colorVoid);
  solid->SetPixel(3, 1, gen->colorGidtRoom);
  solid->SetPixel(4, 1, gen->colorEnemyRoom);
  solid->SetPixel(5, 1, {0.6f, 0.4f, 0.21f, 1});  // near the hard colour, but not it
  Cells(stone, solid, true);

  Cell& hard = At(1, 1);
  EXPECT_TRUE(hard.hard);
  EXPECT_GT(hard.solidKoff, 1);
  EXPECT_EQ(hard.soilAmount, 10 * hard.solidKoff);
  // rfind with position 0 can match only at the start, so this asks whether the name begins with
  // "hard_".
  EXPECT_EQ(At(1, 1).outlineSprite.sprite->rfind("hard_", 0), 0u);
  for (int x : {2, 3, 4}) {
    EXPECT_TRUE(At(x, 1).isVoid) << x;
    EXPECT_FALSE(At(x, 1).hard) << x;
    EXPECT_EQ(At(x, 1).soilAmount, 10) << x;
  }
  EXPECT_EQ(gen->masSolid.at(3, 1), game::SolidKind::giftRoom);
  EXPECT_EQ(gen->masSolid.at(4, 1), game::SolidKind::enemyRoom);
  EXPECT_EQ(gen->masSolid.at(5, 1), game::SolidKind::soil);
  EXPECT_FALSE(At(5, 1).hard);
  EXPECT_EQ(At(5, 1).outlineSprite.sprite->rfind("soil_", 0), 0u);
}

TEST_F(PictureTest, CellsAreNamedPlacedAndRegisteredAtTheirIndex) {
  PlainCells(5, 4);
  Cell& c = At(3, 2);
  EXPECT_EQ(c.gameObject()->name(), "cell3/2");
  EXPECT_EQ(c.NumberInTheMatrix, (CellIndex{3, 2}));
  const eng::Vector3 p = c.transform()->position();
  // Cells stand 0.32 apart across and 0.28 up from (100, -25), so cell (3, 2) is at (100.96,
  // -24.44).
  EXPECT_FLOAT_EQ(p.x, 100 + 0.32f * 3);
  EXPECT_FLOAT_EQ(p.y, -25 + 0.28f * 2);
  EXPECT_EQ(c.cellManager.get(), cm);
  EXPECT_EQ(c.Hub(), hub);
  EXPECT_TRUE(fog->Covered({3, 2}));
}

TEST_F(PictureTest, ColourEqualityUsesTheSquaredDifferenceThreshold) {
  const eng::Color base{0.2f, 0.4f, 0.6f, 1};
  struct Case {
    float dr;
    bool equal;
  };
  // The threshold is 9.99999944e-11 on the sum of squared differences.
  for (Case c : {Case{0, true}, Case{9e-6f, true}, Case{1.1e-5f, false}, Case{1.0f / 255, false}}) {
    // Only red differs, so the sum is dr squared: 9e-6 gives 8.1e-11, just under the threshold,
    // and 1.1e-5 gives 1.21e-10, just over it.
    const eng::Color other{base.r + c.dr, base.g, base.b, base.a};
    EXPECT_EQ(game::ColorsEqual(base, other), c.equal) << c.dr;
  }
  // Alpha takes part in the sum, so equal red, green and blue are not enough.
  EXPECT_FALSE(game::ColorsEqual({1, 1, 1, 1}, {1, 1, 1, 0}));
}

TEST_F(PictureTest, RockFrameIsWidthStoneLayerThickAndNoGridCell) {
  gen->widthStoneLayer = 2;
  PlainCells(5, 4);
  int tiles = 0;
  for (auto* t : engine.FindObjectsOfType<game::SpriteTile>()) {
    ++tiles;
    EXPECT_TRUE(Shows(t->look, "rock"));
    EXPECT_EQ(t->GetComponent<Cell>(), nullptr);
  }
  // Two layers on each side make 9 x 8 = 72 places; without the grid's own 20 cells, 52 frame
  // tiles remain.
  EXPECT_EQ(tiles, (5 + 4) * (4 + 4) - 5 * 4);
  EXPECT_TRUE(fog->Covered({-2, -2}));
  // The fog covers the frame as well. Its far corner is (4 + 2, 3 + 2) = (6, 5), and x = 7 is the
  // first column past it.
  EXPECT_TRUE(fog->Covered({6, 5}));
  EXPECT_FALSE(fog->Covered({7, 5}));
}

TEST_F(PictureTest, ACellOnTwoRingsGetsOneDrawPerRing) {
  // Rings 0 and 1 of an 8 x 6 grid hold 24 cells each; the eight cells next
  // to the corners lie on both and draw twice: 48 draws, one per ring a cell is on.
  gen->probability = {0, 0};
  // The steps are called one by one instead of through PlainCells, so that the random state can be
  // taken right before GeneratingStones. The white picture serves as both stone and solid.
  auto stone = std::make_shared<MapPicture>(8, 6);
  gen->map = stone;
  gen->mapSolid = {stone};
  cm->grid.CreateMatrix({8, 6});
  gen->GenereteMap();
  gen->GenereteMapBitMask();
  gen->CreateDungeOnStart(8, 6);
  const eng::Random::State before = eng::Random::state();
  gen->GeneratingStones(8, 6);
  const eng::Random::State after = eng::Random::state();
  // Rewinds the generator and replays 48 draws. Ending in the same state shows how many draws
  // GeneratingStones made, which the cells alone couldn't show.
  eng::Random::setState(before);
  for (int i = 0; i < 48; ++i) eng::Random::Range(0, 100);
  EXPECT_EQ(eng::Random::state(), after);
  // At a chance of 0 every draw is still made, but none may set a stone.
  EXPECT_TRUE(StoneCells(*cm).empty());
}

}  // namespace
}  // namespace dungeontest
