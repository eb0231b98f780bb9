#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using eng::LogLevel;
using kit::Tolvane;

class TrackingTest : public KitTest {
 protected:
  TrackingTest() { Tolvane::Platform().server = kit::PlatformServerSettings{"", "t", 5}; }
  // Starts the kit with tracking configured; the tracker's clock is `now`.
  kit::TolvaneExceptionTracker* Start(const std::string& tracking) {
    // The tracking text is spliced in as it is, so it has to be a complete JSON object.
    KeepRemoteConfig(R"({"version": "1", "game_config": {"exceptionTracking": )" + tracking + "}}");
    StartKit();
    kit::TolvaneExceptionTracker* t = Tolvane::Instance().exceptionTracker();
    // The lambda reads the member through `this`, so a test moves time by assigning `now`. With
    // tracking disabled there is no tracker, and the null pointer goes back to the caller.
    if (t) t->clock = [this] { return now; };
    return t;
  }
  // Gives the messages of all recorded calls in order and consumes none, so a second call repeats
  // the earlier ones.
  std::vector<std::string> Reported() {
    std::vector<std::string> out;
    for (const auto& c : kit::Sdks().firebase->functions.calls()) out.push_back(c.args[1]["message"]);
    return out;
  }
  double now = 0;
};

TEST_F(TrackingTest, OneReportPerTimeOutWindow) {
  ASSERT_NE(Start(R"({"enabled": true, "timeout": 60})"), nullptr);
  struct Step {
    double at;
    const char* line;
  };
  // With a window of 60 s, 30 is too early counted from 0, and 90 is reported and opens the next
  // window. 100 and 150 lie 10 and 60 s after it and are dropped; 151 lies 61 s after it and is
  // reported. A gap of exactly 60 is therefore still too short.
  const Step steps[] = {{30, "at 30"}, {90, "at 90"}, {100, "at 100"}, {150, "at 150"}, {151, "at 151"}};
  for (const Step& s : steps) {
    now = s.at;
    eng::Log::Error(s.line);
  }
  EXPECT_EQ(Reported(), (std::vector<std::string>{"at 90", "at 151"}));
}

TEST_F(TrackingTest, OnlyTheConfiguredLogTypesAreReported) {
  struct Case {
    const char* tracking;
    std::vector<std::string> reported;
  };
  // The list [2] takes the place of the default and does not add to it: the warning is reported
  // and the error no longer is.
  const Case cases[] = {
      {R"({"enabled": true, "timeout": 0})", {"an error"}},
      {R"({"enabled": true, "timeout": 0, "logLevels": [2]})", {"a warning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tracking);
    engine.reset();
    Tolvane::Reset();
    engine = std::make_unique<eng::Engine>();
    Tolvane::Platform().server = kit::PlatformServerSettings{"", "t", 5};
    ASSERT_NE(Start(c.tracking), nullptr);
    // The three lines get different times because a gap has to be larger than the time-out, even
    // when that is 0.
    now = 10;
    eng::Log::Warning("a warning");
    now = 20;
    eng::Log::Info("a line");
    now = 30;
    eng::Log::Error("an error");
    EXPECT_EQ(Reported(), c.reported);
  }
}

TEST_F(TrackingTest, TheReportsKeysInOrderWithTheLinesWholeSecond) {
  ASSERT_NE(Start(R"({"enabled": true})"), nullptr);
  // The clock stands at 7.9 s and the stamp expected below is that of 7 s, so the fraction is cut
  // off, not rounded.
  eng::Clock::SetFake(eng::Clock::MakeUtc(2026, 3, 1, 12, 0, 7) + std::chrono::milliseconds(900));
  now = 5;
  eng::Log::Error("broken");
  eng::Clock::Reset();
  const auto calls = kit::Sdks().firebase->functions.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], "exceptionReceiver");
  // Collected as a list so that the comparison covers the order of the keys as well as their
  // presence.
  std::vector<std::string> keys;
  for (const auto& [k, v] : calls[0].args[1].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "platform", "app_version", "tolvane_version", "message",
                                            "stack_trace", "client_timestamp", "client_id"}));
  const auto& d = calls[0].args[1];
  EXPECT_EQ(d["app_id"], "standin-antcolony");
  EXPECT_EQ(d["tolvane_version"], "1.3.14-rc6");
  EXPECT_EQ(d["client_timestamp"], std::to_string(
                                       std::chrono::duration_cast<std::chrono::seconds>(
                                           eng::Clock::MakeUtc(2026, 3, 1, 12, 0, 7).time_since_epoch())
                                           .count()));
  EXPECT_EQ(d["client_id"], Tolvane::Platform().deviceId);
  kit::FirebaseExceptionReport r;
  r.AppId = "a";
  // Render writes the struct's own field names, unlike the lower-case keys sent above. A result of
  // 0 from rfind with start 0 means the text begins with this prefix.
  EXPECT_EQ(r.Render().rfind("{\"AppId\":\"a\",\"Platform\":\"\",", 0), 0u);
}

TEST_F(TrackingTest, AFailingReportIsLoggedOnceAndNeverReportedAgain) {
  kit::standin::SetSettings("FirebaseFunctions", {{"fail", true}, {"error", "no network"}});
  ASSERT_NE(Start(R"({"enabled": true, "timeout": 0})"), nullptr);
  now = 1;
  eng::Log::Error("first");
  now = 2;
  eng::Log::Error("second");
  EXPECT_EQ(Reported(), (std::vector<std::string>{"first", "second"}));
  int failures = 0;
  for (const auto& [level, line] : log.lines())
    failures += line == "[LoggerService] Error processing exception report no network";
  EXPECT_EQ(failures, 2);
}

TEST_F(TrackingTest, LinesBeforeTheEndOfStartUpAreKeptNotReported) {
  KeepRemoteConfig(R"({"version": "1", "game_config": {"exceptionTracking": {"enabled": true}}})");
  CreateKit();
  // Four frames are enough to create the tracker but not to finish start-up; a change in the
  // number of start-up steps can move this point.
  Frames(4);  // the tracker is up; start-up goes on
  kit::TolvaneExceptionTracker* t = eng::Engine::Current().FindObjectOfType<kit::TolvaneExceptionTracker>();
  ASSERT_NE(t, nullptr);
  eng::Log::Error("during start-up");
  EXPECT_EQ(t->stored(), 1u);
  Frames(8);
  EXPECT_TRUE(Reported().empty());
}

TEST_F(TrackingTest, DisabledTrackingLeavesNoTrackerAndStoresNothing) {
  EXPECT_EQ(Start(R"({"enabled": false})"), nullptr);
  eng::Log::Error("x");
  EXPECT_TRUE(Reported().empty());
  // Looks in the engine as well, because a null from Start alone would not show that no tracker
  // object is left there.
  EXPECT_EQ(eng::Engine::Current().FindObjectOfType<kit::TolvaneExceptionTracker>(), nullptr);
}

TEST(ExceptionStorageTest, EntriesOfATypeComeOutInOrderAndLeave) {
  kit::ExceptionStorage s;
  // All three entries share one time, so the order of e1 and e2 can come only from the order of
  // adding.
  const eng::UtcTime t{};
  s.AddEntry("e1", "", kit::LogType::Error, t);
  s.AddEntry("w1", "", kit::LogType::Warning, t);
  s.AddEntry("e2", "", kit::LogType::Error, t);
  // Removes what it returns: of three entries the two errors leave and the warning stays, hence
  // the size of 1 below.
  const auto errors = s.GetEntriesWithType(kit::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Condition, "e1");
  EXPECT_EQ(errors[1].Condition, "e2");
  EXPECT_EQ(s.size(), 1u);
  s.Clear();
  EXPECT_FALSE(s.HasEntries());
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

TEST_F(TrackingTest, AKitErrorWhoseReportFailsNeitherWaitsOnItselfNorLoops) {
  kit::standin::SetSettings("FirebaseFunctions", {{"fail", true}, {"error", "no network"}});
  ASSERT_NE(Start(R"({"enabled": true, "timeout": 0})"), nullptr);
  now = 3;
  const std::runtime_error why("store down");
  kit::Tolvane::Logger().LogError("IAP", "IAP.Initialize failure", &why);
  // The kit's logger joins the tag in brackets, the text and the exception's what() into one line.
  // That the list holds this line alone shows that the failed report's own error line started no
  // further report.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"[IAP] IAP.Initialize failure store down"}));
  EXPECT_TRUE(Logged(eng::LogLevel::Error, "[LoggerService] Error processing exception report no network"));
}

}  // namespace
}  // namespace kittest
