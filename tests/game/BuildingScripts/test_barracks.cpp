// Barracks: one lodger at most, the empty and empty-priority lists, and the
// lodger sent away when its room is demolished.
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// A warrior as its barracks reaches it.
class WarriorDouble : public eng::MonoBehaviour, public game::IBarracksLodger, public game::IWarriorLodger {
 public:
  int searches = 0;
  int replans = 0;
  // Whether its old room was listed as empty when it looked for another.
  bool sawOwnRoomEmpty = false;
  CellIndex room{-1, -1};
  // Must be set before CheckShortWay runs, since that call reads the hub's lists. Warrior() fills
  // it in, while room stays (-1, -1) until a test names the lodger's cell.
  game::ManagerReqest* hub = nullptr;
  // Samples the empty list at the moment of the call, so a test can tell whether the room was
  // taken off the list before or after its lodger was told to go.
  void CheckShortWay() override {
    ++searches;
    sawOwnRoomEmpty = game::ListHas(hub->ListOfBarracksEmpty, room);
  }
  void CheckWayIfRoomNotPriorety() override { ++replans; }
};

class BarracksTest : public RoomTest {
 protected:
  // Membership of one cell in the hub's three barracks lists. The defaulted equality lets a single
  // EXPECT_EQ check all three, so a room left behind in one list shows up.
  struct Membership {
    bool all, empty, emptyPriority;
    bool operator==(const Membership&) const = default;
  };
  Membership Lists(CellIndex at) const {
    return {game::ListHas(hub->ListOfBarracks, at), game::ListHas(hub->ListOfBarracksEmpty, at),
            game::ListHas(hub->ListOfBarracksEmptyPriorety, at)};
  }
  WarriorDouble* Warrior(const char* name) {
    auto* warrior = eng::GameObject::Create(name)->AddComponent<WarriorDouble>();
    warrior->hub = hub;
    return warrior;
  }
};

TEST_F(BarracksTest, LodgerTakesTheRoomOutOfBothEmptyListsAndLeavingPutsItBack) {
  game::Barracks* barracks = BuiltBarracks({2, 1});
  const CellIndex at{2, 1};
  EXPECT_EQ(Lists(at), (Membership{true, true, false}));
  barracks->SetPrioritet(true);
  // The priority mark adds the third list and takes nothing away: the room goes from true, true,
  // false to all true.
  barracks->CheckList();
  EXPECT_EQ(Lists(at), (Membership{true, true, true}));

  WarriorDouble* first = Warrior("attacker 1");
  WarriorDouble* second = Warrior("attacker 2");
  barracks->AddAnt(first->gameObject());
  EXPECT_EQ(Lists(at), (Membership{true, false, false}));
  barracks->AddAnt(second->gameObject());
  EXPECT_EQ(barracks->ant.get(), first->gameObject()) << "an occupied room ignores a second booking";
  barracks->RemoveAnt(second->gameObject());
  EXPECT_EQ(barracks->ant.get(), first->gameObject()) << "only the lodger can leave";
  EXPECT_EQ(Lists(at), (Membership{true, false, false}));

  // The mark outlives the lodger, so leaving puts the room back in the priority list as well as
  // the plain empty one.
  barracks->RemoveAnt(first->gameObject());
  EXPECT_EQ(barracks->ant.get(), nullptr);
  EXPECT_EQ(Lists(at), (Membership{true, true, true}));
  barracks->AddAnt(second->gameObject());
  EXPECT_EQ(barracks->ant.get(), second->gameObject());
}

TEST_F(BarracksTest, BuildingCountsAndSetsTheAttackerLimit) {
  BuiltBarracks({2, 1});
  BuiltBarracks({4, 1});
  EXPECT_EQ(services->Stat(RoomStatistic::barracks), 2);
  // The double writes enum values as numbers: 6 is the ant kind whose limit is set, and the 2 in
  // AddPriority is the building kind. The limit follows the number of barracks, so the first room
  // asks for 1 and the second for 2.
  EXPECT_EQ(services->Count("UpdateLimit(6, 1)"), 1);
  EXPECT_EQ(services->Count("UpdateLimit(6, 2)"), 1);
  EXPECT_EQ(services->Count("ClasterFoodActive(4, 1)"), 1);
  EXPECT_EQ(services->Count("AddPriority(2)"), 2);
  EXPECT_EQ(ear.Count("Barracks Complete"), 2);
}

TEST_F(BarracksTest, DemolitionSendsTheLodgerAwayOnceTheRoomIsUnlisted) {
  game::Barracks* barracks = BuiltBarracks({2, 1});
  BuiltBarracks({4, 1});
  WarriorDouble* lodger = Warrior("attacker");
  lodger->room = {2, 1};
  barracks->AddAnt(lodger->gameObject());
  // Drops the requests made while building, so the whole list can be compared with what demolition
  // alone asks for. The second barracks stays up, which is why the limit falls to 1 and not 0.
  services->calls.clear();

  barracks->DestroyEvent();
  EXPECT_EQ(lodger->searches, 1);
  EXPECT_FALSE(lodger->sawOwnRoomEmpty) << "the going room is no place to move to";
  EXPECT_EQ(barracks->ant.get(), nullptr);
  EXPECT_EQ(Lists({2, 1}), (Membership{false, false, false}));
  EXPECT_EQ(services->Stat(RoomStatistic::barracksDemolished), 1);
  EXPECT_EQ(services->calls, (std::vector<std::string>{"UpdateLimit(6, 1)"})) << "the limit drops at once";
  EXPECT_FALSE(At(2, 1).barracks);
}

TEST_F(BarracksTest, ALodgerThatIsGoneLeavesTheRoomEmpty) {
  game::Barracks* barracks = BuiltBarracks({2, 1});
  WarriorDouble* lodger = Warrior("attacker");
  barracks->AddAnt(lodger->gameObject());
  eng::Destroy(lodger->gameObject());
  // The step lets the destruction take effect. RemoveAnt is not called here: the room's reference
  // has to read as null by itself, and the next booking must then be accepted.
  engine.Step(1 / 60.f);
  EXPECT_EQ(barracks->ant.get(), nullptr);
  WarriorDouble* next = Warrior("next");
  barracks->AddAnt(next->gameObject());
  EXPECT_EQ(barracks->ant.get(), next->gameObject());
}

TEST_F(BarracksTest, GridReplansLodgersOfRoomsWithoutPriority) {
  game::Barracks* plain = BuiltBarracks({2, 1});
  game::Barracks* marked = BuiltBarracks({4, 1});
  marked->SetPrioritet(true);
  WarriorDouble* a = Warrior("a");
  WarriorDouble* b = Warrior("b");
  plain->AddAnt(a->gameObject());
  marked->AddAnt(b->gameObject());
  // Both rooms are occupied and differ only in the mark, so the replan count shows that the mark
  // alone decides who is asked.
  cm->CheckAttacerPrioretyRooms();
  EXPECT_EQ(a->replans, 1);
  EXPECT_EQ(b->replans, 0);
}

}  // namespace
}  // namespace roomtest
