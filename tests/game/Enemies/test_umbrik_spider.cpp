// The underground spider as digging lets it loose: it walks the tunnels by
// itself and its own position check re-plans it while it waits for a way.
#include <cmath>

#include "game/BuildingScripts/Stock.h"
#include "tests/game/Enemies/TunnelFixture.h"

namespace tunneltest {
namespace {

namespace Cond = game::CellCondition;

game::UmbrikSpider* LetLoose(game::CellManager* cm, CellIndex at) {
  eng::GameObject* go = eng::Instantiate(game::UmbrikSpiderTemplate(cm), game::IndexToPosition(at));
  return go->GetComponent<game::UmbrikSpider>();
}

TEST_F(TunnelTest, ALooseSpiderWalksToAFullStockByItselfAndBitesIt) {
  game::Stock* stock = BuiltStock({1, 1});
  stock->AddFood(3, 0);
  game::UmbrikSpider* spider = LetLoose(cm, {5, 5});
  Frames(1);
  ASSERT_EQ(spider->action, Action::DungeonMove);
  ASSERT_EQ(spider->dungeonPosIndex.back(), (CellIndex{1, 1}));
  for (int i = 0; i < 60 * 30 && stock->quantity == 3; ++i) Frames(1);
  EXPECT_EQ(stock->quantity, 1) << "it came and took its first bite";
  EXPECT_EQ(spider->positionNow, (CellIndex{1, 1}));
  const eng::Vector3 at = spider->transform()->position();
  const eng::Vector3 store = game::IndexToPosition({1, 1});
  EXPECT_LT(std::hypot(at.x - store.x, at.y - store.y), 0.2f) << "it stands at the store";
}

TEST_F(TunnelTest, ASpiderWithNoWayWaitsUntilItsPositionCheckFindsTheOpenedOne) {
  At(4, 1).condition = Cond::soil;
  At(4, 2).condition = Cond::soil;
  At(5, 2).condition = Cond::soil;
  Refresh();
  game::UmbrikSpider* spider = LetLoose(cm, {1, 5});
  Frames(1);
  ASSERT_EQ(spider->action, Action::WaitingForThePath);
  const eng::Vector3 waitedAt = spider->transform()->position();
  Frames(90);
  EXPECT_EQ(spider->action, Action::WaitingForThePath);
  EXPECT_EQ(spider->transform()->position(), waitedAt) << "a waiting spider stands still";

  // Opened without a fill's re-routing: only its own check notices.
  At(5, 2).condition = Cond::open;
  Refresh();
  Frames(70);
  EXPECT_EQ(spider->action, Action::DungeonMove);
  ASSERT_FALSE(spider->dungeonPosIndex.empty());
  EXPECT_EQ(spider->dungeonPosIndex.back(), (CellIndex{5, 1}));
}

}  // namespace
}  // namespace tunneltest
