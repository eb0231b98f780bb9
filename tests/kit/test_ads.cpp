#include <thread>

#include "engine/services/Device.h"
#include "kit/Ads/AdLoadWatchdog.h"
#include "kit/Ads/AdsServiceInitializer.h"
#include "kit/Analytics/FirebaseEventBuilder.h"
#include "tests/kit/AdsFixture.h"

namespace kittest {
namespace {

using eng::LogLevel;
using kit::Tolvane;

// An inner advert service that answers every show with a scripted result.
struct FakeAds : kit::IAdsService {
  // Show and hide calls are written here in order, with the placement id after the name. Readiness
  // questions leave no entry, so a test can ask them without disturbing a comparison of this list.
  std::vector<std::string> calls;
  // One flag answers for both formats and for both interstitial questions. A difference between
  // ready and ready for show must therefore come from the wrapper around this fake.
  bool ready = true;
  bool result = true;
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowMrec() override { calls.push_back("ShowMrec"); }
  void HideMrec() override { calls.push_back("HideMrec"); }
  // The answer is given inside the call, before it returns, so a test can read it without stepping
  // a frame. The callback is tested first because a show may come without one.
  void ShowInterstitial(const std::string& id, kit::AdCallback a, std::optional<kit::LevelContext>) override {
    calls.push_back("ShowInterstitial " + id);
    if (a) a(result);
  }
  void ShowInterstitialForced(const std::string& id, kit::AdCallback a, std::optional<kit::LevelContext>) override {
    calls.push_back("ShowInterstitialForced " + id);
    if (a) a(result);
  }
  bool IsInterstitialReady() override { return ready; }
  bool IsInterstitialReadyForShow() override { return ready; }
  void ShowRewardedAd(const std::string& id, kit::AdCallback a, std::optional<kit::LevelContext>) override {
    calls.push_back("ShowRewardedAd " + id);
    if (a) a(result);
  }
  bool IsRewardedAdReady() override { return ready; }
  bool IsReady() override { return true; }
};

// The addresses belong to the running kit, so the bundle is taken after StartAll and used within
// that same run. Units built by hand then write to the same log and read the same configuration as
// the rest of the kit.
kit::TolvaneBaseServices Services() {
  kit::TolvaneBaseServices s;
  s.Logger = &Tolvane::Logger();
  s.Data = &Tolvane::Data();
  s.Analytics = &Tolvane::Analytics();
  s.Ads = Tolvane::Ads();
  s.Threading = &Tolvane::Threading();
  return s;
}

class AdsServiceTest : public AdsTest {
 protected:
  // Moves the engine's real time to `t` seconds since start in one frame.
  void At(double t) {
    // The frame is as long as the distance still to go: with the clock at 20, At(40) runs one
    // frame of 20 seconds.
    const double now = engine->time().realtimeSinceStartup;
    // Time cannot run backwards, so the times in a table must rise. A failed assertion here leaves
    // At alone; the calling test carries on with the clock unmoved.
    ASSERT_GT(t, now);
    Frames(1, static_cast<float>(t - now));
  }
  // A whole new run on the same data folder.
  void Restart() {
    kit::ResetSdks();
    // The old engine is destroyed before the new one is built below. Assignment alone would
    // construct the second engine while the first was still alive.
    engine.reset();
    Tolvane::Reset();
    // This drops what SetSettings stored, so a test that wants special SDK behaviour in the second
    // run must set it after Restart and before StartAll.
    kit::standin::ResetSettings();
    // Stored values have to outlive this call: the test of adverts switched off expects its flag
    // to count in the next run.
    eng::PlayerPrefs::Reset();
    engine = std::make_unique<eng::Engine>();
    // Both records start empty and recording is set up again for the new kit, so what a test reads
    // afterwards belongs to the new run.
    events->clear();
    log.Clear();
    RecordAll();
  }
};

// --- the gaps ------------------------------------------------------------------------------------

TEST_F(AdsServiceTest, InterstitialGapsRefuseAndAllowWithTheirExactLines) {
  StartAll();
  auto inner = std::make_shared<FakeAds>();
  // The limiter wraps the fake directly, without the facade between them. One entry in the fake's
  // list means the request got through, and none means the limiter answered it.
  kit::RateLimitedAdsService ads(inner, Services());
  enum Op { Inter, Forced, Rewarded };
  struct Step {
    double at;
    Op op;
    bool innerResult;
    bool answer;
    std::string line;  // the refusal's line; empty: passed to the inner service
  };
  // All rows share one limiter, so each depends on those before it. At 66 the interstitial of 46
  // is 20 seconds old, under 35, and the request is refused; half a second later the forced show
  // passes all the same. At 150 the reward of 102 is 48 seconds old and passes 45. Had the
  // unrewarded advert of 145 counted, that gap would be 5; had the false answer of 150 counted,
  // the request at 160 would be refused at 10.
  const std::vector<Step> steps = {
      {20, Inter, true, false, "Interstitial rate-limited | skipAfterAppStart: 30 | Seconds since start: 20.00"},
      // Nothing was ever rewarded, yet the gap after a reward counts from the start.
      {40, Inter, true, false,
       "Interstitial rate-limited | skipAfterAnyRewarded: 45 | Seconds since reward: 40.00 | Seconds since start: "
       "40.00 | Last rewarded at: 0.00"},
      {46, Inter, true, true, ""},
      {66, Inter, true, false,
       "Interstitial rate-limited | skipAfterAnyInterstitial: 35 | Seconds since inter: 20.00 | Seconds since "
       "start: 66.00 | Last inter at: 46.00"},
      {66.5, Forced, true, true, ""},
      {102, Rewarded, true, true, ""},
      {140, Inter, true, false,
       "Interstitial rate-limited | skipAfterAnyRewarded: 45 | Seconds since reward: 38.00 | Seconds since start: "
       "140.00 | Last rewarded at: 102.00"},
      // A rewarded advert closed without its reward does not move the time.
      {145, Rewarded, false, false, ""},
      {150, Inter, false, false, ""},  // shown to the inner service, which answers false
      {160, Inter, true, true, ""},    // the false answer left the last time as it was
  };
  for (const Step& s : steps) {
    At(s.at);
    log.Clear();
    inner->calls.clear();
    inner->result = s.innerResult;
    // An optional keeps "no answer" apart from "answered false", which a plain bool would mix up.
    std::optional<bool> heard;
    auto cb = [&](bool r) { heard = r; };
    if (s.op == Inter) ads.ShowInterstitial("inter_on_timer", cb, std::nullopt);
    if (s.op == Forced) ads.ShowInterstitialForced("inter_on_timer", cb, std::nullopt);
    if (s.op == Rewarded) ads.ShowRewardedAd("ad_rewarded_coins", cb, std::nullopt);
    // This asks whether an answer came, not whether it was true. No frame is run in between, so a
    // refusal has to answer inside the call just as the fake does.
    ASSERT_TRUE(heard) << s.at;
    EXPECT_EQ(*heard, s.answer) << s.at;
    if (s.line.empty()) {
      EXPECT_EQ(inner->calls.size(), 1u) << s.at;
      EXPECT_EQ(log.Count(LogLevel::Info), 0) << s.at;
    } else {
      EXPECT_TRUE(inner->calls.empty()) << s.at;
      EXPECT_TRUE(Logged(LogLevel::Info, "[AdsService] " + s.line)) << s.at << " " << (log.lines().empty() ? "" : log.lines().back().second);
    }
  }
  // Ready is the inner service's answer; ready for show adds the gap.
  EXPECT_TRUE(ads.IsInterstitialReady());
  // The clock still stands at 160, where the last interstitial was shown. The gap is 0 seconds, so
  // the limiter says no although the fake says yes.
  EXPECT_FALSE(ads.IsInterstitialReadyForShow());
  // Absent callbacks and contexts are accepted everywhere.
  EXPECT_NO_THROW(ads.ShowInterstitial("x", nullptr, std::nullopt));
  // The interstitial before this one falls inside the gap and takes the refusal path. The rewarded
  // request is not held by that gap, so an empty callback is tried on the passing path too.
  EXPECT_NO_THROW(ads.ShowRewardedAd("x", nullptr, std::nullopt));
}

TEST_F(AdsServiceTest, TheFacadeReplaysBannerThenMrecRequestedBeforeTheReadyServiceAndNothingElse) {
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> replayed;
  };
  // What is kept is the wish at the moment of replacement, not the history of calls. A hide
  // cancels the earlier show and is not replayed itself, and the banner comes first even where the
  // mrec was asked for first.
  const std::vector<Case> cases = {
      {{"banner"}, {"ShowBanner"}},
      {{"mrec", "banner"}, {"ShowBanner", "ShowMrec"}},
      {{"banner", "hideBanner"}, {}},
      {{"mrec", "hideMrec", "banner"}, {"ShowBanner"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    kit::AdsService facade;
    for (const auto& r : c.before) {
      if (r == "banner") facade.ShowBanner();
      if (r == "hideBanner") facade.HideBanner();
      if (r == "mrec") facade.ShowMrec();
      if (r == "hideMrec") facade.HideMrec();
    }
    EXPECT_FALSE(facade.IsReady());
    EXPECT_FALSE(facade.IsInitialized());
    auto ready = std::make_shared<FakeAds>();
    // The replay happens inside ReplaceService, so the list can be compared straight away without
    // a frame.
    facade.ReplaceService(ready);
    EXPECT_EQ(ready->calls, c.replayed);
    EXPECT_TRUE(facade.IsReady());
    EXPECT_TRUE(facade.IsInitialized());
  }
  // Switching off hides both on the service in place; banners asked while off
  // are not shown after switching back on.
  kit::AdsService facade;
  auto first = std::make_shared<FakeAds>();
  facade.ReplaceService(first);
  facade.DisableAdsService();
  EXPECT_EQ(first->calls, (std::vector<std::string>{"HideBanner", "HideMrec"}));
  EXPECT_TRUE(facade.IsReady());  // off counts as ready
  facade.ShowBanner();
  auto refused = std::make_shared<FakeAds>();
  facade.ReplaceService(refused);  // a start-up ending while off changes nothing
  // A failed cast gives null, so this checks that the service in place is not the fake just
  // offered.
  EXPECT_FALSE(dynamic_cast<FakeAds*>(facade.Current().get()));
  facade.EnableAdsService();
  auto second = std::make_shared<FakeAds>();
  facade.ReplaceService(second);
  // The banner asked for while adverts were off was dropped rather than kept as a wish. Otherwise
  // this list would hold ShowBanner.
  EXPECT_TRUE(second->calls.empty());
}

TEST_F(AdsServiceTest, AdvertsSwitchedOffStayOffAfterARestartAndNoSdkStarts) {
  StartAll();
  ASSERT_TRUE(ReadyService());
  Tolvane::DisableAds();
  // The switch has to reach the mediation SDK through the whole chain, once for each of the two
  // on-screen formats.
  EXPECT_EQ(Calls(kit::Sdks().max->recorder, "HideBanner").size(), 1u);
  EXPECT_EQ(Calls(kit::Sdks().max->recorder, "HideMRec").size(), 1u);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("TolvaneAdsDisabled"), 0 + 1);

  Restart();
  StartAll();
  EXPECT_TRUE(Tolvane::IsAdsDisabled());
  EXPECT_TRUE(dynamic_cast<kit::DisabledAdsService*>(Tolvane::Ads()->Current().get()));
  std::optional<bool> heard;
  Tolvane::Ads()->ShowRewardedAd("ad_rewarded_coins", [&](bool r) { heard = r; }, std::nullopt);
  // An empty optional does not equal false, so this one comparison proves both that the callback
  // ran and that it heard false. The same form is used in the tests below.
  EXPECT_EQ(heard, false);
  EXPECT_TRUE(Tolvane::Ads()->IsReady());
  // ResetSdks in Restart cleared the first run's calls, among them the two hides. An empty
  // recorder therefore speaks for the second run alone.
  EXPECT_TRUE(kit::Sdks().max->recorder.calls().empty());
  EXPECT_TRUE(kit::Sdks().ump->recorder.calls().empty());
}

TEST_F(AdsServiceTest, SwitchingAdvertsBackOnBuildsOneChainThatAloneAnswersTheSdk) {
  StartAll();
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  // Taken while one chain is listening. If the chain that was switched off stayed subscribed, the
  // count after switching back on would be higher than this.
  const std::size_t subscribers = max.interstitial.loaded.count();
  Tolvane::DisableAds();
  Tolvane::EnableAds();
  // Switching on does not bring the adverts back at once. A service that does nothing holds the
  // place until the new chain is ready, which the loop below waits for.
  EXPECT_TRUE(dynamic_cast<kit::NoopAdsService*>(Tolvane::Ads()->Current().get()));
  for (int i = 0; i < 50 && !ReadyService(); ++i) Settle(1);
  ASSERT_TRUE(ReadyService());
  Settle(4);
  EXPECT_EQ(max.interstitial.loaded.count(), subscribers);
  // One load reaches one listener and one loader.
  events->clear();
  // The event is raised on the SDK's own thread, as its real answers are, and needs the following
  // Settle to reach the main thread. A leftover listener would write "load inter" twice.
  max.worker.Post([&] { max.interstitial.loaded.Raise("standin-interstitial", kit::AdInfo{}); });
  Settle(3);
  EXPECT_EQ(Events("load inter"), std::vector<std::string>{"load inter"});
}

// --- the loaders ------------------------------------------------------------------------------------

TEST_F(AdsServiceTest, FailedLoadsRetryAfterADoublingDelayCappedAt32sAndASuccessResetsIt) {
  // Set before the start because the first load happens during it, and that first load has to fail
  // for the series to begin at 2 seconds.
  kit::standin::SetSettings("MaxSdk", {{"interstitialFill", false}});
  StartAll();
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  std::vector<double> loadTimes;
  auto track = [&] {
    // One time is added for each load not yet seen, so the list stays as long as the recorder's
    // count. Loads found in the same pass share that pass's time.
    for (std::size_t n = Calls(max.recorder, "LoadInterstitial").size(); loadTimes.size() < n;)
      loadTimes.push_back(engine->time().realtimeSinceStartup);
  };
  track();
  // The seven waits add up to 126 seconds (2 + 4 + 8 + 16 + 32 + 32 + 32), so the loop needs far
  // more room than that. The bound ends the test if the retries stop coming.
  for (int i = 0; i < 800 && loadTimes.size() < 8; ++i) {
    Settle(1, 0.25f);
    track();
  }
  ASSERT_GE(loadTimes.size(), 8u);
  // Eight load times give seven gaps. The delay doubles from 2, and where it would become 64 it is
  // held at 32.
  const double expected[] = {2, 4, 8, 16, 32, 32, 32};
  for (int k = 0; k < 7; ++k) {
    const double gap = loadTimes[k + 1] - loadTimes[k];
    // A retry must not come early, so the lower bound is exact. The upper one leaves 1.5 seconds
    // for the frame length and for the failure to travel back from the SDK's thread.
    EXPECT_GE(gap, expected[k]) << k;
    EXPECT_LT(gap, expected[k] + 1.5) << k;
  }
  std::vector<std::string> delays;
  // The text after the last space is taken, so a line ending in "in 2.00s" yields "2.00s". This
  // checks the announced delays apart from the measured ones.
  for (const auto& [level, line] : log.lines())
    if (level == LogLevel::Warning && line.find("Calling InvokeInterstitialReload in") != std::string::npos)
      delays.push_back(line.substr(line.rfind(' ') + 1));
  ASSERT_GE(delays.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(delays.begin(), delays.begin() + 7),
            (std::vector<std::string>{"2.00s", "4.00s", "8.00s", "16.00s", "32.00s", "32.00s", "32.00s"}));
  EXPECT_TRUE(Logged(LogLevel::Warning, "[AdsService] Ad load failed. Calling InvokeInterstitialReload in 2.00s"));

  // A success resets the count: the next failure waits 2 s again.
  kit::standin::SetSettings("MaxSdk", {{"interstitialFill", true}});
  // The retry already scheduled still has to run out, up to 32 seconds, before a load can succeed.
  for (int i = 0; i < 200 && !max.IsInterstitialReady("standin-interstitial"); ++i) Settle(1, 0.5f);
  ASSERT_TRUE(max.IsInterstitialReady("standin-interstitial"));
  // Fill is switched off again while one advert is ready: the show succeeds and the load after it
  // fails. The log is cleared too, or the 2.00s line from the start of the test would satisfy the
  // check.
  kit::standin::SetSettings("MaxSdk", {{"interstitialFill", false}});
  log.Clear();
  Tolvane::Ads()->ShowInterstitialForced("inter_on_timer", nullptr, std::nullopt);
  Settle(4);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Calling InvokeInterstitialReload in 2.00s"));
  EXPECT_FALSE(Logged(LogLevel::Warning, "Calling InvokeInterstitialReload in 4.00s"));
}

TEST_F(AdsServiceTest, ShowsWriteTheirFunnelAndAnswerOnTheMainThread) {
  StartAll();
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  for (int i = 0; i < 20 && !(max.IsInterstitialReady("standin-interstitial") &&
                              max.IsRewardedAdReady("standin-rewarded"));
       ++i)
    Settle(1);
  const std::thread::id mainThread = std::this_thread::get_id();
  struct Case {
    std::string name;
    eng::json::Json settings;
    bool rewarded;
    bool answer;
    std::vector<std::string> funnel;
  };
  // A slot switched off stops the request after its potential event. A rewarded advert closed
  // early still has its start and shown events, but the shown one says false and the reward event
  // is absent.
  const std::vector<Case> cases = {
      {"interstitial shown", eng::json::Json::object(), false, true,
       {"potential inter p", "start inter p standin-interstitial", "shown inter p true"}},
      {"interstitial slot off", {{"adConfig", {{"adSlots", {{"interEnabled", false}}}}}}, false, false,
       {"potential inter p"}},
      {"rewarded earned", eng::json::Json::object(), true, true,
       {"start reward p standin-rewarded", "reward p", "shown reward p true"}},
      {"rewarded closed early", eng::json::Json::object(), true, false,
       {"start reward p standin-rewarded", "shown reward p false"}},
  };
  for (const Case& c : cases) {
    // The remote configuration is read at every question.
    ApplyConfig(c.settings);
    // The expected answer doubles as the SDK's setting, so a rewarded advert pays out exactly
    // where the row expects true.
    kit::standin::SetSettings("MaxSdk", {{"rewardEarned", c.answer}});
    // The case before may have used up an advert, so both formats must be loaded again. The events
    // are cleared after this wait to keep the reload out of the funnel.
    for (int i = 0; i < 20 && !(max.IsInterstitialReady("standin-interstitial") &&
                                max.IsRewardedAdReady("standin-rewarded"));
         ++i)
      Settle(1);
    events->clear();
    std::optional<bool> heard;
    std::thread::id on;
    // The thread is noted inside the callback because the SDK answers on another one. The service
    // has to bring the answer to the main thread before the game hears it.
    auto cb = [&](bool r) {
      heard = r;
      on = std::this_thread::get_id();
    };
    if (c.rewarded)
      Tolvane::Ads()->ShowRewardedAd("p", cb, std::nullopt);
    else
      Tolvane::Ads()->ShowInterstitialForced("p", cb, std::nullopt);
    Settle(4);
    ASSERT_TRUE(heard) << c.name;
    EXPECT_EQ(*heard, c.answer) << c.name;
    EXPECT_EQ(on, mainThread) << c.name;
    std::vector<std::string> funnel;
    // A text is kept if it begins with one of these words. Load and revenue events are left out,
    // since they can arrive at any time between the funnel's steps.
    for (const auto& e : *events)
      if (e.rfind("potential", 0) == 0 || e.rfind("start", 0) == 0 || e.rfind("shown", 0) == 0 ||
          e.rfind("reward", 0) == 0 || e.rfind("nofill", 0) == 0)
        funnel.push_back(e);
    EXPECT_EQ(funnel, c.funnel) << c.name;
  }
  EXPECT_TRUE(Logged(LogLevel::Info, "[AdsService] Interstitial disabled [p]"));
}

TEST_F(AdsServiceTest, NothingLoadedIsANoFillAndACallbackThatThrowsDisturbsNothing) {
  kit::standin::SetSettings("MaxSdk", {{"interstitialFill", false}, {"rewardedFill", false}});
  StartAll();
  Settle(2);
  events->clear();
  std::optional<bool> heard;
  Tolvane::Ads()->ShowInterstitialForced("inter_on_timer", [&](bool r) { heard = r; }, std::nullopt);
  EXPECT_EQ(heard, false);  // at once
  // With nothing loaded the service answers during the call, so the callback throws while
  // ShowRewardedAd is still running. The exception must stop there and not reach the game.
  EXPECT_NO_THROW(Tolvane::Ads()->ShowRewardedAd(
      "ad_rewarded_coins", [](bool) { throw std::runtime_error("the game's reward broke"); }, std::nullopt));
  Settle(2);
  EXPECT_EQ(Events("nofill"), (std::vector<std::string>{"nofill inter inter_on_timer", "nofill reward ad_rewarded_coins"}));
  // Rewarded requests have no potential event; interstitials always do.
  EXPECT_EQ(Events("potential"), std::vector<std::string>{"potential inter inter_on_timer"});
  EXPECT_TRUE(Logged(LogLevel::Info, "[AdsService] Interstitial not ready [inter_on_timer]"));
  // Cleared so that the false heard earlier cannot pass for a new answer. The next request must
  // still be answered after a callback has thrown.
  heard.reset();
  Tolvane::Ads()->ShowRewardedAd("ad_rewarded_coins", [&](bool r) { heard = r; }, std::nullopt);
  EXPECT_EQ(heard, false);
}

TEST_F(AdsServiceTest, AnInterstitialThatFailsToDisplayAnswersFalseAndIsNoLongerOnScreen) {
  StartAll();
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  for (int i = 0; i < 20 && !max.IsInterstitialReady("standin-interstitial"); ++i) Settle(1);
  // Switched on after the advert is ready, so the request passes the readiness check and fails at
  // display, not as a no-fill.
  kit::standin::SetSettings("MaxSdk", {{"displayFails", true}});
  const std::size_t loads = Calls(max.recorder, "LoadInterstitial").size();
  std::optional<bool> heard;
  Tolvane::Ads()->ShowInterstitialForced("inter_on_timer", [&](bool r) { heard = r; }, std::nullopt);
  // The optional is still empty here: the request was accepted, and its outcome depends on the
  // SDK's thread.
  EXPECT_FALSE(heard);  // not before the SDK answers
  Settle(3);
  EXPECT_EQ(heard, false);
  EXPECT_GT(Calls(max.recorder, "LoadInterstitial").size(), loads);  // reloaded
  EXPECT_TRUE(Events("shown").empty());
}

// --- the callback listener and the quality guard ----------------------------------------------------

TEST_F(AdsServiceTest, FirstLoadsAreReportedOncePerFormatAndNonPositiveRevenueIsDropped) {
  StartAll();
  Settle(4);
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  events->clear();
  kit::AdInfo info;
  max.worker.Post([&] {
    max.interstitial.loaded.Raise("u", info);
    max.interstitial.loaded.Raise("u", info);
    // A default AdInfo has a revenue of 0, which is dropped with a warning. The 0.0001 after it
    // goes through, so the limit is zero itself and not some smallest sum.
    max.rewarded.revenuePaid.Raise("u", kit::AdInfo{});
    kit::AdInfo tiny;
    tiny.revenue = 0.0001;
    max.rewarded.revenuePaid.Raise("u", tiny);
  });
  Settle(3);
  // The start-up's own loads came first: one first load per format, ever.
  EXPECT_TRUE(Events("first_load").empty());
  EXPECT_EQ(Events("load inter"), (std::vector<std::string>{"load inter", "load inter"}));
  EXPECT_EQ(Events("revenue"), std::vector<std::string>{"revenue reward"});
  EXPECT_TRUE(Logged(LogLevel::Warning, "[AdsService] Illegal revenue [0]"));
  EXPECT_EQ(kit::ApplovinMaxCallbackListener::FirstLoadedAds().count(kit::AdType::Interstitial), 1u);
}

TEST_F(AdsServiceTest, BlockedAdvertsReloadTwiceForInterstitialsOnceForRewarded) {
  Config(R"({"adConfig": {"appHarbr": {"enabled": true, "apiKey": "k"}}})");
  StartAll();
  Settle(4);
  kit::AppHarbrStandIn& guard = *kit::Sdks().appHarbr;
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  EXPECT_FALSE(Calls(guard.recorder, "Watch").empty());
  EXPECT_TRUE(Logged(LogLevel::Info, "[Tolvane] AppHarbr initialized @ "));
  // Network, creative and unit are fixed, so the rows differ in format and reasons alone and the
  // expected log lines can be written out in full.
  auto incident = [](kit::AppHarbrAdFormat f, std::vector<std::string> reasons) {
    return kit::AppHarbrIncident{f, "AppLovin", "cr", "u", std::move(reasons)};
  };
  struct Step {
    kit::AppHarbrAdFormat format;
    bool analyzed;
    std::vector<std::string> reasons;
    int reloads;  // interstitial and rewarded loads it causes
  };
  using F = kit::AppHarbrAdFormat;
  // Blocks in a row are counted for each format apart. Interstitials reload for the first and
  // second and ignore the third; an analyzed advert sets the count back, so the next block reloads
  // again. Rewarded adverts reload once and ignore the second. The force-close reason leads to a
  // log line and no reload.
  const std::vector<Step> steps = {
      {F::Interstitial, false, {"BAD"}, 1},  {F::Interstitial, false, {"BAD"}, 1},
      {F::Interstitial, false, {"BAD"}, 0},  // the third in a row is ignored
      {F::Interstitial, true, {}, 0},        {F::Interstitial, false, {"BAD", "UGLY"}, 1},
      {F::Rewarded, false, {"BAD"}, 1},      {F::Rewarded, false, {"BAD"}, 0},
      {F::Interstitial, false, {"APP_EXPERIENCE_FORCE_CLOSE_AD"}, 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    // Loads of both formats are added up, so an incident in one format that also set off a load in
    // the other would show as a wrong number.
    const std::size_t before = Calls(max.recorder, "LoadInterstitial").size() + Calls(max.recorder, "LoadRewardedAd").size();
    if (s.analyzed)
      guard.RaiseAnalyzed(incident(s.format, s.reasons));
    else
      guard.RaiseBlocked(incident(s.format, s.reasons));
    Settle(2);
    const std::size_t after = Calls(max.recorder, "LoadInterstitial").size() + Calls(max.recorder, "LoadRewardedAd").size();
    EXPECT_EQ(static_cast<int>(after - before), s.reloads) << i;
  }
  // The number printed is that of the blocks before this one: the third interstitial block reports
  // 2.
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     "[AdsService] AppHarbr ad block ignored | Sequential block count: 2 | Format: Interstitial | "
                     "Network: AppLovin | Creative: cr | Reason: BAD"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "[AdsService] AppHarbr ad blocked Format: Interstitial | Network: AppLovin | "
                                        "Creative: cr | Reasons: BAD,UGLY"));
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     "[AdsService] AppHarbr ad force closed | Format: Interstitial | Network: AppLovin | Creative: cr"));
  // One block event belongs to each block that caused a reload: three interstitial and one
  // rewarded. The two ignored blocks and the forced close write none.
  EXPECT_EQ(Events("block").size(), 4u);
}

TEST_F(AdsServiceTest, TheFirstLoadOfEachFormatCarriesOneBid) {
  StartAll();
  Settle(6);
  kit::AmazonStandIn& aps = *kit::Sdks().amazon;
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  EXPECT_EQ(Calls(aps.recorder, "LoadAd"),
            (std::vector<std::string>{R"(["Banner",320,50,"standin-amazon-banner"])",
                                      R"(["Banner",300,250,"standin-amazon-mrec"])",
                                      R"(["Interstitial",0,0,"standin-amazon-static"])",
                                      R"(["Video",320,480,"standin-amazon-rewarded"])"}));
  // The bid's answer goes to the mediation SDK before the load it starts.
  std::vector<std::string> order;
  // The two names are kept in the order they were called. A load ahead of the parameter would go
  // out without its bid.
  for (const auto& c : max.recorder.calls())
    if (c.name == "SetInterstitialLocalExtraParameter" || c.name == "LoadInterstitial") order.push_back(c.name);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "SetInterstitialLocalExtraParameter");
  EXPECT_EQ(order[1], "LoadInterstitial");
  EXPECT_TRUE(Logged(LogLevel::Info, "[AdsService] APS Static Interstitial success [0.05-usd]"));
  // Later loads go straight to the mediation SDK.
  Tolvane::Ads()->ShowInterstitialForced("inter_on_timer", nullptr, std::nullopt);
  Settle(4);
  // The show used up the first interstitial and led to another load, yet the count stays at the
  // four bids of the start-up.
  EXPECT_EQ(Calls(aps.recorder, "LoadAd").size(), 4u);
}

// --- the watchdog -------------------------------------------------------------------------------

struct FakeLoader : kit::IAdsLoader {
  // The watchdog learns from this context whether an interstitial is on screen: a test sets its
  // invalidation callback to stand for a show in progress.
  kit::AdsLoaderContext context;
  bool loading = false, waiting = false;
  kit::SdkEvent<> reload;
  kit::AdsLoaderContext& Context() override { return context; }
  void InitializeBanner() override {}
  void InitializeMrec() override {}
  void InitializeInterstitial() override {}
  void InitializeRewarded() override {}
  void CreateBanner() override {}
  void CreateMrec() override {}
  void LoadInterstitial() override {}
  bool IsLoadingInterstitial() const override { return loading; }
  bool IsWaitingToStartLoadInterstitial() const override { return waiting; }
  void LoadRewarded() override {}
  // Fixed at true so that the rewarded format does not look stalled. The error count in the
  // watchdog test then speaks for interstitials alone.
  bool IsLoadingRewarded() const override { return true; }
  bool IsWaitingToStartLoadRewarded() const override { return false; }
  void InvokeInterstitialReload() override {}
  void InvokeRewardedReload() override {}
  kit::SdkEvent<>& OnInterstitialReloadRequired() override { return reload; }
  kit::SdkEvent<>& OnRewardedReloadRequired() override { return reload; }
  void Unsubscribe() override {}
};

TEST_F(AdsServiceTest, TheWatchdogReportsAStalledFormatOnceAndNeverWhileLoadingWaitingOrShowing) {
  StartAll();
  const std::string line =
      "[AdLoadWatchdog] Interstitial not ready but not loading or showing, internet status [ReachableViaLocalAreaNetwork]";
  struct Case {
    std::string name;
    bool loading, waiting, showing, ready, slotOn;
    bool reported;
  };
  // The first row is the stall. Each row after it changes one flag, and that single change must be
  // enough to keep the watchdog quiet.
  const std::vector<Case> cases = {
      {"stalled", false, false, false, false, true, true},
      {"loading", true, false, false, false, true, false},
      {"waiting for a retry", false, true, false, false, true, false},
      {"on screen", false, false, true, false, true, false},
      {"ready", false, false, false, true, true, false},
      {"slot off", false, false, false, false, false, false},
  };
  eng::Device::SetInternetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  for (const Case& c : cases) {
    ApplyConfig({{"adConfig", {{"adSlots", {{"interEnabled", c.slotOn}}}}}});
    auto loader = std::make_shared<FakeLoader>();
    loader->loading = c.loading;
    loader->waiting = c.waiting;
    if (c.showing) loader->context.InterstitialInvalidationCallback = [](bool) {};
    auto ads = std::make_shared<FakeAds>();
    ads->ready = c.ready;
    auto config = std::make_shared<kit::ApplovinMaxConfig>(&Tolvane::Data(), kit::AppMarketConfig{});
    auto watchdog = kit::AdLoadWatchdog::Create(10, ads, loader, config, Services());
    log.Clear();
    watchdog->StartUpdateTask();
    // The interval is 10 seconds, so nine frames of one second end before the first check.
    Frames(9, 1.0f);
    EXPECT_FALSE(Logged(LogLevel::Error, "[AdLoadWatchdog]")) << c.name;
    Frames(60, 1.0f);  // six more checks
    // The clock has run 69 seconds, with checks at 10, 20 and so on up to 60. All six find the
    // same stall, but one error is written.
    EXPECT_EQ(log.Count(LogLevel::Error), c.reported ? 1 : 0) << c.name;
    EXPECT_EQ(Logged(LogLevel::Error, line), c.reported) << c.name;
    watchdog->Dispose();
    log.Clear();
    // Thirty seconds would hold three more checks, so a task that outlived Dispose would have time
    // to act.
    Frames(30, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.name;
  }
  // Reachability is shared by the whole process and would otherwise carry over into later tests.
  eng::Device::SetInternetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(AdsServiceTest, WithTheDefaultConfigurationNoWatchdogIsMade) {
  StartAll();
  Settle(4);
  EXPECT_FALSE(Logged(LogLevel::Error, "[AdLoadWatchdog]"));
  Config(R"({"adConfig": {"adLoadWatchdog": {"enabled": true, "cooldown": 3}}})");
  Restart();
  // The configuration above is written before the restart and carries over to the new run, while
  // SDK settings would be wiped by it and so come after.
  kit::standin::SetSettings("MaxSdk", {{"rewardedFill", false}});
  StartAll();
  // A scheduled retry is no stall: nothing is reported however long it fails.
  for (int i = 0; i < 40; ++i) Settle(1, 1.0f);
  EXPECT_FALSE(Logged(LogLevel::Error, "[AdLoadWatchdog]"));
}

// --- the consent step ------------------------------------------------------------------------------

TEST_F(AdsServiceTest, EveryConsentPathEndsTheStartUpStepAndBuildsTheAdverts) {
  const std::string zero = kit::AdsServiceInitializer::ZERO_IDFA;
  struct Case {
    std::string name;
    std::string cmp;  // the "cmp" section
    std::string idfa;
    eng::json::Json ump;
    std::vector<std::string> lines;  // each must be logged ("W " marks a warning)
    std::vector<std::string> events;
    std::string firebase;  // "Granted", "Denied" or "" (not set)
  };
  // An "Obtained" status leaves Firebase's consent untouched, as do the rows that skip the request
  // for want of an id. An error, whether in the update or in the form, denies it; the remaining
  // outcomes grant it. ReadyService is asserted for all rows, since no consent outcome may hold
  // back the adverts.
  const std::vector<Case> cases = {
      {"off in the configuration", R"({"enabled": false})", "id-1", eng::json::Json::object(),
       {"CMP disabled"}, {}, "Granted"},
      {"empty advertising id", "{}", "", eng::json::Json::object(),
       {"CMP enabled", "W CMP disabled for an empty IDFA"}, {}, ""},
      {"all-zero advertising id", "{}", zero, eng::json::Json::object(),
       {"CMP enabled", "W CMP disabled for an empty IDFA"}, {}, ""},
      {"update failed", "{}", "id-1", {{"updateErrorCode", 7}, {"updateErrorMessage", "offline"}},
       {"CMP enabled", "W CMP error [7/offline]"}, {"consent_init UMP", "consent_error generic 7"}, "Denied"},
      {"obtained", "{}", "id-1", {{"status", "Obtained"}},
       {"CMP enabled", "CMP consent status : Obtained"}, {"consent_init UMP", "consent_status Obtained"}, ""},
      {"not required", "{}", "id-1", {{"status", "NotRequired"}},
       {"CMP consent status : NotRequired"}, {"consent_init UMP", "consent_status NotRequired"}, "Granted"},
      {"unknown", "{}", "id-1", {{"status", "Unknown"}},
       {"CMP consent status : Unknown"}, {"consent_init UMP", "consent_status Unknown"}, "Granted"},
      {"form closed", "{}", "id-1", {{"status", "Required"}},
       {"CMP consent status : Required", "CMP consent granted"},
       {"consent_init UMP", "consent_status Required", "consent_granted"}, "Granted"},
      {"form error", "{}", "id-1", {{"status", "Required"}, {"formErrorCode", 3}, {"formErrorMessage", "broken"}},
       {"W CMP form error [3/broken]"}, {"consent_init UMP", "consent_status Required", "consent_error form 3"},
       "Denied"},
      {"empty id with consent asked for it", R"({"enabledForEmptyIdfa": true})", "", {{"status", "Obtained"}},
       {"CMP consent status : Obtained"}, {"consent_init UMP", "consent_status Obtained"}, ""},
  };
  for (const Case& c : cases) {
    Config(R"({"cmp": )" + c.cmp + "}");
    // Consent is asked for during start-up, so a case needs a run of its own. The settings below
    // come after the restart because it wipes them.
    Restart();
    kit::standin::SetSettings("Pellory", {{"idfa", c.idfa}});
    kit::standin::SetSettings("UMP", c.ump);
    StartAll();
    ASSERT_TRUE(ReadyService()) << c.name;
    for (int i = 0; i < 5; ++i) Settle(1);
    for (const auto& l : c.lines) {
      // The two-character mark picks the level and is cut off before comparing: "W CMP error
      // [7/offline]" is looked for as "CMP error [7/offline]" among the warnings.
      const bool warning = l.rfind("W ", 0) == 0;
      EXPECT_TRUE(Logged(warning ? LogLevel::Warning : LogLevel::Info, "[AdsService] " + (warning ? l.substr(2) : l)))
          << c.name << ": " << l;
    }
    EXPECT_EQ(Events("consent_"), c.events) << c.name;
    std::vector<std::string> consent = Calls(kit::Sdks().firebase->analytics, "SetConsent");
    if (c.firebase.empty()) {
      EXPECT_TRUE(consent.empty()) << c.name;
    } else {
      // Consent is sent once, with the same word for all four purposes.
      ASSERT_EQ(consent.size(), 1u) << c.name;
      eng::json::Json expected = eng::json::Json::array();
      expected.push_back({{"AdStorage", c.firebase}, {"AnalyticsStorage", c.firebase}, {"AdUserData", c.firebase},
                          {"AdPersonalization", c.firebase}});
      EXPECT_EQ(consent[0], eng::json::Dump(expected, false)) << c.name;
    }
    // A row without consent events must not have contacted the consent SDK at all, and a row with
    // events must have.
    const bool asked = !Calls(kit::Sdks().ump->recorder, "RequestConsentInfoUpdate").empty();
    EXPECT_EQ(asked, !c.events.empty()) << c.name;
  }
}

TEST_F(AdsServiceTest, TheStartUpWaitsForAConsentFormAndAFailingMediationStartLeavesAdvertsNotReady) {
  kit::standin::SetSettings("Pellory", {{"idfa", "id-1"}});
  kit::standin::SetSettings("UMP", {{"status", "Required"}, {"delayMs", 300}});
  kit::standin::SetSettings("MaxSdk", {{"initSuccess", false}});
  CreateKit();
  Frames(20);
  // Start-up must still be held after twenty frames. The loop below gives the SDK's thread time to
  // answer.
  EXPECT_FALSE(Tolvane::Initialized());  // the form is still open
  for (int i = 0; i < 100 && !Tolvane::Initialized(); ++i) Settle(1);
  EXPECT_TRUE(Tolvane::Initialized());
  Settle(4);
  EXPECT_TRUE(Logged(LogLevel::Error, "[AdsService] MaxSdk initialization failure"));
  // A failed mediation start ends the kit's start-up all the same. What remains is the service
  // that does nothing, and it answers shows with false at once.
  EXPECT_TRUE(dynamic_cast<kit::NoopAdsService*>(Tolvane::Ads()->Current().get()));
  std::optional<bool> heard;
  Tolvane::Ads()->ShowInterstitial("inter_on_timer", [&](bool r) { heard = r; }, std::nullopt);
  EXPECT_EQ(heard, false);
}

TEST_F(AdsServiceTest, SlotsSwitchedOffAreNeitherCreatedNorLoaded) {
  Config(R"({"adConfig": {"adSlots": {"bannerEnabled": false, "mrecEnabled": false, "interEnabled": false,
      "rewardEnabled": false}}})");
  StartAll();
  Settle(4);
  for (const char* slot : {"Banner", "MREC", "Interstitial", "Rewarded"})
    EXPECT_TRUE(Logged(LogLevel::Warning, std::string("[AdsService] AD ") + slot + " slot disabled")) << slot;
  kit::MaxSdkStandIn& max = *kit::Sdks().max;
  for (const char* call : {"CreateBanner", "CreateMRec", "LoadInterstitial", "LoadRewardedAd"})
    EXPECT_TRUE(Calls(max.recorder, call).empty()) << call;
  // The service counts as ready even with all four slots off: readiness speaks of the start-up,
  // not of there being something to show.
  EXPECT_TRUE(ReadyService());
}

}  // namespace
}  // namespace kittest
