#pragma once
// The worker-priority panel's authored values (assets/tuning/worker_priorities.json):
// the two distribution tables, one row of six percentages per slider step,
// the slider's range and starting value, the rows' starting order and the
// feel of dragging. Every value is checked when the file is read; a refused
// file leaves the defaults, which are playable on their own.
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace game {

namespace DopInerface {
// The share in percent given to each position, top first, for one slider step.
struct Matrix {
  std::vector<int> matrix;  // six entries
  ANT_RECORD(Matrix, matrix)
};
}  // namespace DopInerface

// The rows' positions (0 = top), one per kind of builder work.
struct WorkerRowPositions {
  int antsProduction = 2;
  int build = 1;
  int dig = 0;
  int fill = 3;
  int remove = 4;
  int update = 5;
  ANT_RECORD(WorkerRowPositions, antsProduction, build, dig, fill, remove, update)
};

struct WorkerPrioretyTuning {
  // One entry per slider step from 0 to sliderMax; each sums to 100 in steps of 5.
  std::vector<DopInerface::Matrix> matrixPlato;
  std::vector<DopInerface::Matrix> matrixExp;
  int sliderMin = 1;
  int sliderMax = 6;
  float sliderStart = 6;
  bool plato = false;
  WorkerRowPositions startOrder;
  float dropKoff = 8;        // rows closer than this in height trade places (canvas units)
  float scaleButtonUse = 1.08f;  // a dragged row's scale
  float koff = 0.15f;        // the slider snaps to a whole step this close
  bool updateRound = true;   // snapping while dragging

  WorkerPrioretyTuning();

  ANT_RECORD(WorkerPrioretyTuning, matrixPlato, matrixExp, sliderMin, sliderMax, sliderStart, plato, startOrder,
             dropKoff, scaleButtonUse, koff, updateRound)

  // False with the field named when a value is out of its range.
  bool Validate(std::string& err) const;

  static const WorkerPrioretyTuning& Current();
  static void SetCurrent(const WorkerPrioretyTuning& tuning);
  static void Reset();
  static std::string DefaultPath();
};

}  // namespace game
