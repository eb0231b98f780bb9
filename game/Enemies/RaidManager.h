#pragma once
// The campaign's raid scheduler: step by step through the map's schedule it
// plans timed raids of nest kinds and sizes, and once a second starts at most
// one of them: the most populous idle nest of the kind forms a raid group.
// The schedules of the six campaign maps at both difficulties are authored
// in assets/tuning/raid_schedules.json; a bad entry is refused with an error
// line naming it, and the schedules in use stay.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/GameEnums.h"
#include "game/Common/ISaveble.h"
#include "game/Enemies/RaidRecords.h"

namespace game {

class EnemyBase;

// How one scheduled raid is split; the parts are planned in this order.
enum class EnumRaidElement : int32_t {
  One_100 = 0,
  Two_15_85 = 1,
  Two_20_80 = 2,
  Two_30_70 = 3,
  Two_40_60 = 4,
  Two_50_50 = 5,
  Tree_15_15_70 = 6,
  Tree_20_20_60 = 7,
  Tree_25_25_50 = 8,
  Tree_30_30_40 = 9,
  Tree_20_40_40 = 10,
  Four_25_25_25_25 = 11,
};
inline constexpr int32_t kRaidElementLast = 11;

// The shares of each part, in planning order; empty outside the values.
std::vector<float> RaidShares(EnumRaidElement split);

// One campaign map's schedules.
struct RaidScheduleMap {
  int32_t world = 0;  // a campaign `World`, Forest to Tundra
  std::vector<DB::RaidsSteps> raidsStepsNormal;
  std::vector<DB::RaidsSteps> raidsStepsHard;
  ANT_RECORD(RaidScheduleMap, world, raidsStepsNormal, raidsStepsHard)
};

struct RaidSchedules {
  int32_t stepTimeReloadMinute = 5;
  std::vector<RaidScheduleMap> maps;
  ANT_RECORD(RaidSchedules, stepTimeReloadMinute, maps)

  // Kinds, splits and sizes (0..100) in range, delay ranges finite with
  // x <= y, each campaign map at most once; err names the bad entry.
  bool Validate(std::string& err) const;
  // The map's schedules; null when the file has none for it.
  const RaidScheduleMap* ForWorld(World world) const;

  static const RaidSchedules& Current();
  static void SetCurrent(const RaidSchedules& schedules);
  static void Reset();
  static std::string DefaultPath();
  // False with an error line naming the file and the entry; `out` unchanged.
  static bool ReadFile(const std::string& path, RaidSchedules& out);
};

class RaidManager : public eng::MonoBehaviour, public ISaveble {
 public:
  std::vector<DB::RaidsSteps> raidsStepsNarmal;
  std::vector<DB::RaidsSteps> raidsStepsHard;
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;
  int stepTimeReloadMinute = 5;
  int RaidNamber = 0;
  // 0: a new level takes its first step at once.
  float stepTimer = 0;
  float raidTimer = 0;
  int randomIndex = 0;
  std::vector<DB::Raid> raids;
  std::vector<eng::Ref<EnemyBase>> enemyBasesList;
  // The tutorial map has no scheduled raids.
  bool tutorial = false;

  // The map's two schedules and the step interval from the assets.
  void UseSchedules(const RaidSchedules& schedules, World world);

  void Update() override;
  void InitOnStart(DifficultyLevel level) { difficultyLevel = level; }
  void SetRaidNumberForTutorial() { RaidNamber = 1; }
  void AddBase(EnemyBase* base);
  void RemoveBase(EnemyBase* base);

  void ReloadStep(const std::vector<DB::RaidsSteps>& steps);
  void AddRaid(const DB::Raids& raidElement);
  // One second of the planned raids: at most one starts.
  void RaidTick();
  void StartRaid(const DB::Raid& raid);

  std::string Save() override;
  void Load(const std::string& file) override;
  // False when the record was refused (error line naming the field); then
  // nothing changes.
  bool LoadRecord(const std::string& file, std::string* refused = nullptr);
  DB::RaidManagerDB Record() const;

  // Development export of the schedules in use to "<folder>/Raids.json",
  // plain pretty JSON outside the save's file layer. The game never calls it.
  bool SaveJson(const std::string& folder) const;
};

// The share of a nest's raiders a planned raid asks for: about
// raidsMinMobRequest stay at home.
int RaidPercentFor(int population, int maxMobCount, int raidsMinMobRequest, int raidComplexity);

}  // namespace game
