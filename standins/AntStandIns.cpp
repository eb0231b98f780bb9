#include "standins/AntStandIns.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/WarriorTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/AntScripts/Defenders.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/AntScripts/ForagerTuning.h"
#include "game/AntScripts/Foragers.h"
#include "game/Common/IHatchling.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/CellManager.h"
#include "game/Common/IAnts.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

// --- stats and perks -------------------------------------------------------------------------

BuilderStats AntStatsStandIn::PerkBuilder() const {
  const BuilderCardStats& s = AntsTuning::Current().builderStats;
  BuilderStats b;
  b.health = s.Health;
  b.damage = s.Damage;
  b.critChance = s.CritChance;
  b.speed = static_cast<float>(s.Speed) / 10.0f;
  b.vision = static_cast<float>(s.Vision) / 10.0f;
  b.distance = s.Distance;
  b.strength = s.Strength;
  const IUsePerk* perks = ServiceOf(hub.get(), &LevelServices::usePerk);
  auto inSlot = [perks](PerkEnum p) { return perks && perks->CheckPerkInSlot(p); };
  if (inSlot(PerkEnum::CarryingCapacity)) {
    b.strength += 1;
    b.speed /= 1.6f;
  }
  if (inSlot(PerkEnum::DecisiveBlow)) b.critChance = std::max(b.critChance, 10);
  b.perkBuilders = inSlot(PerkEnum::Builders);
  return b;
}

namespace {
ForagerStats ForagerCard(const ForagerCardStats& s) {
  ForagerStats f;
  f.health = s.Health;
  f.damage = s.Damage;
  f.critChance = s.CritChance;
  f.speed = static_cast<float>(s.Speed) / 10.0f;
  f.vision = static_cast<float>(s.Vision) / 10.0f;
  f.distance = s.Distance;
  f.strength = s.Strength;
  return f;
}
}  // namespace

ForagerStats AntStatsStandIn::PerkLoader(AntSubType /*kind*/) const {
  ForagerStats f = ForagerCard(ForagerTuning::Current().loaderStats);
  const IUsePerk* perks = ServiceOf(hub.get(), &LevelServices::usePerk);
  f.newBorn = perks && perks->CheckPerkInSlot(PerkEnum::NewBorn);
  return f;
}

ForagerStats AntStatsStandIn::PerkSkout(AntSubType /*kind*/) const {
  return ForagerCard(ForagerTuning::Current().scoutStats);
}

WarriorStats AntStatsStandIn::PerkWarrior(AntSubType kind) const {
  const WarriorsTuning& t = WarriorsTuning::Current();
  const WarriorCardStats& s = kind == AntSubType::Tank ? t.tank.stats : t.attacker.stats;
  WarriorStats w{s.Health, s.Damage, s.CritChance, static_cast<float>(s.Speed) / 10.0f,
                 static_cast<float>(s.Vision) / 10.0f, s.Distance, false};
  const IUsePerk* perks = ServiceOf(hub.get(), &LevelServices::usePerk);
  w.siage = perks && perks->CheckPerkInSlot(PerkEnum::Siege);
  return w;
}

DefenderStats AntStatsStandIn::PerkDefender(AntSubType kind) const {
  const DefenderTuning& t = DefenderTuning::Current();
  return DefenderCard(kind == AntSubType::Bodyguard ? t.bodyguardStats : t.defenderStats);
}

// --- counters, statistics, end screens, numbers --------------------------------------------------

// --- the upgrade and the queen's fighting ------------------------------------------------------------

bool UpgradeStandIn::CheckValidTask() const {
  const ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  return h && cm && certificateChitin < request && !h->ListOfWorkshop.empty() &&
         certificateChitin < static_cast<int>(h->totalWorkshopSlots.size()) && cm->coffUpdate > 0 &&
         !h->ListOfWarehousesChitinFull.empty();
}

void UpgradeStandIn::AddChitin() {
  request = std::max(0, request - 4);
  certificateChitin = std::max(0, certificateChitin - 4);
  ++paidBundles;
}

}  // namespace game
