#pragma once
// The world scene's ending of a level (`GameData`): the victory screen once
// every enemy base is ruined, the defeat screen when the queen dies or no
// builder is left, the endless run's hand-over to its rewards. It offers one
// revival per level for soft currency at a price that grows with the minutes
// played, keeps the three play clocks (total, underground, surface) in game
// time, adds every played minute to the player's lifetime total, fills the
// statistics panel and sends the level's start and end events.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Common/IAntServices.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/IReviveServices.h"
#include "game/Common/Link.h"
#include "game/Manager/GameDataClass.h"
#include "game/Manager/LevelEndTuning.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game {

class EnemyPanel;
class EnemyStatisticsManager;
class ManagerReqest;
class ReviveReward;
class Save;

// The endless mode's rewards panel (`EndlessManager.PrepareRewardsPanel`).
class IEndlessRewards {
 public:
  virtual ~IEndlessRewards() = default;
  virtual void PrepareRewardsPanel() = 0;
};

// One row of the statistics panel per ant kind of the deck.
struct StatisticLine {
  eng::Ref<eng::GameObject> line;
  eng::Ref<eng::ui::Text> nameLine, countCreate, countDeath;
  AntSubType kind = AntSubType::Default;
  void SetDataAnt(AntSubType antKind, const std::string& name, int created, int died);
};

// One row of the base or enemy kinds of the level: name, picture, count.
struct KindLine {
  eng::Ref<eng::GameObject> line;
  eng::Ref<eng::ui::Text> name, count;
  eng::Ref<eng::ui::Image> icon;
};

class GameData : public eng::MonoBehaviour, public IGameData, public IPlayClock, public IEndPanel {
 public:
  static constexpr float kVictoryDelay = 4;  // seconds of game time

  // --- links, bound by the scene's set-up ---
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<game::Save> save;
  eng::Ref<GameDataClass> counters;
  eng::Ref<ReviveReward> revive;  // the grid manager's RewardAt
  eng::Ref<EnemyPanel> enemyPanel;
  eng::Ref<EnemyStatisticsManager> enemyStatisticsManager;
  Link<ILevelAnalitics> analitics;
  Link<IEndlessRewards> endlessRewards;
  // Plays a flat sound by its group name; unset: the sound manager's.
  std::function<void(const std::string&)> playSound;

  // --- the end screen ---
  eng::Ref<eng::GameObject> winPanel;  // the screen; shown while "Endgame" is set
  eng::Ref<eng::GameObject> defeatPanel, viktoryPanel, defeatTitleObj, winTitleObj, statisticsPanel;
  eng::Ref<eng::GameObject> mainMenuButton, mainMenuButtonDelete, keepPlayingButton, nextLevelButton,
      tryAgainButton, reviveButton, statsButton;
  eng::Ref<eng::ui::Text> titelHead, defeatTitle, winTitle, revivePriceText, locationNameTitel, difficultyLevel;
  eng::Ref<eng::ui::Text> bodyTimePlayed, bodyAntCreated, bodyEnemyKilled, bodyFoodCollected;
  eng::Ref<eng::ui::Image> icon;
  // Statistics panel.
  eng::Ref<eng::ui::Text> totalTimeTextWin, timeUndegroundTextWin, timeGroundTextWin, totalFoodTextWin,
      foodSpendTextWin, foodLostTextWin, foodGiftText, AntKilledTextWin, totalAntTextWin, ChitinCollectedTextWin,
      ChitinSpendTextWin, ChitinLostTextWin, ChitinGiftText, totalBuildingsBuild, totalBuildingDemolished,
      foodStocks, chitinStocks, queenRooms, barracks, workshops, excavated, filled, raidFromEnemies, raidOnEnemies,
      foodStocksDemolished, chitinStocksDemolished, queenRoomsDemolished, barracksDemolished, workshopsDemolished,
      updateAnt, totalEnemyKillCount, totalBaseDestroyCount;
  std::vector<StatisticLine> statisticLines;
  std::vector<KindLine> baseFields, enemyFields;
  std::string unknow = "Level end/Unknown";  // a kind not met yet

  // The localized strings ("Table/Entry") the screens show.
  std::string victoryTitelLocalize = "Level end/Victory", defeatTitelLocalize = "Level end/Defeat";
  std::string defeatTitleQueenDeath = "Level end/Queen died", defeatTitleWorkersDeath = "Level end/Workers died";
  std::string winTitleBasesDestroyed = "Level end/Bases destroyed",
              winTitleTutorialComplite = "Level end/Tutorial complete";
  std::string difficultyLevelNormal = "Level end/Normal", difficultyLevelHard = "Level end/Hard";
  LevelEndTuning tuning;

  // --- state ---
  PlayClock date, timeUndeground, timeGround;
  bool viktory = false;
  bool viktoryRenderer = false;
  bool endgame = false;  // the screen's "Endgame" flag
  // What the screens last showed, for whoever reads them back.
  std::string headTitleKey, endTitleKey, iconShown;
  int defeatsShown = 0;

  void Update() override;

  // --- IGameData ---
  void Vicktory() override;
  void Defeat(bool deathQueen) override;

  void AddLevelEventStart();
  void AddLevelEventEnd(bool victory);
  int GetRevivePeice() const;
  void ClickReviveButton();
  // A premium perk bought for soft currency: `open` opens it when the price
  // is paid (`PerkSlot.OpenPremiunPerk`); otherwise the shop opens.
  void TryOpenPremiumPerk(int premiumPerkPrice, const std::function<void()>& open);
  void Statistics();
  void KeepPlaying();
  void MainMenu();
  void TryAgain();

  // --- clocks ---
  PlayClockTime GetTimeAll() const override { return date.Fields(); }
  PlayClockTime GetTimeDunge() const { return timeUndeground.Fields(); }
  PlayClockTime GetTimeSurface() const { return timeGround.Fields(); }
  void SetTimeAll(PlayClockTime t) { date = PlayClock::FromFields(t); }
  void SetTimeDunge(PlayClockTime t) { timeUndeground = PlayClock::FromFields(t); }
  void SetTimeSurface(PlayClockTime t) { timeGround = PlayClock::FromFields(t); }
  long long GetTimeAllMinute() const { return date.TotalMinutes(); }
  // One second of game time on the clocks (the clock routine's step).
  void TickSecond();

  // --- IEndPanel ---
  void ClearEndgame() override;

  // --- records ---
  DB::GameDataDB Save() const;
  void Load(const DB::GameDataDB& r);
  // The clocks' and counters' fields of "Stat".
  void WriteStat(DB::StatBD& r) const;
  // False (nothing changed) when a clock field is out of range; `err` names it.
  bool ReadStat(const DB::StatBD& r, std::string& err);

  // "24h:5m", or "5m" below an hour.
  static std::string BodyTime(const PlayClock& c);
  // "24h 5m 7s", "5m 7s" or "7s".
  static std::string StatisticsTime(const PlayClock& c);
  static std::string RevivePriceText(int price);

 private:
  void ShowVictory();
  void ShowDefeat(bool deathQueen);
  void EndlessEnd();
  void TopTitleAndBody();
  void Pause() const;
  void Play(const std::string& sound) const;
  void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) const;
  void AddPlayedMinute() const;
  int WorldValue() const;
  bool Standard() const;
  double secondPart_ = 0;
};

}  // namespace game
