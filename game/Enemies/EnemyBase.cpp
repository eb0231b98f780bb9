/*
 * Runs the life of an enemy nest: it breeds mobs, takes damage, heals, sends raid groups, pays out
 * when ruined and is saved and restored. BaseStart links the nest to the shared managers, and
 * BaseUpdate then drives the countdowns frame by frame. Damage enters through SubtractHealth,
 * which lets hidden mobs out at health thresholds and, at zero, goes through Ruin, LeaveBase and
 * FinishReward in that order. The destroyed flag stops damage, healing and breeding, while raid
 * groups already formed keep running. A restored nest needs ProcessLoad before BaseStart, which
 * otherwise treats it as new.
 */
#include "game/Enemies/EnemyBase.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/HealseBar.h"
#include "game/FightSystem/Enemy.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
IEnemyRaider* RaiderOf(const eng::Ref<eng::GameObject>& go) { return go ? go->GetComponent<IEnemyRaider>() : nullptr; }
}  // namespace

// --- RaidGroup ------------------------------------------------------------------------------------------

DB::RaidGroupDB RaidGroup::Save() const {
  // The values are positional and must follow the field order of RaidGroupDB. The raiders
  // themselves are not stored, just their ids; BaseStart calls Relink to get the objects back.
  return {raidEnemyIndexList, raidGroupTimer, raidGroupTimeLeft, index, enemyBaseIndex};
}

void RaidGroup::Load(const DB::RaidGroupDB& data) {
  raidEnemyIndexList = data.raidEnemyIndexList;
  raidGroupTimer = data.raidGroupTimer;
  raidGroupTimeLeft = data.raidGroupTimeLeft;
  index = data.index;
  enemyBaseIndex = data.enemyBaseIndex;
}

// --- links --------------------------------------------------------------------------------------------------

ManagerReqest* EnemyBase::Hub() const {
  // Gives null when either link is missing, so callers test the result before using it.
  const CellManager* cm = cellManager.get();
  return cm ? cm->managerReqest.get() : nullptr;
}

eng::Vector3 EnemyBase::Position() const { return transform()->position(); }

eng::Vector3 EnemyBase::GetTransformPosition() const {
  const eng::Vector3 p = transform()->position();
  return {p.x + circleOffset.x, p.y + circleOffset.y, 0};
}

// --- hooks ------------------------------------------------------------------------------------------------------

void EnemyBase::HealthUpdate() { eng::Log::Error("HealthUpdate not implemented"); }
void EnemyBase::Populate() { eng::Log::Error("Populate not implemented"); }

// Takes the starting health as the maximum. A load has to come after this, or the health of a
// damaged nest would become its maximum.
void EnemyBase::BaseAwake() { maxHealth = health; }

void EnemyBase::BaseStart() {
  DataManager* dm = Registry();
  // 1. The campaign scales the breeding interval by the world's record.
  if (dm && dm->GameMode() == EnumGameMode::Standard) {
    // spawnTime is not part of the saved record, so the factor is applied to the configured
    // interval at each start and does not build up over loads.
    const float f = dm->SpawnTimeFactor();
    spawnTime = {spawnTime.x * f, spawnTime.y * f};
  }
  // 2.
  ManagerReqest* hub = Hub();
  // Index 0 means that no number has been given yet; a restored nest keeps its saved one.
  if (index == 0 && hub) index = hub->indexManager.SetEnemyBaseIndex();
  // 3.
  baseDrop.spawnObject = gameObject();
  // 4.
  difficulty = dm ? dm->Difficulty() : DifficultyLevel::Normal;
  // The cap is rounded up on Hard: 5 mobs with a coefficient of 1.5 give 7.5, so 8.
  if (difficulty == DifficultyLevel::Hard)
    maxMobCount = static_cast<int>(std::ceil(maxMobCountCoff * static_cast<float>(maxMobCount)));
  // 5.
  UpdateSprite(false);
  CreateRaidPath();
  if (dm && dm->enemyStatisticsManager) {
    dm->enemyStatisticsManager->AddType(baseType);
    for (EnemyType t : GetBaseEnemiesTypes()) dm->enemyStatisticsManager->AddType(t);
  }
  // 6.
  const eng::Vector3 p = transform()->position();
  const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  // Unit vector from the nest towards the world origin: a nest at (3, 4, 0) has length 5 and gets
  // (-0.6, -0.8, 0). A nest practically at the origin gets the zero vector, which avoids a
  // division by zero.
  normalizedDirection = len > 1e-5f ? eng::Vector3{-p.x / len, -p.y / len, -p.z / len} : eng::Vector3{};
  // 7.
  if (active && !baseIcon && dm && dm->enemyPanel) baseIcon = dm->enemyPanel->CreateBaseIcon(this, baseIconIndex);
  // 8.
  JoinRaidScheduler();
  // 9. The whole level is in by now, so the group finds its raiders.
  for (int id : raidGroupIndexList) {
    auto read = std::find_if(raidGroups.begin(), raidGroups.end(), [id](const RaidGroup& g) { return g.index == id; });
    if (read != raidGroups.end()) {
      // Read with the nest by the world load: only its raiders are missing.
      if (dm && read->raidEnemyList.empty()) read->Relink(dm->enemiesWithRaidList);
      continue;
    }
    RaidGroup g;
    g.index = id;
    // A group that did not arrive with the world load is fetched by its id. It is added to
    // raidGroups below even when no record is found.
    if (dm && dm->loadRaidGroupRecord && dm->loadRaidGroupRecord(g)) g.Relink(dm->enemiesWithRaidList);
    raidGroups.push_back(std::move(g));
  }
  // 10.
  if (!loaded)
    for (int i = 1; i < startMobCount; ++i) SpawnEnemy();
  if (HealseBar* bar = healseBar.get()) bar->Init(maxHealth, health, difficulty == DifficultyLevel::Hard);
}

// --- per frame ---------------------------------------------------------------------------------------------------

void EnemyBase::BaseUpdate() {
  // A ruined nest neither breeds nor recovers, but the calls after this block must go on: Ruin
  // starts a last raid, and its countdown and marker are driven from here.
  if (!destroyed) {
    SpawnMobTimer();
    if (healthRegenerateTimer > 0) healthRegenerateTimer -= eng::Time::deltaTime();
  }
  MoveRaidPoint();
  RaidGroupTimer();
  CheckCameraSeenBase();
}

void EnemyBase::SpawnMobTimer() {
  // A full or unpopulated nest returns before the countdown, so the remaining time is frozen and
  // resumes once there is room again.
  if (basePopulation >= maxMobCount || !populated) return;
  if (spawnTimeLeft > 0) {
    spawnTimeLeft -= eng::Time::deltaTime();
    return;
  }
  SpawnEnemy();
  SetupSpawnTimer();
}

void EnemyBase::SetupSpawnTimer() {
  eng::Vector2 range = spawnTime;
  if (difficulty == DifficultyLevel::Hard) {
    // On Hard the limits are scaled and rounded up before the draw: 15 to 25 with a coefficient of
    // 0.5 becomes 8 to 13, and the added 1 below stretches the draw to 14.
    range.x = std::ceil(range.x * spawnTimeCoff);
    range.y = std::ceil(range.y * spawnTimeCoff);
  }
  spawnTimeLeft = Rand::Random(range.x, range.y + 1);
}

void EnemyBase::MoveRaidPoint() {
  for (RaidGroup& g : raidGroups) {
    if (!g.raidPoint) continue;
    // This also keeps the division by the group's size below from dividing by zero.
    if (g.raidEnemyList.empty()) continue;  // nothing to follow
    eng::Vector3 sum{};
    for (const auto& m : g.raidEnemyList)
      if (m) sum = sum + m->transform()->position();
    const float n = static_cast<float>(g.raidEnemyList.size());
    // The marker follows the middle of the group: two raiders at x 2 and x 6 put it at x 4.
    const eng::Vector3 mean{sum.x / n, sum.y / n, sum.z / n};
    // A pointer places itself on the screen's edge; only its target follows.
    if (IRaidPointer* p = g.pointerToObject.get())
      p->SetTarget({mean.x, mean.y});
    else
      g.raidPoint->transform()->setPosition(mean);
  }
}

void EnemyBase::RaidGroupTimer() {
  for (RaidGroup& g : raidGroups) {
    if (!g.raidGroupTimer) continue;
    if (g.raidGroupTimeLeft > 0) {
      g.raidGroupTimeLeft -= eng::Time::deltaTime();
      continue;
    }
    // The timer is switched off before the path is checked, so a group sets out once and a missing
    // path is logged once instead of every frame.
    g.raidGroupTimer = false;
    if (raidPointsList.size() < 2) {
      eng::Log::Error("EnemyBase " + std::to_string(index) + ": raid group " + std::to_string(g.index) +
                      " has no raid path; nobody is sent");
      continue;
    }
    // The raid heads for the second point of the path, which is why at least two points are
    // required above.
    for (const auto& m : g.raidEnemyList)
      if (IEnemyRaider* r = RaiderOf(m)) r->SendOnRaid(raidPointsList[1]);
  }
}

void EnemyBase::SetRaidGroupTimer(bool running) {
  // The remaining time is left alone, so a stopped countdown continues where it was when it is
  // switched on again.
  for (RaidGroup& g : raidGroups) g.raidGroupTimer = running;
}

bool EnemyBase::IsRaiding() const {
  return std::any_of(raidGroups.begin(), raidGroups.end(), [](const RaidGroup& g) { return !g.raidEnemyList.empty(); });
}

// --- damage, leaving, raids -----------------------------------------------------------------------------------

void EnemyBase::SubtractHealth(int value) {
  if (destroyed) return;
  // Every hit restarts this delay, and AddHealth refuses to heal until BaseUpdate has run it down.
  healthRegenerateTimer = static_cast<float>(healthRegenerateReloadTimer);
  // Health stops at 0, so overkill leaves no negative value to be saved or shown.
  health = std::max(0, health - value);
  if (HealseBar* bar = healseBar.get()) bar->SetDamage(value);
  UpdateSprite(false);
  HealthUpdate();
  if (health > 0) {
    if (health <= maxHealth) LeaveOnHealth();
    triggers.push_back("Damaged");
    return;
  }
  // Ruin refuses while a boss or semi-boss lives. The hidden mobs come out either way, but the
  // reward is paid only if the nest really fell. FinishReward comes last because it saves the
  // game, and the save should hold the state after the mobs have left.
  const bool ruined = Ruin();
  LeaveBase(100);
  if (ruined) FinishReward();
}

// Same ending as a deadly hit in SubtractHealth, for a nest whose health is already gone.
void EnemyBase::IfZeroHealth() {
  const bool ruined = Ruin();
  LeaveBase(100);
  if (ruined) FinishReward();
}

void EnemyBase::LeaveOnHealth() {
  // Without a maximum the ratio counts as 0, which avoids a division by zero and meets all
  // thresholds of 0 or more.
  const float r = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.f;
  // In each entry x is a health share and y the percentage of mobs to let out. With 90 of 200
  // health the ratio is 0.45, so (0.5, 30) calls LeaveBase(30) while (0.25, 60) still waits.
  for (const eng::Vector2& e : mobBaseExitPercentage)
    if (r <= e.x) LeaveBase(static_cast<int>(e.y));
}

void EnemyBase::LeaveBase(int percent) {
  // A semi-boss at the head of the mob list turns a full exit into a raid. This returns before
  // lastLeaveBasePercent is set, so a later full exit is still possible.
  if (percent == 100 && !mobList.empty()) {
    IEnemyRaider* head = RaiderOf(mobList.front());
    if (head && head->IsSemiBoss()) {
      StartRaid(100);
      return;
    }
  }
  // Each step happens once: LeaveOnHealth repeats its passed thresholds on every hit, and this
  // check drops those not above the highest percentage reached so far.
  if (lastLeaveBasePercent >= percent) return;
  lastLeaveBasePercent = percent;
  std::vector<eng::Ref<eng::GameObject>>* hidden = GetHideEnemiesList();
  if (!hidden || hidden->empty()) return;
  // The count is rounded up and fixed before the list shrinks: 50 percent of 5 hidden mobs lets
  // out 3.
  const int k = static_cast<int>(std::ceil(static_cast<float>(percent) / 100.f * static_cast<float>(hidden->size())));
  for (int i = 0; i < k && !hidden->empty(); ++i) {
    eng::GameObject* head = hidden->front().get();
    IEnemyRaider* r = head ? head->GetComponent<IEnemyRaider>() : nullptr;
    if (r) r->ShowEnemy(true);
    // ShowEnemy takes it off the list; one that does not is taken off here.
    if (!hidden->empty() && hidden->front().get() == head) hidden->erase(hidden->begin());
  }
}

void EnemyBase::StartRaid(int percent) {
  // -1 stands for the nest's own configured percentage.
  if (percent == -1) percent = baseRaidPercent;
  // Rounded down, unlike in LeaveBase: 50 percent of 5 mobs gives 2, and a share below one mob
  // starts no raid.
  const int n = static_cast<int>(static_cast<float>(percent) / 100.f * static_cast<float>(mobList.size()));
  if (n <= 0) return;
  RaidGroup group;
  ManagerReqest* hub = Hub();
  // Without a hub the number comes from the local list, so it is then unique at most within this
  // nest.
  group.index = hub ? hub->indexManager.SetRaidGroupIndex() : static_cast<int>(raidGroups.size()) + 1;
  for (int i = 0; i < n && !mobList.empty(); ++i) {
    // The reference is copied because erasing the front element would leave a reference into the
    // list dangling.
    eng::Ref<eng::GameObject> mob = mobList.front();
    mobList.erase(mobList.begin());
    IEnemyRaider* r = RaiderOf(mob);
    if (!r || !r->canRaid() || r->IsRaiding()) continue;
    r->GroupBeforeRaid();
    r->ShowEnemy(false);
    r->SetRaidGroup(group.index);
    r->SetIgnoreFighting();
    AddRaidEnemy(mob.get(), group);
    // Set when a mob joins, so a group that took in nobody never starts its countdown.
    group.raidGroupTimer = true;
    group.raidGroupTimeLeft = static_cast<float>(raidGroupTime);
  }
  raidGroups.push_back(std::move(group));
  if (DataManager* dm = Registry(); dm && dm->enemyStatisticsManager) ++dm->enemyStatisticsManager->raidFromEnemies;
}

void EnemyBase::AddRaidEnemy(eng::GameObject* mob, RaidGroup& raidGroup) {
  if (!mob) return;
  // Objects and ids are kept in two lists, each with its own duplicate check: the objects serve
  // the running game, the ids go into the save. A mob without the raider interface is entered with
  // id 0.
  if (std::none_of(raidGroup.raidEnemyList.begin(), raidGroup.raidEnemyList.end(),
                   [mob](const eng::Ref<eng::GameObject>& e) { return e.get() == mob; }))
    raidGroup.raidEnemyList.push_back(mob);
  IEnemyRaider* r = mob->GetComponent<IEnemyRaider>();
  const int id = r ? r->RaiderIndex() : 0;
  if (std::find(raidGroup.raidEnemyIndexList.begin(), raidGroup.raidEnemyIndexList.end(), id) ==
      raidGroup.raidEnemyIndexList.end())
    raidGroup.raidEnemyIndexList.push_back(id);
}

// --- healing ------------------------------------------------------------------------------------------------------

void EnemyBase::AddHealth(int value, bool random) {
  if (destroyed || healthRegenerateTimer > 0 || health >= maxHealth) return;
  if (random && !(Rand::Random(0, 100) < healthRegenerateChance)) return;
  if (ManagerReqest* hub = Hub())
    if (IFloatingNumbers* numbers = hub->services.floatingNumbers.get()) {
      const eng::Vector3 c = GetTransformPosition();
      // The number appears at a random spot round the nest's centre: a is an angle over the full
      // circle and d a distance up to circleRadius.
      const float a = Rand::Random(0.f, 6.2831853f), d = Rand::Random(0.f, circleRadius);
      numbers->AddNumber({c.x + std::cos(a) * d, c.y + std::sin(a) * d, 0}, value, UIType::attackUI, IconType::Heart,
                         true);
    }
  // The gain is capped at the missing health: at 95 of 100, a value of 10 adds 5.
  health += std::min(value, maxHealth - health);
  if (HealseBar* bar = healseBar.get()) bar->Regeneration(health);
  UpdateSprite(false);
}

void EnemyBase::AddHealthWithBoss(int value, Enemy* boss) {
  // The chance is drawn here once for both outcomes; the nest is therefore healed with random set
  // to false, or it would have to pass a second draw.
  if (healthRegenerateTimer > 0 || !(Rand::Random(0, 100) < healthRegenerateChance)) return;
  if (health < maxHealth)
    AddHealth(value, false);
  else if (boss)
    boss->AddHealth(value, true);
}

void EnemyBase::RegenerateHealth(int percent) {
  // The share is taken of the maximum, not of the current health, and the fraction is dropped: 5
  // percent of 150 is 7.5 and heals 7.
  AddHealth(static_cast<int>(static_cast<float>(percent) / 100.f * static_cast<float>(maxHealth)), false);
}

// --- ruin -----------------------------------------------------------------------------------------------------------

void EnemyBase::DestroyBase() {
  if (Ruin()) FinishReward();
}

bool EnemyBase::Ruin() {
  // The destroyed check makes ruin a one-time event, so the drop and the reward cannot be given
  // twice.
  if (destroyed || GetBossAliveStatus() || GetSemiBossAliveStatus()) return false;
  baseDrop.SpawnFoodDrop(false);
  DataManager* dm = Registry();
  if (dm && dm->enemyPanel) dm->enemyPanel->RuinBaseAddCount(baseIcon.get());
  // The reward is worked out and added here but held in the pending fields; the save and the panel
  // wait for FinishReward.
  ShowRewardPanel();
  destroyed = true;
  LeaveRaidScheduler();
  StartRaid(100);
  sortingOrder = 6;
  if (spriteRenderer) spriteRenderer->sortingOrder = 6;
  return true;
}

void EnemyBase::ShowRewardPanel() {
  ManagerReqest* hub = Hub();
  INestReward* reward = hub ? hub->services.nestReward.get() : nullptr;
  std::vector<int> cards;
  int count = 0;
  // Each entry is a separate roll for one card, so three entries give between 0 and 3 cards.
  for (int c : cardCount.chance)
    if (Rand::Random(0, 100) < c) ++count;
  for (int i = 0; i < count; ++i) {
    const int card = reward ? reward->GetRandomCard() : 0;
    cards.push_back(card);
    if (reward) reward->AddItem(card);
  }
  const int sugar = Rand::RandomFull(sugarCountRange);
  if (reward) {
    reward->AddSugarCountWithSaveCurrent(sugar);
    reward->UpdateSugarCountBefore();
  }
  pendingSugar_ = sugar;
  pendingCards_ = std::move(cards);
}

// The hard save waits for the ruin's end, so the saved nest is already
// ruined: it cannot heal, breed or pay again after a load.
void EnemyBase::FinishReward() {
  // A negative amount means that nothing is pending. A reward of 0 sugar is still shown, and the
  // reset to -1 below makes a second call do nothing.
  if (pendingSugar_ < 0) return;
  ManagerReqest* hub = Hub();
  if (INestReward* reward = hub ? hub->services.nestReward.get() : nullptr) {
    reward->HardSave();
    reward->PrepareRewardPanel(pendingSugar_, pendingCards_);
  }
  pendingSugar_ = -1;
  pendingCards_.clear();
}

// --- discovery --------------------------------------------------------------------------------------------------------

void EnemyBase::OpenFog() {
  // A nest without an icon is not marked as opened, so a later call can still open it.
  if (!baseIcon || opened) return;
  opened = true;
  ManagerReqest* hub = Hub();
  INestDiscovery* d = hub ? hub->services.nestDiscovery.get() : nullptr;
  if (d) {
    const eng::Vector3 c = GetTransformPosition();
    // A failure while clearing the fog is logged and goes no further, so the icon below is still
    // unlocked.
    try {
      d->OpenFogOutBase({c.x, c.y}, 6);
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("OpenFogOutBase: ") + e.what());
    }
  }
  SetBaseIconOpened();
}

void EnemyBase::SetBaseIconOpened() {
  ManagerReqest* hub = Hub();
  INestDiscovery* d = hub ? hub->services.nestDiscovery.get() : nullptr;
  try {
    if (d) {
      d->UnlockBase(baseType);
      for (EnemyType t : GetBaseEnemiesTypes()) d->UnlockEnemy(t);
    }
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("SetBaseIconOpened: 1") + e.what());
  }
  // Guarded separately from the discovery above, so an error there does not leave the icon
  // blocked.
  try {
    if (baseIcon && baseIcon->blocked) {
      DataManager* dm = Registry();
      if (dm && dm->enemyPanel) dm->enemyPanel->SetBaseIconOpened(baseIcon.get());
    }
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("SetBaseIconOpened: 2") + e.what());
  }
}

void EnemyBase::SetSprite(int idx, const std::vector<std::string>& sprites, bool forceUpdate, bool updateUp) {
  // An unchanged sprite is skipped unless forceUpdate or updateUp asks for it to be set again.
  if (idx == lastSprite && !forceUpdate && !updateUp) return;
  if (idx < 0 || static_cast<std::size_t>(idx) >= sprites.size()) return;
  if (spriteRenderer) spriteRenderer->setSprite(sprites[static_cast<std::size_t>(idx)]);
  // Counts only steps to a higher index in a plain update; forced and upward updates change the
  // picture without adding to the count.
  if (!forceUpdate && !updateUp && idx > lastSprite) ++destroyParticlesPlayed;
  lastSprite = idx;
}

void EnemyBase::Tap(DebugSwitch debugSwitch) {
#ifndef NDEBUG
  if (developerTaps && debugSwitch != DebugSwitch::None) {
    if (debugSwitch == DebugSwitch::Raid) StartRaid(100);
    if (debugSwitch == DebugSwitch::Spawn) SpawnEnemy();
    // One more than the current health is sure to bring it to 0, as SubtractHealth clamps the
    // rest.
    if (debugSwitch == DebugSwitch::Destroy) SubtractHealth(health + 1);
    return;
  }
#else
  (void)debugSwitch;
#endif
  // A touch with several fingers is ignored, and a raid can be prepared only on a discovered nest
  // that still stands.
  if (eng::Input::touchCount() > 1 || health <= 0 || !opened || destroyed) return;
  ++raidPanelOpened;
  ManagerReqest* hub = Hub();
  if (IAntRaidManager* raids = hub ? hub->antRaidManager.get() : nullptr) raids->InitRaidOnBase(this, baseType);
}

// --- the enemies' side --------------------------------------------------------------------------------------------

eng::GameObject* EnemyBase::SpawnEnemyWhenBossDied() { return SpawnEnemy(); }

void EnemyBase::AddToMobList(eng::GameObject* enemy) {
  // A mob already listed is not added again, since StartRaid takes its share from the length of
  // this list.
  if (enemy && std::none_of(mobList.begin(), mobList.end(),
                            [enemy](const eng::Ref<eng::GameObject>& e) { return e.get() == enemy; }))
    mobList.push_back(enemy);
}

// --- save ---------------------------------------------------------------------------------------------------------------

DB::EnemyBaseDB EnemyBase::ProcessSave() {
  // Rebuilt from the live groups, so ids of groups that no longer exist are not written.
  raidGroupIndexList.clear();
  for (const RaidGroup& g : raidGroups) raidGroupIndexList.push_back(g.index);
  DB::EnemyBaseDB d;
  d.health = health;
  d.basePopulation = basePopulation;
  d.spawnTimeLeft = spawnTimeLeft;
  d.lastLeaveBasePercent = lastLeaveBasePercent;
  d.raidPointsList = raidPointsList;
  d.maxHealth = maxHealth;
  d.destroyed = destroyed;
  d.populated = populated;
  d.baseRaidPercent = baseRaidPercent;
  // A nest restored but not started yet keeps the id of the icon it will get.
  d.baseIconIndex = baseIcon ? baseIcon->index : baseIconIndex;
  d.opened = opened;
  d.index = index;
  d.lastSprite = lastSprite;
  d.active = active;
  d.environmentIdx = environmentIdx;
  d.raidSoundPlayed = raidSoundPlayed;
  d.healthRegenerateTimer = healthRegenerateTimer;
  d.raidGroupIndexList = raidGroupIndexList;
  return d;
}

void EnemyBase::ProcessLoad(const DB::EnemyBaseDB& d) {
  health = d.health;
  basePopulation = d.basePopulation;
  spawnTimeLeft = d.spawnTimeLeft;
  lastLeaveBasePercent = d.lastLeaveBasePercent;
  raidPointsList = d.raidPointsList;
  maxHealth = d.maxHealth;
  destroyed = d.destroyed;
  populated = d.populated;
  baseRaidPercent = d.baseRaidPercent;
  baseIconIndex = d.baseIconIndex;
  opened = d.opened;
  index = d.index;
  lastSprite = d.lastSprite;
  active = d.active;
  environmentIdx = d.environmentIdx;
  raidSoundPlayed = d.raidSoundPlayed;
  healthRegenerateTimer = d.healthRegenerateTimer;
  raidGroupIndexList = d.raidGroupIndexList;
  // Ruin sets the same order when the nest falls; it is not in the record, so it is derived from
  // destroyed again.
  if (destroyed) sortingOrder = 6;
  UpdateSprite(true);
  // Tells BaseStart not to breed starting mobs on top of the restored population.
  loaded = true;
}

// --- the raid marker -------------------------------------------------------------------------------------------

// The pointer shows the icon of the nest's first kind; until the group's
// first frame moves it, the marker stands at the nest.
void EnemyBase::ShowRaidMarker(RaidGroup& group) {
  // A group gets one marker, so repeated calls change nothing.
  if (group.raidPoint) return;
  ManagerReqest* hub = Hub();
  IRaidPointers* pointers = hub ? hub->services.raidPointers.get() : nullptr;
  std::string icon;
  const DataManager* dm = Registry();
  const std::vector<EnemyType> kinds = GetBaseEnemiesTypes();
  if (dm && dm->enemyStatisticsManager && !kinds.empty())
    icon = dm->enemyStatisticsManager->GetDataByEnum(kinds.front()).iconSprites;
  group.AddRaidPoint(raidPointPrefab, icon, pointers);
  const eng::Vector3 p = transform()->position();
  // A pointer is given a target and places itself, while a plain marker object is moved directly,
  // as in MoveRaidPoint.
  if (IRaidPointer* pointer = group.pointerToObject.get())
    pointer->SetTarget({p.x, p.y});
  else if (eng::GameObject* marker = group.raidPoint.get())
    marker->transform()->setPosition(p);
}

// --- the camera's check --------------------------------------------------------------------------------------

void EnemyBase::CheckCameraSeenBase() {
  EnemyBaseIcon* icon = baseIcon.get();
  // An icon is triggered once, and only after it has been unblocked. These checks come first, so
  // the camera is not asked for nests that are already done.
  if (!icon || icon->blocked || icon->baseIconClickedBefore) return;
  ManagerReqest* hub = Hub();
  ICameraZone* zone = hub ? hub->services.cameraZone.get() : nullptr;
  const eng::Vector3 p = transform()->position();
  if (!zone || !zone->ZoneEntranceChecking(p.x, p.y, false)) return;
  // Set before the trigger, so the following frames return at the check above.
  icon->baseIconClickedBefore = true;
  icon->Trigger("Clicked_trigger");
}

}  // namespace game
