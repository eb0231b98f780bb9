#pragma once
// The queen's ant order queue. The bottom of the level shows a shop card per
// non-queen caste of the deck and a row of slots; each order joins a slot,
// and a slot holds ants of one caste. Builders carry food to the queen, who
// pays each delivery in here; once the food paid in reaches the price of the
// ant at the head, that ant leaves the queue and becomes an egg in the hub's
// egg queue. Slots open and close with the queen-room cells. The queue also
// grants ants directly (the start colony's eggs, rewards, grown ants).
//
// Kept at every change: the slots holding ants form one run from slot 0;
// antInQueueCount is the sum of the slot counts; after RestorePrice
// foodRequest = sum of count x price - currentFoodCount.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Common/AntCard.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/ISaveble.h"

namespace game {

class AntCountersPanel;
class CardInGamePanels;
class CellManager;
class ManagerReqest;
class SaveRecordStore;
class ShopManager;
class SFXManager;

struct AntPrice {
  AntSubType antSubType = AntSubType::Default;
  int price = 0;
  AntPrice(AntSubType kind, int p) : antSubType(kind), price(p) {}
};

// One queue slot: its card, its count and its held delete button.
class AntSlotManager : public eng::MonoBehaviour {
 public:
  int slotIndex = 0;
  eng::Ref<ShopManager> shopManager;
  bool isSlotOpen = false;
  eng::Ref<eng::GameObject> blocked;  // shown while closed
  eng::Ref<CardInGamePanels> card;
  float pressCooldown = 0.2f;
  bool pressDelete = false;
  float timer = 0;
  eng::Ref<eng::ui::Image> frame;
  eng::Color activeFrame{0.95f, 0.85f, 0.55f, 1}, inactiveFrame{0.35f, 0.3f, 0.25f, 1};

  int antsInSlotCount() const { return antsInSlotCount_; }
  // Stores the count, writes it on the card and shows the card only above 0.
  void setAntsInSlotCount(int n);
  void SetOpen(bool open);
  void TriggerDownDelete();
  void TriggerUpDelete() { pressDelete = false; }
  void ClickCloseSlot();

  void Update() override;
  void OnEnable() override { pressDelete = false; }

 private:
  int antsInSlotCount_ = 0;
};

class ShopManager : public eng::MonoBehaviour, public IShopManager, public IEggQueueView, public ISaveble {
 public:
  // --- scene links ---
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<CellManager> cellManager;
  eng::Ref<AntCountersPanel> antCountersPanel;
  std::vector<eng::Ref<CardInGamePanels>> cards;   // the shop cards, by deck position
  std::vector<eng::Ref<AntSlotManager>> slotCarts;  // slot 0 is the head
  eng::Ref<eng::ui::Slider> whiteSlider, redSlider, buutonShopSlider;
  eng::Ref<eng::ui::Text> progressBarText, shopButtontext, antInQueueCountText, antInQueueTextButton,
      foodInQueueCountText;
  eng::Ref<eng::GameObject> blocked;  // shown while ant production is off
  eng::Ref<eng::GameObject> queuePanel;  // the queue's own object, shown by SetActive

  // --- state ---
  int currentFoodCount = 0;
  int maxAntsCountInSlot = 4;
  int antsQueued = 0;  // antInQueueCount
  int openedSlotsCount = 0;
  float fillSpeed = 0.05f;
  int revertRedSliderSpeedKoff = 3;
  int foodRequested = 0;  // foodRequest: still needed for all queued ants (may go below 0)
  bool eggsGeneratorbool = false;
  AntSubType chosenAntSubType = AntSubType::Builder;
  std::vector<AntPrice> antPrices;
  // The animator triggers fired, last first out ("Refresh", "Shift", "ShiftLeft").
  std::vector<std::string> triggers;

  // --- IShopManager ---
  void Init() override;
  void AddCard(const AntCard& card) override;
  void AddRarety(const AntCard& card) override;
  void UpdateAllPrice() override;
  void UpdateHatchingSpeed(const AntCard* queenCard) override;
  void UpdateQueenDiscount(const AntCard* queenCard) override;
  std::vector<ICardPanel*> Cards() override;
  void SetColorCard() override;
  void SetBlocked(bool on) override;
  int OpenedSlotsCount() const override { return openedSlotsCount; }
  void OpenSlots() override;
  void CloseSlots() override;
  void SetEggsGenerator(bool eggs) override { eggsGeneratorbool = eggs; }
  void BuyAntStart(int count, AntSubType kind) override;
  void buyAntDunge(AntSubType kind) override;
  int antInQueueCount() const override { return antsQueued; }
  int& foodRequest() override { return foodRequested; }
  void SendFoodToShop(int amount) override;
  void SetActive(bool active) override;
  // IEggQueueView: a builder took an egg from the queen.
  void TakeEggs() override { triggers.push_back("Refresh"); }

  // --- prices ---
  void InitAntPrice();
  void SetAntPrice(CardInGamePanels& card, int val);
  int GetAntPrice(AntSubType kind) const;
  float ReturnQueenDiscountByCast(const AntCard& card) const;
  void RestorePrice();
  void SetLevel(AntSubType kind, int level);

  // --- ordering, paying, deleting ---
  bool OnShopAntButtonClick(const CardInGamePanels& card);
  bool AddAntToSlots(const CardInGamePanels& card);
  void TryToCreateAnts();
  void OnShopAntDelClick(int index);
  void SetSlotsOpen(int n);
  void MoveSlotsDataToBegin();
  // Whether the caste has room for one more (its rooms or its limit).
  bool HasRoomFor(AntSubType kind) const;

  // --- displays ---
  void UpdateProgressBar();
  void UpdateAntsAndFoodInQueueCountText();
  void Update() override;

  // --- direct grants ---
  void BuyAnt(int count, AntSubType kind) override;
  void BuyAnt(int count) { BuyAnt(count, chosenAntSubType); }
  void CreateEggs(AntSubType kind);
  void CreateEggsStart(AntSubType kind);
  eng::Ref<eng::GameObject> AntIfEnum(AntSubType kind) const;
  void SetAntType(AntSubType kind) { chosenAntSubType = kind; }
  void SetAntType(int kind) { chosenAntSubType = static_cast<AntSubType>(kind); }

  // --- saving: the "ShopManager" record ---
  std::string Save() override;
  // Refused (nothing changes, false, `error` naming the field) when the record
  // does not read or does not fit this queue's slots and cards. Saved prices
  // go into their entries as they are; nothing hatches until the level's
  // records are all in and RestorePrice runs.
  bool LoadRecord(const std::string& text, std::string* error);
  void Load(const std::string& text) override;
  void Save(SaveRecordStore& store);
  bool Load(const SaveRecordStore& store, std::string* error);
  // What the level start-up runs once every record is in.
  void AfterLoad();

  SFXManager* Sound() const;

 private:
  void CasteCount(AntSubType kind, int delta);
  int SlotPrice(int slot) const;
  CardInGamePanels* FirstCardOf(AntSubType kind) const;
  bool SlotEmpty(int i) const;
  const AntCard* DeckQueenCard(const AntCard* given, AntCard& holder) const;
  int FirstCardLevel() const;
  void PlaySound(const char* name) const;
};

}  // namespace game
