// A nest's raid paths and its place in the campaign's raid scheduler.
#include "engine/core/Engine.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/RaidManager.h"
#include "game/Utils/RaidStrategy.h"

namespace game {

void EnemyBase::CreateRaidPath() {
  if (raidPointsList.empty()) raidPointsList = RaidStrategy::GeneratePathEnemyRaid(transform()->position());
}

std::vector<eng::Vector2>& EnemyBase::GetRaidPoints() {
  antRaidPoints_ = RaidStrategy::GeneratePathAntRaid(transform()->position());
  return antRaidPoints_;
}

void EnemyBase::JoinRaidScheduler() {
  if (!raidManager)
    if (DataManager* dm = Registry()) raidManager = dm->raidManager;
  // A ruin loaded from a save never raids again.
  if (RaidManager* m = raidManager.get(); m && !destroyed) m->AddBase(this);
}

void EnemyBase::LeaveRaidScheduler() {
  if (RaidManager* m = raidManager.get()) m->RemoveBase(this);
}

}  // namespace game
