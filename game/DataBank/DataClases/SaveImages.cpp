/*
 * Keeps the slot pictures in a plain list that is searched front to back, with HasKey as the one
 * definition of a match. Nothing here enforces unique keys, so with duplicates a lookup and a
 * delete both act on the first match. The two Validate methods bound the stored enum and slot
 * numbers, and StampToday dates a picture without touching the list.
 */
#include "game/DataBank/DataClases/SaveImages.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "game/Common/RangeCheck.h"

namespace game::Menu {

namespace {
bool HasKey(const WorldImage& w, DifficultyLevel difficulty, World world, int n) {
  return w.difficulty == difficulty && w.world == world && w.index == n;
}
}  // namespace

bool StampToday(WorldImage& image, std::string* why) {
  try {
    // Flooring drops the time of day: 23:59 on 5 March gives 5 March. The day count is rewrapped
    // as local days, so no time zone shift is applied here.
    const auto days = std::chrono::floor<std::chrono::days>(eng::Clock::LocalNow());
    const std::chrono::year_month_day ymd{std::chrono::local_days(days.time_since_epoch())};
    // A clock that throws has already left for the handler, so the three fields change together or
    // not at all.
    image.year = static_cast<int>(ymd.year());
    // A chrono month or day converts only to unsigned, hence the two casts.
    image.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    image.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return true;
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return false;
  }
}

bool WorldImage::Validate(std::string& err) const {
  using DataBank::CheckRange;
  // Stops at the first field out of range; the counters and the date are not checked.
  return CheckRange("difficulty", difficulty, 0, kDifficultyLevelLast, err) &&
         CheckRange("world", world, 0, kWorldLast, err) && CheckRange("index", index, 0, kSaveSlotLast, err) &&
         CheckRange("condition", condition, 0, DataBank::kFileStatusLast, err) &&
         CheckRange("errorCode", errorCode, 0, DataBank::kErrorEnumLast, err);
}

WorldImage* SaveImages::GetSave(DifficultyLevel difficulty, World world, int n) {
  for (auto& w : worldImages)
    if (HasKey(w, difficulty, world, n)) return &w;
  // Contains asks the same question without logging, which suits callers for whom an empty slot is
  // normal.
  eng::Log::Error("Get NullebleSave");
  return nullptr;
}

bool SaveImages::Contains(DifficultyLevel difficulty, World world, int n) const {
  return std::any_of(worldImages.begin(), worldImages.end(),
                     [&](const WorldImage& w) { return HasKey(w, difficulty, world, n); });
}

void SaveImages::DeleteSave(DifficultyLevel difficulty, World world, int n) {
  auto it = std::find_if(worldImages.begin(), worldImages.end(),
                         [&](const WorldImage& w) { return HasKey(w, difficulty, world, n); });
  // Erasing shifts the later pictures down, so pointers from GetSave to this one or any after it
  // are no longer valid.
  if (it != worldImages.end()) worldImages.erase(it);
}

void SaveImages::AddSave(const WorldImage& image) {
  // Lets a picture edited in place through GetSave be passed back without being listed twice.
  for (const auto& w : worldImages)
    if (&w == &image) return;
  worldImages.push_back(image);
}

bool SaveImages::Validate(std::string& err) const {
  using DataBank::CheckRange;
  return DataBank::CheckEachNested("worldImages", worldImages, err) &&
         CheckRange("endlessModeSaveStatus", endlessModeSaveStatus, 0, DataBank::kFileStatusLast, err) &&
         CheckRange("endlessModeErrorType", endlessModeErrorType, 0, DataBank::kErrorEnumLast, err) &&
         CheckRange("worldNameEndlessMode", worldNameEndlessMode, 0, kWorldLast, err);
}

}  // namespace game::Menu
