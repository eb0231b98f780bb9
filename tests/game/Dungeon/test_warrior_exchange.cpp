// The warrior exchange: two lodged warriors of connected barracks swap rooms
// now and then; the next exchange is drawn whatever happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Common/IWarrior.h"
#include "game/Dungeon/WarriorExchange.h"
#include "tests/game/Dungeon/DungeonFixture.h"

namespace dungeontest {
namespace {

using game::ListHas;

// A warrior that books the room it is sent to when it has a way there.
class SwappingWarrior : public eng::MonoBehaviour, public game::IWarrior {
 public:
  game::CellManager* cm = nullptr;
  // The answer CheckWayForOneCell gives, so a test can open or bar the way for each warrior on its
  // own.
  bool hasWay = true;
  std::vector<std::string> calls;
  bool Raid() const override { return false; }
  void SetRaid(bool) override {}
  bool CheckWayForOneCell(CellIndex c) override {
    calls.push_back("CheckWayForOneCell(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
    return hasWay;
  }
  void CheckShortWay() override { calls.push_back("CheckShortWay"); }
  // Books the warrior into the barracks of the cell, so the rooms' ant fields show the result of a
  // swap and not just the log. The cell must already hold a Barracks, as the cells made by
  // BarracksAt do.
  void SetCell(game::Cell* cell) override {
    const CellIndex c = cell->NumberInTheMatrix;
    calls.push_back("SetCell(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
    dynamic_cast<game::Barracks*>(cell->barracks.get())->AddAnt(gameObject());
  }
  void RemoveCell() override {}
  void EnemyEnter(eng::GameObject*) override {}
  void EnemyExit(eng::GameObject*) override {}
};

class WarriorExchangeTest : public DungeonTest {
 protected:
  void SetUp() override {
    gen->probability = {};
    PlainCells(8, 8);
    exchange = world.warriorExchange;
    ASSERT_NE(exchange, nullptr);
    exchange->swichAttacerReload = {30, 90};
  }
  // Turns a plain cell into an open, connected barracks. ApplayCondition runs only while the cell
  // has no barracks, so a second call for the same cell returns the same room. The connection is
  // set before CheckList, which therefore runs on a connected room.
  game::Barracks* BarracksAt(CellIndex c) {
    Cell& cell = At(c.x, c.y);
    cell.condition = Cond::open;
    cell.building = cell.prescribed = BuildingType::barracks;
    cell.connect = true;
    if (!cell.barracks) cell.ApplayCondition(nullptr);
    auto* b = dynamic_cast<game::Barracks*>(cell.barracks.get());
    b->CheckList();
    return b;
  }
  // Books the warrior straight through AddAnt and not through SetCell, so its log stays empty
  // until the exchange calls it.
  SwappingWarrior* Lodge(game::Barracks* room) {
    auto* w = eng::GameObject::Create("attacker")->AddComponent<SwappingWarrior>();
    w->cm = cm;
    room->AddAnt(w->gameObject());
    return w;
  }
  game::WarriorExchange* exchange = nullptr;
};

TEST_F(WarriorExchangeTest, WithFewerThanTwoBarracksNothingIsSwappedAndTheNextExchangeIsDrawn) {
  SwappingWarrior* alone = Lodge(BarracksAt({3, 3}));
  for (int i = 0; i < 20; ++i) {
    // Reset in each pass, so a value in range must come from this call and not from the one
    // before.
    cm->switchWarrior = -1;
    exchange->SwitchWarrior(game::AntSubType::Attacker);
    EXPECT_GE(cm->switchWarrior, 30);
    EXPECT_LT(cm->switchWarrior, 90);
    // The cast drops the fraction: 45.5 would become 45 and fail, while 45 stays equal.
    EXPECT_EQ(cm->switchWarrior, static_cast<float>(static_cast<int>(cm->switchWarrior))) << "whole seconds";
  }
  EXPECT_TRUE(alone->calls.empty());
}

TEST_F(WarriorExchangeTest, TwoConnectedLodgedBarracksSwapTheirWarriors) {
  game::Barracks* a = BarracksAt({2, 3});
  game::Barracks* b = BarracksAt({5, 3});
  SwappingWarrior* wa = Lodge(a);
  SwappingWarrior* wb = Lodge(b);
  // Draws that pick the same room twice swap nothing visible; go on until a
  // real swap happens.
  int tries = 0;
  while (a->ant.get() == wa->gameObject() && tries++ < 50) exchange->SwitchWarrior(game::AntSubType::Attacker);
  // Running out of tries leaves the counter at 51, because the failed check still adds one, and
  // the test stops here.
  ASSERT_LT(tries, 50);
  EXPECT_EQ(a->ant.get(), wb->gameObject());
  EXPECT_EQ(b->ant.get(), wa->gameObject());
  // Only the last call counts, since earlier draws may have logged calls of their own.
  EXPECT_EQ(wa->calls.back(), "SetCell(5,3)");
  EXPECT_EQ(wb->calls.back(), "SetCell(2,3)");
  EXPECT_FALSE(ListHas(hub->ListOfBarracksEmpty, {2, 3})) << "booked again";
}

TEST_F(WarriorExchangeTest, AWarriorWithoutAWayLooksForARoomOnItsOwn) {
  game::Barracks* a = BarracksAt({2, 3});
  game::Barracks* b = BarracksAt({5, 3});
  SwappingWarrior* wa = Lodge(a);
  SwappingWarrior* wb = Lodge(b);
  // Both ways are barred, so no swap can succeed whichever warrior is asked first.
  wa->hasWay = wb->hasWay = false;
  int tries = 0;
  while (wa->calls.empty() && tries++ < 50) exchange->SwitchWarrior(game::AntSubType::Attacker);
  ASSERT_FALSE(wa->calls.empty());
  EXPECT_EQ(wa->calls.back(), "CheckShortWay");
  // The double's CheckShortWay only logs and books nothing, so the room it left stays empty.
  EXPECT_EQ(a->ant.get(), nullptr) << "it left its room";
}

TEST_F(WarriorExchangeTest, UnconnectedRoomsAndOtherKindsExchangeNothing) {
  game::Barracks* a = BarracksAt({2, 3});
  game::Barracks* b = BarracksAt({5, 3});
  SwappingWarrior* wa = Lodge(a);
  SwappingWarrior* wb = Lodge(b);
  // Cut off only after both warriors are lodged, so the room is occupied and the missing
  // connection alone keeps it out of the exchange.
  At(5, 3).connect = false;
  for (int i = 0; i < 30; ++i) exchange->SwitchWarrior(game::AntSubType::Attacker);
  EXPECT_TRUE(wb->calls.empty()) << "the cut-off room keeps its warrior";
  EXPECT_EQ(b->ant.get(), wb->gameObject());
  for (const std::string& call : wa->calls) {
    // A prefix test: way checks and other calls in the log are allowed, and only bookings are
    // compared.
    if (call.rfind("SetCell", 0) == 0) {
      EXPECT_EQ(call, "SetCell(2,3)") << "drawn twice, it stays";
    }
  }
  // Connected again, so the kind passed below is the only thing left to stop a swap.
  At(5, 3).connect = true;
  wa->calls.clear();
  int errors = 0;
  // The listener holds a reference to the local counter, so it is removed before the test ends.
  const int listener =
      eng::Log::AddListener([&](eng::LogLevel l, const std::string&) { errors += l == eng::LogLevel::Error; });
  cm->switchWarrior = -1;
  exchange->SwitchWarrior(game::AntSubType::Loader);
  eng::Log::RemoveListener(listener);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(wa->calls.empty());
  EXPECT_TRUE(wb->calls.empty());
  EXPECT_GE(cm->switchWarrior, 30) << "the next exchange is still drawn";
}

TEST_F(WarriorExchangeTest, TheGridManagersFrameStepRunsTheExchange) {
  // Shorter than the frame of 1/30, about 0.033, so a single step uses the timer up.
  cm->switchWarrior = 0.01f;
  engine.Step(1 / 30.f);
  // One below the lowest draw of 30, so the check still passes if the frame's time is taken off
  // after the draw.
  EXPECT_GE(cm->switchWarrior, 29);
}

}  // namespace
}  // namespace dungeontest
