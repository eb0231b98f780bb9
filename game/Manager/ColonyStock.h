#pragma once
// The colony's stocks and what the head-up display shows of them: food and
// chitin with their capacities and texts, the warrior counts with the order
// queue's card locks, the route-end factors, the room prices with their
// texts, and the counter animators. A component beside the grid manager,
// which saves these values in its record; the hub reads the chitin capacity.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/Common/GameEnums.h"
#include "game/Manager/LevelTuning.h"
#include "game/Utils/TextRef.h"

namespace game {

class ManagerReqest;

class ColonyStock : public eng::MonoBehaviour {
 public:
  // The prices and the stores' garbage odds come from the level's tuning.
  explicit ColonyStock(const GridTuning& tuning);

  // --- counters (Food, MaxFood, Chitin, MaxChitin: writing refreshes the texts) ---
  int food = 0, maxFood = 0, chitin = 0, maxChitin = 0;
  int warriorCount_ = 0, tankCount_ = 0;
  float lastpointkofWorker_ = 0, lastpointkofLoader_ = 0;

  // --- prices (from the level tuning) ---
  int buildingPriceQueenRoom = 0, buildingPriceStock = 0, buildingPriceBarrack = 0, buildingPriceTankBarrack = 0,
      buildingPriceStockScale = 0, buildingPriceWorkshop = 0;
  int priceFillIn = 0;
  std::vector<QueenBuildingPrice> queenBuildingPrices;
  // Odds, in percent, of each garbage picture a store shows.
  std::vector<int> probabilityGarbageWarehouse;

  // The level's hub: its order lists and barracks count the tiles to dig and
  // the warrior places, its order queue holds the warriors' cards.
  eng::Ref<ManagerReqest> managerReqest;

  // --- head-up texts and animators ---
  TextRef foodText, chitinText, foodNeededCountText, tilesToDigCountText;
  TextRef buildingPriceQueenRoomEggsText, buildingPriceQueenRoomFoodEggsText, buildingPriceStockText,
      buildingPriceStockScaleText, buildingPriceBarrackText, buildingPriceTankBarrackText, buildingPriceWorkshopText;
  eng::Ref<eng::Animator> foodAnimator, chitinAnimator, antCountAnimator;

  int GetFood() const { return food; }
  void SetFood(int value);
  void SetMaxFood(int value);
  void SetChitin(int value);
  void SetMaxChitin(int value);
  int MaxChitin() const { return maxChitin; }
  void AddFood(int count) { SetFood(food + count); }
  void AddChitin(int count) { SetChitin(chitin + count); }
  void PlunderFood(int count);
  void PlunderCitin(int count);
  void UpdateInfo();
  void UpdateInfoChitin();
  void AntCountAddAnimator();
  void AntCountLossAnimator();
  // The food the room orders still need, as the grid manager counted it.
  void ShowFoodNeededCount(int needed);
  void UpdateTilesToDigCount();

  int GetWarriorCount(AntSubType kind) const;
  // Counts the change and locks the kind's card while its barracks are full.
  void WarriorCount(int change, AntSubType kind);

  // Route-end factors; writing takes the colony's total ant count.
  float lastPointKoffWorker() const { return lastpointkofWorker_; }
  float lastPointKoffLoader() const { return lastpointkofLoader_; }
  void SetLastPointKoffWorker(int totalAnts);
  void SetLastPointKoffLoader(int totalAnts);

  // --- prices ---
  int GetBuldingPrice(BuildingType kind) const;
  void SetPricesDefault(AntSubType queen);
  void SetTutorialPrices();
  void UpdateTextBuildingPrice();

  // The counters' own texts for these counts.
  static std::string FoodText(int food, int maxFood);
  static std::string ChitinText(int chitin, int maxChitin);

 private:
  ManagerReqest* Hub() const;
  void BlockCardPanel(AntSubType kind, bool blocked);
};

}  // namespace game
