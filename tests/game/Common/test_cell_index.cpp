// Cell indices, their world layout and the conversion back from positions.
#include <gtest/gtest.h>

#include "game/Common/CellIndex.h"
#include "game/Grid/CellManager.h"

namespace {

using game::CellIndex;

struct PositionCase {
  float wx, wy;
  CellIndex expected;
};

TEST(PositionToIndex, ConvertsInSinglePrecisionWithHalvesToEven) {
  const PositionCase cases[] = {
      {100.96f, -23.04f, {3, 7}},
      // (100.16 - 100) / 0.32 is just above one half in float, just below in double.
      {100.16f, -25.0f, {1, 0}},
      {100.0f, -25.0f, {0, 0}},
      {100.0f, -25.08f, {0, 0}},
      {99.68f, -25.36f, {-1, -1}},
      {100.31f, -24.72f, {1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::PositionToCellIndex({c.wx, c.wy, 7.0f}), c.expected) << c.wx << ", " << c.wy;
}

TEST(PositionToIndex, EveryCellCentreOfALargeGridMapsBack) {
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 300; ++y) {
      const CellIndex c{x, y};
      const eng::Vector3 p = game::IndexToPosition(c);
      ASSERT_EQ(game::PositionToCellIndex(p), c);
      // Underground ants walk 0.08 below the centre and must still be in their cell.
      ASSERT_EQ(game::PositionToCellIndex({p.x, p.y - 0.08f, p.z}), c);
    }
}


TEST(CellIndexJson, IsAnObjectOfTwoIntegers) {
  EXPECT_EQ(eng::json::Write(CellIndex{3, 7}, false), R"({"x":3,"y":7})");
  std::vector<CellIndex> list;
  ASSERT_TRUE(eng::json::Read(R"([{"x":1,"y":2},{"y":0,"x":-1}])", list));
  EXPECT_EQ(list, (std::vector<CellIndex>{{1, 2}, {-1, 0}}));
  CellIndex c{5, 5};
  std::string error;
  EXPECT_FALSE(eng::json::Read(R"({"x":1.5,"y":2})", c, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(c, (CellIndex{5, 5}));  // untouched by a failed read
}

}  // namespace
