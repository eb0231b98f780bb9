#pragma once
// An enemy nest on the surface: a building with health that breeds its
// enemies on a timer up to its cap, sends groups of them raiding, lets its
// hidden enemies out as it is hurt, heals, and once ruined throws its drop,
// pays the reward and counts towards victory. A nest species derives from it
// and owns its mechanics parts (how it picks the next kind, its sprites).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/Common/IFightServices.h"
#include "game/Common/INestServices.h"
#include "game/Common/IOpenFog.h"
#include "game/Common/IRaidPointers.h"
#include "game/Common/IRaidTarget.h"
#include "game/Enemies/EnemyRecords.h"

namespace game {

class CellManager;
class DataManager;
class EnemyBase;
class EnemyBaseIcon;
class EnemyWithRaid;
class Enemy;
class RaidManager;
class HealseBar;
class ManagerReqest;

enum class BaseStatus : int32_t { Abandoned = 0, Inhabited = 1 };

enum class PatrollingMovementShiftType : int32_t { Default = 0, ToSpecifiedCoordinates = 1, ToAntHill = 2 };

// Where a nest's patrols are centred: on the nest, shifted by an offset or
// towards the anthill (bosses always patrol the nest itself).
struct BasePatrollingMovementShift {
  PatrollingMovementShiftType patrollingShiftType = PatrollingMovementShiftType::Default;
  eng::Vector2 shiftToSpecifiedCoordinatesCoefficient;
  float shiftToAnthillCoefficient = 0;
};

struct CardChance {
  std::vector<int> chance;
};

// A group of a nest's raiders gathering before it marches.
struct RaidGroup {
  std::vector<eng::Ref<eng::GameObject>> raidEnemyList;
  std::vector<int32_t> raidEnemyIndexList;
  bool raidGroupTimer = false;
  float raidGroupTimeLeft = 0;
  int index = 0;
  int enemyBaseIndex = 0;
  eng::Ref<eng::GameObject> raidPoint;  // the marker, when shown

  DB::RaidGroupDB Save() const;
  // Copies the record; the members are linked again by the raiders.
  void Load(const DB::RaidGroupDB& data);

  std::string pointerIcon;  // the marker's icon sprite
  // The marker's screen-edge pointer, when the level has the pointer panel.
  Link<IRaidPointer> pointerToObject;
  // Once: the panel's pointer with the icon, whose object is the marker; a
  // level without the panel gets a plain marker from the template.
  void AddRaidPoint(const eng::ObjectTemplate& raidPointPrefab, const std::string& iconToRaidPointer,
                    IRaidPointers* pointers);
  // The marker and its pointer go.
  void RemoveRaidPoint();
  // The member leaves; the last one takes the marker with it and lets its
  // nest play the raid sound again.
  void RemoveRaidEnemy(EnemyWithRaid* enemy);
  // After a load: every raider whose group index is this group's marches
  // with it again, and the listed ones are members once more.
  void Relink(const std::vector<eng::Ref<eng::GameObject>>& raiders);
};

// A group's saved text: false, with the reason, when it does not read or
// belongs to another group (its `index` is not the group's); then the group
// stays as it was.
bool ReadRaidGroup(const std::string& text, RaidGroup& group, std::string& err);

// The scatter of food and chitin thrown out of a ruined nest
// (`Enemies.Mechanics.FoodDrop`).
namespace Mechanics {
class FoodDrop {
 public:
  eng::Ref<eng::GameObject> spawnObject;
  eng::Vector2Int foodDropCount{0, 0};
  eng::Vector2Int chitinDropCount{0, 0};
  std::vector<eng::ObjectTemplate> foodDropPrefab;
  eng::ObjectTemplate chitinPrefab;
  eng::Vector2 foodDropRadius{1, 2};
  float foodDropDeltaY = 1;
  float foodDropCutZoneX = 0;
  float foodDropOffsetY = 0;
  float foodDropOffsetX = 0;
  eng::Vector2 foodDropSpeed{1, 2};
  float foodDropCoefficient = 1;

  void SpawnFoodDrop(bool useDropCoefficient);
  eng::Vector2 GenerateAnnulusPoint() const;
  eng::Vector2 PointOnAnnulus() const;
  // The food and the chitin count ranges, as "(x, y)" each.
  std::vector<std::string> GetModifierInfo() const;
  void SetModifierInfo(eng::Vector2Int foodCount, eng::Vector2Int chitinCount);

 private:
  void Throw(const eng::ObjectTemplate& t) const;
};
}  // namespace Mechanics

// The nest picks its next kind: the second above a population, by chance.
class ChanceSpawn {
 public:
  EnemyBase* enemyBase = nullptr;
  EnemyType firstEnemyType = EnemyType::Default;
  EnemyType secondEnemyType = EnemyType::Default;
  int populationNeed = 0;
  int spawnChance = 0;

  eng::GameObject* SpawnEnemy();
  eng::GameObject* SpawnEnemy(EnemyType type);
};

class DefaultSpawn {
 public:
  EnemyBase* enemyBase = nullptr;
  EnemyType enemyType = EnemyType::Default;

  eng::GameObject* SpawnEnemy();
};

// The sprite for a health over a list of n sprites (intact first).
int DestructionSpriteIndex(int health, int maxHealth, int n);

class DefaultDestruction {
 public:
  EnemyBase* enemyBase = nullptr;
  std::vector<std::string> sprites;

  void UpdateSprite(bool forceUpdate);
  void Populate();
};

struct DestructionLevel {
  int health = 0;
  std::vector<std::string> sprites;
};

// A nest that grows through levels as its population grows.
class LevelDestruction {
 public:
  EnemyBase* enemyBase = nullptr;
  std::vector<DestructionLevel> levels;
  int level = 0;
  int maxPopulation = 0;

  void UpdateSprite(bool forceUpdate);
  DB::LevelDestructionDB ProcessSave() const { return {level, maxPopulation}; }
  // A saved level is clamped into the levels.
  void ProcessLoad(const DB::LevelDestructionDB& data);
  int CalculateLevel() const;
};

class EnemyBase : public eng::MonoBehaviour, public IEnemyNest, public IOpenFog, public IRaidTarget {
 public:
  // --- the template's values
  int health = 100;
  BaseTypes baseType = BaseTypes::Default;
  bool isHard = false;
  eng::Vector2 circleOffset;
  float circleRadius = 1;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  int startMobCount = 1;
  eng::Vector2 spawnTime{20, 40};
  int maxMobCount = 5;
  float maxMobCountCoff = 1.5f;
  int basePopulation = 0;
  float spawnTimeLeft = 0;
  float spawnTimeCoff = 1;
  std::string raidSoundName = "Default Raid";
  std::vector<RaidGroup> raidGroups;
  int raidGroupTime = 10;
  int raidsMinMobRequest = 3;
  Mechanics::FoodDrop baseDrop;
  CardChance cardCount;
  eng::Vector2Int sugarCountRange{10, 10};
  std::vector<eng::Vector2> mobBaseExitPercentage;
  float hardRadius = 0, softRadius = 0;
  int healthRegenerateChance = 0;
  int healthRegenerateReloadTimer = 0;
  float healthRegenerateTimer = 0;
  int lastLeaveBasePercent = 0;
  std::vector<eng::Vector2> raidPointsList;
  int maxHealth = 0;
  bool destroyed = false;
  bool populated = false;
  int baseRaidPercent = 80;
  eng::Ref<EnemyBaseIcon> baseIcon;
  int baseIconIndex = -1;
  eng::Ref<CellManager> cellManager;
  eng::Ref<DataManager> dataManager;
  std::vector<eng::Ref<eng::GameObject>> mobList;  // raiders at home
  std::vector<int32_t> raidGroupIndexList;
  bool loaded = false;
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  bool raidSoundPlayed = false;
  eng::Vector3 normalizedDirection;
  bool opened = false;
  int index = 0;
  bool active = true;
  int lastSprite = 0;
  int environmentIdx = -1;
  int sortingOrder = 0;
  // A debug build on a developer device: taps act on the debug switches.
  bool developerTaps = false;
  std::vector<std::string> triggers;  // the animator's triggers, in order

  // --- hooks a species overrides
  virtual eng::GameObject* SpawnEnemy() { return nullptr; }
  virtual std::vector<eng::Ref<eng::GameObject>>* GetHideEnemiesList() { return nullptr; }
  virtual void HealthUpdate();
  void Populate() override;
  bool GetBossAliveStatus() const override { return false; }
  bool GetSemiBossAliveStatus() const override { return false; }
  virtual void UpdateSprite(bool) {}
  // A nest placed inhabited or abandoned; nests whose look follows their
  // status take it here.
  virtual void SetBaseStatus(BaseStatus) {}
  virtual void BaseAwake();
  virtual std::vector<EnemyType> GetBaseEnemiesTypes() const { return {EnemyType::Default}; }
  virtual void CreateRaidPath();

  void Awake() override { BaseAwake(); }
  void Start() override { BaseStart(); }
  void Update() override { BaseUpdate(); }
  void BaseStart();
  void BaseUpdate();

  // --- the raid target
  bool IsDestroyed() const override { return health <= 0; }
  void SubtractHealth(int value) override;
  eng::Vector3 GetTransformPosition() const override;
  bool CheckIsBase() const override { return true; }
  bool CheckIsHardBase() const override { return isHard; }
  void CheckFogCollision() override {
    if (!opened) OpenFog();
  }

  bool IsRaiding() const;
  void SubtractPopulation() { --basePopulation; }
  void LeaveOnHealth();
  void LeaveBase(int percent);
  void StartRaid(int percent);
  static void AddRaidEnemy(eng::GameObject* mob, RaidGroup& raidGroup);
  void AddHealth(int value, bool random);
  void RegenerateHealth(int percent);
  void DestroyBase() override;
  void IfZeroHealth();
  void OpenFog();
  void SetBaseIconOpened() override;
  void SetOpen() override { opened = true; }
  void SetSprite(int idx, const std::vector<std::string>& sprites, bool forceUpdate, bool updateUp);
  // A tap on the nest; the developer switches act only with developerTaps.
  enum class DebugSwitch { None, Raid, Spawn, Destroy };
  void Tap(DebugSwitch debugSwitch);
  int raidPanelOpened = 0;
  int destroyParticlesPlayed = 0;

  DB::EnemyBaseDB ProcessSave();
  void ProcessLoad(const DB::EnemyBaseDB& data);

  // --- the enemies' side of the nest
  int Index() const override { return index; }
  eng::Vector3 Position() const override;
  eng::Transform* NestTransform() const override { return transform(); }
  int& BasePopulation() override { return basePopulation; }
  int Health() const override { return health; }
  float HealthRegenerateTimer() const override { return healthRegenerateTimer; }
  bool HasBossPart() const override { return false; }
  EnemyType BossType() const override { return EnemyType::Default; }
  void SetBossDead() override {}
  void SetBossIndex(int) override {}
  void SetRaidGroupTimer(bool running) override;
  eng::GameObject* SpawnEnemyWhenBossDied() override;
  void AddToMobList(eng::GameObject* enemy) override;

  ManagerReqest* Hub() const;
  DataManager* Registry() const { return dataManager.get(); }

 protected:
  // Ruins the nest without its hard save; false when it stays.
  bool Ruin();
  // The reward's hard save and panel, once the ruin is over.
  void FinishReward();

 private:
  void SpawnMobTimer();
  void SetupSpawnTimer();
  void RaidGroupTimer();
  void MoveRaidPoint();
  void ShowRewardPanel();
  int pendingSugar_ = -1;
  std::vector<int> pendingCards_;

 public:
  // The campaign's raid scheduler; the nest joins its list at start-up and
  // leaves it when ruined.
  eng::Ref<RaidManager> raidManager;
  eng::ObjectTemplate raidPointPrefab;  // the raid group's marker
  // The warriors' way from the anthill to this nest, made afresh on every call.
  std::vector<eng::Vector2>& GetRaidPoints() override;
  void JoinRaidScheduler();
  void LeaveRaidScheduler();
  BasePatrollingMovementShift patrollingMovementShift;
  // The figures drawn on the nest for its hidden enemies; none by default.
  virtual std::vector<eng::Ref<eng::SpriteRenderer>>* GetEnemiesOnBase() { return nullptr; }
  // The group's on-screen marker, shown once a raider of it is seen.
  void ShowRaidMarker(RaidGroup& group);
  // The bar over the nest, when it carries one: sized at start, shown on
  // every hit and healing.
  eng::Ref<HealseBar> healseBar;
  // The first time the camera's area holds an open nest whose icon was not
  // seen yet, the icon is marked seen (no sound).
  void CheckCameraSeenBase();
  // A hiding enemy's gift: by chance the nest heals, or, once it is full,
  // the given boss does.
  void AddHealthWithBoss(int value, Enemy* boss);

  // --- the rest of the raid target
  float GetUIDamageCollider() const override { return circleRadius; }
  int GetIndex() const override { return index; }
  // A press on the nest's collider: the player's tap.
  void OnMouseDown() override { Tap(DebugSwitch::None); }
  // The tuning read-outs: health, the drop's food and chitin ranges, the
  // breeding interval in whole seconds, the cap, the two hard-difficulty
  // factors, the sugar range and the card chances.
  std::vector<std::string> GetModifierInfo() const;
  // Writes those values (the maximum health stays); a negative value, a range
  // whose low end passes its high end, a factor that is not above 0 or a card
  // chance outside 0..100 is refused with an error line and changes nothing.
  bool SetModifierInfo(int _health, eng::Vector2Int _chitinDrop, eng::Vector2Int _foodDrop, eng::Vector2Int _spawnTime,
                       int _maxMobCount, float _spawnTimeCoff, float _maxMobCountCoff,
                       eng::Vector2Int _sugarCountRange, const std::vector<int>& chance);

 private:
  std::vector<eng::Vector2> antRaidPoints_;
};

}  // namespace game
