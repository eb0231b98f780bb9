// A raid group's screen-edge pointer and a marching raider's pause from
// fighting at the anthill.
#include "game/Enemies/EnemyMechanics.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/UserInput/Pointers.h"
#include "tests/game/Enemies/RaiderFixture.h"

namespace raidertest {
namespace {

// Destruction is deferred, so a pointer already asked to go can still hang on the panel. It is
// left out here so that it doesn't count as shown.
std::vector<game::PointerUI*> PointersOn(const game::PointerPanel& panel) {
  std::vector<game::PointerUI*> found;
  for (const eng::Transform* c : panel.transform()->children())
    if (auto* p = c->gameObject()->GetComponent<game::PointerUI>(); p && !c->gameObject()->destroyRequested())
      found.push_back(p);
  return found;
}

// The marker is the mean of the members still marching: (1, 1) and (3, -1) give (2, 0). Once the
// first is in the tunnels it drops out and the mean is the second's own place. When nobody is
// left, the group lets go of its marker at once, before the next frame.
TEST_F(RaiderTest, ASeenGroupShowsOnePointerAtItsMembersMeanUntilTheLastOneEntersTheTunnels) {
  auto* panel = eng::GameObject::Create("PointerPanel")->AddComponent<game::PointerPanel>();
  hub->services.raidPointers = panel;
  nesttest::TestNest* nest = NestWithRaiders(2, {{1.2f, 0.5f}, {0, 0}});
  nest->StartRaid(100);
  game::RaidGroup& group = nest->raidGroups[0];
  TestRaider* first = RaiderOf(group.raidEnemyList[0]);
  TestRaider* second = RaiderOf(group.raidEnemyList[1]);
  // Here, as in the other placements, z is set equal to y, since depth follows height on the map.
  first->transform()->setPosition({1, 1, 1});
  second->transform()->setPosition({3, -1, -1});

  nest->ShowRaidMarker(group);
  nest->ShowRaidMarker(group);
  std::vector<game::PointerUI*> shown = PointersOn(*panel);
  ASSERT_EQ(shown.size(), 1u) << "one pointer however often the group is seen";
  game::PointerUI* pointer = shown[0];
  EXPECT_EQ(group.raidPoint.get(), pointer->gameObject());
  // The target is worked out during a frame, so one has to pass after each change before it is
  // read.
  Frames(1);
  EXPECT_EQ(pointer->target, (eng::Vector2{2, 0}));

  first->SendOnRaid({0, 0});
  first->RaidAnthillReached();
  first->RaidAnthillReached();
  ASSERT_TRUE(first->inDungeon);
  Frames(1);
  ASSERT_EQ(PointersOn(*panel).size(), 1u) << "a member is still marching";
  EXPECT_EQ(pointer->target, (eng::Vector2{3, -1}));

  second->SendOnRaid({0, 0});
  second->RaidAnthillReached();
  second->RaidAnthillReached();
  EXPECT_FALSE(group.raidPoint);
  EXPECT_FALSE(group.pointerToObject);
  Frames(1);
  EXPECT_TRUE(PointersOn(*panel).empty()) << "the raid is over";
}

// Without the panel service the group still has a marker, but pointerToObject stays empty. Code
// that uses a group's pointer therefore has to allow for a marker without one.
TEST_F(RaiderTest, WithoutThePointerPanelTheMarkerIsAPlainObjectThatFollowsTheGroup) {
  nesttest::TestNest* nest = NestWithRaiders(1, {{1.2f, 0.5f}, {0, 0}});
  nest->StartRaid(100);
  game::RaidGroup& group = nest->raidGroups[0];
  RaiderOf(group.raidEnemyList[0])->transform()->setPosition({2, 2, 2});
  nest->ShowRaidMarker(group);
  ASSERT_TRUE(group.raidPoint);
  EXPECT_FALSE(group.pointerToObject);
  Frames(1);
  EXPECT_EQ(group.raidPoint->transform()->position(), (eng::Vector3{2, 2, 2}));
}

// The zone is 6 by 4 around the origin, so it reaches 3 to either side and 2 up and down. Its edge
// counts as inside: (-3, 2) is a corner and pauses, while 3.01 is just out. A raider that ignores
// fighting, or one still preparing its raid, isn't paused even inside.
TEST_F(RaiderTest, InTheAnthillsZoneAMarchingRaiderStopsFightingUntilAPauseAfterItLeft) {
  auto* zone = eng::GameObject::Create("Zone")->AddComponent<game::FightingScriptShutdown>();
  zone->fightingScriptShutdownSize = {6, 4, 0};
  hub->services.fightingScriptShutdown = zone;
  nesttest::TestNest* nest = NestWithRaiders(0, {{5, 3}, {0, 0}});
  struct Case {
    Action action;
    bool ignores;
    eng::Vector2 at;
    bool paused;
  };
  for (Case c : {Case{Action::RaidAnthill, false, {1, 0.5f}, true}, Case{Action::RaidAnthill, false, {-3, 2}, true},
                 Case{Action::RaidAnthill, true, {1, 0.5f}, false}, Case{Action::BeforeRaid, false, {1, 0.5f}, false},
                 Case{Action::RaidAnthill, false, {3.01f, 0}, false}}) {
    TestRaider* r = Raider(nest);
    auto* f = r->gameObject()->AddComponent<game::EnemyFighting>();
    r->fightingScript = f;
    // One frame starts the new components first, so that start-up can't overwrite the values set
    // next.
    Frames(1);
    f->ignoreFighting = c.ignores;
    r->transform()->setPosition({c.at.x, c.at.y, c.at.y});
    r->SetAction(c.action);
    Frames(1);
    EXPECT_EQ(f->disableFighting, c.paused) << "at (" << c.at.x << ", " << c.at.y << ")";
    if (!c.paused) continue;
    EXPECT_TRUE(r->fightingScriptTimer);
    // The pause is drawn between 2.5 and 4 s; the lower bound gives up the one frame that may
    // already have run.
    EXPECT_GE(r->fightingScriptTimeLeft, 2.5f - 1.f / 60);
    EXPECT_LE(r->fightingScriptTimeLeft, 4.f);
  }

  TestRaider* r = Raider(nest);
  auto* f = r->gameObject()->AddComponent<game::EnemyFighting>();
  r->fightingScript = f;
  Frames(1);
  r->transform()->setPosition({0, 0, 0});
  r->SetAction(Action::RaidAnthill);
  // Six seconds is longer than the longest pause, so a timer started just once on entry would have
  // run out by now.
  Frames(60 * 6);
  EXPECT_TRUE(f->disableFighting) << "each frame inside starts the pause afresh";
  r->transform()->setPosition({10, 10, 10});
  Frames(60 * 2);
  EXPECT_TRUE(f->disableFighting) << "at least 2.5 s after it left";
  // Together with the two seconds before, this makes 4.1 s outside, just past the longest pause.
  Frames(60 * 2 + 6);
  EXPECT_FALSE(f->disableFighting) << "at most 4 s after it left";
  EXPECT_FALSE(r->fightingScriptTimer);
}

}  // namespace
}  // namespace raidertest
