#pragma once
// The player's raids. A tap on an opened target opens the raid panel: the
// game pauses, the panel proposes the side facing the nest, groups the
// warriors ready in their barracks into one tab per kind and lets the
// player choose how many go with a slider. Starting the raid gives every
// member its route (nest, the target's raid points, a detour round the
// target to the chosen side, an approach point, the target), its raid perks
// and a running-raid entry with a clock, which lives until its last member
// came home or died. The warriors' own branches do the rest.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/AntScripts/WarriorCaste.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/SolidFoodData.h"
#include "game/Raid/RaidRecords.h"
#include "game/Raid/RaidTuning.h"

namespace game {

class AntRaidManager;
class EnemyStatisticsManager;
class ManagerReqest;

// One subtype tab of the raid panel.
class RaidTab : public eng::MonoBehaviour {
 public:
  AntSubType tabAntSubType = AntSubType::Default;  // Default: not given a subtype yet
  int antCountTotal = 0;
  int selectedAntCount = 0;
  int selectedAntWeight = 1;
  std::vector<eng::Ref<WarriorCaste>> warriorsList;
  bool isPressed = false;
  eng::Ref<AntRaidManager> antRaidManager;
  std::string icon, antName, sliderHandleIcon;
  eng::Ref<eng::ui::Text> antNameText;  // shows antName in the chosen language
  std::string attackerIcon = "raid/attacker", attackerName = "Ants/Attacker", attackerButtonColor = "raid/tab_attacker";
  int attackerWeight = 1;
  eng::Color attackerColor{1, 0.92156863f, 0.015686275f, 1};
  std::string tankIcon = "raid/tank", tankName = "Ants/Tank", tankButtonColor = "raid/tab_tank";
  int tankWeight = 2;
  eng::Color tankColor{1, 0, 0, 1};
  eng::Color buttonColor{1, 1, 1, 1};

  void SetUpTabByAntSubType(AntSubType subtype);
  void ClickOnTab();
  void OnEnable() override;
  void OnDisable() override;
};

// One running raid in the list.
class AntRaidPanel : public eng::MonoBehaviour {
 public:
  int index = 0;
  std::vector<eng::Ref<eng::GameObject>> antList;
  int antCount = 0, antMaxCount = 0;
  bool raidOnBase = false;
  BaseTypes baseType = static_cast<BaseTypes>(0);
  SolidFoodEnum solidFoodType = SolidFoodEnum::Chestnut;
  // What this raid is against, kept for its end: the panel may have been
  // opened for another target since.
  bool targetIsBase = false, targetIsHardBase = false;
  int minut = 0, second = 0;
  float time = 0;
  eng::Ref<eng::ui::Text> antCountText, antMaxCountText, timeText;
  std::string baseIcon, antIcon;
  eng::Ref<ManagerReqest> hub;

  void Init(int antMax, const std::vector<WarriorCaste*>& warriors, int raidIndex);
  void Load(int count, int maxCount, int minutes, int seconds, int raidIndex);
  bool RemoveAnt(eng::GameObject* ant);
  void AddAntIfLoad(eng::GameObject* ant);
  void SetIconOnBase(BaseTypes type, const std::string& sprite);
  void SetIconOnSolidFood(SolidFoodEnum type, const std::string& sprite);
  void OnClick();
  void Update() override;
  DB::AntRaidPanelDB Record() const;

 private:
  void ShowClock();
};

class AntRaidManager : public eng::MonoBehaviour, public ISaveble, public IAntRaidManager {
 public:
  std::vector<eng::Ref<AntRaidPanel>> panelRaidList;
  std::vector<eng::Ref<RaidTab>> raidTabs;
  eng::Ref<RaidTab> selectedTab;
  Link<IRaidTarget> raidTarget;
  bool raidOnBase = false;
  BaseTypes baseType = static_cast<BaseTypes>(0);
  SolidFoodEnum solidFoodType = SolidFoodEnum::Chestnut;
  int raidIndex = 0;
  int direction = 0;
  bool blizkrieg = false, platoon = false, oneArmeAnt = false;
  int maxAnt = 20;
  int maxRaid = 5;
  float bypassRadius = 1.2f;
  float lastPointNoiseCoeff = 0.5f;
  std::vector<eng::Vector2> raidPositionNoise;
  int maxPanelToEnabelScroll = 3;
  eng::Ref<ManagerReqest> managerReqest;
  // The kinds' names and icons the panel shows for a base.
  eng::Ref<EnemyStatisticsManager> enemyStatisticsManager;

  // --- the panel's parts ---
  eng::Ref<eng::GameObject> antFormingRaidPanel, raidAvailablePanel, raidUnavailablePanel, unavaliableButtonCancle,
      unavaliableButtonCreateWarrior, tabsContainer;
  eng::Ref<eng::Transform> panelRaidTransform, tabsGroup;
  eng::Ref<eng::ui::Slider> currentRaidSlider;
  eng::Ref<eng::ui::Text> formingRaidTextAnt, formingRaidTextMaxAnt, raidCountTextButton, unavaliableReasonText;
  std::vector<eng::Ref<eng::ui::Text>> raidTypes, raidDiscriptions;
  std::string sliderHandleBubbleIcon, startRaidButton;
  std::vector<eng::Ref<eng::ui::Image>> imageBaseButtonDirected;
  std::string targetIcon;  // the icon of the target the panel was last opened for
  // The running-raid list's view; it scrolls only once the list outgrows it.
  eng::Ref<eng::ui::ScrollRect> scrollRect;
  std::vector<eng::Ref<eng::ui::Image>> difficultyStars;
  std::vector<eng::Color> starColors{{1, 0.92156863f, 0.015686275f, 1}, {1, 0.55f, 0, 1}, {0.9f, 0.1f, 0.05f, 1}};
  // "Table/Entry" keys of the panel's localized texts.
  std::string raidType = "Raid panel/Title";
  std::string unavaliableTextReasonNoWarrior = "Raid panel/No warrior", unavaliableTextReasonLimit = "Raid panel/Limit";
  std::string raidDiscriptionBase = "Raid panel/Description base",
              raidDiscriptionSolidFood = "Raid panel/Description food";

  // The manager with its panel under a canvas of its own, for the hub's level.
  static AntRaidManager* Create(ManagerReqest* hub, const RaidTuning& tuning);
  void ApplyTuning(const RaidTuning& tuning);
  // The big food kinds' names ("Table/Entry") and icons the panel shows.
  static std::vector<SolidFoodData> BigFoodData();

  void InitRaidOnBase(IRaidTarget* target, BaseTypes type) override;
  void InitRaidOnSolidFood(IRaidTarget* target, SolidFoodEnum type) override;
  void InitRaidTabs() override;
  void SwitchTab(AntSubType subtype);
  void SliderMove();
  void ClickButtonDirection(int code);
  void StartNewRaid();
  // Hides the panel and lets the game run again.
  void ClosePanel();
  bool PanelShown() const;
  void RemoveAnt(int index, eng::GameObject* ant) override;
  void ReidFinished(int index, eng::GameObject* ant) override;
  void AddAntInRaidIfLoadGame(int index, eng::GameObject* ant) override;
  void AntRaidStatsAdd(WarriorCaste& warrior, bool small);
  void AntRaidStatsCancel(WarriorCaste& warrior);
  void CancelRaids(AntRaidPanel* panel);
  void CancelAllRaids();
  // The detour round the target; trims the given raid points for good.
  std::vector<eng::Vector2> CalcukculateBypass(std::vector<eng::Vector2>& points) const;
  // The side code whose button the panel presses for a target at p; the
  // previous code on a diagonal.
  int CalculateDirection(eng::Vector3 p) const;
  // The circle point a side code ends the detour at.
  static int EndPointOfSide(int code);
  // Circle points strictly between start and end, the shorter way round
  // (ties go backwards); fewer than 2 give none.
  static std::vector<int> DetourRun(int start, int end);
  void DebugSetLimitmax40Raids() { maxRaid = 40; }
  // Every star shown in the first colour, then stars 0 to d in colour d.
  void SetUpBaseDifficulty(int difficulty);

  std::string Save() override;
  void Load(const std::string& text) override;
  DB::AntRaidManagerDB Record() const;

 private:
  void OpenPanel();
  void InitWarrior();
  AntRaidPanel* MakeEntry();
  void DestroyEntry(AntRaidPanel* panel);
  void SetShown(eng::GameObject* go, bool shown);
  RaidTab* FreeTab(AntSubType subtype, bool setUp);
  // Names the target on the titles and describes the raid.
  void ShowTarget(const std::string& nameKey, const std::string& descriptionKey, const std::string& icon);
  void SetReason(const std::string& key);
  // The list scrolls while it holds more entries than its view shows.
  void UpdateScroll();
};

}  // namespace game
