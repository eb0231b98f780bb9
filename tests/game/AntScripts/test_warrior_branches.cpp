// The branch tables of the warriors: which static table an entry's origin
// takes its function from, what a save makes of a branch in no entry, the
// warrior templates' lists as the tuning file gives them, and a saved branch
// the table lacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/AntScripts/AntTuning.h"
#include "game/Common/RecordRead.h"
#include "tests/game/AntScripts/WarriorFixture.h"
#include "tests/support/TempFolder.h"

namespace wartest {
namespace {

using game::AntBehaviourManager;
using game::BranchesOrigin;
using Entry = game::DB::BranchesByOriginEnums;

// An entry holds its key and origin as plain ints, so the casts from the two enums sit here and
// the tests can name both by their enumerators.
Entry E(Branch key, BranchesOrigin origin) { return {static_cast<int>(key), static_cast<int>(origin)}; }

// The same key is looked up under several origins, so a different result can come from the origin
// alone. Queen caste entries share the tank's function, while the attacker and loader tables list
// the key with no function behind it.
TEST(BranchTables, AnEntrysOriginChoosesTheTableItsFunctionComesFrom) {
  struct Case {
    BranchesOrigin origin;
    game::BranchFunction expected;
  };
  const Case cases[] = {
      {BranchesOrigin::tank, &game::TankBranches::MovementToGoal},
      {BranchesOrigin::queenCaste, &game::TankBranches::MovementToGoal},
      {BranchesOrigin::warriorCaste, &game::WarriorBranches::MovemenToGoal},
      {BranchesOrigin::attacker, nullptr},
      {BranchesOrigin::loader, nullptr},
  };
  for (const Case& c : cases) {
    // It starts false here and true for the last look-up, so both checks prove that the call
    // itself wrote the flag.
    bool found = false;
    EXPECT_EQ(AntBehaviourManager::FindActionOrigin(E(Branch::movemenToGoal, c.origin), &found), c.expected)
        << static_cast<int>(c.origin);
    // This holds for the nullptr rows too: a null function with the flag set means the key is
    // listed but empty, and a null function with the flag clear means the table has no such key. A
    // caller that tests the pointer alone can't tell the two apart.
    EXPECT_TRUE(found);
  }
  bool found = true;
  EXPECT_EQ(AntBehaviourManager::FindActionOrigin(E(Branch::expectation, BranchesOrigin::ant), &found), nullptr);
  EXPECT_FALSE(found) << "the generic table has no expectation";
}

TEST(BranchTables, TheLookUpBackGivesTheFirstKeyOfTheFunctionOrWaitingWithALine) {
  gametest::Errors errors;
  // GoToTarget stands under two keys, goToTarget and then defoult, so the answer depends on the
  // order of the list.
  const game::BranchTable table{{Branch::movemenToGoal, &game::WarriorBranches::MovemenToGoal, ""},
                                {Branch::goToTarget, &game::WarriorBranches::GoToTarget, ""},
                                {Branch::defoult, &game::WarriorBranches::GoToTarget, ""}};
  EXPECT_EQ(AntBehaviourManager::FindEnumByAction(table, &game::WarriorBranches::GoToTarget), Branch::goToTarget);
  EXPECT_TRUE(errors.lines.empty());
  // The tank's GoToTarget shares its name with the listed warrior function but is another
  // function, and the look-up compares functions. It falls back to waitingForThePath and logs one
  // line with the class and function name.
  EXPECT_EQ(AntBehaviourManager::FindEnumByAction(table, &game::TankBranches::GoToTarget), Branch::waitingForThePath);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Unable to find required branch - TankBranches.GoToTarget");
}

class WarriorTablesTest : public WarriorTest {};

// The tank's list mixes two tables: its goal movement and its walk to a target are TankBranches
// functions, while its raid attack is the WarriorBranches one. A key outside the list gives
// nullptr.
TEST_F(WarriorTablesTest, EachKindsTemplateTakesItsOwnGoalMovement) {
  AntBase* attacker = Warrior(game::AntSubType::Attacker, {1, 1});
  AntBase* tank = Warrior(game::AntSubType::Tank, {2, 1});
  EXPECT_EQ(attacker->BranchFn(Branch::movemenToGoal), &game::WarriorBranches::MovemenToGoal);
  EXPECT_EQ(tank->BranchFn(Branch::movemenToGoal), &game::TankBranches::MovementToGoal);
  EXPECT_EQ(tank->BranchFn(Branch::goToTarget), &game::TankBranches::GoToTarget);
  EXPECT_EQ(tank->BranchFn(Branch::raidAttackHive), &game::WarriorBranches::RaidAttackHive);
  EXPECT_EQ(attacker->BranchFn(Branch::patrollingTheSurface), nullptr) << "not in a warrior's list";
}

TEST_F(WarriorTablesTest, SavingABranchInNoEntryStoresWaitingAndSaysWhichFunction) {
  AntBase* attacker = Warrior(game::AntSubType::Attacker, {1, 1});
  // The function is put in directly instead of by its key. The attacker's goal movement is the
  // WarriorBranches one, so the search from function back to key finds nothing when the record is
  // made.
  attacker->currentBranch = &game::TankBranches::MovementToGoal;
  gametest::Errors errors;
  const game::DB::AttackerBD r = CasteOf(attacker)->Record();
  // 0 is the number stored for waiting, so a record made in this state still holds a usable
  // branch.
  EXPECT_EQ(r.branch, 0);
  EXPECT_TRUE(errors.Has("Unable to find required branch - TankBranches.MovementToGoal"));
}

TEST_F(WarriorTablesTest, ASavedBranchTheTableLacksLoadsAsWaitingForAPath) {
  AntBase* attacker = Warrior(game::AntSubType::Attacker, {1, 1});
  game::DB::AttackerBD r = CasteOf(attacker)->Record();
  // The number is written into the record by hand, since the attacker's own list has no entry for
  // this key; it is the 19 named in the error line below.
  r.branch = static_cast<int>(Branch::patrollingTheSurface);
  AntBase* loaded = Warrior(game::AntSubType::Attacker, {2, 1});
  gametest::Errors errors;
  loaded->Load(eng::json::Write(r));
  EXPECT_TRUE(loaded->InBranch(Branch::waitingForThePath));
  EXPECT_TRUE(errors.Has("saved branch 19 is not in the ant's table"));
  // The same warrior then loads a key its table does have. This shows that the branch is taken
  // from the record, and that the earlier fallback doesn't stick.
  r.branch = static_cast<int>(Branch::raidMovementHome);
  loaded->Load(eng::json::Write(r));
  EXPECT_TRUE(loaded->InBranch(Branch::raidMovementHome));
}

// A tuning file whose lists break the branches' needs is refused whole.
TEST(WarriorTuning, AListMissingAKeyOrNamingOneTwiceIsRefusedByFieldAndTheDefaultsStay) {
  // Each row damages a default tuning in one way and names the text the error must hold. The
  // spoilers capture nothing, which lets them convert to plain function pointers.
  struct Case {
    const char* what;
    void (*spoil)(game::WarriorsTuning&);
    const char* field;
  };
  // The indices follow from the default lists. The tank has 15 entries, 0 to 14, so a copy of its
  // first entry lands at index 15 and is reported there as key 0 listed twice. In the attacker's
  // list the last entry is key 34 and entry 4 is branch 7, which the generic origin 0 doesn't
  // have.
  const Case cases[] = {
      {"missing", [](game::WarriorsTuning& t) { t.attacker.branches.pop_back(); }, "attacker.branches lacks key 34"},
      {"twice", [](game::WarriorsTuning& t) { t.tank.branches.push_back(t.tank.branches.front()); },
       "tank.branches[15].key 0 is listed twice"},
      {"no such key", [](game::WarriorsTuning& t) { t.tank.branches[0].key = 40; }, "tank.branches[0].key is 40"},
      {"origin lacks it",
       [](game::WarriorsTuning& t) { t.attacker.branches[4].value = static_cast<int>(BranchesOrigin::ant); },
       "attacker.branches[4]: origin 0 has no branch 7"},
  };
  const testsupport::TempFolder tempFolder;
  const std::string path = tempFolder.file("warrior_tuning.json");
  for (const Case& c : cases) {
    game::WarriorsTuning bad;
    c.spoil(bad);
    {
      // The stream lives in a block of its own, so it is flushed and closed before ReadFile opens
      // the same path.
      std::ofstream f(path);
      f << eng::json::Write(bad);
    }
    gametest::Errors errors;
    game::WarriorsTuning read;
    // 99 is a marker set before the read. If it is still there after the refusal, the reader
    // didn't copy a half-checked tuning over the caller's.
    read.attacker.maxMesseg = 99;
    EXPECT_FALSE(game::WarriorsTuning::ReadFile(path, read)) << c.what;
    EXPECT_EQ(read.attacker.maxMesseg, 99) << c.what << ": nothing read is kept";
    // One bad list must give exactly one line, and that line has to name both the file and the
    // field, so that whoever edits the tuning can find the mistake.
    ASSERT_EQ(errors.lines.size(), 1u) << c.what;
    EXPECT_NE(errors.lines[0].find(path), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(c.field), std::string::npos) << errors.lines[0];
  }
  std::remove(path.c_str());
}

TEST(WarriorTuning, TheAuthoredFileReadsWithEveryKeyTheBranchesNeed) {
  gametest::Errors errors;
  game::WarriorsTuning read;
  // The default list is emptied first, because otherwise a file without attacker branches could
  // pass on the defaults already in place.
  read.attacker.branches.clear();
  ASSERT_TRUE(game::WarriorsTuning::ReadFile(game::AntsTuning::DefaultPath(), read)) << errors.lines.size();
  std::string err;
  EXPECT_TRUE(read.Validate(err)) << err;
  EXPECT_EQ(read.tank.branches.size(), 15u);
}

}  // namespace
}  // namespace wartest
