#pragma once
// Plain stand-ins for the services the hub, the grid manager and the cells
// call before the real ones exist. Each keeps the little state its callers
// read back (slot counts, card locks, counters); the rest of what they are
// asked is let go.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common/IAnts.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IDebugServices.h"
#include "game/Common/IDeckServices.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/IReviveServices.h"
#include "game/Common/IShopServices.h"
#include "game/Common/ISurfaceServices.h"

namespace game {

// The level's play statistics.
class StatisticsStandIn : public eng::MonoBehaviour, public ILevelStatistics {
 public:
  int excavated = 0;
  int filled = 0;
  void AddExcavated() override { ++excavated; }
  void AddFilled() override { ++filled; }
};

// One card of the stand-in order queue.
class CardPanelStandIn : public ICardPanel {
 public:
  explicit CardPanelStandIn(AntSubType kind) : kind_(kind) {}
  AntSubType CardSubType() const override { return kind_; }
  void BlockCard() override { blocked = true; }
  void UnblockCard() override { blocked = false; }
  bool blocked = false;

 private:
  AntSubType kind_;
};

// The ant order queue: slots, card locks and the purchases asked of it.
class ShopQueueStandIn : public eng::MonoBehaviour, public IShopManager {
 public:
  int slotCount = 6;  // slots the queue has
  int openedSlotsCount = 0;
  bool eggsGeneratorbool = false;
  bool blocked = false;
  std::vector<std::unique_ptr<CardPanelStandIn>> cards;

  CardPanelStandIn& AddCardPanel(AntSubType kind);

  void Init() override {}
  void AddCard(const AntCard& /*card*/) override {}
  void AddRarety(const AntCard& /*card*/) override {}
  void UpdateAllPrice() override {}
  void UpdateHatchingSpeed(const AntCard* /*queenCard*/) override {}
  void UpdateQueenDiscount(const AntCard* /*queenCard*/) override {}
  std::vector<ICardPanel*> Cards() override;
  void SetColorCard() override {}
  void SetBlocked(bool b) override;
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
  virtual IManagerQueen* QueenManager() const { return nullptr; }
  // Queues an ant; the queen manager checks her request again.
  void AddOrder(AntSubType kind, int price);
  int antInQueueCount() const override { return static_cast<int>(queue.size()); }
  int& foodRequest() override { return foodRequested; }
  void SendFoodToShop(int food) override;
  void SetActive(bool active) override { panelActive = active; }
};

// The interface panels, the camera input, the queen's bubble.
class PanelsStandIn : public eng::MonoBehaviour,
                      public IAntCountersPanel,
                      public IInputController,
                      public IQueenBubble,
                      public IAntAmountPanel {
 public:
  float dungeonBoundsCoefficient = 1;
  eng::Vector2 dungeonBounds;
  std::vector<EmotionConditionType> emotions;

  void AddLines(const AntCard& /*card*/) override {}
  void InitializeDungeonZoom() override {}
  void AdjustZoomBySize(CellIndex /*size*/) override {}
  float DungeonBoundsCoefficient() const override { return dungeonBoundsCoefficient; }
  void SetDungeonBounds(eng::Vector2 bounds) override { dungeonBounds = bounds; }
  void ActivateEmotionEvent(EmotionConditionType condition) override { emotions.push_back(condition); }
  void UpdateVerticalFlowLayoutGroup() override {}
};

// The tutorial, the debug panel, the shop glue, the workshop upgrade, the
// ant stats, the card data, the perks and the grass.
class LevelServicesStandIn : public eng::MonoBehaviour,
                             public ITraining,
                             public IDebugGamePanel,
                             public IAdvertService,
                             public IDonateShop,
                             public IImprovement,
                             public IAntParametrManager,
                             public ICardCatalogue,
                             public IPlantsGenerator {
 public:
  bool premiumRoutineRunning = false;
  bool improvementBlocked = false;
  // Kinds whose cards count as warriors.
  std::vector<AntSubType> warriorKinds{AntSubType::Attacker, AntSubType::Tank};

  void LoadTrainingDeck() override {}
  void Init() override {}
  void ShowAdInterstitial() override {}
  bool PremiumRoutineRunning() const override { return premiumRoutineRunning; }
  void SetPremiumRoutineRunning(bool running) override { premiumRoutineRunning = running; }
  void CheckPremiumSubscrabtion() override {}
  void AddCard(const AntCard& /*card*/, int /*index*/) override {}
  void AddRarety(const AntCard& /*card*/) override {}
  void SetBlocked(bool blocked) override { improvementBlocked = blocked; }
  void UpdateAnt(AntSubType /*kind*/) override {}
  std::vector<AntCast> Casts(const AntCard& card) const override;
  void RemoveGrass() override {}
};

// The revive's neighbours: the analytics (revivals counted), the play clock
// (a time set by hand), the end panel (its "Endgame" flag) and the scene's
// underground enemies (none until the enemies exist, or the ones listed here).
class ReviveServicesStandIn : public eng::MonoBehaviour,
                              public IAnalitics,
                              public IPlayClock,
                              public IEndPanel,
                              public IUndergroundRaiders {
 public:
  std::vector<int> revivals;  // the prices reported
  PlayClockTime clock;
  bool endgame = false;
  std::vector<Link<IEnemyUnderground>> enemies;

  void BuyRevival(int count) override { revivals.push_back(count); }
  PlayClockTime GetTimeAll() const override { return clock; }
  void ClearEndgame() override { endgame = false; }
  std::vector<Link<IEnemyUnderground>> AllUndergroundEnemies() const override { return enemies; }
};

}  // namespace game
