/*
 * Builds a small world in which single fighters can be set against each other and watched. The
 * FightTest constructor sets up the hub and grid and plugs its services in first, because Ant
 * hands the hub to its fighter and MakeEnemy registers with the registry. A test then starts a
 * fight through AddToList on one side or Lock on both, lets frames pass, and reads the results
 * from the fighters' fields and from the doubles' counters and call logs. Random seed and ant
 * tuning are shared static state, so the constructor puts them back to a known start.
 */
#pragma once
// Fighters on their own: plain ant objects carrying a caste fighter, a
// test-only enemy species carrying an `EnemyFighting` with the fixture's
// animator, the hub with the pool and registry stand-ins, and doubles with
// call logs for the nest, the health bar and the unit's behaviour.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntTuning.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/FightSystem/Enemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "standins/AntStandIns.h"
#include "game/Enemies/EnemyRegistry.h"
#include "tests/game/Support/PoolDoubles.h"
#include "tests/game/Support/EngineFixture.h"

namespace fighttest {

// The unit's behaviour as the fighter tells it: starts, stops and the death.
class UnitDouble : public eng::MonoBehaviour, public game::IStopStartFighting, public game::IDeath {
 public:
  // Kept in call order, so comparing the whole list catches a repeated start as well as a missing
  // stop.
  std::vector<std::string> calls;
  void StartFighting() override { calls.push_back("start"); }
  void StopFighting() override { calls.push_back("stop"); }
  void Death() override { calls.push_back("death"); }
  int Count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
};

// The only species until the real ones exist.
class TestEnemy : public game::Enemy {
 public:
  // Returned as the species' rank; a test sets it directly.
  game::EnemyRank rank = game::EnemyRank::Default;
  // Makes GetEnemyRank throw, for tests of callers that meet a failing rank lookup.
  bool rankUnreadable = false;
  int killsReported = 0;

  void SetBaseCache() override {}
  void TimerUpdate() override {}
  game::EnemyRank GetEnemyRank() const override {
    if (rankUnreadable) throw std::runtime_error("rank table missing");
    return rank;
  }
  void UpdateKillsCount() override { ++killsReported; }
  void Awake() override { BaseAwake(); }
  // EarlyStart has to come before BaseStart; a species that overrides Start makes both calls
  // itself.
  void Start() override {
    EarlyStart();
    BaseStart();
  }
  void Update() override { BaseUpdate(); }
};

// Answers from plain public fields that a test sets beforehand. Setters record what they were told
// and change no related answer: SetBossDead sets bossDead but leaves bossAlive as it was.
class NestDouble : public eng::MonoBehaviour, public game::IEnemyNest {
 public:
  int index = 7;
  int population = 5;
  int health = 100;
  float regenerateTimer = 0;
  bool destroyed = false;
  bool hasBoss = false, bossAlive = false, semiBossAlive = false;
  game::EnemyType bossType = game::EnemyType::Default;
  int destroyCalls = 0, bossIndex = 0;
  bool bossDead = false;

  int Index() const override { return index; }
  eng::Vector3 Position() const override { return transform()->position(); }
  eng::Transform* NestTransform() const override { return transform(); }
  // Hands out a reference, so a caller that changes the number changes the population field
  // itself.
  int& BasePopulation() override { return population; }
  int Health() const override { return health; }
  float HealthRegenerateTimer() const override { return regenerateTimer; }
  bool IsDestroyed() const override { return destroyed; }
  bool HasBossPart() const override { return hasBoss; }
  bool GetBossAliveStatus() const override { return bossAlive; }
  game::EnemyType BossType() const override { return bossType; }
  void SetBossDead() override { bossDead = true; }
  void SetBossIndex(int i) override { bossIndex = i; }
  bool GetSemiBossAliveStatus() const override { return semiBossAlive; }
  // Only counts the call. IsDestroyed keeps returning the destroyed field, which a test must set
  // itself.
  void DestroyBase() override { ++destroyCalls; }
  void Populate() override {}
  void SetRaidGroupTimer(bool) override {}
  // Null stands for no enemy spawned.
  eng::GameObject* SpawnEnemyWhenBossDied() override { return nullptr; }
  void AddToMobList(eng::GameObject*) override {}
};

// Writes each call with its arguments as text, for example "Init(20, 15, true)", so one list
// comparison checks order and values together.
class HealseBarDouble : public eng::MonoBehaviour, public game::IHealseBar {
 public:
  std::vector<std::string> calls;
  void Init(int maxHealth, int health, bool isHard) override {
    calls.push_back("Init(" + std::to_string(maxHealth) + ", " + std::to_string(health) + ", " +
                    (isHard ? "true" : "false") + ")");
  }
  void SetDamage(int damage) override { calls.push_back("SetDamage(" + std::to_string(damage) + ")"); }
  void Regeneration(int health) override { calls.push_back("Regeneration(" + std::to_string(health) + ")"); }
  void OffSliderRender() override { calls.push_back("OffSliderRender"); }
};

// Counts the restarts of the recovery timer instead of running one.
class QueenDouble : public eng::MonoBehaviour, public game::IQueenRecovery {
 public:
  int restarts = 0;
  void UpdateStartRecoveryTimer() override { ++restarts; }
};

class WarriorDouble : public eng::MonoBehaviour, public game::IWarriorRaidMember {
 public:
  // Points to a list owned by the test, so several doubles can write to it and the order between
  // objects can be checked. The list must outlive the double; while this is null, nothing is
  // noted.
  std::vector<std::string>* log = nullptr;
  void RemoveFromRaid() override {
    if (log) log->push_back("raid");
  }
};

// Defaults for a test enemy. A test names just the field it cares about, as in {.health = 3}, and
// the others keep these values.
struct EnemyValues {
  int health = 20;
  int damage = 2;
  int places = 3;
  float cooldown = 1;
  game::AttackType attack = game::AttackType::Directed;
};

// The test species' object: its fighter, body trigger, sprite and animator.
template <class F = game::EnemyFighting>
eng::ObjectTemplate TestEnemyTemplate(EnemyValues v, game::CellManager* cm,
                                      std::shared_ptr<const eng::AnimatorController> controller) {
  // The lambda runs later, at Instantiate, when the arguments of TestEnemyTemplate are gone. It
  // therefore holds its own copy of the values, a Ref to the cell manager and a share in the
  // controller.
  return {"TestEnemy", [v, cm = eng::Ref<game::CellManager>(cm), controller](eng::GameObject& go) {
            auto* e = go.AddComponent<TestEnemy>();
            e->enemyType = game::EnemyType::Ladybug;
            e->cellManager = cm;
            auto* f = go.AddComponent<F>();
            f->health = v.health;
            f->casualDamage = v.damage;
            f->maxEnemyInFighting = v.places;
            f->attackCooldown = v.cooldown;
            f->attackType = v.attack;
            f->countHit = 2;
            // The fighter sits on the enemy's root object here, so its father is the object it is
            // attached to.
            f->father = &go;
            e->fightingScript = f;
            auto* body = go.AddComponent<eng::CircleCollider2D>();
            body->radius = 0.1f;
            f->colliderBody = body;
            eng::GameObject* sprite = eng::GameObject::Create("Body", go.transform());
            e->spriteRenderer = sprite->AddComponent<eng::SpriteRenderer>();
            // Without a controller no Animator is added, and the animator fields of both the enemy
            // and its fighter are left alone.
            if (controller) {
              auto* a = go.AddComponent<eng::Animator>();
              a->setController(controller);
              // Enemy and fighter share the one animator.
              e->animator = a;
              f->animator = a;
            }
          }};
}

class FightTest : public gametest::UndergroundTest {
 protected:
  FightTest() {
    // A fixed seed gives every test the same random sequence, so chance-based hits do not vary
    // between runs.
    eng::Random::InitState(5);
    // The tuning is static and outlives a test. Resetting it here and in the destructor keeps
    // changed values from leaking in or out.
    game::AntsTuning::Reset();
    CreateHubAndGrid();
    auto* services = eng::GameObject::Create("services");
    effects = services->AddComponent<gametest::FightEffectsDouble>();
    registry = services->AddComponent<game::DataManager>();
    registry->enemyStatisticsManager = services->AddComponent<game::EnemyStatisticsManager>();
    numbers = services->AddComponent<gametest::NumbersDouble>();
    hub->services.fightEffects = effects;
    hub->services.enemyRegistry = registry;
    hub->services.floatingNumbers = numbers;
  }
  ~FightTest() override { game::AntsTuning::Reset(); }

  // A plain ant: its behaviour double, a caste fighter and a body trigger.
  template <class F = game::FightingWorker>
  F* Ant(eng::Vector2 at, int health = 10, int damage = 1,
         game::AntFightingType type = game::AntFightingType::Normal) {
    auto* go = eng::GameObject::Create("ant");
    // The y value is used for z too, as MakeEnemy does, so ants and enemies made at the same point
    // also match in depth.
    go->transform()->setPosition({at.x, at.y, at.y});
    // Added before the fighter, so it is already there when the fighter looks for the behaviour to
    // tell; nothing here links the two by hand.
    go->AddComponent<UnitDouble>();
    auto* f = go->AddComponent<F>();
    f->hub = hub;
    f->health = health;
    f->casualDamage = damage;
    f->attackCooldown = 1;
    f->maxEnemyInFighting = 2;
    f->antFightingType = type;
    auto* body = go->AddComponent<eng::CircleCollider2D>();
    body->radius = 0.08f;
    f->colliderBody = body;
    // Comes last, once the hub, the values and the body collider are in place.
    f->InitAnt();
    return f;
  }

  static UnitDouble* UnitOf(game::BaseFighting* f) { return f->gameObject()->GetComponent<UnitDouble>(); }

  // The test species at a point, with the fixture's animator when asked.
  template <class F = game::EnemyFighting>
  TestEnemy* MakeEnemy(eng::Vector2 at, EnemyValues v = {}, bool animated = false) {
    // An enemy that is not animated gets a null controller, and the template then leaves the
    // animator out.
    auto controller = animated ? game::LoadAnimatorController("animators/test_enemy.json") : nullptr;
    eng::GameObject* go = eng::Instantiate(TestEnemyTemplate<F>(v, cm, controller), {at.x, at.y, at.y});
    // The enemy is created straight from its template, so it has to be registered by hand before
    // its fighter is initialised.
    registry->AddEnemy(go);
    auto* e = go->GetComponent<TestEnemy>();
    e->fightingScript->InitEnemy();
    return e;
  }

  static game::EnemyFighting* FightOf(TestEnemy* e) { return e->fightingScript.get(); }

  // Both sides' lists, as a contact leaves them.
  static void Lock(game::AntFighting* ant, game::EnemyFighting* enemy) {
    // The enemy's side goes first: the ant can strike the moment its own list gains an opponent,
    // and by then the enemy already lists it. The ant's type is passed along because the enemy
    // hands out its places by type.
    enemy->AddToList(ant, ant->antFightingType);
    ant->AddToList(enemy);
  }

  // These three are components of the services object, which holds them; the fixture only keeps
  // pointers.
  gametest::FightEffectsDouble* effects = nullptr;
  game::DataManager* registry = nullptr;
  gametest::NumbersDouble* numbers = nullptr;
};

}  // namespace fighttest
