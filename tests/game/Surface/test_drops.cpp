// Dropped pieces: the flight to the landing spot, routes listed once for the
// foragers, the queen's food buff on new pieces only, and underground food
// leaving the builders' lists when it is eaten up.
#include "game/Surface/Drops.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// Drives dropped food pieces through their whole life: thrown, listed for foragers, bitten, saved
// and loaded. The tests share this template of 6 hp and speed 1, whose curve keys all hold 1. A
// piece is placed through the hub, frames are run so that it starts and moves, and then its
// position, its hp and the hub's lists are read back. Several checks depend on whether a frame has
// passed since the last call, so the order of calls matters.
game::DropTemplate FlatDrop() {
  game::DropTemplate t;
  t.hp = 6;
  t.speed = 1;
  t.dropCurve = eng::AnimationCurve{{0, 1}, {0.5f, 1}, {1, 1}, {3, 1}};
  return t;
}

class SurfaceDropTest : public SurfaceTest {};

TEST_F(SurfaceDropTest, AFlightOfSpeedOneOverAFlatCurveReachesItsSpotAtOneSecondAndStops) {
  points->point = {{}, {}};
  points->circleRadius = {{1, 2}, {3, 4}};
  game::FoodDrop* d = game::DropFoodPiece(*hub, FlatDrop(), {2, 2}, {5, 1});
  // Both control points sit one unit above an end of the flight: (2, 2) gives (2, 3) and (5, 1)
  // gives (5, 2).
  EXPECT_EQ(d->flight.P1, (eng::Vector2{2, 3}));
  EXPECT_EQ(d->flight.P2, (eng::Vector2{5, 2}));
  Frames(30);
  const eng::Vector3 mid = d->transform()->position();
  EXPECT_GT(eng::Vector2::Distance({mid.x, mid.y}, {5, 1}), 0.1f);
  EXPECT_FLOAT_EQ(mid.z, mid.y) << "depth follows y in flight";
  // With the 30 frames before, this makes 61, by which time the piece must have landed and
  // switched itself off.
  Frames(31);
  EXPECT_FALSE(d->enabled()) << "landed within 0.1 of its spot";
  const eng::Vector3 landed = d->transform()->position();
  EXPECT_LT(eng::Vector2::Distance({landed.x, landed.y}, {5, 1}), 0.1f);
  Frames(30);
  EXPECT_EQ(d->transform()->position(), landed);
}

TEST_F(SurfaceDropTest, APieceWhoseControlPointsWereNeverSetDoesNotMove) {
  eng::GameObject* go = eng::GameObject::Create("piece");
  go->transform()->setPosition({3, 3, 3});
  // Added by hand instead of through DropFoodPiece, so the curve and the speed are set but the
  // control points are not.
  auto* d = go->AddComponent<game::FoodDrop>();
  d->hub = hub;
  d->hp = 3;
  d->flight.dropCurve = FlatDrop().dropCurve;
  d->SetSpeed(1);
  Frames(10);
  EXPECT_EQ(go->transform()->position(), (eng::Vector3{3, 3, 3}));
  EXPECT_FALSE(d->enabled());
}

TEST_F(SurfaceDropTest, APiecesRouteIsListedOnceAndLeavesWithIt) {
  game::FoodDrop* d = game::DropFoodPiece(*hub, FlatDrop(), {4, 0}, {4, 1});
  // Any value other than 1 would do here; it shows that the first frame is what raises it.
  hub->deltaRandom = 0.2f;
  Frames(1);
  ASSERT_EQ(hub->posEat.size(), 1u);
  EXPECT_FLOAT_EQ(hub->deltaRandom, 1) << "foragers go out at once";
  d->AddToList();
  EXPECT_EQ(hub->posEat.size(), 1u);
  // A bite is capped at what is left: 100 is asked for and 6 comes back.
  EXPECT_EQ(d->TakeFood(100), 6);
  Frames(1);
  EXPECT_TRUE(hub->posEat.empty());
}

TEST_F(SurfaceDropTest, TheQueensFoodBuffGrowsNewPiecesOnlyNotLoadedOnes) {
  hub->foodQueenBuffCoef = 1.5f;
  game::FoodDrop* fresh = game::DropFoodPiece(*hub, FlatDrop(), {4, 0}, {4, 1});
  Frames(1);
  // 6 hp times 1.5 is 9, applied by the end of the first frame.
  EXPECT_EQ(fresh->hp, 9);
  const std::string saved = fresh->Save();
  game::FoodDrop* loaded = game::DropFoodPiece(*hub, FlatDrop(), {4, 0}, {4, 1});
  // Loaded before its first frame, when a new piece would grow; a second growth would turn the
  // saved 9 into 13.5.
  loaded->Load(saved);
  Frames(1);
  EXPECT_EQ(loaded->hp, 9) << "a reload does not grow the food";
}

TEST_F(SurfaceDropTest, AnUndergroundPieceBittenToExactlyZeroLeavesBothListsAtOnce) {
  // A factor of 1 keeps the hp at 6, so the bites of 4 and 2 end at exactly zero.
  hub->foodQueenBuffCoef = 1;
  game::DropFoodWithBeatSpriteDungeon* d = game::PlaceDungeonFood(*hub, FlatDrop(), game::IndexToPosition({3, 4}));
  Frames(1);
  ASSERT_EQ(hub->DropFoodDungeonObject.size(), 1u);
  EXPECT_EQ(d->PosThis(), (game::CellIndex{3, 4}));
  hub->DropFoodDungeonActiv.push_back({3, 4});
  EXPECT_EQ(d->TakeFood(4), 4);
  EXPECT_EQ(hub->DropFoodDungeonObject.size(), 1u);
  // No frame runs before the lists are checked, so the bite itself must clear both.
  EXPECT_EQ(d->TakeFood(2), 2);
  EXPECT_TRUE(hub->DropFoodDungeonObject.empty());
  EXPECT_TRUE(hub->DropFoodDungeonActiv.empty());
}

TEST_F(SurfaceDropTest, LoadedUndergroundPiecesShowTheSpriteOfWhatIsLeft) {
  game::DropTemplate t = FlatDrop();
  t.beatSprite = {"whole", "half", "crumbs"};
  struct Case {
    int hp;
    const char* sprite;
  } cases[] = {{2, "crumbs"}, {5, "half"}, {9, "whole"}};
  for (const Case& c : cases) {
    game::DropFoodWithBeatSpriteDungeon* d = game::PlaceDungeonFood(*hub, t, {100, -20, 0});
    // The index is 4 in all three cases, so the sprite has to follow from hp out of maxHp: 2, 5 or
    // 9 of 9.
    d->Load(testsupport::Patched(d->Save(), "{\"hp\": " + std::to_string(c.hp) + ", \"maxHp\": 9, \"index\": 4}"));
    EXPECT_EQ(d->shownSprite, c.sprite) << c.hp;
  }
}

}  // namespace
}  // namespace surfacetest
