#pragma once
// The level's service stand-ins with a log of what they were asked, one line
// a call ("BuyAntStart 2 Loader"), for the tests that check what the hub, the
// grid manager and the cells ask of the services. Each keeps its stand-in's
// state as well.
#include <string>
#include <vector>

#include "game/Common/AntEnums.h"
#include "game/Common/ILevelSave.h"
#include "game/Common/IAntServices.h"
#include "standins/ServiceStandIns.h"
#include "engine/core/Behaviour.h"
#include "tests/game/Support/QueueDoubles.h"

namespace gametest {

inline std::string Named(const char* op, game::AntSubType kind) { return std::string(op) + " " + game::ToString(kind); }

// The ant order queue.
class RecordingShopQueue : public gametest::ShopQueueDouble {
 public:
  std::vector<std::string> calls;

  void Init() override { calls.push_back("Init"); }
  void AddCard(const game::AntCard& card) override { calls.push_back(Named("AddCard", card.antSubType)); }
  void AddRarety(const game::AntCard& card) override { calls.push_back(Named("AddRarety", card.antSubType)); }
  void UpdateAllPrice() override { calls.push_back("UpdateAllPrice"); }
  void UpdateHatchingSpeed(const game::AntCard* queenCard) override {
    calls.push_back(queenCard ? Named("UpdateHatchingSpeed", queenCard->antSubType) : "UpdateHatchingSpeed deck");
  }
  void UpdateQueenDiscount(const game::AntCard* queenCard) override {
    calls.push_back(queenCard ? Named("UpdateQueenDiscount", queenCard->antSubType) : "UpdateQueenDiscount deck");
  }
  void SetColorCard() override { calls.push_back("SetColorCard"); }
  void BuyAntStart(int count, game::AntSubType kind) override {
    calls.push_back("BuyAntStart " + std::to_string(count) + " " + game::ToString(kind));
  }
  void buyAntDunge(game::AntSubType kind) override { calls.push_back(Named("buyAntDunge", kind)); }
};

// The interface panels, the camera input, the queen's bubble.
class RecordingPanels : public game::PanelsStandIn, public game::IRoomPanel, public game::IQueenBubble {
 public:
  std::vector<std::string> calls;
  std::vector<game::EmotionConditionType> emotions;

  void ActivateEmotionEvent(game::EmotionConditionType condition) override { emotions.push_back(condition); }

  void AddLines(const game::AntCard& card) override { calls.push_back(Named("AddLines", card.antSubType)); }
  void InitializeDungeonZoom() override { calls.push_back("InitializeDungeonZoom"); }
  void AdjustZoomBySize(game::CellIndex size) override {
    calls.push_back("AdjustZoomBySize " + std::to_string(size.x) + " " + std::to_string(size.y));
  }
  void UpdateInfo() override { calls.push_back("RoomPanel.UpdateInfo"); }
  void UpdateVerticalFlowLayoutGroup() override { calls.push_back("UpdateVerticalFlowLayoutGroup"); }
};

// The level save (its saves counted), the tutorial, the debug panel, the
// shop glue, the settings, the workshop upgrade, the raid panel and the
// surface systems.
class RecordingLevelServices : public game::LevelServicesStandIn,
                               public game::ILevelSave,
                               public game::IFoodPointSystem,
                               public game::ISettingPanel,
                               public game::IAntRaidManager,
                               public game::IPlantsGenerator,
                               public game::IAntParametrManager,
                               public game::ITraining {
 public:
  std::vector<std::string> calls;
  game::World world = game::World::Forest;
  int saves = 0;
  eng::Ref<eng::GameObject> queenObject;
  int languageIndex = 0;

  void SaveGame() override { ++saves; }
  void SetQueenObject(eng::GameObject* queen) override { queenObject = queen; }
  game::World WorldName() const override { return world; }
  void SetLanguageIndex(int index) override { languageIndex = index; }

  void LoadTrainingDeck() override { calls.push_back("LoadTrainingDeck"); }
  void Init() override { calls.push_back("DebugGamePanel.Init"); }
  void ShowAdInterstitial() override { calls.push_back("ShowAdInterstitial"); }
  void CheckPremiumSubscrabtion() override { calls.push_back("CheckPremiumSubscrabtion"); }
  void SaveData() override { calls.push_back("SettingPanel.SaveData"); }
  void AddCard(const game::AntCard& card, int index) override {
    calls.push_back(Named("Improvement.AddCard", card.antSubType) + " " + std::to_string(index));
  }
  void AddRarety(const game::AntCard& card) override {
    calls.push_back(Named("Improvement.AddRarety", card.antSubType));
  }
  void UpdateAnt(game::AntSubType kind) override { calls.push_back(Named("UpdateAnt", kind)); }
  void InitRaidTabs() override { calls.push_back("InitRaidTabs"); }
  void AddBuildingPosition(eng::Vector2 position, float radius) override {
    calls.push_back("AddBuildingPosition " + std::to_string(position.x) + " " + std::to_string(position.y) + " " +
                    std::to_string(radius));
  }
  void CheckWay(std::vector<eng::Vector3>& path, eng::Vector2 myPos) const override {
    path.push_back({myPos.x, myPos.y, 0});
    path.push_back({0, 0, 0});
  }
  void DestroyFood(eng::GameObject* /*ob*/, eng::Vector3 /*pos*/) override { calls.push_back("DestroyFood"); }
  void Generate() override { calls.push_back("Generate"); }
  void RemoveGrass() override { calls.push_back("RemoveGrass"); }
};

// The end screens, as the ants and the enemy panel reach them: the defeats
// and victories asked for.
class RecordingGameData : public eng::MonoBehaviour, public game::IGameData {
 public:
  int defeats = 0;
  bool lastDeathQueen = false;
  int victories = 0;
  void Defeat(bool deathQueen) override {
    ++defeats;
    lastDeathQueen = deathQueen;
  }
  void Vicktory() override { ++victories; }
};

}  // namespace gametest
