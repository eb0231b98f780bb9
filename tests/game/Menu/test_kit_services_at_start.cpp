// The game's own start-up with every outside stand-in at its defaults: the
// preload scene waits for the kit, and the main menu opens with the advert
// and purchase services ready, each stand-in's calls kept in order.
#include <fstream>

#include "engine/services/Device.h"
#include "kit/Ads/AdsService.h"
#include "kit/StandIns/OutsideSdks.h"
#include "tests/game/Menu/MenuFixture.h"

namespace gametest {
namespace {

class KitServicesAtStart : public ::testing::Test {
 protected:
  KitServicesAtStart() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "antkitstart-XXXXXX").string();
    if (mkdtemp(tmpl.data())) root = tmpl;
    eng::DataFolder::SetPath(root);
    game::DataBank::SetPersistentDataPath(root.string());
    eng::PlayerPrefs::Reset();
    kit::Tolvane::Reset();
    kit::standin::ResetSettings();
    engine = std::make_unique<eng::Engine>();
    game::MenuScenes::Register(*engine, game::AddMenuStandIns);
    game::GameScene::Register(*engine, game::AddLevelStandIns);
  }
  ~KitServicesAtStart() override {
    kit::ResetSdks();
    engine.reset();
    kit::Tolvane::Reset();
    kit::standin::ResetSettings();
    eng::PlayerPrefs::Reset();
    eng::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // The calls a stand-in appended to its file, by name.
  std::vector<std::string> FileCalls(const std::string& service) const {
    std::vector<std::string> out;
    std::ifstream in(root / "[standin]" / (service + ".jsonl"));
    for (std::string line; std::getline(in, line);) {
      eng::json::Json j;
      if (eng::json::Parse(line, j, nullptr) && j.is_object()) out.push_back(j.value("call", std::string()));
    }
    return out;
  }
  static std::vector<std::string> Names(const kit::standin::Recorder& r) { return r.names(); }

  std::filesystem::path root;
  eng::LogCapture log;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(KitServicesAtStart, TheMenuOpensWithAdvertsAndPurchasesReadyAndTheStandInsCallsKeptInOrder) {
  // The remote configuration the platform would send: its product list.
  std::ofstream(root / kit::Pellory::CopyName("standin-game-id", eng::Device::appVersion()))
      << R"({"version": "3", "game_config": {"iapProducts": [
           {"key": "gems", "type": "consumable", "storeKey": "com.ant.gems", "adjustToken": "t", "price": "0.99 $"}]}})";
  engine->LoadScene("Preload");
  for (int i = 0; i < 600 && engine->activeSceneName() != "MainMenu"; ++i) engine->RunFrames(1, 1.0f / 60);
  ASSERT_EQ(engine->activeSceneName(), "MainMenu");
  // The stand-ins answer from their threads; a few frames hand the answers on.
  for (int i = 0; i < 60 && !(kit::Tolvane::IAP().IsReady() && kit::Tolvane::Ads()->IsInitialized()); ++i) {
    kit::OutsideSdks& s = kit::Sdks();
    s.max->worker.Drain();
    s.amazon->worker.Drain();
    s.store->worker.Drain();
    engine->RunFrames(1, 1.0f / 60);
  }
  EXPECT_TRUE(dynamic_cast<kit::RateLimitedAdsService*>(kit::Tolvane::Ads()->Current().get()));
  EXPECT_TRUE(kit::Tolvane::Ads()->IsReady());
  EXPECT_TRUE(kit::Tolvane::IAP().IsReady());
  EXPECT_EQ(kit::Tolvane::IAP().GetPrice("gems"), "$0.99");

  // Each file holds what its stand-in was asked, in the order asked.
  kit::OutsideSdks& s = kit::Sdks();
  for (const auto* r : {&s.max->recorder, &s.amazon->recorder, &s.ump->recorder, &s.store->recorder})
    EXPECT_EQ(FileCalls(r->service()), Names(*r)) << r->service();
  const std::vector<std::string> max = FileCalls("MaxSdk");
  ASSERT_GE(max.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(max.begin(), max.begin() + 2),
            (std::vector<std::string>{"SetHasUserConsent", "InitializeSdk"}));
  for (const char* call : {"CreateBanner", "CreateMRec", "LoadInterstitial", "LoadRewardedAd"})
    EXPECT_NE(std::find(max.begin(), max.end(), call), max.end()) << call;
  EXPECT_EQ(FileCalls("UMP"), std::vector<std::string>{"SetRaiseAdEventsOnUnityMainThread"});
  EXPECT_EQ(FileCalls("Store"), (std::vector<std::string>{"InitializeServices", "Initialize"}));
  const std::vector<std::string> aps = FileCalls("Amazon");
  ASSERT_FALSE(aps.empty());
  EXPECT_EQ(aps.front(), "Initialize");
}

}  // namespace
}  // namespace gametest
