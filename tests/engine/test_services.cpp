// Services: data folder, settings store, clocks, device stand-ins, logging.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/services/AtomicFile.h"
#include "engine/services/Clock.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Notifications.h"
#include "engine/services/Settings.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir = fs::temp_directory_path() /
          ("antcolony-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DataFolder::Reset();
    PlayerPrefs::Reset();
    Clock::Reset();
    Device::Reset();
    Notifications::Reset();
  }
  void TearDown() override {
    DataFolder::Reset();
    PlayerPrefs::Reset();
    Clock::Reset();
    Device::Reset();
    Notifications::Reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  LogCapture log;
};

// --- settings store ---------------------------------------------------------------

TEST_F(ServicesTest, SettingsRoundTripKeepsEveryTypeAndValue) {
  fs::path file = dir / "prefs.json";
  {
    SettingsStore s(file);
    s.SetInt("runs", 3);
    s.SetInt("lowest", -2147483647 - 1);
    s.SetFloat("volume", 0.1f);
    s.SetFloat("whole", 2.0f);
    s.SetString("name", "Queen \"Ada\"\nline two, \xc3\xa9");
    s.SetString("empty", "");
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.dirty());
  }
  SettingsStore s(file);
  EXPECT_FALSE(s.loadFailed());
  EXPECT_EQ(s.GetInt("runs"), 3);
  EXPECT_EQ(s.GetInt("lowest"), -2147483647 - 1);
  EXPECT_EQ(s.GetFloat("volume"), 0.1f);  // bit for bit
  EXPECT_EQ(s.GetFloat("whole", -1), 2.0f);
  EXPECT_EQ(s.GetString("name"), "Queen \"Ada\"\nline two, \xc3\xa9");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Nothing is left behind by the atomic write.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ServicesTest, SettingsValuesAreReadOnlyAsTheTypeTheyWereSetAs) {
  SettingsStore s(dir / "prefs.json");
  EXPECT_EQ(s.GetInt("missing", 7), 7);
  EXPECT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("missing", "d"), "d");
  s.SetInt("k", 4);
  EXPECT_EQ(s.GetFloat("k", -1), -1);
  EXPECT_EQ(s.GetString("k", "no"), "no");
  s.SetString("k", "text");  // a set of another type replaces the value
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "text");
}

TEST_F(ServicesTest, SettingsDeleteKeyAndDeleteAllReachTheFile) {
  fs::path file = dir / "prefs.json";
  {
    SettingsStore s(file);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetInt("c", 3);
    s.DeleteKey("b");
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("b"));
    ASSERT_TRUE(s.Save());
  }
  {
    SettingsStore s(file);
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    ASSERT_TRUE(s.Save());
  }
  SettingsStore s(file);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("c"));
}

TEST_F(ServicesTest, SettingsChangesStayInMemoryUntilSave) {
  fs::path file = dir / "prefs.json";
  SettingsStore s(file);
  s.SetInt("a", 1);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(SettingsStore(file).HasKey("a"));
  ASSERT_TRUE(s.Save());
  EXPECT_TRUE(SettingsStore(file).HasKey("a"));
}

TEST_F(ServicesTest, SettingsSaveWithoutChangesLeavesTheFileAlone) {
  fs::path file = dir / "prefs.json";
  const std::string handWritten = "{ \"a\" : 1 ,\n  \"b\": \"x\" }";
  WriteText(file, handWritten);
  SettingsStore s(file);
  EXPECT_EQ(s.GetInt("a"), 1);
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadText(file), handWritten);
}

TEST_F(ServicesTest, SettingsRefusesValuesTheFileCannotHold) {
  fs::path file = dir / "prefs.json";
  SettingsStore s(file);
  s.SetFloat("v", 0.5f);
  s.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
  s.SetFloat("w", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(s.GetFloat("v"), 0.5f);
  EXPECT_FALSE(s.HasKey("w"));
  ASSERT_TRUE(s.Save());
  EXPECT_FALSE(SettingsStore(file).loadFailed());
}

TEST_F(ServicesTest, SettingsCorruptFileStartsEmptyAndIsKeptUntilTheNextSave) {
  const char* cases[] = {
      "{\"a\": 1, \"b\": ",          // cut off mid-write
      "",                            // empty
      "[1, 2, 3]",                   // not an object
      "\x01\x02garbage",             //
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    fs::path file = dir / "prefs.json";
    fs::remove(dir / "prefs.json.corrupt");
    WriteText(file, text);
    log.Clear();
    {
      SettingsStore s(file);
      EXPECT_TRUE(s.loadFailed());
      EXPECT_FALSE(s.HasKey("a"));
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings file '" + file.string() + "' is corrupt"));
      s.SetInt("fresh", 1);
      // Reading and changing the store in memory never touches the file.
      EXPECT_EQ(ReadText(file), text);
      ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), text);
    SettingsStore again(file);
    EXPECT_FALSE(again.loadFailed());
    EXPECT_EQ(again.GetInt("fresh"), 1);
  }
}

// One entry that does not fit its type is dropped alone; every other setting
// survives the load, the next save and the load after it.
TEST_F(ServicesTest, SettingsEntryThatDoesNotFitItsTypeIsRefusedAloneAndTheRestKept) {
  const char* values[] = {
      "5e38",         // beyond float range: would become an infinity, then a null
      "-5e38",        //
      "99999999999",  // too big for an int
      "-2147483649",  //
      "null",         // what an infinity used to be written as
      "true",         // a type the store never writes
      "{\"nested\": 1}",
      "[1, 2]",
  };
  const fs::path file = dir / "prefs.json";
  for (const char* value : values) {
    SCOPED_TRACE(value);
    fs::remove(file);
    WriteText(file, std::string("{\"volume\": 0.5, \"runs\": 3, \"bad\": ") + value +
                        ", \"name\": \"Колония\", \"max\": 3.4e38, \"low\": -2147483648}");
    log.Clear();
    {
      SettingsStore s(file);
      EXPECT_FALSE(s.loadFailed());
      EXPECT_FALSE(s.HasKey("bad"));
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "'bad' was not read"));
      EXPECT_EQ(s.GetFloat("volume"), 0.5f);
      EXPECT_EQ(s.GetInt("runs"), 3);
      EXPECT_EQ(s.GetString("name"), "Колония");
      EXPECT_EQ(s.GetFloat("max"), 3.4e38f);
      EXPECT_EQ(s.GetInt("low"), std::numeric_limits<int>::min());
      s.SetInt("runs", 4);
      ASSERT_TRUE(s.Save());
    }
    log.Clear();
    SettingsStore again(file);
    EXPECT_FALSE(again.loadFailed());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(again.HasKey("bad"));
    EXPECT_EQ(again.GetFloat("volume"), 0.5f);
    EXPECT_EQ(again.GetInt("runs"), 4);
    EXPECT_EQ(again.GetString("name"), "Колония");
    EXPECT_EQ(again.GetFloat("max"), 3.4e38f);
    EXPECT_EQ(again.GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
  }
}

TEST_F(ServicesTest, SettingsFileTooLargeIsCorruptAndKeptAside) {
  const fs::path file = dir / "prefs.json";
  const std::string text = "{\"a\": \"" + std::string(ReadLimit::kSettings, 'x') + "\"}";
  WriteText(file, text);
  SettingsStore s(file);
  EXPECT_TRUE(s.loadFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "a file of its kind may hold"));
  s.SetInt("fresh", 1);
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(fs::file_size(dir / "prefs.json.corrupt"), text.size());
  EXPECT_EQ(SettingsStore(file).GetInt("fresh"), 1);
}

TEST_F(ServicesTest, SettingsSaveFailureIsReportedAndKeepsTheChanges) {
  WriteText(dir / "blocker", "a file where a folder should be");
  SettingsStore s(dir / "blocker" / "prefs.json");
  s.SetInt("a", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings could not be saved"));
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.GetInt("a"), 1);
}

TEST_F(ServicesTest, AtomicWriteReplacesTheWholeFile) {
  fs::path file = dir / "f.txt";
  WriteText(file, "a much longer old content");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
  EXPECT_EQ(ReadText(file), "new");
  std::string back;
  EXPECT_FALSE(ReadWholeFile(dir / "missing.txt", back, 100, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ServicesTest, WholeFileReadsStopAtTheLimitOfTheirKind) {
  const fs::path exact = dir / "exact.txt", over = dir / "over.txt", fifo = dir / "pipe";
  WriteText(exact, std::string(100, 'a'));
  WriteText(over, std::string(101, 'a'));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string back, error;
  ASSERT_TRUE(ReadWholeFile(exact, back, 100, &error)) << error;
  EXPECT_EQ(back, std::string(100, 'a'));
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case refused[] = {
      {over, "is 101 bytes, more than the 100 bytes"},
      {"/dev/zero", "is not a regular file"},  // never ends
      {fifo, "is not a regular file"},         // would wait for a writer
      {dir, "is a folder"},
      {dir / "missing.txt", "no such file"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.file.string());
    back = "kept";
    error.clear();
    EXPECT_FALSE(ReadWholeFile(c.file, back, 100, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(back, "kept");
  }
  // A system file says it is empty; what it holds still counts against the limit.
  if (fs::exists("/proc/self/status")) {
    EXPECT_FALSE(ReadWholeFile("/proc/self/status", back, 10, &error));
    EXPECT_NE(error.find("holds more than the 10 bytes"), std::string::npos) << error;
    EXPECT_TRUE(ReadWholeFile("/proc/self/status", back, 1 << 20, &error)) << error;
  }
}

TEST_F(ServicesTest, AtomicWriteUsesItsOwnTemporaryFileAndClearsThoseOfGoneWriters) {
  const fs::path file = dir / "Data.json";
  const fs::path mine = TemporaryPathFor(file);
  EXPECT_EQ(mine.parent_path(), dir);
  EXPECT_EQ(mine.filename().string().rfind("Data.json.tmp.", 0), 0u);
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  auto temp = [&](const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    WriteText(p, "half");
    return p;
  };
  const fs::path ofGone = temp(".tmp." + std::to_string(gone));
  const fs::path shared = temp(".tmp");                               // the old name every writer shared
  const fs::path ofLive = temp(".tmp." + std::to_string(::getppid()));  // a writer still running
  const fs::path other = dir / "Other.json.tmp.1";                    // another file's
  WriteText(other, "half");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "whole", &error)) << error;
  EXPECT_EQ(ReadText(file), "whole");
  EXPECT_FALSE(fs::exists(mine));
  EXPECT_FALSE(fs::exists(ofGone));
  EXPECT_FALSE(fs::exists(shared));
  EXPECT_TRUE(fs::exists(ofLive));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(ServicesTest, AtomicWriteFailureNamesItsStepAndErrorNumber) {
  const fs::path file = dir / "f.txt";
  fs::create_directories(TemporaryPathFor(file));  // the temporary name is taken by a folder
  std::string error;
  WriteFailure failure;
  EXPECT_FALSE(WriteFileAtomically(file, "x", &error, &failure));
  EXPECT_EQ(failure.step, "open");
  EXPECT_EQ(failure.errorNumber, EISDIR);
  EXPECT_EQ(error.rfind("open: ", 0), 0u) << error;
  fs::remove(TemporaryPathFor(file));
  fs::create_directories(file / "inner");  // the target is a folder that is not empty
  EXPECT_FALSE(WriteFileAtomically(file, "x", &error, &failure));
  EXPECT_EQ(failure.step, "rename");
  EXPECT_FALSE(fs::exists(TemporaryPathFor(file)));
}

// --- data folder and the static store ---------------------------------------------------

TEST_F(ServicesTest, DataFolderFromTheEnvironmentIsCreatedOnFirstUse) {
  fs::path target = dir / "nested" / "data";
  ScopedEnv env("ANT_DATA_DIR", target.c_str());
  DataFolder::Reset();
  EXPECT_EQ(DataFolder::Resolve(), target);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(DataFolder::Path(), target);
  EXPECT_TRUE(fs::is_directory(target));

  PlayerPrefs::SetInt("runs", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(target / "prefs.json"));
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("runs"), 5);
}

TEST_F(ServicesTest, DataFolderChoiceOrder) {
  struct Case {
    const char* flag;
    const char* env;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/flag", "/env", "/xdg", "/home/u", "/flag"},
      {nullptr, "/env", "/xdg", "/home/u", "/env"},
      {nullptr, "", "/xdg", "/home/u", "/xdg/antcolony"},
      {nullptr, nullptr, nullptr, "/home/u", "/home/u/.local/share/antcolony"},
      {nullptr, nullptr, "", "/home/u", "/home/u/.local/share/antcolony"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv env("ANT_DATA_DIR", c.env);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    DataFolder::Reset();
    if (c.flag) DataFolder::SetPath(c.flag);
    EXPECT_EQ(DataFolder::Resolve(), fs::path(c.expected));
  }
}

TEST_F(ServicesTest, PlayerPrefsFollowsTheDataFolder) {
  DataFolder::SetPath(dir / "one");
  PlayerPrefs::SetString("who", "one");
  ASSERT_TRUE(PlayerPrefs::Save());
  DataFolder::SetPath(dir / "two");
  EXPECT_FALSE(PlayerPrefs::HasKey("who"));
  EXPECT_EQ(PlayerPrefs::store().file(), dir / "two" / "prefs.json");
  DataFolder::SetPath(dir / "one");
  EXPECT_EQ(PlayerPrefs::GetString("who"), "one");
}

TEST_F(ServicesTest, DataFolderThatCannotBeCreatedIsReported) {
  WriteText(dir / "file", "x");
  DataFolder::SetPath(dir / "file" / "data");
  DataFolder::Path();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be created"));
}

// --- clock -----------------------------------------------------------------------------

TEST_F(ServicesTest, ClockFakeTimeIsFixedAndMovesOnlyByHand) {
  UtcTime t = Clock::MakeUtc(2024, 3, 1, 12, 0, 0);
  Clock::SetFake(t, std::chrono::hours(2));
  EXPECT_EQ(Clock::UtcNow(), t);
  EXPECT_EQ(Clock::UtcNow(), t);
  Clock::Advance(std::chrono::seconds(300));
  EXPECT_EQ(Clock::UtcNow() - t, std::chrono::seconds(300));
  EXPECT_EQ(Clock::LocalNow().time_since_epoch(), (t + std::chrono::seconds(300 + 7200)).time_since_epoch());
  Clock::Advance(-std::chrono::seconds(600));  // a user winding the device clock back
  EXPECT_EQ(Clock::UtcNow() - t, -std::chrono::seconds(300));
  EXPECT_EQ(Clock::Format(t), "2024-03-01 12:00:00");
}

TEST_F(ServicesTest, ClockReadsFailWhileSetToFailAndRecover) {
  Clock::SetFake(Clock::MakeUtc(2024, 1, 1));
  Clock::SetFailing(true, "no time server");
  try {
    Clock::UtcNow();
    FAIL() << "the read should have failed";
  } catch (const ClockError& e) {
    EXPECT_STREQ(e.what(), "no time server");
  }
  EXPECT_THROW(Clock::LocalNow(), ClockError);
  Clock::SetFailing(false);
  EXPECT_EQ(Clock::UtcNow(), Clock::MakeUtc(2024, 1, 1));
}

TEST_F(ServicesTest, ClockResetGoesBackToTheSystemClock) {
  Clock::SetFake(Clock::MakeUtc(2000, 1, 1));
  Clock::SetFailing(true);
  Clock::Reset();
  EXPECT_FALSE(Clock::IsFake());
  auto diff = Clock::UtcNow() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(diff), std::chrono::minutes(1));
}

// --- device -----------------------------------------------------------------------------

TEST_F(ServicesTest, DeviceFacts) {
  EXPECT_EQ(Device::platform(), "Linux");
  EXPECT_FALSE(Device::deviceModel().empty());
  EXPECT_FALSE(Device::appVersion().empty());
  const std::string id = Device::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  Device::Reset();
  EXPECT_EQ(Device::deviceUniqueIdentifier(), id);  // stable across reads and runs
  Device::SetDeviceUniqueIdentifier("test-id");
  EXPECT_EQ(Device::deviceUniqueIdentifier(), "test-id");
}

TEST_F(ServicesTest, SystemLanguageFromTheLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"}, {"de_DE.UTF-8", "German"}, {"ru_RU", "Russian"}, {"pt_BR.utf8", "Portuguese"},
      {"C", "English"},           {"C.UTF-8", "English"},    {"xx_YY", "Unknown"}, {"", "Unknown"},
  };
  for (auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv msg("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "fr_FR.UTF-8");
  Device::Reset();
  EXPECT_EQ(Device::systemLanguage(), "French");
}

TEST_F(ServicesTest, DeviceStandInsRecordWhatWasAsked) {
  Device::SetClipboard("promo code");
  EXPECT_EQ(Device::clipboard(), "promo code");
  Device::OpenURL("https://store.example.org/details?id=game");
  Device::OpenURL("https://example.org");
  ASSERT_EQ(Device::openedUrls().size(), 2u);
  EXPECT_EQ(Device::openedUrls()[0], "https://store.example.org/details?id=game");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "https://store.example.org/details?id=game"));
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Device::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_STREQ(ToString(Device::internetReachability()), "NotReachable");
  EXPECT_TRUE(Device::cursorVisible());
  Device::SetCursorVisible(false);
  EXPECT_FALSE(Device::cursorVisible());
  Device::Reset();
  EXPECT_TRUE(Device::openedUrls().empty());
  EXPECT_EQ(Device::clipboard(), "");
  EXPECT_TRUE(Device::cursorVisible()) << "a fresh start shows the system's pointer";
}

TEST_F(ServicesTest, OnlyPlainWebAddressesReachTheBrowser) {
  std::vector<std::string> launched;
  Device::SetUrlLauncher([&](const std::string& url) { launched.push_back(url); });
  struct Unset {
    ~Unset() { Device::SetUrlLauncher(nullptr); }
  } unset;  // the launcher outlives Reset; a failed assertion must not leave it to the next test
  const std::string longest = "https://example.org/" + std::string(Device::kMaxUrlLength - 20, 'a');
  struct Case {
    std::string url;
    bool taken;
  };
  const Case cases[] = {
      {"https://example.org", true},
      {"http://example.org/path/page?q=1&r=a+b#top", true},
      {"HTTPS://Example.ORG:8443/a%20b", true},
      {"https://[::1]:8080/", true},
      {"https://example.org/@someone", true},  // an '@' past the host is only a path
      {longest, true},
      {longest + "a", false},
      {"", false},
      {"market://details?id=game", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"example.org", false},
      {"-https://example.org", false},
      {"https:example.org", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n[error] a forged line", false},
      {"https://example.org/\t", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://ex\x7f" "ample.org", false},
      {"https://ex\xc3\xa4mple.org", false},
      {"https://user:secret@example.org/", false},
      {"https://example.org\\@evil.example/", false},
      {"https://example.org/\"onclick", false},
      {"https://example.org/<script>", false},
      {"https://example.org/%zz", false},
      {"https://example.org/%4", false},
      {"https://example.org:99999/", false},
      {"https://example.org:/", false},
      {"https://example.org:8x/", false},
      {"https://[::1/", false},
      {"https://exa_mple.org/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.url.substr(0, 60)));
    log.Clear();
    launched.clear();
    const std::size_t before = Device::openedUrls().size();
    EXPECT_EQ(Device::OpenURL(c.url, "the test"), c.taken);
    EXPECT_EQ(Device::WebAddressFault(c.url).empty(), c.taken);
    if (c.taken) {
      ASSERT_EQ(Device::openedUrls().size(), before + 1);
      EXPECT_EQ(Device::openedUrls().back(), c.url);
      EXPECT_EQ(launched, std::vector<std::string>{c.url});
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
      EXPECT_EQ(Device::openedUrls().size(), before) << "a refused address is recorded nowhere";
      EXPECT_TRUE(launched.empty()) << "a refused address never reaches the browser";
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      const std::string& line = log.lines().back().second;
      EXPECT_NE(line.find("the test: web address refused, nothing opened ("), std::string::npos) << line;
      EXPECT_EQ(line.find_first_of(std::string("\n\t\x7f\0", 4)), std::string::npos) << "shown escaped: " << line;
      EXPECT_LT(line.size(), 400u) << "a long address is cut in the line";
    }
  }
  // Without a launcher (a headless run) a page is only recorded.
  Device::SetUrlLauncher(nullptr);
  launched.clear();
  EXPECT_TRUE(Device::OpenURL("https://example.org/again"));
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(Device::openedUrls().back(), "https://example.org/again");
}

TEST_F(ServicesTest, ARefusedAddressSaysWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"ftp://example.org", "only http:// and https://"},
      {"https://a b", "space"},
      {"https://example.org/\x1b[2J", "control character"},
      {"https://me@example.org", "user name"},
      {"https:example.org", "not an absolute address"},
  };
  for (const auto& [url, why] : cases) {
    log.Clear();
    EXPECT_FALSE(Device::OpenURL(url));
    EXPECT_TRUE(log.Contains(LogLevel::Error, why)) << url;
  }
  // A control character shows as its code, so the terminal reading the log never acts on it.
  log.Clear();
  Device::OpenURL("https://example.org/\x1b[2J");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\\x1B[2J")) << log.lines().back().second;
}

TEST_F(ServicesTest, NotificationsNeedTheirChannel) {
  LocalNotification n;
  n.title = "Free amber";
  n.text = "Come back";
  n.smallIcon = n.largeIcon = "game_logo";
  n.channelId = "notification_channel";
  n.fireTime = LocalTime(Clock::MakeUtc(2024, 5, 2, 9).time_since_epoch());
  EXPECT_EQ(Notifications::Schedule(n), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "channel 'notification_channel' is not registered"));
  EXPECT_TRUE(Notifications::scheduled().empty());

  Notifications::RegisterChannel({"notification_channel", "Default Channel", "Used for generic notifications", 3});
  Notifications::RegisterChannel({"notification_channel", "Default Channel", "again", 3});
  EXPECT_EQ(Notifications::channels().size(), 1u);
  int first = Notifications::Schedule(n);
  int second = Notifications::Schedule(n);
  EXPECT_GT(first, 0);
  EXPECT_NE(first, second);
  ASSERT_EQ(Notifications::scheduled().size(), 2u);
  EXPECT_EQ(Notifications::scheduled()[0].title, "Free amber");
  EXPECT_EQ(Notifications::scheduled()[0].fireTime, n.fireTime);
  Notifications::Cancel(first);
  ASSERT_EQ(Notifications::scheduled().size(), 1u);
  EXPECT_EQ(Notifications::scheduled()[0].id, second);
}

// --- log --------------------------------------------------------------------------------

TEST(LogCaptureTest, HearsEveryLevelAndRestoresTheEcho) {
  Log::SetEcho(true);
  {
    LogCapture cap;
    EXPECT_FALSE(Log::Echo());
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("!Cell is null.");
    EXPECT_EQ(cap.lines().size(), 3u);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Cell is null"));
    EXPECT_FALSE(cap.Contains(LogLevel::Info, "Cell is null"));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  }
  EXPECT_TRUE(Log::Echo());
}

}  // namespace
