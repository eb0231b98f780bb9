// The nest as the player's raid target: a tap on a discovered, standing nest
// opens the raid panel for it, and the raid sees the nest through the target
// interface (its road made afresh, its aim point, its circle, its hits).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/ISurfaceServices.h"
#include "tests/game/Enemies/NestFixture.h"

namespace nesttest {
namespace {

// Takes the place of the raid panel in the hub and records each request to open it, with the
// target and kind it was given.
class RaidPanelDouble : public eng::MonoBehaviour, public game::IAntRaidManager {
 public:
  std::vector<std::pair<game::IRaidTarget*, game::BaseTypes>> opened;
  void InitRaidTabs() override {}
  void InitRaidOnBase(game::IRaidTarget* target, game::BaseTypes type) override { opened.emplace_back(target, type); }
};

class NestRaidTargetTest : public NestTest {
 protected:
  // The double is placed in the hub before a test makes its nests, so their taps reach it.
  NestRaidTargetTest() {
    panelDouble = eng::GameObject::Create("raid panel")->AddComponent<RaidPanelDouble>();
    hub->antRaidManager = panelDouble;
  }
  RaidPanelDouble* panelDouble = nullptr;
};

// The last three cases each break one condition and keep the others, which shows that every
// condition blocks the panel by itself.
TEST_F(NestRaidTargetTest, ATapOpensTheRaidPanelOnlyOnADiscoveredStandingNest) {
  struct Case {
    const char* what;
    bool opened;
    int health;
    bool destroyed;
    bool opens;
  };
  const Case cases[] = {
      {"discovered and standing", true, 50, false, true},
      {"still in the fog", false, 50, false, false},
      {"at no health", true, 0, false, false},
      {"ruined", true, 50, true, false},
  };
  for (const Case& c : cases) {
    TestNest* nest = Nest({.kind = game::BaseTypes::BeeBase, .populated = false});
    Frames(1);
    // The state is written after the first frame, so the nest's start cannot overwrite it.
    nest->opened = c.opened;
    nest->health = c.health;
    nest->destroyed = c.destroyed;
    // One panel serves all four nests, so its record is emptied before each tap.
    panelDouble->opened.clear();
    nest->OnMouseDown();
    ASSERT_EQ(panelDouble->opened.size(), c.opens ? 1u : 0u) << c.what;
    if (c.opens) {
      // The cast gives the nest's address as its interface, which can differ from the address of
      // the whole object.
      EXPECT_EQ(panelDouble->opened[0].first, static_cast<game::IRaidTarget*>(nest)) << c.what;
      EXPECT_EQ(panelDouble->opened[0].second, game::BaseTypes::BeeBase) << c.what;
    }
  }
}

// The nest is opened first, so the fog cannot be the reason the panel stays shut. The queued
// touches need a frame to pass before the press can see them.
TEST_F(NestRaidTargetTest, ASecondFingerMakesThePressNoTap) {
  TestNest* nest = Nest({.populated = false});
  Frames(1);
  nest->SetOpen();
  eng::Input::system().QueueTouch(2, eng::TouchPhase::Began, {5, 5});
  eng::Input::system().QueueTouch(1, eng::TouchPhase::Began, {9, 9});
  Frames(1);
  nest->OnMouseDown();
  EXPECT_TRUE(panelDouble->opened.empty());
}

TEST_F(NestRaidTargetTest, TheRaidSeesTheNestThroughTheTargetInterface) {
  TestNest* nest = Nest({.health = 80, .populated = false}, {3, 0});
  Frames(1);
  nest->circleOffset = {0.5f, 0.25f};
  nest->circleRadius = 0.8f;
  game::IRaidTarget& target = *nest;
  // With the nest at x = 3 the road has points near x = 1 and x = 2. It is returned by reference,
  // so clearing it below empties the nest's own list, and the next call has to fill it again.
  std::vector<eng::Vector2>& road = target.GetRaidPoints();
  ASSERT_EQ(road.size(), 2u) << "the ant road from the anthill: nest and anthill left out";
  EXPECT_NEAR(road[0].x, 1, 1e-4);
  EXPECT_NEAR(road[1].x, 2, 1e-4);
  road.clear();  // the raid start trims the list it is given
  EXPECT_EQ(target.GetRaidPoints().size(), 2u) << "a nest makes its road afresh for every raid";
  // The aim point is the nest's position plus the circle's offset: 3 + 0.5 and 0 + 0.25.
  EXPECT_EQ(target.GetTransformPosition(), (eng::Vector3{3.5f, 0.25f, 0}));
  EXPECT_FLOAT_EQ(target.GetUIDamageCollider(), 0.8f);
  EXPECT_EQ(target.GetIndex(), nest->index);
  EXPECT_GE(target.GetIndex(), 1);
  EXPECT_TRUE(target.CheckIsBase());
  EXPECT_FALSE(target.CheckIsHardBase());
  nest->isHard = true;
  EXPECT_TRUE(target.CheckIsHardBase());
  // 80 less 30 leaves 50 and the nest stands; the next 50 brings it to exactly 0, which already
  // counts as destroyed.
  target.SubtractHealth(30);
  EXPECT_EQ(nest->health, 50);
  EXPECT_FALSE(target.IsDestroyed());
  target.SubtractHealth(50);
  EXPECT_TRUE(target.IsDestroyed());
  EXPECT_TRUE(nest->destroyed) << "a killing hit through the interface ruins the nest";
}

}  // namespace
}  // namespace nesttest
