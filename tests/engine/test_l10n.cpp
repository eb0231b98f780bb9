/*
 * Checks that text looked up by table and entry follows the selected language, fills its variables
 * and reports bad data. The fixture loads two small languages from inline JSON into the shared
 * Localization object, and each test reads strings directly or through a component on a game
 * object. LogCapture collects error messages meanwhile, so tests can assert what was reported and
 * how often. The last test does without the fixture and loads real files from a temporary
 * directory. An Engine has to exist before the other objects are used, so it is constructed first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/l10n/LocalizedString.h"
#include "engine/services/Log.h"

namespace {

struct LogCapture {
  std::vector<std::string> errors;
  int id;
  LogCapture() {
    eng::Log::SetEcho(false);
    // The listener keeps a pointer to this object, so a capture must stay at one address and must
    // not be copied; the id is what the destructor needs to unregister it.
    id = eng::Log::AddListener([this](eng::LogLevel l, const std::string& s) {
      if (l == eng::LogLevel::Error) errors.push_back(s);
    });
  }
  ~LogCapture() {
    eng::Log::RemoveListener(id);
    eng::Log::SetEcho(true);
  }
  int Count(const std::string& part) const {
    int n = 0;
    // Each comparison adds 0 or 1, so a message holding the part twice still counts once.
    for (auto& e : errors) n += e.find(part) != std::string::npos;
    return n;
  }
};

class L10n : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the engine outlives the capture.
  eng::Engine engine;
  LogCapture log;
  eng::Localization& loc = eng::Localization::Get();

  void SetUp() override {
    // Load order fixes the indices the tests pass to SelectLocale: "en" is 0 and "de" is 1.
    loc.LoadLanguage("en", R"({"name": "English", "tables": {
        "Main menu": {"Maps": "Maps open: {unlockedMaps}/{totalMaps}", "Hello": "Hello"},
        "Rarities": {"Rare": "rare", "Card": "A {rarity} card", "Braces": "{{literal}} {x}"}}})");
    loc.LoadLanguage("de", R"({"name": "Deutsch", "tables": {
        "Main menu": {"Maps": "Karten offen: {unlockedMaps}/{totalMaps}", "Hello": "Hallo"},
        "Rarities": {"Rare": "selten", "Card": "Eine {rarity} Karte"}}})");
    loc.MarkInitialized();
  }

  eng::LocalizeStringEvent* MakeText(const std::string& table, const std::string& entry) {
    auto* go = eng::GameObject::Create("Text");
    auto* t = go->AddComponent<eng::LocalizeStringEvent>();
    t->StringReference = eng::LocalizedString(table, entry);
    // Draws once straight away, before the caller can add variables, so text with placeholders
    // starts out unfilled.
    t->RefreshString();
    return t;
  }
};

TEST_F(L10n, LanguagesKeepTheirOrderAndTheFirstIsSelected) {
  ASSERT_EQ(loc.availableLocales().size(), 2u);
  EXPECT_EQ(loc.availableLocales()[0].code, "en");
  EXPECT_EQ(loc.availableLocales()[1].name, "Deutsch");
  EXPECT_EQ(loc.selectedIndex(), 0);
  EXPECT_EQ(loc.IndexOf("de"), 1);
}

TEST_F(L10n, VariablesOfEveryKindFillTheText) {
  eng::LocalizedString maps("Main menu", "Maps");
  maps.Add("unlockedMaps", eng::SmartVariable::Int(3));
  maps.Add("totalMaps", eng::SmartVariable::Float(6.5f));
  EXPECT_EQ(maps.GetLocalizedString(), "Maps open: 3/6.5");

  auto rare = std::make_shared<eng::LocalizedString>("Rarities", "Rare");
  eng::LocalizedString card("Rarities", "Card");
  card.Add("rarity", eng::SmartVariable::Nested(rare));
  EXPECT_EQ(card.GetLocalizedString(), "A rare card");
  loc.SelectLocale(1);
  EXPECT_EQ(card.GetLocalizedString(), "Eine selten Karte") << "the nested string follows the language too";

  // Back to English, because only that language defines "Braces".
  loc.SelectLocale(0);
  eng::LocalizedString braces("Rarities", "Braces");
  braces.Add("x", eng::SmartVariable::String("y"));
  // Doubled braces come out as single ones and their content is not looked up as a variable.
  EXPECT_EQ(braces.GetLocalizedString(), "{literal} y");
}

TEST_F(L10n, MissingEntryShowsItsKeyAndIsLoggedOnce) {
  eng::LocalizedString s("Main menu", "Nope");
  EXPECT_EQ(s.GetLocalizedString(), "Main menu/Nope");
  EXPECT_EQ(s.GetLocalizedString(), "Main menu/Nope");
  EXPECT_EQ(log.Count("missing entry 'Main menu/Nope'"), 1);

  eng::LocalizedString noEntry("JustATable", "");
  EXPECT_EQ(noEntry.GetLocalizedString(), "JustATable");
}

TEST_F(L10n, UnknownVariableStaysVisibleAndIsLogged) {
  eng::LocalizedString maps("Main menu", "Maps");
  maps.Add("unlockedMaps", eng::SmartVariable::Int(1));
  EXPECT_EQ(maps.GetLocalizedString(), "Maps open: 1/{totalMaps}");
  EXPECT_EQ(log.Count("'totalMaps'"), 1);
}

TEST_F(L10n, SelfNestingStringEnds) {
  auto loop = std::make_shared<eng::LocalizedString>("Rarities", "Card");
  loop->Add("rarity", eng::SmartVariable::Nested(loop));
  std::string text = loop->GetLocalizedString();
  // Nesting is cut off at a depth limit, where the key stands in for the text.
  EXPECT_NE(text.find("Rarities/Card"), std::string::npos);
  EXPECT_EQ(log.Count("nested strings go deeper"), 1);
  loop->Remove("rarity");  // break the cycle so the string can be freed
}

TEST_F(L10n, VisibleTextsFollowTheLanguageHiddenOnesCatchUpWhenShown) {
  auto* hello = MakeText("Main menu", "Hello");
  auto* rare = MakeText("Rarities", "Rare");
  auto* hidden = MakeText("Main menu", "Hello");
  std::string shown;
  hello->AddUpdateListener([&](const std::string& t) { shown = t; });
  hidden->gameObject()->SetActive(false);
  // Taken after hiding, so any later redraw of the hidden text would raise the count above it.
  int hiddenRedraws = hidden->refreshCount();

  loc.SelectLocale(1);
  EXPECT_EQ(hello->text(), "Hallo");
  EXPECT_EQ(shown, "Hallo");
  EXPECT_EQ(rare->text(), "selten");
  EXPECT_EQ(hidden->refreshCount(), hiddenRedraws);
  EXPECT_EQ(hidden->text(), "Hello");

  // Activation alone redraws it; no engine step is needed.
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->text(), "Hallo");
}

TEST_F(L10n, RefreshingTheBoundStringRedrawsTheText) {
  auto* maps = MakeText("Main menu", "Maps");
  maps->StringReference.Add("unlockedMaps", eng::SmartVariable::Int(2));
  maps->StringReference.Add("totalMaps", eng::SmartVariable::Int(6));
  EXPECT_NE(maps->text(), "Maps open: 2/6") << "changing a value alone does not redraw";
  // Called on the string, not the component, which shows that the component listens to its bound
  // string.
  maps->StringReference.RefreshString();
  EXPECT_EQ(maps->text(), "Maps open: 2/6");
}

TEST_F(L10n, DestroyedTextHearsNoMoreChanges) {
  auto* hello = MakeText("Main menu", "Hello");
  eng::Destroy(hello->gameObject());
  // Destruction is deferred, so a frame has to pass before the language changes.
  engine.Step(1 / 60.f);
  EXPECT_TRUE(loc.SelectLocale(1));  // would touch freed memory if still subscribed
}

TEST_F(L10n, SelectingOutsideTheListChangesNothing) {
  EXPECT_FALSE(loc.SelectLocale(5));
  EXPECT_EQ(loc.selectedIndex(), 0);
  EXPECT_EQ(log.Count("no available language at index 5"), 1);
}

TEST(L10nFiles, DirectoryLoadsEveryListedLanguageAndSkipsBrokenOnes) {
  eng::Engine engine;
  LogCapture log;
  // The process id keeps test processes running at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("l10n_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before loading
  // starts.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("locales.json", R"({"locales": ["en", "fr", "xx"]})");
  // "B" is a number, so that entry is dropped while "A" from the same file still loads.
  write("en.json", R"({"name": "English", "tables": {"T": {"A": "a", "B": 5}}})");
  write("fr.json", R"({"name": "Français", "tables": {"T": {"A": "à")");  // cut short

  auto& loc = eng::Localization::Get();
  bool waited = false;
  loc.WhenInitialized([&] { waited = true; });
  EXPECT_FALSE(loc.initialized());
  // One failed language makes the result false, yet loading finishes, "en" stays usable and
  // waiting callbacks run.
  EXPECT_FALSE(loc.LoadFromDirectory(dir.string()));
  EXPECT_TRUE(loc.initialized());
  EXPECT_TRUE(waited);
  ASSERT_EQ(loc.availableLocales().size(), 1u);
  EXPECT_EQ(*loc.FindEntry("T", "A"), "a");
  EXPECT_EQ(loc.FindEntry("T", "B"), nullptr);
  EXPECT_EQ(log.Count("'T/B' of 'en' is not a text"), 1);
  EXPECT_EQ(log.Count("'fr' is not JSON"), 1);
  EXPECT_EQ(log.Count("xx.json"), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
