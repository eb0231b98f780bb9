/*
 * Works out an ant kind's values from its workshop card and the perks in slots, and pushes changed
 * values to living ants. Each Perk method fills the raw card stats through Stat first and then
 * adjusts them, so perks act on card values and do not build up over repeated calls. UpdateAnt
 * goes through the hub's two walker lists and has the ants re-apply their card stats. AddTo has to
 * run first: without a hub the card is a common one of level 0 and no perk counts.
 */
#include "game/AntScripts/AntParametrManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/AntCards/CardData.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/Defenders.h"
#include "game/AntScripts/Foragers.h"
#include "game/AntScripts/WarriorCaste.h"
#include "game/Common/IWorkshopCards.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

int ReappliedHealth(int health, int fullHp, int newFullHp) {
  // A full health of 0 has no share to keep; the ant takes the new full value.
  if (fullHp <= 0) return newFullHp;
  // Keeps the share of health: 15 of 20 with a new full value of 30 gives 22.5, rounded up to 23.
  // Rounding up keeps a living ant alive, as 1 of 100 becomes 1 of 50 and not 0. The casts prevent
  // an integer division.
  return static_cast<int>(
      std::ceil(static_cast<float>(health) / static_cast<float>(fullHp) * static_cast<float>(newFullHp)));
}

AntParametrManager& AntParametrManager::AddTo(eng::GameObject& go, ManagerReqest& hub) {
  auto* m = go.AddComponent<AntParametrManager>();
  // The back link is set before the hub publishes the component in both its fields, so a lookup
  // through either finds it ready.
  m->hub = &hub;
  hub.services.antStats = m;
  hub.antParametrManager = m;
  return *m;
}

std::pair<AntCard, int> AntParametrManager::CardOf(AntSubType kind) const {
  AntCard card{kind, CardRarity::Common};
  int level = 0;
  const ManagerReqest* h = hub.get();
  // The workshop answers for its cards beside its own seam.
  const auto* workshop = dynamic_cast<const IWorkshopCards*>(h ? h->improvement.get() : nullptr);
  // card and level are passed to be filled in, so a failed lookup returns a fresh default below
  // instead of whatever they then hold.
  if (workshop && workshop->GetCardIfSybType(kind, card, level)) return {card, level};
  return {AntCard{kind, CardRarity::Common}, 0};
}

int AntParametrManager::Stat(AntSubType kind, AntSkills skill) const {
  const auto [card, level] = CardOf(kind);
  // Looked up at every call: the tutorial may have swapped the tables.
  return GetWorkshopStatWithRarity(CardDataTable::Current(), card, level, skill);
}

bool AntParametrManager::InSlot(PerkEnum perk) const {
  const ManagerReqest* h = hub.get();
  const IUsePerk* perks = h ? h->services.usePerk.get() : nullptr;
  return perks && perks->CheckPerkInSlot(perk);
}

void AntParametrManager::DecisiveBlow(int& critChance) const {
  // A floor, not a bonus: 4 becomes 10, while 12 stays 12. It has to run after the card's chance
  // is read.
  if (InSlot(PerkEnum::DecisiveBlow) && critChance <= 9) critChance = 10;
}

namespace {
template <class S>
void BaseStats(const AntParametrManager& m, AntSubType kind, S& s) {
  s.health = m.Stat(kind, AntSkills::Health);
  // The tables hold speed and vision in tenths, so 25 becomes 2.5; the cast keeps the fraction.
  s.speed = static_cast<float>(m.Stat(kind, AntSkills::Speed)) / 10.0f;
  s.vision = static_cast<float>(m.Stat(kind, AntSkills::Vision)) / 10.0f;
  s.damage = m.Stat(kind, AntSkills::Damage);
  // Lets the same template serve stats types without a distance field, for which this line is not
  // compiled.
  if constexpr (requires { s.distance; }) s.distance = m.Stat(kind, AntSkills::Distance);
  s.critChance = m.Stat(kind, AntSkills::CritChance);
}
}  // namespace

BuilderStats AntParametrManager::PerkBuilder() const {
  BuilderStats b;
  BaseStats(*this, AntSubType::Builder, b);
  b.strength = Stat(AntSubType::Builder, AntSkills::Strength);
  if (InSlot(PerkEnum::CarryingCapacity)) {
    // The extra load is paid for in speed: 3.2 becomes 2.0.
    b.strength += 1;
    b.speed /= 1.6f;
  }
  DecisiveBlow(b.critChance);
  b.perkBuilders = InSlot(PerkEnum::Builders);
  return b;
}

ForagerStats AntParametrManager::PerkLoader(AntSubType kind) const {
  ForagerStats f;
  BaseStats(*this, kind, f);
  f.strength = Stat(kind, AntSkills::Strength);
  if (InSlot(PerkEnum::BiggerPieces)) {
    f.strength += 1;
    f.speed /= 1.7f;
  }
  if (InSlot(PerkEnum::Predators)) f.damage += 1;
  DecisiveBlow(f.critChance);
  f.newBorn = InSlot(PerkEnum::NewBorn);
  if (InSlot(PerkEnum::BlindTouch)) f.vision /= 1.25f;
  return f;
}

ForagerStats AntParametrManager::PerkSkout(AntSubType kind) const {
  ForagerStats f;
  BaseStats(*this, kind, f);
  f.strength = Stat(kind, AntSkills::Strength);
  if (InSlot(PerkEnum::Attentiveness)) {
    f.vision *= 1.5f;
    // Rounded up, so a positive distance never falls to 0: 7 gives 5.6 and then 6, and 1 stays 1.
    f.distance = static_cast<int>(std::ceil(static_cast<float>(f.distance) / 1.25f));
  }
  if (InSlot(PerkEnum::Predators)) f.damage += 1;
  DecisiveBlow(f.critChance);
  return f;
}

WarriorStats AntParametrManager::PerkWarrior(AntSubType kind) const {
  WarriorStats w;
  BaseStats(*this, kind, w);
  DecisiveBlow(w.critChance);
  // Passed on as a flag only; no number changes here.
  w.siage = InSlot(PerkEnum::Siege);
  return w;
}

DefenderStats AntParametrManager::PerkDefender(AntSubType kind) const {
  DefenderStats d;
  BaseStats(*this, kind, d);
  d.limit = Stat(kind, AntSkills::MaxLimit);
  DecisiveBlow(d.critChance);
  // Reading these stats also publishes the limit, so the call is not a pure query. The hub's field
  // is written first, so the panel and count calls run with the new limit in place; the count
  // changes by 0. A kind other than Defender is treated as a bodyguard.
  if (ManagerReqest* h = hub.get()) {
    if (kind == AntSubType::Defender)
      h->defenderMaxLimit = d.limit;
    else
      h->bodyguardMaxLimit = d.limit;
    if (IAntCountersPanel* counters = h->antCountersPanel.get()) counters->UpdateLimit(kind, d.limit);
    h->UpdateAntCount(0, kind);
  }
  return d;
}

// The kind is ignored: ants of other kinds in the two lists are re-applied as well.
void AntParametrManager::UpdateAnt(AntSubType /*kind*/) {
  ManagerReqest* h = hub.get();
  if (!h) return;
  // Copies: a re-applied ant may leave or join a list.
  const std::vector<Link<ITunnelWalker>> older = h->oldAnts, newer = h->newAnts;
  for (const auto* list : {&older, &newer})
    for (const Link<ITunnelWalker>& ant : *list)
      ReapplyTo(ant.component());
}

void AntParametrManager::ReapplyTo(eng::Component* ant) {
  // The first matching type wins, and a null or unlisted component falls through unchanged, so a
  // new ant family needs its own branch here. For an AntBase only the first caste is looked at.
  if (auto* loader = dynamic_cast<LoaderBase*>(ant))
    loader->ReapplyCardStats();
  else if (auto* forager = dynamic_cast<ForagerBase*>(ant))
    forager->ReapplyCardStats();
  else if (auto* builder = dynamic_cast<BuilderBase*>(ant))
    builder->ReapplyCardStats();
  else if (auto* defender = dynamic_cast<DefenderBase*>(ant))
    defender->ReapplyCardStats();
  else if (auto* a = dynamic_cast<AntBase*>(ant); a && !a->castes.empty())
    if (auto* warrior = dynamic_cast<WarriorCaste*>(a->castes.front().get())) warrior->ReapplyCardStats();
}

}  // namespace game
