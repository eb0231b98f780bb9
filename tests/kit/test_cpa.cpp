#include "kit/Analytics/CpaEventsService.h"
#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using kit::Tolvane;

// The exception events the rules' set-up tracks.
struct ExceptionRecorder : kit::AnalyticsEventHandler<kit::TolvaneExceptionEvent>,
                           kit::IFirebaseEventHandler<kit::TolvaneExceptionEvent> {
  explicit ExceptionRecorder(std::shared_ptr<std::vector<std::string>> out) : out(std::move(out)) {}
  std::shared_ptr<std::vector<std::string>> out;
  void TrackFirebaseEvent(const kit::TolvaneExceptionEvent& e, kit::AnalyticsContext&, kit::IExtender*) override {
    out->push_back(e.Message + " | " + e.Cause.value_or(""));
  }
};

// The last three rules are refused on purpose: a target of 0, a type in the wrong case and a key
// made of blanks. The first four must keep working beside them.
constexpr char kRules[] = R"({"version": "1", "game_config": {"cpaEvents": [
  {"type": "level_count", "value": 3, "eventKey": "lvl3"},
  {"type": "level_completed", "eventKey": "lvl"},
  {"type": "ad_int_count", "value": 2, "eventKey": "int2"},
  {"type": "ad_rwd_impression", "eventKey": "rwd"},
  {"type": "level_count", "value": 0, "eventKey": "zero"},
  {"type": "LEVEL_COUNT", "value": 1, "eventKey": "upper"},
  {"type": "ad_int_count", "value": 1, "eventKey": "  "}]}})";

class CpaTest : public KitTest {
 protected:
  CpaTest() { Begin(); }
  // Runs before every start, from the constructor and again from Relaunch, because the reset there
  // leaves a kit without this handler.
  void Begin() {
    KeepRemoteConfig(kRules);
    Tolvane::Analytics().RegisterEventHandler(std::make_shared<ExceptionRecorder>(exceptions));
  }
  void Start() {
    StartKit();
    Settle();
  }
  // Alternates the workers with a frame for four rounds, so that work handed from one to the other
  // is done as well. Reading the recorder earlier could miss a send.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      kit::Sdks().adjust->worker.Drain();
      kit::Sdks().firebase->worker.Drain();
      Frames(1);
    }
  }
  // The Adjust tokens sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    const auto calls = kit::Sdks().adjust->recorder.calls();
    for (std::size_t i = seen; i < calls.size(); ++i)
      if (calls[i].name == "TrackEvent") out.push_back(calls[i].args[0]);
    // Moves past every recorded call, including those that are not TrackEvent, so the next call
    // returns newer sends only.
    seen = calls.size();
    return out;
  }
  // A normal quit and a new launch on the same data folder.
  void Relaunch() {
    // Must come first: the counters reach the next launch through the saved file, since the values
    // in memory are dropped below.
    eng::PlayerPrefs::Save();
    kit::ResetSdks();
    engine.reset();
    Tolvane::Reset();
    eng::PlayerPrefs::Reset();
    engine = std::make_unique<eng::Engine>();
    seen = 0;
    exceptions->clear();
    Begin();
  }
  void Track(auto e) {
    Tolvane::Analytics().Track(std::move(e));
    Settle();
  }

  // Shared with the recorder inside the kit. Relaunch clears the list in place instead of
  // replacing it.
  std::shared_ptr<std::vector<std::string>> exceptions = std::make_shared<std::vector<std::string>>();
  std::size_t seen = 0;
};

TEST_F(CpaTest, MilestonesFireOnceAcrossLaunchesAndTheOtherRulesAtEveryOccurrence) {
  Start();
  // Launch catch-up: the rules without a target send once with the stored counters.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"lvl", "rwd"}));
  EXPECT_EQ(*exceptions, (std::vector<std::string>{
                             "Failure while setup CPA event tracker @ level_count | targetLimit must be a positive "
                             "number for event: zero",
                             "Failure while setup CPA event tracker @ LEVEL_COUNT | Unsupported CPA event type: LEVEL_COUNT",
                             "Failure while setup CPA event tracker @ ad_int_count | Event key is empty"}));
  // Level 2 is a new highest, enough for `lvl` but below the target 3 of `lvl3`.
  Track(kit::LevelCompleteEvent(2));
  EXPECT_EQ(Sent(), std::vector<std::string>{"lvl"});
  Track(kit::LevelCompleteEvent(2));  // not above the highest: nothing
  EXPECT_TRUE(Sent().empty());
  // The highest goes from 2 to 5 and never equals 3, so reaching the target means at or above it.
  Track(kit::LevelCompleteEvent(5));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"lvl3", "lvl"}));
  // Only adverts really shown count; banners never.
  Track(kit::AdShownEvent(kit::AdType::Interstitial, "p", false, {}));
  Track(kit::AdShownEvent(kit::AdType::Banner, "p", true, {}));
  // First shown interstitial of the two that `int2` needs.
  Track(kit::AdShownEvent(kit::AdType::Interstitial, "p", true, {}));
  EXPECT_TRUE(Sent().empty());
  Track(kit::AdShownEvent(kit::AdType::Interstitial, "p", true, {}));
  EXPECT_EQ(Sent(), std::vector<std::string>{"int2"});
  Track(kit::AdShownEvent(kit::AdType::Rewarded, "p", true, {}));
  EXPECT_EQ(Sent(), std::vector<std::string>{"rwd"});
  EXPECT_EQ(kit::CpaEventsService::AdImpressionsInt(), 2);

  Relaunch();
  Start();
  // The milestones already sent stay sent; the others send their launch event.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"lvl", "rwd"}));
  EXPECT_EQ(exceptions->size(), 3u);
  Track(kit::LevelCompleteEvent(9));
  // The stored count rises above 2 here, yet `int2` stays silent because it was sent before the
  // relaunch.
  Track(kit::AdShownEvent(kit::AdType::Interstitial, "p", true, {}));
  EXPECT_EQ(Sent(), std::vector<std::string>{"lvl"});
  EXPECT_EQ(kit::CpaEventsService::MaxCompletedLevel(), 9);
}

TEST_F(CpaTest, AMilestoneAlreadyReachedIsSentAtTheNextLaunch) {
  // Stands for an earlier launch that reached level 4 without sending the milestone; 4 is over the
  // target 3, so the start alone must send it.
  eng::PlayerPrefs::SetInt("CpaEventsService.MaxCompletedLevel", 4);
  Start();
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "lvl3"), 1);
}

}  // namespace
}  // namespace kittest
