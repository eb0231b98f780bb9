/*
 * Turns the authored JSON text into one checked set of surface values and keeps it for the whole
 * process. ReadFile loads the text and hands it to the record reader. Validate walks the values
 * from the rings down to the fog and stops at the first bad one, leaving in err the path of the
 * field inside the record. Current does the reading on its first call and falls back to the
 * built-in defaults on failure. SetCurrent and Reset act on that same stored value, so they decide
 * what later Current calls return.
 */
#include "game/Surface/SurfaceTuning.h"

#include <cmath>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {

// Builds one step of a field path. Steps are joined by plain concatenation, so At("foods", 2) +
// At(".variation", 0) gives "foods[2].variation[0]".
std::string At(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Equal ends pass, so (0, 0) and (5, 5) are valid ranges. Testing x against 0 is enough for y too,
// because y may not be below x.
bool RangeOk(eng::Vector2Int r) { return r.x >= 0 && r.y >= r.x; }

std::string Pair(eng::Vector2Int r) { return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")"; }

// Checks one growth stage and writes the full path into err itself, so the caller just passes the
// false on. The returns use the comma operator: err is assigned first, then false is the value
// returned.
bool CheckFoodStage(const FoodStage& s, const std::string& at, std::string& err) {
  if (!RangeOk(s.reloadStage)) return err = at + ".reloadStage " + Pair(s.reloadStage) + " must be 0 <= min <= max", false;
  // Stricter than the other pairs: (0, 1) passes but (0, 0) is refused, since the maximum must
  // reach 1.
  if (!RangeOk(s.foodOnStage) || s.foodOnStage.y < 1)
    return err = at + ".foodOnStage " + Pair(s.foodOnStage) + " must be 0 <= min <= max, max 1 or more", false;
  if (!RangeOk(s.rottenReload)) return err = at + ".rottenReload " + Pair(s.rottenReload) + " must be 0 <= min <= max", false;
  if (s.bitten.empty()) return err = at + ".bitten is empty: a stage needs a bite level", false;
  // Outer list is the bite level, inner list the rot step. Both must hold at least one entry.
  for (std::size_t b = 0; b < s.bitten.size(); ++b)
    if (s.bitten[b].rotten.empty()) return err = at + At(".bitten", b) + ".rotten is empty: a bite level needs a sprite", false;
  return true;
}

}  // namespace

// Checks run from cheap outer sizes to nested lists, and later ones lean on earlier ones, so keep
// the order. Float tests are written as a negated comparison because a NaN fails every comparison
// and is then refused; turning !(x >= 0) into x < 0 would let it through.
bool SurfaceTuning::Validate(std::string& err) const {
  if (circleRadius.size() < 2) return err = "circleRadius needs 2 rings or more", false;
  // Equal lengths are settled before the loop, which reads both lists with the same index.
  if (colPointInCircle.size() != circleRadius.size())
    return err = "colPointInCircle needs one count per ring of circleRadius", false;
  for (std::size_t i = 0; i < circleRadius.size(); ++i) {
    const RingBand& r = circleRadius[i];
    if (!(r.min >= 0) || !(r.max >= r.min)) return err = At("circleRadius", i) + " must be 0 <= min <= max", false;
    // The comparison is strict, so a ring may not start exactly where the previous one ends. The
    // default bands 1 to 2 and 3 to 4 pass because 3 > 2; bands 1 to 2 and 2 to 3 would be
    // refused.
    if (i > 0 && !(r.min > circleRadius[i - 1].max))
      return err = At("circleRadius", i) + " overlaps ring " + std::to_string(i - 1) + ": bands must increase", false;
    if (colPointInCircle[i] < 0) return err = At("colPointInCircle", i) + " is negative", false;
  }
  if (!(minimalDistanceToEatAndBuilding >= 0)) return err = "minimalDistanceToEatAndBuilding is negative", false;
  if (reloadGenerateStepTimerMinut < 1) return err = "reloadGenerateStepTimerMinut must be 1 or more", false;
  for (std::size_t i = 0; i < buildingPointsSize.size(); ++i)
    if (!(buildingPointsSize[i].radius >= 0)) return err = At("buildingPointsSize", i) + ".radius is negative", false;
  if (!(anthillRadius >= 0) || !(homeRadius > 0)) return err = "anthillRadius and homeRadius must be positive", false;
  if (!(dropSpeed >= 0)) return err = "dropSpeed is negative", false;
  for (std::size_t f = 0; f < foods.size(); ++f) {
    const FoodTemplate& t = foods[f];
    const std::string at = At("foods", f);
    if (t.foodType < 0) return err = at + ".foodType is negative", false;
    if (!(t.foodRottenKoff >= 0)) return err = at + ".foodRottenKoff is negative", false;
    if (t.beforeStartRottenReload < 0) return err = at + ".beforeStartRottenReload is negative", false;
    if (t.variation.empty()) return err = at + ".variation is empty: a food needs a look", false;
    // prefabVariator matters here just when fixedLook is set; otherwise its value is left
    // unchecked. With two looks, 0 and 1 are accepted and 2 is refused.
    if (t.fixedLook && (t.prefabVariator < 0 || t.prefabVariator >= static_cast<int>(t.variation.size())))
      return err = at + ".prefabVariator names no look", false;
    for (std::size_t v = 0; v < t.variation.size(); ++v) {
      if (t.variation[v].size.empty()) return err = at + At(".variation", v) + ".size is empty: a look needs a stage", false;
      // The path grows at each level, so a fault in the second stage of the first look of food 3
      // reads "foods[3].variation[0].size[1]" followed by the field.
      for (std::size_t s = 0; s < t.variation[v].size.size(); ++s)
        if (!CheckFoodStage(t.variation[v].size[s], at + At(".variation", v) + At(".size", s), err)) return false;
    }
  }
  for (std::size_t b = 0; b < bushes.size(); ++b) {
    const BushTemplate& t = bushes[b];
    const std::string at = At("bushes", b);
    if (t.foodType < 0) return err = at + ".foodType is negative", false;
    if (!RangeOk(t.timerReload)) return err = at + ".timerReload " + Pair(t.timerReload) + " must be 0 <= min <= max", false;
    if (t.variation.empty()) return err = at + ".variation is empty: a bush needs a look", false;
    for (std::size_t v = 0; v < t.variation.size(); ++v) {
      const std::vector<BushStage>& st = t.variation[v].size;
      if (st.empty()) return err = at + At(".variation", v) + ".size is empty: a look needs a stage", false;
      for (std::size_t s = 0; s < st.size(); ++s) {
        const std::string sa = at + At(".variation", v) + At(".size", s);
        if (!RangeOk(st[s].timeGrowthReload)) return err = sa + ".timeGrowthReload must be 0 <= min <= max", false;
        // Unlike a food stage, a bush stage may have a maximum of 0, meaning a stage that bears
        // nothing.
        if (!RangeOk(st[s].foodOnStage)) return err = sa + ".foodOnStage must be 0 <= min <= max", false;
        if (st[s].bitten.empty()) return err = sa + ".bitten is empty: a stage needs a sprite", false;
      }
    }
  }
  for (std::size_t d = 0; d < drops.size(); ++d) {
    const DropTemplate& t = drops[d];
    const std::string at = At("drops", d);
    if (t.hp < 0) return err = at + ".hp is negative", false;
    if (!(t.speed >= 0)) return err = at + ".speed is negative", false;
    if (t.dropCurve.keys().size() < 3) return err = at + ".dropCurve needs 3 keys or more", false;
  }
  for (std::size_t p = 0; p < startFood.size(); ++p) {
    const PlacedFood& s = startFood[p];
    // The kind picks which list the index is measured against. An unknown kind gets 0 here and is
    // refused on the next line, before the index is looked at.
    const std::size_t n = s.kind == "food" ? foods.size() : s.kind == "bush" ? bushes.size() : 0;
    if (s.kind != "food" && s.kind != "bush") return err = At("startFood", p) + ".kind must be \"food\" or \"bush\"", false;
    if (s.templateIndex < 0 || static_cast<std::size_t>(s.templateIndex) >= n)
      return err = At("startFood", p) + ".templateIndex names no " + s.kind + " template", false;
  }
  if (!(groundTile > 0) || groundTiles < 1) return err = "groundTile and groundTiles must be positive", false;
  if (!(surfaceBounds.x > 0) || !(surfaceBounds.y > 0)) return err = "surfaceBounds must be positive", false;
  // The fog is checked last and writes its own "fog." paths, so its result is the result of the
  // whole check.
  return fog.Validate(err);
}

// destroyCount is a half-size, so its limit is half the grid by integer division: a count of 50
// allows 1 to 25, and a count of 3 allows just 1.
bool FogTuning::Validate(std::string& err) const {
  if (count.x < 3 || count.y < 3) return err = "fog.count " + Pair(count) + " must be 3 or more each way", false;
  // The opened rectangle reaches destroyCount cells each side of the centre.
  if (destroyCount.x < 1 || destroyCount.y < 1 || destroyCount.x > count.x / 2 || destroyCount.y > count.y / 2)
    return err = "fog.destroyCount " + Pair(destroyCount) + " must lie within 1 and half of fog.count", false;
  // The first test refuses zero, negatives and NaN; isfinite is needed for infinity, which is
  // greater than 0.
  if (!(mixing > 0) || !std::isfinite(mixing)) return err = "fog.mixing must be positive", false;
  if (tile.empty()) return err = "fog.tile is empty", false;
  return true;
}

std::string SurfaceTuning::DefaultPath() { return AssetPath("tuning/surface.json"); }

// The two failures read differently: "cannot open <path>: ..." when the text could not be fetched,
// "<path>: ..." when the record reader refused it.
bool SurfaceTuning::ReadFile(const std::string& path, SurfaceTuning& out, std::string& err) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    err = "cannot open " + path + ": " + why;
    return false;
  }
  if (!DataBank::ReadRecord(text, out, &why)) {
    err = path + ": " + why;
    return false;
  }
  return true;
}

// The surface tuning is authored data, the same for every level of the run:
// kept process-wide (game/Common/ProcessWide.h).
const SurfaceTuning& SurfaceTuning::Current() {
  // Empty means not read yet. This holds before the first call and again after Reset, so the next
  // call goes back to the file.
  std::optional<SurfaceTuning>& current = process::tuningInUse<SurfaceTuning>;
  if (!current) {
    SurfaceTuning read;
    std::string err;
    if (!ReadFile(DefaultPath(), read, err)) {
      eng::Log::Error("Surface tuning not read, the defaults stay: " + err);
      // Starts over from a fresh value so that the defaults are whole, whatever the failed read
      // did to this one. The defaults are then stored like a good read, so the file is not tried
      // again on the next call.
      read = SurfaceTuning{};
    }
    current = std::move(read);
  }
  // The reference points into the stored value. Reset destroys that value, so a reference must not
  // be kept across it.
  return *current;
}

// Stores a copy as given, without running Validate. Called before the first Current, it also means
// the file is not read.
void SurfaceTuning::SetCurrent(const SurfaceTuning& tuning) { process::tuningInUse<SurfaceTuning> = tuning; }

void SurfaceTuning::Reset() { process::tuningInUse<SurfaceTuning>.reset(); }

}  // namespace game
