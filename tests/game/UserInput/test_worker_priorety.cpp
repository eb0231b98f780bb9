// The worker-priority panel: the weights the rows' order, the slider and the
// table give; the queue's and the workshop's blocking; builders re-planned
// only when a weight changed; the record; the tuning's checks; and a row
// dragged with the mouse on the panel.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "game/UserInput/WorkerPriorety.h"
#include "game/Utils/TuningFile.h"
#include "tests/game/AntScripts/AntFixture.h"
#include "tests/game/Support/RecordingServices.h"

namespace uitest {
namespace {

using game::WorkerPriorety;
using W = std::array<int, WorkerPriorety::kRows>;  // production, build, dig, fill, remove, update

class WorkerPrioretyTest : public anttest::AntTest {
 protected:
  // The tuning is set to the defaults written in the code, so the weights expected below don't
  // depend on the authored file. It has to be in place, and the hub has to know the level
  // services, before the panel is created.
  WorkerPrioretyTest() {
    game::WorkerPrioretyTuning::SetCurrent(game::WorkerPrioretyTuning{});
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    level = eng::GameObject::Create("level")->AddComponent<gametest::RecordingLevelServices>();
    hub->improvement = level;
    panel = WorkerPriorety::Create(cm, hub);
  }
  // The current tuning is shared beyond this fixture, so it is put back for the tests that follow.
  ~WorkerPrioretyTest() override { game::WorkerPrioretyTuning::Reset(); }

  // Reads the weights back from the cell manager in the row order of W, so they compare directly
  // with a table row.
  W Stored() const {
    return {cm->coffAntsProduction, cm->coffBuild, cm->coffDig, cm->coffFill, cm->coffRemove, cm->coffUpdate};
  }

  gametest::RecordingLevelServices* level = nullptr;
  WorkerPriorety* panel = nullptr;
};

TEST_F(WorkerPrioretyTest, TheRowsTheSliderAndTheTableGiveTheWeightsAndTheBlocking) {
  // The index is the row and the value its place from the top: here digging is at 0, building at 1
  // and production at 2. In the second order upgrades are at 0 and each other row sits one place
  // lower.
  const W defaultOrder{2, 1, 0, 3, 4, 5};
  const W updateOnTop{3, 2, 1, 4, 5, 0};
  struct Case {
    const char* what;
    bool plato;
    float slider;
    W positions, weights;
    bool queueBlocked, workshopBlocked;
  };
  // The weights in a row sum to 20, one unit for each 5 percent, and go out by place. At step 2
  // the top place gets 13 and the next 7, so digging has 13 and building 7. A slider halfway
  // between two steps goes to the even one. The queue is blocked when production has weight 0, the
  // workshop when upgrades have.
  const Case cases[] = {
      {"exponential, six rows", false, 6, defaultOrder, {3, 5, 8, 2, 1, 1}, false, false},
      {"2.5 counts as step 2", false, 2.5f, defaultOrder, {0, 7, 13, 0, 0, 0}, true, true},
      {"3.5 counts as step 4", false, 3.5f, defaultOrder, {3, 5, 10, 2, 0, 0}, false, true},
      {"linear, six rows", true, 6, defaultOrder, {3, 4, 4, 3, 3, 3}, false, false},
      {"linear, three rows, upgrades on top", true, 3, updateOnTop, {0, 6, 7, 0, 0, 7}, true, false},
      {"exponential, one row", false, 1, updateOnTop, {0, 0, 0, 0, 0, 20}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->positions = c.positions;
    panel->plato = c.plato;
    panel->sliderValue = c.slider;
    // The fields were written directly, so nothing is derived until this call.
    panel->SetPtiorety();
    EXPECT_EQ(Stored(), c.weights);
    EXPECT_EQ(queue->blocked, c.queueBlocked);
    EXPECT_EQ(level->improvementBlocked, c.workshopBlocked);
  }
}

TEST_F(WorkerPrioretyTest, BuildersReplanOnlyWhenAWeightChanged) {
  BuildNest();
  Spawn({2, 4});
  Spawn({6, 4});
  engine.Step(1 / 60.f);
  // All weights are zeroed so that NewGame is sure to change them, which makes both spawned ants
  // replan.
  SetWeights(0, 0, 0, 0, 0, 0);
  panel->NewGame();
  EXPECT_EQ(panel->replanned, 2);
  // Confirming the unchanged ranking again.
  panel->SetPtiorety();
  // The count covers the latest change alone: it is back at 0 here and does not stay at 2.
  EXPECT_EQ(panel->replanned, 0);
  // Dragging the slider between two steps changes no weight either.
  panel->SetSlider(5.7f);
  // 5.7 rounds to step 6, the step already in force, so the derived weights are the same.
  EXPECT_EQ(panel->replanned, 0);
  panel->SetPlato(true);
  EXPECT_EQ(panel->replanned, 2);
  panel->MoveRow(WorkerPriorety::update, 0);
  // Moving upgrades to the top pushes every other row down one place, turning {2, 1, 0, 3, 4, 5}
  // into this order.
  EXPECT_EQ(panel->positions, (W{3, 2, 1, 4, 5, 0}));
  EXPECT_EQ(panel->replanned, 2);
}

TEST_F(WorkerPrioretyTest, TheRecordRoundTripsAndADamagedOneChangesNothing) {
  panel->positions = {5, 4, 3, 2, 1, 0};
  panel->sliderValue = 3;
  panel->plato = true;
  const std::string text = panel->Save();
  // Both panels share one cell manager, so Stored shows the weights whichever of them derived them
  // last.
  auto* other = WorkerPriorety::Create(cm, hub);
  other->Load(text);
  EXPECT_EQ(other->positions, panel->positions);
  EXPECT_EQ(other->sliderValue, 3);
  EXPECT_TRUE(other->plato);
  // The load restores the panel, and only the end of the load derives the weights.
  SetWeights(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Stored(), (W{0, 0, 0, 0, 0, 0}));
  other->DeriveAfterLoad();
  // In the reversed order upgrades, removal and filling hold the top three places. The linear
  // table gives these 7, 7 and 6 at step 3, and production gets nothing, which blocks the queue.
  EXPECT_EQ(Stored(), (W{0, 0, 0, 6, 7, 7}));
  EXPECT_TRUE(queue->blocked);

  const game::DB::WorkerPrioretyDB good = other->Record();
  struct Case {
    const char* what;
    game::DB::WorkerPrioretyDB r;
  };
  // Each record differs from the good one in a single field: digging shares building's place,
  // upgrades sit at place 6 where 5 is the last, or the slider stands at 9 where 6 is the end.
  game::DB::WorkerPrioretyDB twice = good, outside = good, slider = good;
  twice.dig = twice.build;
  outside.update = 6;
  slider.SliderVal = 9;
  for (const Case& c : {Case{"a position twice", twice}, Case{"a position past the last", outside},
                        Case{"the slider past its end", slider}}) {
    SCOPED_TRACE(c.what);
    std::string err;
    EXPECT_FALSE(other->Restore(c.r, err));
    EXPECT_FALSE(err.empty());
    // The saved text must be the same as before, so Restore has to check the whole record before
    // it writes any of it.
    EXPECT_EQ(other->Save(), text);
  }
}

TEST_F(WorkerPrioretyTest, TheSliderStepsColourTheTopRowsAndShowTheShares) {
  panel->SetSlider(2);
  // Digging and building are the top two rows.
  EXPECT_EQ(panel->rowImages[WorkerPriorety::dig]->color, panel->bGreen);
  EXPECT_EQ(panel->rowImages[WorkerPriorety::build]->color, panel->bGreen);
  EXPECT_EQ(panel->rowImages[WorkerPriorety::antsProduction]->color, panel->bBlack);
  // The percentages go by place while the row images go by row: percent[0] is the top place, now
  // digging, with 13 of 20 units. The third place gets nothing at step 2.
  EXPECT_EQ(panel->percent[0]->text(), "65%");
  EXPECT_EQ(panel->percent[2]->text(), "0%");
}

TEST(WorkerPrioretyTuning, AValueOutOfItsRangeIsRefusedWithItsFieldAndFile) {
  struct Case {
    const char* what;
    void (*change)(game::WorkerPrioretyTuning&);
    const char* field;
  };
  // Each case breaks one rule in tuning that is otherwise valid, and the last column is the text
  // that the message must contain.
  const Case cases[] = {
      {"a row not summing to 100", [](game::WorkerPrioretyTuning& t) { t.matrixExp[3].matrix[0] = 60; }, "matrixExp[3]"},
      {"a share between steps of 5", [](game::WorkerPrioretyTuning& t) {
         // 48 and 52 do sum to 100, so the rule about steps of 5 is what has to refuse them.
         t.matrixPlato[2].matrix = {48, 52, 0, 0, 0, 0};
       }, "matrixPlato[2]"},
      {"a table short of a step", [](game::WorkerPrioretyTuning& t) { t.matrixPlato.pop_back(); }, "matrixPlato"},
      {"a row of five", [](game::WorkerPrioretyTuning& t) { t.matrixExp[1].matrix.pop_back(); }, "matrixExp[1]"},
      {"two rows in one place", [](game::WorkerPrioretyTuning& t) { t.startOrder.dig = t.startOrder.build; }, "startOrder"},
      {"a slider past six rows", [](game::WorkerPrioretyTuning& t) { t.sliderMax = 7; }, "sliderMax"},
      {"a start outside the slider", [](game::WorkerPrioretyTuning& t) { t.sliderStart = 0; }, "sliderStart"},
  };
  // The process id in the name keeps test runs at the same time out of each other's files.
  const std::string dir = std::filesystem::temp_directory_path().string() + "/worker_tuning_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::WorkerPrioretyTuning t;
    std::string err;
    // The defaults must pass first; otherwise the refusal below could not be put down to the
    // change.
    ASSERT_TRUE(t.Validate(err)) << err;
    c.change(t);
    EXPECT_FALSE(t.Validate(err));
    EXPECT_NE(err.find(c.field), std::string::npos) << err;
    // Read from a file: the line names the file and the field, and the defaults stay.
    const std::string path = dir + "/bad.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(path) << eng::json::Write(t, true);
    game::WorkerPrioretyTuning read;
    err.clear();
    EXPECT_FALSE(game::ReadTuningFile(path, read, err));
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(c.field), std::string::npos) << err;
    // The values are compared as written JSON. A refused file must leave no part of itself behind
    // in the object being filled.
    EXPECT_EQ(eng::json::Write(read), eng::json::Write(game::WorkerPrioretyTuning{}));
  }
  std::filesystem::remove_all(dir);
  game::WorkerPrioretyTuning authored;
  std::string err;
  EXPECT_TRUE(game::ReadTuningFile(game::WorkerPrioretyTuning::DefaultPath(), authored, err)) << err;
}

TEST_F(WorkerPrioretyTest, TheWorkersButtonOpensThePanelAndARowDraggedDownTradesPlaces) {
  auto& input = engine.system<eng::InputSystem>();
  const float dt = 1 / 60.f;
  // A click takes two frames, one with the button down and one with it up.
  auto click = [&](eng::Vector2 at) {
    input.QueueMouseButton(0, true, at);
    engine.Step(dt);
    input.QueueMouseButton(0, false, at);
    engine.Step(dt);
  };
  click({70, 30});
  ASSERT_TRUE(panel->PanelOpen());
  // The digging row on top: its centre, then down past two rows.
  const eng::Rect r = panel->rows[WorkerPriorety::dig]->screenRect();
  eng::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  input.QueueMouseButton(0, true, at);
  engine.Step(dt);
  // 13 moves of 10 pixels take the row 130 pixels down, y growing upwards. Each move gets its own
  // frame, so the row is dragged along and doesn't jump.
  for (int i = 0; i < 13; ++i) {
    at.y -= 10;
    input.QueueMouseMove(at);
    engine.Step(dt);
  }
  input.QueueMouseButton(0, false, at);
  engine.Step(dt);
  // Digging goes from place 0 to 2, and the two rows it passed each move up one. The weights
  // follow: building now has the top share of 8, production 5 and digging 3.
  EXPECT_EQ(panel->positions[WorkerPriorety::dig], 2);
  EXPECT_EQ(panel->positions[WorkerPriorety::build], 0);
  EXPECT_EQ(panel->positions[WorkerPriorety::antsProduction], 1);
  EXPECT_EQ(Stored(), (W{5, 8, 3, 2, 1, 1}));
  // Its slot again once dropped.
  EXPECT_FLOAT_EQ(panel->rows[WorkerPriorety::dig]->anchoredPosition().y, WorkerPriorety::SlotY(2));
}

}  // namespace
}  // namespace uitest
