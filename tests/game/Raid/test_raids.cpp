// The player's raids: the side and the detour round the target, the subtype
// tabs and the slider, starting a raid with its routes, perks and entry,
// coming home, cancelling, and the record of the running raids.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/Common/Perks.h"
#include "game/Raid/AntRaidManager.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Raid/RaidFixture.h"
#include "tests/game/Support/RecordingServices.h"

namespace wartest {
namespace {

using game::AntRaidManager;
using game::AntSubType;

// The circle round the target has 16 points, 22.5 degrees apart, with point 0 on the positive x
// side. A side code picks the point where the detour ends, and DetourRun lists the points passed
// on the way there, leaving out both its start and its end.
TEST_F(RaidTest, SideCodesEndTheDetourAtTheirCirclePoints) {
  EXPECT_EQ(AntRaidManager::EndPointOfSide(0), 4);
  EXPECT_EQ(AntRaidManager::EndPointOfSide(1), 12);
  EXPECT_EQ(AntRaidManager::EndPointOfSide(2), 8);
  EXPECT_EQ(AntRaidManager::EndPointOfSide(3), 0);
  // A code outside 0 to 3 falls back to point 0, the same answer as side 3.
  EXPECT_EQ(AntRaidManager::EndPointOfSide(9), 0);
  // From 10 to 4 is six steps downwards against ten upwards, so the shorter way runs backwards and
  // leaves five points in between.
  EXPECT_EQ(AntRaidManager::DetourRun(10, 4), (std::vector<int>{9, 8, 7, 6, 5}));
  EXPECT_TRUE(AntRaidManager::DetourRun(2, 4).empty()) << "one point between: straight to the approach";
  EXPECT_TRUE(AntRaidManager::DetourRun(4, 4).empty());
  // Points 4 and 12 are eight steps apart either way. The backward run also has to wrap from 0 to
  // 15 without leaving the circle.
  EXPECT_EQ(AntRaidManager::DetourRun(4, 12), (std::vector<int>{3, 2, 1, 0, 15, 14, 13})) << "a tie runs backwards";
}

TEST_F(RaidTest, ThePanelProposesTheSideFacingTheNestAndKeepsItOnADiagonal) {
  // The stored side starts as 2, so the first three answers below cannot come from simply keeping
  // it.
  manager->direction = 2;
  EXPECT_EQ(manager->CalculateDirection({0, 5, 0}), 1) << "above: from below";
  EXPECT_EQ(manager->CalculateDirection({-5, 0, 0}), 3);
  EXPECT_EQ(manager->CalculateDirection({0, -5, 0}), 0);
  EXPECT_EQ(manager->CalculateDirection({5, 0, 0}), 2);
  // With x and y equal, neither axis wins. Side 3 is neither the answer for a target above (1) nor
  // the one for a target to the right (2), so getting 3 shows that the stored side was kept.
  manager->direction = 3;
  EXPECT_EQ(manager->CalculateDirection({4, 4, 0}), 3);
}

TEST_F(RaidTest, RaidPointsNearABigFoodObjectStayDroppedFromItsStoredList) {
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {6, 0}, 10, 1);
  // The target stands at x = 6 and the radius is 1.2. The point at 5.2 is 0.8 away and falls
  // inside the circle, while the one at 4 is 2 away and stays.
  target->raidPoints = {{1, 0}, {2.5f, 0}, {4, 0}, {5.2f, 0}};
  manager->raidTarget = target;
  manager->bypassRadius = 1.2f;
  manager->direction = 0;
  // The call trims the list it is handed, and GetRaidPoints hands over the target's own one, so
  // the check below finds the target's stored points shortened as well.
  const auto detour = manager->CalcukculateBypass(target->GetRaidPoints());
  EXPECT_EQ(target->raidPoints, (std::vector<eng::Vector2>{{1, 0}, {2.5f, 0}, {4, 0}}));
  // From point 8 (nearest the last point, at the left) up to point 4.
  ASSERT_EQ(detour.size(), 3u);
  // The run from 8 to 4 is 7, 6, 5, so the first detour point is circle point 7, at x of about 6 -
  // 1.109 = 4.891.
  EXPECT_NEAR(detour.front().x, 6 + 1.2f * std::cos(7 * 6.2831855f / 16), 1e-4);
  // A target by the nest has no raid points: the detour starts from the
  // circle point nearest the nest (8), as before.
  std::vector<eng::Vector2> none;
  EXPECT_EQ(manager->CalcukculateBypass(none).size(), 3u);
}

TEST_F(RaidTest, OneReadyWarriorLocksTheSliderAtOneAndOneAntGoes) {
  std::vector<AntBase*> ants = Ready(1);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the panel pauses the game";
  EXPECT_FALSE(manager->currentRaidSlider->interactable());
  // Elsewhere the number of ants is the slider's value plus one. A single ready warrior is the
  // exception: the locked slider shows 1 and still means one ant, so adding one here would ask for
  // a warrior that does not exist.
  EXPECT_EQ(manager->currentRaidSlider->value(), 1.f);
  EXPECT_EQ(manager->formingRaidTextMaxAnt->text(), "1");
  EXPECT_EQ(Tab(AntSubType::Attacker)->selectedAntCount, 1);
  manager->StartNewRaid();
  ASSERT_EQ(manager->panelRaidList.size(), 1u);
  EXPECT_EQ(manager->panelRaidList[0]->antCount, 1);
  EXPECT_TRUE(CasteOf(ants[0])->followOnRaid);
  EXPECT_TRUE(ants[0]->InBranch(Branch::raidMovementExit));
  EXPECT_EQ(CasteOf(ants[0])->cell.get(), nullptr) << "it gave up its place";
}

// A budget of ten at weight two would allow 10 / 2 = 5 ants, but four are ready, so the smaller
// number is the limit. The slider counts from zero: its maximum of 3 stands for four ants and its
// value of 1 for two.
TEST_F(RaidTest, FourAttackersOfWeightTwoOnABudgetOfTenOfferUpToFourAndProposeTwo) {
  Ready(4);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  game::RaidTab* tab = Tab(AntSubType::Attacker);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->antCountTotal, 4);
  EXPECT_EQ(manager->currentRaidSlider->maxValue(), 3.f);
  EXPECT_EQ(manager->formingRaidTextMaxAnt->text(), "4");
  EXPECT_EQ(manager->currentRaidSlider->value(), 1.f);
  EXPECT_EQ(manager->formingRaidTextAnt->text(), "2");
  EXPECT_EQ(tab->selectedAntCount, 2);
  // Setting the value is enough to update both the tab's selection and the text: 3 + 1 = 4 ants.
  manager->currentRaidSlider->setValue(3);
  EXPECT_EQ(tab->selectedAntCount, 4);
  EXPECT_EQ(manager->formingRaidTextAnt->text(), "4");
}

TEST_F(RaidTest, ARaidOfFiveGetsTheOneArmyBonusAndARaidOfSixDoesNot) {
  std::vector<AntBase*> ants = Ready(11);
  // Six attackers of weight two need a budget of 12, more than the ten of the test above, so the
  // limit is raised before the panel opens.
  manager->maxAnt = 40;
  manager->oneArmeAnt = true;
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  // The eleven ready warriors are just enough for both raids: the first takes five, and the panel
  // opened again offers the remaining six.
  for (int size : {5, 6}) {
    manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
    manager->currentRaidSlider->setValue(static_cast<float>(size - 1));
    manager->StartNewRaid();
  }
  int bonus = 0, plain = 0;
  for (AntBase* a : ants) {
    const WarriorCaste* w = CasteOf(a);
    if (!w->followOnRaid) continue;
    (w->oneArmeAnt ? bonus : plain) += 1;
    // The bonus is carried by the warrior itself, which lets two raids from the same manager
    // differ: damage is 4 with the flag and 3 without it.
    EXPECT_EQ(w->CasualDamage(), w->oneArmeAnt ? 4 : 3);
  }
  EXPECT_EQ(bonus, 5);
  EXPECT_EQ(plain, 6);
}

// The route starts at the origin, which takes the place of the target's first raid point, so {1.5,
// 0} does not appear in RaidPos. A second route, raidPosBypass, then leads round the target and
// ends on its position.
TEST_F(RaidTest, StartingGivesEachMemberTheRoadItsOffsetAndTheApproachAndTheEntryTicks) {
  std::vector<AntBase*> ants = Ready(2);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {6, 0}, 10, 1);
  target->raidPoints = {{1.5f, 0}, {3, 0}};
  // The missing offset is logged, but the raid still starts, and the second member walks the route
  // unshifted, as the exact positions below show.
  manager->raidPositionNoise = {{0, 0}};  // too short for the second member
  gametest::Errors errors;
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  manager->StartNewRaid();
  EXPECT_TRUE(errors.Has("raidPositionNoise has no entry 1"));
  for (AntBase* a : ants) {
    const WarriorCaste* w = CasteOf(a);
    ASSERT_EQ(w->RaidPos.size(), 2u) << "the origin, then the points from the second on";
    EXPECT_EQ(w->RaidPos[0], (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(w->RaidPos[1], (eng::Vector3{3, 0, 0}));
    ASSERT_GE(w->raidPosBypass.size(), 2u);
    EXPECT_EQ(w->raidPosBypass.back(), target->GetTransformPosition());
    EXPECT_EQ(w->raidindex, 1);
    EXPECT_EQ(w->mainSpriteRenderer->sortingOrder, 7);
  }
  game::AntRaidPanel* entry = manager->panelRaidList[0].get();
  EXPECT_EQ(entry->antMaxCountText->text(), "2");
  // 125 frames are about 2.08 seconds. The entry ticks on the first frame and again after one and
  // two seconds, which makes three.
  for (int i = 0; i < 125; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(entry->second, 3) << "a new entry ticks on its first frame";
  EXPECT_EQ(entry->timeText->text(), "0:03");
}

TEST_F(RaidTest, HomeFromADestroyedTargetTheMembersLeaveAndTheEmptiedEntryGoes) {
  std::vector<AntBase*> ants = Ready(2);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  target->isBase = true;
  target->hardBase = true;
  auto* bubble = eng::GameObject::Create("bubble")->AddComponent<gametest::RecordingPanels>();
  hub->queenBubble = bubble;
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  manager->StartNewRaid();
  // A Ref tests false once its object is destroyed, so it can still be checked after the entry has
  // gone, where a raw pointer would dangle.
  eng::Ref<game::AntRaidPanel> entry = manager->panelRaidList[0];
  // The panel is opened since for a big food object: the raid's end keeps
  // its own target's kind.
  game::RaidTargetStandIn* other = game::PlaceRaidTargetStandIn(hub, {-5, 3}, 10, 2);
  manager->InitRaidOnSolidFood(other, game::SolidFoodEnum::Chestnut);
  manager->ClosePanel();
  for (AntBase* a : ants) {
    // The raid is ended by hand: the members are marked as finished and put on the surface, then
    // sent home one after the other. The entry may go once both have left it.
    CasteOf(a)->finishReid = true;
    a->setDunge(false);
    a->TriggerHome();
    EXPECT_FALSE(CasteOf(a)->followOnRaid);
    EXPECT_FALSE(CasteOf(a)->finishReid);
  }
  engine.Step(1 / 60.f);
  EXPECT_FALSE(entry);
  EXPECT_TRUE(manager->panelRaidList.empty());
  // Comparing the whole list also proves that the queen reacts once for the raid, not once for
  // each returning member.
  EXPECT_EQ(bubble->emotions, (std::vector<game::EmotionConditionType>{game::EmotionConditionType::AttackersDefeatEnemyBaseHard}));
  EXPECT_TRUE(ants[0]->InBranch(Branch::movemenToGoal)) << "a free place: back into the nest";
}

TEST_F(RaidTest, TabsOfKindsWithNoReadyWarriorForgetTheirOldList) {
  std::vector<AntBase*> ants = Ready(2);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  EXPECT_EQ(Tab(AntSubType::Attacker)->warriorsList.size(), 2u);
  // Value 1 sends both warriors, so nobody is ready when the panel opens again. The tab must then
  // be emptied, or it would still offer ants that are already on a raid.
  manager->currentRaidSlider->setValue(1);
  manager->StartNewRaid();
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  EXPECT_EQ(Tab(AntSubType::Attacker)->antCountTotal, 0);
  EXPECT_TRUE(Tab(AntSubType::Attacker)->warriorsList.empty());
  EXPECT_FALSE(manager->raidAvailablePanel->activeSelf()) << "no ready warrior";
  const auto raids = manager->panelRaidList.size();
  manager->StartNewRaid();
  EXPECT_EQ(manager->panelRaidList.size(), raids) << "nobody to send";
}

TEST_F(RaidTest, AWeightOfZeroCountsAsOneAndCardsBeyondTheTabsGetNone) {
  Ready(3);
  game::RaidTab* tab = Tab(AntSubType::Attacker);
  tab->attackerWeight = 0;
  // The tab is set up again after its weight is changed, so that the new weight is in place before
  // the panel opens.
  tab->SetUpTabByAntSubType(AntSubType::Attacker);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  // Dividing the budget by a weight of zero has no usable result. Counted as one, the weight
  // allows ten ants, and the limit becomes the three that are ready.
  EXPECT_EQ(manager->formingRaidTextMaxAnt->text(), "3");
  gametest::Errors errors;
  // The deck now holds more cards than the panel has tabs. InitRaidTabs must report the extra card
  // and carry on, not reach past the last tab.
  hub->deck.cards.push_back({AntSubType::Attacker, game::CardRarity::Rare});
  manager->InitRaidTabs();
  EXPECT_TRUE(errors.Has("the panel has no tab for warrior card 6"));
}

TEST_F(RaidTest, CancellingSendsTunnelWarriorsToABarracksPlaceAndSurfaceOnesWalking) {
  std::vector<AntBase*> ants = Ready(2);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
  manager->currentRaidSlider->setValue(1);
  manager->StartNewRaid();
  // Both warriors have just set out and no frame has run, so the second is moved to the surface by
  // hand. Cancelling chooses the way home by the Dunge flag, and both lose their route.
  ants[1]->setDunge(false);
  ants[1]->transform()->setPosition({2, 2, 2});
  manager->CancelAllRaids();
  EXPECT_TRUE(manager->panelRaidList.empty());
  EXPECT_TRUE(ants[0]->Dunge());
  EXPECT_TRUE(ants[0]->InBranch(Branch::movemenToGoal)) << "still in the tunnels: back to a place";
  EXPECT_TRUE(ants[1]->InBranch(Branch::walkOnSurface));
  for (AntBase* a : ants) EXPECT_TRUE(CasteOf(a)->RaidPos.empty());
}

TEST_F(RaidTest, TheRecordRoundTripsAndLoadedEntriesFillAsTheirWarriorsLoad) {
  std::vector<AntBase*> ants = Ready(2);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Pineapple);
  manager->StartNewRaid();
  manager->platoon = true;
  // 70 frames are about 1.17 seconds, so the entry has ticked twice by the time it is saved.
  for (int i = 0; i < 70; ++i) engine.Step(1 / 60.f);
  const std::string saved = manager->Save();
  const std::string keys[] = {"panelRaidList", "antCount", "antMaxCount", "minut", "second", "index", "raidOnBase",
                              "solidFoodType", "baseType", "raidIndex", "oneArmeAnt", "blizkrieg", "platoon", "maxAnt"};
  std::size_t at = 0;
  for (const std::string& k : keys) {
    // Each search starts at the previous hit, so this checks the order of the keys as well as
    // their presence. The quotes keep "index" from matching inside "raidIndex".
    const std::size_t found = saved.find("\"" + k + "\"", at);
    ASSERT_NE(found, std::string::npos) << k;
    at = found;
  }
  const std::string warrior = ants[0]->Save();

  AntRaidManager* again = AntRaidManager::Create(hub, game::RaidTuning{});
  // The hub has to point at the new manager before a warrior loads, because the loaded warrior is
  // expected to join this manager's entry.
  hub->antRaidManager = again;
  again->Load(saved);
  ASSERT_EQ(again->panelRaidList.size(), 1u);
  game::AntRaidPanel* entry = again->panelRaidList[0].get();
  EXPECT_EQ(entry->antCount, 2);
  EXPECT_EQ(entry->second, 2) << "ticked on its first frame and a second later";
  EXPECT_EQ(entry->timeText->text(), "0:02");
  // The manager's record brings back the counts but not the members. They join the list as their
  // own records load, so an entry may show two ants while its list is still empty.
  EXPECT_TRUE(entry->antList.empty());
  EXPECT_EQ(again->raidIndex, 1);
  EXPECT_TRUE(again->platoon);
  AntBase* loaded = Warrior(AntSubType::Attacker, {5, 5});
  loaded->Load(warrior);
  EXPECT_EQ(entry->antList.size(), 1u);
  EXPECT_EQ(entry->antCount, 2) << "the counts stay as saved";
  // One of the two warriors has loaded, yet the text is unchanged: the saved counts come from the
  // stored numbers, not from the length of the list.
  EXPECT_EQ(again->Save(), saved);

  game::DB::AntRaidManagerDB bad;
  bad.panelRaidList.push_back({});
  // The value 12 is refused with a message giving the field's path and value. The check has to
  // come before the old entries are cleared, since the running raid must survive a bad record.
  bad.panelRaidList[0].solidFoodType = static_cast<game::SolidFoodEnum>(12);
  EXPECT_NE(testsupport::Refusal([&] { again->Load(eng::json::Write(bad)); }).find("panelRaidList[0].solidFoodType is 12"),
            std::string::npos);
  EXPECT_EQ(again->panelRaidList.size(), 1u) << "a refused record changes nothing";
}

}  // namespace
}  // namespace wartest
