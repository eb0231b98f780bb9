/*
 * Runs the ant order queue from shop card to egg. An order joins a slot through AddAntToSlots,
 * food arrives through SendFoodToShop, and TryToCreateAnts pays for the ant at the head and hands
 * its caste to the queen. Prices live in antPrices, which InitAntPrice has to fill before
 * SetAntPrice or LoadRecord can store anything in it. The slot counts, antsQueued,
 * currentFoodCount and foodRequested describe one queue between them, so code that changes one has
 * to adjust the others, and MoveSlotsDataToBegin closes the gap when a slot runs empty. Saving
 * writes this state by position, and AfterLoad reprices the queue once it is restored.
 */
#include "game/OrderQueue/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/AntCards/CardData.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntBase.h"
#include "game/Common/IHatchling.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RecordRead.h"
#include "game/Common/RangeCheck.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ColonyStock.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

// A merge by drag may fill a slot to 4 whatever maxAntsCountInSlot is.
constexpr int kMostInSlot = 4;
// A queen card's hatching speed never stops the eggs hatching.
constexpr float kSlowestHatching = 0.05f;

// Default and the queens have no price entry, so they get no shop card and no template through
// AntIfEnum.
bool Priced(AntSubType k) { return k != AntSubType::Default && !ManagerReqest::IsQueenSubType(k); }

// With 6 food in and a price of 10 this reads 6/10, followed by the icon tag.
std::string MushroomText(int have, int need) {
  return std::to_string(have) + "/" + std::to_string(need) + " <sprite=\"MushroomIcon\" index=0>";
}

// A text that is not linked is skipped, so callers need not check their displays.
void SetText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
  if (eng::ui::Text* text = t.get()) text->setText(s);
}

}  // namespace

// --- slots ------------------------------------------------------------------------------------

void AntSlotManager::setAntsInSlotCount(int n) {
  antsInSlotCount_ = n;
  if (CardInGamePanels* c = card.get()) {
    c->SetAntCount(n);
    c->gameObject()->SetActive(n > 0);
  }
}

// Changes the flag and the looks but leaves the ants in place; SetSlotsOpen takes them out of a
// slot it closes.
void AntSlotManager::SetOpen(bool open) {
  isSlotOpen = open;
  if (eng::ui::Image* f = frame.get()) f->color = open ? activeFrame : inactiveFrame;
  if (eng::GameObject* b = blocked.get()) b->SetActive(!open);
}

void AntSlotManager::TriggerDownDelete() {
  // A zero timer makes the first Update with any elapsed time delete at once, without waiting out
  // pressCooldown.
  timer = 0;
  pressDelete = true;
}

void AntSlotManager::ClickCloseSlot() {
  if (const ShopManager* shop = shopManager.get())
    if (SFXManager* s = shop->Sound()) s->PlaySound2D("Shake Error Button");
  if (CardInGamePanels* c = card.get()) c->ShowHint("Build more queen rooms to open this slot");
}

void AntSlotManager::Update() {
  if (!pressDelete) return;
  // Real time: a held delete works the same paused or sped up.
  timer -= eng::Time::unscaledDeltaTime();
  // The timer restarts from the full cooldown instead of carrying the overshoot, so a slow frame
  // deletes one ant, not several. At the default 0.2 a held button removes at most five a second.
  if (timer >= 0) return;
  timer = pressCooldown;
  if (ShopManager* shop = shopManager.get()) shop->OnShopAntDelClick(slotIndex);
}

// --- set-up -------------------------------------------------------------------------------------

void ShopManager::Init() {
  // Entries must exist first: SetAntPrice looks for a matching entry and adds none.
  InitAntPrice();
  const ManagerReqest* hub = managerReqest.get();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    CardInGamePanels* c = cards[i].get();
    if (!c) continue;
    // Shop card i mirrors deck card i. A queen, or a position past the end of the deck, leaves its
    // shop card hidden, and AddCard later treats a hidden card as free.
    const bool shown = hub && i < hub->deck.cards.size() && Priced(hub->deck.cards[i].antSubType);
    if (shown) c->SetCardData(hub->deck.cards[i]);
    c->gameObject()->SetActive(shown);
  }
  // Null makes both updates look for the queen in the deck. They set coefficients on the hub and
  // reprice nothing themselves.
  UpdateHatchingSpeed(nullptr);
  UpdateQueenDiscount(nullptr);
  if (AntCountersPanel* counters = antCountersPanel.get()) counters->SetZeroLines();
}

void ShopManager::InitAntPrice() {
  // A second call keeps the prices already stored, which lets both Init and LoadRecord call this
  // in either order.
  if (!antPrices.empty()) return;
  for (int k = 0; k <= kAntSubTypeLast; ++k)
    if (Priced(static_cast<AntSubType>(k))) antPrices.emplace_back(static_cast<AntSubType>(k), 0);
}

void ShopManager::AddCard(const AntCard& card) {
  // The first free shop card shows the new deck card.
  for (auto& ref : cards)
    if (CardInGamePanels* c = ref.get(); c && !c->gameObject()->activeSelf() && Priced(card.antSubType)) {
      // The data goes in before UpdateAllPrice runs below, since the price is worked out from the
      // card's own data.
      c->SetCardData(card);
      c->gameObject()->SetActive(true);
      break;
    }
  // Runs even when no card was free or the new card is a queen, so the prices and the food need
  // are refreshed either way.
  UpdateAllPrice();
}

// Replaces the data on the shop cards of this caste. Cards already in the slots keep theirs, but
// the queued ants are charged the new price, because prices are looked up by caste.
void ShopManager::AddRarety(const AntCard& card) {
  for (auto& ref : cards)
    if (CardInGamePanels* c = ref.get(); c && c->cardData.antSubType == card.antSubType) c->SetCardData(card);
  UpdateAllPrice();
}

// Unlinked cards are left out, so a position in this list may differ from the one in cards. The
// pointers are borrowed, not owned.
std::vector<ICardPanel*> ShopManager::Cards() {
  std::vector<ICardPanel*> out;
  for (auto& ref : cards)
    if (CardInGamePanels* c = ref.get()) out.push_back(c);
  return out;
}

// --- prices ------------------------------------------------------------------------------------

void ShopManager::UpdateAllPrice() {
  // Each shop card's base price comes from the card table by rarity and workshop level;
  // SetAntPrice then applies the queen's discount and the perks.
  const CardDataTable& data = CardDataTable::Current();
  for (auto& ref : cards) {
    CardInGamePanels* c = ref.get();
    if (!c || !Priced(c->cardData.antSubType)) continue;
    SetAntPrice(*c, GetWorkshopStatWithRarity(data, c->cardData, c->workshopLevel, AntSkills::Price));
  }
  // Queued ants are charged the current price, so a price change alters the food still needed.
  // This can also hatch the head if its new price is already covered.
  RestorePrice();
  UpdateProgressBar();
}

void ShopManager::SetAntPrice(CardInGamePanels& card, int val) {
  // The order counts: the discount is cut down to a whole number first, then each perk rounds its
  // own result.
  const float factor = ReturnQueenDiscountByCast(card.cardData);
  // Single precision throughout: a 0.7 discount on 10 is 7, not 6.
  int price = static_cast<int>(factor * static_cast<float>(val));
  const ManagerReqest* hub = managerReqest.get();
  const IUsePerk* perks = hub ? hub->services.usePerk.get() : nullptr;
  // Halves round to the even number in the default rounding mode: a price of 10 becomes 12.5 and
  // then 12.
  if (perks && perks->CheckPerkInSlot(PerkEnum::GoldenEggs))
    price = static_cast<int>(std::nearbyint(static_cast<float>(price) * 1.25f));
  // Works on the result of the step above: with both perks 10 goes to 12 and then back to 10.
  if (perks && perks->CheckPerkInSlot(PerkEnum::Kindergarten))
    price = static_cast<int>(std::nearbyint(static_cast<float>(price) / 1.2f));
  for (AntPrice& p : antPrices)
    if (p.antSubType == card.cardData.antSubType) {
      p.price = price;
      break;
    }
  card.SetPriceTextFood(price);
}

// A caste without an entry costs 0, and TryToCreateAnts would hatch it with no food at all.
int ShopManager::GetAntPrice(AntSubType kind) const {
  for (const AntPrice& p : antPrices)
    if (p.antSubType == kind) return p.price;
  return 0;
}

// Returns the factor the price is multiplied by, so 1 means full price. The first cast that has a
// rule decides; Queen and Default only pass on to the next one in the list.
float ShopManager::ReturnQueenDiscountByCast(const AntCard& card) const {
  const AntCardData* d = CardDataTable::Current().GetAntCardData(card);
  const ManagerReqest* hub = managerReqest.get();
  if (!d) return 1;
  for (AntCast c : d->casts) {
    switch (c) {
      case AntCast::Warrior: return hub ? hub->warriorQueenDiscountCoef : 1.0f;
      case AntCast::Builder: return hub ? hub->builderQueenDiscountCoef : 1.0f;
      case AntCast::Scout:
      case AntCast::Loader:
      case AntCast::Guardian: return 1;
      case AntCast::Queen:
      case AntCast::Default: break;
    }
  }
  return 1;
}

// A given card wins over the deck. Otherwise the first queen in the deck is copied into holder,
// and the result points there, so holder has to outlive its use.
const AntCard* ShopManager::DeckQueenCard(const AntCard* given, AntCard& holder) const {
  if (given) return given;
  const ManagerReqest* hub = managerReqest.get();
  if (!hub) return nullptr;
  for (const AntCard& c : hub->deck.cards)
    if (ManagerReqest::IsQueenSubType(c.antSubType)) {
      holder = c;
      return &holder;
    }
  return nullptr;
}

// The queen has no shop card to take a level from, so her stats are read at the level of the first
// shop card, or at 0 without one.
int ShopManager::FirstCardLevel() const {
  const CardInGamePanels* c = cards.empty() ? nullptr : cards.front().get();
  return c ? c->workshopLevel : 0;
}

// The stat is a percentage: 80 gives a factor of 0.8. Prices already stored do not move until
// UpdateAllPrice runs, so a caller that changes the queen has to reprice afterwards.
void ShopManager::UpdateQueenDiscount(const AntCard* queenCard) {
  AntCard holder;
  const AntCard* queen = DeckQueenCard(queenCard, holder);
  ManagerReqest* hub = managerReqest.get();
  if (!queen || !hub) return;
  const float stat = static_cast<float>(
      GetWorkshopStatWithRarity(CardDataTable::Current(), *queen, FirstCardLevel(), AntSkills::PriceСaste));
  // Each of these two queens sets one coefficient; with another queen both keep their earlier
  // values.
  if (queen->antSubType == AntSubType::QueenOfFields) hub->builderQueenDiscountCoef = stat / 100.0f;
  if (queen->antSubType == AntSubType::SkirmishQueen) hub->warriorQueenDiscountCoef = stat / 100.0f;
}

// The factor falls as the speed rises: 100 gives 1, 130 gives 0.7, and 200 would give 0 and is
// held at 0.05. Unlike the discount, this applies to whichever queen is found.
void ShopManager::UpdateHatchingSpeed(const AntCard* queenCard) {
  AntCard holder;
  const AntCard* queen = DeckQueenCard(queenCard, holder);
  ManagerReqest* hub = managerReqest.get();
  if (!queen || !hub) return;
  const float stat = static_cast<float>(
      GetWorkshopStatWithRarity(CardDataTable::Current(), *queen, FirstCardLevel(), AntSkills::HatchingSpeed));
  // A speed of 200 % or more would stop the eggs: the factor stays positive.
  hub->eggsHetchingSpeedKoff = std::max(kSlowestHatching, 1.0f - (stat / 100.0f - 1.0f));
}

// Rebuilds the need from the slots instead of adjusting it. Three ants at 10 and two at 15 with 12
// food in give 60 - 12 = 48. If the head then hatches, 10 leaves both the sum and the food, so 48
// still holds.
void ShopManager::RestorePrice() {
  int need = 0;
  for (int i = 0; i < static_cast<int>(slotCarts.size()); ++i) need += SlotPrice(i);
  foodRequested = need - currentFoodCount;
  TryToCreateAnts();
  UpdateProgressBar();
  UpdateAntsAndFoodInQueueCountText();
}

// Sets the level alone; the price that depends on it follows at the next UpdateAllPrice.
void ShopManager::SetLevel(AntSubType kind, int level) {
  for (auto& ref : cards)
    if (CardInGamePanels* c = ref.get(); c && c->cardData.antSubType == kind) c->SetLevel(level);
}

// The caller must pass an index inside slotCarts. An empty slot, or one without a card, adds
// nothing to the need.
int ShopManager::SlotPrice(int slot) const {
  const AntSlotManager* s = slotCarts[static_cast<std::size_t>(slot)].get();
  if (!s || s->antsInSlotCount() <= 0 || !s->card) return 0;
  return s->antsInSlotCount() * GetAntPrice(s->card->cardData.antSubType);
}

// --- ordering ----------------------------------------------------------------------------------

bool ShopManager::HasRoomFor(AntSubType kind) const {
  // With no hub there are no limits to check and the order passes. With a hub but no stock,
  // Attacker and Tank are refused, since their count cannot be read.
  const ManagerReqest* hub = managerReqest.get();
  if (!hub) return true;
  const ColonyStock* stock = hub->stock.get();
  switch (kind) {
    case AntSubType::Attacker:
      return stock && stock->GetWarriorCount(kind) < static_cast<int>(hub->ListOfBarracks.size());
    case AntSubType::Tank:
      return stock && stock->GetWarriorCount(kind) < static_cast<int>(hub->ListOfTankBarrack.size());
    case AntSubType::Defender: return hub->defenderCount < hub->defenderMaxLimit;
    case AntSubType::Bodyguard: return hub->bodyguardCount < hub->bodyguardMaxLimit;
    default: return true;
  }
}

// The caste limit is tested here and not in AddAntToSlots, so code that calls the latter directly
// skips it. A full caste is refused without a sound, a full queue with one.
bool ShopManager::OnShopAntButtonClick(const CardInGamePanels& card) {
  if (!HasRoomFor(card.cardData.antSubType)) return false;
  if (AddAntToSlots(card)) {
    PlaySound("Card Deal Flip");
    return true;
  }
  PlaySound("Shake Error Button");
  return false;
}

bool ShopManager::SlotEmpty(int i) const {
  // Positions outside the row count as empty, which lets callers ask about the slot after the
  // last.
  if (i < 0 || i >= static_cast<int>(slotCarts.size())) return true;
  const AntSlotManager* s = slotCarts[static_cast<std::size_t>(i)].get();
  return !s || s->antsInSlotCount() <= 0;
}

// Takes the first open slot that fits and changes nothing when none does.
bool ShopManager::AddAntToSlots(const CardInGamePanels& card) {
  const AntSubType kind = card.cardData.antSubType;
  const int n = static_cast<int>(slotCarts.size());
  for (int i = 0; i < n; ++i) {
    AntSlotManager* s = slotCarts[static_cast<std::size_t>(i)].get();
    if (!s || !s->isSlotOpen) continue;
    const int count = s->antsInSlotCount();
    // Only the last slot of the run may grow, which keeps the hatching order. With two Builders in
    // slot 0 and a Tank in slot 1, another Builder starts slot 2 rather than joining slot 0 ahead
    // of the Tank.
    const bool tail = i == n - 1 || SlotEmpty(i + 1);
    const bool fits =
        count <= 0 || (count < maxAntsCountInSlot && tail && s->card && s->card->cardData.antSubType == kind);
    if (!fits) continue;
    if (CardInGamePanels* c = s->card.get()) c->SetCardData(card.cardData);
    s->setAntsInSlotCount(count + 1);
    // The need is raised before CheckReqest, so foodRequest() already includes this ant while the
    // queen checks.
    foodRequested += GetAntPrice(kind);
    if (ManagerReqest* hub = managerReqest.get())
      if (IManagerQueen* q = hub->services.managerQueen.get()) q->CheckReqest();
    ++antsQueued;
    CasteCount(kind, 1);
    UpdateAntsAndFoodInQueueCountText();
    if (i == 0) UpdateProgressBar();
    SetColorCard();
    return true;
  }
  return false;
}

// Limited castes are counted when ordered or granted, not when they hatch, so TryToCreateAnts
// makes no call here. Orders that are deleted or dropped with a closing slot pass a negative
// delta. Other castes are not counted.
void ShopManager::CasteCount(AntSubType kind, int delta) {
  ManagerReqest* hub = managerReqest.get();
  if (!hub || delta == 0) return;
  if (kind == AntSubType::Attacker || kind == AntSubType::Tank) {
    if (ColonyStock* stock = hub->stock.get()) stock->WarriorCount(delta, kind);
  } else if (kind == AntSubType::Defender || kind == AntSubType::Bodyguard) {
    hub->UpdateAntCount(delta, kind);
  }
}

// --- paying and hatching ----------------------------------------------------------------------------

void ShopManager::SendFoodToShop(int amount) {
  // foodRequested is not lowered here; other code can change it through the reference that
  // foodRequest() returns.
  currentFoodCount += amount;
  TryToCreateAnts();
  UpdateAntsAndFoodInQueueCountText();
  UpdateProgressBar();
  triggers.push_back("Shift");
}

// Hatches at most one ant per call. With a price of 10 and 25 food in, one ant leaves and 15 stays
// for the next call.
void ShopManager::TryToCreateAnts() {
  AntSlotManager* head = slotCarts.empty() ? nullptr : slotCarts.front().get();
  if (head && head->antsInSlotCount() > 0 && head->card) {
    // Caste and price are taken before the queue moves, since MoveSlotsDataToBegin may put another
    // caste on the head's card.
    const AntSubType kind = head->card->cardData.antSubType;
    const int p = GetAntPrice(kind);
    if (currentFoodCount >= p) {
      // Fills the red bar for the finished ant; Update then draws it back towards the white one.
      if (eng::ui::Slider* red = redSlider.get()) red->SetValueWithoutNotify(red->maxValue());
      if (ManagerReqest* hub = managerReqest.get())
        if (IManagerQueen* q = hub->services.managerQueen.get()) q->CreateNewAnt(kind);
      // foodRequested stays as it is: the queue's total price and the food in hand both fall by p,
      // so their difference does not change.
      currentFoodCount -= p;
      --antsQueued;
      head->setAntsInSlotCount(head->antsInSlotCount() - 1);
      UpdateAntsAndFoodInQueueCountText();
      if (head->antsInSlotCount() <= 0) MoveSlotsDataToBegin();
      triggers.push_back("Refresh");
    }
  }
  // Runs without a hatch too, because RestorePrice and SendFoodToShop rely on this call for the
  // card colours.
  SetColorCard();
}

// --- deleting -----------------------------------------------------------------------------------

void ShopManager::OnShopAntDelClick(int index) {
  if (index < 0 || index >= static_cast<int>(slotCarts.size())) return;
  AntSlotManager* s = slotCarts[static_cast<std::size_t>(index)].get();
  // A delete still held on a slot that has run empty ends here, before any sound or count.
  if (!s || s->antsInSlotCount() <= 0 || !s->card) return;
  PlaySound("Button");
  const AntSubType kind = s->card->cardData.antSubType;
  CasteCount(kind, -1);
  // Food already paid in is kept for the ants behind. One ant at 10 with 6 paid leaves a need of
  // 4; deleting it gives -6, which the display shows as 0.
  foodRequested -= GetAntPrice(kind);
  if (ManagerReqest* hub = managerReqest.get())
    if (IManagerQueen* q = hub->services.managerQueen.get()) q->CheckReqest();
  s->setAntsInSlotCount(s->antsInSlotCount() - 1);
  --antsQueued;
  if (s->antsInSlotCount() <= 0) {
    // On the tail the hold ends; inside the run the ants behind move in and
    // the held delete goes on with them.
    if (index == static_cast<int>(slotCarts.size()) - 1 || SlotEmpty(index + 1)) s->pressDelete = false;
    // Only an emptied slot leaves a gap; while ants remain in it the run is still whole.
    MoveSlotsDataToBegin();
  }
  UpdateAntsAndFoodInQueueCountText();
  SetColorCard();
}

// --- opening and closing slots ---------------------------------------------------------------------

void ShopManager::OpenSlots() { SetSlotsOpen(std::min(openedSlotsCount + 1, static_cast<int>(slotCarts.size()))); }

// Closing goes from the right end of the row, so it shortens the run of ants at its tail and opens
// no gap.
void ShopManager::CloseSlots() { SetSlotsOpen(std::max(openedSlotsCount - 1, 0)); }

void ShopManager::SetSlotsOpen(int n) {
  // The one place that turns a slot count into open flags; out-of-range requests are pulled back
  // to the row's size.
  openedSlotsCount = std::clamp(n, 0, static_cast<int>(slotCarts.size()));
  for (int i = 0; i < static_cast<int>(slotCarts.size()); ++i) {
    AntSlotManager* s = slotCarts[static_cast<std::size_t>(i)].get();
    if (!s) continue;
    s->SetOpen(i < openedSlotsCount);
    // Ants in a slot that closes are dropped from the queue. Three ants at 10 take 30 off the need
    // and 3 off antsQueued, while food already paid in stays.
    if (s->isSlotOpen || s->antsInSlotCount() <= 0) continue;
    const int count = s->antsInSlotCount();
    const AntSubType kind = s->card ? s->card->cardData.antSubType : AntSubType::Default;
    foodRequested -= GetAntPrice(kind) * count;
    antsQueued -= count;
    CasteCount(kind, -count);
    s->setAntsInSlotCount(0);
  }
  // The number of open slots is reported towards this perk until its flag is set.
  if (!PerkBool::Flag(PerkEnum::GoldenEggs))
    PerkBool::AddValue(PerkOpenInt::Counter(PerkEnum::GoldenEggs), PerkBool::Flag(PerkEnum::GoldenEggs),
                       PerkMaxInt::Threshold(PerkEnum::GoldenEggs), PerkEnum::GoldenEggs, openedSlotsCount);
  SetText(shopButtontext, std::to_string(antsQueued) + "/" + std::to_string(openedSlotsCount * maxAntsCountInSlot));
  UpdateAntsAndFoodInQueueCountText();
  SetColorCard();
}

// Closes a gap one slot wide, so it has to run as soon as a slot empties. Counts of 0, 3, 2, 0
// become 3, 2, 0, 0. The total is unchanged, so antsQueued is not touched.
void ShopManager::MoveSlotsDataToBegin() {
  const int n = static_cast<int>(slotCarts.size());
  int gap = 0;
  while (gap < n && !SlotEmpty(gap)) ++gap;
  if (gap < n) {
    while (gap + 1 < n && !SlotEmpty(gap + 1)) {
      AntSlotManager* to = slotCarts[static_cast<std::size_t>(gap)].get();
      AntSlotManager* from = slotCarts[static_cast<std::size_t>(gap + 1)].get();
      if (to->card && from->card) to->card->SetCardData(from->card->cardData);
      to->setAntsInSlotCount(from->antsInSlotCount());
      triggers.push_back("ShiftLeft");
      ++gap;
    }
    // After the shift the old last slot still holds its count, and leaving it would double those
    // ants. With no gap inside the run this is the first free slot, already at 0.
    if (AntSlotManager* last = slotCarts[static_cast<std::size_t>(gap)].get()) last->setAntsInSlotCount(0);
  }
  // A new caste may now be at the head, with a different price for the bar.
  UpdateProgressBar();
}

// --- card colours ------------------------------------------------------------------------------------

CardInGamePanels* ShopManager::FirstCardOf(AntSubType kind) const {
  for (const auto& ref : cards)
    if (CardInGamePanels* c = ref.get(); c && c->cardData.antSubType == kind) return c;
  return nullptr;
}

// Cards keep their colour while an open slot is free. With the row full they turn grey, except the
// caste that can still join the last slot.
void ShopManager::SetColorCard() {
  const int n = std::min(openedSlotsCount, static_cast<int>(slotCarts.size()));
  // Slot 0 matters only when it is the single open slot: ants fill from the front, so with more
  // slots open an empty slot 0 means slot 1 is empty too.
  bool colour = n == 1 && SlotEmpty(0);
  for (int i = 1; i < n && !colour; ++i) colour = SlotEmpty(i);
  for (auto& ref : cards)
    if (CardInGamePanels* c = ref.get()) colour ? c->ResetBWCard() : c->SetBWCard();
  // With no slot open the cards stay grey and there is no last slot to look at.
  if (colour || n < 1) return;
  const AntSlotManager* last = slotCarts[static_cast<std::size_t>(n - 1)].get();
  // Up to 3 ants leave room for one more of the same caste under the default limit of 4.
  if (last && last->antsInSlotCount() <= 3 && last->card)
    if (CardInGamePanels* c = FirstCardOf(last->card->cardData.antSubType)) c->ResetBWCard();
}

void ShopManager::SetBlocked(bool on) {
  if (eng::GameObject* b = blocked.get()) b->SetActive(on);
}

void ShopManager::SetActive(bool active) {
  if (eng::GameObject* p = queuePanel.get()) p->SetActive(active);
}

// --- displays -------------------------------------------------------------------------------------

void ShopManager::UpdateProgressBar() {
  eng::ui::Slider* white = whiteSlider.get();
  eng::ui::Slider* button = buutonShopSlider.get();
  // SlotEmpty is true for an empty row, so front() is not reached without a slot.
  if (SlotEmpty(0) || !slotCarts.front()->card) {
    if (white) white->SetValueWithoutNotify(0);
    if (button) button->SetValueWithoutNotify(0);
    SetText(progressBarText, MushroomText(currentFoodCount, 0));
  } else {
    const int p = GetAntPrice(slotCarts.front()->card->cardData.antSubType);
    // The range is set before the values so that they are placed against the new head's price.
    for (eng::ui::Slider* s : {white, button, redSlider.get()})
      if (s) s->setMaxValue(static_cast<float>(p));
    if (white) white->SetValueWithoutNotify(static_cast<float>(currentFoodCount));
    // Copies what the white slider holds after its update, so both bars agree.
    if (button) button->SetValueWithoutNotify(white ? white->value() : static_cast<float>(currentFoodCount));
    SetText(progressBarText, MushroomText(currentFoodCount, p));
  }
  SetText(shopButtontext, std::to_string(antsQueued) + "/" + std::to_string(openedSlotsCount * maxAntsCountInSlot));
}

void ShopManager::UpdateAntsAndFoodInQueueCountText() {
  SetText(antInQueueCountText, std::to_string(antsQueued) + " <sprite=\"AntSmallIcon\" index=0>");
  // The second number is the room in the open slots: 3 slots of 4 give 12.
  SetText(antInQueueTextButton,
          std::to_string(antsQueued) + "/" + std::to_string(openedSlotsCount * maxAntsCountInSlot));
  SetText(foodInQueueCountText,
          std::to_string(std::max(foodRequested, 0)) + " <sprite=\"MushroomSmallIcon\" index=0>");
}

// The red bar chases the white one and comes down faster than it rises, three times as fast by
// default.
void ShopManager::Update() {
  eng::ui::Slider* red = redSlider.get();
  const eng::ui::Slider* white = whiteSlider.get();
  if (!red || !white) return;
  const float w = white->value(), r = red->value();
  if (w == r) return;
  // Per frame, not per second: the bar keeps its pace whatever the speed.
  const float k = w > r ? fillSpeed : fillSpeed * static_cast<float>(revertRedSliderSpeedKoff);
  // The step shrinks with the distance: 10 apart, it is 0.05 x 10.05 = 0.5025 going up and 1.5075
  // coming down. The constant part keeps it above zero near the end.
  const float step = k * (fillSpeed + std::fabs(w - r));
  // Once a step would reach or pass the target the bar lands exactly on it, which ends the chase
  // at the equality test above.
  if (std::fabs(w - r) <= step)
    red->SetValueWithoutNotify(w);
  else
    red->SetValueWithoutNotify(r + (w > r ? step : -step));
}

// --- direct grants ----------------------------------------------------------------------------------

void ShopManager::BuyAnt(int count, AntSubType kind) {
  // Grants skip the slots, the food and HasRoomFor. The flag chooses between eggs and grown ants.
  for (int i = 0; i < count; ++i) eggsGeneratorbool ? CreateEggs(kind) : buyAntDunge(kind);
}

// The result is empty for a queen, for Default and when there is no template service, so callers
// test it before use.
eng::Ref<eng::GameObject> ShopManager::AntIfEnum(AntSubType kind) const {
  const ManagerReqest* hub = managerReqest.get();
  IAntTemplates* templates = hub ? hub->services.antTemplates.get() : nullptr;
  if (!templates || !Priced(kind)) return {};
  return templates->FindAntIfType(kind);
}

namespace {
// Null for a cell outside the grid, another building or a room without the egg interface, so one
// test covers them all.
IQueenRoomEggs* EggsOf(const CellManager* cm, CellIndex c) {
  const Cell* cell = cm ? cm->grid.CellAt(c) : nullptr;
  if (!cell || (cell->building != BuildingType::queenRoomEggs && cell->building != BuildingType::queenRoomFoodEggs))
    return nullptr;
  return dynamic_cast<IQueenRoomEggs*>(cell->queenRoom.get());
}
}  // namespace

void ShopManager::CreateEggs(AntSubType kind) {
  ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = cellManager.get();
  if (!hub || !cm) return;
  std::vector<CellIndex> order;
  for (CellIndex c : cm->QueenRoomList)
    if (std::find(hub->ListOfQueenRoom.begin(), hub->ListOfQueenRoom.end(), c) != hub->ListOfQueenRoom.end())
      order.push_back(c);
  // Rooms found in both lists come first, then the hub's whole list. With A, B in the chamber and
  // C, B in the hub's list the order is B, C, B; the repeat does no harm, since the first room
  // with space ends the search.
  order.insert(order.end(), hub->ListOfQueenRoom.begin(), hub->ListOfQueenRoom.end());
  // An egg with no ant in it would hold its slot for ever.
  const eng::Ref<eng::GameObject> ant = AntIfEnum(kind);
  if (!ant) {
    eng::Log::Error(std::string("No egg of ") + ToString(kind) + ": the level has no template for it");
    return;
  }
  for (CellIndex c : order) {
    IQueenRoomEggs* room = EggsOf(cm, c);
    // If no room has space the loop runs out, and nothing is laid or counted.
    if (!room || !room->ValidDropEggs()) continue;
    room->AddEggs(ant);
    CasteCount(kind, 1);
    return;
  }
}

void ShopManager::CreateEggsStart(AntSubType kind) {
  ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = cellManager.get();
  if (!hub || !cm) return;
  const eng::Ref<eng::GameObject> ant = AntIfEnum(kind);
  if (!ant) {
    eng::Log::Error(std::string("No start egg of ") + ToString(kind) + ": the level has no template for it");
    return;
  }
  for (CellIndex c : hub->ListOfQueenRoom) {
    IQueenRoomEggs* room = EggsOf(cm, c);
    if (!room || !room->ValidDropEggs()) continue;
    room->AddEggsStart(ant);
    // Unlike CreateEggs, this does not count defenders and bodyguards.
    if (kind == AntSubType::Attacker || kind == AntSubType::Tank) CasteCount(kind, 1);
    return;
  }
}

void ShopManager::BuyAntStart(int count, AntSubType kind) {
  for (int i = 0; i < count; ++i) CreateEggsStart(kind);
}

void ShopManager::buyAntDunge(AntSubType kind) {
  // Remembered before the checks, so BuyAnt with a count alone uses this caste even if the
  // placement below fails.
  chosenAntSubType = kind;
  ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = cellManager.get();
  if (!hub || !cm) return;
  if (cm->QueenRoomList.empty()) {
    eng::Log::Error(std::string("No cell in the queen's chamber for a grown ") + ToString(kind));
    return;
  }
  const IAntTemplates* templates = hub->services.antTemplates.get();
  const eng::ObjectTemplate build = templates ? templates->BuildOf(AntIfEnum(kind).get()) : eng::ObjectTemplate{};
  if (!build) {
    eng::Log::Warning(std::string("A grown ") + ToString(kind) + " cannot be placed: the level has no template for it");
    return;
  }
  const CellIndex at = Utils::Rand::Random(cm->QueenRoomList);
  const Cell* cell = cm->grid.CellAt(at);
  if (!cell) return;
  eng::Vector3 p = cell->transform()->position();
  p.z = p.y;
  eng::GameObject* go = eng::Instantiate(build, p);
  // It stands in the chamber's cell as if it had just left its egg there,
  // and starts as a hatched ant of its caste does (counted on the panel).
  if (auto* ant = go->GetComponent<Ant>()) {
    // The hub and the cell are set before Hatched runs at the end, so the ant starts with both in
    // place.
    ant->managerReqest = hub;
    ant->PosInThisTime = at;
    ant->setDunge(true);
  } else if (auto* warrior = go->GetComponent<AntBase>()) {
    warrior->managerReqest = hub;
    warrior->PosInThisTime = at;
    warrior->setDunge(true);
  }
  CasteCount(kind, 1);
  // The limit is handed back unchanged, after CasteCount has added the new ant.
  if (AntCountersPanel* panel = antCountersPanel.get(); panel && AntCountersPanel::IsLimited(kind))
    panel->UpdateLimit(kind, panel->CurrentLimit(kind));
  if (IHatchling* start = Link<IHatchling>::On(go).get()) start->Hatched();
}

// --- saving ---------------------------------------------------------------------------------------

std::string ShopManager::Save() {
  DB::ShopManagerDB r;
  r.currentFoodCount = currentFoodCount;
  r.antInQueueCount = antsQueued;
  r.openedSlotsCount = openedSlotsCount;
  r.foodRequest = foodRequested;
  // A missing slot still writes an entry, so an entry's index remains its slot's index on loading.
  for (const auto& ref : slotCarts) {
    const AntSlotManager* s = ref.get();
    r.antSlotManager.emplace_back(s ? s->antsInSlotCount() : 0, s && s->isSlotOpen,
                                  s && s->card ? s->card->cardData : AntCard{});
  }
  for (const auto& ref : cards) {
    const CardInGamePanels* c = ref.get();
    r.cards.push_back(c ? c->cardData : AntCard{});
    // Stores the finished price, with discount and perks already in it; running it through
    // SetAntPrice on loading would apply them twice.
    r.cardPrice.push_back(c ? GetAntPrice(c->cardData.antSubType) : 0);
    r.cardOn.push_back(c && c->gameObject()->activeSelf());
  }
  return eng::json::Write(r);
}

bool ShopManager::LoadRecord(const std::string& text, std::string* error) {
  DB::ShopManagerDB r;
  std::string why;
  auto refuse = [&](const std::string& w) {
    if (error) *error = "ShopManager: " + w;
    return false;
  };
  if (!DataBank::ReadSavedRecord(text, r, &why)) return refuse(why);
  const int slots = static_cast<int>(slotCarts.size());
  // A shorter list is accepted, and slots past its end keep their ants. A longer one would index
  // past slotCarts.
  if (static_cast<int>(r.antSlotManager.size()) > slots)
    return refuse("antSlotManager holds " + std::to_string(r.antSlotManager.size()) + " entries, the queue has " +
                  std::to_string(slots) + " slots");
  for (std::size_t i = 0; i < r.antSlotManager.size(); ++i)
    if (!DataBank::CheckRange("antSlotManager[" + std::to_string(i) + "].antsInSlotCount",
                              r.antSlotManager[i].antsInSlotCount, 0, kMostInSlot, why))
      return refuse(why);
  // All checks come before the first write to a member, which is what lets a refused record leave
  // the queue untouched.
  if (!DataBank::CheckRange("openedSlotsCount", r.openedSlotsCount, 0, slots, why)) return refuse(why);
  const std::size_t nCards = cards.size();
  for (auto [name, size] : {std::pair<const char*, std::size_t>{"cards", r.cards.size()},
                            {"cardPrice", r.cardPrice.size()},
                            {"cardOn", r.cardOn.size()}})
    if (size > nCards)
      return refuse(std::string(name) + " holds " + std::to_string(size) + " entries, the queue has " +
                    std::to_string(nCards) + " cards");

  // Loading may come before Init, and the saved prices below need entries to go into.
  InitAntPrice();
  currentFoodCount = r.currentFoodCount;
  antsQueued = r.antInQueueCount;
  openedSlotsCount = r.openedSlotsCount;
  foodRequested = r.foodRequest;
  for (std::size_t i = 0; i < r.antSlotManager.size(); ++i) {
    AntSlotManager* s = slotCarts[i].get();
    if (!s) continue;
    const DB::AntSlotmanagerDB& e = r.antSlotManager[i];
    s->isSlotOpen = e.isSlotOpen;
    if (CardInGamePanels* c = s->card.get()) c->SetCardData(e.antCard);
    s->setAntsInSlotCount(e.antsInSlotCount);
  }
  // The opened count has the last word: it sets each linked slot's open flag again, over the one
  // just read, and drops ants beyond it.
  SetSlotsOpen(openedSlotsCount);
  for (std::size_t i = 0; i < nCards; ++i) {
    CardInGamePanels* c = cards[i].get();
    if (!c) continue;
    if (i < r.cards.size()) c->SetCardData(r.cards[i]);
    // The saved price is already final: it goes into its entry as it is.
    if (i < r.cardPrice.size()) {
      // The entry belongs to the caste, not the card, so if two cards share a caste the later
      // one's price stands.
      for (AntPrice& p : antPrices)
        if (p.antSubType == c->cardData.antSubType) p.price = r.cardPrice[i];
      c->SetPriceTextFood(r.cardPrice[i]);
    }
    if (i < r.cardOn.size()) c->gameObject()->SetActive(r.cardOn[i]);
  }
  UpdateProgressBar();
  UpdateAntsAndFoodInQueueCountText();
  SetColorCard();
  return true;
}

// Same checks as LoadRecord, but a refusal is thrown instead of returned.
void ShopManager::Load(const std::string& text) {
  std::string error;
  if (!LoadRecord(text, &error)) throw DataBank::RecordRefused(error);
}

void ShopManager::AfterLoad() {
  UpdateAntsAndFoodInQueueCountText();
  // Replaces the saved prices with ones computed from the current cards, discounts and perks, then
  // rebuilds the food need, so CheckReqest below works from the fresh figure. The head may hatch
  // here.
  UpdateAllPrice();
  UpdateProgressBar();
  // The queen asks for food again for what waits in the queue.
  if (ManagerReqest* hub = managerReqest.get())
    if (IManagerQueen* q = hub->services.managerQueen.get()) q->CheckReqest();
}

// Null without a hub or a sound manager; PlaySound then stays silent.
SFXManager* ShopManager::Sound() const {
  const ManagerReqest* hub = managerReqest.get();
  return hub ? hub->sfxManager.get() : nullptr;
}

void ShopManager::PlaySound(const char* name) const {
  if (SFXManager* s = Sound()) s->PlaySound2D(name);
}

}  // namespace game
