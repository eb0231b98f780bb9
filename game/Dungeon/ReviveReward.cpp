/*
 * Works out what a bought revive gives and carries it out on the level. ReviveGrantFor is a plain
 * calculation from the clock, the deck and the food capacity. RewardAt clears the raiders, calls
 * it, then buys the ants, stores the food, brings back a missing queen, restores normal time and
 * clears the end state. A missing shop or end panel skips just its own step, while a missing grid
 * manager stops the whole reward.
 */
#include "game/Dungeon/ReviveReward.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Common/AntCard.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAnts.h"
#include "game/Common/Perks.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"

namespace game {

namespace {

bool IsForager(AntSubType k) {
  return k == AntSubType::Loader || k == AntSubType::Hopper || k == AntSubType::Seeker ||
         k == AntSubType::Adventurer || k == AntSubType::Cartographer;
}

// The unrounded product is compared with the cap, so rounding can reach the cap but not pass it:
// 0.4 of 249 is 99.6 and gives 100, while 0.4 of 300 is 120 and gives the cap of 100.
int CappedShare(float share, int maxFood, int cap) {
  const float f = share * static_cast<float>(maxFood);
  return f < static_cast<float>(cap) ? eng::Mathf::RoundToInt(f) : cap;
}

// The revive's sugar: the food kind the grant is stored as, or the level's
// last kind when it has fewer.
constexpr int kReviveFoodKind = 14;

}  // namespace

ReviveGrant ReviveGrantFor(PlayClockTime clock, const AntDeck& deck, int maxFood, float tier2Fraction) {
  ReviveGrant g;
  // One entry per card, duplicates kept, so a kind held on two cards is bought twice.
  for (const AntCard& card : deck.cards)
    if (IsForager(card.antSubType)) g.foragers.push_back(card.antSubType);
  // Days count from 1, so day 1 at 0:19 is 19 minutes and tier 1, and 0:20 is tier 2.
  const long long minutes = (static_cast<long long>(clock.d) - 1) * 1440 + clock.h * 60LL + clock.m;
  g.tier = minutes <= 19 ? 1 : minutes <= 39 ? 2 : 3;
  const int k = static_cast<int>(g.foragers.size());
  const int tier1Food = CappedShare(0.4f, maxFood, 100);
  // Rounds up, so the total may exceed n: 8 among 3 gives (8 + 2) / 3 = 3 each, 9 in all. The test
  // for 0 avoids dividing by zero when the deck has no foragers.
  auto per = [k](int n) { return k == 0 ? 0 : (n + k - 1) / k; };
  switch (g.tier) {
    case 1:
      g.builders = 4;
      g.perForager = per(8);
      g.food = tier1Food;
      break;
    case 2:
      g.builders = 5;
      g.perForager = per(15);
      // Tier 1's amount is the floor: with a capacity of 200 and a fraction of 0.2 the share is
      // 40, so 80 is granted.
      g.food = std::max(std::min(eng::Mathf::RoundToInt(tier2Fraction * static_cast<float>(maxFood)), 150), tier1Food);
      break;
    default:
      g.builders = 6;
      g.perForager = per(25);
      g.food = CappedShare(0.3f, maxFood, 200);
      break;
  }
  return g;
}

void ReviveReward::RewardAt(int price) {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  ManagerReqest* hub = cm->Hub();
  if (IAnalitics* a = analitics.get()) a->BuyRevival(price);
  RemoveAllEnemyInRaid();
  IShopManager* shop = cm->shopManager.get();
  // Set before the purchases below, so they are made with the eggs generator off.
  if (shop) shop->SetEggsGenerator(false);
  const PlayClockTime clock = playClock ? playClock->GetTimeAll() : PlayClockTime{};
  const int maxFood = cm->stock ? cm->stock->maxFood : 0;
  const ReviveGrant grant = ReviveGrantFor(clock, hub ? hub->deck : AntDeck{}, maxFood, tier2FoodFraction);
  if (shop) {
    shop->BuyAnt(grant.builders, AntSubType::Builder);
    for (AntSubType kind : grant.foragers) shop->BuyAnt(grant.perForager, kind);
  }
  GrantFood(grant.food);
  if (!cm->QueenInScane) ReviveQueen();
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr)
    scene->Set_1_Timescale();
  else
    eng::Time::setTimeScale(1);
  if (IEndPanel* panel = endPanel.get()) panel->ClearEndgame();
}

void ReviveReward::RemoveAllEnemyInRaid() {
  const IUndergroundRaiders* all = raiders.get();
  CellManager* cm = cellManager.get();
  if (!all) return;
  for (const Link<IEnemyUnderground>& enemy : all->AllUndergroundEnemies()) {
    const IEnemyUnderground* e = enemy.get();
    if (!e) continue;
    const EnemyAction a = e->Action();
    if (a != EnemyAction::BeforeRaid && a != EnemyAction::RaidAnthill && a != EnemyAction::DungeonMove &&
        a != EnemyAction::AttackDungeonCell)
      continue;
    eng::Component* c = enemy.component();
    // The walker leaves the grid's enemy list before its object is destroyed, so the list does not
    // keep a destroyed enemy.
    if (cm)
      if (auto* walker = Link<ITunnelWalker>::On(c->gameObject()).get()) cm->enemies.RemoveEnemyFromList(walker);
    eng::Destroy(c->gameObject());
  }
}

void ReviveReward::GrantFood(int units) {
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = cm ? cm->Hub() : nullptr;
  if (!hub) return;
  IFoodStatistic* statistic = ServiceOf(hub, &LevelServices::foodStatistic);
  // The search starts again at the first warehouse for each unit, so stores fill in list order:
  // with 3 and 10 places free, 5 units go 3 and 2.
  for (int i = 0; i < units; ++i) {
    BuildingWithFood* room = nullptr;
    for (CellIndex at : hub->ListOfWarehouses) {
      const Cell* c = cm->grid.CellAt(at);
      auto* food = c ? dynamic_cast<BuildingWithFood*>(c->GetBuildingWithFood()) : nullptr;
      if (food && food->quantity < food->maxFood) {
        room = food;
        break;
      }
    }
    if (!room) return;  // no room below capacity: the rest of the grant is not given
    // Kinds count from 0: a room with 10 kinds gets kind 9, one with 20 gets 14, and the inner max
    // keeps a count of 0 from giving -1.
    const int kind = std::min(kReviveFoodKind, std::max(room->FoodKinds() - 1, 0));
    if (room->AddFood(1, kind) == 0) continue;  // its free space is promised: this unit is lost
    if (statistic) statistic->AddFoodGift(1);
    if (!hub->isTraining) AdvancePerk(PerkEnum::HeavyBite);
  }
}

void ReviveReward::ReviveQueen() {
  CellManager* cm = cellManager.get();
  DungeonGenerator* g = generator.get();
  ManagerReqest* hub = cm ? cm->Hub() : nullptr;
  if (!g || !hub || !g->Queen) return;
  const eng::Vector3 at = IndexToPosition(hub->QueenPosIndex);
  eng::GameObject* queen = eng::Instantiate(g->Queen, {at.x, at.y, -80});
  if (!queen) return;
  // RewardAt tests this link, so a later revive does not make a second queen while she is there.
  cm->QueenInScane = Link<IQueen>::On(queen);
  if (IQueenRooms* rooms = Link<IQueenRooms>::On(queen).get()) {
    rooms->SetManagerObject(g->gameObject());
    // She lives in the group of the cell she stands on.
    RoomGroups::CheckVectorForQueen(cm->grid, *rooms, hub->QueenPosIndex);
  }
  if (ILevelSave* save = cm->save.get()) save->SetQueenObject(queen);
}

}  // namespace game
