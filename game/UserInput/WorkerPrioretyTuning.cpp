/*
 * Supplies the two default percentage tables, checks a complete tuning set and gives access to the
 * current set through one shared holder. Validation stops at the first failed check and leaves the
 * reason in err, led by the field's name; the values themselves are not altered. The slider limits
 * are checked before the tables because sliderMax decides how many rows a table needs.
 */
#include "game/UserInput/WorkerPrioretyTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constexpr CurrentTuning<WorkerPrioretyTuning> kTuning{"Worker priority tuning", &WorkerPrioretyTuning::DefaultPath};

// Returns false in every case, so a check can fill err and leave in a single return statement.
bool Refuse(std::string& err, const std::string& field, const std::string& why) {
  err = field + ": " + why;
  return false;
}

bool CheckTable(const char* name, const std::vector<DopInerface::Matrix>& table, int steps, std::string& err) {
  if (static_cast<int>(table.size()) != steps)
    return Refuse(err, name, "needs " + std::to_string(steps) + " rows, one per slider step from 0, not " +
                                 std::to_string(table.size()));
  // The index goes into the field name, so a bad fourth row of matrixExp is reported as
  // "matrixExp[3].matrix".
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string field = std::string(name) + "[" + std::to_string(i) + "].matrix";
    const std::vector<int>& m = table[i].matrix;
    if (m.size() != 6) return Refuse(err, field, "needs 6 shares, not " + std::to_string(m.size()));
    int sum = 0;
    for (int share : m) {
      if (share < 0 || share > 100 || share % 5 != 0)
        return Refuse(err, field, "a share of " + std::to_string(share) + " is not 0 to 100 in steps of 5");
      sum += share;
    }
    if (sum != 100) return Refuse(err, field, "sums to " + std::to_string(sum) + ", not 100");
  }
  return true;
}

DopInerface::Matrix Row(std::vector<int> m) { return {std::move(m)}; }
}  // namespace

WorkerPrioretyTuning::WorkerPrioretyTuning() {
  // Step 0 is never reached with the slider starting at 1; it keeps the
  // table one row per step.
  matrixPlato = {Row({100, 0, 0, 0, 0, 0}), Row({100, 0, 0, 0, 0, 0}), Row({50, 50, 0, 0, 0, 0}),
                 Row({35, 35, 30, 0, 0, 0}), Row({25, 25, 25, 25, 0, 0}), Row({20, 20, 20, 20, 20, 0}),
                 Row({20, 20, 15, 15, 15, 15})};
  // Row index equals slider step: at step 3 the top three positions get 55, 30 and 15, which sum
  // to 100, and the rest get 0.
  matrixExp = {Row({100, 0, 0, 0, 0, 0}), Row({100, 0, 0, 0, 0, 0}), Row({65, 35, 0, 0, 0, 0}),
               Row({55, 30, 15, 0, 0, 0}), Row({50, 25, 15, 10, 0, 0}), Row({45, 25, 15, 10, 5, 0}),
               Row({40, 25, 15, 10, 5, 5})};
}

bool WorkerPrioretyTuning::Validate(std::string& err) const {
  if (sliderMin < 0 || sliderMin > sliderMax) return Refuse(err, "sliderMin", "needs 0 <= sliderMin <= sliderMax");
  if (sliderMax < 1 || sliderMax > 6) return Refuse(err, "sliderMax", "needs 1 to 6 (there are six rows)");
  // Written as a negated range test so that NaN, which fails every comparison, is refused too; the
  // float checks below do the same.
  if (!(sliderStart >= static_cast<float>(sliderMin) && sliderStart <= static_cast<float>(sliderMax)))
    return Refuse(err, "sliderStart", "must lie in the slider's range");
  // sliderMax is known to be 1 to 6 here. Lowering it to 4 means both tables must be cut to five
  // rows, steps 0 to 4.
  if (!CheckTable("matrixPlato", matrixPlato, sliderMax + 1, err)) return false;
  if (!CheckTable("matrixExp", matrixExp, sliderMax + 1, err)) return false;
  const int positions[] = {startOrder.antsProduction, startOrder.build, startOrder.dig,
                           startOrder.fill, startOrder.remove, startOrder.update};
  bool seen[6] = {};
  for (int p : positions) {
    // The range test must come first, since p indexes seen. Six values within 0 to 5 and no repeat
    // means each position is taken exactly once.
    if (p < 0 || p > 5 || seen[p]) return Refuse(err, "startOrder", "needs each position 0 to 5 once");
    seen[p] = true;
  }
  if (!(dropKoff >= 0)) return Refuse(err, "dropKoff", "must not be negative");
  if (!(scaleButtonUse > 0 && scaleButtonUse <= 2)) return Refuse(err, "scaleButtonUse", "needs 0 < value <= 2");
  if (!(koff >= 0 && koff <= 0.5f)) return Refuse(err, "koff", "needs 0 to 0.5");
  return true;
}

std::string WorkerPrioretyTuning::DefaultPath() { return AssetPath("tuning/worker_priorities.json"); }
const WorkerPrioretyTuning& WorkerPrioretyTuning::Current() { return kTuning.Get(); }
void WorkerPrioretyTuning::SetCurrent(const WorkerPrioretyTuning& tuning) { kTuning.Set(tuning); }
void WorkerPrioretyTuning::Reset() { kTuning.Reset(); }

}  // namespace game
