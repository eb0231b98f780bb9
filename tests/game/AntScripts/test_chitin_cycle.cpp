// The builders' chitin cycle: from the chitin stock to the workshop, the
// crafting by the builder bringing the fourth piece, the bundle paid at the
// queen, and the refusals on the way.
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/Workshop.h"
#include "standins/AntStandIns.h"
#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

class ChitinCycleTest : public AntTest {
 protected:
  void SetUp() override {
    BuildNest();
    upgrade = eng::GameObject::Create("upgrade")->AddComponent<game::UpgradeStandIn>();
    upgrade->hub = hub;
    // Eight pieces are two bundles' worth, so one paid bundle leaves a request of 4.
    upgrade->request = 8;
    hub->services.improvementWork = upgrade;
    hub->QueenPosIndex = {4, 4};
    SetWeights(1, 0, 0, 0, 0, 0);
  }
  game::StockChitin* ChitinStockAt(CellIndex at, int pieces) {
    Cell& c = At(at.x, at.y);
    c.prescribed = BuildingType::stockScales;
    auto* room = eng::Instantiate(roomTemplates.stockChitinObject, game::IndexToPosition(at))
                     ->GetComponent<game::StockChitin>();
    c.stockChitin = room;
    c.building1x1 = room;
    // The room is linked to its cell and built before pieces go in; the list check and the grid's
    // list of buildings follow, so that both take in the filled room.
    room->InitLink(&c);
    room->BuildEvent();
    for (int i = 0; i < pieces; ++i) room->AddChitin();
    room->CheckList();
    cm->grid.CreatingNumericListOfAllBuilding();
    return room;
  }
  game::Workshop* WorkshopAt(CellIndex tr) {
    auto* w = eng::Instantiate(roomTemplates.workshopObject, game::IndexToPosition(tr))->GetComponent<game::Workshop>();
    w->InitLink(&At(tr.x, tr.y));
    // The room covers the given cell and its neighbours one lower in x and y: {7, 4} takes {7, 4},
    // {6, 4}, {7, 3} and {6, 3}. All four must point to the same workshop.
    std::array<Cell*, 4> cells{&At(tr.x, tr.y), &At(tr.x - 1, tr.y), &At(tr.x, tr.y - 1), &At(tr.x - 1, tr.y - 1)};
    w->SetRelatedCells(cells);
    for (Cell* c : cells) {
      c->prescribed = BuildingType::workshop;
      c->workshop = w;
      c->building2x2 = w;
    }
    w->BuildEvent();
    cm->grid.CreatingNumericListOfAllBuilding();
    return w;
  }
  // A builder standing at the workshop's anchor with one promised piece.
  BuilderBase* CarrierAt(game::Workshop& w) {
    const CellIndex at = w.AnchorIndex();
    BuilderBase* b = Spawn(at);
    Frames(1);
    b->SetChitinCount(1);
    b->takeCell = &At(at.x, at.y);
    // Setting the certificate raises the upgrade's count of promises by one, which the tests then
    // see kept or released.
    b->certififcateChitin.Set(*upgrade);
    b->state = AntBranch::movementToWorcshop;
    return b;
  }

  game::UpgradeStandIn* upgrade = nullptr;
};

TEST_F(ChitinCycleTest, ABuilderFetchesFourPiecesCraftsThemAndPaysTheBundleAtTheQueen) {
  // Exactly four pieces, enough for one bundle, so stock and workshop must both end up empty.
  game::StockChitin* stock = ChitinStockAt({2, 3}, 4);
  game::Workshop* w = WorkshopAt({7, 4});
  Spawn({4, 3});
  ASSERT_TRUE(RunUntil([&] { return upgrade->paidBundles == 1; }, 150));
  // Four fetches and six crafting steps of four seconds each.
  EXPECT_GT(Now(), 20.0f);
  EXPECT_EQ(upgrade->request, 4);
  EXPECT_EQ(upgrade->certificateChitin, 0) << "the bundle took its four promises with it";
  EXPECT_EQ(stock->chitinCount, 0);
  EXPECT_EQ(w->chitin, 0);
  EXPECT_FALSE(w->doRecycle);
}

TEST_F(ChitinCycleTest, TheFourthPiecesCarrierCraftsAtOnce) {
  ChitinStockAt({2, 3}, 4);
  game::Workshop* w = WorkshopAt({7, 4});
  // These three are put in directly, without promises, so the count of 1 checked below is the
  // carrier's own.
  for (int i = 0; i < 3; ++i) w->AddChitin();
  BuilderBase* b = CarrierAt(*w);
  b->DropChitinWorkshop();
  EXPECT_EQ(b->state, AntBranch::recycleScale);
  EXPECT_TRUE(w->doRecycle);
  EXPECT_EQ(b->ChitinCount(), 0);
  EXPECT_FALSE(b->certififcateChitin.IsActual()) << "completed, not released";
  EXPECT_EQ(upgrade->certificateChitin, 1);
}

TEST_F(ChitinCycleTest, AFifthPieceIsRefusedAndItsCarrierKeepsItAndStoresItElsewhere) {
  game::StockChitin* stock = ChitinStockAt({2, 3}, 0);
  game::Workshop* w = WorkshopAt({7, 4});
  for (int i = 0; i < 4; ++i) w->AddChitin();  // full, its crafter gone
  BuilderBase* b = CarrierAt(*w);
  b->DropChitinWorkshop();
  EXPECT_EQ(w->chitin, 4);
  EXPECT_EQ(b->ChitinCount(), 1) << "the piece is not lost";
  EXPECT_EQ(b->state, AntBranch::movemenDropScale) << "no workshop with room: the stock takes it";
  // Compare the accepted piece in the test before, where the count stays at 1.
  EXPECT_EQ(upgrade->certificateChitin, 0) << "its promise was released";
  // From here the builder acts by itself, and the refused piece has to reach the stock.
  ASSERT_TRUE(RunUntil([&] { return stock->chitinCount == 1; }, 20));
}

TEST_F(ChitinCycleTest, ABundleTheUpgradeNoLongerNeedsIsDiscardedAndItsFourPromisesReleased) {
  BuilderBase* b = Spawn({4, 4});
  Frames(1);
  // With no path left, the builder counts as having arrived on the queen's cell, where it was
  // spawned.
  b->dungeonPos.clear();
  b->dungeonPosIndex.clear();
  b->SetRecycledChitinCount(1);
  upgrade->request = 0;
  // Four of the six promises belong to this bundle. The other two stand for pieces still under way
  // and must survive: 6 - 4 = 2.
  upgrade->certificateChitin = 6;
  b->state = AntBranch::movemenTakeScaleToQueen;
  // An expired timer lets the single CheckBranch call carry out the handover.
  b->timer = -1;
  b->CheckBranch(b->state);
  EXPECT_EQ(b->RecycledChitinCount(), 0);
  EXPECT_EQ(upgrade->certificateChitin, 2);
  EXPECT_EQ(upgrade->paidBundles, 0);
}

}  // namespace
}  // namespace anttest
