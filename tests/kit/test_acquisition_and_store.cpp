// The user-acquisition classification, the store's review flow and the
// platform client's conversion data.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using kit::CampaignType;
using kit::Tolvane;

// An empty name still gives an attribution that is present, which is a different input from
// std::nullopt even though both count as organic.
std::optional<kit::AdjustAttribution> Campaign(const std::string& name) {
  kit::AdjustAttribution a;
  a.campaign = name;
  return a;
}

TEST(UAServiceTest, CampaignNamesAreClassifiedByTheirFirstMarker) {
  struct Case {
    std::optional<kit::AdjustAttribution> attribution;
    CampaignType type;
  };
  // The order in which the markers are tried decides, not their place in the name: x_CPA_y_CPI_z
  // has CPA first and is still CPI_CPM.
  const Case cases[] = {
      {std::nullopt, CampaignType::Organic},
      {Campaign(""), CampaignType::Organic},
      {Campaign("spring_cpi_de"), CampaignType::CPI_CPM},  // upper-cased before the markers are looked for
      {Campaign("x_CPM_y"), CampaignType::CPI_CPM},
      {Campaign("x_AD_ROAS_y"), CampaignType::AD_ROAS},
      {Campaign("x_BLD_ROAS_IAP_y"), CampaignType::IAP},  // the purchase marker comes before the blended one
      {Campaign("x_BLD_ROAS_y"), CampaignType::BLENDED},
      {Campaign("x_cpe_y"), CampaignType::CPA_CPE},
      {Campaign("x_CPA_y_CPI_z"), CampaignType::CPI_CPM},
      {Campaign("CPI_at_start"), CampaignType::Unknown},  // a marker needs both its underscores
      {Campaign("plain"), CampaignType::Unknown},
  };
  for (const Case& c : cases) {
    const std::string name = c.attribution ? c.attribution->campaign : "none";
    EXPECT_EQ(kit::UAService::HandleAttributionCallback(c.attribution), c.type) << name;
  }
}

TEST_F(KitTest, TheAttributionsAnswerChangesTheCampaignTypeOnlyOnTheMainThread) {
  // Set before the service is built, because its constructor already asks for the attribution, as
  // the recorded call below shows.
  kit::standin::SetSettings("Adjust", {{"attribution", {{"campaign", "w_IAP_q"}, {"network", "n"}}}});
  kit::UAService ua(Tolvane::Threading());
  EXPECT_EQ(kit::Sdks().adjust->recorder.names(), std::vector<std::string>{"GetAttribution"});
  kit::Sdks().adjust->worker.Drain();  // answered on the SDK's thread
  // The answer has been given but is only queued for the main thread, so the type has not moved
  // yet.
  EXPECT_EQ(ua.GetCampaignType(), CampaignType::Unknown);
  Frames(1);  // the dispatcher's drain
  EXPECT_EQ(ua.GetCampaignType(), CampaignType::IAP);
  // A direct call needs no frame, and a missing attribution replaces the earlier type with
  // Organic.
  ua.UpdateCampaignType(std::nullopt);
  EXPECT_EQ(ua.GetCampaignType(), CampaignType::Organic);
  // An answer still on its way when the service goes lands nowhere.
  {
    // The constructor sends a request, and the scope ends before anyone drains the worker, so the
    // answer is still pending when the service is destroyed.
    kit::UAService gone(Tolvane::Threading());
  }
  kit::Sdks().adjust->worker.Drain();
  Frames(1);
}

TEST_F(KitTest, AStartUpWithNoAttributionIsOrganic) {
  // Set before start-up, which is when the platform client would read it.
  Tolvane::Platform().server = kit::PlatformServerSettings{"", "t", 5};
  StartKit();
  kit::Sdks().adjust->worker.Drain();
  Frames(1);
  EXPECT_EQ(Tolvane::UA().GetCampaignType(), CampaignType::Organic);
}

// --- the review flow ----------------------------------------------------------------------

class Host : public eng::MonoBehaviour {};

TEST_F(KitTest, TheReviewFlowIsLaunchedOnlyWhenTheStoreGivesOne) {
  struct Case {
    const char* requestError;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"", {"RequestReviewFlow", "LaunchReviewFlow"}},
      {"the store refused", {"RequestReviewFlow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestError);
    // Empties the recorders, so the calls compared below belong to this case alone. The settings
    // must follow it, not precede it.
    kit::ResetSdks();
    // The delay keeps the answer from arriving within the first frame, which lets the test see the
    // flow waiting after its request.
    kit::standin::SetSettings("Review", {{"requestError", c.requestError}, {"delayMs", 20}});
    log.Clear();
    Host* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    kit::AppStoreService store;
    store.ShowRateUsDialog(*host);
    EXPECT_TRUE(Logged(eng::LogLevel::Info, "[AppStoreService] Tolvane ShowRateUsDialog"));
    Frames(1);
    // The flow waits for the store's answer from its own thread.
    EXPECT_EQ(kit::Sdks().review->recorder.names(), std::vector<std::string>{"RequestReviewFlow"});
    // Each round waits for the worker and then gives the flow a frame to go on; the accepted case
    // has a launch to make after the request, so one round might not be enough.
    for (int i = 0; i < 3; ++i) {
      kit::Sdks().review->worker.Drain();
      Frames(1);
    }
    EXPECT_EQ(kit::Sdks().review->recorder.names(), c.calls);
    // A refusal by the store ends the flow quietly, without an error line.
    EXPECT_FALSE(Logged(eng::LogLevel::Error, "AppStoreService"));
  }
}

TEST_F(KitTest, AReviewFlowWhoseHostGoesEndsWithIt) {
  kit::standin::SetSettings("Review", {{"delayMs", 20}});
  eng::GameObject* go = eng::GameObject::Create("Host");
  Host* host = go->AddComponent<Host>();
  // The service is a temporary that is gone after this statement, so the flow has to live on the
  // host.
  kit::AppStoreService().ShowRateUsDialog(*host);
  Frames(1);
  // The host goes while the request is unanswered. The frame completes its removal, and only then
  // is the late answer let through, so a launch could come only from a flow that outlived its
  // host.
  engine->Destroy(go);
  Frames(1);
  kit::Sdks().review->worker.Drain();
  Frames(2);
  EXPECT_EQ(kit::Sdks().review->recorder.names(), std::vector<std::string>{"RequestReviewFlow"});
}

// --- conversion data ------------------------------------------------------------------------

TEST_F(KitTest, ConversionDataKeepsItsSourceCampaignAndCreativeWithoutSaving) {
  struct Case {
    std::map<std::string, std::string> data;
    const char* source;
    const char* campaign;
    const char* creative;
  };
  // An Organic status overrides the media source and fills all three fields. Otherwise the
  // creative is taken from af_adset, then adset, then adset_id: with s2 and s3 present it is s2. A
  // field with no source becomes Unknown.
  const Case cases[] = {
      {{{"af_status", "Organic"}, {"media_source", "m"}}, "Organic", "Organic", "Organic"},
      {{{"af_status", "Non-organic"}, {"media_source", "m"}, {"campaign", "c"}, {"adset", "s2"}, {"adset_id", "s3"}},
       "m", "c", "s2"},
      {{{"media_source", "m"}, {"af_adset", "s1"}, {"adset", "s2"}}, "m", "Unknown", "s1"},
      {{{"adset_id", "s3"}}, "Unknown", "Unknown", "s3"},
      {{}, "Unknown", "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + std::string("/") + c.creative);
    // Each case needs its own start-up, so the engine goes first, then the kit's state, in the
    // same order as the fixture's destructor.
    engine.reset();
    Tolvane::Reset();
    engine = std::make_unique<eng::Engine>();
    Tolvane::Platform().server = kit::PlatformServerSettings{"", "t", 5};
    auto native = std::make_shared<kit::PelloryNativeStandIn>();
    // Put in place before start-up so that app_start is recorded as well.
    Tolvane::Platform().native = native;
    kit::Pellory& p = Tolvane::Platform();
    StartKit();
    ASSERT_EQ(p.state, kit::Pellory::State::Initialized);
    const std::filesystem::path file = folder / "PellorySettings.json";
    // Taken after start-up, so a later difference could come only from the conversion data.
    std::stringstream before;
    before << std::ifstream(file).rdbuf();
    p.SendConversionData(c.data, R"({"raw":1})");
    Frames(1);
    const auto calls = native->recorder.calls();
    std::vector<std::string> events;
    for (const auto& call : calls)
      if (call.name == "SendEvent") events.push_back(call.args[0]);
    ASSERT_EQ(events, (std::vector<std::string>{"app_start", "conversion_data", "conversion_data_saved"}));
    // The last two recorded calls are the conversion events: the first carries the raw text
    // unchanged, the second a JSON object with the values worked out from it.
    EXPECT_EQ(calls[calls.size() - 2].args[3], R"({"raw":1})");
    EXPECT_EQ(p.source, c.source);
    EXPECT_EQ(p.campaign, c.campaign);
    EXPECT_EQ(p.creative, c.creative);
    const eng::json::Json saved = eng::json::Json::parse(calls.back().args[3].get<std::string>());
    EXPECT_EQ(saved["source"], c.source);
    EXPECT_EQ(saved["campaign"], c.campaign);
    EXPECT_EQ(saved["creative"], c.creative);
    EXPECT_EQ(saved["deviceId"], p.deviceId);
    std::stringstream after;
    after << std::ifstream(file).rdbuf();
    EXPECT_EQ(after.str(), before.str());  // kept, not saved
  }
}

}  // namespace
}  // namespace kittest
