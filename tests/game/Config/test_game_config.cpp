/*
 * Checks how a configuration text becomes a GameConfig: which keys replace defaults, how often the
 * text is read, and what a reader gets when there is no usable text. FixedDataService hands a text
 * straight to kit::DataService, while CopyService goes through the platform client and a copy on
 * disk. GetCustomConfig answers null when it has nothing usable, and RequireGameConfig turns that
 * null into the default values. Two small tests at the side cover the difficulty factor and the
 * running index.
 */
#include "game/Config/GameConfig.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "kit/Core/Tolvane.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The data service's view of a configuration text, without any file: the
// platform client's part fixed, the kept facts in a scratch store.
class FixedConfig : public kit::IRemoteConfigSource {
 public:
  explicit FixedConfig(std::optional<std::string> json) : json_(std::move(json)) {}
  // Mutable because RemoteConfigJson is const and still has to count its calls; the tests use the
  // count to tell a kept result from a new read.
  mutable int reads = 0;
  std::string ConfigVersion() const override { return json_ ? "1" : ""; }
  const kit::RemoteGameConfig& RemoteConfig() const override { return remote_; }
  std::optional<std::string> RemoteConfigJson() const override {
    ++reads;
    return json_;
  }

 private:
  std::optional<std::string> json_;
  kit::RemoteGameConfig remote_;
};

class FixedDataService : public kit::DataService {
 public:
  explicit FixedDataService(std::optional<std::string> json)
      : FixedDataService(std::make_unique<Parts>(std::move(json))) {}
  int reads() const { return parts_->config.reads; }

 private:
  // The base class is constructed before the members of this class, so the source and the store
  // cannot be plain members here. They are made first, on the heap, and keep their addresses when
  // the pointer is moved.
  struct Parts {
    explicit Parts(std::optional<std::string> json)
        : config(std::move(json)), store(testsupport::ProcessTempFolder().path() / "antconfig-never-saved.json") {}
    FixedConfig config;
    eng::SettingsStore store;
  };
  // The base is initialised first, so `parts` is still full when it is dereferenced and is moved
  // into parts_ only afterwards.
  explicit FixedDataService(std::unique_ptr<Parts> parts)
      : kit::DataService(parts->config, parts->store), parts_(std::move(parts)) {}
  std::unique_ptr<Parts> parts_;
};

// Another configuration class reading the same object.
struct OtherConfig : kit::TolvaneConfig {
  int countAdsToTurnOffNoAdsOffer = 0;
  ANT_RECORD(OtherConfig, countAdsToTurnOffNoAdsOffer)
};

void ExpectDefaults(const GameConfig& c) {
  EXPECT_EQ(c.countAdsToTurnOffNoAdsOffer, 4);
  EXPECT_EQ(c.balanceOptions, 0);
  EXPECT_EQ(c.iap.premiumPackAppearTime, 180);
  EXPECT_EQ(c.iap.noAdsAppearTime_accuracyMinute, 7200);
  EXPECT_EQ(c.iap.noAdsAppearTime_accuracyMinute / 60, 120);
  EXPECT_TRUE(c.iap.isPremiumSubscription);
  EXPECT_TRUE(c.iap.notifocationsON);
  EXPECT_EQ(c.iap.premiumSubscriptionVariant, 0);
  EXPECT_EQ(c.difficultyConfig.difficultyFactor, (std::vector<float>{1.0f, 0.85f, 0.75f}));
}

TEST(GameConfigTest, GameConfigWithoutGameKeysReadsTheDefaults) {
  // The iap object is there but holds no key that GameConfig knows, so its presence must not wipe
  // the defaults of its fields.
  FixedDataService data(std::string(R"({"adConfig": {"skipAfterAppStart": 2}, "iap": {"kitOnly": true}})"));
  const GameConfig* c = data.GetCustomConfig<GameConfig>();
  ASSERT_NE(c, nullptr);
  ExpectDefaults(*c);
  FixedDataService empty(std::string("{}"));
  ASSERT_NE(empty.GetCustomConfig<GameConfig>(), nullptr);
  ExpectDefaults(*empty.GetCustomConfig<GameConfig>());
}

TEST(GameConfigTest, ServedKeysReplaceTheirDefaultsOnly) {
  // Objects are merged field by field: two fields of iap change while premiumPackAppearTime stays
  // at 180. A list is replaced as a whole, so one served factor leaves one entry and not three.
  FixedDataService data(std::string(
      R"({"countAdsToTurnOffNoAdsOffer": 2, "iap": {"premiumSubscriptionVariant": 3, "notifocationsON": false},)"
      R"( "difficultyConfig": {"difficultyFactor": [0.9]}})"));
  const GameConfig& c = RequireGameConfig(&data);
  EXPECT_EQ(c.countAdsToTurnOffNoAdsOffer, 2);
  EXPECT_EQ(c.iap.premiumSubscriptionVariant, 3);
  EXPECT_FALSE(c.iap.notifocationsON);
  EXPECT_EQ(c.iap.premiumPackAppearTime, 180);
  EXPECT_EQ(c.difficultyConfig.difficultyFactor, std::vector<float>{0.9f});
}

TEST(GameConfigTest, ParsedOncePerTypeAndKeptForTheRun) {
  FixedDataService data(std::string("{}"));
  const GameConfig* first = data.GetCustomConfig<GameConfig>();
  // The same pointer and a single read show that the parsed object is kept. Asking for a second
  // type reads the text once more, since each type is parsed for itself.
  EXPECT_EQ(data.GetCustomConfig<GameConfig>(), first);
  EXPECT_EQ(data.reads(), 1);
  EXPECT_NE(data.GetCustomConfig<OtherConfig>(), nullptr);
  EXPECT_EQ(data.reads(), 2);
}

// No configuration text yet (an offline first start): the service answers
// nothing and keeps nothing, and readers that need values get the defaults.
TEST(GameConfigTest, NoConfigurationGivesNothingFromTheServiceAndDefaultsToReaders) {
  FixedDataService none(std::nullopt);
  EXPECT_EQ(none.GetCustomConfig<GameConfig>(), nullptr);
  EXPECT_EQ(none.GetCustomConfig<GameConfig>(), nullptr);
  // Two questions, two reads: a missing text is not remembered, so the service looks again the
  // next time it is asked.
  EXPECT_EQ(none.reads(), 2);
  ExpectDefaults(RequireGameConfig(&none));
  ExpectDefaults(RequireGameConfig(nullptr));
  // Before the kit has started (another test of the process may have left
  // one up), the one accessor gives the defaults too.
  if (!kit::Tolvane::Initialized()) ExpectDefaults(CurrentGameConfig());
}

TEST(GameConfigTest, TextThatDoesNotReadIsNoConfiguration) {
  eng::Log::SetEcho(false);
  // One value of the wrong type rejects the whole text, not just that field.
  FixedDataService bad(std::string(R"({"countAdsToTurnOffNoAdsOffer": "four"})"));
  EXPECT_EQ(bad.GetCustomConfig<GameConfig>(), nullptr);
  ExpectDefaults(RequireGameConfig(&bad));
}

TEST(DifficultyConfigTest, FactorByWinsAndLosses) {
  const DifficultyConfig d;
  // Without wins the losses pick the entry and stop at the end of the list: 1 gives 0.85, and 5 is
  // held at the last entry, 0.75. With 3 wins the first entry is used in spite of 5 losses.
  EXPECT_EQ(d.GetFactor(0, 0), 1.0f);
  EXPECT_EQ(d.GetFactor(0, 1), 0.85f);
  EXPECT_EQ(d.GetFactor(0, 5), 0.75f);
  EXPECT_EQ(d.GetFactor(3, 5), 1.0f);
  DifficultyConfig one;
  one.difficultyFactor = {0.9f};
  EXPECT_EQ(one.GetFactor(0, 4), 0.9f);
  // The result is 0.9 and not 1, so a player with wins gets the first entry of the list and not a
  // fixed factor.
  EXPECT_EQ(one.GetFactor(2, 0), 0.9f);
  DifficultyConfig none;
  none.difficultyFactor.clear();  // a served empty list scales nothing
  EXPECT_EQ(none.GetFactor(0, 2), 1.0f);
}

TEST(DataIndexTest, CountsFromOneApartFromAnotherCounter) {
  // The count is kept in the object, so `other` starts at 1 while `index` has already reached 2.
  DataIndex index, other;
  EXPECT_EQ(index.SetIndex(), 1);
  EXPECT_EQ(index.SetIndex(), 2);
  EXPECT_EQ(other.SetIndex(), 1);
  EXPECT_EQ(index.SetIndex(), 3);
}

// The data service over a platform client that applied the copy in `file`.
struct CopyService {
  CopyService(const std::string& file, const fs::path& folder) : store(folder / "prefs.json") {
    // The copy is applied before the service is made, so the configuration is in place for the
    // first question.
    pellory.ApplyConfigFile(file);
    data = std::make_unique<kit::DataService>(pellory, store);
  }
  // Members are destroyed in reverse order, so `data`, which is built on the client and the store,
  // goes first; it must stay declared last.
  kit::Pellory pellory;
  eng::SettingsStore store;
  std::unique_ptr<kit::DataService> data;
};

// The platform client applies a kept copy of the whole configuration document.
class LocalConfigCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "antconfig-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so it needs a buffer it may change, and
    // `tmpl` is read as the folder only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    file = (folder / "GameConfig_copy").string();
    eng::Log::SetEcho(false);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // CopyService reads it.
  void Keep(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  fs::path folder;
  std::string file;
};

TEST_F(LocalConfigCopyTest, ReadsTheGameConfigObjectOfTheKeptCopy) {
  // The game's keys sit one level down, under game_config; balanceOptions is found there, and what
  // the copy leaves out keeps its default.
  Keep(R"({"version": "12", "debug": false, "game_config": {"balanceOptions": 7, "adConfig": {}}})");
  CopyService copy(file, folder);
  kit::IDataService& data = *copy.data;
  const GameConfig& c = RequireGameConfig(&data);
  EXPECT_EQ(c.balanceOptions, 7);
  EXPECT_EQ(c.countAdsToTurnOffNoAdsOffer, 4);
}

TEST_F(LocalConfigCopyTest, EmptyMissingOrAbsentGameConfigReadsDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool served;
  };
  // `served` tells whether the service has an object to give. An empty game_config counts as a
  // configuration and a missing one does not, though readers end up with the same values.
  const Case cases[] = {
      {"empty game_config", R"({"game_config": {}})", true},
      {"no game_config", R"({"version": "12"})", false},
      {"not JSON", "{\"game_config\": ", false},
      {"no file at all", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the copy of the case before, so that the last case really finds no file. Removing
    // a file that is not there is no error.
    fs::remove(file);
    if (c.text) Keep(*c.text);
    CopyService copy(file, folder);
  kit::IDataService& data = *copy.data;
    EXPECT_EQ(data.GetCustomConfig<GameConfig>() != nullptr, c.served);
    ExpectDefaults(RequireGameConfig(&data));
  }
}

}  // namespace
}  // namespace game
