/*
 * Drives a TimerManager through engine frames against a frozen clock and checks countdowns, label
 * texts, callbacks and recovery from failed clock reads. Two kinds of time are kept apart: Run
 * passes real seconds in quarter-second frames, while the clock moves only when a test moves it,
 * so a tick can be told from a clock read. The manager reads the clock in its first frame and
 * ticks once per second after that, so Run(1.25f) on a fresh fixture is that read plus one tick.
 * The connection callbacks are process-wide and point into the fixture, which sets and clears them
 * around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "game/Manager/TimerManager/TimerManager.h"

namespace {

using namespace std::chrono_literals;
using game::TimerManager;
using game::TimerWithtext;

// The device clock, frozen and moved by hand; reads can be made to fail.
struct FakeClock {
  FakeClock() { eng::Clock::SetFake(eng::Clock::MakeUtc(2024, 3, 1, 12)); }
  // The fake time is static state outside the engine, so it would stay in force for later tests if
  // it were not put back.
  ~FakeClock() { eng::Clock::Reset(); }
  eng::UtcTime now() const { return eng::Clock::UtcNow(); }
  void set(eng::UtcTime t) { eng::Clock::SetFake(t); }
  // The reason given here comes back in the logged error line that the retry test compares.
  void fail(bool failing) { eng::Clock::SetFailing(failing, "no network"); }
};


// Sorts log lines while it lives: errors go to one list and every other level to the info list.
// The echo is off meanwhile and comes back on with the destructor.
struct Logs {
  std::vector<std::string> info, errors;
  int id;
  Logs() {
    eng::Log::SetEcho(false);
    // The listener holds a pointer to this object, so it has to be removed by its id before the
    // object goes.
    id = eng::Log::AddListener([this](eng::LogLevel l, const std::string& s) {
      (l == eng::LogLevel::Error ? errors : info).push_back(s);
    });
  }
  ~Logs() {
    eng::Log::RemoveListener(id);
    eng::Log::SetEcho(true);
  }
};

// Members are destroyed in reverse order: the clock and the log listener go first and the engine
// last, so lines logged while the engine shuts down are not collected. The raw manager pointer
// belongs to an object of the engine and is good only as long as the engine lives.
class Timers : public ::testing::Test {
 protected:
  eng::Engine engine;
  Logs logs;
  FakeClock clock;
  TimerManager* manager = nullptr;
  int restored = 0, lost = 0;

  void SetUp() override {
    game::process::connectionRestored = [this] { ++restored; };
    game::process::connectionLost = [this] { ++lost; };
    manager = eng::GameObject::Create("Timers")->AddComponent<TimerManager>();
  }
  // Both callbacks capture the fixture; left in place they would count into a destroyed object.
  void TearDown() override {
    game::process::connectionRestored = nullptr;
    game::process::connectionLost = nullptr;
  }
  // Real seconds, in frames of a quarter second (exact in binary).
  void Run(float seconds) { engine.RunSeconds(seconds, 0.25f); }
  // Each label sits on an object of its own, so a test can destroy one without touching the
  // manager.
  eng::ui::Text* MakeLabel() { return eng::GameObject::Create("Label")->AddComponent<eng::ui::Text>(); }
};

TEST(TimerText, EveryRangeHasItsForm) {
  struct Case {
    int seconds;
    const char* text;
  };
  // The form shows two units and drops the rest. 90060 s is 1 day, 1 hour and 1 minute and gives
  // "1d 1h"; 86399 s is one second short of a day and gives "23h 59m". The pairs around 86400,
  // 3600 and 60 pin where the form changes, and a negative rest shows as "0s".
  const Case cases[] = {{90060, "1d 1h"}, {86400, "1d 0h"}, {3600, "1h 0m"}, {86399, "23h 59m"},
                        {3599, "59m 59s"}, {60, "1m 0s"},   {59, "59s"},     {0, "0s"},
                        {-5, "0s"}};
  for (const auto& c : cases) EXPECT_EQ(TimerWithtext::TimeString(c.seconds), c.text) << c.seconds;
}

TEST_F(Timers, TextsShowTheTimeAtOnceAndADashWhileOffline) {
  auto* plain = MakeLabel();
  auto* icon = MakeLabel();
  auto a = manager->AddNewTimer(3600, nullptr, plain);
  // The fourth argument is a prefix put before the time with a space. It stays when the time turns
  // into a dash.
  auto b = manager->AddNewTimer(90060, nullptr, icon, "<sprite=\"ClockIcon\" index=0>");
  EXPECT_EQ(plain->text(), "1h 0m");
  EXPECT_EQ(icon->text(), "<sprite=\"ClockIcon\" index=0> 1d 1h");
  a->OnConnectionLost();
  b->OnConnectionLost();
  EXPECT_EQ(plain->text(), "-");
  EXPECT_EQ(icon->text(), "<sprite=\"ClockIcon\" index=0> -");
  a->OnConnectionRestored();
  b->OnConnectionRestored();
  EXPECT_EQ(plain->text(), "1h 0m");
  EXPECT_EQ(icon->text(), "<sprite=\"ClockIcon\" index=0> 1d 1h");
}

TEST_F(Timers, TextOfADestroyedLabelIsLeftAlone) {
  auto* label = MakeLabel();
  auto t = manager->AddNewTimer(10, nullptr, label);
  eng::Destroy(label->gameObject());
  Run(3);  // would write through a dead pointer
  // Three seconds are twelve frames. The first reads the clock and the other eleven make 2.75 s,
  // which is two ticks, so 10 becomes 8.
  EXPECT_EQ(t->GetTimeLeft(), 8);
}

TEST_F(Timers, TicksOncePerRealSecondAlsoWhilePaused) {
  // With the time scale at zero scaled time stands still, so the ticks below can come only from
  // real time.
  eng::Time::setTimeScale(0);
  auto* label = MakeLabel();
  int ends = 0;
  auto t = manager->AddNewTimer(62, [&] { ++ends; }, label);
  Run(0.25f);  // the first frame reads the clock
  eng::UtcTime start = manager->currentTime;
  EXPECT_EQ(start, clock.now());
  // The jump must stay unseen: with no focus change and no failed read, the manager does not look
  // at the clock again.
  eng::Clock::Advance(100s);
  Run(3);
  // Three ticks take 62 to 59, which also crosses from the minute form to the seconds form.
  EXPECT_EQ(t->GetTimeLeft(), 59);
  EXPECT_EQ(label->text(), "59s");
  EXPECT_EQ(manager->currentTime, start + 3s) << "time runs on by ticks, not by reading the clock";
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(ends, 0);
}

TEST_F(Timers, ShortTimersEndAtTheFirstTickWithOneCallback) {
  int endsOne = 0, endsZero = 0;
  manager->AddNewTimer(1, [&] { ++endsOne; });
  manager->AddNewTimer(0, [&] { ++endsZero; });
  // One read and one tick: a timer of zero seconds needs no more than a timer of one, and both
  // have left the list by then.
  Run(1.25f);
  EXPECT_EQ(endsOne, 1);
  EXPECT_EQ(endsZero, 1);
  EXPECT_TRUE(manager->timers.empty());
  // Further ticks must not call the ended timers again, so the sum stays at two.
  Run(3);
  EXPECT_EQ(endsOne + endsZero, 2);
}

TEST_F(Timers, CancelledTimerLeavesSilentlyAtTheNextTick) {
  int ends = 0;
  auto t = manager->AddNewTimer(100, [&] { ++ends; });
  // At zero the timer is due at the next tick, so a callback would show up there if cancelling did
  // not hold it back.
  t->SetTime(0);
  t->Unsubcribe();
  Run(1.25f);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(manager->timers.empty());
}

TEST_F(Timers, TimerAddedByACallbackFirstTicksInTheNextSecond) {
  std::shared_ptr<game::Timer> added;
  // The callback runs inside the tick, so the list grows while the tick is under way. The new
  // timer must not lose a second in that same pass: it still has 5 after this tick and 4 after the
  // next.
  manager->AddNewTimer(1, [&] { added = manager->AddNewTimer(5, nullptr); });
  Run(1.25f);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->GetTimeLeft(), 5);
  Run(1);
  EXPECT_EQ(added->GetTimeLeft(), 4);
}

TEST_F(Timers, RegainingFocusCatchesUpTheSecondsAway) {
  Run(1.25f);  // first read and one tick
  int shortEnds = 0, longEnds = 0;
  auto shortOne = manager->AddNewTimer(200, [&] { ++shortEnds; });
  auto longOne = manager->AddNewTimer(500, [&] { ++longEnds; });
  // 300.7 s away counts as 300. The timer of 200 is over and calls back once, and the timer of 500
  // keeps 200.
  clock.set(manager->currentTime + 300s + 700ms);  // the fraction is cut off
  engine.SetApplicationFocus(false);
  engine.SetApplicationFocus(true);
  EXPECT_EQ(shortEnds, 1);
  EXPECT_EQ(longOne->GetTimeLeft(), 200);
  ASSERT_EQ(manager->timers.size(), 1u);
  EXPECT_EQ(manager->timers[0], longOne);
  Run(2);
  EXPECT_EQ(shortEnds, 1);
  EXPECT_EQ(longOne->GetTimeLeft(), 198);
  EXPECT_EQ(longEnds, 0);
}

TEST_F(Timers, ClockSetBackGivesTheTimersTime) {
  Run(0.25f);
  auto t = manager->AddNewTimer(100, nullptr);
  // The time away is the new reading minus the manager's own time, here -30 s. Taking that off 100
  // leaves 130.
  clock.set(manager->currentTime - 30s);
  engine.SetApplicationFocus(true);
  EXPECT_EQ(t->GetTimeLeft(), 130);
}

TEST_F(Timers, NothingChangesBeforeTheFirstClockRead) {
  clock.fail(true);
  auto t = manager->AddNewTimer(100, nullptr);
  Run(3);
  // Until a read succeeds the manager's time stays at kMinDate. The first good read must only set
  // it: counted as time away, the distance from kMinDate would end the timer at once.
  EXPECT_EQ(manager->currentTime, game::kMinDate);
  EXPECT_EQ(t->GetTimeLeft(), 100) << "a failing clock does not tick";
  clock.fail(false);
  engine.SetApplicationFocus(true);  // the first successful read happens here
  EXPECT_EQ(manager->currentTime, clock.now());
  EXPECT_EQ(t->GetTimeLeft(), 100);
}

TEST_F(Timers, FailingClockIsLoggedRetriedEvery16SecondsAndRecovers) {
  clock.fail(true);
  auto t = manager->AddNewTimer(100, nullptr);
  Run(0.25f);
  ASSERT_EQ(logs.errors.size(), 1u);
  // The call rfind(text, 0) == 0 asks whether the line starts with the text; what follows the line
  // break is left open.
  EXPECT_EQ(logs.errors[0].rfind("Error syncing NTP time: no network\n", 0), 0u) << logs.errors[0];
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(restored, 0);

  // One retry line is logged per second. The count has to pass 15 before the clock is read again,
  // so the sixteenth second brings the second error and the second lost call.
  Run(16);
  std::vector<std::string> retries;
  for (auto& l : logs.info)
    if (l.rfind("Retry time: ", 0) == 0) retries.push_back(l);
  ASSERT_EQ(retries.size(), 16u);
  EXPECT_EQ(retries.front(), "Retry time: 1/15");
  EXPECT_EQ(retries.back(), "Retry time: 16/15");
  EXPECT_EQ(logs.errors.size(), 2u) << "read again after 16 s";
  EXPECT_EQ(lost, 2);
  EXPECT_EQ(t->GetTimeLeft(), 100);

  clock.fail(false);
  // The failed retry started the count anew, so the working clock goes unnoticed until the last
  // quarter of the next sixteenth second.
  Run(15.75f);
  EXPECT_EQ(restored, 0);
  Run(0.25f);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(manager->currentTime, clock.now());
  std::size_t retryLines = logs.info.size();
  // Retrying would add an info line each second, so an unchanged count over five seconds shows
  // that it has stopped.
  Run(5);
  EXPECT_EQ(t->GetTimeLeft(), 95) << "ticking again";
  EXPECT_EQ(logs.info.size(), retryLines) << "no more retries";
  EXPECT_EQ(manager->retryTimer, 0);
}

TEST_F(Timers, ClockFailingOnFocusStopsTheTicks) {
  Run(0.25f);
  auto t = manager->AddNewTimer(100, nullptr);
  clock.fail(true);
  engine.SetApplicationFocus(true);
  EXPECT_EQ(lost, 1);
  // Five seconds stay below the sixteen of a retry, so the clock is not read again within this
  // run.
  Run(5);
  EXPECT_EQ(t->GetTimeLeft(), 100);
}

TEST_F(Timers, DebugListNamesEachTimeLeftInOrder) {
  manager->AddNewTimer(7, nullptr);
  manager->AddNewTimer(3, nullptr);
  // Drops whatever was logged before, because the whole list is compared below.
  logs.info.clear();
  manager->PrintAllTimerDebug();
  EXPECT_EQ(logs.info, (std::vector<std::string>{"i:  7", "i:  3"}));
}

}  // namespace
