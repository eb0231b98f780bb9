#pragma once
// The world scene's hub: the shared lists through which the grid, the rooms,
// the ants and the surface publish work to each other. The lists are plain
// containers; whoever owns a state keeps its entries (cells keep the order
// lists, rooms the room lists), and the grid's connectivity pass re-lists
// them wholesale.
//
// What the hub decides itself: the autosave countdown, the route choice for
// food-seeking ants, the defender patrol counter and the queen's food buff.
// It saves itself as "ManagerReqestDB".
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Common/AntCard.h"
#include "game/Common/ISaveble.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IDebugServices.h"
#include "game/Common/IDeckServices.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/ILevelSave.h"
#include "game/Common/ISceneController.h"
#include "game/Common/LevelServices.h"
#include "game/Common/IShopServices.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"
#include "game/DataBank/IndexManager.h"

namespace game {

class CellManager;
class ColonyStock;
class SFXManager;
class PanelHub;
namespace UI {
class LanguagePanel;
}

using CellList = std::vector<CellIndex>;
// A known way over the surface, from the nest to food or chitin.
using Route = std::vector<eng::Vector3>;

bool ListHas(const CellList& list, CellIndex c);
// Appends unless already listed.
void ListAddOnce(CellList& list, CellIndex c);
void ListRemove(CellList& list, CellIndex c);

class ManagerReqest : public eng::MonoBehaviour, public ISaveble {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  // The level's services, bound by the level's set-up; the parts reach them
  // through the hub their creator gave them.
  LevelServices services;

  // --- order lists ---
  CellList diggingCell;    // soil ordered dug
  CellList dripCell;       // open cells ordered filled
  CellList ListOfBuild;    // room orders not yet finished
  CellList ListOfDestroy;  // rooms ordered demolished

  // --- room lists (anchor cells) ---
  CellList ListOfWarehouses;
  CellList ListOfWarehousesPriority;
  CellList ListOfWarehousesFull;
  CellList ListOfWarehousesChitin;
  CellList ListOfWarehousesChitinPriority;
  CellList ListOfWarehousesChitinFull;
  CellList ListOfQueenRoom;
  CellList ListOfQueenRoomWhithEggs;
  CellList ListOfBarracks;
  CellList ListOfBarracksEmpty;
  CellList ListOfBarracksEmptyPriorety;
  CellList ListOfTankBarrack;
  CellList ListOfTankBarrackEmpty;
  CellList ListOfTankBarrackEmptyPriorety;
  CellList ListOfWorkshop;
  CellList ListOfWorkshopDeathWorker;
  CellList totalWorkshopSlots;
  CellList BuildingAll;  // every cell holding a room

  // --- ants, eggs, drops and routes ---
  std::vector<Link<ITunnelWalker>> newAnts;  // branch-behaviour castes
  std::vector<Link<ITunnelWalker>> oldAnts;  // state-switch castes
  std::vector<eng::Ref<eng::GameObject>> eggsAnt;  // laid and not yet carried, first in first out
  std::vector<Link<ISceneEgg>> sceneEggs;          // eggs lying in the level, listed by whoever lays them
  bool eggsReqest = false;
  CellIndex QueenPosIndex;
  CellIndex EnterIndex;
  std::vector<Link<IDungeonDrop>> DropFoodDungeonObject;  // every underground drop
  CellList DropFoodDungeonActiv;                          // cells of the drops reachable from the entrance
  std::vector<Route> posEat;     // known routes to surface food
  std::vector<Route> posChitin;  // known routes to chitin
  std::vector<eng::Ref<eng::GameObject>> bushesList;
  std::vector<Link<IQueenOfFieldsFood>> fieldFood;  // surface food, listed by whoever places it
  std::vector<ExcludePoint> excluderomFromGrassGeneration;

  // --- counters and tuning values ---
  int defenderMaxLimit = 10, bodyguardMaxLimit = 10;
  int defenderCount = 0, bodyguardCount = 0;
  int defenderPatrolingCounter = 0;
  float deltaRandom = 1;
  float deltaDecline = 0.04f;
  float deltaRandomMinValue = 0;
  float deltaRandomMinToScout = 0;
  int directionProbability = 0;
  float directionScout = 0;
  float eggsHetchingSpeedKoff = 1;
  float warriorQueenDiscountCoef = 1, builderQueenDiscountCoef = 1;
  float foodQueenBuffCoef = 1;
  float anthillExcludeGrassHard = 0, anthillExcludeGrasSoft = 0;
  float timerSave = 100;
  int reloadTimerSave = 0;
  int minimumTimeSave = 0;
  bool isTraining = false;
  bool isSceneChanging = false;
  bool lastChance = false;
  bool _isDebug = false;
  std::vector<SolidFoodData> solidFoodDatas;
  std::vector<std::string> antName;  // "Table/Entry" of each ant kind's name

  // The level deck.
  AntDeck deck;
  // The numbers by which this level's saved objects find each other; the
  // level's own, so another level in the process never shares them.
  IndexManager indexManager;

  // --- scene links ---
  // The level's grid manager, for the parts that reach it through the hub.
  eng::Ref<CellManager> cellManager;
  eng::Ref<ColonyStock> stock;  // its chitin capacity weighs the food routes
  Link<ISceneController> manager;  // the scene controller
  Link<ILevelSave> save;
  Link<IShopManager> shopManager;
  Link<IImprovement> improvement;
  Link<IAntCountersPanel> antCountersPanel;
  Link<IAntParametrManager> antParametrManager;
  Link<IAntRaidManager> antRaidManager;
  Link<IFoodPointSystem> foodPointSystem;
  Link<IPlantsGenerator> plantsGenerator;
  Link<ISettingPanel> settingPanel;
  eng::Ref<UI::LanguagePanel> languagePanel;
  eng::Ref<UI::LanguagePanel> tutorialLanguagePanel;
  Link<IAntAmountPanel> antAmountPanelAnimation;
  Link<IQueenBubble> queenBubble;
  Link<ITraining> training;
  Link<IInputController> inputController;
  Link<IDebugGamePanel> debugGamePanel;
  Link<IDonateShop> donateShop;
  Link<IAdvertService> adManager;
  Link<ICardCatalogue> cardData;
  eng::Ref<SFXManager> sfxManager;  // taken from the sound manager at start
  std::vector<eng::Ref<eng::GameObject>> foregroundObjects;
  std::vector<eng::Ref<eng::GameObject>> undergroundObjects;

  // --- operations ---
  // An early save: only while the countdown is below minimumTimeSave.
  void AutoSave();
  // Saves at once, whatever the countdown, and leaves it as it is.
  void HardSave();
  bool IsDebug() const { return _isDebug; }
  int GetDefenderPatrolingCounter() const { return defenderPatrolingCounter; }
  // The deck's first queen card as (kind, rarity); (Default, Common) without one.
  std::pair<AntSubType, CardRarity> GetQueenInGameDeckType() const;
  bool CheckAntInDeck(AntSubType kind) const;
  static bool IsQueenSubType(AntSubType kind);
  // Null (and an error line) when no entry has the type.
  const SolidFoodData* GetSolidFoodDataIfType(SolidFoodEnum type) const;
  // Takes the first egg of the queue; the queue must not be empty.
  eng::Ref<eng::GameObject> PopAnt();
  void AddExcluderomFromGrassPoint(const ExcludePoint& point, float radius);
  void RemoveGrass();
  // A route for a food-seeking ant; call only after ChitinOrFoodIsExist said yes.
  const Route& GetListPos();
  bool ChitinOrFoodIsExist();
  bool ChitinOrFoodIsExistScout();
  void AddNewCardToDeck(const AntCard& card, int place);
  void UpdateCardInDeck(const AntCard& card);
  void ApplyQueenBaffs();
  void UpdateAntCount(int change, AntSubType kind);
  // 2 + trunc(1.7 ln(defenders + 1)).
  static int PatrolCounterFor(int defenders);
  void OpenForeground();
  void OpenUnderground();
  void ShowInterstitial();
  eng::Routine SetLocale(int index);
  eng::Routine ShowPremiumPackOffer();

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& file) override;

 private:
  SFXManager* Sound() const;
  ILevelSave* Saver() const;
  void SaveWorld();
  void RefreshCardLock(AntSubType kind, int count, int limit);

  // Food objects the queen of fields' buff has been applied to.
  std::unordered_set<int64_t> queenBuffedFood_;
};

// One of the hub's level services; null without a hub, or while unbound.
template <class I>
I* ServiceOf(const ManagerReqest* hub, Link<I> LevelServices::*which) {
  return hub ? (hub->services.*which).get() : nullptr;
}

}  // namespace game
