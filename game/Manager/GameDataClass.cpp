/*
 * Converts play-clock seconds to day, hour, minute and second fields and back, and keeps the
 * running tallies of one level. Events raise the counters held in the GameDataCounters base, and
 * Created and Died read the tallies by kind. WriteTo copies the counters into a statistics record
 * and ReadFrom restores them, clearing first. The two are mirror images, so a counter added to one
 * must be added to the other or it is lost across a save.
 */
#include "game/Manager/GameDataClass.h"

#include "game/Manager/LevelSaveRecords.h"

namespace game {

namespace {

constexpr int64_t kDay = 86400;

// Out-of-range kinds count nowhere rather than in another kind's slot.
int Slot(AntSubType kind) {
  // Callers must test for -1 before converting to std::size_t, where it would become a huge index.
  const int i = static_cast<int>(kind);
  return i >= 0 && i < GameDataCounters::kAntKinds ? i : -1;
}

bool IsQueen(AntSubType kind) {
  return kind == AntSubType::UniversalQueen || kind == AntSubType::QueenOfFields ||
         kind == AntSubType::SkirmishQueen;
}

}  // namespace

PlayClockTime PlayClock::Fields() const {
  // A negative count reads as the very start, day 1 at 0:00:00.
  const int64_t t = seconds < 0 ? 0 : seconds;
  PlayClockTime f;
  // Days start at 1 while the other fields start at 0. For example, 90061 seconds gives d = 1 + 1
  // = 2, h = 3661 / 3600 = 1, m = 61 / 60 = 1 and s = 1.
  f.d = static_cast<int>(t / kDay) + 1;
  f.h = static_cast<int>(t % kDay / 3600);
  f.m = static_cast<int>(t % 3600 / 60);
  f.s = static_cast<int>(t % 60);
  return f;
}

// Inverse of Fields for a count of 0 or more: day 2, 1:01:01 gives 86400 + 3600 + 60 + 1 = 90061.
// Days 0 and 1 both add nothing. The fields are not checked here, and the products are taken in 64
// bits so that a large day cannot overflow an int.
PlayClock PlayClock::FromFields(PlayClockTime t) {
  const int64_t day = t.d < 1 ? 0 : t.d - 1;
  return {day * kDay + int64_t{t.h} * 3600 + int64_t{t.m} * 60 + t.s};
}

// Stops at the first bad field and leaves err alone when all pass. The part letter is appended to
// the caller's prefix, so prefix "A" with hour 24 gives "Ah 24 is out of range". The day has no
// upper limit.
bool CheckClockFields(PlayClockTime t, const std::string& field, std::string& err) {
  auto bad = [&](const char* part, int v) {
    err = field + part + " " + std::to_string(v) + " is out of range";
    return false;
  };
  if (t.d < 0) return bad("d", t.d);
  if (t.h < 0 || t.h > 23) return bad("h", t.h);
  if (t.m < 0 || t.m > 59) return bad("m", t.m);
  if (t.s < 0 || t.s > 59) return bad("s", t.s);
  return true;
}

// Assigns through the base reference so that only the counters are reset and the component's own
// state stays as it is.
void GameDataClass::Clear() { static_cast<GameDataCounters&>(*this) = GameDataCounters{}; }

// Built and demolished tallies are independent: raising one never lowers the other. A value
// outside the listed cases changes nothing.
void GameDataClass::AddRoomStatistic(RoomStatistic which, int amount) {
  switch (which) {
    case RoomStatistic::totalBuildingsBuild: totalBuildingsBuild += amount; break;
    case RoomStatistic::totalBuildingDemolished: totalBuildingDemolished += amount; break;
    case RoomStatistic::foodStocks: foodStocks += amount; break;
    case RoomStatistic::foodStocksDemolished: foodStocksDemolished += amount; break;
    case RoomStatistic::foodLost: foodLost += amount; break;
    case RoomStatistic::chitinStocks: chitinStocks += amount; break;
    case RoomStatistic::chitinStocksDemolished: chitinStocksDemolished += amount; break;
    case RoomStatistic::chitinLost: chitinLost += amount; break;
    case RoomStatistic::barracks: barracks += amount; break;
    case RoomStatistic::barracksDemolished: barracksDemolished += amount; break;
    case RoomStatistic::queenRooms: queenRooms += amount; break;
    case RoomStatistic::queenRoomsDemolished: queenRoomsDemolished += amount; break;
    case RoomStatistic::workshops: workshops += amount; break;
    case RoomStatistic::workshopsDemolished: workshopsDemolished += amount; break;
  }
}

void GameDataClass::AntCreated(AntSubType kind) {
  // Counted before the kind is looked up, so a kind without a slot still enters the total, which
  // can then exceed the sum of the slots.
  ++totalAntCreated;
  if (const int i = Slot(kind); i >= 0) ++AntCreatedCount[static_cast<std::size_t>(i)];
}

void GameDataClass::AntDeath(AntSubType kind) {
  ++totalAntKilled;
  // Must come after the total is raised and before the slot is touched, so a queen's death shows
  // in totalAntKilled but not in Died.
  if (IsQueen(kind)) return;
  if (const int i = Slot(kind); i >= 0) ++AntDeathCount[static_cast<std::size_t>(i)];
}

int GameDataCounters::Created(AntSubType kind) const {
  const int i = Slot(kind);
  return i >= 0 ? AntCreatedCount[static_cast<std::size_t>(i)] : 0;
}

int GameDataCounters::Died(AntSubType kind) const {
  const int i = Slot(kind);
  return i >= 0 ? AntDeathCount[static_cast<std::size_t>(i)] : 0;
}

void GameDataClass::WriteTo(DB::StatBD& r) const {
  // assign replaces the whole array, so the record ends with exactly kAntKinds entries whatever it
  // held before.
  r.AntCreated.assign(AntCreatedCount.begin(), AntCreatedCount.end());
  r.AntDeath.assign(AntDeathCount.begin(), AntDeathCount.end());
  r.totalFood = totalFood;
  r.foodLost = foodLost;
  // The record names two totals differently: totalAntKilled is stored as AntKilled, and
  // totalAntCreated as totalAnt.
  r.AntKilled = totalAntKilled;
  r.totalAnt = totalAntCreated;
  r.foodGift = foodGift;
  r.totalChitin = totalChitin;
  r.chitinLost = chitinLost;
  r.chitinGift = chitinGift;
  r.totalBuildingsBuild = totalBuildingsBuild;
  r.totalBuildingDemolished = totalBuildingDemolished;
  r.foodStocks = foodStocks;
  r.chitinStocks = chitinStocks;
  r.queenRooms = queenRooms;
  r.barracks = barracks;
  r.workshops = workshops;
  r.excavated = excavated;
  r.filled = filled;
  r.raidOnEnemies = raidOnEnemies;
  r.totalBaseDestroyed = totalBaseDestroyed;
  r.updateAnt = updateAnt;
  r.foodStocksDemolished = foodStocksDemolished;
  r.chitinStocksDemolished = chitinStocksDemolished;
  r.queenRoomsDemolished = queenRoomsDemolished;
  r.barracksDemolished = barracksDemolished;
  r.workshopsDemolished = workshopsDemolished;
}

void GameDataClass::ReadFrom(const DB::StatBD& r) {
  // Needed because the loops below may not reach every slot: with a 12-entry array, slots 12 and
  // 13 would otherwise keep the previous level's counts.
  Clear();
  // A shorter array (an older record) fills the kinds it has.
  for (std::size_t i = 0; i < AntCreatedCount.size() && i < r.AntCreated.size(); ++i) AntCreatedCount[i] = r.AntCreated[i];
  for (std::size_t i = 0; i < AntDeathCount.size() && i < r.AntDeath.size(); ++i) AntDeathCount[i] = r.AntDeath[i];
  totalFood = r.totalFood;
  foodLost = r.foodLost;
  totalAntKilled = r.AntKilled;
  totalAntCreated = r.totalAnt;
  foodGift = r.foodGift;
  totalChitin = r.totalChitin;
  chitinLost = r.chitinLost;
  chitinGift = r.chitinGift;
  totalBuildingsBuild = r.totalBuildingsBuild;
  totalBuildingDemolished = r.totalBuildingDemolished;
  foodStocks = r.foodStocks;
  chitinStocks = r.chitinStocks;
  queenRooms = r.queenRooms;
  barracks = r.barracks;
  workshops = r.workshops;
  excavated = r.excavated;
  filled = r.filled;
  raidOnEnemies = r.raidOnEnemies;
  totalBaseDestroyed = r.totalBaseDestroyed;
  updateAnt = r.updateAnt;
  foodStocksDemolished = r.foodStocksDemolished;
  chitinStocksDemolished = r.chitinStocksDemolished;
  queenRoomsDemolished = r.queenRoomsDemolished;
  barracksDemolished = r.barracksDemolished;
  workshopsDemolished = r.workshopsDemolished;
}

}  // namespace game
