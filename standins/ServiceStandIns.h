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
#include "game/Common/IWorkshopCards.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/IReviveServices.h"
#include "game/Common/IShopServices.h"
#include "game/Common/ISurfaceServices.h"

namespace game {

class ManagerReqest;

// The interface panels and the camera input.
class PanelsStandIn : public eng::MonoBehaviour,
                      public IAntCountersPanel,
                      public IInputController,
                      public IAntAmountPanel {
 public:
  float dungeonBoundsCoefficient = 1;
  eng::Vector2 dungeonBounds;

  void AddLines(const AntCard& /*card*/) override {}
  void InitializeDungeonZoom() override {}
  void AdjustZoomBySize(CellIndex /*size*/) override {}
  float DungeonBoundsCoefficient() const override { return dungeonBoundsCoefficient; }
  void SetDungeonBounds(eng::Vector2 bounds) override { dungeonBounds = bounds; }
  void UpdateVerticalFlowLayoutGroup() override {}
};

// The debug panel, the shop glue, the workshop upgrade, the
// card data, the perks and the grass.
class LevelServicesStandIn : public eng::MonoBehaviour,
                             public IDebugGamePanel,
                             public IAdvertService,
                             public IDonateShop,
                             public IImprovement,
                             public IWorkshopCards,
                             public ICardCatalogue {
 public:
  // The shop glue's answer to a revival's price: paid when `payRevive`,
  // else the shop opens.
  bool payRevive = true;
  std::vector<int> paid;
  int shopOpened = 0;
  int noAdsChecks = 0;
  bool BuyIfEnough(int price) override {
    if (!payRevive) return false;
    paid.push_back(price);
    return true;
  }
  void Open() override { ++shopOpened; }
  void CheckNoAds() override { ++noAdsChecks; }
  bool premiumRoutineRunning = false;
  bool improvementBlocked = false;
  // Kinds whose cards count as warriors.
  std::vector<AntSubType> warriorKinds{AntSubType::Attacker, AntSubType::Tank};

  void Init() override {}
  void ShowAdInterstitial() override {}
  bool PremiumRoutineRunning() const override { return premiumRoutineRunning; }
  void SetPremiumRoutineRunning(bool running) override { premiumRoutineRunning = running; }
  void CheckPremiumSubscrabtion() override {}
  void AddCard(const AntCard& /*card*/, int /*index*/) override {}
  void AddRarety(const AntCard& /*card*/) override {}
  void SetBlocked(bool blocked) override { improvementBlocked = blocked; }
  // Until the workshop exists every deck card stays at level 0.
  eng::Ref<ManagerReqest> hub;
  bool GetCardIfSybType(AntSubType kind, AntCard& card, int& level) const override;
  std::vector<AntCast> Casts(const AntCard& card) const override;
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

// The game's level analytics: every event kept as a line, in order
// ("Start", "Victory 12", "Fail 3", "kit LevelStart 1", "Tutorial Done 3
// open_shop 12", ...).
class LevelAnalyticsStandIn : public eng::MonoBehaviour, public ILevelAnalitics {
 public:
  std::vector<std::string> events;
  void Init() override {}
  void ErrorSaveLoad(const std::string& errorType, const std::string& type, const std::string& /*message*/) override {
    events.push_back("Error " + errorType + " " + type);
  }
  void AddLevelEventStart() override { events.push_back("Start"); }
  void AddLevelEventEnd(bool victory, int minutes) override {
    events.push_back((victory ? "Victory " : "Fail ") + std::to_string(minutes));
  }
  void LevelStartEvent(int level) override { events.push_back("kit LevelStart " + std::to_string(level)); }
  void LevelCompleteEvent(int level) override { events.push_back("kit LevelComplete " + std::to_string(level)); }
  void LevelFailEvent(int level) override { events.push_back("kit LevelFail " + std::to_string(level)); }
  void TutorialStep(const std::string& action, int step, const std::string& stepName, int seconds) override {
    events.push_back("Tutorial " + action + " " + std::to_string(step) + " " + stepName + " " + std::to_string(seconds));
  }
};

}  // namespace game
