#pragma once
// The kit with its advert stand-ins: the events of interest written to one
// list as they reach their handlers, and helpers that let the stand-ins'
// worker threads answer and the dispatcher hand their answers on.
#include <memory>
#include <string>
#include <vector>

#include "kit/Ads/AdsService.h"
#include "kit/Ads/ApplovinMaxAdsService.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/StandIns/OutsideSdks.h"
#include "tests/kit/KitFixture.h"

namespace kittest {

// The leading word is what Events() filters on. A new overload must stand above EventRecorder: the
// events live in kit, so an overload declared in this namespace below the template would not be
// found.
inline std::string Describe(const kit::AdRequestEvent& e) { return "request " + kit::AdTypeExtensions::AsStatValue(e.Type_); }
inline std::string Describe(const kit::AdPotentialEvent& e) {
  return "potential " + kit::AdTypeExtensions::AsStatValue(e.Type_) + " " + e.PlacementId;
}
inline std::string Describe(const kit::AdNoFillEvent& e) {
  return "nofill " + kit::AdTypeExtensions::AsStatValue(e.Type_) + " " + e.PlacementId;
}
inline std::string Describe(const kit::AdStartEvent& e) {
  return "start " + kit::AdTypeExtensions::AsStatValue(e.Type_) + " " + e.PlacementId + " " + e.AdUnitId;
}
inline std::string Describe(const kit::AdShownEvent& e) {
  return "shown " + kit::AdTypeExtensions::AsStatValue(e.Type_) + " " + e.PlacementId + (e.Success ? " true" : " false");
}
inline std::string Describe(const kit::AdRewardCompleteEvent& e) { return "reward " + e.PlacementId; }
inline std::string Describe(const kit::AdFirstLoadEvent& e) { return "first_load " + kit::AdTypeExtensions::AsStatValue(e.Type_); }
// The word load also begins load_error, so a test that wants only successful loads must filter on
// "load " with its space.
inline std::string Describe(const kit::AdLoadedEvent& e) { return "load " + kit::AdTypeExtensions::AsStatValue(e.Type_); }
inline std::string Describe(const kit::AdLoadFailedEvent& e) {
  return "load_error " + kit::AdTypeExtensions::AsStatValue(e.Type_);
}
inline std::string Describe(const kit::AdRevenuePaidEvent& e) { return "revenue " + kit::AdTypeExtensions::AsStatValue(e.Type_); }
inline std::string Describe(const kit::AdLoadBlockEvent& e) { return "block " + e.AdCreativeId + " " + e.BlockReasons; }
inline std::string Describe(const kit::ConsentInitEvent& e) { return "consent_init " + e.ConsentType; }
inline std::string Describe(const kit::ConsentStatusEvent& e) { return "consent_status " + kit::ToString(e.Status); }
inline std::string Describe(const kit::ConsentErrorEvent& e) {
  return "consent_error " + e.Type + " " + std::to_string(e.ErrorCode);
}
inline std::string Describe(const kit::ConsentGrantedEvent&) { return "consent_granted"; }
inline std::string Describe(const kit::ApplovinMaxInitStatusEvent& e) {
  return "max_init " + std::to_string(e.availableMediatedNetworks.size());
}

// Writes what reaches it, on the main thread, as one line per event.
template <class T>
struct EventRecorder : kit::AnalyticsEventHandler<T>, kit::IFirebaseEventHandler<T> {
  explicit EventRecorder(std::shared_ptr<std::vector<std::string>> out) : out(std::move(out)) {}
  // Shared, because the fixture's own reference goes before the base destructor resets the kit,
  // and the registered recorders may live until then.
  std::shared_ptr<std::vector<std::string>> out;
  void TrackFirebaseEvent(const T& e, kit::AnalyticsContext&, kit::IExtender*) override { out->push_back(Describe(e)); }
};

class AdsTest : public KitTest {
 protected:
  // The base constructor has already reset the kit, so the recorders go into its new state and are
  // not wiped afterwards.
  AdsTest() {
    RecordAll();
    Config("{}");
  }

  // A kept remote configuration with this "game_config", on a debug device
  // (whose console shows the kit's ordinary lines after start-up too).
  void Config(const std::string& gameConfig) {
    // The argument is pasted in as it stands and must itself be valid JSON. A second call replaces
    // the file, so a test can choose its own configuration before it starts the kit.
    KeepRemoteConfig(R"({"version": "1", "debug": true, "game_config": )" + gameConfig + "}");
  }
  // Hands the configuration straight to the platform client and leaves the kept file alone, for
  // changes after start-up.
  void ApplyConfig(const eng::json::Json& gameConfig) {
    kit::Tolvane::Platform().ApplyConfigText(
        eng::json::Dump({{"version", "1"}, {"debug", true}, {"game_config", gameConfig}}, false));
  }

  void RecordAll() {
    Record<kit::AdRequestEvent>();
    Record<kit::AdPotentialEvent>();
    Record<kit::AdNoFillEvent>();
    Record<kit::AdStartEvent>();
    Record<kit::AdShownEvent>();
    Record<kit::AdRewardCompleteEvent>();
    Record<kit::AdFirstLoadEvent>();
    Record<kit::AdLoadedEvent>();
    Record<kit::AdLoadFailedEvent>();
    Record<kit::AdRevenuePaidEvent>();
    Record<kit::AdLoadBlockEvent>();
    Record<kit::ConsentInitEvent>();
    Record<kit::ConsentStatusEvent>();
    Record<kit::ConsentErrorEvent>();
    Record<kit::ConsentGrantedEvent>();
    Record<kit::ApplovinMaxInitStatusEvent>();
  }

  template <class T>
  void Record() {
    // Each recorder gets the same list, which preserves the order between events of different
    // types.
    kit::Tolvane::Analytics().RegisterEventHandler(std::make_shared<EventRecorder<T>>(events));
  }

  // The stand-ins answer on their threads; the next frame hands it on.
  void Settle(int rounds = 4, float dt = 1.0f / 60) {
    // A round empties the workers and then runs a frame to deliver what they answered. Handling an
    // answer may lead to a new request, which needs a further round, so a chain of four answers
    // fits the default. The adjust and review workers are not drained here; tests that wait for
    // them do it themselves.
    for (int i = 0; i < rounds; ++i) {
      kit::OutsideSdks& s = kit::Sdks();
      s.max->worker.Drain();
      s.amazon->worker.Drain();
      s.appHarbr->worker.Drain();
      s.ump->worker.Drain();
      s.firebase->worker.Drain();
      Frames(1, dt);
    }
  }
  // Start-up, then until the ready service is in the facade.
  void StartAll() {
    CreateKit();
    // The bound makes a start-up that never completes end in the assertion below and not in an
    // endless loop.
    for (int i = 0; i < 200 && !(kit::Tolvane::Initialized() && ReadyService()); ++i) Settle(1);
    ASSERT_TRUE(kit::Tolvane::Initialized());
  }
  // Null before the facade exists and also while it still holds another kind of service, which is
  // how StartAll knows to keep waiting. The pointer does not own the service.
  kit::RateLimitedAdsService* ReadyService() const {
    if (!kit::Tolvane::Ads()) return nullptr;
    return dynamic_cast<kit::RateLimitedAdsService*>(kit::Tolvane::Ads()->Current().get());
  }
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and not a search inside the line.
    for (const auto& e : *events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  // Returns the arguments of each call with exactly this name, as compact JSON text in the order
  // recorded.
  std::vector<std::string> Calls(const kit::standin::Recorder& r, const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& c : r.calls())
      if (c.name == name) out.push_back(eng::json::Dump(c.args, false));
    return out;
  }

  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
};

}  // namespace kittest
