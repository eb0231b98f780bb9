/*
 * Checks the perk description file that ships with the game, and then the reader's refusal of
 * damaged copies of it. The first two tests read the real file and follow its text keys into the
 * tables of five languages. The fault tests parse that same file as raw JSON, change one thing,
 * write it to a temporary folder and expect ReadFile to fail with a message that names the fault.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/Json.h"
#include "game/Utils/Assets.h"
#include "game/Utils/PerkDescriptions.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(PerkDescriptionsFile, TheShippedFileDescribesEveryPerkButMilitarizationOnce) {
  PerkDescriptions list;
  std::string err;
  ASSERT_TRUE(PerkDescriptions::ReadFile(PerkDescriptions::DefaultPath(), list, err)) << err;
  // IndexName runs from 1 to 22 and Militarization has no description, which leaves 21.
  ASSERT_EQ(list.perks.size(), 21u);
  int premium = 0;
  for (const Perk& p : list.perks) {
    EXPECT_NE(p.IndexName, PerkEnum::Militarization);
    premium += p.ADS;
  }
  EXPECT_EQ(premium, 6);
  // The list keeps the file's order. The fault cases below rely on HeavyBite, whose value is 5,
  // standing at position 4.
  EXPECT_EQ(list.perks[4].IndexName, PerkEnum::HeavyBite);
  EXPECT_EQ(list.perks[4].nameId, "Perks/HeavyBite name");
}

TEST(PerkDescriptionsFile, EveryTextKeyHasItsTextInEveryLanguage) {
  PerkDescriptions list;
  std::string err;
  ASSERT_TRUE(PerkDescriptions::ReadFile(PerkDescriptions::DefaultPath(), list, err)) << err;
  for (const char* language : {"en", "ru", "de", "fr", "es"}) {
    SCOPED_TRACE(language);
    std::ifstream in(AssetPath(std::string("l10n/") + language + ".json"));
    const eng::json::Json tables = eng::json::Json::parse(in).at("tables");
    for (const Perk& p : list.perks)
      for (const std::string* key : {&p.nameId, &p.descriptionId, &p.conditionId}) {
        // A key is a table and an entry joined by the first slash: "Perks/HeavyBite name" gives
        // table "Perks" and entry "HeavyBite name".
        const std::size_t slash = key->find('/');
        ASSERT_NE(slash, std::string::npos) << *key;
        const std::string table = key->substr(0, slash), entry = key->substr(slash + 1);
        // ASSERT guards the lookups that follow, but it also ends the whole test, so the first
        // missing key hides those in later languages.
        ASSERT_TRUE(tables.contains(table)) << table;
        ASSERT_TRUE(tables[table].contains(entry)) << *key;
        EXPECT_FALSE(tables[table][entry].get<std::string>().empty()) << *key;
      }
  }
}

class PerkDescriptionsFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "antperks-XXXXXX").string();
    // mkdtemp writes the final name over the X's in this buffer, so folder can only be set from it
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    std::ifstream in(PerkDescriptions::DefaultPath());
    shipped = eng::json::Json::parse(in);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const eng::json::Json& j) {
    const std::string path = (folder / "perks.json").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a caller reads it. Each call overwrites the previous file.
    std::ofstream(path) << j.dump();
    return path;
  }

  fs::path folder;
  eng::json::Json shipped;
};

TEST_F(PerkDescriptionsFaults, ABadEntryIsRefusedWithTheFileAndEntryNamedAndNothingChanges) {
  struct Case {
    int entry;
    const char* member;
    eng::json::Json value;
    const char* fault;
  };
  // The rows depend on the shipped entries: 0 is unlocked by progress, 1 is premium, and giving
  // entry 5 the value 5 repeats the HeavyBite of entry 4.
  const Case cases[] = {
      {3, "IndexName", 23, "perks[3]: IndexName is 23, outside 1..22"},
      {0, "IndexName", 0, "perks[0]: IndexName is 0, outside 1..22"},
      {2, "IndexName", 10, "perks[2]: IndexName is Militarization, which has no description"},
      {5, "IndexName", 5, "perks[5]: HeavyBite is described twice"},
      {7, "nameId", "", "perks[7]: nameId is empty"},
      {8, "iconClose", "", "perks[8]: iconClose is empty"},
      {1, "ADS", false, "perks[1]: ADS is missing on a premium perk"},
      {0, "ADS", true, "perks[0]: ADS is set on a perk unlocked by progress"},
      {1, "premiumPerkPrice", 0, "perks[1]: premiumPerkPrice is 0, a premium perk needs a price above 0"},
      {4, "premiumPerkPrice", 10, "perks[4]: premiumPerkPrice is 10, only a premium perk has a price"},
      {6, "opened", true, "perks[6]: opened is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh copy for each case keeps a file down to one fault.
    eng::json::Json j = shipped;
    j["perks"][c.entry][c.member] = c.value;
    const std::string path = Write(j);
    PerkDescriptions kept;
    // A marker entry: a failed read must leave the caller's list as it was, neither emptied nor
    // partly filled.
    kept.perks.resize(1);
    kept.perks[0].nameId = "kept";
    std::string err;
    EXPECT_FALSE(PerkDescriptions::ReadFile(path, kept, err));
    // rfind from position 0 matches only at the start, so the message has to begin with the path.
    EXPECT_EQ(err.rfind(path + ": ", 0), 0u) << err;
    EXPECT_NE(err.find(c.fault), std::string::npos) << err;
    ASSERT_EQ(kept.perks.size(), 1u);
    EXPECT_EQ(kept.perks[0].nameId, "kept");
  }
}

TEST_F(PerkDescriptionsFaults, AMissingPerkOrFileIsRefusedByName) {
  eng::json::Json j = shipped;
  j["perks"].erase(18);  // Builders
  PerkDescriptions out;
  std::string err;
  // The 20 entries left are unchanged, so only the check for a full set can refuse this file.
  EXPECT_FALSE(PerkDescriptions::ReadFile(Write(j), out, err));
  EXPECT_NE(err.find("no entry for Builders"), std::string::npos) << err;
  EXPECT_FALSE(PerkDescriptions::ReadFile((folder / "absent.json").string(), out, err));
  EXPECT_NE(err.find("absent.json"), std::string::npos) << err;
}

}  // namespace
}  // namespace game
