#pragma once
// Small doubles of the order queue and the counters panel for the tests of
// the parts around them (hub, grid manager, ants, queen, revive): each keeps
// the little state its callers read back (slot counts, card locks, counts,
// purchases, a plain queue of orders); the rest of what it is asked is let
// go. The level has the real queue (game/OrderQueue).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IAnts.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IShopServices.h"

namespace game {
class ManagerReqest;
}

namespace gametest {

using game::AntSubType;

// One shop card.
class CardPanelDouble : public game::ICardPanel {
 public:
  explicit CardPanelDouble(AntSubType kind) : kind_(kind) {}
  AntSubType CardSubType() const override { return kind_; }
  void BlockCard() override { blocked = true; }
  void UnblockCard() override { blocked = false; }
  bool blocked = false;

 private:
  AntSubType kind_;
};

// The ant order queue: slots, card locks and the purchases asked of it.
class ShopQueueDouble : public eng::MonoBehaviour, public game::IShopManager {
 public:
  int slotCount = 6;
  int openedSlotsCount = 0;
  bool eggsGeneratorbool = false;
  bool blocked = false;
  std::vector<std::unique_ptr<CardPanelDouble>> cards;

  CardPanelDouble& AddCardPanel(AntSubType kind);

  void Init() override {}
  void AddCard(const game::AntCard& /*card*/) override {}
  void AddRarety(const game::AntCard& /*card*/) override {}
  void UpdateAllPrice() override {}
  void UpdateHatchingSpeed(const game::AntCard* /*queenCard*/) override {}
  void UpdateQueenDiscount(const game::AntCard* /*queenCard*/) override {}
  std::vector<game::ICardPanel*> Cards() override;
  void SetColorCard() override {}
  void SetBlocked(bool b) override { blocked = b; }
  int OpenedSlotsCount() const override { return openedSlotsCount; }
  void OpenSlots() override;
  void CloseSlots() override;
  void SetEggsGenerator(bool eggs) override { eggsGeneratorbool = eggs; }
  void BuyAntStart(int /*count*/, AntSubType /*kind*/) override {}
  void buyAntDunge(AntSubType /*kind*/) override {}
  // Every purchase asked, in order, with whether it came as eggs.
  struct Purchase {
    int col = 0;
    AntSubType kind = AntSubType::Default;
    bool eggs = false;
  };
  std::vector<Purchase> purchases;
  // Grown ants come through buyAntDunge; eggs are let go here.
  void BuyAnt(int col, AntSubType kind) override;

  // --- the queue: kinds waiting, each with its food price ---
  struct Order {
    AntSubType kind = AntSubType::Default;
    int price = 0;
  };
  std::vector<Order> queue;
  int paidIn = 0;  // food paid toward the first order
  int foodRequested = 0;
  bool panelActive = false;
  // The queen manager the paid ants go to; none here.
  virtual game::IManagerQueen* QueenManager() const { return nullptr; }
  // Queues an ant; the queen manager checks her request again.
  void AddOrder(AntSubType kind, int price);
  int antInQueueCount() const override { return static_cast<int>(queue.size()); }
  int& foodRequest() override { return foodRequested; }
  void SendFoodToShop(int food) override;
  void SetActive(bool active) override { panelActive = active; }
};

// The queue with the start eggs: its start purchase lays start eggs of the
// builders and foragers into the hub's queen rooms, its direct purchase
// places a grown builder or warrior in the queen's chamber, and the paid
// ants go to the hub's queen manager.
class EggQueueDouble : public ShopQueueDouble, public game::IEggQueueView {
 public:
  int takenEggs = 0;
  eng::Ref<game::ManagerReqest> hub;  // whose queen rooms take the eggs

  void BuyAntStart(int count, AntSubType kind) override;
  void buyAntDunge(AntSubType kind) override;
  void TakeEggs() override { ++takenEggs; }
  game::IManagerQueen* QueenManager() const override;
  // Lays one start egg of the kind in the first queen room with a free
  // slot; false when there is none or the kind has no template.
  bool LayStartEgg(AntSubType kind);
};

// Counts per kind and in all; hands the total to the grid manager's
// route-end factors on every change, as the counters panel does.
class AntCountersDouble : public eng::MonoBehaviour, public game::IAntCounters {
 public:
  std::array<int, 14> counts{};
  int total = 0;
  eng::Ref<game::ManagerReqest> hub;  // whose grid manager takes the total

  void UpdateAntCount(AntSubType kind, int delta) override;
  int ReturnAntCountIfSubType(AntSubType kind) const override;
};

}  // namespace gametest
