/*
 * Exercises the kit's saved session data, its main-thread dispatcher and its logger. The data
 * tests plant a configuration with KeepRemoteConfig, then either apply the copied file to a
 * Pellory by hand or start the kit and read through Tolvane. Session facts live in PlayerPrefs,
 * which every DataService built on that store shares. Dispatcher tests queue work first and
 * advance Frames afterwards, because queued actions run only in a frame's drain. Logger tests read
 * the fixture's captured log or attach outputs of their own to a separate LoggerService.
 */
#include <atomic>
#include <thread>

#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using eng::LogLevel;
using kit::Tolvane;

// --- data ------------------------------------------------------------------------

TEST_F(KitTest, FirstStartStoresTheFactsAndTheSecondCountsOn) {
  {
    // With no file applied, this Pellory has an empty version, and that empty string is what the
    // first start must store. The inner scope ends the first service before the store is read
    // again.
    kit::Pellory none;
    kit::DataService first(none, eng::PlayerPrefs::store());
    EXPECT_TRUE(first.IsFirstGameStart());
    EXPECT_EQ(first.SessionSerialNumber(), 1);
    EXPECT_EQ(first.InitialConfigVersion(), "");
  }
  // The facts were saved at once: a fresh store reads them from the file.
  eng::PlayerPrefs::Reset();
  // The stored version is an empty string, so its value alone could not be told from a missing
  // key. HasKey and the fallback "x" show that it really was written.
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("game.initial_version"));
  EXPECT_EQ(eng::PlayerPrefs::GetString("game.initial_version", "x"), "");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("game.session_number"), 1);
  KeepRemoteConfig(R"({"version": "9", "game_config": {}})");
  kit::Pellory now;
  now.ApplyConfigFile(CopyFile().string());
  kit::DataService second(now, eng::PlayerPrefs::store());
  EXPECT_FALSE(second.IsFirstGameStart());
  EXPECT_EQ(second.SessionSerialNumber(), 2);
  // The initial version stays empty although version 9 is now applied: an empty stored value
  // counts as recorded and must not be filled in by a later start.
  EXPECT_EQ(second.InitialConfigVersion(), "");
  EXPECT_EQ(second.CurrentConfigVersion(), "9");
  // Generating moves the current number as well, here from 2 to 3, so the getter agrees with the
  // returned value afterwards.
  EXPECT_EQ(second.GenerateNextSessionSerialNumber(), 3);
  EXPECT_EQ(second.SessionSerialNumber(), 3);
}

TEST_F(KitTest, SessionNumberStopsAtTheLargestInt) {
  // One more session would overflow a signed int, so the count has to hold at this value both in
  // the service and in the store.
  eng::PlayerPrefs::SetInt("game.session_number", 2147483647);
  kit::Pellory none;
  kit::DataService data(none, eng::PlayerPrefs::store());
  EXPECT_EQ(data.SessionSerialNumber(), 2147483647);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("game.session_number"), 2147483647);
}

TEST_F(KitTest, EmptyGameConfigGivesEveryDefaultAndCustomConfigsAreKept) {
  KeepRemoteConfig(R"({"version": "3", "game_config": {}})");
  StartKit();
  kit::IDataService& data = Tolvane::Data();
  // The section is present but empty, so these values come from the fields' own defaults. Changing
  // a default changes what a game with a sparse configuration gets.
  EXPECT_EQ(data.AdConfig().skipAfterAppStart, 30);
  EXPECT_EQ(data.AdConfig().skipAfterAnyInterstitial, 35);
  EXPECT_EQ(data.AdConfig().skipAfterAnyRewarded, 45);
  EXPECT_TRUE(data.AdConfig().adSlots.bannerEnabled);
  EXPECT_TRUE(data.CmpConfig().enabled);
  EXPECT_FALSE(data.CmpConfig().enabledForEmptyIdfa);
  EXPECT_EQ(data.SessionTracking().minimalGapBetweenSessions, 120);
  EXPECT_FALSE(data.AnrWatchdogConfig().enabled);
  EXPECT_EQ(data.AnrWatchdogConfig().timeout, 9999);
  EXPECT_TRUE(data.CpaEvents().empty());
  EXPECT_TRUE(data.IapProducts().empty());
  EXPECT_EQ(data.GameConfig().exceptionTracking.logLevels, (std::vector<int32_t>{0, 1, 4}));
  const kit::RemoteGameConfig* a = data.GetCustomConfig<kit::RemoteGameConfig>();
  ASSERT_NE(a, nullptr);
  // The same address on the second request shows that the parsed object is kept, not built anew
  // for each call.
  EXPECT_EQ(data.GetCustomConfig<kit::RemoteGameConfig>(), a);
}

TEST_F(KitTest, TheKeptConfigurationSaysWhetherThisIsADebugDevice) {
  struct Case {
    const char* config;
    bool debug;
  };
  // Only the JSON boolean true marks a debug device. The string "yes" and a missing key both give
  // false, and neither may make the file fail.
  const Case cases[] = {{R"({"version": "1", "debug": true, "game_config": {}})", true},
                        {R"({"version": "1", "debug": false})", false},
                        {R"({"version": "1", "debug": "yes"})", false},
                        {R"({"version": "1"})", false}};
  for (const Case& c : cases) {
    KeepRemoteConfig(c.config);
    // A new object for each row keeps the true of the first row from carrying over into the
    // others.
    kit::Pellory p;
    p.ApplyConfigFile(CopyFile().string());
    EXPECT_EQ(p.debugDevice, c.debug) << c.config;
  }
  KeepRemoteConfig(R"({"debug": true})");
  StartKit();
  EXPECT_TRUE(Tolvane::IsDebugDevice());
}

TEST_F(KitTest, SectionsReadOnlyTheKeysTheyKnow) {
  kit::RemoteGameConfig c;
  // Each section here is incomplete, and balanceOptions is a key the record does not have. Reading
  // must succeed, change only the given fields and leave the rest at their defaults.
  ASSERT_TRUE(eng::json::Read(
      R"({"adConfig": {"adSlots": {"bannerEnabled": false}}, "exceptionTracking": {"enabled": true},
          "iapProducts": [{"key": "pack", "type": "consumable", "storeKey": "s", "adjustToken": "t", "price": "1"}],
          "balanceOptions": 4})",
      c));
  EXPECT_FALSE(c.adConfig.adSlots.bannerEnabled);
  EXPECT_TRUE(c.adConfig.adSlots.interEnabled);
  EXPECT_TRUE(c.adConfig.adSlots.rewardEnabled);
  EXPECT_TRUE(c.exceptionTracking.enabled);
  EXPECT_EQ(c.exceptionTracking.timeout, 0);
  EXPECT_EQ(c.exceptionTracking.logLevels, (std::vector<int32_t>{0, 1, 4}));
  ASSERT_EQ(c.iapProducts.size(), 1u);
  EXPECT_EQ(c.iapProducts[0].ToString(), "IAP Product (pack consumable s t 1)");
}

// --- the dispatcher -------------------------------------------------------------

TEST_F(KitTest, WorkerThreadsActionRunsAtTheNextFramesDrainNotBefore) {
  kit::IThreadingService& threading = Tolvane::Threading();
  std::atomic<int> ran{0};
  // Joining the worker before the check means the action is already queued, so a count of 0 shows
  // that it waits for the drain and not that the thread was late.
  std::thread worker([&] { threading.ExecuteOnMainThread([&] { ++ran; }, 0); });
  worker.join();
  EXPECT_EQ(ran, 0);
  Frames(1);
  EXPECT_EQ(ran, 1);
  Frames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(KitTest, DelayedActionCountsRealTimeWhileTheGameIsPaused) {
  kit::IThreadingService& threading = Tolvane::Threading();
  // Scaled time stands still at 0, so a delay counted in it would never run out.
  engine->time().timeScale = 0;
  double ranAt = -1;
  threading.ExecuteOnMainThread([&] { ranAt = engine->time().unscaledTime; }, 2);
  Frames(1);
  const double started = engine->time().unscaledTime;
  // At 60 frames a second, 110 frames are about 1.83 s and the action is still waiting; 20 more
  // make about 2.17 s, past the 2 s delay.
  Frames(110);
  EXPECT_LT(ranAt, 0);
  Frames(20);
  EXPECT_NEAR(ranAt - started, 2.0, 0.05);
}

TEST_F(KitTest, FailingActionsFaultTheirResultAndTheQueueRunsOn) {
  kit::IThreadingService& threading = Tolvane::Threading();
  // The asynchronous form keeps the exception in the future, so it does not end the drain and both
  // later actions still run in this frame.
  std::shared_future<bool> bad = threading.ExecuteOnMainThreadAsync([] { throw std::runtime_error("boom"); });
  int after = 0;
  threading.ExecuteOnMainThread([&] { ++after; });
  std::shared_future<bool> good = threading.ExecuteOnMainThreadAsync([&] { ++after; });
  Frames(1);
  // Readiness is asserted with a zero wait first, because get() on an unfinished future would
  // block the very thread that advances the frames.
  ASSERT_EQ(bad.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_THROW(bad.get(), std::runtime_error);
  EXPECT_EQ(after, 2);
  EXPECT_TRUE(good.get());
  // A plain action that fails ends this frame's drain; the rest run next frame.
  threading.ExecuteOnMainThread([] { throw std::runtime_error("plain failure"); });
  threading.ExecuteOnMainThread([&] { ++after; });
  Frames(1);
  EXPECT_EQ(after, 2);
  EXPECT_TRUE(Logged(LogLevel::Error, "plain failure"));
  Frames(1);
  EXPECT_EQ(after, 3);
}

TEST_F(KitTest, ActionsQueuedDuringTheDrainRunInTheSameFrame) {
  kit::IThreadingService& threading = Tolvane::Threading();
  std::vector<int> order;
  // The nested action joins the back of the queue, behind the one that adds 2, yet still runs
  // before the frame ends.
  threading.ExecuteOnMainThread([&] {
    order.push_back(1);
    threading.ExecuteOnMainThread([&] { order.push_back(3); });
  });
  threading.ExecuteOnMainThread([&] { order.push_back(2); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(KitTest, AResetKitRunsNothingItsServicesQueuedOrDelayed) {
  // An SDK answer posted from its thread just before a reset would otherwise
  // run against the services the reset replaced.
  kit::IThreadingService& threading = Tolvane::Threading();
  int ran = 0;
  std::thread worker([&] { threading.ExecuteOnMainThread([&] { ++ran; }, 0); });
  worker.join();
  threading.ExecuteOnMainThread([&] { ++ran; }, 0.5f);
  Frames(1);  // the delayed one is waiting now
  EXPECT_EQ(ran, 1);
  // Two actions are now pending, one delayed and one queued for the next drain. The reset must
  // drop both, and the 60 frames after it outlast the 0.5 s delay.
  threading.ExecuteOnMainThread([&] { ++ran; }, 0);
  Tolvane::Reset();
  Frames(60);
  EXPECT_EQ(ran, 1);
}

// --- the logger ------------------------------------------------------------------

TEST_F(KitTest, AfterStartUpOnlyErrorsReachTheConsole) {
  StartKit();
  log.Clear();
  Tolvane::Logger().Log("IAP", "plain");
  Tolvane::Logger().LogWarning("IAP", "warned");
  EXPECT_TRUE(log.lines().empty());
  // The exception's text follows the message after a space. Without an exception that space
  // remains, hence the trailing blank expected in the last line.
  const std::runtime_error e("store unavailable");
  Tolvane::Logger().LogError("IAP", "IAP.Initialize failure", &e);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].second, "[IAP] IAP.Initialize failure store unavailable");
  Tolvane::Logger().LogError("IAP", "no failure");
  EXPECT_EQ(log.lines()[1].second, "[IAP] no failure ");
}

TEST_F(KitTest, LateOutputGetsTheLatestKeysAndAFailingOutputStopsNoOther) {
  struct Recording : kit::ILoggerOutput {
    std::vector<std::string> lines;
    std::map<std::string, std::string> keys;
    bool fail = false;
    void Log(const std::string& m) override {
      if (fail) throw std::runtime_error("output down");
      lines.push_back(m);
    }
    void LogWarning(const std::string& m) override { lines.push_back(m); }
    void LogError(const std::string& m, const std::exception*) override { lines.push_back(m); }
    void SetCustomKey(const std::string& k, const std::string& v) override { keys[k] = v; }
  };
  kit::LoggerService logger(std::make_shared<kit::ConsoleLoggerOutput>());
  // The key is set twice so that an output added later can show it receives only the latest value.
  logger.SetCustomKey("Platform", "first");
  logger.SetCustomKey("Platform", "android");
  logger.SetCustomKey("Tolvane", "1.3.14-rc6");
  auto broken = std::make_shared<Recording>();
  broken->fail = true;
  auto late = std::make_shared<Recording>();
  // The failing output is added ahead of the recording one, so an exception that escaped the
  // logger's loop would cost the second output its line.
  logger.AddOutput(broken);
  logger.AddOutput(late);
  EXPECT_EQ(late->keys, (std::map<std::string, std::string>{{"Platform", "android"}, {"Tolvane", "1.3.14-rc6"}}));
  EXPECT_NO_THROW(logger.Log("Tolvane", "hello"));
  EXPECT_EQ(late->lines, std::vector<std::string>{"[Tolvane] hello"});
}

TEST_F(KitTest, LinesFromManyThreadsArriveWhole) {
  struct Counting : kit::ILoggerOutput {
    // A plain int is enough only if the logger lets one thread at a time into an output. Unguarded
    // calls could lose increments and miss the total of 4 x 500 = 2000.
    int n = 0;
    void Log(const std::string&) override { ++n; }
    void LogWarning(const std::string&) override {}
    void LogError(const std::string&, const std::exception*) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
  };
  auto counting = std::make_shared<Counting>();
  kit::LoggerService logger(counting);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) logger.Log("T", "line");
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counting->n, 2000);
}

}  // namespace
}  // namespace kittest
