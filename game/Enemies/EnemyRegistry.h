#pragma once
// The level's enemy registry (`DataManager`: templates by kind, the live
// lists of nests and enemies), its enemy statistics (kinds met, kills per
// kind, raids the nests started) and the enemy panel (a row of nest icons
// and the counter of ruined nests over all nests, with the victory rule).
// One of each per level, created by the level's set-up, which links them.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/Common/IFightServices.h"
#include "game/Common/Link.h"
#include "game/Enemies/EnemyRecords.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class CellManager;
class DungeonGenerator;
class ManagerReqest;
class EnemyBase;
class EnemyPanel;
class EnemyStatisticsManager;
class RaidManager;
struct RaidGroup;

inline constexpr std::size_t kBaseKinds = 20;
inline constexpr std::size_t kEnemyKinds = 50;

enum class BaseDifficulty : int32_t { Easy = 0, Normal = 1, hard = 2 };

// The display data of one kind (`EnemyData`).
struct EnemyData {
  BaseDifficulty baseDifficulty = BaseDifficulty::Easy;
  std::string iconSprites, iconSpritesBAW, iconSpritesBlocked;
  std::string localizedString;
};

// Random choices: a weighted index and a uniform element.
struct ArrayHelper {
  // r in [0, sum] (both ends); the first index whose running sum reaches r.
  static int RandomIndexWithWeights(const std::vector<float>& weights);
  static int IndexForDraw(const std::vector<float>& weights, float r);
  template <class T>
  static T GetRandomValue(const std::vector<T>& array);
};

class EnemyStatisticsManager : public eng::MonoBehaviour {
 public:
  std::array<EnemyData, kBaseKinds> baseData{};
  std::array<EnemyData, kEnemyKinds> enemyData{};
  std::vector<BaseTypes> baseTypes;
  std::vector<EnemyType> enemyTypes;
  std::vector<int32_t> killedEnemiesByEnum;
  int raidFromEnemies = 0;

  void Start() override;
  void AddType(BaseTypes kind);
  void AddType(EnemyType kind);
  const EnemyData& GetDataByEnum(BaseTypes kind) const;
  const EnemyData& GetDataByEnum(EnemyType kind) const;
  void AddKilledEnemy(EnemyType kind);
  int GetKilledEnemy(EnemyType kind) const;
  int GetTotalKilledEnemy() const;
  DB::EnemyStatisticsManagerDB Save() const;
  void Load(const DB::EnemyStatisticsManagerDB& data);
};

// One nest's icon on the panel (`EnemyBaseIcon`).
class EnemyBaseIcon : public eng::MonoBehaviour {
 public:
  eng::Ref<EnemyBase> enemyBase;
  int index = -1;
  bool baseIconDestroyed = false;
  bool baseIconClickedBefore = false;
  bool blocked = false;
  std::vector<std::string> triggers;  // the animator's triggers, in order
  // Where a tap on an open icon takes the camera; none bound: the tap is kept.
  std::function<void(EnemyBase&)> moveCamera;
  int cameraMoves = 0;

  // The drawn icon (none for an icon made off any canvas): the nest kind's
  // picture, its black-and-white picture shown once the nest is ruined, the
  // attention marks of a discovered nest the player has not looked at yet,
  // and the ruin's cross.
  eng::Ref<eng::ui::Image> baseImage, baseImageBAW;
  std::vector<eng::Ref<eng::GameObject>> attentionMarkImages;
  eng::Ref<eng::GameObject> ruinMark;

  void SetBaseBlocked(bool value);
  // The pictures of the nest's kind, then the look of the icon's state.
  void UpdateSprites();
  void SetDestroyed();
  void SetClickedBefore();
  void ResetState();
  void MoveCamera();  // the icon's button
  DB::EnemyBaseIconDB Save() const;
  void Load(const DB::EnemyBaseIconDB& data);
  // Every state change fires a trigger; the drawn look follows it.
  void Trigger(const std::string& name) {
    triggers.push_back(name);
    RefreshLook();
  }
  void RefreshLook();

  // The animator's flags; set only by ResetIconState, never cleared.
  std::map<std::string, bool> flags;
  eng::Ref<EnemyPanel> panel;  // the panel that made the icon
  // Puts the icon straight into its final look: "AppearedBefore_bool" = load,
  // and the destroyed and clicked-before flags when marked.
  void ResetIconState(bool load);
  // A new icon takes a save id; one of a restored nest reads its own record.
  void Start() override;
  void OnEnable() override { ResetIconState(!blocked); }
};

class EnemyPanel : public eng::MonoBehaviour {
 public:
  std::string basesAmountText;  // the counter as shown
  eng::Ref<eng::ui::Text> basesAmountWidget;  // where it is drawn; none: not drawn
  // The panel's drawn part, shown while it holds an icon.
  eng::Ref<eng::GameObject> panelObject;
  // The kinds' pictures for the icons.
  eng::Ref<EnemyStatisticsManager> statistics;
  // Where a tap on an open icon takes the camera; handed to every icon made.
  std::function<void(EnemyBase&)> moveCamera;
  bool hasCounter = true;
  std::vector<eng::Ref<EnemyBaseIcon>> enemyBaseIcons;
  eng::Ref<eng::GameObject> baseIconsParent;
  std::vector<int32_t> destroyedBasesByEnum;
  int ruinBaseAmount = 0;
  int totalBaseCount = 0;
  Link<IGameData> gameData;  // none: the hub's
  eng::Ref<ManagerReqest> hub;
  int victoriesRequested = 0;
  bool panelActive = false;

  void Start() override;
  EnemyBaseIcon* CreateBaseIcon(EnemyBase* enemyBase, int baseIndex);
  void SetBaseIconOpened(EnemyBaseIcon* baseIcon);
  void RuinBaseAddCount(EnemyBaseIcon* baseIcon);
  void UpdateBaseCountText();
  void UpdatePanelState();
  int GetDestroyedBaseCountByEnum(BaseTypes kind) const;
  int GetTotalBaseDestroy() const;
  DB::EnemyPanelDB Save() const;
  void Load(const DB::EnemyPanelDB& data);
  // Clears the icon's ruin and seen marks and shows it afresh.
  void ResetIconState(EnemyBaseIcon* baseIcon);
  // Reads an icon's own record ("EnemyBaseIcon" + index) from the level's
  // save; the level's set-up binds it. False when there is none.
  std::function<bool(EnemyBaseIcon&)> loadIconRecord;
  // The loaded icon records no icon has read yet (its nest has not run
  // since the load), by icon index: a save before then keeps them.
  std::map<int, std::string> unreadIconRecords;

 private:
  bool victoryRequested_ = false;
};

class DataManager : public eng::MonoBehaviour, public IEnemyRegistry {
 public:
  std::vector<Link<IEnemyNest>> abandonedBasesList;
  std::vector<eng::Ref<eng::GameObject>> enemiesWithRaidList;
  std::vector<Link<IEnemyNest>> basesList;  // every nest of the level
  std::vector<eng::Ref<eng::GameObject>> enemiesList;
  std::array<eng::ObjectTemplate, kBaseKinds> basesPrefabs{};
  std::array<eng::ObjectTemplate, kEnemyKinds> enemiesPrefabs{};
  eng::Ref<EnemyPanel> enemyPanel;
  eng::Ref<EnemyStatisticsManager> enemyStatisticsManager;
  eng::Ref<CellManager> cellManager;
  // The level's choice as the generator was given it; these without one.
  eng::Ref<DungeonGenerator> generator;
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  EnumGameMode gameMode = EnumGameMode::Standard;
  // The campaign's difficulty factors and this world's record, as the
  // level's start-up read them; no factors: none configured.
  const std::vector<float>* difficultyFactor = nullptr;
  int worldWins = 0, worldLosses = 0;
  // The level's own copy of the configured factors, so that a configuration
  // the data service replaces later cannot leave the pointer above dangling.
  void UseDifficultyFactors(std::vector<float> factors, int wins, int losses) {
    configuredFactors_ = std::move(factors);
    difficultyFactor = &configuredFactors_;
    worldWins = wins;
    worldLosses = losses;
    spawnTimeFactor_ = 0;
  }
  // The factor for this level's nests, read and checked once.
  float SpawnTimeFactor();

  eng::GameObject* SpawnByType(BaseTypes type, eng::Vector3 position);
  eng::GameObject* SpawnByType(EnemyType type, eng::Transform* parent);
  eng::GameObject* SpawnByType(EnemyType type, eng::Vector3 position);

  void AddEnemy(eng::GameObject* enemy) override;
  void RemoveEnemy(eng::GameObject* enemy) override;
  bool HasEnemy(const eng::GameObject* enemy) const override;
  std::vector<Link<IEnemyNest>> Bases() const override;
  void AddAbandonedBase(IEnemyNest* nest) override;
  void AddKilledEnemy(EnemyType kind) override;
  DifficultyLevel Difficulty() const override;
  EnumGameMode GameMode() const override;

 private:
  void Register(eng::GameObject* enemy);
  float spawnTimeFactor_ = 0;  // 0: not read yet
  std::vector<float> configuredFactors_;

 public:
  // The campaign's raid scheduler, which the nests join.
  eng::Ref<RaidManager> raidManager;
  // Reads a restored nest's raid group record ("RaidGroup" + its index) from
  // the level's save; the world load binds it. False when there is none.
  std::function<bool(RaidGroup&)> loadRaidGroupRecord;
};

// The factor on a campaign nest's breeding interval: entry 0 after a win on
// this world, else the entry for the losses (the last one past the end).
// No configuration or a bad entry: 1 with one error line.
float DifficultyFactor(const std::vector<float>* factors, int wins, int losses);

template <class T>
T ArrayHelper::GetRandomValue(const std::vector<T>& array) {
  if (array.empty()) return T{};
  return array[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(array.size())))];
}

}  // namespace game
