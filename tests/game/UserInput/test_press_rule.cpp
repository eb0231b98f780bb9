// Whether a press on a grid cell in build mode pans the camera (true) or
// paints the cell (false), by the cell, its selection and the brush.
#include <string>
#include <vector>

#include "game/Utils/TuningFile.h"
#include "game/UserInput/CameraTuning.h"
#include "tests/game/BuildMode/BuildSceneFixture.h"

namespace buildtest {
namespace {

class PressRule : public BuildScene {};

TEST_F(PressRule, StoneAndEntrancePanSoilShowingItsSelectionPaints) {
  Open();
  ASSERT_EQ(eng::Time::timeScale(), 0);
  struct Case {
    int condition;
    bool selectionShown;
    game::DungeonBrush brush;
    bool pans;
  };
  namespace Cond = game::CellCondition;
  using B = game::DungeonBrush;
  const std::vector<Case> cases = {
      {Cond::stone, false, B::Excavate, true},     {Cond::entrance, false, B::Excavate, true},
      {Cond::soil, true, B::Excavate, false},      {Cond::soil, false, B::Excavate, true},
      {Cond::soil, false, B::Delete, false},       {Cond::soil, false, B::ApplyDig, false},
      {Cond::stone, false, B::Delete, true},       {Cond::entrance, false, B::ApplyDig, true},
      {Cond::stone, false, B::FillWarehouse, false}, {Cond::soil, false, B::FillWarehouse, false},
  };
  game::Cell& c = At(1, 3);
  for (const Case& k : cases) {
    c.condition = k.condition;
    if (c.SelectionObject) c.SelectionObject->SetActive(k.selectionShown);
    ASSERT_TRUE(!k.selectionShown || c.SelectionObject);
    cm->buildMode->variator = k.brush;
    input->selectedCell = CellIndex{1, 3};
    EXPECT_EQ(input->IsCellSelectable(), k.pans)
        << "condition " << k.condition << " shown " << k.selectionShown << " brush " << static_cast<int>(k.brush);
  }
  // Two touches always pinch: the rule answers false.
  c.condition = Cond::stone;
  cm->buildMode->variator = B::Excavate;
  Input().QueueTouch(1, eng::TouchPhase::Began, {600, 400});
  Input().QueueTouch(2, eng::TouchPhase::Began, {700, 400});
  Frame();
  input->selectedCell = CellIndex{1, 3};
  EXPECT_FALSE(input->IsCellSelectable());
}

TEST(CameraTuningAsset, TheAuthoredValuesReadAndPassTheirChecks) {
  game::CameraTuning t;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::CameraTuning::DefaultPath(), t, err)) << err;
  EXPECT_LT(t.zoom.x, t.zoom.y);
  EXPECT_LT(t.dungeonZoom.x, t.dungeonZoom.y);
}

}  // namespace
}  // namespace buildtest
