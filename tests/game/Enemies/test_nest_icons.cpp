// A nest's icon beyond its button: the save id it takes when it first runs,
// the record a restored nest's icon reads then, the look it returns to, and
// the camera's area that marks an open nest seen.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "game/Enemies/EnemyDisplayData.h"
#include "game/Utils/LocalizerManager.h"
#include "game/UserInput/Pointers.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/support/TempFolder.h"

namespace nesttest {
namespace {

// Both icons start blocked, and the first two frames must leave even the near one unmarked. After
// both are opened, only the distance of the far nest keeps it from being marked.
TEST_F(NestTest, AnOpenNestInTheCamerasAreaIsMarkedSeenOnceAndABlockedOneNever) {
  auto* camGo = eng::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographicSize = 8;
  camGo->transform()->setPosition({5, 3, -100});
  auto* zone = eng::GameObject::Create("zone")->AddComponent<game::BaseIconCameraManager>();
  zone->cameraAreaSize = {4, 2};
  hub->services.cameraZone = zone;
  TestNest* near = Nest({}, {6, 4});
  TestNest* far = Nest({}, {30, 3});
  Frames(2);
  game::EnemyBaseIcon* icon = near->baseIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->baseIconClickedBefore) << "a blocked icon is never marked";
  panel->SetBaseIconOpened(icon);
  panel->SetBaseIconOpened(far->baseIcon.get());
  // Two frames, so that a mark set again on the second one would show up as a second
  // Clicked_trigger.
  Frames(2);
  EXPECT_TRUE(icon->baseIconClickedBefore);
  EXPECT_EQ(std::count(icon->triggers.begin(), icon->triggers.end(), "Clicked_trigger"), 1);
  EXPECT_FALSE(far->baseIcon->baseIconClickedBefore);
}

// Ids start at 1, and the nest keeps a copy of its icon's id in baseIconIndex. That copy is what
// leads a restored nest back to its record.
TEST_F(NestTest, ANewIconTakesAnIdAndARestoredOneReadsItsOwnRecordWhenItStarts) {
  TestNest* fresh = Nest();
  Frames(1);
  ASSERT_NE(fresh->baseIcon.get(), nullptr);
  EXPECT_GE(fresh->baseIcon->index, 1);
  EXPECT_EQ(fresh->baseIconIndex, fresh->baseIcon->index);

  int reads = 0;
  // Stands in for the saved game: it knows only record 7 and returns false for any other id.
  // Counting the calls shows that the record is read once, when the icon starts.
  panel->loadIconRecord = [&reads](game::EnemyBaseIcon& icon) {
    ++reads;
    if (icon.index != 7) return false;
    // The checks below expect this record to give an icon that is destroyed, clicked before and
    // not blocked.
    icon.Load({7, true, true, false});
    return true;
  };
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] = NestTemplate({});
  eng::GameObject* go = registry->SpawnByType(game::BaseTypes::LadybugBase, {8, 3, 0});
  auto* restored = go->GetComponent<TestNest>();
  // Set after the spawn but before the first frame. The icon picks up its id when it starts, so a
  // later assignment would leave it with a new id and no record.
  restored->baseIconIndex = 7;
  Frames(1);
  game::EnemyBaseIcon* icon = restored->baseIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(icon->index, 7);
  EXPECT_FALSE(icon->blocked) << "the saved state, not the blocked default";
  EXPECT_TRUE(icon->baseIconDestroyed);
  // The animator flags must follow the loaded state too, since a restored icon has not gone
  // through the events that would normally set them.
  EXPECT_TRUE(icon->flags["AppearedBefore_bool"]);
  EXPECT_TRUE(icon->flags["Destroyed_bool"]);
  EXPECT_TRUE(icon->flags["ClickedBefore_bool"]);

  // The panel's reset clears the marks and shows the icon afresh.
  panel->ResetIconState(icon);
  EXPECT_FALSE(icon->baseIconDestroyed || icon->baseIconClickedBefore);
  EXPECT_FALSE(icon->flags["Destroyed_bool"]);
  EXPECT_TRUE(icon->flags["AppearedBefore_bool"]) << "switched on again, an open icon shows as appeared";
}

}  // namespace
}  // namespace nesttest

namespace nesttest {
namespace {

// After a good load, two bad files are tried on the same statistics object. Each must fail with a
// message that names the file and the field, and leave the loaded data as it was.
TEST(EnemyDisplayData, EveryKindHasItsIconsAndNameAndABadEntryChangesNothing) {
  eng::Engine engine;
  auto* stats = eng::GameObject::Create("stats")->AddComponent<game::EnemyStatisticsManager>();
  std::string err;
  ASSERT_TRUE(game::LoadEnemyData(game::EnemyDataPath(), *stats, err)) << err;
  // Kinds are counted from 1; the value 0 is left out here and in the enemy loop below.
  for (int k = 1; k < static_cast<int>(game::kBaseKinds); ++k) {
    const game::EnemyData& d = stats->GetDataByEnum(static_cast<game::BaseTypes>(k));
    EXPECT_FALSE(d.iconSprites.empty() || d.iconSpritesBAW.empty() || d.iconSpritesBlocked.empty()) << k;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(d.localizedString.rfind("Enemies/", 0), 0u) << k;
  }
  for (int k = 1; k < static_cast<int>(game::kEnemyKinds); ++k)
    EXPECT_FALSE(stats->GetDataByEnum(static_cast<game::EnemyType>(k)).iconSprites.empty()) << k;
  EXPECT_EQ(stats->GetDataByEnum(game::BaseTypes::CrabBase).baseDifficulty, game::BaseDifficulty::hard);

  const std::filesystem::path bad = testsupport::ProcessTempFolder().path() / "cam30_enemy_data_bad.json";
  // In the first text an acceptable kind comes before the refused kind 40, so the loader meets the
  // error only after it has already read an entry.
  for (const char* text : {R"({"bases": [{"kind": 1, "iconSprites": "x"}, {"kind": 40}]})",
                           R"({"enemies": [{"kind": 3, "baseDifficulty": 5}]})"}) {
    SCOPED_TRACE(text);
    { std::ofstream(bad) << text; }
    // The unnamed stream above is destroyed at the end of its statement, which writes out and
    // closes the file before the loader opens it.
    EXPECT_FALSE(game::LoadEnemyData(bad.string(), *stats, err));
    EXPECT_NE(err.find(bad.string()), std::string::npos);
    EXPECT_TRUE(err.find("kind") != std::string::npos || err.find("baseDifficulty") != std::string::npos) << err;
    EXPECT_EQ(stats->GetDataByEnum(game::BaseTypes::BeeBase).iconSprites, "BeeBase_icon");
  }
  std::filesystem::remove(bad);
}

// The raid panel and the end screen show a kind by its name key: every kind
// needs a name of its own in every language, never a code name.
TEST(EnemyDisplayData, EveryKindIsNamedForThePlayerInEveryLanguage) {
  eng::Engine engine;
  gametest::Errors errors;
  ASSERT_TRUE(game::LocalizerManager::LoadStringTables());
  auto* stats = eng::GameObject::Create("stats")->AddComponent<game::EnemyStatisticsManager>();
  std::string err;
  ASSERT_TRUE(game::LoadEnemyData(game::EnemyDataPath(), *stats, err)) << err;
  // Nest kinds and enemy kinds go into one list, so a nest may not share its name with an enemy
  // either.
  std::vector<std::string> keys;
  for (int k = 1; k < static_cast<int>(game::kBaseKinds); ++k)
    keys.push_back(stats->GetDataByEnum(static_cast<game::BaseTypes>(k)).localizedString);
  for (int k = 1; k < static_cast<int>(game::kEnemyKinds); ++k)
    keys.push_back(stats->GetDataByEnum(static_cast<game::EnemyType>(k)).localizedString);
  // Finds what gives away a raw identifier: a small letter directly before a capital, a digit, a
  // brace, a slash or an underscore. "BeeBase" matches at "eB" and "Enemies/" at its slash, while
  // "Bee Nest" passes because of the space.
  const std::regex codeName("[a-z][A-Z]|[0-9{}/_]");
  eng::Localization& loc = eng::Localization::Get();
  // Without a minimum, an empty list of languages would skip the loop and the test would pass
  // having checked nothing.
  ASSERT_GE(loc.availableLocales().size(), 5u);
  for (std::size_t i = 0; i < loc.availableLocales().size(); ++i) {
    // The language has to be selected before the lookups, as the strings are read for the current
    // one.
    loc.SelectLocale(static_cast<int>(i));
    const std::string& code = loc.availableLocales()[i].code;
    // Made anew for each language: two languages may use the same word, but two kinds within one
    // language may not.
    std::set<std::string> names;
    for (const std::string& key : keys) {
      const std::string shown = game::LocalizerManager::GetLocalization(key).GetLocalizedString();
      // A lookup that gives back the key itself counts as a missing translation.
      EXPECT_NE(shown, key) << code;
      EXPECT_FALSE(shown.empty()) << key << " in " << code;
      EXPECT_FALSE(std::regex_search(shown, codeName)) << key << " in " << code << ": " << shown;
      EXPECT_TRUE(names.insert(shown).second) << key << " in " << code << " shares its name: " << shown;
    }
  }
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

}  // namespace
}  // namespace nesttest
