// The nest placers, the roamer spawner and the six map generators over the
// real registry, panel and statistics, with fixture species.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/services/Log.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "tests/game/EnemyGenerators/GeneratorFixture.h"

namespace gentest {
namespace {

using game::BaseTypes;
using game::EnemyType;

eng::Vector2 XY(const eng::Transform* t) { return {t->position().x, t->position().y}; }

// Exact float comparison is enough, because objects are put on listed points without any
// arithmetic on x and y.
bool Contains(const std::vector<eng::Vector2>& points, eng::Vector2 p) {
  return std::any_of(points.begin(), points.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// --- nests -------------------------------------------------------------------------------------

TEST_F(EnemyGeneratorTest, ANestPlacerPutsOneNestPerGroupAtDepthYUnderItsParentAndCountsIt) {
  registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::LadybugBase)] = NestOf(BaseTypes::LadybugBase);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  // The groups are kept apart from the placer because Generate takes used points out of the
  // placer's own lists. Without this copy there would be nothing left to check the nests'
  // positions against.
  const std::vector<std::vector<eng::Vector2>> groups = {{{12, 3}, {13, -4}, {14, 5}}, {{-18, 6}}, {{2, -20}, {3, -21}}};
  game::DefaultBase placer = Placer(BaseTypes::LadybugBase, groups);
  placer.enemyGenerator = g;
  placer.basesParent = bases;
  const std::vector<eng::GameObject*> placed = placer.Generate();

  ASSERT_EQ(placed.size(), 3u);
  ASSERT_EQ(Nests().size(), 3u);
  // One index serves all the lists: group i made placed[i], which is also entry i in the registry.
  // The groups shrink from 3, 1 and 2 points to 2, 0 and 1.
  for (std::size_t i = 0; i < 3; ++i) {
    const FixtureNest* nest = Nests()[i];
    EXPECT_EQ(nest->gameObject(), placed[i]);
    EXPECT_TRUE(Contains(groups[i], XY(nest->transform()))) << "group " << i;
    EXPECT_FALSE(Contains(placer.basePoints[i].points, XY(nest->transform()))) << "the point is used up";
    EXPECT_EQ(placer.basePoints[i].points.size(), groups[i].size() - 1);
    EXPECT_FLOAT_EQ(nest->transform()->position().z, nest->transform()->position().y);
    EXPECT_EQ(nest->transform()->parent(), bases);
    EXPECT_TRUE(nest->populated);
  }
  EXPECT_EQ(panel->totalBaseCount, 3);
  EXPECT_EQ(panel->basesAmountText, "0<size=70%>/3");
}

// A missing template ends the placing before a point is drawn, so the first group still holds its
// one point. It is an accepted state and logs no error, unlike a group that has run out of points.
TEST_F(EnemyGeneratorTest, AKindWithoutATemplatePlacesNothingAndAddsNothingToTheTotal) {
  auto* g = Generator<game::EnemyGeneratorMap1>();
  game::DefaultBase placer = Placer(BaseTypes::BeeBase, {{{12, 3}}, {{-12, 3}}});
  placer.enemyGenerator = g;
  gametest::Errors errors;
  EXPECT_TRUE(placer.Generate().empty());
  EXPECT_TRUE(registry->basesList.empty());
  EXPECT_EQ(panel->totalBaseCount, 0) << "a nest that cannot stand is not one to ruin";
  EXPECT_EQ(placer.basePoints[0].points.size(), 1u);
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(EnemyGeneratorTest, AGroupWithNoPointLeftIsSkippedWithALineAndTheOthersStillPlace) {
  registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::BeeBase)] = NestOf(BaseTypes::BeeBase);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  // The first group is empty on purpose. The total ends at 1 and not 2, since it follows the nests
  // that were placed and not the number of groups.
  game::DefaultBase placer = Placer(BaseTypes::BeeBase, {{}, {{5, 15}}});
  placer.enemyGenerator = g;
  gametest::Errors errors;
  EXPECT_EQ(placer.Generate().size(), 1u);
  EXPECT_EQ(panel->totalBaseCount, 1);
  EXPECT_TRUE(errors.Has("point group 0 has no point left"));
}

// A fixture nest that notes the status it was placed with.
class StatusNest : public FixtureNest {
 public:
  // The override records the status and does not pass it on, so a list of exactly one entry proves
  // that the placer set the status once.
  std::vector<game::BaseStatus> statuses;
  void SetBaseStatus(game::BaseStatus s) override { statuses.push_back(s); }
};

TEST_F(EnemyGeneratorTest, AStatusPlacerPutsThePopulatedNestsOfAGroupFirstAndListsTheAbandonedOnes) {
  registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::LadybugBase)] = {
      "StatusNest", [](eng::GameObject& go) {
        auto* n = go.AddComponent<StatusNest>();
        n->baseType = BaseTypes::LadybugBase;
        n->startMobCount = 0;
      }};
  auto* g = Generator<game::EnemyGeneratorMap1>();
  game::StatusBase placer;
  placer.enemyGenerator = g;
  placer.baseType = BaseTypes::LadybugBase;
  placer.baseParent = bases;
  // Two groups: three nests of which one populated, then one of one.
  placer.basePoints = {{3, 1, {{12, 3}, {13, -4}, {14, 5}, {15, 6}}}, {1, 1, {{-18, 6}}}};
  gametest::Errors errors;
  const std::vector<eng::GameObject*> placed = placer.Generate();

  ASSERT_EQ(placed.size(), 4u);
  // The populated count is used up from the front of each group. Three nests with one populated
  // give true, false, false, and the group of one gives true. The two false ones are those
  // expected in the abandoned list.
  std::vector<bool> populated;
  for (eng::GameObject* go : placed) {
    auto* nest = go->GetComponent<StatusNest>();
    ASSERT_NE(nest, nullptr);
    populated.push_back(nest->populated);
    ASSERT_EQ(nest->statuses.size(), 1u);
    EXPECT_EQ(nest->statuses[0], nest->populated ? game::BaseStatus::Inhabited : game::BaseStatus::Abandoned);
    EXPECT_EQ(go->transform()->parent(), bases);
    EXPECT_FLOAT_EQ(go->transform()->position().z, go->transform()->position().y);
  }
  EXPECT_EQ(populated, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(registry->abandonedBasesList.size(), 2u);
  // The first group has four points for three nests, so one point must remain.
  EXPECT_EQ(placer.basePoints[0].points.size(), 1u) << "each nest uses its point up";
  EXPECT_EQ(panel->totalBaseCount, 4);
  EXPECT_TRUE(errors.lines.empty());

  // A group asking for more nests than it has points places what it can.
  game::StatusBase short_;
  short_.enemyGenerator = g;
  short_.baseType = BaseTypes::LadybugBase;
  // This group asks for three nests with two points. Both points are used, the third nest is given
  // up with an error line, and the total rises by the two placed, from 4 to 6.
  short_.basePoints = {{3, 0, {{30, 3}, {31, 4}}}};
  EXPECT_EQ(short_.Generate().size(), 2u);
  EXPECT_TRUE(errors.Has("point group 0 has no point left"));
  EXPECT_EQ(panel->totalBaseCount, 6);
}

// --- roamers -----------------------------------------------------------------------------------

game::WithoutBaseEnemy Beetles(game::EnemyGenerator* g, eng::Vector2Int batch, int cap) {
  game::WithoutBaseEnemy s;
  s.enemyGenerator = g;
  s.enemyType = EnemyType::DarklingBeetle;
  // The batch holds the smallest and largest count, both of which can be drawn. The cap is a
  // separate limit on how many may be alive at once.
  s.enemySpawnCount = batch;
  s.maxEnemyCount = cap;
  s.enemyPoints = {{-28, -18}, {28, -18}, {-24, 22}};
  return s;
}

TEST_F(EnemyGeneratorTest, AFirstBatchMakesItsDrawnCountWithTheEntryPointsAndEndsAtTheCap) {
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = RoamerOf(EnemyType::DarklingBeetle);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  struct Case {
    eng::Vector2Int batch;
    int cap;
    std::size_t made;
  };
  // The cases are a batch below its cap, a batch of four cut short by a cap of one, and an empty
  // batch.
  for (const Case c : {Case{{2, 2}, 5, 2}, Case{{4, 4}, 1, 1}, Case{{0, 0}, 5, 0}}) {
    // The registry is shared by the cases, so the last case's roamers are destroyed and the list
    // emptied before the next one is counted.
    for (FixtureRoamer* r : Roamers()) eng::Destroy(r->gameObject());
    engine.Step(0);
    registry->enemiesList.clear();
    game::WithoutBaseEnemy spawner = Beetles(g, c.batch, c.cap);
    spawner.enemyParent = roamers;
    spawner.Generate();  // a cap below the drawn count still ends
    const std::vector<FixtureRoamer*> made = Roamers();
    ASSERT_EQ(made.size(), c.made) << "batch (" << c.batch.x << ", " << c.batch.y << "), cap " << c.cap;
    EXPECT_EQ(spawner.enemyCount, static_cast<int>(c.made));
    for (const FixtureRoamer* r : made) {
      EXPECT_TRUE(Contains(spawner.enemyPoints, XY(r->transform())));
      // Roamers start at depth 0, unlike nests, whose z equals their y.
      EXPECT_EQ(r->transform()->position().z, 0);
      // Each roamer gets the whole list of entry points, not just the one it appeared on.
      ASSERT_EQ(r->pointsList.size(), spawner.enemyPoints.size());
      for (std::size_t i = 0; i < spawner.enemyPoints.size(); ++i)
        EXPECT_EQ(r->pointsList[i].x, spawner.enemyPoints[i].x);
      EXPECT_EQ(r->transform()->parent(), roamers);
    }
  }
}

// Before each roamer a count from 1 to 3 is drawn, and the batch stops once it has that many. It
// stops after one with chance 1/3. It reaches a second with 2/3 and stops there with 2/3, which
// gives 4/9. It reaches a third with 2/3 times 1/3, or 2/9, and no draw can exceed three.
TEST_F(EnemyGeneratorTest, TheBatchCountIsDrawnAgainBeforeEachRoamer) {
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = RoamerOf(EnemyType::DarklingBeetle);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  std::map<int, int> sizes;
  const int trials = 900;
  for (int t = 0; t < trials; ++t) {
    // The cap of 10 lies well above the largest batch, so it cannot distort the sizes. A single
    // draw per batch would give 1/3 for each size, which misses 4/9 by 0.11, more than the 0.05
    // allowed.
    game::WithoutBaseEnemy spawner = Beetles(g, {1, 3}, 10);
    spawner.Generate();
    ++sizes[spawner.enemyCount];
  }
  // 1, 2 or 3 with chances 1/3, 4/9 and 2/9.
  EXPECT_NEAR(sizes[1] / double(trials), 1.0 / 3, 0.05);
  EXPECT_NEAR(sizes[2] / double(trials), 4.0 / 9, 0.05);
  EXPECT_NEAR(sizes[3] / double(trials), 2.0 / 9, 0.05);
}

// Seconds of play at which the spawner made each roamer after its batch.
std::vector<float> SpawnTimes(game::WithoutBaseEnemy& s, float seconds, float dt = 0.05f) {
  // Spawns are seen as a rise in enemyCount across a step, and the time noted is the start of that
  // step. Two spawns in one step would be noted once, so dt must stay well below the interval.
  std::vector<float> at;
  for (float t = 0; t < seconds; t += dt) {
    const int before = s.enemyCount;
    s.EnemyStartSpawnTimer(dt);
    if (s.enemyCount > before) at.push_back(t);
  }
  return at;
}

TEST_F(EnemyGeneratorTest, TheIntervalFollowsTheCurveByWholeMinutesAfterTheStartDelay) {
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = RoamerOf(EnemyType::DarklingBeetle);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  game::WithoutBaseEnemy s = Beetles(g, {0, 0}, 10);
  s.enemyStartSpawnTime = 30;
  s.enemySpawnTime = 60;
  // The interval is the authored time divided by the curve's value. After the 30 s delay it is 60
  // / 1, which puts the first roamer at 90 s. From then on it is 60 / 2, which gives 120, 150 and
  // 180 s.
  s.enemySpawnTimeCurve = eng::AnimationCurve{{0, 1}, {1, 2}};
  s.BaseStart();
  // Running to 181 s takes in the spawn at 180 s and stops before the next one, due at 210 s.
  const std::vector<float> at = SpawnTimes(s, 181);
  // The interval set at 30 s still uses minute 0; from minute 1 it halves.
  ASSERT_EQ(at.size(), 4u);
  EXPECT_NEAR(at[0], 90, 0.5);
  EXPECT_NEAR(at[1], 120, 0.5);
  EXPECT_NEAR(at[2], 150, 0.5);
  EXPECT_NEAR(at[3], 180, 0.5);
}

TEST_F(EnemyGeneratorTest, AtTheCapTheIntervalStillRestartsAndADeathLetsTheNextOneCome) {
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = RoamerOf(EnemyType::DarklingBeetle);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  game::WithoutBaseEnemy s = Beetles(g, {3, 3}, 3);
  s.enemySpawnTime = 10;
  // The batch fills the cap exactly, so the interval runs out several times in the next 35 s
  // without making a roamer.
  s.Generate();
  s.BaseStart();
  ASSERT_EQ(s.enemyCount, 3);
  EXPECT_TRUE(SpawnTimes(s, 35).empty());
  EXPECT_GT(s.timeLeft, 0) << "the interval was armed again";
  // One reported death brings the count to 2. The 12 s that follow hold one full interval of 10 s,
  // so a single roamer comes and the cap is reached again.
  s.SubtractTotalCount();
  const std::vector<float> at = SpawnTimes(s, 12);
  ASSERT_EQ(at.size(), 1u);
  // Reporting a death lowers the count but removes no object, so the three first roamers and the
  // new one are all still listed.
  EXPECT_EQ(Roamers().size(), 4u);
  // Deaths it never counted do not take it below zero, past its cap.
  for (int i = 0; i < 6; ++i) s.SubtractTotalCount();
  // A count below zero would let the spawner make more roamers than its cap before it stopped, so
  // extra reports are dropped at zero.
  EXPECT_EQ(s.enemyCount, 0);
}

TEST_F(EnemyGeneratorTest, ACurveValueThatIsNoNumberAboveZeroCountsAsOneWithOneLine) {
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = RoamerOf(EnemyType::DarklingBeetle);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  // Dividing by 0 gives no usable interval and dividing by -2 gives a negative one. NaN is listed
  // because comparisons with it are false, so a plain test for values at or below zero would let
  // it through.
  for (float bad : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN()}) {
    game::WithoutBaseEnemy s = Beetles(g, {0, 0}, 10);
    s.enemySpawnTime = 20;
    s.enemySpawnTimeCurve = eng::AnimationCurve{{0, bad}};
    s.BaseStart();
    gametest::Errors errors;
    const std::vector<float> at = SpawnTimes(s, 70);
    ASSERT_EQ(at.size(), 3u) << bad;
    EXPECT_NEAR(at[1] - at[0], 20, 0.2) << "the authored interval, not shortened";
    // The curve is read again for each interval, yet the error appears once per spawner and does
    // not fill the log.
    EXPECT_EQ(errors.lines.size(), 1u) << bad;
  }
}

TEST_F(EnemyGeneratorTest, TheUnlockIsAskedOnceAfterTheDelayAndALoadedSpawnerAsksAgain) {
  auto* g = Generator<game::EnemyGeneratorMap1>();
  game::WithoutBaseEnemy s = Beetles(g, {0, 0}, 0);
  s.BaseStart();
  // The delay is drawn at random, so the test checks its range and then works from the value it
  // got.
  EXPECT_GE(s.openEnemyTimeLeft, 180);
  EXPECT_LE(s.openEnemyTimeLeft, 301);
  const float due = s.openEnemyTimeLeft;
  float t = 0;
  // The loop stops a second short of the drawn delay to show that nothing is asked early. The next
  // loop goes on from the same t, far past the delay, to show that the request is not repeated.
  for (; t < due - 1; t += 0.5f) s.OpenEnemyTimer(0.5f);
  EXPECT_TRUE(unlocks->unlocked.empty());
  for (; t < 900; t += 0.5f) s.OpenEnemyTimer(0.5f);
  EXPECT_EQ(unlocks->unlocked, std::vector<EnemyType>{EnemyType::DarklingBeetle}) << "once, not every frame";

  game::WithoutBaseEnemy reloaded = Beetles(g, {0, 0}, 0);
  // The record is taken after the timer has run out. The reloaded spawner keeps that spent timer
  // through BaseStart and so asks on its next tick. Two ticks add one request, which makes two in
  // all.
  reloaded.ProcessLoad(s.ProcessSave());
  reloaded.BaseStart();
  reloaded.OpenEnemyTimer(0.5f);
  reloaded.OpenEnemyTimer(0.5f);
  EXPECT_EQ(unlocks->unlocked.size(), 2u);
}

TEST_F(EnemyGeneratorTest, AfterALoadTheMinutesStartAgainWhileTheSavedTimersStay) {
  auto* g = Generator<game::EnemyGeneratorMap1>();
  game::WithoutBaseEnemy s = Beetles(g, {0, 0}, 10);
  // An interval of 600 s keeps roamers from spawning during the run, which lasts about five
  // minutes.
  s.enemySpawnTime = 600;
  s.BaseStart();
  // This is 6100 steps of 0.05 s, or 305 s. The 5 s beyond five minutes keep rounding from leaving
  // the last minute uncounted.
  for (int i = 0; i < 5 * 61 * 20; ++i) s.EnemyStartSpawnTimer(0.05f);
  ASSERT_EQ(s.enemySpawnTimeCurveTimeInMinutes, 5);
  s.timeLeft = 12.5f;
  // 40 lies below the range of 180 to 301 that a fresh start draws from, so finding it again after
  // BaseStart proves that the timer was kept.
  s.openEnemyTimeLeft = 40;
  const game::DB::WithoutBaseEnemyDB saved = s.ProcessSave();
  s.ProcessLoad(saved);
  s.BaseStart();
  // The minutes and the countdown to the next one are not carried over: BaseStart puts them back
  // to 0 and 60, so the curve is read from its beginning again.
  EXPECT_EQ(s.enemySpawnTimeCurveTimeInMinutes, 0);
  EXPECT_EQ(s.enemySpawnTimeCurveTime, 60);
  EXPECT_EQ(s.timeLeft, 12.5f);
  EXPECT_EQ(s.openEnemyTimeLeft, 40);
  EXPECT_TRUE(s.loaded);
}

TEST_F(EnemyGeneratorTest, ASpawnerGivesItsPointsToTheRoamersOfItsKindRestoredFromASave) {
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = RoamerOf(EnemyType::DarklingBeetle);
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Snail)] = RoamerOf(EnemyType::Snail);
  auto* g = Generator<game::EnemyGeneratorMap1>();
  // Both roamers exist before the spawner starts, as they do after a load. They come straight from
  // the registry and so have no entry points yet.
  auto* beetle = registry->SpawnByType(EnemyType::DarklingBeetle, eng::Vector3{1, 2, 2})->GetComponent<FixtureRoamer>();
  auto* snail = registry->SpawnByType(EnemyType::Snail, eng::Vector3{1, 2, 2})->GetComponent<FixtureRoamer>();
  game::WithoutBaseEnemy s = Beetles(g, {0, 0}, 4);
  // BaseStart goes through the registry's roamers and gives its points to those of its own kind.
  // It also reports that kind to the statistics; the snail has no spawner here and so is not
  // reported.
  s.BaseStart();
  EXPECT_EQ(beetle->pointsList.size(), 3u);
  EXPECT_TRUE(snail->pointsList.empty());
  EXPECT_EQ(stats->enemyTypes, std::vector<EnemyType>{EnemyType::DarklingBeetle}) << "the kind is met";
}

// --- the map generators ------------------------------------------------------------------------

// Every kind gets a logging template; each placer one group, each spawner a
// batch of one.
class MapOrderTest : public EnemyGeneratorTest {
 protected:
  MapOrderTest() {
    // Kinds count from 1, and slot 0 of each table is left without a template.
    for (int k = 1; k <= game::kBaseTypesLast; ++k)
      registry->basesPrefabs[static_cast<std::size_t>(k)] = NestOf(static_cast<BaseTypes>(k), log);
    for (int k = 1; k <= game::kEnemyTypeLast; ++k)
      registry->enemiesPrefabs[static_cast<std::size_t>(k)] = RoamerOf(static_cast<EnemyType>(k), log);
  }
  // This replaces the whole placer, so a parent or generator set on it earlier is lost. The
  // spawner overload below changes four fields and leaves the rest alone.
  void Fill(game::DefaultBase& p, BaseTypes kind) { p = Placer(kind, {{{static_cast<float>(kind) + 10, 4}}}); }
  void Fill(game::WithoutBaseEnemy& s, EnemyType kind) {
    s.enemyType = kind;
    s.enemySpawnCount = {1, 1};
    s.maxEnemyCount = 5;
    s.enemyPoints = {{20, 20}};
  }
  // The member is initialised before the constructor body runs, so the templates capture a real
  // log. Tests must clear it and not replace it, because each template holds its own pointer to
  // this vector.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

// The text has to match what NestOf writes to the log, as Roam's has to match RoamerOf's.
std::string Nest(BaseTypes k) { return "nest " + std::to_string(static_cast<int>(k)); }
std::string Roam(EnemyType k) { return "roamer " + std::to_string(static_cast<int>(k)); }

TEST_F(MapOrderTest, EachMapPlacesItsTableInItsOwnOrder) {
  using B = BaseTypes;
  using E = EnemyType;
  auto* m1 = Generator<game::EnemyGeneratorMap1>();
  for (auto& t : m1->difficulties) {
    Fill(t.beeSpawn, B::BeeBase), Fill(t.ladybugSpawn, B::LadybugBase), Fill(t.darklingBeetleSpawn, E::DarklingBeetle);
    // These three placers are filled although the expected order leaves them out. If loading a
    // normal level used them, extra nests would show in the log.
    Fill(t.beeSpawn1, B::BeeBase), Fill(t.ladybugSpawn1, B::LadybugBase), Fill(t.ladybugSpawn2, B::LadybugBase);
  }
  auto* m2 = Generator<game::EnemyGeneratorMap2>();
  for (auto& t : m2->difficulties)
    Fill(t.crabSpawn, B::CrabBase), Fill(t.hermitCrabSpawn, B::HermitCrabBase), Fill(t.spiderSpawn, B::SpiderBase),
        Fill(t.snailSpawn, E::Snail);
  auto* m3 = Generator<game::EnemyGeneratorMap3>();
  for (auto& t : m3->difficulties)
    Fill(t.scorpionSpawn, B::ScorpionBase), Fill(t.termiteSpawn, B::TermiteBase),
        Fill(t.camelSpiderSpawn, B::CamelSpiderBase), Fill(t.scarabSpawn, E::Scarab);
  auto* m4 = Generator<game::EnemyGeneratorMap4>();
  for (auto& t : m4->difficulties)
    Fill(t.mantisSpawn, B::MantisBase), Fill(t.hornetSpawn, B::HornetBase), Fill(t.firebugSpawn, B::FirebugBase),
        Fill(t.rhinobugSpawn, B::RhinobugBase), Fill(t.cockchaferSpawn, E::Cockchafer);
  auto* m5 = Generator<game::EnemyGeneratorMap5>();
  for (auto& t : m5->difficulties)
    Fill(t.mooseFly, B::MooseFlySkull), Fill(t.cockroach, B::CockroachNest), Fill(t.brownSpider, B::BrownSpidersStump),
        Fill(t.mosquito, E::Mosquito);
  auto* m6 = Generator<game::EnemyGeneratorMap6>();
  for (auto& t : m6->difficulties)
    Fill(t.weevil, B::WeevilBase), Fill(t.goliathBeetle, B::GoliathBeetleBase), Fill(t.ladybug2, B::Ladybug2Base),
        Fill(t.ladybugSnow, B::LadybugBaseSnow), Fill(t.fly, E::Fly);

  // nests leaves out the roamer in each order, because the panel's total counts nests alone. On
  // map 4 the roamer comes before the last nest, so it cannot be taken for granted that all nests
  // are placed first.
  struct Case {
    game::EnemyGenerator* g;
    std::vector<std::string> order;
    int nests;
  };
  const Case cases[] = {
      {m1, {Nest(B::BeeBase), Nest(B::LadybugBase), Roam(E::DarklingBeetle)}, 2},
      {m2, {Nest(B::CrabBase), Nest(B::HermitCrabBase), Nest(B::SpiderBase), Roam(E::Snail)}, 3},
      {m3, {Nest(B::ScorpionBase), Nest(B::TermiteBase), Nest(B::CamelSpiderBase), Roam(E::Scarab)}, 3},
      {m4,
       {Nest(B::MantisBase), Nest(B::HornetBase), Nest(B::FirebugBase), Roam(E::Cockchafer), Nest(B::RhinobugBase)},
       4},
      {m5, {Nest(B::MooseFlySkull), Nest(B::CockroachNest), Nest(B::BrownSpidersStump), Roam(E::Mosquito)}, 3},
      {m6,
       {Nest(B::WeevilBase), Nest(B::GoliathBeetleBase), Nest(B::Ladybug2Base), Nest(B::LadybugBaseSnow), Roam(E::Fly)},
       4},
  };
  for (const Case& c : cases) {
    // The six generators share one log and one panel, so both are reset before each load.
    log->clear();
    panel->totalBaseCount = 0;
    c.g->LoadGame();
    EXPECT_EQ(*log, c.order) << c.g->gameObject()->name();
    EXPECT_EQ(panel->totalBaseCount, c.nests);
  }
}

TEST_F(MapOrderTest, AHardLevelUsesTableOneAndItsRecordBringsTheDifficultyBackFirst) {
  auto* g = Generator<game::EnemyGeneratorMap1>();
  // Table 0 gets a different kind from table 1, so using the wrong table would show as a bee nest.
  // Table 1 has two groups and so must give two nests.
  Fill(g->difficulties[0].beeSpawn, BaseTypes::BeeBase);
  Fill(g->difficulties[1].ladybugSpawn, BaseTypes::LadybugBase);
  g->difficulties[1].ladybugSpawn.basePoints.push_back({{{-15, 3}}});
  g->difficulty = game::DifficultyLevel::Hard;
  g->LoadGame();
  EXPECT_EQ(*log, (std::vector<std::string>{Nest(BaseTypes::LadybugBase), Nest(BaseTypes::LadybugBase)}));
  EXPECT_EQ(panel->totalBaseCount, 2);

  g->difficulties[1].darklingBeetleSpawn.timeLeft = 33;
  g->difficulties[1].darklingBeetleSpawn.enemyCount = 2;
  const std::string text = g->Save();
  EXPECT_EQ(text, eng::json::Write(g->SaveRecord(), true));
  // The new generator starts at the normal difficulty. The record has to restore the difficulty
  // before it hands on the roamer values, or they would go into table 0.
  auto* back = Generator<game::EnemyGeneratorMap1>();
  std::string err;
  ASSERT_TRUE(back->LoadRecord(text, &err)) << err;
  EXPECT_EQ(back->difficulty, game::DifficultyLevel::Hard);
  EXPECT_EQ(back->difficulties[1].darklingBeetleSpawn.timeLeft, 33);
  EXPECT_EQ(back->difficulties[1].darklingBeetleSpawn.enemyCount, 2);
  EXPECT_TRUE(back->difficulties[1].darklingBeetleSpawn.loaded);
  // Just the table in use takes the saved values; the other one stays unloaded.
  EXPECT_FALSE(back->difficulties[0].darklingBeetleSpawn.loaded);
}

TEST_F(EnemyGeneratorTest, TheRecordKeepsItsKeysInOrderAndARefusedOneChangesNothing) {
  auto* g = Generator<game::EnemyGeneratorMap1>();
  const eng::json::Json j = eng::json::Json::parse(g->Save());
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"enemyGenerator", "darklingBeetleSpawn"}));
  std::vector<std::string> inner;
  for (auto it = j["darklingBeetleSpawn"].begin(); it != j["darklingBeetleSpawn"].end(); ++it) inner.push_back(it.key());
  EXPECT_EQ(inner, (std::vector<std::string>{"enemyCount", "timeLeft", "startSpawnTimer", "openEnemyTimeLeft"}));
  EXPECT_TRUE(j["enemyGenerator"].contains("difficulty"));

  struct Case {
    const char* text;
    const char* field;
  };
  // The first record has a difficulty past the two tables but a good timer, the second a good
  // difficulty but a negative count, and the third a number where an object belongs. A load that
  // applied fields as it read them would leave a 9 in timeLeft or a changed difficulty behind.
  for (const Case c : {Case{R"({"enemyGenerator": {"difficulty": 2}, "darklingBeetleSpawn": {"timeLeft": 9}})", "difficulty"},
                       Case{R"({"enemyGenerator": {"difficulty": 1}, "darklingBeetleSpawn": {"enemyCount": -1}})",
                            "enemyCount"},
                       Case{R"({"enemyGenerator": 3})", "enemyGenerator"}}) {
    std::string err;
    EXPECT_FALSE(g->LoadRecord(c.text, &err)) << c.text;
    EXPECT_NE(err.find(c.field), std::string::npos) << err;
    // The same generator takes all three records, so anything left by one would still be visible
    // after the next.
    EXPECT_EQ(g->difficulty, game::DifficultyLevel::Normal);
    EXPECT_FALSE(g->difficulties[1].darklingBeetleSpawn.loaded);
    EXPECT_EQ(g->difficulties[0].darklingBeetleSpawn.timeLeft, 0);
  }
}

TEST_F(MapOrderTest, TheTutorialPlacesNothingUntilItAsksForItsNests) {
  hub->isTraining = true;
  auto* g = Generator<game::EnemyGeneratorMap1>();
  // The ordinary placers and the spawner are filled as well, so an empty log means the tutorial
  // held them back and not that there was nothing to place.
  for (auto& t : g->difficulties) {
    Fill(t.beeSpawn, BaseTypes::BeeBase), Fill(t.ladybugSpawn, BaseTypes::LadybugBase);
    Fill(t.darklingBeetleSpawn, EnemyType::DarklingBeetle);
    t.ladybugSpawn1 = Placer(BaseTypes::LadybugBase, {{{12, 2}}});
    t.ladybugSpawn2 = Placer(BaseTypes::LadybugBase, {{{-16, 2}}});
    t.beeSpawn1 = Placer(BaseTypes::BeeBase, {{{3, 17}}});
  }
  g->LoadGame();
  // 3600 frames of 1/60 s make one minute of play.
  Frames(60 * 60, 1.0f / 60);
  EXPECT_TRUE(log->empty()) << "no nest and no roamer, also not on the interval";
  EXPECT_EQ(panel->totalBaseCount, 0);

  // This nest comes from ladybugSpawn1, whose one point is (12, 2). It is given its health here,
  // but no ladybugs are asked for yet.
  const game::Link<game::ITrainingLadybugNest> nest = g->CreateTrainingLadybugBase(40);
  ASSERT_TRUE(nest);
  auto* placed = dynamic_cast<FixtureNest*>(nest.component());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->calls, std::vector<std::string>{"SetupTraining 40"});
  EXPECT_EQ(XY(placed->transform()).x, 12);
  EXPECT_EQ(*log, std::vector<std::string>{Nest(BaseTypes::LadybugBase)});
  // Grass is cleared when nests are placed. The count is kept so that the next call can be seen to
  // clear it again.
  const int grassBefore = grass->removals;
  EXPECT_GE(grassBefore, 1);

  log->clear();
  // The end nests come from ladybugSpawn2 and then beeSpawn1. With the first training nest already
  // counted, the total becomes 3.
  g->CreateTrainingEndBases();
  EXPECT_EQ(*log, (std::vector<std::string>{Nest(BaseTypes::LadybugBase), Nest(BaseTypes::BeeBase)}));
  EXPECT_EQ(panel->totalBaseCount, 3);
  EXPECT_GT(grass->removals, grassBefore);
}

TEST_F(MapOrderTest, TheUnusedTutorialGeneratorCountsAllItsEndNests) {
  auto* g = Generator<game::EnemyGeneratorTraining>();
  g->ladybugSpawn2 = Placer(BaseTypes::LadybugBase, {{{-16, 2}}});
  g->beeSpawn = Placer(BaseTypes::BeeBase, {{{3, 17}}});
  // No other nest was placed before this call, so a total of 2 means that both end nests were
  // counted.
  g->CreateTrainingEndBases();
  EXPECT_EQ(*log, (std::vector<std::string>{Nest(BaseTypes::LadybugBase), Nest(BaseTypes::BeeBase)}));
  EXPECT_EQ(panel->totalBaseCount, 2);
}

TEST_F(MapOrderTest, TheTundraMeetsTheUndergroundSpiderAndTheEndlessModeRunsNoGenerator) {
  auto* tundra = Generator<game::EnemyGeneratorMap6>();
  for (auto& t : tundra->difficulties) Fill(t.fly, EnemyType::Fly);
  // One frame lets the generator start, and starting is what reports its kinds. The underground
  // spider is reported too, although no spawner in the table was filled with it.
  Frames(1);
  EXPECT_NE(std::find(stats->enemyTypes.begin(), stats->enemyTypes.end(), EnemyType::UmbrikSpider),
            stats->enemyTypes.end());
  EXPECT_NE(std::find(stats->enemyTypes.begin(), stats->enemyTypes.end(), EnemyType::Fly), stats->enemyTypes.end());

  // The endless mode is a level of its own: a fresh generator of it.
  registry->gameMode = game::EnumGameMode::EndlessMode;
  stats->enemyTypes.clear();
  log->clear();
  auto* endless = Generator<game::EnemyGeneratorMap1>();
  for (auto& t : endless->difficulties) {
    Fill(t.beeSpawn, BaseTypes::BeeBase);
    Fill(t.darklingBeetleSpawn, EnemyType::DarklingBeetle);
    // With an interval of 1 s a running spawner would make its first roamers within the 30 s
    // below, so the empty log is a real check.
    t.darklingBeetleSpawn.enemySpawnTime = 1;
  }
  // The first generator still exists in the scene. It is switched off so that it cannot add kinds
  // or log lines to the lists just cleared.
  tundra->setEnabled(false);
  endless->LoadGame();
  Frames(60 * 30, 1.0f / 60);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(stats->enemyTypes.empty());
  EXPECT_TRUE(unlocks->unlocked.empty());
}

TEST_F(MapOrderTest, TheManagerHandsOutTheRoamerSpawnerOfTheChosenWorldsCurrentTable) {
  game::EnemyGeneratorManager* m = eng::GameObject::Create("Gens")->AddComponent<game::EnemyGeneratorManager>();
  m->enemyGeneratorMap1 = Generator<game::EnemyGeneratorMap1>();
  m->enemyGeneratorMap2 = Generator<game::EnemyGeneratorMap2>();
  for (auto& t : m->enemyGeneratorMap1->difficulties) Fill(t.darklingBeetleSpawn, EnemyType::DarklingBeetle);
  for (auto& t : m->enemyGeneratorMap2->difficulties) Fill(t.snailSpawn, EnemyType::Snail);
  // Map 1 is set to table 1 while map 2 stays on table 0, so the lookups below show that each
  // generator's own difficulty decides.
  m->enemyGeneratorMap1->difficulty = game::DifficultyLevel::Hard;
  m->Choose(game::World::Forest, false);
  // The addresses are compared because the caller must get the live spawner itself. Changes made
  // to a copy would not reach the generator.
  EXPECT_EQ(m->RoamerSpawner(EnemyType::DarklingBeetle), &m->enemyGeneratorMap1->difficulties[1].darklingBeetleSpawn);
  // A kind that the chosen world does not spawn gives null, so callers have to check the result.
  EXPECT_EQ(m->RoamerSpawner(EnemyType::Snail), nullptr);
  EXPECT_TRUE(m->enemyGeneratorMap1->isActiveAndEnabled());
  EXPECT_FALSE(m->enemyGeneratorMap2->isActiveAndEnabled());
  m->Choose(game::World::Tropics, false);
  EXPECT_EQ(m->RoamerSpawner(EnemyType::Snail), &m->enemyGeneratorMap2->difficulties[0].snailSpawn);
  EXPECT_FALSE(m->enemyGeneratorMap1->isActiveAndEnabled());
  // With the second argument true the world's generator is switched off and no spawner is handed
  // out, even for a kind this world has.
  m->Choose(game::World::Tropics, true);
  EXPECT_EQ(m->RoamerSpawner(EnemyType::Snail), nullptr);
  EXPECT_FALSE(m->enemyGeneratorMap2->isActiveAndEnabled());
  // A world whose generator was never assigned gives null instead of falling back to another one.
  EXPECT_EQ(m->ForWorld(game::World::Beach), nullptr);
}

}  // namespace
}  // namespace gentest
