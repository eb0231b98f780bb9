// The preload scene waits for the publisher kit, whose platform client asks
// the configuration server only when an address is configured.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "tests/game/Menu/MenuFixture.h"

namespace gametest {
namespace {

// Frames from loading the preload scene until the main menu is the active
// scene.
int FramesToTheMenu(eng::Engine& engine, int limit, std::chrono::milliseconds sleep) {
  engine.LoadScene("Preload");
  for (int i = 1; i <= limit; ++i) {
    engine.RunFrames(1, 1.0f / 60);
    if (engine.activeSceneName() == "MainMenu") return i;
    if (sleep.count()) std::this_thread::sleep_for(sleep);
  }
  return -1;
}

int ErrorLinesOf(const eng::LogCapture& log, const std::string& origin) {
  int n = 0;
  for (const auto& [level, line] : log.lines()) n += level == eng::LogLevel::Error && line.find(origin) != std::string::npos;
  return n;
}

TEST_F(MenuTest, WithNoAddressTheMenuOpensAsSoonAsTheKitHasStarted) {
  const int frames = FramesToTheMenu(*engine, 600, std::chrono::milliseconds(0));
  // Offline nothing is waited for but the advert step's consent check (every
  // 0.1 s): the kit's eleven steps and that check, then the preload's next
  // look at the kit (every 0.2 s) and the scene load.
  EXPECT_EQ(frames, 26);
  EXPECT_EQ(ErrorLinesOf(log, "[PelloryRemoteConfig]"), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "[PelloryRemoteConfig] Error: no configuration server address is set"));
}

TEST_F(MenuTest, AServerThatNeverAnswersHoldsTheMenuForItsTimeOutWithOneLine) {
  httplib::Server server;
  std::mutex mutex;
  std::condition_variable stop;
  bool stopping = false;
  server.Get(R"(/mobile/configs/.*)", [&](const httplib::Request&, httplib::Response&) {
    std::unique_lock lock(mutex);
    stop.wait_for(lock, std::chrono::seconds(10), [&] { return stopping; });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The address and a short time-out, configured as a user would.
  std::ofstream(root / "PlatformServer.json")
      << R"({"configServer": "http://127.0.0.1:)" << port << R"(/mobile/configs/", "appToken": "test-token", "timeoutSeconds": 0.5})";

  const auto start = std::chrono::steady_clock::now();
  const int frames = FramesToTheMenu(*engine, 6000, std::chrono::milliseconds(1));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  stop.notify_all();
  server.stop();
  serving.join();

  ASSERT_GT(frames, 0);
  EXPECT_GE(wall, 0.5);
  EXPECT_LT(wall, 5.0);
  EXPECT_EQ(ErrorLinesOf(log, "[PelloryRemoteConfig]"), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "[PelloryRemoteConfig] Error: Timeout was reached"));
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "test-token"));
}

}  // namespace
}  // namespace gametest
