/*
 * Drives the game's world map, chosen-map panel and credits screen as a player would, and checks
 * what the menu then shows, saves and logs. Most tests write a progress file first, open the menu,
 * click or play input, and look widgets up by object name. The order matters, because progress
 * edited after the menu has opened is not what these tests examine. Two further tests need no
 * menu: they read the tuning file directly, once with a spoiled map entry and once as shipped.
 * Saved progress links wins to covers, since a win opens the next map but its cover goes only once
 * that map's unlock is recorded.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include "SourceDir.h"

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/json/Json.h"
#include "engine/services/AtomicFile.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/Menu/MenuTuning.h"
#include "tests/game/Menu/MenuFixture.h"
#include "tests/support/TempFolder.h"

namespace gametest {
namespace {

using eng::LogLevel;
using game::BaseTypes;
using game::EnemyType;
namespace fs = std::filesystem;

class WorldMapTest : public MenuTest {
 protected:
  // The progress of a returning player, changed by `edit` before the menu opens.
  template <class F>
  void Progress(F edit) {
    // Load, edit and save work on stored progress, so a test calls ReturningPlayer first. The
    // ASSERT leaves only this helper when nothing loads; the test body carries on after it.
    auto progress = game::Menu::Progress::Load();
    ASSERT_TRUE(progress);
    edit(*progress);
    progress->Save();
  }
  std::string Sprite(const std::string& name) const {
    eng::GameObject* go = Find(name);
    auto* image = go ? go->GetComponent<eng::ui::Image>() : nullptr;
    return image ? image->sprite.get() : "<none>";
  }
  std::string Text(const std::string& name) const {
    eng::GameObject* go = Find(name);
    auto* text = go ? go->GetComponent<eng::ui::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static std::string Star(bool on) { return on ? "StarOnIcon" : "StarOffIcon"; }
};

// --- the strip ---------------------------------------------------------------------------

TEST_F(WorldMapTest, EachMapShowsWhetherItIsOpenAndWhichDifficultiesAreWon) {
  // A row keeps covers and count apart on purpose: `open` lists the maps without a cover, while
  // `openText` also counts a map whose unlock is still pending.
  struct Case {
    const char* name;
    std::vector<int> normalWon, hardWon;  // map indices
    std::vector<int> unlockPlayed;        // maps whose unlock has been shown
    std::vector<int> open;                // the maps without a cover
    const char* openText;
  };
  // In "three won, two shown", maps 0 to 2 are won, so map 3 counts as open and the text says 4.
  // Only unlocks 1 and 2 have been shown, so map 3 keeps its cover and `open` ends at 2.
  const std::vector<Case> cases{
      {"first start", {}, {}, {}, {0}, "Maps open: 1 of 6"},
      {"forest won, tropics shown", {0}, {}, {1}, {0, 1}, "Maps open: 2 of 6"},
      {"forest won on Hard only", {}, {0}, {1}, {0, 1}, "Maps open: 2 of 6"},
      // The tropics stay covered until the unlock scroll has run.
      {"forest won, unlock pending", {0}, {}, {}, {0}, "Maps open: 2 of 6"},
      {"three won, two shown", {0, 1, 2}, {1}, {1, 2}, {0, 1, 2}, "Maps open: 4 of 6"},
      // Every map won: six of six open, not seven.
      {"all won", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}, "Maps open: 6 of 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Restart();
    // The edit below only sets entries and never clears one, so the previous row's saved data is
    // deleted before this row's player is written. Otherwise wins could carry over from row to
    // row.
    std::filesystem::remove_all(Menu());
    ReturningPlayer();
    Progress([&](game::Menu::Progress& p) {
      for (int i : c.normalWon) p.doneMapNormal[static_cast<std::size_t>(i)] = 1;
      for (int i : c.hardWon) p.doneMapHard[static_cast<std::size_t>(i)] = 1;
      // An unlock is stored under the index of the map it opens, one past the map that was won.
      // Index 6, used by the last row, therefore has no tile of its own.
      for (int i : c.unlockPlayed) p.mapUnlocked[static_cast<std::size_t>(i)] = true;
    });
    game::ManagerMeny* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click("PlayButton");
    for (int i = 0; i < 6; ++i) {
      const std::string map = "Map" + std::to_string(i);
      const bool open = std::find(c.open.begin(), c.open.end(), i) != c.open.end();
      // Checked for all six maps, so a cover missing from a closed map fails just as one left on
      // an open map does.
      EXPECT_EQ(Shown(map + "Lock"), !open) << map;
      const bool normal = std::find(c.normalWon.begin(), c.normalWon.end(), i) != c.normalWon.end();
      const bool hard = std::find(c.hardWon.begin(), c.hardWon.end(), i) != c.hardWon.end();
      const game::MapSlotData& slot = menu->mapSlot[static_cast<std::size_t>(i)];
      // Both stars are dereferenced next, so an unset one has to stop the test here.
      ASSERT_TRUE(slot.starNormal && slot.starHard);
      EXPECT_EQ(slot.starNormal->sprite, Star(normal)) << map;
      EXPECT_EQ(slot.starHard->sprite, Star(hard)) << map;
    }
    EXPECT_EQ(Text("OpenMaps"), c.openText);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the menu of a sound data folder reports nothing";
  }
}

TEST_F(WorldMapTest, ACoveredMapTakesNoTap) {
  ReturningPlayer();
  OpenMenu();
  Click("PlayButton");
  Frames(1);
  // The pointer over the tropics' tile finds the cover first, and the cover
  // is no button; the forest's tile answers.
  auto hitAt = [&](const std::string& tile) {
    // Casts at the tile's own position and takes the front hit, the object that would receive the
    // tap. Null means nothing was hit, which the callers assert against before asking for a name.
    const eng::Vector3 at = Find(tile)->transform()->position();
    const auto hits = eng::ui::EventSystem::current().RaycastAll(eng::Vector2{at.x, at.y});
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  };
  eng::GameObject* tropics = hitAt("Map1");
  ASSERT_NE(tropics, nullptr);
  EXPECT_EQ(tropics->name(), "Map1Lock");
  eng::GameObject* forest = hitAt("Map0");
  ASSERT_NE(forest, nullptr);
  // Only the cover is ruled out, so the front hit may be the tile or something drawn on it.
  EXPECT_NE(forest->name(), "Map0Lock");
}

TEST_F(WorldMapTest, TheUnlockScrollOpensTheNextMapOnceAndPlaysItsAnimation) {
  ReturningPlayer();
  // A win on map 0 with mapUnlocked[1] still unset is what makes the menu find an unlock to play.
  Progress([](game::Menu::Progress& p) { p.doneMapNormal[0] = 1; });
  game::ManagerMeny* menu = OpenMenu();
  ASSERT_TRUE(menu->unlockMap);
  Click("PlayButton");
  EXPECT_TRUE(menu->srollToOpenedMap);
  // The strip starts on the last map won, and nothing may be chosen meanwhile.
  EXPECT_NEAR(menu->scrollPosition, menu->ScrallRectLocationWinValue[1], 1e-4);
  // Checked on a map tile, a difficulty button and the scroll rect, since each could otherwise
  // change the choice or the position while the strip moves by itself.
  EXPECT_FALSE(Find("Map0")->GetComponent<eng::ui::Button>()->interactable());
  EXPECT_FALSE(Find("NormalButton")->GetComponent<eng::ui::Button>()->interactable());
  EXPECT_FALSE(menu->scrollRect->enabled());
  EXPECT_TRUE(Shown("Map1Lock"));
  // Turns seconds into frames at 60 a second, with 12 more as margin: a scroll of 2 seconds would
  // run for 132 frames.
  Frames(static_cast<int>(menu->timeScrollToOpened * 60) + 12);
  EXPECT_FALSE(menu->srollToOpenedMap);
  EXPECT_FALSE(Shown("Map1Lock"));
  EXPECT_TRUE(menu->unlockedMapAnimator[1]->GetBool("Unlocked"));
  EXPECT_FALSE(menu->unlockedMapAnimator[2]->GetBool("Unlocked"));
  // Location values sit one past the map index: the scroll began at entry 1 for map 0 and ends at
  // entry 2 for map 1. The next check makes sure the scroll rect really stands where the menu's
  // number says.
  EXPECT_NEAR(menu->scrollPosition, menu->ScrallRectLocationWinValue[2], 1e-4);
  EXPECT_NEAR(menu->scrollRect->horizontalNormalizedPosition(), menu->ScrallRectLocationWinValue[2], 1e-4);
  EXPECT_TRUE(Find("Map0")->GetComponent<eng::ui::Button>()->interactable());
  EXPECT_TRUE(menu->scrollRect->enabled());
  // Read back from storage, because the restart below depends on the saved flag and not on the
  // menu's memory.
  EXPECT_TRUE(game::Menu::Progress::Load()->mapUnlocked[1]);
  // Played once: the next start opens the tropics without it.
  Restart();
  menu = OpenMenu();
  EXPECT_FALSE(menu->unlockMap);
  Click("PlayButton");
  EXPECT_FALSE(menu->srollToOpenedMap);
  EXPECT_FALSE(Shown("Map1Lock"));
}

TEST_F(WorldMapTest, TheLastMapWonPlaysTheStripsEnd) {
  ReturningPlayer();
  Progress([](game::Menu::Progress& p) {
    for (std::size_t i = 0; i < 6; ++i) p.doneMapNormal[i] = 1;
    // Unlocks 1 to 5 are marked as shown and 6 is left out, so the one pending unlock is the entry
    // past the last map. It must play and be saved although no cover belongs to it.
    for (std::size_t i = 1; i < 6; ++i) p.mapUnlocked[i] = true;
  });
  game::ManagerMeny* menu = OpenMenu();
  ASSERT_TRUE(menu->unlockMap);
  Click("PlayButton");
  Frames(static_cast<int>(menu->timeScrollToOpened * 60) + 12);
  EXPECT_FALSE(menu->srollToOpenedMap);
  EXPECT_TRUE(game::Menu::Progress::Load()->mapUnlocked[6]);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown("Map" + std::to_string(i) + "Lock")) << i;
}

TEST_F(WorldMapTest, ThePlayersTapsChooseAnOpenMapAndAreLostOnACoveredOne) {
  ReturningPlayer();
  Progress([](game::Menu::Progress& p) {
    // Two maps won and both unlocks shown leave maps 0 to 2 open with no scroll pending, so input
    // is accepted from the start. The strip then rests on map 2, which is location entry 3.
    p.doneMapNormal[0] = p.doneMapHard[0] = p.doneMapNormal[1] = 1;
    p.mapUnlocked[1] = p.mapUnlocked[2] = true;
  });
  std::vector<std::string> errors;
  // The taps come from a script in the source tree and arrive while frames run, so there is no
  // Click in this test. A script that fails to load reports its first error, if there is one.
  auto script = eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/menu_world_map.input", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  engine->system<eng::InputSystem>().PlayScript(std::move(*script));
  game::ManagerMeny* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_NEAR(menu->scrollPosition, menu->ScrallRectLocationWinValue[3], 1e-4);
  Frames(110);
  EXPECT_TRUE(Shown("MapScreen"));
  // The tropics must still be the choice once the script has run, with map 3 covered.
  EXPECT_EQ(menu->woldName, game::World::Tropics);
  EXPECT_EQ(Text("MapName"), "Tropics");
  EXPECT_EQ(Sprite("PanelStarNormal"), "StarOnIcon");
  EXPECT_TRUE(Shown("Map3Lock"));
}

// --- the chosen map's panel ---------------------------------------------------------------

TEST_F(WorldMapTest, TheMapPanelShowsTheRewardTheMapsPicturesAndTheKindsMetInColour) {
  ReturningPlayer();
  Progress([](game::Menu::Progress& p) {
    // Won on Hard alone, so the panel's two stars must differ; a mix-up of the difficulties would
    // show.
    p.doneMapHard[0] = 1;
    p.mapUnlocked[1] = true;
    p.baseEnemy = {BaseTypes::BeeBase, BaseTypes::SpiderBase};
    p.enemy = {EnemyType::Ladybug, EnemyType::Crab};
  });
  OpenMenu();
  Click("PlayButton");
  Click("Map0");
  EXPECT_EQ(Text("MapName"), "Forest");
  EXPECT_EQ(Text("RewardTitle"), "The tropics");
  EXPECT_EQ(Text("RewardDescription"), "Win here to open the tropics.");
  EXPECT_EQ(Sprite("RewardIcon"), "ForestRewardIcon");
  EXPECT_EQ(Sprite("LocationIconNormal"), "ForestMapNormal");
  EXPECT_EQ(Sprite("LocationIconHard"), "ForestMapHard");
  EXPECT_EQ(Sprite("PanelStarNormal"), "StarOffIcon");
  EXPECT_EQ(Sprite("PanelStarHard"), "StarOnIcon");
  // The forest's nests: the bee nest met, the ladybug nest not; the other
  // images are not the forest's.
  EXPECT_EQ(Sprite("BaseIcon0"), "BeeBase_icon");
  EXPECT_EQ(Sprite("BaseIcon1"), "LadybugBase_icon_baw");
  EXPECT_FALSE(Shown("BaseIcon2"));
  // Only the ladybug of this row is among the enemies met, so it alone lacks the "_baw" ending.
  // Its nest carries that ending above, which shows that nests and enemies are looked up in
  // separate lists.
  const std::vector<std::string> normalRow{"BeeScout_icon_baw", "BeeWorker_icon_baw", "Ladybug_icon",
                                           "DarklingBeetle_icon_baw"};
  for (std::size_t j = 0; j < normalRow.size(); ++j)
    EXPECT_EQ(Sprite("EnemyIcon" + std::to_string(j)), normalRow[j]) << j;
  EXPECT_FALSE(Shown("EnemyIcon4"));
  // Hard has its own description and shows the nest's queen too.
  Click("HardButton");
  EXPECT_EQ(Text("MapDescription"), "Forest: Stronger bases and hungrier enemies.");
  EXPECT_TRUE(Shown("EnemyIcon4"));
  EXPECT_EQ(Sprite("EnemyIcon4"), "BeeQueen_icon_baw");
  // Going back to the shorter row must hide the fifth image again, not leave the queen from Hard
  // on show.
  Click("NormalButton");
  EXPECT_FALSE(Shown("EnemyIcon4"));
  // Another map: its own kinds, the spider nest met.
  Click("Map1");
  EXPECT_EQ(Text("RewardTitle"), "The semidesert");
  EXPECT_EQ(Sprite("BaseIcon0"), "CrabBase_icon_baw");
  EXPECT_EQ(Sprite("BaseIcon2"), "SpiderBase_icon");
  EXPECT_EQ(Sprite("EnemyIcon0"), "Crab_icon");
}

TEST_F(WorldMapTest, AFilledSlotWearsItsDifficultysFace) {
  ReturningPlayer();
  AddImage(game::DifficultyLevel::Normal, game::World::Swamp, 0);
  AddImage(game::DifficultyLevel::Hard, game::World::Swamp, 0);
  Progress([](game::Menu::Progress& p) {
    // One chained assignment marks map i won and the unlock of map i + 1 shown. With i from 0 to 3
    // that opens map 4, the swamp, and leaves no scroll pending that would block the clicks.
    for (std::size_t i = 0; i < 4; ++i) p.doneMapNormal[i] = p.mapUnlocked[i + 1] = 1;
  });
  OpenMenu();
  Click("PlayButton");
  Click("Map4");
  EXPECT_EQ(Sprite("Slot0"), "SwampSlotNormal");
  Click("HardButton");
  EXPECT_EQ(Sprite("Slot0"), "SwampSlotHard");
}

// --- bad input ----------------------------------------------------------------------------

TEST_F(WorldMapTest, AShortProgressFileCountsTheMissingMapsAsNotWonAndLosesNoEntry) {
  ReturningPlayer();
  Progress([](game::Menu::Progress& p) {
    // The lists are cut to different lengths, down to none, while lossMapNormal holds values that
    // must survive being filled up to full length.
    p.doneMapNormal = {1};
    p.doneMapHard = {};
    p.mapUnlocked = {true, true};
    p.lossMapNormal = {4, 2};
  });
  game::ManagerMeny* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "doneMapNormal holds 1 entries"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "doneMapHard holds 0 entries"));
  // The one recorded win still counts and opens map 1. Its unlock is already recorded, so nothing
  // is left to play.
  EXPECT_EQ(menu->openMap, 1);
  EXPECT_FALSE(menu->unlockMap);
  auto progress = game::Menu::Progress::Load();
  ASSERT_EQ(progress->doneMapNormal.size(), game::Menu::kWorldEntries);
  EXPECT_EQ(progress->doneMapNormal[0], 1);
  EXPECT_EQ(progress->lossMapNormal[0], 4);
  EXPECT_EQ(progress->lossMapNormal[1], 2);
  EXPECT_TRUE(progress->mapUnlocked[1]);
  Click("PlayButton");
  EXPECT_FALSE(Shown("Map1Lock"));
  EXPECT_TRUE(Shown("Map2Lock"));
}

TEST(MenuTuningMaps, ABadMapIsRefusedByNameAndTheAuthoredMapsStay) {
  struct Case {
    const char* field;  // of the forest's entry
    const char* value;
    const char* line;
  };
  // Each value is JSON text put in place of one field of the first map, and `line` is the part of
  // the error that must name the field.
  const std::vector<Case> cases{
      {"baseNormal", "[1, 20]", "maps [0].baseNormal"},
      {"enemyHard", "[0]", "maps [0].enemyNormal/enemyHard"},
      {"locationReward", R"({"icon": "x", "title": "Forest", "description": "World map/x"})", "locationReward"},
      {"worldName", "9", "maps [0].worldName"},
  };
  std::string shipped, why;
  ASSERT_TRUE(eng::ReadWholeFile(game::MenuTuning::Path(), shipped, eng::ReadLimit::kTuning, &why)) << why;
  const game::MenuTuning defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    eng::LogCapture log;
    eng::json::Json root, value;
    ASSERT_TRUE(eng::json::Parse(shipped, root));
    ASSERT_TRUE(eng::json::Parse(c.value, value));
    // Everything else stays as shipped, so a refusal can only come from this one field.
    root["maps"][0][c.field] = value;
    const std::string path = (testsupport::ProcessTempFolder().path() / "antmenu-maps.json").string();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Read opens it.
    std::ofstream(path) << eng::json::Dump(root);
    const game::MenuTuning t = game::MenuTuning::Read(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": maps"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
    ASSERT_EQ(t.maps.size(), 6u);
    EXPECT_EQ(t.maps[0].worldName, game::World::Forest);
    EXPECT_EQ(t.maps[0].baseNormal, defaults.maps[0].baseNormal);
    EXPECT_EQ(t.maps[0].enemyHard, defaults.maps[0].enemyHard);
    EXPECT_EQ(t.maps[0].locationReward.title, defaults.maps[0].locationReward.title);
    // The rest of the file still counts.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // One error in total means that the path and the field name, checked separately above, stand
    // in the same line.
    fs::remove(path);
  }
}

TEST(MenuTuningMaps, TheShippedMapsAreTheAuthoredDefaults) {
  const game::MenuTuning shipped = game::MenuTuning::Read(game::MenuTuning::Path());
  const game::MenuTuning defaults;
  ASSERT_EQ(shipped.maps.size(), defaults.maps.size());
  for (std::size_t i = 0; i < shipped.maps.size(); ++i) {
    SCOPED_TRACE(i);
    // Compares the written JSON, so a changed value in the shipped maps or in the built-in
    // defaults fails here until both agree.
    EXPECT_EQ(eng::json::Write(shipped.maps[i]), eng::json::Write(defaults.maps[i]));
  }
}

// --- the credits screen -------------------------------------------------------------------

TEST_F(WorldMapTest, TheTeamsHeadPutsEveryFigureBack) {
  ReturningPlayer();
  game::ManagerMeny* menu = OpenMenu();
  Click("CreditsButton");
  ASSERT_TRUE(Shown("CreditsScreen"));
  Frames(1);
  std::vector<eng::Vector3> start;
  // The positions are taken after a frame has run and before any drag, as the reference for the
  // reset.
  for (int i = 0; i < 4; ++i) start.push_back(Find("DeveloperFigure" + std::to_string(i))->transform()->position());
  // Dragged about by the pointer, and one taken away altogether.
  for (int i = 1; i < 4; ++i) {
    auto* figure = Find("DeveloperFigure" + std::to_string(i))->GetComponent<game::DeveloperFigure>();
    ASSERT_NE(figure, nullptr);
    eng::ui::PointerEventData drag;
    // The drag grows with the index: figure 2 moves by 40 * 2 = 80 to the right, which is checked
    // below. Without that check the reset could pass on figures that had never moved.
    drag.delta = {40.0f * static_cast<float>(i), -25};
    figure->OnDrag(drag);
  }
  EXPECT_FLOAT_EQ(Find("DeveloperFigure2")->transform()->position().x, start[2].x + 80);
  eng::Destroy(Find("DeveloperFigure3"));
  Frames(1);
  Click("DeveloperFigure0");
  // Stops before figure 3, which has been destroyed and has no transform to read.
  for (int i = 0; i < 3; ++i) {
    const eng::Vector3 now = Find("DeveloperFigure" + std::to_string(i))->transform()->position();
    EXPECT_FLOAT_EQ(now.x, start[static_cast<std::size_t>(i)].x) << i;
    EXPECT_FLOAT_EQ(now.y, start[static_cast<std::size_t>(i)].y) << i;
  }
  // The list keeps four entries although one figure is gone, so code that walks it must expect an
  // entry whose object no longer exists.
  EXPECT_EQ(menu->transformDevolopers.size(), 4u);
}

}  // namespace
}  // namespace gametest
