// The workshop: its lists, the crafting steps, a crafter's death, the
// refused fifth piece, demolition with delivered pieces and its record.
#include <algorithm>

#include "engine/json/Json.h"
#include "game/DataBank/DataSet.h"
#include "game/BuildingScripts/Workshop.h"
#include "standins/AntStandIns.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Takes a ready-built workshop through filling, crafting, interruption, demolition and saving, and
// follows how it enters and leaves the hub's lists. Built skips planning and deliveries: it ties
// the four cells to the room by hand and then calls BuildEvent. AddChitin fills the workshop,
// StartRecycleScale begins a run, and each RecycleScale is one step of it until a call returns
// false. The single pieces, counted by PiecesShown, give way to one bundle near the end of the
// run.
class WorkshopTest : public RoomErrorsTest {
 protected:
  // Built on the block whose top-right cell is `tr`.
  game::Workshop* Built(CellIndex tr = {3, 2}) {
    auto* w = eng::Instantiate(templates.workshopObject, game::IndexToPosition(tr))->GetComponent<game::Workshop>();
    w->InitLink(&At(tr.x, tr.y));
    // Corner order, top right first: (3, 2) gives (3, 2), (2, 2), (3, 1), (2, 1). Column and row
    // of `tr` must therefore be at least 1.
    std::array<Cell*, 4> cells{&At(tr.x, tr.y), &At(tr.x - 1, tr.y), &At(tr.x, tr.y - 1), &At(tr.x - 1, tr.y - 1)};
    w->SetRelatedCells(cells);
    // Puts on the cells what planning would have left there, before BuildEvent runs.
    for (Cell* c : cells) {
      c->prescribed = BuildingType::workshop;
      c->workshop = w;
      c->building2x2 = w;
    }
    w->BuildEvent();
    return w;
  }
  int PiecesShown(const game::Workshop& w) const {
    return static_cast<int>(std::count_if(w.chitinObj.begin(), w.chitinObj.end(),
                                          [](const eng::Ref<eng::GameObject>& p) { return p->activeSelf(); }));
  }
};

TEST_F(WorkshopTest, ABuiltWorkshopTakesChitinAndCountsItsFourCellsAsSlots) {
  game::Workshop* w = Built();
  EXPECT_EQ(hub->ListOfWorkshop, (CellList{{3, 2}}));
  // Each of the four cells gives a slot, although ListOfWorkshop names the workshop once, by its
  // anchor.
  EXPECT_EQ(hub->totalWorkshopSlots.size(), 4u);
  EXPECT_EQ(services->Stat(RoomStatistic::workshops), 1);
  EXPECT_EQ(services->Count("AddButtonImpruvmentPanel(true)"), 1);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(w->AddChitin());
    EXPECT_EQ(PiecesShown(*w), i);
  }
  EXPECT_FALSE(w->AddChitin()) << "a fifth piece is refused";
  EXPECT_EQ(w->chitin, 4);
}

TEST_F(WorkshopTest, CraftingFiveStepsWithThresholdThreeShowsTheBundleFromTheStepSeeingTwo) {
  game::Workshop* w = Built();
  // With these values the run takes six calls, seeing 5, 4, 3, 2, 1 and 0. The bundle needs a
  // value below the threshold: 3 does not show it yet, 2 does.
  w->recycledChitinMax = 5;
  w->valueRecicleToRenderBigChitin = 3;
  for (int i = 0; i < 4; ++i) w->AddChitin();
  w->StartRecycleScale();
  EXPECT_TRUE(w->particlePlaying);
  // A crafting workshop takes no deliveries, so it leaves the list until the run has ended.
  EXPECT_FALSE(game::ListHas(hub->ListOfWorkshop, {3, 2}));
  EXPECT_FALSE(game::ListHas(hub->ListOfWorkshopDeathWorker, {3, 2}));
  // `sees` is the value of recycle before the call; the other fields describe the state after it.
  // The last call returns false, hides the bundle and adds no sound, so the count stays at 2.
  struct Step {
    int sees;
    bool goesOn, bigShown;
    int completeSounds;
  } steps[] = {{5, true, false, 0}, {4, true, false, 0}, {3, true, false, 0},
               {2, true, true, 1},  {1, true, true, 2},  {0, false, false, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.sees);
    EXPECT_EQ(w->recycle, s.sees);
    EXPECT_EQ(w->RecycleScale(), s.goesOn);
    EXPECT_EQ(w->BigChitinShown(), s.bigShown);
    if (s.bigShown) {
      EXPECT_EQ(PiecesShown(*w), 0);
    }
    EXPECT_EQ(ear.Count("Chitin Complete"), s.completeSounds);
  }
  EXPECT_EQ(w->chitin, 0);
  EXPECT_FALSE(w->doRecycle);
  EXPECT_FALSE(w->particlePlaying);
  EXPECT_TRUE(game::ListHas(hub->ListOfWorkshop, {3, 2})) << "it takes chitin again";
}

TEST_F(WorkshopTest, AWorkshopWhoseCrafterDiedIsInBothListsUntilTheCraftingRestarts) {
  game::Workshop* w = Built();
  for (int i = 0; i < 4; ++i) w->AddChitin();
  w->StartRecycleScale();
  w->RecycleScale();
  w->DeathWorker();
  EXPECT_TRUE(game::ListHas(hub->ListOfWorkshopDeathWorker, {3, 2}));
  EXPECT_TRUE(game::ListHas(hub->ListOfWorkshop, {3, 2}));
  EXPECT_EQ(w->chitin, 4) << "the pieces stay";
  w->StartRecycleScale();
  // The step made before the death is not carried over: recycle is back at its maximum.
  EXPECT_EQ(w->recycle, w->recycledChitinMax) << "from the start again";
  EXPECT_FALSE(game::ListHas(hub->ListOfWorkshopDeathWorker, {3, 2}));
  EXPECT_FALSE(game::ListHas(hub->ListOfWorkshop, {3, 2}));
}

TEST_F(WorkshopTest, DemolitionReturnsTheDeliveredPiecesToThePromisesNeverBelowNone) {
  auto* upgrade = eng::GameObject::Create("upgrade")->AddComponent<game::UpgradeStandIn>();
  hub->services.improvementWork = upgrade;
  // What is left is promised less pieces, held at zero: 5 - 2 = 3, 1 - 3 gives 0 and not -2, and 2
  // - 0 = 2.
  struct Case {
    int pieces, promised, left;
  } cases[] = {{2, 5, 3}, {3, 1, 0}, {0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pieces << " pieces, " << c.promised << " promised");
    game::Workshop* w = Built();
    for (int i = 0; i < c.pieces; ++i) w->AddChitin();
    // Set after the deliveries, so that the change measured below comes from DestroyEvent alone.
    upgrade->certificateChitin = c.promised;
    w->DestroyEvent();
    EXPECT_EQ(upgrade->certificateChitin, c.left);
    EXPECT_TRUE(hub->ListOfWorkshop.empty());
    EXPECT_TRUE(hub->totalWorkshopSlots.empty());
    EXPECT_EQ(At(3, 2).building, BuildingType::none);
    engine.Step(1 / 60.f);
  }
  EXPECT_EQ(services->Stat(RoomStatistic::workshopsDemolished), 3);
}

TEST_F(WorkshopTest, ARecordRoundTripsAndABundleSavedShownLoadsShownWithTheEffectAndNoPieces) {
  game::Workshop* saved = Built();
  saved->valueRecicleToRenderBigChitin = 3;
  for (int i = 0; i < 4; ++i) saved->AddChitin();
  saved->StartRecycleScale();
  for (int i = 0; i < 4; ++i) saved->RecycleScale();
  // The rest of the test is about a record with a visible bundle, so it stops here if four steps
  // did not bring the run that far.
  ASSERT_TRUE(saved->BigChitinShown());
  const std::string text = saved->Save();
  eng::json::Json j;
  ASSERT_TRUE(eng::json::Parse(text, j));
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // The keys are compared in the order they are met, so the order of the record is fixed as well
  // as the names.
  EXPECT_EQ(keys, (std::vector<std::string>{"buildingHealse", "relatedCells", "isDone", "recycle", "doRecycle", "chitin",
                                            "bigChitinSprite"}));
  // The saved workshop is removed first, so that the loaded one finds its cells free.
  saved->DestroyEvent();
  engine.Step(1 / 60.f);

  auto* loaded = eng::Instantiate(templates.workshopObject, game::IndexToPosition({3, 2}))->GetComponent<game::Workshop>();
  loaded->InitLink(&At(3, 2));
  loaded->Load(text);
  EXPECT_EQ(loaded->Save(), text);
  EXPECT_TRUE(loaded->BigChitinShown());
  EXPECT_TRUE(loaded->particlePlaying);
  EXPECT_EQ(PiecesShown(*loaded), 0);
  EXPECT_TRUE(loaded->doRecycle);
  EXPECT_FALSE(game::ListHas(hub->ListOfWorkshop, {3, 2})) << "it is busy crafting";

  // One more than the four pieces a workshop takes. Load is called on a workshop that is already
  // running, and the equal text afterwards shows that the refusal left its state as it was.
  j["chitin"] = 5;
  EXPECT_THROW(loaded->Load(j.dump()), game::DB::DataSetError);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find("chitin") != std::string::npos; }));
  EXPECT_EQ(loaded->Save(), text);
}

}  // namespace
}  // namespace roomtest
