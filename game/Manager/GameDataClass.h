#pragma once
// The level's statistics counters (`GameDataClass`) and the arithmetic of the
// play clocks. The grid, the rooms and the ants count into the counters
// through their seams where things happen; the end screens read them, and the
// world save carries them in "Stat". One component per level, cleared when a
// new level starts.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/IReviveServices.h"

namespace game {

namespace DB {
struct StatBD;
}

// A play clock counts whole seconds of game time. The fields a player reads
// (day from 1, hour, minute, second) are derived from the count and never
// wrap, however long the level runs.
struct PlayClock {
  int64_t seconds = 0;

  PlayClockTime Fields() const;
  static PlayClock FromFields(PlayClockTime t);
  // Whole minutes played: d x 1440 + h x 60 + m - 1440.
  int64_t TotalMinutes() const { return seconds / 60; }
  // Hours counted across days: hour + 24 x (day - 1).
  int64_t TotalHours() const { return seconds / 3600; }
};

// Day 0 in a record reads as day 1 (records written before the clocks were
// kept); a negative field, an hour past 23 or a minute or second past 59 is
// refused with the field's name.
bool CheckClockFields(PlayClockTime t, const std::string& field, std::string& err);

// The counters themselves, a plain value so a new level starts from zero.
struct GameDataCounters {
  static constexpr int kAntKinds = 14;

  int totalFood = 0, foodLost = 0, totalAntKilled = 0, totalAntCreated = 0, foodGift = 0;
  int totalChitin = 0, chitinLost = 0, chitinGift = 0;
  std::array<int, kAntKinds> AntCreatedCount{}, AntDeathCount{};
  int totalBuildingsBuild = 0, totalBuildingDemolished = 0;
  int foodStocks = 0, chitinStocks = 0, queenRooms = 0, barracks = 0, workshops = 0;
  int excavated = 0, filled = 0;
  int foodStocksDemolished = 0, chitinStocksDemolished = 0, queenRoomsDemolished = 0, barracksDemolished = 0,
      workshopsDemolished = 0;
  int raidOnEnemies = 0, totalBaseDestroyed = 0, updateAnt = 0;

  int Created(AntSubType kind) const;
  int Died(AntSubType kind) const;
};

class GameDataClass : public eng::MonoBehaviour,
                      public GameDataCounters,
                      public ILevelStatistics,
                      public IAntStatistics,
                      public IFoodStatistic {
 public:
  // A new level: every counter 0.
  void Clear();

  // The counters' fields of "Stat" (the clocks and the room counts the
  // grid keeps are written by their owners).
  void WriteTo(DB::StatBD& r) const;
  void ReadFrom(const DB::StatBD& r);

  // --- ILevelStatistics ---
  void AddExcavated() override { ++excavated; }
  void AddFilled() override { ++filled; }
  void AddRoomStatistic(RoomStatistic which, int amount) override;
  void AddRaidOnEnemies() override { ++raidOnEnemies; }
  void AddUpdateAnt() override { ++updateAnt; }
  // --- IAntStatistics ---
  void AntCreated(AntSubType kind) override;
  // The queen's death counts in the total only.
  void AntDeath(AntSubType kind) override;
  void AddTotalFood(int amount) override { totalFood += amount; }
  void AddTotalChitin(int amount) override { totalChitin += amount; }
  // --- IFoodStatistic ---
  void AddFoodGift(int amount) override { foodGift += amount; }
  void AddChitinGift(int amount) override { chitinGift += amount; }
};

}  // namespace game
