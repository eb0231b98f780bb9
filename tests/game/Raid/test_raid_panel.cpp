// The raid panel's words and its running-raid list: the target named in the
// chosen language, the reasons, the difficulty stars, the list that scrolls
// only once it outgrows its view, the level's count of raids made, and the
// world object whose tap opens the raid menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Manager/GameDataClass.h"
#include "game/Raid/RaidOpenMenu.h"
#include "game/Utils/LocalizerManager.h"
#include "standins/RaidStandIns.h"
#include "tests/game/Raid/RaidFixture.h"

namespace wartest {
namespace {

// Fixture for the panel tests. The constructor loads the string tables and selects English before
// SetUp creates the manager, and SetUp then adds the enemy data, the food data and one base to
// raid. The tests open the panel on that target and read its words through the small accessors
// below. The localization object is shared by all tests, so the constructor's Select also undoes a
// language that an earlier test left chosen.
class RaidPanelTest : public RaidTest {
 protected:
  // The tables are in before the panel is made: its tabs are named at once.
  RaidPanelTest() {
    EXPECT_TRUE(game::LocalizerManager::LoadStringTables());
    Select("en");
  }
  void SetUp() override {
    // Must come first: the base set-up creates the manager that the lines below write into.
    RaidTest::SetUp();
    enemyStats = eng::GameObject::Create("enemy stats")->AddComponent<game::EnemyStatisticsManager>();
    // The table is indexed by the enum's value and only this slot is filled here, so a test that
    // opens the panel on another kind of base has to fill that slot itself.
    enemyStats->baseData[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] = {
        game::BaseDifficulty::Normal, "LadybugBase_icon", "LadybugBase_icon_baw", "LadybugBase_icon_blocked",
        "Enemies/LadybugBase"};
    manager->enemyStatisticsManager = enemyStats;
    hub->solidFoodDatas = AntRaidManager::BigFoodData();
    // The kinds' names come with the enemies' own table; one is enough here.
    for (const eng::Locale& l : loc().availableLocales())
      loc().SetEntry(l.code, "Enemies", "LadybugBase", l.code == "ru" ? "Гнездо божьих коровок" : "Ladybug nest");
    target = game::PlaceRaidTargetStandIn(hub, {5, 3}, 10, 1);
    target->isBase = true;
  }
  static eng::Localization& loc() { return eng::Localization::Get(); }
  static void Select(const std::string& code) { loc().SelectLocale(loc().IndexOf(code)); }
  std::string Title() const { return manager->raidTypes.at(0)->text(); }
  std::string Description() const { return manager->raidDiscriptions.at(0)->text(); }
  std::string Reason() const { return manager->unavaliableReasonText->text(); }
  // One warrior out on a raid of its own.
  void StartOneRaid() {
    manager->InitRaidOnBase(target, game::BaseTypes::LadybugBase);
    // With the slider at 0 a raid takes one warrior, so the number passed to Ready is also the
    // number of raids that can be started.
    manager->currentRaidSlider->setValue(0);
    manager->StartNewRaid();
  }

  game::EnemyStatisticsManager* enemyStats = nullptr;
  game::RaidTargetStandIn* target = nullptr;
};

TEST_F(RaidPanelTest, ThePanelNamesItsTargetInTheChosenLanguageAndFollowsAChange) {
  manager->InitRaidOnBase(target, game::BaseTypes::LadybugBase);
  EXPECT_EQ(Title(), "Raid on Ladybug nest");
  EXPECT_EQ(Description(), "Ruin the enemy base and claim its reward.");
  EXPECT_EQ(Reason(), "No warrior is waiting in a raid barracks");
  for (const auto& image : manager->imageBaseButtonDirected) EXPECT_EQ(image->sprite, "LadybugBase_icon");

  // The panel stays open across the change and is not opened again, so the new words can only come
  // from its own reaction to the language.
  Select("ru");
  EXPECT_EQ(Title(), "Набег на Гнездо божьих коровок") << "title and name both follow the language";
  EXPECT_EQ(Reason(), "Ни один воин не ждёт в казарме для набегов");

  Select("en");
  // The panel is closed before it is opened on another kind of target, as in the loops of the next
  // test.
  manager->ClosePanel();
  manager->InitRaidOnSolidFood(target, game::SolidFoodEnum::Pineapple);
  EXPECT_EQ(Title(), "Raid on Pineapple");
  EXPECT_EQ(Description(), "Break the big food: its pieces fall around it for the foragers.");
  for (const auto& image : manager->imageBaseButtonDirected) EXPECT_EQ(image->sprite, "Pineapple_icon");
}

TEST_F(RaidPanelTest, EveryTextThePanelShowsHasAnEntryInEveryLanguage) {
  // Declared before the first opening so that it covers both passes; each line it holds at the end
  // becomes a failure of its own.
  gametest::Errors errors;
  std::vector<std::string> reasons;
  auto openEverywhere = [&] {
    for (const eng::Locale& l : loc().availableLocales()) {
      Select(l.code);
      manager->InitRaidOnBase(target, game::BaseTypes::LadybugBase);
      // One reason is kept per language and pass. With 3 languages, entries 0 to 2 come from the
      // first pass and 3 to 5 from the second, which is why the checks below index from languages.
      reasons.push_back(Reason());
      manager->ClosePanel();
      // The bound covers the enum values 0 to 6; a food kind added after them is not opened until
      // it is raised.
      for (int food = 0; food < 7; ++food) {
        manager->InitRaidOnSolidFood(target, static_cast<game::SolidFoodEnum>(food));
        manager->ClosePanel();
      }
    }
  };
  openEverywhere();  // no warrior: the no-warrior reason
  Ready(2);
  // The first pass ends on the last language of the list, while the tab names below are compared
  // in English.
  Select("en");
  manager->InitRaidOnBase(target, game::BaseTypes::LadybugBase);
  EXPECT_EQ(Tab(AntSubType::Attacker)->antNameText->text(), "Attacker");
  EXPECT_EQ(Tab(AntSubType::Tank)->antNameText->text(), "Tank");
  manager->currentRaidSlider->setValue(0);
  manager->StartNewRaid();
  // One raid is already running, so a limit of 1 is reached. The second of the two ready warriors
  // is still waiting, which keeps the no-warrior reason from applying.
  manager->maxRaid = 1;
  openEverywhere();  // the limit reached: the limit reason, and the tabs' names
  for (const std::string& line : errors.lines) ADD_FAILURE() << line;
  const std::size_t languages = loc().availableLocales().size();
  ASSERT_EQ(reasons.size(), 2 * languages);
  EXPECT_EQ(reasons[0], "No warrior is waiting in a raid barracks");
  EXPECT_EQ(reasons[languages], "Too many raids are running");
  // Starts at 1 because entry 0 is the wording the others are compared with; this relies on
  // English being the first locale in the list.
  for (std::size_t i = 1; i < languages; ++i) {
    EXPECT_NE(reasons[i], reasons[0]) << loc().availableLocales()[i].code << " has its own words";
    EXPECT_NE(reasons[languages + i], reasons[languages]) << loc().availableLocales()[i].code;
  }
}

TEST_F(RaidPanelTest, TheStarsTakeTheColourOfTheDifficultyUpToItsOwnStar) {
  const std::vector<eng::Color>& c = manager->starColors;
  ASSERT_EQ(manager->difficultyStars.size(), 3u);
  ASSERT_EQ(c.size(), 3u);
  struct Case {
    int difficulty;
    std::vector<eng::Color> stars;
    bool error;
  };
  // Difficulty 1 colours stars 0 and 1 with c[1] and leaves star 2 at c[0]. A value with no
  // colour, such as 3 or -1, puts all three at c[0] and reports an error.
  const std::vector<Case> cases = {
      {0, {c[0], c[0], c[0]}, false},
      {1, {c[1], c[1], c[0]}, false},
      {2, {c[2], c[2], c[2]}, false},
      {3, {c[0], c[0], c[0]}, true},  // no colour of its own
      {-1, {c[0], c[0], c[0]}, true},
  };
  for (const Case& k : cases) {
    // The last star is hidden before each case, so the activeSelf check proves that the call shows
    // it again.
    manager->difficultyStars[2]->gameObject()->SetActive(false);
    // A new collector for each case keeps the error of one difficulty from counting for the next.
    gametest::Errors errors;
    manager->SetUpBaseDifficulty(k.difficulty);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(manager->difficultyStars[i]->color, k.stars[i]) << "difficulty " << k.difficulty << " star " << i;
      EXPECT_TRUE(manager->difficultyStars[i]->gameObject()->activeSelf());
    }
    EXPECT_EQ(errors.Has("!SetUpBaseDifficulty"), k.error) << k.difficulty;
  }
}

TEST_F(RaidPanelTest, TheListScrollsOnlyWhileItHoldsMoreEntriesThanItsView) {
  // The raid limit is raised well above the seven raids started here, so only the scroll threshold
  // of 3 decides the results.
  manager->maxRaid = 10;
  manager->maxPanelToEnabelScroll = 3;
  Ready(7);
  eng::ui::ScrollRect* scroll = manager->scrollRect.get();
  ASSERT_NE(scroll, nullptr);
  std::vector<bool> enabled, takesTaps;
  for (int i = 0; i < 5; ++i) {
    StartOneRaid();
    enabled.push_back(scroll->enabled());
    takesTaps.push_back(scroll->GetComponent<eng::ui::Image>()->raycastTarget);
  }
  ASSERT_EQ(manager->panelRaidList.size(), 5u);
  // One value for each list length from 1 to 5: three entries still fit, and the fourth turns
  // scrolling on.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(takesTaps, enabled) << "a short list leaves the world under its view free";
  scroll->content->setAnchoredPosition({0, 120});  // scrolled down the list

  manager->CancelRaids(manager->panelRaidList.back().get());
  EXPECT_TRUE(scroll->enabled()) << "four still outgrow the view";
  // This takes the list from four entries to three, which no longer exceeds the threshold.
  manager->CancelRaids(manager->panelRaidList.back().get());
  EXPECT_FALSE(scroll->enabled());
  EXPECT_EQ(scroll->content->anchoredPosition(), (eng::Vector2{0, 0})) << "the first entry shows at the top again";
  // A saved list longer than the view scrolls as soon as it is loaded.
  const std::string saved = [&] {
    // Two more raids bring the three remaining entries back to five before the save.
    for (int i = 0; i < 2; ++i) StartOneRaid();
    return manager->Save();
  }();
  AntRaidManager* loaded = AntRaidManager::Create(hub, game::RaidTuning{});
  // Set before Load, because the list is expected to scroll with no further call after it.
  loaded->maxPanelToEnabelScroll = 3;
  loaded->Load(saved);
  EXPECT_EQ(loaded->panelRaidList.size(), 5u);
  EXPECT_TRUE(loaded->scrollRect->enabled());
}

TEST_F(RaidPanelTest, EveryRaidStartedCountsOnceAmongTheLevelsRaidsMade) {
  auto* counters = eng::GameObject::Create("counters")->AddComponent<game::GameDataClass>();
  // The counters are attached before the first raid, so that both starts are counted.
  hub->services.levelStatistics = counters;
  Ready(2);
  StartOneRaid();
  StartOneRaid();
  EXPECT_EQ(counters->raidOnEnemies, 2);
  StartOneRaid();  // nobody is left to send
  EXPECT_EQ(manager->panelRaidList.size(), 2u);
  EXPECT_EQ(counters->raidOnEnemies, 2);
}

TEST_F(RaidPanelTest, ATapOnTheMenusObjectSlowsTheGameAndPressesThePanel) {
  auto* menu = eng::GameObject::Create("raid flag")->AddComponent<game::RaidOpenMenu>();
  // The hub has to be set before the step, since the menu takes its panel from it when it starts.
  menu->managerReqest = hub;
  engine.Step(1 / 60.f);  // it starts: the hub's raid panel is its panel
  ASSERT_EQ(menu->reidPanel.get(), manager->antFormingRaidPanel.get());
  auto* animator = manager->antFormingRaidPanel->GetComponent<eng::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_EQ(eng::Time::timeScale(), 1.f);
  eng::InputSystem& input = eng::Input::system();

  // Two fingers down: a pinch, not a tap.
  input.QueueTouch(2, eng::TouchPhase::Began, {5, 5});
  input.QueueTouch(1, eng::TouchPhase::Began, {9, 9});
  // Queued input takes effect with a step, so each change is followed by one before the tap.
  engine.Step(1 / 60.f);
  menu->Tap();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(animator->GetBool("Pressed"));
  // Both fingers are lifted and stepped through, so that the pinch cannot be what stops the next
  // tap.
  input.QueueTouch(2, eng::TouchPhase::Ended, {5, 5});
  input.QueueTouch(1, eng::TouchPhase::Ended, {9, 9});
  engine.Step(1 / 60.f);
  engine.Step(1 / 60.f);

  // Over a running raid's entry: the tap is the interface's.
  Ready(1);
  StartOneRaid();
  // The entry was only just added; the layout is brought up to date before its position is read
  // and used for the pointer.
  eng::ui::Canvas::ForceUpdateCanvases();
  const eng::Vector3 entry = manager->panelRaidList.at(0)->transform()->position();
  input.QueueMouseMove({entry.x, entry.y});
  engine.Step(1 / 60.f);
  menu->Tap();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);

  // The pointer leaves the entry, so the same call now counts as a tap on the world object.
  input.QueueMouseMove({1, 1});
  engine.Step(1 / 60.f);
  menu->Tap();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.05f);
  EXPECT_TRUE(animator->GetBool("Pressed"));
}

}  // namespace
}  // namespace wartest
