// The grid manager's colony counters and prices: food and chitin with their
// head-up texts, warrior counts and the order queue's card locks, the
// route-end factors, room prices, and the underground enemies and eyes.
#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/services/Log.h"
#include "game/Common/AntEnums.h"
#include "game/Common/IRooms.h"
#include "game/Grid/CellManager.h"

namespace game {

namespace {

// Below 1000 a whole number; from 1000 on tenths of a thousand, truncated:
// 1999 is "1.9" and 12000 is "12". The "K" goes after the number.
std::string Thousands(int value) {
  // Negative amounts take this branch too, so they are printed whole whatever their size.
  if (value < 1000) return std::to_string(value);
  // The integer division drops the last two digits before any float is involved, so the text never
  // rounds up: 12345 becomes 123, then 12.3, shown as "12.3K".
  return eng::FloatToText(static_cast<float>(value / 100) / 10.0f) + "K";
}

// A reference that gives no animator drops the trigger, so callers need no check of their own.
void Fire(const eng::Ref<eng::Animator>& animator, const char* trigger) {
  if (eng::Animator* a = animator.get()) a->SetTrigger(trigger);
}

}  // namespace

// The offset and size tags open before the slash, so the slash and the maximum are drawn raised
// and smaller while the current amount keeps the full size.
std::string CellManager::FoodText(int food, int maxFood) {
  return "<sprite=\"MushroomIconBig\" index=0> " + Thousands(food) + "<voffset=0.22em><size=60%>/" +
         Thousands(maxFood);
}

// Chitin is printed in full, without the shortening food gets: 1500 stays "1500".
std::string CellManager::ChitinText(int chitin, int maxChitin) {
  return "<sprite=\"ChitinIconBig\" index=0> " + std::to_string(chitin) + "<voffset=0.22em><size=60%>/" +
         std::to_string(maxChitin);
}

// --- food and chitin ------------------------------------------------------------

void CellManager::SetFood(int value) {
  // The value is stored as given. Nothing here holds it between zero and maxFood, so any limit has
  // to be applied before the call.
  food = value;
  UpdateInfo();
  Fire(foodAnimator, "Scaled");
}

// Only the text follows a new maximum: no trigger is fired, and food already above the new limit
// is not cut.
void CellManager::SetMaxFood(int value) {
  maxFood = value;
  UpdateInfo();
}

void CellManager::SetChitin(int value) {
  chitin = value;
  UpdateInfoChitin();
  // Unlike the food animator, this one gets its trigger only while it is active and enabled; the
  // text above is updated either way.
  if (eng::Animator* a = chitinAnimator.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Scaled");
}

void CellManager::SetMaxChitin(int value) {
  maxChitin = value;
  UpdateInfoChitin();
}

// The loss goes through SetFood, so the text is redrawn and the animator receives two triggers in
// one call, CantBePressed first and then Scaled.
void CellManager::PlunderFood(int count) {
  Fire(foodAnimator, "CantBePressed");
  SetFood(food - count);
}

void CellManager::PlunderCitin(int count) {
  Fire(chitinAnimator, "CantBePressed");
  SetChitin(chitin - count);
}

void CellManager::UpdateInfo() { foodText.Set(FoodText(food, maxFood)); }

void CellManager::UpdateInfoChitin() { chitinText.Set(ChitinText(chitin, maxChitin)); }

void CellManager::AntCountAddAnimator() { Fire(antCountAnimator, "Scaled"); }

void CellManager::AntCountLossAnimator() { Fire(antCountAnimator, "CantBePressed"); }

void CellManager::UpdateFoodNeededCount() {
  int needed = 0;
  // Only orders on cells without a building count. An order on a cell where a building already
  // stands adds nothing.
  for (const Cell* c : matrix_)
    if (c && c->prescribed != BuildingType::none && c->building == BuildingType::none)
      needed += c->CheckBuildingFoodNeedsFood();
  foodNeededCountText.Set("<sprite=\"MushroomIconSmallWhite\" index=0> " + std::to_string(needed));
}

void CellManager::UpdateTilesToDigCount() {
  const ManagerReqest* hub = Hub();
  // Without a hub the text shows 0 instead of keeping its last number.
  const std::size_t n = hub ? hub->diggingCell.size() : 0;
  tilesToDigCountText.Set("<sprite=\"DirtIconWhite\" index=0> " + std::to_string(n));
}

void CellManager::UpdateHomebuttonSprite() {
  const ILevelSave* s = save.get();
  if (!s) return;
  // World values count from 1 and the sprites from 0, so world 1 takes entry 0. With three
  // sprites, worlds 1 to 3 change the image, while 0 or 4 leave it alone.
  const int w = static_cast<int>(s->WorldName());
  if (w >= 1 && w <= static_cast<int>(homeButtonSprites.size()))
    if (eng::ui::Image* image = homeButtonImage.get()) image->sprite = homeButtonSprites[static_cast<std::size_t>(w - 1)];
}

void CellManager::TurnOnEnemyPanel() {
  if (eng::GameObject* p = enemyPanel.get()) p->SetActive(true);
}

// --- warriors ---------------------------------------------------------------------

int CellManager::GetWarriorCount(AntSubType kind) const {
  if (kind == AntSubType::Tank) return tankCount_;
  if (kind == AntSubType::Attacker) return warriorCount_;
  eng::Log::Error(std::string("Invalid warrior AntSubType - ") + ToString(kind));
  return 0;
}

// Adds a change, which may be negative, and then decides the card lock again from the new count. A
// change of 0 therefore only refreshes the lock, which is useful after the number of barracks has
// changed. One room allows one warrior: with three barracks the card locks at the third attacker
// and opens again at two. With no rooms, or no hub, the limit is 0 and a count of 0 already locks
// it.
void CellManager::WarriorCount(int change, AntSubType kind) {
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
    // Other kinds have to leave here, because count and limit were given no value for them.
    return;
  }
  BlockCardPanel(kind, count >= limit);
}

void CellManager::BlockCardPanel(AntSubType kind, bool blocked) {
  IShopManager* shop = shopManager.get();
  if (!shop) return;
  for (ICardPanel* card : shop->Cards()) {
    // The search ends at the first card of the kind; further cards of that kind would keep their
    // state. The card colours are refreshed only when a card was found.
    if (!card || card->CardSubType() != kind) continue;
    if (blocked)
      card->BlockCard();
    else
      card->UnblockCard();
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
// The rows must stay sorted by rising bound, since the first one above the total wins. A total of
// 19 gives 0.04 and 0.05, while 20 already falls into the second row.
constexpr EndFactor kEndFactors[] = {{20, 0.04f, 0.05f}, {70, 0.05f, 0.06f}, {100, 0.06f, 0.07f},
                                     {150, 0.07f, 0.07f}};
const EndFactor& EndFactorFor(int total) {
  // Used from 150 ants on. Its bound of 0 is not compared with anything.
  static constexpr EndFactor kMany{0, 0.08f, 0.08f};
  for (const EndFactor& f : kEndFactors)
    if (total < f.below) return f;
  return kMany;
}
}  // namespace

// Worker and loader factors are stored by separate calls, so a new ant total reaches both only
// when both setters run.
void CellManager::SetLastPointKoffWorker(int totalAnts) { lastpointkofWorker_ = EndFactorFor(totalAnts).worker; }

void CellManager::SetLastPointKoffLoader(int totalAnts) { lastpointkofLoader_ = EndFactorFor(totalAnts).loader; }

// --- prices -----------------------------------------------------------------------------

int CellManager::GetBuldingPrice(BuildingType kind) const {
  switch (kind) {
    case BuildingType::workshop: return buildingPriceWorkshop;
    case BuildingType::barracks: return buildingPriceBarrack;
    case BuildingType::tankBarrack: return buildingPriceTankBarrack;
    case BuildingType::stockScales: return buildingPriceStockScale;
    case BuildingType::stockFood: return buildingPriceStock;
    // Both kinds of queen room share one price, and kinds not listed here cost 0.
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return buildingPriceQueenRoom;
    default: return 0;
  }
}

void CellManager::SetPricesDefault(AntSubType queen) {
  // A queen without an entry leaves the prices as they were. If a kind were listed twice, the
  // later entry would win, as the loop does not stop at a match.
  for (const QueenBuildingPrice& p : queenBuildingPrices)
    if (p.antSubType == queen) {
      buildingPriceQueenRoom = p.queenRoom;
      buildingPriceStock = p.stockFood;
    }
}

// Replaces three prices and leaves the others. The texts on the buttons change only when
// UpdateTextBuildingPrice runs afterwards.
void CellManager::SetTutorialPrices() {
  buildingPriceBarrack = 4;
  buildingPriceQueenRoom = 10;
  buildingPriceStock = 4;
}

void CellManager::UpdateTextBuildingPrice() {
  buildingPriceQueenRoomEggsText.Set(std::to_string(buildingPriceQueenRoom));
  buildingPriceQueenRoomFoodEggsText.Set(std::to_string(buildingPriceQueenRoom));
  buildingPriceStockText.Set(std::to_string(buildingPriceStock));
  buildingPriceStockScaleText.Set(std::to_string(buildingPriceStockScale));
  buildingPriceBarrackText.Set(std::to_string(buildingPriceBarrack));
  buildingPriceTankBarrackText.Set(std::to_string(buildingPriceTankBarrack));
  buildingPriceWorkshopText.Set(std::to_string(buildingPriceWorkshop));
}

int CellManager::TotalBuildingPrice() const {
  int total = 0;
  for (const Cell* c : matrix_)
    if (c) total += c->CheckBuildingHealseRequest() + priceFillIn - c->soilAmount;
  return total;
}

bool CellManager::CheckIsPossibleToBuild(int x, int y, BuildingType kind) const {
  const Cell* c = CellAt({x, y});
  if (!c) return false;
  switch (c->prescribed) {
    case BuildingType::none:
    case BuildingType::digCell:
    case BuildingType::dripCell: return true;
    default:
      // Of the remaining orders only an equal one passes, and only for these two kinds: a workshop
      // may join a workshop order, but barracks may not join a barracks order.
      return c->prescribed == kind && (kind == BuildingType::workshop || kind == BuildingType::tankBarrack);
  }
}

// --- priority rooms ------------------------------------------------------------------------

namespace {
template <class Slot>
void ReplanLodgers(const CellManager& cm, BuildingType kind, Slot slot) {
  for (int x = 0; x < cm.widthAndHeight.x; ++x)
    for (int y = 0; y < cm.widthAndHeight.y; ++y) {
      const Cell* c = cm.CellAt({x, y});
      if (!c || c->building != kind) continue;
      // The cast also gives null for an empty slot, so cells without a room object are skipped by
      // the check below.
      auto* room = dynamic_cast<IWarriorRoom*>(slot(*c));
      if (!room || room->IsPrioritised()) continue;
      if (IWarriorLodger* w = room->Lodger()) w->CheckWayIfRoomNotPriorety();
    }
}
}  // namespace

void CellManager::CheckTankPrioretyRooms() {
  ReplanLodgers(*this, BuildingType::tankBarrack, [](const Cell& c) { return c.tankBarrack.get(); });
}

void CellManager::CheckAttacerPrioretyRooms() {
  ReplanLodgers(*this, BuildingType::barracks, [](const Cell& c) { return c.barracks.get(); });
}

// --- underground enemies and eyes ------------------------------------------------------------

void CellManager::AddEnemyToList(const Link<ITunnelWalker>& enemy) {
  if (!enemy) return;
  // A walker already listed is not added again, so repeated calls are harmless.
  if (std::find(enemyList.begin(), enemyList.end(), enemy) == enemyList.end()) enemyList.push_back(enemy);
}

void CellManager::AddDungeonEnemy(eng::Vector3 position) {
  const IDungeonGenerator* g = dungeonGenerator.get();
  if (g && g->DungenEnemy()) eng::Instantiate(g->DungenEnemy(), position);
}

void CellManager::AddDungeonEye(eng::Vector3 position, CellIndex index) {
  const IDungeonGenerator* g = dungeonGenerator.get();
  if (!g || !g->DungeonEye()) return;
  eng::GameObject* go = eng::Instantiate(g->DungeonEye(), position);
  SpiderEyes* eyes = go ? go->GetComponent<SpiderEyes>() : nullptr;
  if (!eyes) {
    eng::Log::Error("CellManager: the spider eyes template carries no SpiderEyes");
    return;
  }
  // CheckEyes finds the eyes by this index, so it has to be set for each new pair.
  eyes->position = index;
  eyesList.emplace_back(eyes);
}

void CellManager::CheckEyes(CellIndex index) {
  // Walks backwards because erasing moves later entries down: removing entry 2 of 4 shifts entry 3
  // into its place, and that one was already visited. Entries whose eyes no longer exist pass the
  // test below and are erased as well.
  for (std::size_t i = eyesList.size(); i-- > 0;) {
    SpiderEyes* eyes = eyesList[i].get();
    if (eyes && eyes->position != index) continue;
    if (eyes) eng::Destroy(eyes->gameObject());
    eyesList.erase(eyesList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CellManager::ShowEye() {
  for (const auto& e : eyesList)
    if (SpiderEyes* eyes = e.get()) eyes->UpdateTimer();
}

}  // namespace game
