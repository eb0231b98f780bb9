/*
 * Holds the colony's counters and keeps the display in step with them. A stock setter stores the
 * value, rebuilds its text and, for current amounts, triggers the counter's animation; adding and
 * plundering go through the same setters. Warrior counts are compared with the hub's barracks
 * lists to lock or unlock the matching shop card. Prices start from the level tuning and can be
 * replaced per queen or for the tutorial, but their texts change only when UpdateTextBuildingPrice
 * runs. Without a hub, list sizes count as 0 and no card is touched.
 */
#include "game/Manager/ColonyStock.h"

#include "engine/core/FloatText.h"
#include "engine/services/Log.h"
#include "game/Common/AntEnums.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {

// Below 1000 a whole number; from 1000 on tenths of a thousand, truncated:
// 1999 is "1.9" and 12000 is "12". The "K" goes after the number.
std::string Thousands(int value) {
  // Negative values also take this branch, so -1500 is printed in full.
  if (value < 1000) return std::to_string(value);
  // The integer division comes first so that the rest is cut, not rounded: 1250 / 100 is 12, which
  // gives "1.2K".
  return eng::FloatToText(static_cast<float>(value / 100) / 10.0f) + "K";
}

void Fire(const eng::Ref<eng::Animator>& animator, const char* trigger) {
  if (eng::Animator* a = animator.get()) a->SetTrigger(trigger);
}

}  // namespace

ColonyStock::ColonyStock(const GridTuning& t)
    : buildingPriceQueenRoom(t.buildingPriceQueenRoom),
      buildingPriceStock(t.buildingPriceStock),
      buildingPriceBarrack(t.buildingPriceBarrack),
      buildingPriceTankBarrack(t.buildingPriceTankBarrack),
      buildingPriceStockScale(t.buildingPriceStockScale),
      buildingPriceWorkshop(t.buildingPriceWorkshop),
      priceFillIn(t.priceFillIn),
      queenBuildingPrices(t.queenBuildingPrices),
      probabilityGarbageWarehouse(t.probabilityGarbageWarehouse) {}

ManagerReqest* ColonyStock::Hub() const { return managerReqest.get(); }

std::string ColonyStock::FoodText(int food, int maxFood) {
  return "<sprite=\"MushroomIconBig\" index=0> " + Thousands(food) + "<voffset=0.22em><size=60%>/" +
         Thousands(maxFood);
}

std::string ColonyStock::ChitinText(int chitin, int maxChitin) {
  return "<sprite=\"ChitinIconBig\" index=0> " + std::to_string(chitin) + "<voffset=0.22em><size=60%>/" +
         std::to_string(maxChitin);
}

// --- food and chitin ------------------------------------------------------------

void ColonyStock::SetFood(int value) {
  // Stored as given: keeping the value within maxFood is up to the caller.
  food = value;
  UpdateInfo();
  Fire(foodAnimator, "Scaled");
}

void ColonyStock::SetMaxFood(int value) {
  maxFood = value;
  UpdateInfo();
}

void ColonyStock::SetChitin(int value) {
  chitin = value;
  UpdateInfoChitin();
  // The trigger is set only while the animator is active and enabled; the text above is refreshed
  // either way.
  if (eng::Animator* a = chitinAnimator.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Scaled");
}

void ColonyStock::SetMaxChitin(int value) {
  maxChitin = value;
  UpdateInfoChitin();
}

void ColonyStock::PlunderFood(int count) {
  // SetFood then sets "Scaled" on the same animator, so a plunder sets both triggers, this one
  // first.
  Fire(foodAnimator, "CantBePressed");
  SetFood(food - count);
}

void ColonyStock::PlunderCitin(int count) {
  Fire(chitinAnimator, "CantBePressed");
  SetChitin(chitin - count);
}

void ColonyStock::UpdateInfo() { foodText.Set(FoodText(food, maxFood)); }

void ColonyStock::UpdateInfoChitin() { chitinText.Set(ChitinText(chitin, maxChitin)); }

void ColonyStock::AntCountAddAnimator() { Fire(antCountAnimator, "Scaled"); }

void ColonyStock::AntCountLossAnimator() { Fire(antCountAnimator, "CantBePressed"); }

void ColonyStock::ShowFoodNeededCount(int needed) {
  foodNeededCountText.Set("<sprite=\"MushroomIconSmallWhite\" index=0> " + std::to_string(needed));
}

void ColonyStock::UpdateTilesToDigCount() {
  const ManagerReqest* hub = Hub();
  const std::size_t n = hub ? hub->diggingCell.size() : 0;
  tilesToDigCountText.Set("<sprite=\"DirtIconWhite\" index=0> " + std::to_string(n));
}

// --- warriors ---------------------------------------------------------------------

int ColonyStock::GetWarriorCount(AntSubType kind) const {
  if (kind == AntSubType::Tank) return tankCount_;
  if (kind == AntSubType::Attacker) return warriorCount_;
  eng::Log::Error(std::string("Invalid warrior AntSubType - ") + ToString(kind));
  return 0;
}

// With two barracks, going from 1 to 2 attackers locks the card (2 >= 2) and dropping back to 1
// unlocks it. The lock is worked out only here, so a change in the number of barracks shows at the
// next call; a change of 0 re-evaluates it without altering the count.
void ColonyStock::WarriorCount(int change, AntSubType kind) {
  const ManagerReqest* hub = Hub();
  int count, limit;
  if (kind == AntSubType::Tank) {
    tankCount_ += change;
    count = tankCount_;
    limit = hub ? static_cast<int>(hub->ListOfTankBarrack.size()) : 0;
  } else if (kind == AntSubType::Attacker) {
    warriorCount_ += change;
    count = warriorCount_;
    limit = hub ? static_cast<int>(hub->ListOfBarracks.size()) : 0;
  } else {
    // Other kinds have no count or card lock, so they are ignored without the error
    // GetWarriorCount logs.
    return;
  }
  BlockCardPanel(kind, count >= limit);
}

void ColonyStock::BlockCardPanel(AntSubType kind, bool blocked) {
  const ManagerReqest* hub = Hub();
  IShopManager* shop = hub ? hub->shopManager.get() : nullptr;
  if (!shop) return;
  for (ICardPanel* card : shop->Cards()) {
    if (!card || card->CardSubType() != kind) continue;
    if (blocked)
      card->BlockCard();
    else
      card->UnblockCard();
    // Colours are refreshed after the lock state has changed, and the search ends at the first
    // card of the kind.
    shop->SetColorCard();
    return;
  }
}

// --- route-end factors ----------------------------------------------------------------

namespace {
struct EndFactor {
  int below;  // total ants below this
  float worker, loader;
};
// Rows must stay in ascending order because the first match wins: 19 ants give a worker 0.04, 20
// give 0.05, and 150 or more fall through to kMany.
constexpr EndFactor kEndFactors[] = {{20, 0.04f, 0.05f}, {70, 0.05f, 0.06f}, {100, 0.06f, 0.07f},
                                     {150, 0.07f, 0.07f}};
const EndFactor& EndFactorFor(int total) {
  // Static because the function returns a reference to it.
  static constexpr EndFactor kMany{0, 0.08f, 0.08f};
  for (const EndFactor& f : kEndFactors)
    if (total < f.below) return f;
  return kMany;
}
}  // namespace

void ColonyStock::SetLastPointKoffWorker(int totalAnts) { lastpointkofWorker_ = EndFactorFor(totalAnts).worker; }

void ColonyStock::SetLastPointKoffLoader(int totalAnts) { lastpointkofLoader_ = EndFactorFor(totalAnts).loader; }

// --- prices -----------------------------------------------------------------------------

int ColonyStock::GetBuldingPrice(BuildingType kind) const {
  switch (kind) {
    case BuildingType::workshop: return buildingPriceWorkshop;
    case BuildingType::barracks: return buildingPriceBarrack;
    case BuildingType::tankBarrack: return buildingPriceTankBarrack;
    case BuildingType::stockScales: return buildingPriceStockScale;
    case BuildingType::stockFood: return buildingPriceStock;
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return buildingPriceQueenRoom;
    // Kinds without a price of their own cost 0.
    default: return 0;
  }
}

void ColonyStock::SetPricesDefault(AntSubType queen) {
  // A queen with no entry leaves both prices as they were; with duplicate entries the last one
  // wins.
  for (const QueenBuildingPrice& p : queenBuildingPrices)
    if (p.antSubType == queen) {
      buildingPriceQueenRoom = p.queenRoom;
      buildingPriceStock = p.stockFood;
    }
}

void ColonyStock::SetTutorialPrices() {
  buildingPriceBarrack = 4;
  buildingPriceQueenRoom = 10;
  buildingPriceStock = 4;
}

// Call after changing prices, since neither SetPricesDefault nor SetTutorialPrices refreshes the
// texts.
void ColonyStock::UpdateTextBuildingPrice() {
  buildingPriceQueenRoomEggsText.Set(std::to_string(buildingPriceQueenRoom));
  buildingPriceQueenRoomFoodEggsText.Set(std::to_string(buildingPriceQueenRoom));
  buildingPriceStockText.Set(std::to_string(buildingPriceStock));
  buildingPriceStockScaleText.Set(std::to_string(buildingPriceStockScale));
  buildingPriceBarrackText.Set(std::to_string(buildingPriceBarrack));
  buildingPriceTankBarrackText.Set(std::to_string(buildingPriceTankBarrack));
  buildingPriceWorkshopText.Set(std::to_string(buildingPriceWorkshop));
}

}  // namespace game
