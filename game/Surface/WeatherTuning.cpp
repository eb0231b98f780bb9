/*
 * Holds the weather's values for the whole process and checks them. Validate goes through the rain
 * first and the blizzard after it, stops at the first bad value and leaves the field's name and
 * the rule in err. Current reads through kCurrent, which knows the default path, while SetCurrent
 * and Reset write and empty the process-wide slot directly.
 */
#include "game/Surface/WeatherTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {

// A whole-second range [x, y) must hold a value: x below y, x not negative.
bool CheckRange(const char* field, eng::Vector2Int r, std::string& err) {
  if (r.x >= 0 && r.x < r.y) return true;
  err = std::string(field) + " must be 0 <= x < y";
  return false;
}

// The same rule for fractional ranges. A NaN in either bound fails the comparisons and is refused
// too.
bool CheckRange(const char* field, eng::Vector2 r, std::string& err) {
  if (r.x >= 0 && r.x < r.y) return true;
  err = std::string(field) + " must be 0 <= x < y";
  return false;
}

}  // namespace

bool WeatherTuning::Validate(std::string& err) const {
  if (!CheckRange("rain.rainTimerReload", rain.rainTimerReload, err)) return false;
  // The rain's course is timer / fillTimer: a length of 0 would end it at once.
  if (rain.fillTimer <= 0) return err = "rain.fillTimer must be above 0", false;
  // Written as !(x > 0) so that NaN is refused with zero and the negatives. Mycelium::NextInterval
  // divides by this value.
  if (!(rain.eatSpawnKoff > 0)) return err = "rain.eatSpawnKoff must be above 0", false;
  if (rain.maxAlpha < 0 || rain.maxRait < 0) return err = "rain.maxAlpha and rain.maxRait must not be negative", false;
  if (!CheckRange("rain.maxSpeed", rain.maxSpeed, err)) return false;
  const BlizzardTuning& b = blizzard;
  if (b.maps.empty()) return err = "blizzard.maps must hold a map", false;
  // The message carries both indices: an empty first route on the second map reads
  // "blizzard.maps[1].routes[0] has no point".
  for (std::size_t m = 0; m < b.maps.size(); ++m) {
    const std::string at = "blizzard.maps[" + std::to_string(m) + "].routes";
    if (b.maps[m].routes.empty()) return err = at + " must hold a route", false;
    for (std::size_t i = 0; i < b.maps[m].routes.size(); ++i)
      if (b.maps[m].routes[i].points.empty()) return err = at + "[" + std::to_string(i) + "] has no point", false;
  }
  if (!(b.baseSpeed > 0)) return err = "blizzard.baseSpeed must be above 0", false;
  if (!(b.accuracy > 0)) return err = "blizzard.accuracy must be above 0", false;
  if (!CheckRange("blizzard.blizzardTime", b.blizzardTime, err) ||
      !CheckRange("blizzard.notBlizzardTime", b.notBlizzardTime, err) ||
      !CheckRange("blizzard.tickTimeReload", b.tickTimeReload, err))
    return false;
  if (b.distanceWhichSweepsSnowdrifts < 0) return err = "blizzard.distanceWhichSweepsSnowdrifts is negative", false;
  if (b.countHealseAddedInTick < 0) return err = "blizzard.countHealseAddedInTick is negative", false;
  return true;
}

std::string WeatherTuning::DefaultPath() { return AssetPath("tuning/weather.json"); }

namespace {
constexpr CurrentTuning<WeatherTuning> kCurrent("Weather tuning", &WeatherTuning::DefaultPath);
}

const WeatherTuning& WeatherTuning::Current() { return kCurrent.Get(); }
// Stores the values as given, without running Validate, so a caller has to bring a checked set.
void WeatherTuning::SetCurrent(const WeatherTuning& tuning) { process::tuningInUse<WeatherTuning> = tuning; }
void WeatherTuning::Reset() { process::tuningInUse<WeatherTuning>.reset(); }

}  // namespace game
