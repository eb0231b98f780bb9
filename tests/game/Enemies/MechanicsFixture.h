/*
 * Each species owns its mechanics parts as plain members and passes the engine's callbacks on to
 * them, giving a part its owner before that part's BaseStart runs. A raider and its nest meet in
 * the hiding list: reaching home puts the raider in, ShowEnemy lets it out, and the figures read
 * the same list through a pointer. The log fields keep the order in which the base code called the
 * species back. The factories at the end build the objects and fill in their values before the
 * first frame starts them.
 */
#pragma once
// Fixture species assembled from the mechanics parts, as the species will
// be: a hiding nest (hiding list, figures, blink, spawn, optional boss and
// stages), a nest raider that patrols and checks its position (and, as a
// semi-boss, patrols the anthill), and a roamer with a direction movement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/Common/IRaidWalker.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/MovementMechanics.h"
#include "game/FightSystem/Enemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Grid/CellManager.h"

namespace mechtest {

// The three flags choose which optional parts take part and must be set before Start. A part
// switched on later would be used without its BaseStart having run.
class HidingNest : public game::EnemyBase {
 public:
  game::BaseHiding hiding;
  game::EnemiesOnBase figures;
  game::RandomBlink blink;
  game::DefaultSpawn spawn;
  game::BaseBoss boss;
  game::EnemyMutation mutation;
  bool hasBoss = false, blinks = false, mutates = false;

  void Awake() override {
    BaseAwake();
    hiding.enemyBase = this;
    // The figures share the hiding part's list instead of copying it, so they see each change at
    // once. Both are members of this nest, so the pointer lives as long as its user.
    figures.hideEnemiesList = &hiding.hideEnemiesList;
    blink.enemyBase = this;
    spawn.enemyBase = this;
    boss.enemyBase = this;
    mutation.enemyBase = this;
  }
  void Start() override {
    BaseStart();
    hiding.BaseStart();
    if (hasBoss) boss.BaseStart();
    if (blinks) blink.BaseStart();
    if (mutates) mutation.BaseStart();
  }
  void Update() override {
    BaseUpdate();
    hiding.BaseUpdate();
    if (blinks) blink.BaseUpdate();
    if (mutates) mutation.BaseUpdate();
  }
  // A spawned enemy gets its mutation stats before the caller sees it. When the spawn part returns
  // null, the mutation step is skipped and null is passed on.
  eng::GameObject* SpawnEnemy() override {
    eng::GameObject* go = spawn.SpawnEnemy();
    if (mutates && go) mutation.SetStats(go->GetComponent<game::Enemy>());
    return go;
  }
  std::vector<eng::Ref<eng::GameObject>>* GetHideEnemiesList() override { return &hiding.hideEnemiesList; }
  std::vector<eng::Ref<eng::SpriteRenderer>>* GetEnemiesOnBase() override { return &figures.enemiesOnBaseList; }
  void HealthUpdate() override {
    if (hasBoss) boss.CheckHealth();
  }
  void Populate() override {}
  bool HasBossPart() const override { return hasBoss; }
  // The flag is asked first, so a nest without a boss answers false without consulting a part that
  // was never started.
  bool GetBossAliveStatus() const override { return hasBoss && boss.Alive(); }
  game::EnemyType BossType() const override { return boss.bossType; }
  void SetBossDead() override { boss.SetDead(); }
  void SetBossIndex(int i) override { boss.bossIndex = i; }
};

// A nest raider: patrols, hides at home, gathers and raids with its group.
class Raider : public game::Enemy, public game::IEnemyRaider, public game::IRaidWalker {
 public:
  game::PatrollingMovement movement;
  game::CheckPosition check{1};
  game::RaidDontEnterDungeon anthill;
  game::EnemyRank rank = game::EnemyRank::Default;
  int raidPointIdx = 0, raidGroupIndex = 0;
  // The answer to EnterDungeonRaid, open for a test to change.
  bool entersDungeon = true;
  // The raid path used when the raider has no HidingNest as its home.
  std::vector<eng::Vector2> ownPoints;
  std::vector<std::string> log;

  // Null without a nest, and also when the nest is of another class. The callers check for it, so
  // a raider also works alone and then only skips the nest's share.
  HidingNest* Home() const { return dynamic_cast<HidingNest*>(enemyBase.get()); }

  // Enemy
  void SetBaseCache() override {}
  void Awake() override { BaseAwake(); }
  // The position check is started before the enemy's own BaseStart and the patrol after it. The
  // anthill part only gets its owner here, as its work begins when a semi-boss arrives.
  void Start() override {
    EarlyStart();
    check.enemy = this;
    check.BaseStart();
    BaseStart();
    anthill.enemy = this;
    movement.enemy = this;
    movement.BaseStart();
  }
  void Update() override {
    BaseUpdate();
    movement.BaseUpdate();
    // The anthill patrol is stepped for a semi-boss only, in addition to the ordinary movement.
    if (rank == game::EnemyRank::SemiBoss) anthill.BaseUpdate();
  }
  void TimerUpdate() override { check.PositionCheck(); }
  void MoveReached() override {
    log.push_back("MoveReached");
    movement.WaitAtTarget();
  }
  // Entering the nest's hiding list is what makes the raider count as at home. Without a nest only
  // the log entry remains.
  void ReturnToBaseReached() override {
    log.push_back("ReturnToBaseReached");
    if (HidingNest* n = Home()) n->hiding.HideEnemy(gameObject());
  }
  void HideAction() override {
    log.push_back("HideAction");
    if (HidingNest* n = Home()) n->figures.UpdateEnemiesOnBase();
  }
  // The nest's figures are refreshed before the patrol takes over, and the movement is told
  // whether the raider came out because of a raid.
  void ShowAction(bool underRaid) override {
    log.push_back(underRaid ? "ShowAction(true)" : "ShowAction(false)");
    if (HidingNest* n = Home()) n->figures.UpdateEnemiesOnBase();
    movement.ShowAction(underRaid);
  }
  void ShowEnemy(bool underRaid) override {
    if (HidingNest* n = Home()) n->hiding.ShowEnemy(gameObject(), underRaid);
  }
  // A semi-boss turns its arrival into a patrol around the anthill and sets the time it has left
  // there. Other ranks only log the arrival.
  void RaidAnthillReached() override {
    log.push_back("RaidAnthillReached");
    if (rank == game::EnemyRank::SemiBoss) {
      SetAction(game::Action::RaidPatrolling);
      anthill.SetAnthillTimeLeft();
    }
  }
  void RaidPatrollingReached() override { anthill.WaitAtTarget(); }
  void ResetEnemy() override { movement.ResetPatrolling(); }
  game::RaidDontEnterDungeon* GetRaidDontEnterDungeon() override { return &anthill; }
  game::PatrollingMovement* GetPatrollingMovement() override { return &movement; }
  game::EnemyRank GetEnemyRank() const override { return rank; }
  void UpdateKillsCount() override { anthill.UpdateKillsCount(); }

  // IEnemyRaider
  bool canRaid() const override { return true; }
  bool IsRaiding() const override { return isRaiding; }
  bool IsSemiBoss() const override { return rank == game::EnemyRank::SemiBoss; }
  int RaiderIndex() const override { return index; }
  // A raider leaving with its group is taken off the nest's population, while a semi-boss is not
  // counted: a population of 5 becomes 4 for a plain raider and stays 5 for a semi-boss.
  // BasePopulation returns a reference, so the decrement changes the nest itself.
  void GroupBeforeRaid() override {
    SetAction(game::Action::BeforeRaid);
    isRaiding = true;
    if (game::IEnemyNest* n = enemyBase.get(); n && rank != game::EnemyRank::SemiBoss) --n->BasePopulation();
    SetBeforeRaidTarget();
  }
  void SetIgnoreFighting() override {
    // The fighter is optional in the factories below, so a raider built without one ignores this
    // call.
    if (fightingScript) fightingScript->ignoreFighting = true;
  }
  void SetRaidGroup(int i) override { raidGroupIndex = i; }
  void SendOnRaid(eng::Vector2 to) override {
    SetAction(game::Action::RaidAnthill);
    // Written after SetAction, so the point given by the caller is the one that stands.
    target = to;
  }

  // IRaidWalker
  const std::vector<eng::Vector2>& RaidPoints() const override {
    // The nest's path wins over the raider's own. Either list is returned by reference, so later
    // changes to it are seen by the caller.
    if (const HidingNest* n = Home()) return n->raidPointsList;
    return ownPoints;
  }
  int RaidPointIdx() const override { return raidPointIdx; }
  void SetRaidPointIdx(int i) override { raidPointIdx = i; }
  int RaidGroupIndex() const override { return raidGroupIndex; }
  void ClearRaidGroup() override { raidGroupIndex = 0; }
  float RaidGroupRadius() const override { return 1; }
  bool EnterDungeonRaid() const override { return entersDungeon; }
};

// A roamer without a nest, moved by the direction movement it is given.
class Roamer : public game::Enemy {
 public:
  // Held by pointer so that a test can put in another direction movement. That must happen before
  // Start, which gives the movement its owner and starts it.
  std::unique_ptr<game::DirectionMovement> movement = std::make_unique<game::DiagonalMovement>();
  game::CheckPosition check{-1};
  bool endless = false;
  std::vector<std::string> log;

  void SetBaseCache() override {}
  void Awake() override { BaseAwake(); }
  void Start() override {
    EarlyStart();
    check.enemy = this;
    check.BaseStart();
    BaseStart();
    movement->enemy = this;
    movement->BaseStart();
  }
  void Update() override {
    BaseUpdate();
    movement->BaseUpdate();
  }
  void TimerUpdate() override { check.PositionCheck(); }
  void MoveReached() override {
    log.push_back("MoveReached");
    // A random direction movement checks its position when it reaches a target, while the other
    // direction movements hide the enemy there.
    if (auto* fly = dynamic_cast<game::RandomDirectionMovement*>(movement.get()))
      fly->CheckPosition();
    else
      movement->Hide();
  }
  bool GetCanRaidsWithoutBase() const override { return endless; }
};

// An enemy object of a species: its body sprite, and a fighter when asked.
template <class S>
S* MakeEnemyObject(game::CellManager* cm, eng::Vector3 at, float speed = 1, bool withFighter = false,
                   eng::Transform* parent = nullptr) {
  auto* go = eng::GameObject::Create("enemy", parent);
  go->transform()->setPosition(at);
  auto* e = go->AddComponent<S>();
  e->cellManager = cm;
  e->enemyType = game::EnemyType::Ladybug;
  e->speed = speed;
  auto* body = eng::GameObject::Create("Body", go->transform());
  e->spriteRenderer = body->AddComponent<eng::SpriteRenderer>();
  // The fighter is linked both ways: father points to the enemy's object and fightingScript to the
  // fighter. Without it fightingScript is left as it was.
  if (withFighter) {
    auto* f = go->AddComponent<game::EnemyFighting>();
    f->health = 10;
    f->casualDamage = 1;
    f->father = go;
    e->fightingScript = f;
  }
  return e;
}

inline eng::ObjectTemplate RaiderTemplate(game::CellManager* cm, float speed = 1, bool withFighter = false,
                                          game::EnemyRank rank = game::EnemyRank::Default) {
  // The captures are held by the template itself, with the grid manager as an engine reference, so
  // the template can be stored and run long after this call. Each run builds a new raider from the
  // same values.
  return {"Raider", [cm = eng::Ref<game::CellManager>(cm), speed, withFighter, rank](eng::GameObject& go) {
            auto* e = go.AddComponent<Raider>();
            e->cellManager = cm;
            e->enemyType = game::EnemyType::Ladybug;
            e->speed = speed;
            e->rank = rank;
            // One patrol point close to home and a short stand keep a patrol cycle brief enough to
            // step through in a test.
            e->movement.patrolPointsCount = 1;
            e->movement.patrolRadius = 1.5f;
            e->movement.standingTime = {0.5f, 1};
            auto* body = eng::GameObject::Create("Body", go.transform());
            e->spriteRenderer = body->AddComponent<eng::SpriteRenderer>();
            if (withFighter) {
              auto* f = go.AddComponent<game::EnemyFighting>();
              f->health = 10;
              f->casualDamage = 1;
              f->father = &go;
              e->fightingScript = f;
            }
          }};
}

}  // namespace mechtest
