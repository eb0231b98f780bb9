/*
 * Supplies the order queue's settings to the rest of the game. ReadFile parses a file into a fresh
 * object, has Check replace out-of-range fields, and then hands the result over. Current does this
 * once, on first use, and keeps the outcome in a process-wide optional that SetCurrent can also
 * fill, before or after that first read.
 */
#include "game/OrderQueue/OrderQueueTuning.h"

#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {

// Both bounds are allowed values. A float NaN fails both comparisons, so it is replaced as well.
template <class T>
void Keep(const std::string& file, const char* field, T& value, T lo, T hi, T fallback,
          std::vector<std::string>& errors) {
  if (value >= lo && value <= hi) return;
  errors.push_back(file + ": " + field + " is " + std::to_string(value) + ", outside " + std::to_string(lo) + ".." +
                   std::to_string(hi) + "; the default " + std::to_string(fallback) + " stays");
  value = fallback;
}

// Equal ends pass, which pins the range to one value. A list of any other length is replaced
// whole, so after this call both range[0] and range[1] exist, and CreateOrderQueue indexes them
// without looking.
void KeepRange(const std::string& file, const char* field, std::vector<float>& range, const std::vector<float>& fallback,
               std::vector<std::string>& errors) {
  if (range.size() == 2 && range[0] <= range[1]) return;
  errors.push_back(file + ": " + field + " must be two numbers, the minimum first; the default stays");
  range = fallback;
}

}  // namespace

void OrderQueueTuning::Check(const std::string& file, std::vector<std::string>& errors) {
  // A default-built object supplies the fallbacks, so the member initializers in the header remain
  // the one place where defaults are written.
  const OrderQueueTuning d;
  Keep(file, "slotCount", slotCount, 1, 12, d.slotCount, errors);
  Keep(file, "shopCardCount", shopCardCount, 1, 12, d.shopCardCount, errors);
  Keep(file, "maxAntsCountInSlot", maxAntsCountInSlot, 1, 4, d.maxAntsCountInSlot, errors);
  Keep(file, "fillSpeed", fillSpeed, 0.001f, 10.0f, d.fillSpeed, errors);
  Keep(file, "revertRedSliderSpeedKoff", revertRedSliderSpeedKoff, 1, 100, d.revertRedSliderSpeedKoff, errors);
  Keep(file, "timeToPress", timeToPress, 0.05f, 5.0f, d.timeToPress, errors);
  Keep(file, "pressCooldown", pressCooldown, 0.02f, 5.0f, d.pressCooldown, errors);
  Keep(file, "slotPressCooldown", slotPressCooldown, 0.02f, 5.0f, d.slotPressCooldown, errors);
  Keep(file, "minDistanceToMagnet", minDistanceToMagnet, 1.0f, 2000.0f, d.minDistanceToMagnet, errors);
  Keep(file, "scaleFactor", scaleFactor, 0.5f, 3.0f, d.scaleFactor, errors);
  KeepRange(file, "positionMaxMinX", positionMaxMinX, d.positionMaxMinX, errors);
  KeepRange(file, "positionMaxMinY", positionMaxMinY, d.positionMaxMinY, errors);
  Keep(file, "counterLines", counterLines, 2, 20, d.counterLines, errors);
}

std::string OrderQueueTuning::DefaultPath() { return AssetPath("tuning/order_queue.json"); }

bool OrderQueueTuning::ReadFile(const std::string& path, OrderQueueTuning& out, std::vector<std::string>& errors) {
  OrderQueueTuning read;
  std::string err;
  if (!ReadTuningFile(path, read, err)) {
    errors.push_back(err);
    return false;
  }
  // Replaced fields add lines to errors but do not make the read fail; false means that
  // ReadTuningFile itself failed, and then out is left untouched.
  read.Check(path, errors);
  out = read;
  return true;
}

const OrderQueueTuning& OrderQueueTuning::Current() {
  // This has to be a reference: the assignment below must reach the shared optional, not a local
  // copy.
  std::optional<OrderQueueTuning>& current = process::tuningInUse<OrderQueueTuning>;
  if (!current) {
    OrderQueueTuning read;
    std::vector<std::string> errors;
    // The result can be ignored because a failed read leaves the defaults in place. They are
    // stored all the same, so a bad file is reported once and not read again on each call.
    ReadFile(DefaultPath(), read, errors);
    for (const std::string& e : errors) eng::Log::Error("Order queue tuning: " + e);
    current = read;
  }
  return *current;
}

// Assigning to a filled optional overwrites its value in place, so a reference obtained earlier
// from Current sees the new numbers.
void OrderQueueTuning::SetCurrent(const OrderQueueTuning& tuning) { process::tuningInUse<OrderQueueTuning> = tuning; }

}  // namespace game
