/*
 * Follows the kit from the creation of its object through its start-up steps to its disposal, with
 * the failures and switches that change the way. CreateKit only makes the object and leaves the
 * steps to Frames, while StartKit returns with start-up finished. Whatever start-up reads, such as
 * the kept configuration, text resource overrides and the watchdog's native call, therefore has to
 * be set before either is called. Tolvane's static functions reach one shared kit, so a test that
 * wants a second start resets it first. Delays are checked by counting frames at 60 a second.
 */
#include <regex>

#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using eng::LogLevel;
using kit::Tolvane;

TEST_F(KitTest, StartsOneStepPerFrameAndIsInitializedFromTheLastStep) {
  CreateKit();
  // Step 0 runs as the object is created.
  bool initializing = false;
  // The time in the line varies from run to run, so the pattern fixes only its form: digits, a
  // point, two decimals and an s.
  for (const auto& [level, line] : log.lines())
    if (std::regex_match(line, std::regex(R"(\[Tolvane\] Initializing @ \d+\.\d\ds)"))) initializing = true;
  EXPECT_TRUE(initializing);
  EXPECT_TRUE(Logged(LogLevel::Info, "[Tolvane] BuildInfoService is ready : id ["));
  Frames(10);  // steps 1 to 10, the advert step waiting for its consent step
  EXPECT_FALSE(Tolvane::Initialized());
  EXPECT_THROW(Tolvane::Data(), kit::NotInitializedError);
  // The ten frames already run are counted, so the limit of 19 checked below leaves nine more. A
  // 0.1 s check interval takes about six of them.
  int frames = 10;
  while (!Tolvane::Initialized() && frames < 100) {
    // Data has to keep throwing right up to the frame in which Initialized turns true; the bound
    // of 100 ends the loop if start-up never finishes.
    EXPECT_THROW(Tolvane::Data(), kit::NotInitializedError);
    Frames(1);
    ++frames;
  }
  // The consent step hands over within its 0.1 s checks.
  EXPECT_LE(frames, 11 + 8);
  EXPECT_TRUE(Tolvane::Initialized());
  EXPECT_NO_THROW(Tolvane::Data());
  EXPECT_NO_THROW(Tolvane::IAP());
  // The kit is initialised before it says so, and an ordinary device's
  // console is quiet from then on.
  EXPECT_FALSE(Logged(LogLevel::Info, "[Tolvane] Initialized @ "));
  ASSERT_NE(Tolvane::Instance().analyticsService(), nullptr);
  // What waited during start-up is written at the next drain, in order
  // (Firebase's and the mediation SDK's own reports come from their
  // threads, whenever those answer).
  kit::Sdks().firebase->worker.Drain();
  Frames(1);
  std::vector<std::string> events;
  for (const auto& c : kit::Sdks().firebase->analytics.calls()) {
    // The first argument is the event's name and the second a list of name and value pairs. Only
    // the phase or subsystem is appended, giving for instance "subsystem_load Pellory", so other
    // parameters cannot disturb the comparison.
    std::string name = c.args[0];
    for (const auto& p : c.args[1])
      if (p[0] == "phase" || p[0] == "subsystem_name") name += " " + p[1].get<std::string>();
    if (name != "subsystem_load Firebase" && name != "subsystem_load AppLovinMax") events.push_back(name);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"unity_load SubsystemRegistration", "unity_load AfterAssembliesLoaded",
                                              "unity_load BeforeSplashScreen", "unity_load RuntimeInitialized",
                                              "subsystem_load Pellory", "subsystem_load Tolvane"}));
  ASSERT_NE(Tolvane::Instance().sessionTracker(), nullptr);
  // Tracking is off by default: no tracker stays on the kit's object.
  EXPECT_EQ(Tolvane::Instance().exceptionTracker(), nullptr);
}

TEST_F(KitTest, EveryStartUpServiceThrowsUntilStartUpHasEnded) {
  // Lambdas without captures convert to plain function pointers, which lets one loop check every
  // accessor.
  for (auto call : std::vector<void (*)()>{
           [] { Tolvane::Instance(); }, [] { Tolvane::Data(); }, [] { Tolvane::UA(); }, [] { Tolvane::AppStore(); },
           [] { Tolvane::BuildInfoService(); }, [] { Tolvane::IAP(); }, [] { Tolvane::EnableAds(); }}) {
    // The exception is caught by hand because its text is checked too. A call that returns
    // normally reaches ADD_FAILURE instead.
    try {
      call();
      ADD_FAILURE() << "no failure before start-up";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Tolvane is not initialized");
    }
  }
  // These need no start-up.
  EXPECT_NO_THROW(Tolvane::Logger());
  EXPECT_NO_THROW(Tolvane::Analytics());
  EXPECT_NO_THROW(Tolvane::LifecycleManager());
  EXPECT_FALSE(Tolvane::IsDebugDevice());
  EXPECT_NO_THROW(Tolvane::DisableAds());
}

TEST_F(KitTest, SecondKitObjectDestroysItselfAndChangesNothing) {
  Tolvane* first = StartKit();
  kit::AdsService* ads = Tolvane::Ads();
  // A Ref tests false once its object is destroyed, so it can be asked after the frame where a
  // plain pointer would dangle.
  eng::Ref<Tolvane> second = CreateKit();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(&Tolvane::Instance(), first);
  EXPECT_EQ(Tolvane::Ads(), ads);
  // Also while the first one is still starting.
  Tolvane::Reset();
  // No frame runs between the two creations, so the first kit has done only step 0 when the second
  // one appears.
  CreateKit();
  eng::Ref<Tolvane> during = CreateKit();
  Frames(1);
  EXPECT_FALSE(during);
}

TEST_F(KitTest, WithoutConfigurationTheErrorComesOneSecondAfterStartUp) {
  StartKit();
  const std::string line = "[Tolvane] Remote config is not set PelloryRemoteConfig version is empty";
  // 55 frames are about 0.92 s and ten more make about 1.08 s, which brackets the one-second delay
  // from both sides.
  Frames(55);
  EXPECT_FALSE(Logged(LogLevel::Error, line));
  Frames(10);
  EXPECT_TRUE(Logged(LogLevel::Error, line));
  EXPECT_EQ(Tolvane::Data().CurrentConfigVersion(), "");
  // With no configuration at all the pointer is null, whereas an empty game_config yields an
  // object full of defaults. Callers have to check for null.
  EXPECT_EQ(Tolvane::Data().GetCustomConfig<kit::RemoteGameConfig>(), nullptr);
}

TEST_F(KitTest, ConfigurationWithVersionIsNotReported) {
  KeepRemoteConfig(R"({"version": "7", "game_config": {"exceptionTracking": {"enabled": true}}})");
  StartKit();
  // Two seconds go well past the moment at which a missing version would be reported.
  Frames(120);
  EXPECT_FALSE(Logged(LogLevel::Error, "Remote config is not set"));
  EXPECT_EQ(Tolvane::Data().CurrentConfigVersion(), "7");
  EXPECT_EQ(Tolvane::Data().InitialConfigVersion(), "7");
  ASSERT_NE(Tolvane::Instance().exceptionTracker(), nullptr);
  EXPECT_TRUE(Tolvane::Instance().exceptionTracker()->listening());
}

TEST_F(KitTest, MissingKitSettingsAreLoggedAndStartUpStillEnds) {
  kit::TextResources::Override("TolvaneSettings", std::nullopt);
  StartKit();
  EXPECT_TRUE(Tolvane::Initialized());
  EXPECT_TRUE(Logged(LogLevel::Error, "[Tolvane] Failed to load App Registry Settings : not found"));
  // The two accessors differ when the settings are missing: Platform gives an empty id, while
  // Settings throws.
  EXPECT_EQ(Tolvane::Platform().gameId, "");
  EXPECT_THROW(Tolvane::Settings(), std::runtime_error);
}

TEST_F(KitTest, ShippedSettingsHoldPlaceholderIdsThatNeverReachTheLog) {
  StartKit();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // log is then searched for the same prefix.
  EXPECT_EQ(Tolvane::Platform().gameId.rfind("standin-", 0), 0u);
  EXPECT_TRUE(Logged(LogLevel::Info, "[TolvaneSettings] App Registry Settings [v1] loaded"));
  for (const auto& [level, line] : log.lines()) EXPECT_EQ(line.find("standin-"), std::string::npos) << line;
}

TEST_F(KitTest, MissingBuildInfoIsAnErrorAndStartUpGoesOn) {
  kit::TextResources::Override("TolvaneBuildInfo", std::nullopt);
  StartKit();
  EXPECT_TRUE(Logged(LogLevel::Error, "[Tolvane] BuildInfoService is not available"));
  EXPECT_FALSE(Tolvane::BuildInfoService().IsAvailable());
  kit::TextResources::Override("TolvaneBuildInfo", R"({"Id": "b1", "GitRef": "abc"})");
  // A newly built service is used to read the replaced text, as the kit's own one was made while
  // the resource was absent.
  kit::BuildInfoService info;
  ASSERT_TRUE(info.IsAvailable());
  EXPECT_EQ(info.BuildInfo()->GitRef, "abc");
}

TEST_F(KitTest, AdvertsTurnedOffBeforeStartUpStayOffAndComeBackOnWhenEnabled) {
  CreateKit();
  Tolvane::DisableAds();
  // Eleven frames have to be enough with adverts off, since EnableAds below throws until start-up
  // has ended.
  Frames(11);
  EXPECT_TRUE(Tolvane::IsAdsDisabled());
  EXPECT_TRUE(dynamic_cast<kit::DisabledAdsService*>(Tolvane::Ads()->Current().get()));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("TolvaneAdsDisabled"), 1);
  Tolvane::EnableAds();
  EXPECT_FALSE(Tolvane::IsAdsDisabled());
  // The advert start-up runs again and installs the ready service.
  EXPECT_TRUE(dynamic_cast<kit::NoopAdsService*>(Tolvane::Ads()->Current().get()));
  // Each pass runs the SDK workers' pending jobs and then a frame, so answers posted to the main
  // thread can be handled. Until they arrive the do-nothing service stays installed.
  for (int i = 0; i < 20; ++i) {
    kit::Sdks().max->worker.Drain();
    kit::Sdks().amazon->worker.Drain();
    Frames(1);
  }
  EXPECT_TRUE(dynamic_cast<kit::RateLimitedAdsService*>(Tolvane::Ads()->Current().get()));
  // Enabling removes the key instead of storing 0, so its absence means that adverts are on.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("TolvaneAdsDisabled"));
}

TEST(ReplaceableContainerTest, ListenerHearsTheOldAndTheNewItem) {
  struct Listener : kit::IReplaceableContainer<int>::IListener {
    std::vector<std::pair<int, int>> heard;
    void OnItemReplaced(int o, int n) override { heard.emplace_back(o, n); }
  } listener;
  // The initial item is not announced: the first pair heard is 1 to 2, from the first replacement.
  kit::ReplaceableContainer<int> c(1, &listener);
  c.ReplaceItem(2);
  c.ReplaceItem(5);
  EXPECT_EQ(c.GetItem(), 5);
  EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{1, 2}, {2, 5}}));
}

// --- the watchers ------------------------------------------------------------------

TEST_F(KitTest, AnrWatchdogStartsAboutSixSecondsAfterStartUpOnlyWhenEnabled) {
  std::vector<int> calls;
  // The recorder replaces the native call before the kit starts, and the list shows both when it
  // was called and with which timeout.
  kit::AnrWatchdog::Native() = [&](int timeout) {
    calls.push_back(timeout);
    return true;
  };
  KeepRemoteConfig(R"({"version": "1", "game_config": {"anrWatchdog": {"enabled": true}}})");
  StartKit();
  // 350 frames are about 5.8 s and 20 more make about 6.2 s, so the start has to fall between
  // them. The section gives no timeout, hence the default 9999.
  Frames(5 * 60 + 50);
  EXPECT_TRUE(calls.empty());
  Frames(20);
  EXPECT_EQ(calls, std::vector<int>{9999});
  EXPECT_TRUE(Logged(LogLevel::Error, "[Watchdog] ANR Detected ANR"));
  auto keys = static_cast<kit::LoggerService&>(Tolvane::Logger()).customKeys();
  EXPECT_TRUE(keys.count("ANR Watchdog"));
}

TEST_F(KitTest, AnrWatchdogIsNotStartedWithoutItsSection) {
  bool called = false;
  kit::AnrWatchdog::Native() = [&](int) { return called = true; };
  KeepRemoteConfig(R"({"version": "1", "game_config": {}})");
  StartKit();
  // Eight seconds outlast the roughly six after which an enabled watchdog would have started.
  Frames(8 * 60);
  EXPECT_FALSE(called);
  EXPECT_FALSE(static_cast<kit::LoggerService&>(Tolvane::Logger()).customKeys().count("ANR Watchdog"));
  // A failing native call is logged and the run goes on.
  kit::AnrWatchdog::Native() = [](int) -> bool { throw std::runtime_error("no class"); };
  kit::AnrWatchdog::Initialize(5);
  EXPECT_TRUE(Logged(LogLevel::Error, "[Watchdog] ANR Watchdog initialization failure no class"));
}

TEST_F(KitTest, FocusLostAndRegainedBeforeStartUpOnlyClearsThePauseMark) {
  Tolvane* t = CreateKit();
  kit::TolvaneSessionTracker* tracker = nullptr;
  // The loop stops at the first frame in which the tracker exists, which is still before start-up
  // ends. That gap is the state this test needs.
  for (int i = 0; i < 100 && !tracker; ++i) {
    Frames(1);
    tracker = t->gameObject()->GetComponent<kit::TolvaneSessionTracker>();
  }
  ASSERT_NE(tracker, nullptr);
  EXPECT_FALSE(Tolvane::Initialized());
  engine->SetApplicationFocus(false);
  // The mark holds the time at which focus was lost, and 0 means not paused, so it has to be above
  // 0 here.
  EXPECT_GT(tracker->pausedOnTime, 0);
  engine->SetApplicationFocus(true);
  EXPECT_EQ(tracker->pausedOnTime, 0);
}

TEST_F(KitTest, LifecycleDisposesEveryObjectLogsEachFailureAndEmptiesItsList) {
  struct D : kit::IDisposable {
    D(std::vector<int>& order, int id, bool fail) : order(order), id(id), fail(fail) {}
    std::vector<int>& order;
    int id;
    bool fail;
    void Dispose() override {
      order.push_back(id);
      if (fail) throw std::runtime_error("disposal " + std::to_string(id) + " failed");
    }
  };
  std::vector<int> order;
  kit::LifecycleManager m;
  // Objects 1 and 2 both throw, so reaching 3 shows that disposal carries on after repeated
  // failures, in the order of adding.
  for (int i = 0; i < 4; ++i) m.AddDisposable(std::make_shared<D>(order, i, i == 1 || i == 2));
  EXPECT_NO_THROW(m.Dispose());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(m.count(), 0u);
  EXPECT_TRUE(Logged(LogLevel::Error, "disposal 1 failed"));
  EXPECT_TRUE(Logged(LogLevel::Error, "disposal 2 failed"));
  // The list was emptied by the first call, so a second one disposes nothing and the order still
  // has four entries.
  m.Dispose();
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(KitTest, DestroyingTheKitObjectDisposesTheRegisteredObjects) {
  struct D : kit::IDisposable {
    int* n;
    explicit D(int* n) : n(n) {}
    void Dispose() override { ++*n; }
  };
  int disposed = 0;
  Tolvane* t = StartKit();
  Tolvane::LifecycleManager().AddDisposable(std::make_shared<D>(&disposed));
  // A frame is run after Destroy before the count is read, and the count of exactly 1 also rules
  // out a second disposal.
  engine->Destroy(t->gameObject());
  Frames(1);
  EXPECT_EQ(disposed, 1);
}

}  // namespace
}  // namespace kittest
