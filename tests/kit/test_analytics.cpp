#include <atomic>
#include <thread>

#include "kit/Analytics/SystemLoadTracking.h"
#include "kit/Firebase/FirebaseInit.h"
#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using eng::LogLevel;
using kit::Tolvane;

// Both lists grow by one entry per step, so the same index in each gives a step and the thread it
// ran on.
struct Calls {
  std::vector<std::string> sinks;  // "<sink> <event tag>"
  std::vector<std::thread::id> threads;
  // Adjust answers from its own thread, so its steps may fall between other
  // events' sinks: they are compared apart.
  std::vector<std::string> Without(const std::string& sink) const {
    // The space is part of the prefix, so a sink matches by its whole name and not by a longer
    // name that begins the same way.
    std::vector<std::string> out;
    for (const auto& s : sinks)
      if (s.rfind(sink + " ", 0) != 0) out.push_back(s);
    return out;
  }
  std::vector<std::string> Only(const std::string& sink) const {
    std::vector<std::string> out;
    for (const auto& s : sinks)
      if (s.rfind(sink + " ", 0) == 0) out.push_back(s);
    return out;
  }
};

// A test event carrying a tag, and a handler writing every sink to a log.
struct TagEvent : kit::AnalyticsEvent<TagEvent> {
  explicit TagEvent(std::string t) : tag(std::move(t)) {}
  std::string tag;
  std::string ToString() const override { return "TagEvent"; }
};

struct TagHandler : kit::AnalyticsEventHandler<TagEvent>,
                    kit::IDebugEventHandler<TagEvent>,
                    kit::IFirebaseEventHandler<TagEvent>,
                    kit::IPelloryEventHandler<TagEvent>,
                    kit::IAdjustEventHandler<TagEvent> {
  explicit TagHandler(Calls& c) : calls(c) {}
  Calls& calls;
  std::string failIn;  // a sink that throws
  // The step is recorded before the throw, so a failing sink still appears in the list. That shows
  // it was called, and the entries after it show the others were too.
  void Note(const std::string& sink, const TagEvent& e) {
    calls.sinks.push_back(sink + " " + e.tag);
    calls.threads.push_back(std::this_thread::get_id());
    if (sink == failIn) throw std::runtime_error(sink + " broke");
  }
  void TrackDebugEvent(const TagEvent& e, kit::AnalyticsContext&) override { Note("debug", e); }
  // Besides its note this sends a real event named "tag_" plus the tag through the builder. The
  // tests of Firebase's queue find their events by that name.
  void TrackFirebaseEvent(const TagEvent& e, kit::AnalyticsContext& c, kit::IExtender* x) override {
    Note("firebase", e);
    kit::FirebaseEventBuilder::Handle("tag_" + e.tag, x).WithSessionContext(c.Session).LogEvent();
  }
  void TrackPelloryEvent(const TagEvent& e, kit::AnalyticsContext&) override { Note("pellory", e); }
  void TrackAdjustEvent(const TagEvent& e, kit::AnalyticsContext&) override { Note("adjust", e); }
  std::string ToString() const override { return "TagHandler"; }
};

// An event whose name cannot be told: handling it fails outside every sink's guard.
struct BrokenEvent : kit::AnalyticsEvent<BrokenEvent> {
  std::string ToString() const override { throw std::runtime_error("no name"); }
};

kit::AdInfo Info(const std::string& unit, const std::string& network) {
  kit::AdInfo i;
  i.adUnitId = unit;
  i.networkName = network;
  return i;
}

class AnalyticsTest : public KitTest {
 protected:
  AnalyticsTest() { Tolvane::Platform().server = kit::PlatformServerSettings{"", "t", 5}; }
  kit::AnalyticsService& Service() { return *Tolvane::Instance().analyticsService(); }
  // Start-up, Firebase's answer and the drain after it.
  void StartAll() {
    StartKit();
    kit::Sdks().firebase->worker.Drain();
    Frames(1);
  }
  // Lets Adjust answer and the answers come back through the dispatcher.
  void Settle() {
    // The SDK's thread must finish first, because its answer is then waiting in the dispatcher for
    // a frame. Run the other way round, the answer would still be waiting when the test compares.
    kit::Sdks().adjust->worker.Drain();
    Frames(1);
  }
  std::vector<std::string> FirebaseNames() {
    std::vector<std::string> out;
    for (const auto& c : kit::Sdks().firebase->analytics.calls()) out.push_back(c.args[0]);
    return out;
  }
  Calls calls;
};

TEST_F(AnalyticsTest, EventsTrackedDuringStartUpWaitAndComeFirstInOrder) {
  auto handler = std::make_shared<TagHandler>(calls);
  // The kit is created but not run to the end of its start-up, so the test can track events at
  // chosen points along the way.
  CreateKit();
  Tolvane::Analytics().RegisterEventHandler(handler);  // stored, then replayed
  Tolvane::Analytics().Track(TagEvent("a"));
  Frames(7);  // the real service is in place, start-up not ended
  Tolvane::Analytics().Track(TagEvent("b"));
  Frames(2);
  // The real service has replaced the early one by now, yet neither "a" nor "b" has been handled.
  // Both wait for start-up to end.
  EXPECT_TRUE(calls.sinks.empty());
  // Step 11, after the advert step's wait: initialised, its own event drains
  // the queue next frame.
  while (!Tolvane::Initialized()) Frames(1);
  Frames(1);
  Tolvane::Analytics().Track(TagEvent("c"));
  Frames(1);
  Settle();
  // There is no debug step here because the device is an ordinary one; on a debug device it comes
  // ahead of the Firebase step.
  EXPECT_EQ(calls.Without("adjust"), (std::vector<std::string>{"firebase a", "pellory a", "firebase b", "pellory b",
                                                               "firebase c", "pellory c"}));
  EXPECT_EQ(calls.Only("adjust"), (std::vector<std::string>{"adjust a", "adjust b", "adjust c"}));
}

TEST_F(AnalyticsTest, TwoEventsOfOneFrameAreHandledAtTheNextDrainInOrder) {
  StartAll();
  Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
  Tolvane::Analytics().Track(TagEvent("x"));
  Tolvane::Analytics().Track(TagEvent("y"));
  EXPECT_TRUE(calls.sinks.empty());  // not inside TrackEvent
  // One frame empties the whole queue, and the first event finishes its Firebase and pellory steps
  // before the second begins.
  Frames(1);
  EXPECT_EQ(calls.Without("adjust"), (std::vector<std::string>{"firebase x", "pellory x", "firebase y", "pellory y"}));
}

TEST_F(AnalyticsTest, AdjustsAnswerFromItsThreadReachesTheHandlerOnlyThroughTheDispatcher) {
  // The delay keeps Adjust's answer from arriving while the first frame is still running, so the
  // two stages can be seen apart.
  kit::standin::SetSettings("Adjust", {{"enabled", true}, {"delayMs", 30}});
  StartAll();
  Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
  Tolvane::Analytics().Track(TagEvent("z"));
  Frames(1);
  kit::Sdks().adjust->worker.Drain();  // Adjust has answered on its own thread
  // The two are the Firebase and pellory steps, which do not wait for an answer from outside.
  EXPECT_EQ(calls.sinks.size(), 2u);   // its step waits for the main thread's next drain
  Frames(1);
  ASSERT_EQ(calls.sinks.size(), 3u);
  EXPECT_EQ(calls.sinks[2], "adjust z");
  for (auto id : calls.threads) EXPECT_EQ(id, std::this_thread::get_id());
  // Events tracked from other threads are handled on the main thread too.
  std::thread worker([] { Tolvane::Analytics().Track(TagEvent("w")); });
  // Joined before the frame, so the event is certain to be queued when the drain comes.
  worker.join();
  Frames(1);
  Settle();
  for (auto id : calls.threads) EXPECT_EQ(id, std::this_thread::get_id());
  // Two events with three steps apiece. The event tracked from another thread passed through the
  // same steps on the main thread.
  EXPECT_EQ(calls.sinks.size(), 6u);
}

TEST_F(AnalyticsTest, AFailingSinkIsLoggedAndTheOthersStillRun) {
  StartAll();
  auto handler = std::make_shared<TagHandler>(calls);
  handler->failIn = "firebase";
  Service().RegisterEventHandler(handler);
  Tolvane::Analytics().Track(TagEvent("f"));
  Frames(1);
  Settle();
  // The whole list can be compared here: with a single event, Adjust's late step can only come
  // last.
  EXPECT_EQ(calls.sinks, (std::vector<std::string>{"firebase f", "pellory f", "adjust f"}));
  EXPECT_TRUE(Logged(LogLevel::Error, "[AnalyticsService] Failure while tracking firebase event firebase broke"));
}

TEST_F(AnalyticsTest, OneFailingQueuedEventDoesNotDropTheOnesAfterIt) {
  auto handler = std::make_shared<TagHandler>(calls);
  CreateKit();
  Tolvane::Analytics().RegisterEventHandler(handler);
  Tolvane::Analytics().Track(TagEvent("1"));
  // Placed between two good events. Its ToString throws outside the guards around the sinks, so
  // the drain loop itself has to catch it and go on to "2".
  Tolvane::Analytics().Track(BrokenEvent());
  Tolvane::Analytics().Track(TagEvent("2"));
  // The bound keeps a start-up that does not finish from hanging the test; the checks below would
  // then fail instead.
  for (int i = 0; i < 600 && !Tolvane::Initialized(); ++i) Frames(1);
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Error, "[AnalyticsService] TrackEvent error no name"));
  EXPECT_EQ(calls.Without("adjust"), (std::vector<std::string>{"firebase 1", "pellory 1", "firebase 2", "pellory 2"}));
}

TEST_F(AnalyticsTest, DebugDevicesDropPurchasesWholeButCountThem) {
  // The debug flag has to be kept before StartAll, since start-up is what takes it up.
  KeepRemoteConfig(R"({"version": "1", "debug": true})");
  StartAll();
  Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
  const int before = Service().context().Session.SessionEventId;
  Tolvane::Analytics().Track(kit::PurchaseInitiatedEvent("gems", "shop"));
  Tolvane::Analytics().Track(kit::PurchaseCompleteEvent({"gems", "", "", "", "", 0}, {}, 3));
  Tolvane::Analytics().Track(TagEvent("d"));
  Frames(1);
  // The two purchases and the tag add up to three. Dropped events use up a session number as well.
  EXPECT_EQ(Service().context().Session.SessionEventId, before + 3);
  // The first purchase carries the placement "shop". An empty answer shows that it was dropped
  // before the contexts could learn from it.
  EXPECT_EQ(Service().context().IAP.GetPlacement("gems"), "");
  EXPECT_FALSE(Logged(LogLevel::Warning, "No event handler found for [PurchaseCompleteEvent]"));
  EXPECT_EQ(calls.Without("adjust"), (std::vector<std::string>{"debug d", "firebase d", "pellory d"}));
}

TEST_F(AnalyticsTest, ContextEventsEndQuietlyAndUnhandledOnesWarnButCount) {
  StartAll();
  log.Clear();
  const int before = Service().context().Session.SessionEventId;
  Tolvane::Analytics().Track(kit::AdReviewCreativeIdGeneratedEvent("unit", "cr-1", kit::AdType::Rewarded));
  Tolvane::Analytics().Track(kit::ShowAdsLevelContextEvent(kit::AdType::Rewarded, kit::LevelContext{"main", 3}));
  // No handler takes this event. It still counts, which makes the third step in the number checked
  // below.
  Tolvane::Analytics().Track(kit::AdImpressionEvent());
  Frames(1);
  EXPECT_EQ(Service().context().Session.SessionEventId, before + 3);
  EXPECT_EQ(Service().context().Ads.GetAdReviewCreativeId(kit::AdType::Rewarded), "cr-1");
  EXPECT_EQ(Service().context().Ads.GetLevelContext(kit::AdType::Rewarded).LevelNumber, 3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // an ordinary device's console is quiet
  KeepRemoteConfig(R"({"version": "1", "debug": true})");
}

TEST_F(AnalyticsTest, UnhandledEventsWarnOnADebugDevice) {
  KeepRemoteConfig(R"({"version": "1", "debug": true})");
  StartAll();
  Tolvane::Analytics().Track(kit::AdImpressionEvent());
  // This event has no handler either, but it does its work by filling the advert context, so even
  // a debug device gets no warning for it.
  Tolvane::Analytics().Track(kit::AdReviewCreativeIdGeneratedEvent("unit", "c", kit::AdType::Banner));
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "[AnalyticsService] No event handler found for [AdImpressionEvent]"));
  EXPECT_FALSE(Logged(LogLevel::Warning, "No event handler found for [AdReviewCreativeIdGeneratedEvent]"));
}

TEST_F(AnalyticsTest, TheContextsFollowTheEvents) {
  // Adverts off for good: no advert SDK writes its own events into the contexts.
  eng::PlayerPrefs::SetInt("TolvaneAdsDisabled", 1);
  StartAll();
  kit::AnalyticsContext& c = Service().context();
  kit::AdsContext& ads = c.Ads;
  // The count reads 1 before any request. The first request leaves it at 1 and the second makes it
  // 2, so it can be read as the number of the current request.
  EXPECT_EQ(ads.GetRequestCount(kit::AdType::Interstitial), 1);
  Frames(30);
  Tolvane::Analytics().Track(kit::GameStartEvent(5));
  Tolvane::Analytics().Track(kit::LevelStartEvent(8));
  Tolvane::Analytics().Track(kit::AdRequestEvent(kit::AdType::Interstitial));
  Frames(1);
  EXPECT_EQ(c.Session.SessionId, 5);
  // The game start event sets the numbering back and counts itself, so it, the level start and the
  // advert request give 3.
  EXPECT_EQ(c.Session.SessionEventId, 3);
  EXPECT_EQ(c.Game.CurrentLevel, 8);
  EXPECT_EQ(ads.GetRequestCount(kit::AdType::Interstitial), 1);
  // Handled in the frame just run, so its start time equals the clock exactly.
  EXPECT_DOUBLE_EQ(ads.GetRequestStartTime(kit::AdType::Interstitial), engine->time().realtimeSinceStartup);
  // Put in by hand so that the next request has an old value to clear. The later check for an
  // empty id would prove nothing without it.
  ads.SetCreativeReviewId(kit::AdType::Interstitial, "old");
  Tolvane::Analytics().Track(kit::AdLoadedEvent(kit::AdType::Interstitial, "unit", Info("unit", "net")));
  Tolvane::Analytics().Track(kit::AdStartEvent(kit::AdType::Interstitial, "inter_on_timer", "unit"));
  Tolvane::Analytics().Track(kit::PurchaseInitiatedEvent("gems", "shop"));
  Frames(1);
  ASSERT_TRUE(ads.GetLoadedAd(kit::AdType::Interstitial, "unit"));
  EXPECT_EQ(ads.GetLoadedAd(kit::AdType::Interstitial, "unit")->networkName, "net");
  EXPECT_GT(ads.GetAdWatchStartTime(kit::AdType::Interstitial), 0);
  EXPECT_EQ(c.IAP.GetPlacement("gems"), "shop");
  // A new request clears what belonged to the last one.
  Tolvane::Analytics().Track(kit::AdRequestEvent(kit::AdType::Interstitial));
  Frames(1);
  EXPECT_EQ(ads.GetRequestCount(kit::AdType::Interstitial), 2);
  EXPECT_FALSE(ads.GetLoadedAd(kit::AdType::Interstitial, "unit"));
  EXPECT_EQ(ads.GetAdReviewCreativeId(kit::AdType::Interstitial), "");
  EXPECT_EQ(ads.GetAdWatchStartTime(kit::AdType::Interstitial), 0);
  // The SDK's record stands in when none is stored, and nothing when it fails.
  ads.sdkAdInfo = [](const std::string& unit) -> std::optional<kit::AdInfo> {
    // The lookup may throw, and for the caller that must look the same as no advert being known.
    if (unit == "bad") throw std::runtime_error("no sdk");
    return Info(unit, "sdk");
  };
  EXPECT_EQ(ads.GetLoadedAd(kit::AdType::Banner, "u")->networkName, "sdk");
  EXPECT_FALSE(ads.GetLoadedAd(kit::AdType::Banner, "bad"));
  ads.SetLevelContext(kit::AdType::Banner, kit::LevelContext{"x", 2});
  // Setting an absent level removes the stored one. Reading it afterwards gives a default context
  // and not the earlier "x", 2.
  ads.SetLevelContext(kit::AdType::Banner, std::nullopt);
  EXPECT_EQ(ads.GetLevelContext(kit::AdType::Banner).ToString(), "LevelType: , LevelNumber: 0");
}

TEST(AdTypeTest, NamesInEventsAndAsFormat) {
  struct Case {
    int type;
    const char* stat;
    const char* format;
  };
  // An mrec has its own name in events but counts as a banner by format. The types are plain
  // numbers here so that 0 and 5, which lie outside the four formats, can be tried; both give
  // empty texts.
  const Case cases[] = {{1, "banner", "banner"}, {2, "inter", "interstitial"}, {3, "reward", "rewarded"},
                        {4, "mrec", "banner"},   {0, "", ""},                   {5, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(kit::AdTypeExtensions::AsStatValue(static_cast<kit::AdType>(c.type)), c.stat);
    EXPECT_EQ(kit::AdTypeExtensions::AsAdFormatValue(static_cast<kit::AdType>(c.type)), c.format);
  }
}

TEST_F(AnalyticsTest, ASecondHandlerForOneClassIsRefused) {
  StartAll();
  Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
  try {
    // This is a different object of the same class, so the refusal goes by class and not by
    // instance.
    Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Event handler already registered for TagHandler");
  }
}

// --- the Firebase event builder ---------------------------------------------------------------

TEST_F(AnalyticsTest, FirebaseEventsWaitForFirebaseAndGoFirstInOrder) {
  // A minute's delay keeps Firebase's own answer out of the test, which raises the ready flag by
  // hand further down.
  kit::standin::SetSettings("FirebaseApp", {{"dependencyStatus", "Available"}, {"delayMs", 60000}});
  StartKit();
  Frames(2);
  EXPECT_FALSE(kit::FirebaseEventBuilder::FirebaseReady);
  Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
  Tolvane::Analytics().Track(TagEvent("early"));
  Frames(1);
  // The analytics service has handled the event, but the builder holds it back. The two queues are
  // separate and wait for different things.
  EXPECT_TRUE(FirebaseNames().empty());
  const std::size_t waiting = kit::FirebaseEventBuilder::QueuedCount();
  EXPECT_GE(waiting, 7u);  // the load reports and the tag
  kit::FirebaseEventBuilder::FirebaseReady = true;
  Tolvane::Analytics().Track(TagEvent("late"));
  Frames(1);
  const auto names = FirebaseNames();
  // All the waiting events and the new one went out, in the order they were made, so the held ones
  // are sent ahead of the event that finds Firebase ready.
  ASSERT_EQ(names.size(), waiting + 1);
  EXPECT_EQ(names[0], "unity_load");
  EXPECT_EQ(names[waiting - 1], "tag_early");
  EXPECT_EQ(names[waiting], "tag_late");
  EXPECT_EQ(kit::FirebaseEventBuilder::QueuedCount(), 0u);
}

TEST_F(AnalyticsTest, TheFirebaseQueueKeepsTheNewestThousandWithOneWarning) {
  // With room for 1000, the five oldest, e0 to e4, are pushed out and e5 becomes the first. Five
  // losses give one warning, so a long wait does not flood the log.
  for (int i = 0; i < 1005; ++i) kit::FirebaseEventBuilder("e" + std::to_string(i)).LogEvent();
  EXPECT_EQ(kit::FirebaseEventBuilder::QueuedCount(), 1000u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  kit::FirebaseEventBuilder::FirebaseReady = true;
  // Logging this event is what empties the queue: the names are read straight afterwards with no
  // frame between, 1000 held ones and this one.
  kit::FirebaseEventBuilder("last").LogEvent();
  const auto names = FirebaseNames();
  ASSERT_EQ(names.size(), 1001u);
  EXPECT_EQ(names.front(), "e5");
  EXPECT_EQ(names.back(), "last");
}

TEST(FirebaseBuilderTest, TextsAreCutAtOneHundredUtf16Units) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string a100(100, 'a');
  const std::string pair = "\xF0\x9F\x90\x9C";  // an ant, two UTF-16 units
  // Length is counted in UTF-16 units, not bytes. 99 letters and the pair make 101, and a cut at
  // 100 would split the pair, so it goes whole and 99 remain. 98 letters and the pair make exactly
  // 100 and stay, losing the "x". The accented letter takes two bytes but one unit, so 99 letters
  // still fit after it.
  const Case cases[] = {
      {a100, a100},
      {a100 + "b", a100},
      {std::string(99, 'a') + pair, std::string(99, 'a')},  // never half a pair
      {std::string(98, 'a') + pair + "x", std::string(98, 'a') + pair},
      {std::string(100, 'a').replace(0, 1, "\xC3\xA9") + "zz", std::string(100, 'a').replace(0, 1, "\xC3\xA9")},
      {"", ""},
  };
  for (const Case& c : cases) {
    kit::FirebaseEventBuilder b("e");
    b.AddParameter("t", std::optional(c.in));
    EXPECT_EQ(std::get<std::optional<std::string>>(b.parameters()[0].value), c.out);
  }
  kit::FirebaseEventBuilder absent("e");
  absent.AddParameter("t", std::optional<std::string>());
  // An absent text stays absent and does not turn into an empty one, which is a value of its own
  // in the table above.
  EXPECT_FALSE(std::get<std::optional<std::string>>(absent.parameters()[0].value).has_value());
}

TEST_F(AnalyticsTest, A101UnitTextReachesTheStandInAs100) {
  // With the flag up the event goes straight out instead of into the queue, so the recorder can be
  // read at once.
  kit::FirebaseEventBuilder::FirebaseReady = true;
  kit::FirebaseEventBuilder("long").AddParameter("text", std::optional(std::string(101, 'q'))).LogEvent();
  const auto calls = kit::Sdks().firebase->analytics.calls();
  ASSERT_EQ(calls.size(), 1u);
  // Parameters are recorded as pairs of name and value; this picks the value of the first pair.
  EXPECT_EQ(calls[0].args[1][0][1].get<std::string>().size(), 100u);
}

TEST(FirebaseBuilderTest, GroupsAddTheirParametersInOrderAfterTheExtenders) {
  struct First : kit::IExtender {
    kit::FirebaseEventBuilder& Extend(kit::FirebaseEventBuilder& b) override { return b.AddParameter("own", 1); }
  } first;
  // The extender runs inside Handle, so its parameter stands ahead of those chained on afterwards.
  kit::FirebaseEventBuilder b = kit::FirebaseEventBuilder::Handle("e", &first);
  b.OnLevel(std::nullopt).WithProgress(std::nullopt).OnLevel(4).WithLevelContext({"main", 2}).ADPlatform().AdFormat(
      kit::AdType::MRec);
  std::vector<std::string> names;
  for (const auto& p : b.parameters()) names.push_back(p.name);
  // A repeated name is kept: game_type appears twice because the builder adds to a list and does
  // not merge.
  EXPECT_EQ(names, (std::vector<std::string>{"own", "game_type", "game_type", "level_num", "level_type", "level_number",
                                             "ad_platform", "ad_format"}));
  EXPECT_EQ(std::get<std::optional<std::string>>(b.parameters().back().value), "banner");
}

// --- load tracking ---------------------------------------------------------------------------

TEST_F(AnalyticsTest, TheLoadReportsCarryTheFirstConsentStatus) {
  kit::SystemLoadTracking::OnSubsystemRegistration();
  kit::SystemLoadTracking::HandleConsentStatusUpdate(kit::ConsentStatus::Required);
  // The second status must not replace the first. The loop below expects "Required" in all the
  // subsystem reports.
  kit::SystemLoadTracking::HandleConsentStatusUpdate(kit::ConsentStatus::Obtained);
  StartAll();
  int loads = 0;
  for (const auto& c : kit::Sdks().firebase->analytics.calls()) {
    if (c.args[0] == "unity_load") ++loads;
    if (c.args[0] != "subsystem_load") continue;
    EXPECT_EQ(c.args[1][2], (eng::json::Json{"cmp_status", "Required"}));
  }
  EXPECT_EQ(loads, 4);
  EXPECT_GT(kit::SystemLoadTracking::PelloryInitialized, 0);
  // The end may equal the start, since a quick step can finish within the clock's resolution.
  EXPECT_GE(kit::SystemLoadTracking::PelloryInitialized, kit::SystemLoadTracking::PelloryInitStarted);
}

TEST_F(AnalyticsTest, WithoutConsentTheStatusIsAnAbsentText) {
  StartAll();
  for (const auto& c : kit::Sdks().firebase->analytics.calls()) {
    if (c.args[0] == "subsystem_load") {
      // The parameter is still sent, with null as its value, so the third place in the list holds
      // the status whether or not consent was asked for.
      EXPECT_EQ(c.args[1][2], (eng::json::Json{"cmp_status", nullptr}));
    }
  }
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

// --- the logger's Crashlytics and analytics outputs -------------------------------------------

TEST_F(AnalyticsTest, AnErrorAfterStartUpReachesConsoleCrashlyticsAndAnalyticsOnce) {
  StartAll();
  // If Firebase were not ready, the event made from this error would wait in the builder's queue
  // and the result would depend on timing.
  ASSERT_TRUE(kit::FirebaseEventBuilder::FirebaseReady);
  log.Clear();
  const std::runtime_error why("store down");
  Tolvane::Logger().LogError("IAP", "IAP.Initialize failure", &why);
  EXPECT_TRUE(Logged(LogLevel::Error, "[IAP] IAP.Initialize failure store down"));
  // The logger's outputs wrote during the call; the event made from the error needs this frame to
  // be handled.
  Frames(1);
  Settle();
  // Crashlytics: the failure from the output, then the event's own report.
  const auto crash = kit::Sdks().firebase->crashlytics.calls();
  std::vector<std::string> names;
  for (const auto& c : crash)
    if (c.name != "SetCustomKey") names.push_back(c.name + " " + c.args[0].get<std::string>());
  // The first entry comes from the logger's output and carries the exception's own text. The other
  // two come from the event and carry the tag and message instead. A second pass through either
  // path would lengthen the list.
  EXPECT_EQ(names, (std::vector<std::string>{"RecordException store down", "Log Error [[IAP] IAP.Initialize failure]",
                                             "RecordException [IAP] IAP.Initialize failure"}));
  // A plain line after start-up on an ordinary device reaches nothing.
  log.Clear();
  Tolvane::Logger().Log("IAP", "quiet");
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(AnalyticsTest, KeysSetBeforeCrashlyticsReachItWhenItIsAdded) {
  StartAll();
  std::vector<std::pair<std::string, std::string>> keys;
  // (The mediation SDK's country arrives from its thread, whenever it answers.)
  for (const auto& c : kit::Sdks().firebase->crashlytics.calls())
    if (c.name == "SetCustomKey" && c.args[0] != "Country") keys.emplace_back(c.args[0], c.args[1]);
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, std::string>>{{"Platform", "android"}, {"Tolvane", "1.3.14-rc6"}}));
  Tolvane::Logger().SetCustomKey("Tolvane", "2");
  auto late = std::make_shared<kit::CrashlyticsLoggerOutput>();
  Tolvane::Logger().AddOutput(late);
  // Setting a key again replaces its value, and the logger keeps the newest one for outputs that
  // are added later.
  EXPECT_EQ(static_cast<kit::LoggerService&>(Tolvane::Logger()).customKeys().at("Tolvane"), "2");
}

TEST_F(AnalyticsTest, WithAdjustDisabledEachEventLogsItOnceAndNothingLoops) {
  kit::standin::SetSettings("Adjust", {{"enabled", false}});
  StartAll();
  // Every outside SDK answers first: the adverts' and the store's start-up
  // answers track events of their own, which would log the line again.
  for (int i = 0; i < 5; ++i) {
    kit::OutsideSdks& sdks = kit::Sdks();
    sdks.max->worker.Drain();
    sdks.amazon->worker.Drain();
    sdks.appHarbr->worker.Drain();
    sdks.ump->worker.Drain();
    sdks.store->worker.Drain();
    Settle();
  }
  log.Clear();
  Service().RegisterEventHandler(std::make_shared<TagHandler>(calls));
  // One more call is expected after the event: Adjust is asked once, and its answer ends the step
  // before the handler is reached.
  const auto before = kit::Sdks().adjust->recorder.calls().size();
  Tolvane::Analytics().Track(TagEvent("t"));
  Frames(1);
  // Far more rounds than one event needs, so that a line which led to another event and so to
  // itself again would show up as a count above 1.
  for (int i = 0; i < 20; ++i) Settle();
  int disabled = 0;
  for (const auto& [level, line] : log.lines()) disabled += line.find("[AnalyticsService] Adjust disabled") != std::string::npos;
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(kit::Sdks().adjust->recorder.calls().size(), before + 1);
  EXPECT_TRUE(calls.Only("adjust").empty());
}

TEST_F(AnalyticsTest, FirebaseThatIsNotAvailableNamesItsStatusAndStaysOff) {
  kit::standin::SetSettings("FirebaseApp", {{"dependencyStatus", "UnavailableMissing"}});
  StartAll();
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "[FirebaseInit] Could not resolve all Firebase dependencies: UnavailableMissing Could not resolve"));
  EXPECT_FALSE(kit::FirebaseEventBuilder::FirebaseReady);
  // The time stays at 0 because initialisation did not succeed. The events logged meanwhile were
  // not sent, as the empty recorder below shows.
  EXPECT_EQ(kit::FirebaseInit::InitTime.load(), 0);
  EXPECT_TRUE(kit::Sdks().firebase->analytics.calls().empty());
}

}  // namespace
}  // namespace kittest
