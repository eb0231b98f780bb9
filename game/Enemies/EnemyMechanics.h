#pragma once
// The small parts nests and enemies are assembled from, each owning one rule:
// the boss inside a nest, the enemies hiding in it and the figures drawn for
// them, the blinking of one figure, stronger spiders in stages, the objects
// around a nest, the arrival check that turns a reached target into the
// action's reaction, the semi-boss's patrol of the anthill, the move to an
// abandoned nest, and the zone at the anthill where raiders stop fighting.
// Parts are plain members of their owner, which sets their back-links when
// it is created and forwards its start, frame, health and save hooks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/IFightingZone.h"
#include "game/Enemies/MechanicsRecords.h"

namespace game {

class Enemy;
class EnemyBase;
class IRaidWalker;
struct RaidGroup;

// The boss that lives inside its nest and comes out when the nest is badly hurt.
class BaseBoss {
 public:
  EnemyBase* enemyBase = nullptr;
  eng::Ref<Enemy> boss;
  EnemyType bossType = EnemyType::Default;
  float healthCoefficientBossLeave = 0.5f;
  bool death = false;
  int bossIndex = 0;

  void BaseAwake() {}
  void BaseStart();
  void CheckHealth();
  void LeaveBase();
  void HideBase();
  // The boss is inside while its object is inactive.
  bool InBase() const;
  bool Alive() const;
  void SetDead();
  DB::BaseBossDB ProcessSave() const { return {bossIndex, death}; }
  void ProcessLoad(const DB::BaseBossDB& data);
};

// Enemies that walked home stay inside for a few whole seconds.
class BaseHiding {
 public:
  EnemyBase* enemyBase = nullptr;
  eng::Vector2Int hideTime{2, 5};
  std::vector<int32_t> hideTimersList;
  std::vector<eng::Ref<eng::GameObject>> hideEnemiesList;  // oldest first
  std::vector<int32_t> hideEnemiesIndexList;               // filled by loading only
  float hideTimeLeft = 0;

  void BaseStart();
  void BaseUpdate();
  void HideEnemy(eng::GameObject* enemy);
  void ShowEnemy(int idx, bool underRaid);
  void ShowEnemy(eng::GameObject* enemy, bool underRaid);
  DB::BaseHidingDB ProcessSave() const;
  void ProcessLoad(const DB::BaseHidingDB& data);

 private:
  void HideTimer();
  bool started_ = false;
};

// One figure drawn on the nest per enemy hiding inside.
class EnemiesOnBase {
 public:
  const std::vector<eng::Ref<eng::GameObject>>* hideEnemiesList = nullptr;  // the nest's hiding list
  std::vector<eng::Ref<eng::SpriteRenderer>> enemiesOnBaseList;

  void UpdateEnemiesOnBase();
};

// Now and then one of the figures on a nest vanishes for a moment.
class RandomBlink {
 public:
  EnemyBase* enemyBase = nullptr;
  std::vector<eng::Ref<eng::SpriteRenderer>> enemiesOnBaseList;
  eng::Vector2 blinkResetTime{0.2f, 0.4f};
  eng::Vector2 timeBetweenBlink{2, 4};
  bool blinked = false;
  float timeLeft = 0;

  void BaseStart();
  void BaseUpdate();

 private:
  void Reset();
  void Blink();
  bool warned_ = false;
};

struct MutationLevel {
  int health = 0;
  int damage = 0;
  std::shared_ptr<const eng::AnimatorController> animation;
};

// A nest whose new enemies grow stronger in stages over time.
class EnemyMutation {
 public:
  EnemyBase* enemyBase = nullptr;
  eng::Vector2Int nextLevelTime{60, 120};
  std::vector<MutationLevel> mutationLevels;
  int currentLevel = 0;
  float timeLeft = 0;

  void BaseStart();
  void BaseUpdate();
  void SetStats(Enemy* enemy) const;
  DB::EnemyMutationDB ProcessSave() const { return {currentLevel, timeLeft}; }
  // A saved stage outside the stages is clamped, with an error line.
  void ProcessLoad(const DB::EnemyMutationDB& data);
};

// Objects (flowers) scattered round a nest when it is created.
class ObjectsAround {
 public:
  EnemyBase* enemyBase = nullptr;
  std::vector<eng::ObjectTemplate> objectsPrefabs;
  eng::Vector2 objectsSize{40, 40};  // hundredths of a world unit
  int objectsCount = 0;
  eng::Vector2 objectsRadius{1, 3};  // empty inner half-size, outer half-size
  std::vector<eng::Ref<eng::GameObject>> objectsList;

  // Gives up after kDrawsPerObject draws per object, keeping what fitted.
  static constexpr int kDrawsPerObject = 100;
  void BaseAwake();
};

// Periodically moves one of the nest's enemies to an abandoned nest of its kind.
class Relocation {
 public:
  EnemyBase* enemyBase = nullptr;
  eng::Vector2 relocateTime{1200, 1800};
  int minimumPopulation = 0;
  float relocateTimeLeft = 0;

  void BaseStart();
  void BaseUpdate();
  DB::RelocationDB ProcessSave() const { return {relocateTimeLeft}; }
  void ProcessLoad(const DB::RelocationDB& data) { relocateTimeLeft = data.relocateTimeLeft; }

 private:
  void Relocate();
};

// The table of raid-group parameters a nest kind carries; nothing reads it yet.
struct RaidGroupParams {
  uint16_t enemyVariety = 0;
  int additionalTime = 0;
};
struct RaidGrouping {
  std::vector<RaidGroupParams> raidGroups;
};

// A scene-wide single holder: a second one removes its own object. It is the
// level's, not the process's: the level's set-up hands it to whoever needs it.
class GlobalRaidManager : public eng::MonoBehaviour {
 public:
  // Takes the level's slot, or removes its own object when another holds it.
  void Claim(eng::Ref<GlobalRaidManager>& instance);
};

// The once-a-second arrival check of an enemy.
class CheckPosition {
 public:
  Enemy* enemy = nullptr;
  int type = 1;  // 1 every arrival, 0 plain walkers, -1 decided at start

  explicit CheckPosition(int checkType = 1) : type(checkType) {}
  void BaseStart();
  void PositionCheck();

 private:
  void RaidVisibility();
};

// A semi-boss at the anthill: patrols round the entrance, then walks its
// raid path home.
class RaidDontEnterDungeon {
 public:
  Enemy* enemy = nullptr;
  float patrolRadius = 2;
  eng::Vector2 standingTime{1, 2};
  eng::Vector2 anthillTime{20, 30};
  int antsKilledToReturn = 5;
  float timeLeft = 0;
  float anthillTimeLeft = 0;
  int pathIdx = 0;

  void BaseUpdate();
  void SetAnthillTimeLeft();
  void WaitAtTarget();
  void UpdateKillsCount();
  void ReturnToBase();
  void SetNextTarget();
  void SetRandomTarget();
  DB::RaidDontEnterDungeonDB ProcessSave() const { return {timeLeft, anthillTimeLeft, pathIdx}; }
  void ProcessLoad(const DB::RaidDontEnterDungeonDB& data);

 private:
  IRaidWalker* Walker() const;
};

// The rectangle round the anthill's entrance inside which raiders stop
// fighting; width, height and the centre's height come from the tuning.
class FightingScriptShutdown : public eng::MonoBehaviour, public IFightingScriptShutdown {
 public:
  eng::Vector3 fightingScriptShutdownSize{6, 4, 0};
  bool fightingScriptDebugSize = false;

  bool ZoneEntranceChecking(eng::Vector2 point) const override;
};

// A trigger round a nest that reveals the nest once the fog over it clears:
// the moment the last fog cell (tagged "Fog") stops touching it.
class FogOpenTrigger : public eng::MonoBehaviour {
 public:
  eng::Ref<EnemyBase> enemyBase;
  void Start() override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

// The shutdown rectangle as authored in assets/tuning/enemy_zones.json.
struct EnemyZonesTuning {
  eng::Vector3 fightingScriptShutdownSize{6, 4, 0};
  bool Validate(std::string& err) const;
  ANT_RECORD(EnemyZonesTuning, fightingScriptShutdownSize)
  static std::string DefaultPath();
};
// Reads the file; a refused value keeps `out` as it was, with an error line.
bool ReadEnemyZonesTuning(const std::string& path, EnemyZonesTuning& out);

}  // namespace game
