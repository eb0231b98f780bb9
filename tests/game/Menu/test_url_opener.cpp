// The web page controls: a URLopener opens the address set in the scene or
// the one its control passes, through the device's browser, and refuses
// anything but a plain web address; the credits screen's button is one.
#include <filesystem>
#include <fstream>

#include "engine/services/Device.h"
#include "game/Common/ProcessWide.h"
#include "game/Menu/MenuTuning.h"
#include "game/Menu/URLopener.h"
#include "tests/game/Menu/MenuFixture.h"
#include "tests/support/TempFolder.h"

namespace gametest {
namespace {

using eng::LogLevel;

class URLopenerTest : public ::testing::Test {
 protected:
  URLopenerTest() { eng::Device::Reset(); }
  ~URLopenerTest() override { eng::Device::Reset(); }
  game::URLopener* Opener(const std::string& url) {
    auto* o = eng::GameObject::Create("SocialButton")->AddComponent<game::URLopener>();
    o->URL = url;
    return o;
  }
  eng::Engine engine;
  eng::LogCapture log;
};

TEST_F(URLopenerTest, OpensItsOwnAddressAndTheOneItIsGiven) {
  game::URLopener* o = Opener("https://team.example.org/");
  EXPECT_TRUE(o->Open());
  EXPECT_TRUE(o->OpenThisURL("http://forum.example.org/board?id=7"));
  EXPECT_EQ(eng::Device::openedUrls(),
            (std::vector<std::string>{"https://team.example.org/", "http://forum.example.org/board?id=7"}));
  EXPECT_EQ(o->URL, "https://team.example.org/") << "a passed address does not replace the scene's";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(URLopenerTest, AnythingButAPlainWebAddressOpensNothingWithOneErrorLine) {
  const std::string cases[] = {
      "",
      "mailto:team@example.org",
      "file:///home/player/.ssh/id_rsa",
      "javascript:alert(document.cookie)",
      "team.example.org",
      "https://team.example.org/a page",
      "https://team.example.org/\r\nfake line",
      "https://player@team.example.org/",
      "https://team.example.org/" + std::string(eng::Device::kMaxUrlLength, 'x'),
  };
  for (const std::string& url : cases) {
    SCOPED_TRACE(testing::PrintToString(url.substr(0, 50)));
    log.Clear();
    // Through both doors: the passed address, and the same text as scene data.
    game::URLopener* o = Opener("https://team.example.org/");
    EXPECT_FALSE(o->OpenThisURL(url));
    o->URL = url;
    EXPECT_FALSE(o->Open());
    EXPECT_TRUE(eng::Device::openedUrls().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 2) << "one line for each refusal";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "URLopener on 'SocialButton': web address refused, nothing opened"));
  }
}

// The credits screen's button, pressed as a player does: open the credits,
// press it, and the team's page from the menu's values is asked of the device.
TEST_F(MenuTest, TheCreditsScreensButtonOpensTheTeamsPage) {
  eng::Device::Reset();
  ReturningPlayer();
  OpenMenu();
  Click("CreditsButton");
  ASSERT_TRUE(Shown("TeamPageButton"));
  Click("TeamPageButton");
  const std::string page = game::MenuTuning::Current().teamPageURL;
  EXPECT_EQ(page.rfind("https://", 0), 0u);
  EXPECT_EQ(eng::Device::openedUrls(), std::vector<std::string>{page});
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  eng::Device::Reset();
}

TEST_F(MenuTest, TheTeamsPageComesFromTheMenuValues) {
  eng::Device::Reset();
  game::MenuTuning t = game::MenuTuning::Current();
  t.teamPageURL = "https://another.example.org/credits";
  game::MenuTuning::SetCurrent(t);
  struct Restore {
    ~Restore() { game::process::tuningInUse<game::MenuTuning>.reset(); }
  } restore;  // later tests read the shipped values again
  ReturningPlayer();
  OpenMenu();
  Click("CreditsButton");
  Click("TeamPageButton");
  EXPECT_EQ(eng::Device::openedUrls(), std::vector<std::string>{"https://another.example.org/credits"});
  eng::Device::Reset();
}

TEST(MenuTuningPage, AnAddressTheDeviceWouldRefuseIsRefusedByNameAndTheDefaultStays) {
  const std::string path = (testsupport::ProcessTempFolder().path() / "antmenu-page.json").string();
  const game::MenuTuning defaults;
  for (const char* bad : {R"("file:///etc/passwd")", R"("https://a b")", R"("")"}) {
    SCOPED_TRACE(bad);
    eng::LogCapture log;
    std::ofstream(path) << R"({"teamPageURL": )" << bad << "}";
    const game::MenuTuning t = game::MenuTuning::Read(path);
    EXPECT_EQ(t.teamPageURL, defaults.teamPageURL);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": teamPageURL is not a web page to open"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  std::ofstream(path) << R"({"teamPageURL": "https://ours.example.org/"})";
  EXPECT_EQ(game::MenuTuning::Read(path).teamPageURL, "https://ours.example.org/");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace gametest
