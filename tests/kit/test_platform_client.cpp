#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "engine/services/AtomicFile.h"
#include "engine/services/Clock.h"
#include "tests/kit/FixtureTransport.h"
#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using eng::LogLevel;
using kit::HttpResult;
using kit::Tolvane;
namespace fs = std::filesystem;

// The three documents differ in version and gap (11, 22, 33), so these two values tell which
// source is in force: copy, answer or shipped resource.
const char kCopy[] = R"({"version": "copy-1", "debug": false, "game_config": {"sessionTracking": {"minimalGapBetweenSessions": 11}}})";
// Odd spacing on purpose: the copy must keep the answer's bytes, not a re-written document.
const char kAnswer[] =
    "{ \"version\":\"srv-2\",  \"debug\": true,\n \"game_config\": {\"sessionTracking\": {\"minimalGapBetweenSessions\": 22}} }";
const char kShipped[] = R"({"version": "shipped-0", "game_config": {"sessionTracking": {"minimalGapBetweenSessions": 33}}})";

// The reason for a failed read is dropped, so a caller notices one only as a text that does not
// match.
std::string Read(const fs::path& p) {
  std::string text, why;
  eng::ReadWholeFile(p, text, eng::ReadLimit::kSettings, &why);
  return text;
}

class PlatformTest : public KitTest {
 protected:
  // Has to be called again after each Tolvane::Reset and before the kit is created. The token is a
  // fixed text that other tests search for in logs and files.
  void Serve(const std::string& address, double timeout = 5) {
    Tolvane::Platform().server = kit::PlatformServerSettings{address, "test-token-not-real", timeout};
  }
  // Frames until the client is initialised (or the limit), sleeping `sleep`
  // of wall time per frame for the real transport; the seconds of frame time taken.
  double RunUntilInitialized(int limit = 2000, std::chrono::milliseconds sleep = std::chrono::milliseconds(0)) {
    const double start = engine->time().realtimeSinceStartup;
    // Running into the limit is no failure here; a test that depends on the state has to check it
    // afterwards.
    for (int i = 0; i < limit && Tolvane::Platform().state != kit::Pellory::State::Initialized; ++i) {
      Frames(1);
      if (sleep.count()) std::this_thread::sleep_for(sleep);
    }
    return engine->time().realtimeSinceStartup - start;
  }
  int Minimal() { return Tolvane::Platform().RemoteConfig().sessionTracking.minimalGapBetweenSessions; }
};

// --- the outcomes of the configuration step ------------------------------------------------

struct Outcome {
  const char* name;
  bool address;            // a server address is configured
  FixtureAnswer answer;    // what the fixture answers
  bool shipped;            // a resource of the copy's name ships with the build
  const char* version;     // the configuration in force afterwards
  int minimal;
  const char* copyAfter;   // the copy file afterwards; null: deleted
  const char* line;        // a line logged
  LogLevel level;
};

// The last number of each answer is its delay in seconds; 60 lies beyond the 5 s that Serve sets,
// so that answer comes too late. A server error keeps the copy, while a 200 that is not JSON
// deletes it and brings in the shipped resource.
const Outcome kOutcomes[] = {
    {"copy only, no address", false, {}, false, "copy-1", 11, kCopy,
     "[PelloryRemoteConfig] Error: no configuration server address is set", LogLevel::Error},
    {"answer", true, {HttpResult::Success, 200, kAnswer, "", 0.5}, false, "srv-2", 22, kAnswer,
     "[PelloryRemoteConfig] Configuration response: ", LogLevel::Info},
    {"server error", true, {HttpResult::ProtocolError, 500, "oops", "HTTP/1.1 500", 0.2}, false, "copy-1", 11, kCopy,
     "[PelloryRemoteConfig] Configuration response: 4 bytes", LogLevel::Info},
    {"200 that is not JSON", true, {HttpResult::Success, 200, "<html>", "", 0.2}, true, "shipped-0", 33, nullptr,
     "[PelloryRemoteConfig] Failed to download remote config the configuration is not JSON", LogLevel::Error},
    {"time-out", true, {HttpResult::Success, 200, kAnswer, "", 60}, false, "copy-1", 11, kCopy,
     "[PelloryRemoteConfig] Error: Request timeout", LogLevel::Error},
    {"connection error", true, {HttpResult::ConnectionError, 0, "", "Couldn't connect to server", 0}, false, "copy-1",
     11, kCopy, "[PelloryRemoteConfig] Error: Couldn't connect to server", LogLevel::Error},
};

TEST_F(PlatformTest, EachOutcomeOfTheConfigurationStepInFakeTime) {
  for (const Outcome& o : kOutcomes) {
    SCOPED_TRACE(o.name);
    engine.reset();
    Tolvane::Reset();
    // Overrides, log lines and the settings file are cleared too, or a case could pass on what the
    // one before it left.
    kit::TextResources::Reset();
    log.Clear();
    fs::remove(folder / "PellorySettings.json");
    engine = std::make_unique<eng::Engine>();
    KeepRemoteConfig(kCopy);
    const std::string name = CopyFile().filename().string();
    // The shipped resource is looked up under the copy's file name, so the name is taken from
    // CopyFile and not spelled out.
    if (o.shipped) kit::TextResources::Override(name, std::string(kShipped));
    auto fixture = std::make_shared<FixtureTransport>(o.answer);
    Serve(o.address ? "https://config.invalid/mobile/configs/" : "");
    Tolvane::Platform().transport = fixture;
    CreateKit();
    const double took = RunUntilInitialized();
    ASSERT_EQ(Tolvane::Platform().state, kit::Pellory::State::Initialized);
    EXPECT_EQ(Tolvane::Platform().ConfigVersion(), o.version);
    EXPECT_EQ(Minimal(), o.minimal);
    if (o.copyAfter) {
      // Compared as text, so even a copy with the same meaning but other spacing would fail.
      EXPECT_EQ(Read(CopyFile()), o.copyAfter);
    } else {
      EXPECT_FALSE(fs::exists(CopyFile()));
    }
    EXPECT_TRUE(Logged(o.level, o.line)) << o.line;
    // Exactly one request also in the failing cases: the client does not try again. Without an
    // address the transport is not called at all.
    EXPECT_EQ(fixture->requests.size(), o.address ? 1u : 0u);
    // Bounded by the request's time-out and the client's 0.1 s test.
    EXPECT_LE(took, 5.3);
    if (std::string(o.name) == "time-out") {
      EXPECT_GE(took, 5.0);
    }
  }
}

TEST_F(PlatformTest, TheRequestCarriesTheBearerTokenAndEncodedValuesButTheLogNever) {
  // The id holds the characters that would break a query if sent raw: a blank, &, =, /, ? and #.
  // The URL expected below has the blank as %20, not as a plus sign.
  kit::standin::SetSettings("Pellory", {{"idfa", "a b&c=d/?#"}});
  auto fixture = std::make_shared<FixtureTransport>(FixtureAnswer{HttpResult::Success, 200, kAnswer, "", 0});
  Serve("https://config.invalid/mobile/configs");  // the missing slash is added
  Tolvane::Platform().transport = fixture;
  // Replaces the random number so that the whole URL can be compared.
  Tolvane::Platform().requestId = [] { return 123456789; };
  CreateKit();
  RunUntilInitialized();
  ASSERT_EQ(fixture->requests.size(), 1u);
  const kit::HttpRequest& r = fixture->requests[0];
  const std::string deviceId = Tolvane::Platform().deviceId;
  EXPECT_EQ(r.url, "https://config.invalid/mobile/configs/standin-game-id/" + eng::Device::appVersion() +
                       "?request_id=123456789&device_idfa=a%20b%26c%3Dd%2F%3F%23&device_id=" +
                       kit::UrlText::PercentEncode(deviceId));
  EXPECT_EQ(r.headers, (std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer test-token-not-real"}}));
  EXPECT_DOUBLE_EQ(r.timeoutSeconds, 5);
  for (const auto& [level, line] : log.lines()) EXPECT_EQ(line.find("test-token-not-real"), std::string::npos) << line;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      EXPECT_EQ(Read(entry.path()).find("test-token-not-real"), std::string::npos) << entry.path();
    }
}

TEST_F(PlatformTest, TheRequestIdIsANineDigitNumberFromOneToEightHundredMillions) {
  // The number is random, so five launches are only a sample of the range.
  for (int i = 0; i < 5; ++i) {
    engine.reset();
    Tolvane::Reset();
    engine = std::make_unique<eng::Engine>();
    auto fixture = std::make_shared<FixtureTransport>(FixtureAnswer{HttpResult::ProtocolError, 404, "", "", 0});
    Serve("https://config.invalid/mobile/configs/");
    Tolvane::Platform().transport = fixture;
    CreateKit();
    RunUntilInitialized();
    ASSERT_EQ(fixture->requests.size(), 1u);
    // The match points into the searched URL and does not copy it, so the fixture's string must
    // stay unchanged until m[1] has been read.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(fixture->requests[0].url, m, std::regex("request_id=(\\d+)&")));
    const long long id = std::stoll(m[1]);
    EXPECT_GE(id, 100000000);
    // The upper end is excluded: 100000000 to 899999999 makes 800 million numbers, all of nine
    // digits.
    EXPECT_LT(id, 900000000);
  }
}

TEST_F(PlatformTest, OutsideTextNeverReachesAPathOrAFileName) {
  using kit::UrlText::IsSafeSegment;
  // Refused are the empty text, the two dot names, both kinds of slash, a question mark, a blank,
  // percent signs and a letter outside ASCII. Dots within a name, as in 0.1.0, are allowed.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "id?x", "x y", "%2e%2e", "ä"}) EXPECT_FALSE(IsSafeSegment(bad)) << bad;
  for (const char* good : {"standin-game-id", "0.1.0", "A_b-9.x"}) EXPECT_TRUE(IsSafeSegment(good)) << good;
  // An unsafe id gives an empty name; it is not repaired into a usable one.
  EXPECT_EQ(kit::Pellory::CopyName("../etc", "1"), "");
  // A game id that is no plain name: no request, no copy, the error path.
  std::string settings = kit::TextResources::Load("TolvaneSettings").value_or("");
  // If this pattern stopped matching, the id would stay plain, a request would go out and the
  // check for no requests would fail.
  settings = std::regex_replace(settings, std::regex("\"pelloryGameId\": \"standin-game-id\""),
                                "\"pelloryGameId\": \"../../x\"");
  kit::TextResources::Override("TolvaneSettings", settings);
  auto fixture = std::make_shared<FixtureTransport>(FixtureAnswer{HttpResult::Success, 200, kAnswer, "", 0});
  Serve("https://config.invalid/mobile/configs/");
  Tolvane::Platform().transport = fixture;
  CreateKit();
  RunUntilInitialized();
  EXPECT_TRUE(fixture->requests.empty());
  EXPECT_TRUE(Logged(LogLevel::Error, "[PelloryRemoteConfig] Error: the game id is not a plain name"));
  // The answer's own version never names the copy.
  engine.reset();
  Tolvane::Reset();
  kit::TextResources::Reset();
  engine = std::make_unique<eng::Engine>();
  auto answer = std::make_shared<FixtureTransport>(
      FixtureAnswer{HttpResult::Success, 200, R"({"version": "../../evil", "game_config": {}})", "", 0});
  Serve("https://config.invalid/mobile/configs/");
  Tolvane::Platform().transport = answer;
  CreateKit();
  RunUntilInitialized();
  // The version is kept as plain data, unchanged, while the copy is still found under the name
  // that CopyFile gives.
  EXPECT_EQ(Tolvane::Platform().ConfigVersion(), "../../evil");
  EXPECT_TRUE(fs::exists(CopyFile()));
  EXPECT_FALSE(fs::exists(folder / "GameConfig_standin-game-id_../../evil"));
}

TEST_F(PlatformTest, AnAdvertisingIdThatIsNeverReadHoldsTheStartUpFiveSecondsAtMost) {
  kit::standin::SetSettings("Pellory", {{"idfaNeverEnds", true}});
  Serve("");
  CreateKit();
  // No sleep is needed: the limit of 5 s is counted in frame time, so the test itself ends
  // quickly.
  const double took = RunUntilInitialized();
  EXPECT_EQ(Tolvane::Platform().state, kit::Pellory::State::Initialized);
  EXPECT_GE(took, 5.0);
  EXPECT_LE(took, 5.3);
  // Start-up goes on with an empty id once the wait is given up.
  EXPECT_EQ(Tolvane::Platform().deviceIDFA, "");
  EXPECT_TRUE(Logged(LogLevel::Warning, "[PelloryRemoteConfig] The advertising id was not read within 5 s"));
}

TEST_F(PlatformTest, ASlowAdvertisingIdIsWaitedForFrameByFrame) {
  kit::standin::SetSettings("Pellory", {{"idfa", "slow-id"}, {"idfaDelayMs", 30}});
  Serve("");
  CreateKit();
  // The delay of 30 ms passes in wall time. Without the 2 ms sleep per frame, the fast frames
  // could use up the 5 s limit before the id arrives.
  RunUntilInitialized(2000, std::chrono::milliseconds(2));
  EXPECT_EQ(Tolvane::Platform().deviceIDFA, "slow-id");
}

TEST_F(PlatformTest, TheClientStartsOnceAndSendsAppStartWithTwelveValuesInOrder) {
  Serve("");
  auto native = std::make_shared<kit::PelloryNativeStandIn>();
  Tolvane::Platform().native = native;
  StartKit();
  const auto calls = native->recorder.calls();
  // Stops the test on a mismatch, because the checks below index the second and third call.
  ASSERT_EQ(native->recorder.names(),
            (std::vector<std::string>{"determineAdvertisingInfo", "Init", "SendEvent"}));
  // The record holds a placeholder where the token was passed, so the real token does not end up
  // in the call file.
  EXPECT_EQ(calls[1].args, (eng::json::Json{"[token]", "standin-game-id"}));
  const kit::Pellory& p = Tolvane::Platform();
  EXPECT_EQ(calls[2].args, (eng::json::Json{"app_start", 0, 0, "", eng::Device::appVersion(), p.device, p.deviceId,
                                            kit::PelloryNativeStandIn::kZeroId, p.deviceOS, "", "", ""}));
  // The same calls, one JSON line each, in the service's file.
  std::ifstream in(folder / "[standin]" / "Pellory.jsonl");
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"call":"Init","args":["[token]","standin-game-id"]})");
}

TEST_F(PlatformTest, TheSettingsFileKeepsTheDeviceIdAndABrokenOneGivesANewId) {
  Serve("");
  StartKit();
  const fs::path file = folder / "PellorySettings.json";
  ASSERT_TRUE(fs::exists(file));
  const std::string first = Tolvane::Platform().deviceId;
  EXPECT_FALSE(first.empty());
  // Tests the beginning of the file only: the device id comes first and the source, still empty,
  // second.
  EXPECT_EQ(Read(file).rfind("{\"deviceId\":\"" + first + "\",\"source\":\"\",", 0), 0u) << Read(file);
  Tolvane::Platform().LevelStart(4);
  Tolvane::Platform().SetUserSource("ads");
  // No frame runs between the two calls above and this read, so the file must have been written
  // within them.
  EXPECT_NE(Read(file).find("\"source\":\"ads\""), std::string::npos);
  EXPECT_NE(Read(file).find("\"level\":4"), std::string::npos);
  // No temporary file stays beside it.
  for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos);

  engine.reset();
  Tolvane::Reset();
  engine = std::make_unique<eng::Engine>();
  // Ends the text in the middle of the first entry. The temporary stream closes at the end of the
  // statement, so the broken file is complete on disk before the kit reads it.
  std::ofstream(file, std::ios::trunc) << "{\"deviceId\": ";
  // A different id tells a newly made one from the first one, had that been remembered somewhere.
  eng::Device::SetDeviceUniqueIdentifier("fresh-id");
  Serve("");
  StartKit();
  EXPECT_TRUE(Logged(LogLevel::Error, "Pellory save file was invalid!"));
  EXPECT_EQ(Tolvane::Platform().deviceId, "fresh-id");
  EXPECT_NE(Read(file).find("fresh-id"), std::string::npos);
  eng::Device::Reset();
}

TEST_F(PlatformTest, ThePingCarriesNineteenValuesThenTwentyAndALevelStartSendsAtOnce) {
  Serve("");
  auto native = std::make_shared<kit::PelloryNativeStandIn>();
  Tolvane::Platform().native = native;
  StartKit();
  // Filters the recorded calls anew each time, so an earlier result has to be fetched again after
  // more frames.
  auto pings = [&] {
    std::vector<eng::json::Json> out;
    for (const auto& c : native->recorder.calls())
      if (!c.args.empty() && c.args[0] == "ping") out.push_back(c.args);
    return out;
  };
  auto values = [](const eng::json::Json& ping) {
    // The tenth value of a ping is a list written as text, so its commas plus one give the number
    // of entries. An empty list would count as 1, too.
    const std::string list = ping[9].get<std::string>();
    return std::count(list.begin(), list.end(), ',') + 1;
  };
  // 20.05 s in steps of 0.05 s make 401 frames, one more than 20 s need, so that rounding cannot
  // hold back the first ping.
  engine->RunSeconds(20.05f, 0.05f);
  auto p = pings();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(values(p[0]), 19);
  const std::string list = p[0][9].get<std::string>();
  EXPECT_EQ(list.substr(list.size() - 4), ",20]");  // frames per second at 0.05 s a frame
  engine->RunSeconds(5, 0.05f);
  // Only about 5 s have passed since the first ping, so the second one is due to the level start
  // and not to the 20 s period.
  Tolvane::Platform().LevelStart(3);
  engine->RunSeconds(1, 0.05f);
  p = pings();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1][1], 0);  // the period before the level
  EXPECT_EQ(values(p[1]), 6);  // the first ping's own tick and five more
}

TEST_F(PlatformTest, ComingBackAfterTwoMinutesStartsTheLibraryAgain) {
  Serve("");
  auto native = std::make_shared<kit::PelloryNativeStandIn>();
  Tolvane::Platform().native = native;
  StartKit();
  // Set after the start, so that from here the time away changes only through Advance.
  eng::Clock::SetFake(eng::Clock::MakeUtc(2026, 1, 1, 12));
  auto starts = [&] {
    int n = 0;
    // The size is tested first because a call may be recorded without arguments.
    for (const auto& c : native->recorder.calls()) n += c.args.size() > 0 && c.args[0] == "app_start";
    return n;
  };
  engine->SetApplicationFocus(false);
  // 119 s away leave the count at the one from StartKit; exactly 120 s, further down, bring the
  // second, so the limit itself counts as long enough.
  eng::Clock::Advance(std::chrono::seconds(119));
  engine->SetApplicationFocus(true);
  EXPECT_EQ(starts(), 1);
  engine->SetApplicationFocus(false);
  eng::Clock::Advance(std::chrono::seconds(120));
  engine->SetApplicationFocus(true);
  EXPECT_EQ(starts(), 2);
  eng::Clock::Reset();
}

// --- the real transport against a server on the loopback address ------------------------------

// Serves the configuration path on 127.0.0.1 in the mode asked; a request in
// "silent" mode gets no answer until the server stops (at most 10 s).
class LocalServer {
 public:
  explicit LocalServer(std::string mode) : mode_(std::move(mode)) {
    server_.Get(R"(/mobile/configs/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // Held for this block only: the silent mode below locks the same mutex again, which a
        // std::mutex does not allow while this thread still owns it.
        std::lock_guard lock(mutex_);
        authorization_ = req.get_header_value("Authorization");
        path_ = req.path;
      }
      if (mode_ == "answer") res.set_content(kAnswer, "application/json");
      if (mode_ == "500") {
        res.status = 500;
        res.set_content("oops", "text/plain");
      }
      if (mode_ == "not json") res.set_content("<html>", "text/html");
      if (mode_ == "silent") {
        std::unique_lock lock(mutex_);
        // The condition is checked before waiting as well, so a stop that came earlier ends the
        // wait at once and a chance wake-up does not.
        stopped_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
      }
    });
    // The system picks a free port, and it is bound before the thread starts, so base() is usable
    // as soon as the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would never end.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The thread has to be joined before the members go, since the handler uses them and destroying
  // a joinable std::thread ends the program.
  ~LocalServer() { Stop(); }
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex so that a handler just about to wait cannot miss the wake-up. Flag and
      // wake-up come before the stop, or a silent handler could hold up the join for as long as 10
      // s.
      stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
    // Makes a second Stop harmless: tests call it themselves and the destructor calls it again.
    if (thread_.joinable()) thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/mobile/configs/"; }
  // Returns a copy made under the lock, because the handler writes the text on a thread of the
  // server.
  std::string authorization() {
    std::lock_guard lock(mutex_);
    return authorization_;
  }

 private:
  std::string mode_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::string authorization_, path_;
};

TEST_F(PlatformTest, EachOutcomeOverTheRealTransport) {
  struct Case {
    const char* mode;  // "" no address; "refused": a port nobody listens on
    const char* version;
    int minimal;
    bool shipped;
    // False covers two results, told apart by the mode below: replaced by the answer, or deleted.
    bool copyKept;
    const char* line;
  };
  // The time-out line differs from the fixture's "Request timeout": here the transport gives up by
  // itself and the line carries libcurl's text.
  const Case cases[] = {
      {"", "copy-1", 11, false, true, "[PelloryRemoteConfig] Error: no configuration server address is set"},
      {"answer", "srv-2", 22, false, false, "[PelloryRemoteConfig] Configuration response: "},
      {"500", "copy-1", 11, false, true, "[PelloryRemoteConfig] Configuration response: 4 bytes"},
      {"not json", "shipped-0", 33, true, false, "[PelloryRemoteConfig] Failed to download remote config"},
      {"silent", "copy-1", 11, false, true, "[PelloryRemoteConfig] Error: Timeout was reached"},
      {"refused", "copy-1", 11, false, true, "[PelloryRemoteConfig] Error: Couldn't connect to server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    engine.reset();
    Tolvane::Reset();
    kit::TextResources::Reset();
    log.Clear();
    engine = std::make_unique<eng::Engine>();
    KeepRemoteConfig(kCopy);
    if (c.shipped) kit::TextResources::Override(CopyFile().filename().string(), std::string(kShipped));
    std::string mode = c.mode;
    std::unique_ptr<LocalServer> server;
    if (mode == "refused") {
      LocalServer gone("answer");
      const std::string base = gone.base();
      // Frees a port that was bound a moment ago, which gives an address where nobody is expected
      // to listen.
      gone.Stop();
      Serve(base, 0.5);
    } else if (!mode.empty()) {
      server = std::make_unique<LocalServer>(mode);
      // Half a second keeps the silent case short; the handler itself would hold its answer for up
      // to 10 s.
      Serve(server->base(), 0.5);
    } else {
      Serve("", 0.5);
    }
    CreateKit();
    const auto wallStart = std::chrono::steady_clock::now();
    // The 1 ms sleep gives the transport and the server real time. 4000 frames last at least 4 s,
    // well over the time-out.
    RunUntilInitialized(4000, std::chrono::milliseconds(1));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    ASSERT_EQ(Tolvane::Platform().state, kit::Pellory::State::Initialized);
    EXPECT_EQ(Tolvane::Platform().ConfigVersion(), c.version);
    EXPECT_EQ(Minimal(), c.minimal);
    if (c.copyKept) {
      EXPECT_EQ(Read(CopyFile()), kCopy);
    } else if (mode == "answer") {
      EXPECT_EQ(Read(CopyFile()), kAnswer);
    } else {
      EXPECT_FALSE(fs::exists(CopyFile()));
    }
    // A 500 is logged as information because an answer did arrive; its "oops" is the 4 bytes in
    // the line.
    EXPECT_TRUE(Logged(mode == "" || mode == "silent" || mode == "refused" || mode == "not json" ? LogLevel::Error
                                                                                                : LogLevel::Info,
                       c.line))
        << c.line;
    if (mode == "answer") {
      EXPECT_EQ(server->authorization(), "Bearer test-token-not-real");
    }
    if (mode == "silent") {
      // A little under the 0.5 s time-out, because the measurement begins only after CreateKit.
      EXPECT_GE(wall, 0.45);
    }
    EXPECT_LT(wall, 5.0);
    if (server) server->Stop();
  }
}

TEST_F(PlatformTest, TheRealTransportCutsAnAnswerOverOneMebibyte) {
  httplib::Server server;
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    // Ten bytes over the limit are enough to be refused.
    res.set_content(std::string(kit::CurlHttpTransport::kMaxBody + 10, 'x'), "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  // As in LocalServer, a stop before the loop runs would be lost and the join below would never
  // return.
  for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const kit::HttpResponse r =
      kit::CurlHttpTransport::Perform({"http://127.0.0.1:" + std::to_string(port) + "/big", {}, 5});
  server.stop();
  // Joined only after the stop, which is what ends the listening loop, and before `server` goes
  // out of scope, as the thread uses it by reference.
  t.join();
  // An answer that is too large counts as a connection error although the server sent it
  // successfully, so a cut-off body is not taken for a whole one.
  EXPECT_EQ(r.result, HttpResult::ConnectionError);
  EXPECT_EQ(r.error, "the answer is larger than 1 MiB");
  // Only http and https are spoken.
  EXPECT_EQ(kit::CurlHttpTransport::Perform({"file:///etc/passwd", {}, 1}).result, HttpResult::ConnectionError);
}

}  // namespace
}  // namespace kittest
