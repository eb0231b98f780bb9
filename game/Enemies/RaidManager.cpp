/*
 * Turns a world's raid schedule into timed raids and sends each from the most populated nest of
 * its type. Update drives two timers: one has ReloadStep queue a random variant of the current
 * step, the other has RaidTick count the queue down each second and pass a due raid to StartRaid.
 * A nest can be chosen once AddBase has registered it. The saved record holds the queue, timers
 * and step number but neither the schedule nor the nests, so UseSchedules and AddBase supply those
 * separately.
 */
#include "game/Enemies/RaidManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/EnemyKindNames.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RangeCheck.h"
#include "game/Common/RecordRead.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Utils/Assets.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

// Splits one raid into parts, the largest first, whose shares add up to 1. A value outside the
// enum gives an empty list, and AddRaid then queues nothing.
std::vector<float> RaidShares(EnumRaidElement split) {
  switch (split) {
    case EnumRaidElement::One_100: return {1.0f};
    case EnumRaidElement::Two_15_85: return {0.85f, 0.15f};
    case EnumRaidElement::Two_20_80: return {0.8f, 0.2f};
    case EnumRaidElement::Two_30_70: return {0.7f, 0.3f};
    case EnumRaidElement::Two_40_60: return {0.6f, 0.4f};
    case EnumRaidElement::Two_50_50: return {0.5f, 0.5f};
    case EnumRaidElement::Tree_15_15_70: return {0.7f, 0.15f, 0.15f};
    case EnumRaidElement::Tree_20_20_60: return {0.6f, 0.2f, 0.2f};
    case EnumRaidElement::Tree_25_25_50: return {0.5f, 0.25f, 0.25f};
    case EnumRaidElement::Tree_30_30_40: return {0.4f, 0.3f, 0.3f};
    case EnumRaidElement::Tree_20_40_40: return {0.4f, 0.4f, 0.2f};
    case EnumRaidElement::Four_25_25_25_25: return {0.25f, 0.25f, 0.25f, 0.25f};
  }
  return {};
}

// --- the schedules' file ------------------------------------------------------------------------------------

namespace {

bool CheckSteps(const std::string& where, const std::vector<DB::RaidsSteps>& steps, std::string& err) {
  for (std::size_t s = 0; s < steps.size(); ++s)
    for (std::size_t v = 0; v < steps[s].randomElements.size(); ++v) {
      const auto& raids = steps[s].randomElements[v].raids;
      for (std::size_t r = 0; r < raids.size(); ++r) {
        const DB::Raids& e = raids[r];
        // Names the exact entry in an error, for example
        // maps[0].raidsStepsHard[2].randomElements[0].raids[1].
        const std::string at = where + "[" + std::to_string(s) + "].randomElements[" + std::to_string(v) + "].raids[" +
                               std::to_string(r) + "]";
        // AddRaid casts these two numbers to enums without a check, so they have to be in range
        // here.
        if (!DataBank::CheckRange(at + ".baseType", e.baseType, 0, kBaseTypesLast, err)) return false;
        if (!DataBank::CheckRange(at + ".raidDistribution", e.raidDistribution, 0, kRaidElementLast, err)) return false;
        if (!DataBank::CheckRange(at + ".raidComplexity", e.raidComplexity, 0, 100, err)) return false;
        const eng::Vector2 t = e.timerMinute;
        // NaN makes every comparison false and would pass the range tests, hence the separate test
        // for finite values.
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || t.x < 0 || t.x > t.y) {
          err = at + ".timerMinute must be finite with 0 <= x <= y";
          return false;
        }
      }
    }
  return true;
}

}  // namespace

bool RaidSchedules::Validate(std::string& err) const {
  // At 0 the step timer would restart at zero, and a new step would be queued nearly every frame.
  if (stepTimeReloadMinute < 1) {
    err = "stepTimeReloadMinute is " + std::to_string(stepTimeReloadMinute) + ", below 1";
    return false;
  }
  std::vector<int32_t> seen;
  for (std::size_t m = 0; m < maps.size(); ++m) {
    const std::string at = "maps[" + std::to_string(m) + "]";
    if (!DataBank::CheckRange(at + ".world", maps[m].world, static_cast<int>(World::Forest),
                              static_cast<int>(World::Tundra), err))
      return false;
    // ForWorld returns the first match, so a second entry for the same world would never be used.
    if (std::find(seen.begin(), seen.end(), maps[m].world) != seen.end()) {
      err = at + ".world " + std::to_string(maps[m].world) + " is listed twice";
      return false;
    }
    seen.push_back(maps[m].world);
    if (!CheckSteps(at + ".raidsStepsNormal", maps[m].raidsStepsNormal, err) ||
        !CheckSteps(at + ".raidsStepsHard", maps[m].raidsStepsHard, err))
      return false;
  }
  return true;
}

const RaidScheduleMap* RaidSchedules::ForWorld(World world) const {
  for (const RaidScheduleMap& m : maps)
    if (m.world == static_cast<int32_t>(world)) return &m;
  // Null means the world has no schedule; UseSchedules then sets empty lists and no raids are
  // queued from them.
  return nullptr;
}

std::string RaidSchedules::DefaultPath() { return AssetPath("tuning/raid_schedules.json"); }

// Reads the file on first use and keeps the result for the whole process. It is kept even if
// reading failed, so the file is not tried again until Reset. Do not hold the reference across
// Reset, which destroys the object behind it.
const RaidSchedules& RaidSchedules::Current() {
  std::optional<RaidSchedules>& current = process::tuningInUse<RaidSchedules>;
  if (!current) {
    RaidSchedules read;
    ReadFile(DefaultPath(), read);
    current = std::move(read);
  }
  return *current;
}

void RaidSchedules::SetCurrent(const RaidSchedules& schedules) { process::tuningInUse<RaidSchedules> = schedules; }

void RaidSchedules::Reset() { process::tuningInUse<RaidSchedules>.reset(); }

bool RaidSchedules::ReadFile(const std::string& path, RaidSchedules& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Raid schedules: cannot read " + path + ": " + why);
    return false;
  }
  if (!DataBank::ReadRecord(text, out, &why)) {
    eng::Log::Error("Raid schedules " + path + ": " + why + "; the schedules in use stay");
    return false;
  }
  return true;
}

// --- the scheduler ------------------------------------------------------------------------------------------------

void RaidManager::UseSchedules(const RaidSchedules& schedules, World world) {
  // The lists are copied, so later changes to the schedules do not reach a running manager. The
  // step number, the timers and the queue carry on as they were.
  stepTimeReloadMinute = schedules.stepTimeReloadMinute;
  const RaidScheduleMap* m = schedules.ForWorld(world);
  raidsStepsNarmal = m ? m->raidsStepsNormal : std::vector<DB::RaidsSteps>{};
  raidsStepsHard = m ? m->raidsStepsHard : std::vector<DB::RaidsSteps>{};
}

void RaidManager::Update() {
  // Both timers stand still during the tutorial, so neither new steps nor queued raids come due.
  if (tutorial) return;
  stepTimer -= eng::Time::deltaTime();
  if (stepTimer < 0) {
    ReloadStep(difficultyLevel == DifficultyLevel::Hard ? raidsStepsHard : raidsStepsNarmal);
    // Set afresh rather than added to, so the time by which the frame overran is dropped.
    stepTimer = static_cast<float>(stepTimeReloadMinute * 60);
  }
  raidTimer -= eng::Time::deltaTime();
  if (raidTimer < 0) {
    RaidTick();
    // Adding keeps the overrun: -0.02 becomes 0.98, and ticks average one a second. After a long
    // frame the missed ticks are made up one per frame.
    raidTimer += 1;
  }
}

void RaidManager::AddBase(EnemyBase* base) {
  if (!base) return;
  // A nest may join more than once, for example after a load, and is still listed a single time.
  if (std::none_of(enemyBasesList.begin(), enemyBasesList.end(), [base](const auto& b) { return b.get() == base; }))
    enemyBasesList.emplace_back(base);
}

void RaidManager::RemoveBase(EnemyBase* base) {
  // References to nests that no longer exist are cleared out on the same pass.
  std::erase_if(enemyBasesList, [base](const auto& b) { return !b || b.get() == base; });
}

void RaidManager::ReloadStep(const std::vector<DB::RaidsSteps>& steps) {
  if (steps.empty()) return;
  // A saved or tutorial step number past the schedule repeats its last step.
  RaidNamber = std::clamp(RaidNamber, 0, static_cast<int>(steps.size()) - 1);
  const auto& variants = steps[static_cast<std::size_t>(RaidNamber)].randomElements;
  // A step without variants queues nothing but still counts as done.
  if (!variants.empty()) {
    randomIndex = Rand::Random(static_cast<int>(variants.size()));
    for (const DB::Raids& r : variants[static_cast<std::size_t>(randomIndex)].raids) AddRaid(r);
  }
  // The number stops at the last step: a schedule of three runs 0, 1, 2, 2, 2.
  if (RaidNamber < static_cast<int>(steps.size()) - 1) ++RaidNamber;
}

void RaidManager::AddRaid(const DB::Raids& raidElement) {
  for (float share : RaidShares(static_cast<EnumRaidElement>(raidElement.raidDistribution))) {
    DB::Raid r;
    r.baseType = static_cast<BaseTypes>(raidElement.baseType);
    // Single precision as authored: 90 x 0.7 is 63, not 62.
    const float part = static_cast<float>(raidElement.raidComplexity) * share;
    r.raidComplexity = static_cast<int32_t>(part);
    // Drawn anew for each part, so the parts of a split raid usually set out at different times.
    // RaidTick counts in seconds: 1.5 minutes become 90.
    const float minutes = Rand::Random(raidElement.timerMinute.x, raidElement.timerMinute.y);
    r.timer = static_cast<int32_t>(std::nearbyint(minutes * 60.0f));
    raids.push_back(r);
  }
}

void RaidManager::RaidTick() {
  for (std::size_t i = 0; i < raids.size(); ++i) {
    // A raid starts when its count falls below zero, so a timer of 3 starts on the fourth tick.
    if (--raids[i].timer >= 0) continue;
    // Copied because erase would leave a reference pointing at another entry or past the end. The
    // raid has left the queue before it starts, whether or not a nest can send it.
    const DB::Raid due = raids[i];
    raids.erase(raids.begin() + static_cast<std::ptrdiff_t>(i));
    StartRaid(due);
    // At most one raid starts per tick; entries behind it keep their count until the next.
    return;
  }
}

// Lowers the percentage when the raid would leave fewer than raidsMinMobRequest at home; the share
// is taken of maxMobCount. With 30 mobs, a maximum of 50, a minimum of 10 and complexity 60, 30
// would leave and 0 stay, so the result is (30 - 10) / 50 = 40 %. A maximum of 0 or less returns
// the complexity unchanged.
int RaidPercentFor(int population, int maxMobCount, int raidsMinMobRequest, int raidComplexity) {
  const double pop = population, max = maxMobCount, min = raidsMinMobRequest;
  if (pop - max * raidComplexity / 100.0 < min && max > 0) return static_cast<int>((pop - min) / max * 100.0);
  return raidComplexity;
}

void RaidManager::StartRaid(const DB::Raid& raid) {
  EnemyBase* best = nullptr;
  for (const auto& ref : enemyBasesList) {
    EnemyBase* b = ref.get();
    // Ruins, nests already raiding and nests of another type are passed over.
    if (!b || b->destroyed || b->IsRaiding() || b->baseType != raid.baseType) continue;
    if (b->basePopulation <= 0) continue;
    // The strict comparison gives a tie to the nest registered first.
    if (!best || b->basePopulation > best->basePopulation) best = b;
  }
  // If even the fullest nest is not above its minimum, the raid is dropped: it is not queued again
  // and no other nest is tried. Past this line RaidPercentFor has more than the minimum to work
  // with.
  if (!best || best->basePopulation <= best->raidsMinMobRequest) return;
  const int percent = RaidPercentFor(best->basePopulation, best->maxMobCount, best->raidsMinMobRequest, raid.raidComplexity);
  eng::Log::Info(std::string("Raid started: ") + BaseTypesName(best->baseType) + " " + std::to_string(best->index) +
                 " sends " + std::to_string(percent) + " % of " + std::to_string(best->basePopulation) + " at " +
                 std::to_string(eng::Time::time()) + " s");
  best->StartRaid(percent);
}

// --- saving ------------------------------------------------------------------------------------------------------

DB::RaidManagerDB RaidManager::Record() const {
  DB::RaidManagerDB r;
  r.stepNumber = RaidNamber;
  r.stepTimer = stepTimer;
  r.raidTimer = raidTimer;
  r.randomIndex = randomIndex;
  r.raids = raids;
  r.difficultyLevel = difficultyLevel;
  return r;
}

std::string RaidManager::Save() { return eng::json::Write(Record()); }

void RaidManager::Load(const std::string& file) {
  std::string why;
  // Callers of Load learn of a bad record by exception, those of LoadRecord by the return value.
  if (!LoadRecord(file, &why)) throw DataBank::RecordRefused(why);
}

bool RaidManager::LoadRecord(const std::string& file, std::string* refused) {
  // Read into a separate record, so a refused one leaves the running schedule, queue and timers
  // untouched.
  DB::RaidManagerDB r;
  std::string why;
  if (!DataBank::ReadSavedRecord(file, r, &why)) {
    // Told to the caller who asked for the reason, logged otherwise: the world
    // load writes the one line itself.
    if (refused)
      *refused = "!RaidManager load: " + why;
    else
      eng::Log::Error("!RaidManager load: " + why);
    return false;
  }
  // Just the lower bound is applied here; the upper one depends on the schedule's length, and
  // ReloadStep applies it.
  RaidNamber = std::max(0, r.stepNumber);
  stepTimer = r.stepTimer;
  raidTimer = r.raidTimer;
  randomIndex = r.randomIndex;
  raids = r.raids;
  difficultyLevel = r.difficultyLevel;
  return true;
}

// Writes the steps in use for both difficulties to Raids.json in the given folder. The queue and
// timers are not part of it; Save covers those.
bool RaidManager::SaveJson(const std::string& folder) const {
  DB::RaidsJson out;
  out.stepTimeReloadMinute = stepTimeReloadMinute;
  out.raidsStepsNormal = raidsStepsNarmal;
  out.raidsStepsHard = raidsStepsHard;
  std::string why;
  if (!eng::WriteFileAtomically(std::filesystem::path(folder) / "Raids.json", eng::json::Write(out, true), &why)) {
    eng::Log::Error("!RaidManager SaveJson: " + why);
    return false;
  }
  return true;
}

}  // namespace game
