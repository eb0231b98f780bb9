/*
 * Checks the decoration values, looks up the grass factor for a quality and gives access to the
 * tuning in use. Current reads through a shared holder that knows the default path, while
 * SetCurrent and Reset fill and empty the process-wide slot for this type.
 */
#include "game/Surface/DecorationTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

// Stops at the first bad value and names its field in err; err is left untouched when all pass.
bool DecorationTuning::Validate(std::string& err) const {
  if (qualityFactors.size() != 4) return err = "qualityFactors must hold 4 factors", false;
  // The range test is negated so that NaN, which fails both comparisons, is refused as well.
  for (std::size_t i = 0; i < qualityFactors.size(); ++i)
    if (!(qualityFactors[i] >= 0 && qualityFactors[i] <= 1))
      return err = "qualityFactors[" + std::to_string(i) + "] must lie in [0, 1]", false;
  for (const auto& [world, list] : markers)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].pointRadius < 0 || list[i].grassCount < 0)
        return err = "markers." + world + "[" + std::to_string(i) + "] holds a negative radius or count", false;
  const TumbleweedTuning& t = tumbleweed;
  if (t.maxPosAbs <= 0) return err = "tumbleweed.maxPosAbs must be above 0", false;
  // Equal ends are refused too, because y is excluded and [26, 26) would hold no value to draw.
  if (t.generateZoneXAbs.x >= t.generateZoneXAbs.y) return err = "tumbleweed.generateZoneXAbs must have x below y", false;
  if (t.generateZoneY.x >= t.generateZoneY.y) return err = "tumbleweed.generateZoneY must have x below y", false;
  if (t.speedXRange.x >= t.speedXRange.y) return err = "tumbleweed.speedXRange must have x below y", false;
  if (t.speedYRange.x >= t.speedYRange.y) return err = "tumbleweed.speedYRange must have x below y", false;
  for (const auto& [world, n] : tumbleweedCount)
    if (n < 0) return err = "tumbleweedCount." + world + " is negative", false;
  return true;
}

float DecorationTuning::QualityFactor(int quality) const {
  if (quality >= 0 && quality < static_cast<int>(qualityFactors.size())) return qualityFactors[static_cast<std::size_t>(quality)];
  // A quality of -1 or 4 gets the entry for quality 1, 0.55 by default; a table too short to have
  // one gives 1.
  return qualityFactors.size() > 1 ? qualityFactors[1] : 1.0f;
}

std::string DecorationTuning::DefaultPath() { return AssetPath("tuning/decoration.json"); }

namespace {
constexpr CurrentTuning<DecorationTuning> kCurrent("Decoration tuning", &DecorationTuning::DefaultPath);
}

const DecorationTuning& DecorationTuning::Current() { return kCurrent.Get(); }
void DecorationTuning::SetCurrent(const DecorationTuning& tuning) { process::tuningInUse<DecorationTuning> = tuning; }
void DecorationTuning::Reset() { process::tuningInUse<DecorationTuning>.reset(); }

}  // namespace game
