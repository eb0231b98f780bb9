// Hidden sugar lumps: paid once each, for good, across slots and maps; the
// completion reward exactly once; a damaged quests file is never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Surface/HiddenPickups.h"
#include "game/Utils/TuningFile.h"
#include "standins/AntStandIns.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/PoolDoubles.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using game::ClickedObject;
using game::ClickedObjectEnum;
using game::ClickedObjectManager;
using game::Menu::QuestsDB;

// The floating texts shown, and the sounds played flat.
class TextsDouble : public gametest::NumbersDouble {
 public:
  struct Text {
    eng::Vector3 position;
    std::string value, description;
  };
  // Kept apart from the inherited list of shown numbers, so click texts can be counted on their
  // own.
  std::vector<Text> texts;
  void AddClickedText(eng::Vector3 position, const std::string& value, const std::string& description) override {
    texts.push_back({position, value, description});
  }
};

// The sugar the lumps paid.
class SugarWalletDouble : public eng::MonoBehaviour, public game::ISugarWallet {
 public:
  // A running sum over the whole test, so a single payment shows as the difference between two
  // checks.
  int sugar = 0;
  void AddSugarCountWithSaveCurrent(int amount) override { sugar += amount; }
};

// Wires a hub with recording doubles in place of the text and wallet services, then creates the
// manager on it. The manager starts with the first frame, so a test that depends on its start
// writes the quests file before that.
class PickupsTest : public ::testing::Test {
 protected:
  PickupsTest() {
    eng::Log::SetEcho(false);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    auto* services = eng::GameObject::Create("services");
    texts = services->AddComponent<TextsDouble>();
    hub->services.floatingNumbers = texts;
    wallet = services->AddComponent<SugarWalletDouble>();
    hub->services.sugarWallet = wallet;
    game::PickupsTuning t;
    // A click pays 5 and the completion 70, so the wallet's sum tells which of the two was paid.
    t.totalSugarCount = 10;
    t.sugarFromClick = 5;
    t.sugarFromComeplete = 70;
    t.offsetHintsText = {0, 1, 0};
    t.questCollected = "Quests/Collected";
    t.questComplete = "Quests/Complete";
    manager = ClickedObjectManager::Create(*hub, t, game::World::Forest);
  }

  // Replaces the quests file with one that lists these lumps. The tests create the "[menu]" folder
  // before they call it.
  static void WriteFound(std::vector<int32_t> found) {
    QuestsDB q;
    q.sugarsFounded = std::move(found);
    q.Save();
  }
  // Reads the file from disk instead of asking the manager, so it proves what was really saved.
  // The -999 keeps an unreadable file from passing for an empty list.
  static std::vector<int32_t> Found() {
    const auto q = QuestsDB::Load();
    return q ? q->sugarsFounded : std::vector<int32_t>{-999};
  }

  void Frames(int n) { engine.RunFrames(n, 1.0f / 60); }

  // Members are destroyed in reverse order, so the engine goes first, while the data folder and
  // the error log are still in place.
  gametest::ScopedDataFolder folder_;
  gametest::Errors log_;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  TextsDouble* texts = nullptr;
  SugarWalletDouble* wallet = nullptr;
  ClickedObjectManager* manager = nullptr;
};

TEST_F(PickupsTest, TheNinthLumpPaysTheClickTheTenthTheCompletionAndARepeatNothing) {
  std::filesystem::create_directories(folder_.path() / "[menu]");
  WriteFound({1, 2, 3, 4, 5, 6, 7, 8});
  // No frame has run yet, so collecting has to work from the file without the manager's start.
  manager->CollectSugar(41, {2, 3, 0});
  EXPECT_EQ(Found(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 41}));
  EXPECT_EQ(wallet->sugar, 5);
  ASSERT_EQ(texts->texts.size(), 1u);
  EXPECT_EQ(texts->texts[0].value, "9/10");
  EXPECT_EQ(texts->texts[0].description, "Quests/Collected");
  // The text stands at the lump plus the hint offset: (2, 3, 0) + (0, 1, 0).
  EXPECT_EQ(texts->texts[0].position, (eng::Vector3{2, 4, 0}));
  ASSERT_FALSE(texts->shown.empty());
  EXPECT_EQ(texts->shown.back().value, 5);
  EXPECT_EQ(texts->shown.back().icon, game::IconType::Sugar);

  manager->CollectSugar(12, {0, 0, 0});
  // The tenth lump pays the completion in place of the click, not on top of it: 5 + 70 = 75, where
  // both together would give 80.
  EXPECT_EQ(wallet->sugar, 75);
  EXPECT_EQ(texts->texts.back().value, "10/10");
  EXPECT_EQ(texts->texts.back().description, "Quests/Complete");

  manager->CollectSugar(41, {0, 0, 0});
  EXPECT_EQ(wallet->sugar, 75) << "a lump already listed pays nothing";
  EXPECT_EQ(texts->texts.size(), 2u);
  EXPECT_EQ(Found().size(), 10u) << "and is not listed again";

  manager->CollectSugar(99, {0, 0, 0});  // past the total: no second completion
  // An eleventh lump pays the plain click, 75 + 5. A test for "at least ten" would pay the 70
  // again and reach 145.
  EXPECT_EQ(wallet->sugar, 80);
}

TEST_F(PickupsTest, DuplicatesInAnOlderFileCountOnceTowardsTheTotal) {
  std::filesystem::create_directories(folder_.path() / "[menu]");
  WriteFound({1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 8});  // eight distinct lumps
  manager->CollectSugar(9, {0, 0, 0});
  // Counting the raw entries would give 11 + 1 = 12, past the total; counting distinct lumps gives
  // 8 + 1 = 9 and the click reward.
  EXPECT_EQ(texts->texts.back().value, "9/10");
  EXPECT_EQ(wallet->sugar, 5);
}

TEST_F(PickupsTest, AnUnreadableQuestsFileIsNeverWrittenOver) {
  std::filesystem::create_directories(folder_.path() / "[menu]");
  const std::string path = QuestsDB::FilePath();
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager reads it.
    std::ofstream(path) << "{ this is not a record";
  }
  manager->CollectSugar(41, {0, 0, 0});
  EXPECT_TRUE(log_.Has("quests"));
  std::ifstream in(path);
  // Stream buffer iterators keep white space, so the comparison covers the file character by
  // character.
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, "{ this is not a record") << "the lumps found before are not wiped";
  // A lump that could not be listed must not pay, or the same one could pay again later.
  EXPECT_EQ(wallet->sugar, 0);
}

TEST_F(PickupsTest, FoundLumpsAreGoneAtTheStartTheRestListenAndDefaultObjectsGetNoListener) {
  std::filesystem::create_directories(folder_.path() / "[menu]");
  WriteFound({7});
  ClickedObject* found = manager->AddObject(7, ClickedObjectEnum::SUGAR, {1, 1});
  ClickedObject* hidden = manager->AddObject(8, ClickedObjectEnum::SUGAR, {2, 1});
  ClickedObject* plain = manager->AddObject(9, ClickedObjectEnum::DEFAULT, {3, 1});
  // Taken before the frame, because the raw pointer to a removed object would dangle, while these
  // references turn false.
  eng::Ref<eng::GameObject> foundRef = found->gameObject(), hiddenRef = hidden->gameObject(),
                            plainRef = plain->gameObject();
  Frames(1);  // the manager starts
  EXPECT_FALSE(foundRef);
  ASSERT_TRUE(hiddenRef);
  // Exactly one: a second listener would run the collecting twice for one tap.
  EXPECT_EQ(hidden->onClicked.size(), 1u);
  EXPECT_TRUE(plain->onClicked.empty());

  plain->Clicked();
  Frames(1);
  EXPECT_FALSE(plainRef) << "tapping it only removes it";
  // The list still holds 7 alone, so the DEFAULT object's number 9 was not recorded as a lump.
  EXPECT_EQ(Found(), std::vector<int32_t>{7});

  hidden->Clicked();
  Frames(1);
  EXPECT_FALSE(hiddenRef);
  EXPECT_EQ(Found(), (std::vector<int32_t>{7, 8}));
  // Two of ten: lump 7 from the file and lump 8 from this tap.
  EXPECT_EQ(texts->texts.back().value, "2/10");
}

TEST_F(PickupsTest, ALumpPlaysSugarCollected) {
  std::filesystem::create_directories(folder_.path() / "[menu]");
  WriteFound({});
  auto* soundsGo = eng::GameObject::Create("Sounds");
  auto* sounds = soundsGo->AddComponent<game::SFXManager>();
  auto* library = soundsGo->AddComponent<game::SFXLibrary>();
  sounds->sfxLibrary = library;
  auto* source = soundsGo->AddComponent<eng::AudioSource>();
  sounds->sfxSource = source;
  manager->sounds = sounds;
  const eng::AudioClip* clip = eng::Audio::RegisterClip("sugar_test", 1);
  // The effect is found by this name, so it has to match what the manager asks for, letter by
  // letter.
  library->soundEffects = {{"Sugar Collected", {clip}}};
  manager->CollectSugar(3, {0, 0, 0});
  EXPECT_EQ(source->oneShotCount(), 1);
  // An empty log shows that collecting and playing went through without a complaint.
  EXPECT_TRUE(log_.lines.empty());
}

TEST(PickupsTuningFile, TheAuthoredLumpsReadAndALumpNumberUsedTwiceIsRefused) {
  gametest::Errors errors;
  game::PickupsTuning authored;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::PickupsTuning::DefaultPath(), authored, err)) << err;
  // The completion is paid when the number of found lumps meets the total, so the authored lumps
  // have to add up to it exactly.
  EXPECT_EQ(static_cast<int>(authored.lumps.size()), authored.totalSugarCount);
  const std::string dir = testsupport::ProcessTempFolder().path().string() + "/pickups_tuning_test";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/pickups.json";
  // The two lumps lie in different worlds and still clash, because the quests file keeps bare
  // numbers without a world: finding one would mark the other as found.
  std::ofstream(path) << R"({"lumps": [{"index": 3, "world": "Forest"}, {"index": 3, "world": "Swamp"}]})";
  game::PickupsTuning t = authored;
  std::string why;
  EXPECT_FALSE(game::ReadTuningFile(path, t, why));
  EXPECT_NE(why.find(path), std::string::npos);
  // The error has to point at the second of the two, the one that repeats the number.
  EXPECT_NE(why.find("lumps[1].index"), std::string::npos) << why;
  // The target began as a copy of the authored values, so an unchanged count shows that the
  // refused file did not replace its lumps.
  EXPECT_EQ(t.lumps.size(), authored.lumps.size());
  std::filesystem::remove_all(dir);
}

}  // namespace
