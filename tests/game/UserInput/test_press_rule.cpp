// Whether a press on a grid cell in build mode pans the camera (true) or
// paints the cell (false), by the cell, its selection and the brush.
#include <string>
#include <vector>

#include "game/Enemies/HealseBar.h"
#include "game/Utils/TuningFile.h"
#include "game/UserInput/CameraTuning.h"
#include "tests/game/BuildMode/BuildSceneFixture.h"

namespace buildtest {
namespace {

// Adds nothing to the shared build scene; the name just groups these tests, and the members used
// below come from that fixture.
class PressRule : public BuildScene {};

TEST_F(PressRule, StoneAndEntrancePanSoilShowingItsSelectionPaints) {
  Open();
  // The cases run with game time stopped, which is confirmed before the first of them.
  ASSERT_EQ(eng::Time::timeScale(), 0);
  struct Case {
    int condition;
    bool selectionShown;
    game::DungeonBrush brush;
    bool pans;
  };
  namespace Cond = game::CellCondition;
  using B = game::DungeonBrush;
  // Soil with Excavate is decided by the selection: shown paints, hidden pans. With Delete or
  // ApplyDig soil paints even when hidden, while stone and the entrance still pan. FillWarehouse
  // paints on stone as well as on soil.
  const std::vector<Case> cases = {
      {Cond::stone, false, B::Excavate, true},     {Cond::entrance, false, B::Excavate, true},
      {Cond::soil, true, B::Excavate, false},      {Cond::soil, false, B::Excavate, true},
      {Cond::soil, false, B::Delete, false},       {Cond::soil, false, B::ApplyDig, false},
      {Cond::stone, false, B::Delete, true},       {Cond::entrance, false, B::ApplyDig, true},
      {Cond::stone, false, B::FillWarehouse, false}, {Cond::soil, false, B::FillWarehouse, false},
  };
  // One cell serves every case through this reference, so each pass has to set condition,
  // selection and brush again.
  game::Cell& c = At(1, 3);
  for (const Case& k : cases) {
    c.condition = k.condition;
    if (c.SelectionObject) c.SelectionObject->SetActive(k.selectionShown);
    // A cell without a selection object can stand for a hidden selection but not for a shown one,
    // so such a case stops here instead of testing the wrong state.
    ASSERT_TRUE(!k.selectionShown || c.SelectionObject);
    cm->buildMode->variator = k.brush;
    input->selectedCell = CellIndex{1, 3};
    EXPECT_EQ(input->IsCellSelectable(), k.pans)
        << "condition " << k.condition << " shown " << k.selectionShown << " brush " << static_cast<int>(k.brush);
  }
  // Two touches always pinch: the rule answers false.
  c.condition = Cond::stone;
  // Stone under Excavate is the first row of the table and pans there, so a false answer now can
  // come from nothing but the two touches.
  cm->buildMode->variator = B::Excavate;
  Input().QueueTouch(1, eng::TouchPhase::Began, {600, 400});
  Input().QueueTouch(2, eng::TouchPhase::Began, {700, 400});
  Frame();
  // Set again after the frame, so the question is about this cell whatever the frame did with the
  // selection.
  input->selectedCell = CellIndex{1, 3};
  EXPECT_FALSE(input->IsCellSelectable());
}

TEST(CameraTuningAsset, TheAuthoredValuesReadAndPassTheirChecks) {
  game::CameraTuning t;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::CameraTuning::DefaultPath(), t, err)) << err;
  // The comparison is strict: a zoom range whose two ends are equal fails too.
  EXPECT_LT(t.zoom.x, t.zoom.y);
  EXPECT_LT(t.dungeonZoom.x, t.dungeonZoom.y);
  // The health bar's values live in the same file.
  game::HealseBarTuning bar;
  // A second type is filled from the same path, so neither read may fail over values that belong
  // to the other.
  ASSERT_TRUE(game::ReadTuningFile(game::CameraTuning::DefaultPath(), bar, err)) << err;
  EXPECT_GT(bar.showedTimerReload, 0);
}

TEST(CameraTuningAsset, ABadInterfaceValueIsRefusedWithItsFieldNamed) {
  struct Case {
    const char* field;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(game::CameraTuning&);
  };
  const Case cases[] = {
      {"indentNormalized", [](game::CameraTuning& t) { t.indentNormalized = 0.5f; }},
      {"cameraAreaSize", [](game::CameraTuning& t) { t.cameraAreaSize = {0, 4}; }},
      {"panelScaleKoff", [](game::CameraTuning& t) { t.panelScaleKoff = 0; }},
      {"directionProbability", [](game::CameraTuning& t) { t.directionProbability = 11; }},
      {"distanceToMagnetize", [](game::CameraTuning& t) { t.distanceToMagnetize = -1; }},
      {"radius", [](game::CameraTuning& t) { t.radius = 0; }},
      {"UPIndevent", [](game::CameraTuning& t) { t.UPIndevent = -0.1f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Fresh defaults for each case leave exactly one field spoiled, so the message can't be about
    // an earlier case's field.
    game::CameraTuning t;
    c.spoil(t);
    std::string err;
    EXPECT_FALSE(t.Validate(err));
    // rfind from position 0 matches at the start alone: the message has to begin with the field's
    // name, not just mention it.
    EXPECT_EQ(err.rfind(c.field, 0), 0u) << err;
  }
  game::HealseBarTuning bar;
  bar.minAnimationSpeed = 0;
  std::string err;
  EXPECT_FALSE(bar.Validate(err));
  EXPECT_EQ(err.rfind("minAnimationSpeed", 0), 0u);
}

}  // namespace
}  // namespace buildtest
