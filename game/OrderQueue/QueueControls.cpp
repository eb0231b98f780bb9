/*
 * Turns presses and drags into changes of the order queue. AntButtonManager sends orders to
 * ShopManager, at once on a press and then on a timer while held. DragOnDropShop moves the card
 * under the pointer, translates its offset into slot coordinates and asks ShopDragManager for the
 * nearest slot, first for the highlight and on release for the merge or move. Only card data and
 * counts pass between slots; the dragged card itself returns to its own slot.
 */
#include "game/OrderQueue/QueueControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/Manager/ColonyStock.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Sound/SFXManager.h"

namespace game {

namespace {
// A merge fills a slot to 4, whatever an order may put in it.
constexpr int kMerged = 4;

// Silent when there is no shop or the shop has no sound manager, so callers need not check either.
void Play(const ShopManager* shop, const char* sound) {
  if (SFXManager* s = shop ? shop->Sound() : nullptr) s->PlaySound2D(sound);
}
}  // namespace

// --- shop card buttons -----------------------------------------------------------------------------

void AntButtonManager::Order(bool first) {
  ShopManager* shop = shopManager.get();
  CardInGamePanels* c = card.get();
  if (!shop || !c) return;
  // The order is tried first; the checks below only choose which warning explains a refusal.
  if (shop->OnShopAntButtonClick(*c)) {
    triggers.push_back("Pressed");
    return;
  }
  std::string warning = noAvailableSlotsWarning;
  // Only the press itself looks for the exact cause and plays the error sound. Repeats while held
  // show the general warning, so the sound does not return at every cooldown.
  if (first) {
    const ManagerReqest* hub = shop->managerReqest.get();
    const ColonyStock* stock = hub ? hub->stock.get() : nullptr;
    const AntSubType kind = c->cardData.antSubType;
    // Each building counts as room for one ant, and full means equal: 3 attackers with 3 barracks
    // is full, and so is 0 with 0.
    auto full = [&](int count, std::size_t rooms) { return count == static_cast<int>(rooms); };
    if (hub && stock && kind == AntSubType::Attacker && full(stock->GetWarriorCount(kind), hub->ListOfBarracks.size())) {
      Play(shop, "Shake Error Button");
      warning = buildMoreBarracksWarning;
    } else if (hub && stock && kind == AntSubType::Tank &&
               full(stock->GetWarriorCount(kind), hub->ListOfTankBarrack.size())) {
      Play(shop, "Shake Error Button");
      warning = buildMoreBarracksWarning;
    } else if (hub && ((kind == AntSubType::Defender && hub->defenderCount == hub->defenderMaxLimit) ||
                       (kind == AntSubType::Bodyguard && hub->bodyguardCount == hub->bodyguardMaxLimit))) {
      Play(shop, "Shake Error Button");
      warning = upgradeThisAntWarning;
    }
  }
  c->ShowHint(warning);
  triggers.push_back("CantBePressed");
}

void AntButtonManager::TriggerDown() {
  // With the defaults, a held card orders at 0, then after about 0.5 s, then about every 0.15 s.
  timer = timeToPress;
  Order(true);
  press = true;
}

void AntButtonManager::TriggerUp() {
  press = false;
  triggers.push_back("Selected");
}

void AntButtonManager::ClickCloseCart() {
  Play(shopManager.get(), "Shake Error Button");
  if (CardInGamePanels* c = card.get()) c->ShowHint(buildMoreBarracksWarning);
  triggers.push_back("CantBePressed");
}

void AntButtonManager::Update() {
  if (!press) return;
  // Real time: holding orders at the same pace paused or sped up.
  timer -= eng::Time::unscaledDeltaTime();
  if (timer >= 0) return;
  Order(false);
  // The timer is restarted, not topped up, so a long frame yields one order and its overshoot is
  // dropped.
  timer = pressCooldown;
}

// --- dropping slot cards ---------------------------------------------------------------------------

int ShopDragManager::NearestSlot(float x, float y, int index) const {
  int best = -1;
  // Starting from the limit makes it part of the same strict comparison: a slot at exactly
  // minDistanceToMagnet is not chosen.
  float bestDistance = minDistanceToMagnet;
  for (std::size_t i = 0; i < antSlotManagers.size() && i < antSlotManagerRectTransform.size(); ++i) {
    const AntSlotManager* s = antSlotManagers[i].get();
    const eng::ui::RectTransform* rt = antSlotManagerRectTransform[i].get();
    if (static_cast<int>(i) == index || !s || !s->isSlotOpen || !rt) continue;
    const eng::Vector2 p = rt->anchoredPosition();
    const float d = std::hypot(p.x - x, p.y - y);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void ShopDragManager::CheckCollision(float x, float y, int index) {
  const int target = NearestSlot(x, y, index);
  if (target >= 0) ChecheSlot(target, index);
}

void ShopDragManager::ShiftTop(float x, float y, int index) {
  const int target = NearestSlot(x, y, index);
  // The whole list is rebuilt on each drag step, so at most one highlight is up and the previous
  // one needs no separate clearing.
  shiftTop.assign(antSlotManagers.size(), false);
  if (target >= 0) shiftTop[static_cast<std::size_t>(target)] = true;
}

void ShopDragManager::OffShiftTop() { shiftTop.assign(antSlotManagers.size(), false); }

void ShopDragManager::ChecheSlot(int targetID, int touchID) {
  ShopManager* shop = shopManager.get();
  const int n = static_cast<int>(antSlotManagers.size());
  if (!shop || targetID < 0 || touchID < 0 || targetID >= n || touchID >= n || targetID == touchID) return;
  auto slot = [&](int i) { return antSlotManagers[static_cast<std::size_t>(i)].get(); };
  AntSlotManager* dragged = slot(touchID);
  AntSlotManager* target = slot(targetID);
  if (!dragged || !target || dragged->antsInSlotCount() <= 0 || !dragged->card || !target->card) return;
  auto kindOf = [&](const AntSlotManager* s) { return s->card->cardData.antSubType; };
  const int d = dragged->antsInSlotCount(), t = target->antsInSlotCount();
  // A slot already holding 4 cannot merge, so a drop onto or from it becomes a move even between
  // equal kinds.
  if (kindOf(dragged) == kindOf(target) && d <= 3 && t >= 1 && t <= 3) {
    const int sum = d + t;
    // For example, 1 dragged onto 2 gives 3 and empties the dragged slot, while 3 onto 3 gives 4
    // and leaves 2 behind.
    if (sum <= kMerged) {
      target->setAntsInSlotCount(sum);
      dragged->setAntsInSlotCount(0);
      // Needed in this branch alone, because only here does a slot become empty and may leave a
      // hole among the filled ones.
      shop->MoveSlotsDataToBegin();
      shop->UpdateProgressBar();
    } else {
      target->setAntsInSlotCount(kMerged);
      dragged->setAntsInSlotCount(sum - kMerged);
    }
    shop->SetColorCard();
    return;
  }
  // A move: onto an empty slot means to the end of the filled run.
  if (target->antsInSlotCount() <= 0) {
    // Finds the last filled slot up to the target. With slots 0 to 2 filled, dropping slot 0 on
    // slot 5 moves it to 2; dropping slot 2 there changes nothing.
    int last = 0;
    for (int i = 1; i <= targetID; ++i)
      if (slot(i) && slot(i)->antsInSlotCount() > 0) last = i;
    targetID = last;
  }
  int at = touchID;
  // Swapping neighbours step by step keeps the other slots in order: moving 0 to 2 turns A B C D
  // into B C A D, with two "ShiftLeft" triggers.
  while (at != targetID) {
    const int next = at < targetID ? at + 1 : at - 1;
    AntSlotManager* a = slot(at);
    AntSlotManager* b = slot(next);
    // Both cards are copied before either is overwritten; references would lose one of them.
    const AntCard ca = a->card->cardData, cb = b->card->cardData;
    const int na = a->antsInSlotCount(), nb = b->antsInSlotCount();
    a->card->SetCardData(cb);
    a->setAntsInSlotCount(nb);
    b->card->SetCardData(ca);
    b->setAntsInSlotCount(na);
    shop->triggers.push_back(next > at ? "ShiftLeft" : "ShiftRight");
    at = next;
  }
  shop->UpdateProgressBar();
  shop->SetColorCard();
}

// --- the dragged card -----------------------------------------------------------------------------

bool DragOnDropShop::Draggable() const {
  const AntSlotManager* s = antSlotManager.get();
  return s && s->isSlotOpen && s->antsInSlotCount() > 0;
}

eng::Vector2 DragOnDropShop::AmongSlots(eng::Vector2 p) const {
  const eng::ui::RectTransform* slot = slotRect.get();
  // A card's position is relative to its slot, while slots are placed within the queue panel. A
  // card pulled 60 to the right from a slot at x = -215 is compared as x = -155.
  return slot ? slot->anchoredPosition() + p - slotPosition : p;
}

// Undoes the visible effects of a drag and can be called repeatedly. The position is restored only
// once a resting place is known.
void DragOnDropShop::Rest() {
  if (ShopDragManager* m = shopDragManager.get()) m->OffShiftTop();
  if (eng::GameObject* c = container.get()) c->transform()->setLocalScale({1, 1, 1});
  if (eng::ui::RectTransform* rt = rectTransform.get(); rt && hasSlotPosition) rt->setAnchoredPosition(slotPosition);
}

void DragOnDropShop::OnBeginDrag(eng::ui::PointerEventData&) {
  eng::ui::RectTransform* rt = rectTransform.get();
  if (!rt || !Draggable()) return;
  // Recorded only the first time, so a later drag cannot take a displaced position for the resting
  // place.
  if (!hasSlotPosition) {
    slotPosition = rt->anchoredPosition();
    hasSlotPosition = true;
  }
  const AntSlotManager* s = antSlotManager.get();
  Play(s ? s->shopManager.get() : nullptr, "Card Pickup");
  if (eng::GameObject* c = container.get()) c->transform()->setLocalScale({scaleFactor, scaleFactor, 0});
  if (eng::GameObject* b = cancleButton.get()) b->SetActive(false);
}

void DragOnDropShop::OnDrag(eng::ui::PointerEventData& e) {
  eng::ui::RectTransform* rt = rectTransform.get();
  if (!rt) return;
  // The slot can empty or close while its card is held; the card then goes back instead of
  // following the pointer.
  if (!Draggable()) {
    Rest();
  } else {
    eng::Vector2 p = rt->anchoredPosition();
    // The delta is divided by the canvas scale to get canvas units: 10 pixels at scale 2 move the
    // card by 5. In both ranges x is the minimum and y the maximum, whatever the names suggest.
    p.x = std::clamp(p.x + e.delta.x / canvasScale, positionMaxMinX.x, positionMaxMinX.y);
    p.y = std::clamp(p.y + e.delta.y / canvasScale, positionMaxMinY.x, positionMaxMinY.y);
    rt->setAnchoredPosition(p);
    const eng::Vector2 at = AmongSlots(p);
    if (ShopDragManager* m = shopDragManager.get()) m->ShiftTop(at.x, at.y, antSlotManager->slotIndex);
  }
  gameObject()->transform()->SetSiblingIndex(100);
}

void DragOnDropShop::OnEndDrag(eng::ui::PointerEventData&) {
  eng::ui::RectTransform* rt = rectTransform.get();
  if (ShopDragManager* m = shopDragManager.get()) m->OffShiftTop();
  if (eng::GameObject* c = container.get()) c->transform()->setLocalScale({1, 1, 1});
  const AntSlotManager* s = antSlotManager.get();
  Play(s ? s->shopManager.get() : nullptr, "Card Deal Flip");
  if (rt && Draggable()) {
    if (eng::GameObject* b = cancleButton.get()) b->SetActive(true);
    // The drop point has to be read before Rest below puts the card back, or each drop would be
    // measured from the card's own slot.
    const eng::Vector2 at = AmongSlots(rt->anchoredPosition());
    if (ShopDragManager* m = shopDragManager.get()) m->CheckCollision(at.x, at.y, s->slotIndex);
  }
  Rest();
}

void DragOnDropShop::OnDisable() {
  // A card hidden in mid-drag is put back here, so it does not reappear enlarged or out of place.
  if (hasSlotPosition) Rest();
}

}  // namespace game
