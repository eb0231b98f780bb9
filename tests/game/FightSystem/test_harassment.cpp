// An enemy that meets ants on the surface chases one of them for its chase
// time, then the next, and at last resumes what it was doing.
#include <gtest/gtest.h>

#include "tests/game/FightSystem/FightFixture.h"

namespace fighttest {
namespace {

using game::Action;

class ChaseTest : public FightTest {
 protected:
  // Runs one frame before setting the action and target, so that nothing the enemy does in its
  // first frame can overwrite the state the tests expect to get back after the chase.
  TestEnemy* Chaser(Action action, eng::Vector2 target) {
    TestEnemy* e = MakeEnemy({0, 0});
    Frames(1);
    e->SetAction(action);
    e->target = target;
    return e;
  }
};

// The two runs bracket the chase time: after 2.9 s the enemy still chases although the ant has
// left the trigger, and after 3.2 s it is back to Idle with its old target.
TEST_F(ChaseTest, AnAntThatStepsOutIsStillChasedUntilTheTimeRunsOutAndThenTheStoredStateResumes) {
  TestEnemy* e = Chaser(Action::Idle, {4, 4});
  game::FightingWorker* ant = Ant<>({0.5f, 0});
  e->OverrideTrigger(ant->transform());
  EXPECT_EQ(e->action, Action::Harassment);
  EXPECT_EQ(e->antPos.get(), ant->transform());
  e->OverrideTriggerExit(ant->transform());
  engine.RunSeconds(2.9f, 0.05f);
  EXPECT_EQ(e->action, Action::Harassment);
  EXPECT_EQ(e->antPos.get(), ant->transform());
  engine.RunSeconds(0.3f, 0.05f);
  EXPECT_EQ(e->action, Action::Idle);
  EXPECT_EQ(e->target, (eng::Vector2{4, 4}));
  EXPECT_FALSE(e->antPos);
  // Default stands for "nothing stored". The slot has to be emptied with the list, or the next
  // chase would meet a stale action.
  EXPECT_EQ(e->harassment.actionBeforeHarassment, Action::Default);
  EXPECT_TRUE(e->harassment.antsList.empty());
}

// With Default as the action before the chase there is nothing to resume, so the enemy falls back
// to Move. Its target still comes back unchanged.
TEST_F(ChaseTest, WithNoStoredActionTheEnemyWalksOnAfterTheChase) {
  TestEnemy* e = Chaser(Action::Default, {1, 2});
  game::FightingWorker* ant = Ant<>({0.5f, 0});
  e->OverrideTrigger(ant->transform());
  e->OverrideTriggerExit(ant->transform());
  engine.RunSeconds(3.2f, 0.05f);
  EXPECT_EQ(e->action, Action::Move);
  EXPECT_EQ(e->target, (eng::Vector2{1, 2}));
}

TEST_F(ChaseTest, SwitchingToTheNextAntKeepsTheStateFromBeforeTheFirstChase) {
  TestEnemy* e = Chaser(Action::Move, {-3, 1});
  game::FightingWorker* first = Ant<>({0.5f, 0});
  game::FightingWorker* second = Ant<>({-0.5f, 0});
  e->OverrideTrigger(first->transform());
  engine.RunSeconds(2, 0.05f);
  e->OverrideTrigger(second->transform());
  EXPECT_EQ(e->antPos.get(), first->transform()) << "the earliest listed ant stays the quarry";
  e->OverrideTriggerExit(first->transform());
  engine.RunSeconds(3.2f, 0.05f);
  EXPECT_EQ(e->action, Action::Harassment);
  EXPECT_EQ(e->antPos.get(), second->transform());
  // The stored action must still be Move here. Had the switch to the second ant stored the current
  // action, it would hold Harassment and the enemy could not get back to its walk.
  EXPECT_EQ(e->harassment.actionBeforeHarassment, Action::Move);
  e->OverrideTriggerExit(second->transform());
  engine.RunSeconds(3.2f, 0.05f);
  EXPECT_EQ(e->action, Action::Move);
  EXPECT_EQ(e->target, (eng::Vector2{-3, 1}));
}

TEST_F(ChaseTest, ADestroyedQuarryIsDroppedAndAnAntWithoutAFreePlaceIsNotChased) {
  TestEnemy* e = Chaser(Action::Idle, {2, 2});
  game::FightingWorker* ant = Ant<>({0.5f, 0});
  e->OverrideTrigger(ant->transform());
  eng::Destroy(ant->gameObject());
  engine.RunSeconds(3.2f, 0.05f);
  EXPECT_EQ(e->action, Action::Idle);
  EXPECT_TRUE(e->harassment.antsList.empty());

  game::FightingWorker* busy = Ant<>({0.5f, 0});
  // With no place left for an opponent the ant is listed but not chased: the list grows to one
  // while the action stays Idle.
  busy->maxEnemyInFighting = 0;
  e->OverrideTrigger(busy->transform());
  EXPECT_EQ(e->action, Action::Idle);
  EXPECT_EQ(e->harassment.antsList.size(), 1u);
}

TEST_F(ChaseTest, ARaidingEnemyIgnoresAnts) {
  TestEnemy* e = Chaser(Action::RaidAnthill, {2, 2});
  game::FightingWorker* ant = Ant<>({0.5f, 0});
  e->OverrideTrigger(ant->transform());
  EXPECT_EQ(e->action, Action::RaidAnthill);
  // Unlike the ant without a free place above, an ant met during a raid does not even enter the
  // list.
  EXPECT_TRUE(e->harassment.antsList.empty());
}

}  // namespace
}  // namespace fighttest
