/*
 * Checks how a key of the form "table/entry" becomes the text on screen, and whether the string
 * files of all languages agree. Most tests go through LocalizerManager: a key is split into a
 * reference, variables are put into it by name, and the text is built from the selected language's
 * entry. The localization object is shared, so selecting a language affects every visible text at
 * once. The last test leaves the running engine out and compares the JSON files with the English
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "engine/services/Log.h"
#include "game/Utils/Assets.h"
#include "game/Utils/LocalizerManager.h"

#include "tests/game/Support/EngineFixture.h"

namespace {

using game::LocalizerManager;

using gametest::Errors;

// The path is relative to the assets. A missing file leaves an unreadable stream, on which the
// parser throws, so the calling test fails instead of comparing empty data.
nlohmann::json ReadJson(const std::string& relative) {
  std::ifstream in(game::AssetPath(relative));
  return nlohmann::json::parse(in);
}

class Localizer : public ::testing::Test {
 protected:
  eng::Engine engine;
  Errors errors;
  eng::Localization& loc = eng::Localization::Get();

  // The tables are loaded again for each test, and a failed load stops the test before it looks up
  // any text.
  void SetUp() override { ASSERT_TRUE(LocalizerManager::LoadStringTables()); }

  // Makes a text object for a key and refreshes it once, so its text can be read straight away.
  // Variables set later may need another refresh, depending on their kind.
  eng::LocalizeStringEvent* MakeText(const std::string& key) {
    auto* t = eng::GameObject::Create(key)->AddComponent<eng::LocalizeStringEvent>();
    t->StringReference = LocalizerManager::GetLocalization(key);
    t->RefreshString();
    return t;
  }
};

TEST(LocalizerKeys, KeySplitsIntoTableAndEntry) {
  struct Case {
    const char* key;
    const char* table;
    const char* entry;
  };
  // The first slash ends the table and a second one ends the entry, so "A/B/C" loses its C.
  // Without a slash the whole key is the table and the entry is empty.
  const Case cases[] = {{"Main shop panel/Free", "Main shop panel", "Free"},
                        {"Rarities/Icon with text", "Rarities", "Icon with text"},
                        {"A/B/C", "A", "B"},
                        {"NoSlash", "NoSlash", ""}};
  for (const auto& c : cases) {
    auto s = LocalizerManager::GetLocalization(c.key);
    EXPECT_EQ(s.TableReference, c.table) << c.key;
    EXPECT_EQ(s.TableEntryReference, c.entry) << c.key;
  }
}

TEST_F(Localizer, EveryGetterKeyHasATextInEveryLanguage) {
  const eng::LocalizedString strings[] = {
      LocalizerManager::GetColorLocalizedString(),   LocalizerManager::GetAmberWithRarityLocalizedString(),
      LocalizerManager::GetIconWithTextLocalizedString(), LocalizerManager::GetFreeLocalizedString(),
      LocalizerManager::GetPerWeekLocalizedString(), LocalizerManager::GetClaimedLocalizedString(),
      LocalizerManager::GetErrorLocalizedString(),   LocalizerManager::GetClaimLocalizedString(),
      LocalizerManager::GetCollectLocalizedString()};
  // With a single language the loop below would prove little, so at least two are required.
  ASSERT_GE(loc.availableLocales().size(), 2u);
  EXPECT_EQ(loc.availableLocales()[0].code, "en");
  for (std::size_t i = 0; i < loc.availableLocales().size(); ++i) {
    // FindEntry looks in the selected language, so each one is selected before the same references
    // are looked up again.
    loc.SelectLocale(static_cast<int>(i));
    for (const auto& s : strings)
      EXPECT_NE(loc.FindEntry(s.TableReference, s.TableEntryReference), nullptr)
          << s.Key() << " in " << loc.availableLocales()[i].code;
  }
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Localizer, SettingTheSameIntTwiceReusesTheVariable) {
  auto* price = MakeText("Rarities/Icon with text");
  LocalizerManager::SetStringVariable(price, "text", "sugar");
  // Setting an int redraws the text by itself. The word was set first so that this one redraw
  // shows both.
  LocalizerManager::SetIntVariable(price, "icon", 5);
  EXPECT_EQ(price->text(), "5 sugar");
  LocalizerManager::SetIntVariable(price, "icon", 12);
  EXPECT_EQ(price->text(), "12 sugar");
  // Still two variables, "text" and "icon": the second int changed the value of the first and
  // added none.
  EXPECT_EQ(price->StringReference.variables().size(), 2u);
  LocalizerManager::SetFloatVariable(price, "icon", 1.5f);  // an int already holds the name
  EXPECT_EQ(price->text(), "12 sugar");
}

TEST_F(Localizer, TextVariableDoesNotRedrawAndKeepsOtherKinds) {
  auto* price = MakeText("Rarities/Icon with text");
  LocalizerManager::SetIntVariable(price, "icon", 3);
  // The count is taken after the int has caused its redraw, so what is compared is the effect of
  // the text variable alone.
  int redraws = price->refreshCount();
  LocalizerManager::SetStringVariable(price, "text", "eggs");
  EXPECT_EQ(price->refreshCount(), redraws);
  // The name already belongs to an int, so the string is dropped and the 3 stays. The refresh that
  // follows brings in "eggs", which was stored without a redraw.
  LocalizerManager::SetStringVariable(price, "icon", "three");
  price->RefreshString();
  EXPECT_EQ(price->text(), "3 eggs");
}

TEST_F(Localizer, NestedStringsAndEveryVisibleTextFollowTheLanguage) {
  auto* button = MakeText("Rarities/Icon with text");
  LocalizerManager::SetStringVariable(button, "icon", "<sprite=\"AdMedIcon\" index=0>");
  // Another localized string is nested in the first as a variable. This setter redraws, which is
  // why the text can be checked without a refresh.
  LocalizerManager::SetLocalizedStringVariable(button, "text", LocalizerManager::GetClaimLocalizedString());
  auto* free = MakeText("Main shop panel/Free");
  EXPECT_EQ(button->text(), "<sprite=\"AdMedIcon\" index=0> Claim");
  EXPECT_EQ(free->text(), "Free");

  // This string has no text object behind it. The setters work on it directly, and the one for
  // nested strings returns the very object it was given, so calls can be chained.
  eng::LocalizedString weekly = LocalizerManager::GetIconWithTextLocalizedString();
  LocalizerManager::SetStringVariable(weekly, "icon", "$1.99");
  eng::LocalizedString& same =
      LocalizerManager::SetLocalizedStringVariable(weekly, "text", LocalizerManager::GetPerWeekLocalizedString());
  EXPECT_EQ(&same, &weekly);

  int ru = loc.IndexOf("ru");
  // A language that isn't there gives a negative index, which must not be passed on to
  // SelectLocale.
  ASSERT_GE(ru, 0);
  loc.SelectLocale(ru);
  EXPECT_EQ(button->text(), "<sprite=\"AdMedIcon\" index=0> Забрать");
  EXPECT_EQ(free->text(), "Бесплатно");
  // The plain string is put together when it is asked for, so it follows the new language too,
  // including its nested part; the price is an ordinary variable and stays.
  EXPECT_EQ(weekly.GetLocalizedString(), "$1.99 в неделю");
}

TEST_F(Localizer, MissingKeyShowsTheKeyAndIsLoggedOnce) {
  auto* t = MakeText("Main shop panel/No such entry");
  EXPECT_EQ(t->text(), "Main shop panel/No such entry");
  // A second refresh and a language selection look the missing entry up again, yet the log may
  // hold just one line about it.
  t->RefreshString();
  loc.SelectLocale(0);
  int count = 0;
  for (auto& l : errors.lines) count += l.find("'Main shop panel/No such entry'") != std::string::npos;
  EXPECT_EQ(count, 1);
}

// Other features add their own texts; every language must keep up with English.
TEST(StringTables, EveryLanguageHasTheEntriesAndVariablesOfEnglish) {
  auto locales = ReadJson("l10n/locales.json").at("locales");
  ASSERT_EQ(locales.at(0), "en");
  auto english = ReadJson("l10n/en.json").at("tables");
  // Matches a variable in braces and captures its name without them; text that has further braces
  // inside is not matched as a whole.
  std::regex var(R"(\{([^{}]+)\})");
  auto vars = [&](const std::string& text) {
    // A set ignores order and repeats, so a translation may move a variable or use it twice but
    // may not drop or invent one.
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), var), end; it != end; ++it) out.insert((*it)[1]);
    return out;
  };
  for (auto& codeJson : locales) {
    std::string code = codeJson.get<std::string>();
    auto doc = ReadJson("l10n/" + code + ".json");
    EXPECT_TRUE(doc.contains("name")) << code;
    auto tables = doc.at("tables");
    for (auto& [table, entries] : english.items())
      for (auto& [entry, text] : entries.items()) {
        // Both levels are checked before the entry is read, because indexing a missing key would
        // insert an empty value into the tables. The assertion ends the test, since the comparison
        // after it needs the text.
        ASSERT_TRUE(tables.contains(table) && tables[table].contains(entry)) << code << ": " << table << "/" << entry;
        EXPECT_EQ(vars(tables[table][entry].get<std::string>()), vars(text.get<std::string>()))
            << code << ": " << table << "/" << entry;
      }
    // The same comparison the other way round: an entry that English doesn't have is reported, and
    // the loop goes on to list the others.
    for (auto& [table, entries] : tables.items())
      for (auto& [entry, text] : entries.items())
        EXPECT_TRUE(english.contains(table) && english[table].contains(entry))
            << code << " has " << table << "/" << entry << ", English does not";
  }
}

}  // namespace
