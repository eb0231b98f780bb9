// The semi-boss: its march to the anthill, its patrol there, the way home
// after its kills, the healing at home and its nest that cannot be ruined
// while it lives; its record.
#include <cmath>

#include "game/Enemies/EnemySemiBoss.h"
#include "game/Enemies/MovementMechanics.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/UserInput/Pointers.h"
#include "tests/game/Enemies/RaiderFixture.h"
#include "tests/game/Enemies/RecordKeys.h"

namespace raidertest {
namespace {

using game::BaseTypes;
using game::EnemyType;

// A semi-boss species as the family's skeleton makes one: a patrol round its
// nest, the full position check, no way underground.
class TestSemiBoss : public game::EnemySemiBoss {
 public:
  // Both helpers are plain members and not components, so the engine does not start them: Start
  // has to set their enemy and call their BaseStart.
  game::PatrollingMovement movement;
  game::CheckPosition checkPosition{1};

  void SetBaseCache() override {}
  // Each helper gets its enemy before its own BaseStart, and both are ready before the semi-boss's
  // BaseStart runs last.
  void Start() override {
    EarlyStart();
    checkPosition.enemy = this;
    checkPosition.BaseStart();
    movement.enemy = this;
    movement.BaseStart();
    BaseStart();
  }
  void Update() override {
    BaseUpdate();
    movement.BaseUpdate();
  }
  // The position check notices arrivals and leads to hooks such as MoveReached and
  // ReturnToBaseReached, so without this call the semi-boss would walk but never arrive.
  void TimerUpdate() override { checkPosition.PositionCheck(); }
  void MoveReached() override { movement.WaitAtTarget(); }
  // The base class deals with the homecoming first, and then the patrol is reset so that it begins
  // afresh round the nest.
  void ReturnToBaseReached() override {
    EnemySemiBoss::ReturnToBaseReached();
    movement.ResetPatrolling();
  }
  void ShowEnemy(bool) override {}
  game::PatrollingMovement* GetPatrollingMovement() override { return &movement; }
  // Keeps the semi-boss above ground, so its march ends in a patrol at the point before the
  // anthill and not in the tunnels.
  bool EnterDungeonRaid() const override { return false; }
};

class TestSemiBossNest : public game::EnemySemiBossBase {
 public:
  game::DefaultSpawn spawn;
  void Awake() override {
    BaseAwake();
    // The spawner works on behalf of this nest, so it is linked in Awake, before SpawnEnemy can be
    // called.
    spawn.enemyBase = this;
  }
  eng::GameObject* SpawnEnemy() override { return spawn.SpawnEnemy(); }
  void HealthUpdate() override {}
  // Reports the type that the spawner makes, so the two cannot drift apart when the template sets
  // another one.
  std::vector<EnemyType> GetBaseEnemiesTypes() const override { return {spawn.enemyType}; }
};

// A victim that dies at the first hit.
class FallingAnt : public game::IFighting {
 public:
  eng::GameObject* FighterObject() const override { return nullptr; }
  // Returning true tells the attacker that the hit killed, so every SetDamageCasual on this victim
  // counts as one kill. It keeps no state and can be killed again and again.
  bool Damage(int, eng::Color, bool) override { return true; }
  void StartFighting() override {}
  void StopFighting() override {}
  void AnimationDeath() override {}
  void RemoveFromList(game::IFighting*) override {}
  void AddToList(game::IFighting*) override {}
  bool CheckAvailablePlaces() const override { return true; }
  void SetStanlock(float) override {}
};

// The nest stands at index 0 and the anthill at the origin, index 3. A semi-boss stops at index 2,
// (2, 1), and walks home from there.
const std::vector<eng::Vector2> kPath = {{5, 3}, {3.5f, 2}, {2, 1}, {0, 0}};

class SemiBossTest : public RaiderTest {
 protected:
  SemiBossTest() {
    // The template is stored in the registry and runs later, so cm is copied into a reference of
    // the lambda's own instead of being reached through the fixture.
    registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Crab)] = {
        "TestSemiBoss", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
          auto* e = go.AddComponent<TestSemiBoss>();
          e->cellManager = cm;
          e->enemyType = EnemyType::Crab;
          e->raidAllowed = true;
          e->ignoreFightingChance = 0;
          e->speed = 2;
          e->healthRegeneration = 10;
          e->movement.patrolRadius = 1;
          e->raidDontEnterDungeon.patrolRadius = 2;
          // No standing time, so that the ten seconds of patrol in the test are enough to see
          // several points.
          e->raidDontEnterDungeon.standingTime = {0, 0};
          // At least 20 seconds at the anthill, well beyond the ten that the test watches, so that
          // it is the kills and not the clock that send the semi-boss home.
          e->raidDontEnterDungeon.anthillTime = {20, 30};
          e->raidDontEnterDungeon.antsKilledToReturn = 5;
          auto* f = go.AddComponent<game::EnemyFighting>();
          f->health = 100;
          f->father = &go;
          // Linked both ways: the fighting script reaches the semi-boss through enemy, and the
          // semi-boss reads its kills and health through fightingScript.
          f->enemy = e;
          e->fightingScript = f;
        }};
    registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::CrabBase)] = {
        "TestSemiBossNest", [](eng::GameObject& go) {
          auto* n = go.AddComponent<TestSemiBossNest>();
          n->baseType = BaseTypes::CrabBase;
          n->startMobCount = 1;
          n->maxMobCount = 1;
          // The nest does not fill itself, so the one mob it may hold is the semi-boss that
          // NestWithSemiBoss adds.
          n->populated = false;
          n->spawn.enemyType = EnemyType::Crab;
        }};
    stats->enemyData[static_cast<std::size_t>(EnemyType::Crab)].iconSprites = "crab_icon";
    pointers = eng::GameObject::Create("PointerPanel")->AddComponent<game::PointerPanel>();
    // Registered as the service for raid pointers, so that the pointers of raid groups end up as
    // children of this panel, where PointersShown counts them.
    hub->services.raidPointers = pointers;
  }

  // The nest with its semi-boss at home.
  TestSemiBossNest* NestWithSemiBoss() {
    eng::GameObject* go = registry->SpawnByType(BaseTypes::CrabBase, {kPath[0].x, kPath[0].y, 0});
    auto* nest = go->GetComponent<TestSemiBossNest>();
    nest->raidPointsList = kPath;
    // Lets the nest start, with its path already set, before a mob is added.
    Frames(1);
    eng::GameObject* mob = registry->SpawnByType(EnemyType::Crab, nest->transform());
    semiBoss = mob->GetComponent<TestSemiBoss>();
    // Membership is made by hand and has three parts that must agree: the mob's link to the nest,
    // the nest's mob list and its population count. The frame after it lets the semi-boss start.
    semiBoss->enemyBase = game::Link<game::IEnemyNest>::Of(nest);
    nest->AddToMobList(mob);
    ++nest->basePopulation;
    Frames(1);
    return nest;
  }

  // Frames until the semi-boss's action is the one asked for; false when it
  // has not come within the seconds given.
  bool RunUntil(Action a, float seconds) {
    // Counts 60 frames as a second. The action is checked before each frame, so a state already
    // reached costs no time, and once more after the last frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (semiBoss->action == a) return true;
      Frames(1);
    }
    return semiBoss->action == a;
  }

  std::size_t PointersShown() const {
    std::size_t n = 0;
    // A pointer whose destruction has been requested can still hang on the panel, so it is left
    // out of the count.
    for (const eng::Transform* c : pointers->transform()->children())
      if (c->gameObject()->GetComponent<game::PointerUI>() && !c->gameObject()->destroyRequested()) ++n;
    return n;
  }

  TestSemiBoss* semiBoss = nullptr;
  game::PointerPanel* pointers = nullptr;
};

TEST_F(SemiBossTest, ItPatrolsTheAnthillAfterItsMarchAndWalksItsPathHomeRightAfterItsFifthKill) {
  TestSemiBossNest* nest = NestWithSemiBoss();
  nest->StartRaid(100);
  ASSERT_EQ(nest->raidGroups.size(), 1u);
  EXPECT_EQ(nest->basePopulation, 1) << "a semi-boss stays counted at home";
  // Shortens the countdown, so that the group sets off within the second allowed below.
  nest->raidGroups[0].raidGroupTimeLeft = 0.01f;

  ASSERT_TRUE(RunUntil(Action::RaidAnthill, 1));
  EXPECT_TRUE(semiBoss->raidPatrolling);
  // The way from (5, 3) by (3.5, 2) to (2, 1) is about 3.6 units long, so 20 seconds is a generous
  // limit that just keeps a stuck march from looping on.
  ASSERT_TRUE(RunUntil(Action::RaidPatrolling, 20));
  EXPECT_EQ(semiBoss->target, kPath[2]) << "it stops at the point before the anthill";
  EXPECT_EQ(semiBoss->raidPointIdx, 2);
  EXPECT_FALSE(semiBoss->inDungeon);
  const float anthillTime = semiBoss->raidDontEnterDungeon.anthillTimeLeft;
  EXPECT_GE(anthillTime, 20.f);
  EXPECT_LE(anthillTime, 31.f);
  EXPECT_EQ(PointersShown(), 1u) << "the group was seen on its way";

  // Ten seconds of patrol: every point inside the raised square round the entrance.
  int points = 0;
  bool idled = false;
  // 600 frames are ten seconds, half the shortest stay at the anthill, so the patrol cannot run
  // out of time in this loop.
  for (int i = 0; i < 600; ++i) {
    const eng::Vector2 before = semiBoss->target;
    Frames(1);
    idled |= semiBoss->action == Action::RaidIdle;
    // Counts a point when the target changes, not in every frame in which the semi-boss walks
    // towards it.
    if (semiBoss->action == Action::RaidPatrolling && semiBoss->target != before) {
      ++points;
      // With a patrol radius of 2 the square runs from -2 up to 3 on both axes, one unit further
      // on the upper side.
      EXPECT_GE(semiBoss->target.x, -2.f);
      EXPECT_LE(semiBoss->target.x, 3.f);
      EXPECT_GE(semiBoss->target.y, -2.f);
      EXPECT_LE(semiBoss->target.y, 3.f);
    }
  }
  EXPECT_TRUE(idled);
  EXPECT_GE(points, 2);
  ASSERT_TRUE(semiBoss->action == Action::RaidPatrolling || semiBoss->action == Action::RaidIdle);

  FallingAnt ant;
  game::EnemyFighting* f = semiBoss->fightingScript.get();
  // One kill short of the five in antsKilledToReturn, so the next hit is the one that decides.
  for (int kill = 1; kill <= 4; ++kill) f->SetDamageCasual(&ant, 1);
  EXPECT_NE(semiBoss->action, Action::ReturnToBaseFromRaid) << "four kills are not enough";
  f->SetDamageCasual(&ant, 1);
  // No frame has run since the fifth hit, so the return, the end of the group and the reset of the
  // group index all happen inside that call.
  EXPECT_EQ(semiBoss->action, Action::ReturnToBaseFromRaid);
  EXPECT_TRUE(nest->raidGroups.empty()) << "its group is gone from the nest";
  EXPECT_EQ(semiBoss->raidGroupIndex, 0);
  // Fights are ignored on the way home, and the flag must be cleared again on arrival, as checked
  // further down.
  EXPECT_TRUE(f->ignoreFighting);
  Frames(1);
  EXPECT_EQ(PointersShown(), 0u) << "its pointer went with the group";

  // The raid path backwards, from the point before the anthill to the nest.
  std::vector<eng::Vector2> walked;
  for (int i = 0; i < 60 * 20 && semiBoss->action == Action::ReturnToBaseFromRaid; ++i) {
    // Notes a target just when it differs from the last one, which leaves the list of path points
    // in walking order. The loop's limit ends the test if the semi-boss never gets home.
    if (walked.empty() || walked.back() != semiBoss->target) walked.push_back(semiBoss->target);
    Frames(1);
  }
  EXPECT_EQ(walked, (std::vector<eng::Vector2>{kPath[2], kPath[1], kPath[0]}));
  EXPECT_NE(semiBoss->action, Action::ReturnToBaseFromRaid);
  // It stayed in the nest's list during the raid or came back to it, but must not be entered
  // twice.
  ASSERT_EQ(nest->mobList.size(), 1u);
  EXPECT_EQ(nest->mobList[0].get(), semiBoss->gameObject());
  EXPECT_EQ(f->kills, 0);
  EXPECT_FALSE(f->ignoreFighting);
  EXPECT_FALSE(semiBoss->isRaiding);

  // Home again, it can be drafted for the next raid.
  nest->StartRaid(100);
  // A second draft works only if the homecoming has cleared what the first raid left behind.
  ASSERT_EQ(nest->raidGroups.size(), 1u);
  EXPECT_EQ(nest->raidGroups[0].raidEnemyList.size(), 1u);
  EXPECT_EQ(semiBoss->action, Action::BeforeRaid);
}

TEST_F(SemiBossTest, ComingHomeItRevivesARuinedLookingNestByAQuarterOrHealsItAndItself) {
  struct Case {
    int nestHealth, nestAfter;
  };
  // A nest at 0 gets a quarter of its 100, so 25. Otherwise it gains 10, like the semi-boss going
  // from 70 to 80: 50 becomes 60, and 95 stops at the maximum of 100.
  for (Case c : {Case{0, 25}, Case{50, 60}, Case{95, 100}}) {
    // Each case gets a new nest, and semiBoss then points to the new mob, so no health carries
    // over.
    TestSemiBossNest* nest = NestWithSemiBoss();
    ASSERT_EQ(nest->maxHealth, 100);
    nest->health = c.nestHealth;
    game::EnemyFighting* f = semiBoss->fightingScript.get();
    f->health = 70;
    semiBoss->ReturnToBaseReached();
    EXPECT_EQ(nest->health, c.nestAfter) << "from " << c.nestHealth;
    EXPECT_EQ(f->health, 80) << "from " << c.nestHealth;
    EXPECT_EQ(semiBoss->action, Action::Move) << "it patrols its nest afresh";
  }
}

TEST_F(SemiBossTest, ItsNestCannotBeRuinedWhileItLives) {
  TestSemiBossNest* nest = NestWithSemiBoss();
  // Takes all the health at once. Reaching 0 would normally ruin a nest, but with the semi-boss
  // still counted in the population it stays standing.
  nest->SubtractHealth(nest->health);
  EXPECT_EQ(nest->health, 0);
  EXPECT_FALSE(nest->destroyed);
  nest->basePopulation = 0;  // the semi-boss died
  nest->DestroyBase();
  EXPECT_TRUE(nest->destroyed);
}

TEST_F(SemiBossTest, ItsRecordKeepsTheRaiderThePatrolAndTheAnthillPartInOrder) {
  TestSemiBossNest* nest = NestWithSemiBoss();
  (void)nest;
  // Values unlike each other, so that a field written or read in another's place would show up.
  semiBoss->raidDontEnterDungeon.anthillTimeLeft = 12.5f;
  semiBoss->raidDontEnterDungeon.timeLeft = 0.75f;
  semiBoss->raidDontEnterDungeon.pathIdx = 1;
  semiBoss->raidPatrolling = true;
  // The patrol's state is passed in by the caller, because the movement belongs to the species and
  // not to the semi-boss base class.
  const std::string text = eng::json::Write(semiBoss->SemiBossSave({1.5f, 2}));
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement", "raidDontEnterDungeon"}));
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(text, "raidDontEnterDungeon")),
            (std::vector<std::string>{"timeLeft", "anthillTimeLeft", "pathIdx"}));

  game::DB::SemiBossDB read;
  ASSERT_TRUE(eng::json::Read(text, read));
  EXPECT_FLOAT_EQ(read.movement.timeLeft, 1.5f);
  EXPECT_EQ(read.movement.patrolPoints, 2);
  // A second semi-boss that never had these values, so whatever it holds after loading must have
  // come from the record.
  auto* other = registry->SpawnByType(EnemyType::Crab, nest->transform())->GetComponent<TestSemiBoss>();
  other->SemiBossLoad(read);
  EXPECT_FLOAT_EQ(other->raidDontEnterDungeon.anthillTimeLeft, 12.5f);
  EXPECT_FLOAT_EQ(other->raidDontEnterDungeon.timeLeft, 0.75f);
  EXPECT_EQ(other->raidDontEnterDungeon.pathIdx, 1);
  EXPECT_TRUE(other->raidPatrolling);
  EXPECT_TRUE(other->loaded);
}

}  // namespace
}  // namespace raidertest
