// The hub's own rules: the autosave countdown, the defender patrol counter,
// the deck look-ups, the route choice for food-seeking ants, the queen of
// fields' buff, the view switch, the deck updates, and its two routines.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/Manager/HubFixture.h"

#include "engine/l10n/Localization.h"
#include "engine/services/DataFolder.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/PersistentData.h"
#include "game/Settings/LanguagePanel.h"
#include "game/Utils/PanelHub.h"

namespace hubtest {
namespace {

using game::AntCard;
using game::CardRarity;

// Builds a small map and runs one frame, so what starts on the first frame has run before a test
// body begins. HubBuilt further down leaves that frame out.
class Hub : public HubTest {
 protected:
  void SetUp() override {
    Build({"#####", "##E##", "##o##", "#ooo#", "#####"}, {2, 3});
    engine.Step(1.0f / 60);
  }
};

// --- autosave --------------------------------------------------------------------

TEST_F(Hub, TheFirstAutosaveComesAfter100SecondsThenEveryReloadInterval) {
  // The frame counts below rest on these two settings, so a changed default stops the test here
  // instead of failing it with confusing numbers.
  ASSERT_EQ(hub->reloadTimerSave, 120);
  ASSERT_EQ(hub->minimumTimeSave, 60);
  hub->timerSave = 100;
  Frames(200, 0.5f);  // 100 s: the countdown reaches 0
  EXPECT_EQ(level->saves, 0);
  // The frame that brings the countdown to 0 does not save; the next one does. That is why 100 s
  // takes 201 frames of 0.5 s here, and the 120 s after it takes 241.
  Frames(1, 0.5f);
  EXPECT_EQ(level->saves, 1);
  // The saving frame puts the full interval back and takes nothing off it, so 240 further frames
  // end exactly at 0 again.
  EXPECT_FLOAT_EQ(hub->timerSave, 120);
  Frames(240, 0.5f);
  EXPECT_EQ(level->saves, 1);
  Frames(1, 0.5f);
  EXPECT_EQ(level->saves, 2);
}

TEST_F(Hub, NothingCountsDownWhilePausedOrInTheTutorial) {
  hub->timerSave = 100;
  eng::Time::setTimeScale(0);
  Frames(1000, 0.5f);
  EXPECT_FLOAT_EQ(hub->timerSave, 100);
  // The clock has to run again before the tutorial is checked, or the pause alone would keep the
  // countdown at 100.
  eng::Time::setTimeScale(1);
  hub->isTraining = true;
  Frames(1000, 0.5f);
  EXPECT_FLOAT_EQ(hub->timerSave, 100);
  // At 0 a save is due on the frame, and 0 is also below the 60 s minimum of AutoSave. With both
  // conditions met, the tutorial flag is what holds back the frame, AutoSave and the save at
  // quitting.
  hub->timerSave = 0;
  Frames(10, 0.5f);
  hub->AutoSave();
  EXPECT_EQ(level->saves, 0);
  engine.Quit();
  EXPECT_EQ(level->saves, 0);
  // Only the explicit save still saves.
  hub->HardSave();
  EXPECT_EQ(level->saves, 1);
  EXPECT_FLOAT_EQ(hub->timerSave, 0);
}

TEST_F(Hub, AnEarlySaveHappensOnlyBelowTheMinimum) {
  struct Case {
    float timer;
    bool saves;
  };
  // The limit is strict: at 60 nothing is saved, at 59.5 it is. A refused call leaves the
  // countdown where it was, while a save puts it back to 120.
  for (Case k : {Case{100, false}, Case{60, false}, Case{59.5f, true}, Case{0, true}}) {
    SCOPED_TRACE(k.timer);
    // The level double keeps its count between the cases, so it starts from zero for each of them.
    level->saves = 0;
    hub->timerSave = k.timer;
    hub->AutoSave();  // leaving build mode
    EXPECT_EQ(level->saves, k.saves ? 1 : 0);
    EXPECT_FLOAT_EQ(hub->timerSave, k.saves ? 120 : k.timer);
  }
}

TEST_F(Hub, ACountdownAtZeroButNotBelowTheMinimumTriesAgainEveryFrame) {
  // With a minimum of 0 the countdown at 0 is not below it, so the attempt of each frame is
  // refused and the timer stays at 0. Raising the minimum to 1 lets the very next frame save,
  // which shows that the attempts had not stopped.
  hub->minimumTimeSave = 0;
  hub->timerSave = 0;
  Frames(100, 0.5f);
  EXPECT_EQ(level->saves, 0);
  EXPECT_FLOAT_EQ(hub->timerSave, 0);
  hub->minimumTimeSave = 1;
  Frames(1, 0.5f);
  EXPECT_EQ(level->saves, 1);
}

TEST_F(Hub, HardSaveAndTheQuitSaveLeaveTheCountdownAlone) {
  // 42 is below the minimum of 60, so a save made through AutoSave would have set the countdown
  // back to 120. That it still reads 42 shows that these two saves leave the interval alone.
  hub->timerSave = 42;
  hub->HardSave();
  EXPECT_EQ(level->saves, 1);
  EXPECT_FLOAT_EQ(hub->timerSave, 42);
  engine.Quit();
  EXPECT_EQ(level->saves, 2);
  EXPECT_FLOAT_EQ(hub->timerSave, 42);
}

// --- defenders and bodyguards ------------------------------------------------------

TEST_F(Hub, ThePatrolCounterFollowsTheDefendersAndNeverSeesANegativeCount) {
  EXPECT_EQ(hub->GetDefenderPatrolingCounter(), 2);
  hub->UpdateAntCount(0, AntSubType::Defender);
  EXPECT_EQ(hub->GetDefenderPatrolingCounter(), 2);  // ln 1 = 0
  // Worked through: ln 11 is about 2.398, times 1.7 is about 4.08, which truncates to 4, and the
  // base of 2 makes 6.
  hub->UpdateAntCount(10, AntSubType::Defender);
  EXPECT_EQ(hub->GetDefenderPatrolingCounter(), 6);  // 2 + trunc(1.7 ln 11)
  hub->UpdateAntCount(25, AntSubType::Bodyguard);
  EXPECT_EQ(hub->GetDefenderPatrolingCounter(), 6);  // bodyguards do not enter it
  hub->UpdateAntCount(7, AntSubType::Loader);
  EXPECT_EQ(hub->defenderCount, 10);

  // Deaths reported once too often stop at zero.
  hub->UpdateAntCount(-13, AntSubType::Defender);
  // 10 - 13 would be -3. The stored count itself stops at 0, so the next birth below gives 1 and
  // not -2; the surplus deaths are not owed.
  EXPECT_EQ(hub->defenderCount, 0);
  EXPECT_EQ(hub->GetDefenderPatrolingCounter(), 2);
  hub->UpdateAntCount(-30, AntSubType::Bodyguard);
  EXPECT_EQ(hub->bodyguardCount, 0);
  hub->UpdateAntCount(1, AntSubType::Defender);
  EXPECT_EQ(hub->defenderCount, 1);

  // A saved negative count loads as zero.
  hub->Load(R"({"defenderCount": -4, "bodyguardCount": -2, "defenderPatrolingCounter": -9})");
  EXPECT_EQ(hub->defenderCount, 0);
  EXPECT_EQ(hub->bodyguardCount, 0);
  EXPECT_EQ(hub->GetDefenderPatrolingCounter(), 2);
}

TEST_F(Hub, TheDefenderCardLocksAtItsLimit) {
  gametest::CardPanelDouble& defender = shop->AddCardPanel(AntSubType::Defender);
  gametest::CardPanelDouble& bodyguard = shop->AddCardPanel(AntSubType::Bodyguard);
  // The limits are set before the counts change, since the expectations below show a card being
  // blocked or released by the count change itself. A card locks when its count reaches the limit,
  // so 2 of 3 is open and 3 of 3 is blocked.
  hub->defenderMaxLimit = 3;
  hub->bodyguardMaxLimit = 1;
  hub->UpdateAntCount(2, AntSubType::Defender);
  EXPECT_FALSE(defender.blocked);
  hub->UpdateAntCount(1, AntSubType::Defender);
  EXPECT_TRUE(defender.blocked);
  EXPECT_FALSE(bodyguard.blocked);
  hub->UpdateAntCount(1, AntSubType::Bodyguard);
  EXPECT_TRUE(bodyguard.blocked);
  // One death brings 3 back to 2, under the limit, and the card opens again. The lock follows the
  // current count and does not stick.
  hub->UpdateAntCount(-1, AntSubType::Defender);
  EXPECT_FALSE(defender.blocked);
  // One recolouring for each of the four count changes above, including the one that blocked
  // nothing.
  EXPECT_EQ(std::count(shop->calls.begin(), shop->calls.end(), "SetColorCard"), 4);
}

// --- the deck ------------------------------------------------------------------------

TEST_F(Hub, TheDecksQueenIsItsFirstQueenCard) {
  using K = AntSubType;
  // Default with Common is the answer while the deck holds no queen, so a caller gets a pair in
  // that case too.
  EXPECT_EQ(hub->GetQueenInGameDeckType(), (std::pair{K::Default, CardRarity::Common}));
  // The Loader in front shows that other cards are skipped, and the two queens show that their
  // order decides: the later SkirmishQueen is not reported.
  hub->deck.cards = {{K::Loader, CardRarity::Epic},
                     {K::QueenOfFields, CardRarity::Legendary},
                     {K::SkirmishQueen, CardRarity::Rare}};
  EXPECT_EQ(hub->GetQueenInGameDeckType(), (std::pair{K::QueenOfFields, CardRarity::Legendary}));
  EXPECT_TRUE(hub->CheckAntInDeck(K::Loader));
  EXPECT_FALSE(hub->CheckAntInDeck(K::Builder));
  // The queens are the subtype values 10 to 12. The loop runs over the whole range 0 to 13, so the
  // neighbours 9 and 13 check both ends.
  for (int v = 0; v <= 13; ++v)
    EXPECT_EQ(game::ManagerReqest::IsQueenSubType(static_cast<K>(v)), v >= 10 && v <= 12) << v;
}

TEST_F(Hub, DeckChangesReachTheQueueTheWorkshopTheCountersAndTheRaidPanel) {
  hub->AddNewCardToDeck({AntSubType::Attacker, CardRarity::Rare}, 3);
  // The doubles record their calls as text, and whole lists are compared, so a missing call, an
  // extra call and a wrong order within one double all fail. The order between different doubles
  // is not checked.
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"AddCard Attacker", "UpdateAllPrice"}));
  EXPECT_EQ(level->calls, std::vector<std::string>{"Improvement.AddCard Attacker 3"});
  EXPECT_EQ(panels->calls, std::vector<std::string>{"AddLines Attacker"});

  shop->calls.clear();
  level->calls.clear();
  // A rarity change takes another path than a new card: it also updates the ants, and for the
  // Attacker it sets up the raid tabs again.
  hub->UpdateCardInDeck({AntSubType::Attacker, CardRarity::Epic});
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"AddRarety Attacker", "UpdateAllPrice"}));
  EXPECT_EQ(level->calls,
            (std::vector<std::string>{"Improvement.AddRarety Attacker", "UpdateAnt Attacker", "InitRaidTabs"}));

  shop->calls.clear();
  level->calls.clear();
  hub->UpdateCardInDeck({AntSubType::SkirmishQueen, CardRarity::Epic});
  // For a queen the hatching speed and the discount are updated as well, and UpdateAllPrice has to
  // come after the discount. The level list below has no InitRaidTabs for her.
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"AddRarety SkirmishQueen", "UpdateHatchingSpeed SkirmishQueen",
                                                   "UpdateQueenDiscount SkirmishQueen", "UpdateAllPrice"}));
  EXPECT_EQ(level->calls,
            (std::vector<std::string>{"Improvement.AddRarety SkirmishQueen", "UpdateAnt SkirmishQueen"}));
}

// --- routes for food-seeking ants ---------------------------------------------------------

TEST_F(Hub, AboutOneRouteInThreeLeadsToChitinWhileThereIsRoomForIt) {
  // The three routes differ in their coordinates, so the returned route can be recognised by
  // comparing it.
  const game::Route food1{{1, 1, 1}}, food2{{2, 2, 2}}, chitin{{9, 9, 9}};
  hub->posEat = {food1, food2};
  hub->posChitin = {chitin};
  cm->stock->maxChitin = 4;
  int chitinRoutes = 0;
  for (int i = 0; i < 3000; ++i)
    if (hub->GetListPos() == chitin) ++chitinRoutes;
  // One in three of 3000 is 1000, with a standard deviation of about 26. The margin of 90 is
  // roughly 3.5 of those, wide enough for chance and far too narrow for a rate of one in two or
  // one in four.
  EXPECT_NEAR(chitinRoutes, 1000, 90);
  // Each route handed out lowers the chance of following one, down to its floor.
  EXPECT_LT(hub->deltaRandom, 0.3f);
  // The fall stays bounded over 3000 routes: from 0.3 the value may drop by about 0.04. The extra
  // 1e-4 leaves room for float rounding in the repeated steps.
  EXPECT_GT(hub->deltaRandom, 0.3f - 0.04f - 1e-4f);

  // Without storage room chitin is not handed out while food is known. 300 draws would almost
  // surely show it if the one-in-three chance were still in force.
  cm->stock->maxChitin = 0;
  for (int i = 0; i < 300; ++i) EXPECT_NE(hub->GetListPos(), chitin);
  // With no food route left the one-in-three draw no longer applies, and a single call must return
  // the chitin.
  hub->posEat.clear();
  cm->stock->maxChitin = 2;
  EXPECT_EQ(hub->GetListPos(), chitin);
}

TEST_F(Hub, KnownRoutesAreFollowedWithTheDecliningChance) {
  EXPECT_FALSE(hub->ChitinOrFoodIsExist());
  hub->posChitin = {{{1, 1, 1}}};
  cm->stock->maxChitin = 0;
  EXPECT_FALSE(hub->ChitinOrFoodIsExist());  // chitin with nowhere to store it
  cm->stock->maxChitin = 3;
  hub->deltaRandom = 0.25f;
  int yes = 0;
  for (int i = 0; i < 4000; ++i) yes += hub->ChitinOrFoodIsExist();
  // 0.25 of 4000 is 1000, with a standard deviation of about 27, so 90 allows for a little over
  // three of them.
  EXPECT_NEAR(yes, 1000, 90);
  // Scouts only while the chance is above their own threshold (0.5).
  yes = 0;
  for (int i = 0; i < 1000; ++i) yes += hub->ChitinOrFoodIsExistScout();
  EXPECT_EQ(yes, 0);
  // Above 0.5 the scouts follow at the plain chance: 0.75 of 4000 is 3000. The counter needs no
  // reset, as the loop before left it at 0.
  hub->deltaRandom = 0.75f;
  for (int i = 0; i < 4000; ++i) yes += hub->ChitinOrFoodIsExistScout();
  EXPECT_NEAR(yes, 3000, 90);
}

// --- queen of fields ------------------------------------------------------------------

class FakeFood : public eng::MonoBehaviour, public game::IQueenOfFieldsFood {
 public:
  // A start of 10 makes repeats visible: one application of 1.2 gives 12, a second would give
  // 14.4.
  float health = 10;
  int applied = 0;
  void ApplyQuuenOfFields(float factor) override {
    health *= factor;
    ++applied;
  }
};

TEST_F(Hub, TheQueenOfFieldsBuffReachesEachFoodObjectOnce) {
  auto* early = eng::GameObject::Create("food")->AddComponent<FakeFood>();
  hub->fieldFood.push_back(early);
  // An Epic queen of fields gives no buff. The coefficient stays 1 and the food is not even called
  // with it, so the later Legendary deck can still buff it.
  hub->deck.cards = {{AntSubType::QueenOfFields, CardRarity::Epic}};
  hub->ApplyQueenBaffs();
  EXPECT_FLOAT_EQ(hub->foodQueenBuffCoef, 1);
  EXPECT_EQ(early->applied, 0);

  hub->deck.cards = {{AntSubType::QueenOfFields, CardRarity::Legendary}};
  hub->ApplyQueenBaffs();
  EXPECT_FLOAT_EQ(hub->foodQueenBuffCoef, 1.2f);
  // Food that appears after the buff was switched on is reached by the next ApplyQueenBaffs, while
  // the food already served is passed over.
  auto* late = eng::GameObject::Create("food")->AddComponent<FakeFood>();
  hub->fieldFood.push_back(late);
  for (int closes = 0; closes < 5; ++closes) hub->ApplyQueenBaffs();  // the deck panel closes again and again
  EXPECT_EQ(early->applied, 1);
  EXPECT_EQ(late->applied, 1);
  EXPECT_FLOAT_EQ(early->health, 12);
}

// --- small operations ---------------------------------------------------------------------

TEST_F(Hub, BigFoodDataEggsAndGrassPoints) {
  hub->solidFoodDatas = {{game::SolidFoodEnum::Chestnut, "chestnut", "Food/Chestnut"}};
  ASSERT_NE(hub->GetSolidFoodDataIfType(game::SolidFoodEnum::Chestnut), nullptr);
  // Drops the messages recorded so far, so the comparison below sees just the one from the failed
  // look-up.
  errors.clear();
  EXPECT_EQ(hub->GetSolidFoodDataIfType(game::SolidFoodEnum::Pineapple), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"solidFood type is not correct Pineapple"});

  auto* a = eng::GameObject::Create("egg a");
  auto* b = eng::GameObject::Create("egg b");
  // Eggs leave in the order they were queued: the first in the list comes out first, and taking it
  // removes it from the list.
  hub->eggsAnt = {a, b};
  EXPECT_EQ(hub->PopAnt().get(), a);
  EXPECT_EQ(hub->PopAnt().get(), b);
  EXPECT_TRUE(hub->eggsAnt.empty());

  ASSERT_EQ(hub->excluderomFromGrassGeneration.size(), 1u);  // the anthill's, from the start
  EXPECT_EQ(hub->excluderomFromGrassGeneration[0].position, (eng::Vector3{0, 0, 0}));
  // The recorded call holds x, y and the second argument 1.5; the z of 6 is left out.
  hub->AddExcluderomFromGrassPoint({{4, 5, 6}, 1, 2}, 1.5f);
  EXPECT_EQ(hub->excluderomFromGrassGeneration.size(), 2u);
  EXPECT_EQ(level->calls, std::vector<std::string>{"AddBuildingPosition 4.000000 5.000000 1.500000"});

  hub->RemoveGrass();  // through the plants generator the set-up bound
  EXPECT_EQ(level->calls.back(), "RemoveGrass");
}

TEST_F(Hub, TheViewSwitchShowsOneSideAndNothingChangesInTheTutorial) {
  auto* surface = eng::GameObject::Create("surface");
  auto* underground = eng::GameObject::Create("underground");
  hub->foregroundObjects = {surface};
  hub->undergroundObjects = {underground};
  hub->OpenUnderground();
  EXPECT_FALSE(surface->activeSelf());
  EXPECT_TRUE(underground->activeSelf());
  hub->OpenForeground();
  EXPECT_TRUE(surface->activeSelf());
  EXPECT_FALSE(underground->activeSelf());
  // From here OpenUnderground does nothing, so the surface stays visible. The advert call is still
  // passed on in the tutorial, and as the whole list is compared, the view switches made no level
  // calls.
  hub->isTraining = true;
  hub->OpenUnderground();
  EXPECT_TRUE(surface->activeSelf());
  hub->ShowInterstitial();
  EXPECT_EQ(level->calls, std::vector<std::string>{"ShowAdInterstitial"});
}

// The scene is built but not yet started, so a test can link more to the hub first.
class HubBuilt : public HubTest {
 protected:
  void SetUp() override { Build({"#####", "##E##", "##o##", "#ooo#", "#####"}, {2, 3}); }
};

// --- the routines and the menu files ------------------------------------------------------------

class HubFiles : public HubBuilt {
 protected:
  void SetUp() override {
    HubBuilt::SetUp();
    // mkdtemp replaces the six X characters inside the string it is given, so the template has to
    // be a writable string, and afterwards it holds the name of the new folder.
    std::string tmpl = (std::filesystem::temp_directory_path() / "anthub-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    std::filesystem::create_directories(root / "[menu]");
    // Save and Load of the menu records go to this folder from here on, so a test has to create
    // the files it expects to find.
    game::DataBank::SetPersistentDataPath(root.string());
  }
  void TearDown() override {
    eng::DataFolder::Reset();
    std::filesystem::remove_all(root);
  }
  // Binary mode keeps line ends as they are, so two results are equal just when the files are. A
  // file that cannot be opened gives an empty string.
  static std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces the whole file or creates it. The temporary stream closes at the end of the
  // statement, so the bytes are written before the next read.
  void Corrupt(const std::string& file) {
    std::ofstream(root / "[menu]" / file, std::ios::binary | std::ios::trunc) << "not a scrambled record";
  }

  // A language panel of two rows, its images named for the test.
  game::UI::LanguagePanel* Panel(const char* name) {
    auto* go = eng::GameObject::Create(name);
    auto* panel = go->AddComponent<game::UI::LanguagePanel>();
    panel->spriteOn = "on";
    panel->spriteOff = "off";
    for (int i = 0; i < 2; ++i) {
      game::UI::Language row;
      row.languageIdx = i;
      // The images start without a sprite, so "on" or "off" on one proves that the panel was
      // marked.
      row.image = eng::GameObject::Create("row", go->transform())->AddComponent<eng::ui::Image>();
      panel->languages.push_back(row);
    }
    return panel;
  }

  std::filesystem::path root;
};

TEST_F(HubFiles, ALanguageChoiceWaitsForTheTablesThenSelectsMarksAndRemembers) {
  auto& l10n = eng::Localization::Get();
  l10n.SetEntry("en", "UI", "Hello", "Hello");
  l10n.SetEntry("de", "UI", "Hello", "Hallo");
  // The road map has to be on disk first: the test expects the routine to load it, set its
  // language flag and save it again.
  game::Menu::RoadMap{}.Save();
  game::UI::LanguagePanel* settings = Panel("settings languages");
  hub->languagePanel = settings;
  hub->antAmountPanelAnimation = panels;
  auto* panelHub = hub->gameObject()->AddComponent<game::PanelHub>();
  engine.Step(1.0f / 60);  // the hub binds the chooser's call when it starts
  // Calling an empty function would throw, so the binding is checked before the call.
  ASSERT_TRUE(panelHub->setLocale);
  panelHub->setLocale(1);

  Frames(3);
  EXPECT_EQ(level->languageIndex, 0);  // still waiting for the tables
  // The routine was waiting on this flag; two frames after it is set, the whole chain of effects
  // below has happened.
  l10n.MarkInitialized();
  Frames(2);
  EXPECT_EQ(l10n.selectedIndex(), 1);
  EXPECT_EQ(level->languageIndex, 1);
  EXPECT_EQ(settings->localID, 1);
  EXPECT_FALSE(settings->active);
  EXPECT_EQ(settings->languages[0].image->sprite, "off");
  EXPECT_EQ(settings->languages[1].image->sprite, "on");
  EXPECT_EQ(std::count(panels->calls.begin(), panels->calls.end(), "UpdateVerticalFlowLayoutGroup"), 1);
  EXPECT_EQ(level->calls.back(), "SettingPanel.SaveData");
  std::optional<game::Menu::RoadMap> road = game::Menu::RoadMap::Load();
  ASSERT_TRUE(road);
  EXPECT_TRUE(road->language);
}

TEST_F(HubFiles, TheTutorialsLanguagePanelIsTheOneMarkedWhileItShows) {
  auto& l10n = eng::Localization::Get();
  l10n.SetEntry("en", "UI", "Hello", "Hello");
  l10n.SetEntry("ru", "UI", "Hello", "Privet");
  l10n.MarkInitialized();
  game::Menu::RoadMap{}.Save();
  game::UI::LanguagePanel* settings = Panel("settings languages");
  game::UI::LanguagePanel* tutorial = Panel("tutorial languages");
  hub->languagePanel = settings;
  hub->tutorialLanguagePanel = tutorial;
  hub->antAmountPanelAnimation = panels;
  hub->isTraining = true;
  // The routine is started directly, without the chooser, and since the tables are already marked
  // as ready one frame is enough.
  hub->StartCoroutine(hub->SetLocale(1));
  Frames(1);
  EXPECT_EQ(tutorial->localID, 1);
  EXPECT_EQ(tutorial->languages[1].image->sprite, "on");
  EXPECT_EQ(settings->localID, 0);
  // The sprite is empty and not "off", so the settings panel was not marked at all. The counter
  // panel's layout is not refreshed either.
  EXPECT_TRUE(settings->languages[1].image->sprite.empty());
  EXPECT_TRUE(panels->calls.empty());
}

TEST_F(HubFiles, AnUnreadableRoadMapIsLeftAsItIsOnDisk) {
  eng::Localization::Get().SetEntry("en", "UI", "Hello", "Hello");
  eng::Localization::Get().MarkInitialized();
  Corrupt("RoadMap.json");
  const std::string before = Bytes(root / "[menu]" / "RoadMap.json");
  hub->StartCoroutine(hub->SetLocale(0));
  Frames(1);
  EXPECT_EQ(Bytes(root / "[menu]" / "RoadMap.json"), before);
  // The failed read does not end the routine: it still goes on to save the settings, which is its
  // last level call.
  EXPECT_EQ(level->calls.back(), "SettingPanel.SaveData");
}

TEST_F(HubFiles, ThePremiumOfferStartsAfterItsGameTimeAndLeavesAnUnreadableShopFileAlone) {
  game::Menu::DonateShopDB{}.Save();
  // Set by hand, so that the routine clearing it can be seen.
  level->premiumRoutineRunning = true;
  hub->StartCoroutine(hub->ShowPremiumPackOffer());
  // 179 s falls one short of the delay, and the two frames after it make 181.
  Frames(179, 1.0f);  // the configuration's default: 180 s of game time
  EXPECT_TRUE(level->premiumRoutineRunning);
  Frames(2, 1.0f);
  EXPECT_FALSE(level->premiumRoutineRunning);
  std::optional<game::Menu::DonateShopDB> shopFile = game::Menu::DonateShopDB::Load();
  ASSERT_TRUE(shopFile);
  EXPECT_EQ(shopFile->premiumSubscripe, game::BundleStatus::StartedFirstActivate);
  EXPECT_EQ(level->calls, std::vector<std::string>{"CheckPremiumSubscrabtion"});

  Corrupt("DonateShop.json");
  const std::string before = Bytes(root / "[menu]" / "DonateShop.json");
  hub->StartCoroutine(hub->ShowPremiumPackOffer());
  Frames(181, 1.0f);
  EXPECT_EQ(Bytes(root / "[menu]" / "DonateShop.json"), before);
  // The second run adds its own subscription check to the first, so it ran to its end although it
  // could not read the shop file.
  EXPECT_EQ(level->calls.size(), 2u);
}

}  // namespace
}  // namespace hubtest
