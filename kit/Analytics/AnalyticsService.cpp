/*
 * Moves each event from its hand-over to the sinks and keeps the contexts they read up to date.
 * TrackEvent posts to the dispatcher, Enqueue holds events back or lets them through in order of
 * arrival, and Handle updates contexts and milestones before it looks up a handler. Adjust is
 * asked through a callback, so its part ends separately in AdjustStep. A shared_ptr must own the
 * service before Start or TrackEvent is called, as both rely on shared_from_this.
 */
#include "kit/Analytics/AnalyticsService.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "kit/Analytics/SystemLoadTracking.h"
#include "kit/Core/Tolvane.h"

namespace kit {

namespace {

constexpr const char* kOrigin = AnalyticsServiceConfig::LoggerOrigin;
// A count and not a flag, so that an inner scope that ends leaves the outer one in force: depth 2
// falls to 1 and HandlingOnThisThread still answers true.
thread_local int handlingDepth = 0;

struct HandlingScope {
  HandlingScope() { ++handlingDepth; }
  ~HandlingScope() { --handlingDepth; }
};

// Calls f at once and logs whatever it throws, so Handle can go on to the next sink. LogError
// takes an exception pointer, hence the substitute runtime_error for other thrown types.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Tolvane::Logger().LogError(kOrigin, std::string("Failure while ") + what, &e);
  } catch (...) {
    const std::runtime_error unknown("unknown failure");
    Tolvane::Logger().LogError(kOrigin, std::string("Failure while ") + what, &unknown);
  }
}

double RealTime() { return eng::Engine::Current().time().realtimeSinceStartup; }

}  // namespace

bool AnalyticsService::HandlingOnThisThread() { return handlingDepth > 0; }

// Replays only while the store is still the target, so a second call swaps the service without
// sending the stored events again. Handlers go first because Handle drops an event that has none.
void LazyAnalyticsService::Initialize(std::shared_ptr<IAnalyticsService> real) {
  if (impl_ == store_) {
    for (const auto& h : store_->EventHandlers) real->RegisterEventHandler(h);
    for (const auto& [e, x] : store_->Events) real->TrackEvent(e, x);
  }
  impl_ = std::move(real);
}

AnalyticsService::AnalyticsService(std::string current, std::string initial, std::string buildId,
                                   std::vector<CpaEvent> cpaEvents)
    : context_(std::move(current), std::move(initial), std::move(buildId)), cpaEvents_(std::move(cpaEvents)) {}

// Cannot run inside the constructor: tracking calls shared_from_this, which throws while no
// shared_ptr owns the object. The CPA handler is registered before CpaEventsService is built,
// since that constructor may already track events. A second call throws on the first duplicate
// handler.
void AnalyticsService::Start() {
  RegisterEventHandler(std::make_shared<EngineLoadEventHandler>());
  RegisterEventHandler(std::make_shared<SubsystemLoadEventHandler>());
  RegisterEventHandler(std::make_shared<CpaAnalyticsEventHandler>());
  ReportSystemLoadTracking();
  cpa_ = std::make_unique<CpaEventsService>(this, cpaEvents_);
}

std::string AnalyticsService::AdjustAdId() const {
  std::lock_guard guard(adIdLock_);
  return adjustAdId_;
}

// Handlers are keyed by event class, and a second one for the same class throws instead of
// replacing the first. The map has no lock, so registration must not overlap with Handle.
void AnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
  const std::type_index type = handler->EventType();
  if (handlers_.count(type)) throw std::invalid_argument("Event handler already registered for " + handler->ToString());
  handlers_.emplace(type, std::move(handler));
}

std::size_t AnalyticsService::queued() const {
  std::lock_guard guard(queueLock_);
  return eventsQueue_.size();
}

void AnalyticsService::TrackEvent(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> x) {
  // Nothing on the calling thread but the hand-over.
  std::shared_ptr<AnalyticsService> self = shared_from_this();
  Tolvane::Threading().ExecuteOnMainThread([self, e = std::move(e), x = std::move(x)] { self->Enqueue(e, x); });
}

void AnalyticsService::Enqueue(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> x) {
  // Held until the method returns, handling included. std::mutex is not recursive, so a sink
  // running under this call must not call queued().
  std::lock_guard guard(queueLock_);
  if (!Tolvane::Initialized()) {
    // Captures this and not a shared_ptr: the queue is a member, and an owning pointer inside it
    // would keep the service alive through itself.
    eventsQueue_.push_back([this, e, x] { Handle(e, x.get()); });
    return;
  }
  // The first event to arrive after start-up releases the waiting ones before itself: with A and B
  // queued and C arriving, the order is A, B, C.
  std::vector<std::function<void()>> waiting;
  waiting.swap(eventsQueue_);
  // One failing action never keeps the ones after it from running.
  for (auto& action : waiting) {
    try {
      action();
    } catch (const std::exception& ex) {
      Tolvane::Logger().LogError(kOrigin, "TrackEvent error", &ex);
    }
  }
  try {
    Handle(e, x.get());
  } catch (const std::exception& ex) {
    Tolvane::Logger().LogError(kOrigin, "TrackEvent error", &ex);
  }
}

void AnalyticsService::Handle(const std::shared_ptr<const IAnalyticsEvent>& e, IExtender* x) {
  HandlingScope handling;
  context_.Session.NextEvent();
  const bool debug = Tolvane::IsDebugDevice();
  if (debug && (dynamic_cast<const PurchaseInitiatedEvent*>(e.get()) ||
                dynamic_cast<const PurchaseFailedEvent*>(e.get()) || dynamic_cast<const PurchaseCompleteEvent*>(e.get())))
    return;
  // The contexts first, so the handlers read them updated.
  if (auto* g = dynamic_cast<const GameStartEvent*>(e.get())) {
    context_.Session.SessionId = g->SessionId;
    // Overrides whatever NextEvent did above, so the start event is number 1 of its session.
    context_.Session.SessionEventId = 1;
  } else if (auto* l = dynamic_cast<const LevelStartEvent*>(e.get())) {
    context_.Game.CurrentLevel = l->Level;
  } else if (auto* r = dynamic_cast<const AdRequestEvent*>(e.get())) {
    AdsContext& ads = context_.Ads;
    ads.IncrementAdRequestCount(r->Type_);
    ads.SetRequestStartTime(r->Type_, RealTime());
    ads.ClearLoadedAd(r->Type_);
    ads.ClearCreativeReviewId(r->Type_);
    ads.ClearAdWatchStartTime(r->Type_);
    ads.ClearLevelContext(r->Type_);
  } else if (auto* c = dynamic_cast<const AdReviewCreativeIdGeneratedEvent*>(e.get())) {
    // Context only: the id is stored for its advert type and no sink runs, as for the level
    // context below.
    context_.Ads.SetCreativeReviewId(c->Type_, c->CreativeId);
    return;
  } else if (auto* lc = dynamic_cast<const ShowAdsLevelContextEvent*>(e.get())) {
    context_.Ads.SetLevelContext(lc->Type_, lc->Context);
    return;
  } else if (auto* s = dynamic_cast<const AdStartEvent*>(e.get())) {
    context_.Ads.SetAdWatchStartTime(s->Type_, RealTime());
  } else if (auto* ld = dynamic_cast<const AdLoadedEvent*>(e.get())) {
    context_.Ads.SetLoadedAd(ld->Type_, ld->Info);
  } else if (auto* p = dynamic_cast<const PurchaseInitiatedEvent*>(e.get())) {
    context_.IAP.SetPlacement(p->ProductId, p->Placement);
  }
  // The milestones count completed levels and adverts really shown.
  if (cpa_) {
    if (auto* lc = dynamic_cast<const LevelCompleteEvent*>(e.get())) cpa_->TrackLevelComplete(lc->Level);
    if (auto* shown = dynamic_cast<const AdShownEvent*>(e.get()); shown && shown->Success)
      cpa_->TrackAdImpression(shown->Type_);
  }

  // Crashlytics is fed here whether or not the event has a handler. With an empty message the
  // cause is recorded in its place; with neither, nothing is.
  if (auto* ex = dynamic_cast<const TolvaneExceptionEvent*>(e.get())) {
    FirebaseStandIn& firebase = *Sdks().firebase;
    if (FirebaseEventBuilder::FirebaseReady && firebase.IsCrashlyticsCollectionEnabled()) {
      if (!ex->Message.empty()) {
        firebase.CrashlyticsLog("Error [" + ex->Message + "]");
        firebase.CrashlyticsRecordException(ex->Message, ex->Cause.value_or(""));
      } else if (ex->Cause) {
        firebase.CrashlyticsRecordException(*ex->Cause, "");
      }
    }
  }

  auto it = handlers_.find(e->Type());
  if (it == handlers_.end()) {
    Tolvane::Logger().LogWarning(kOrigin, "No event handler found for [" + e->ToString() + "]");
    return;
  }
  std::shared_ptr<IAnalyticsEventHandler> handler = it->second;
  if (debug) Guarded("tracking debug event", [&] { e->Debug(*handler, context_); });
  Guarded("tracking firebase event", [&] { e->Firebase(*handler, context_, x); });
  Guarded("tracking pellory event", [&] { e->Pellory(*handler, context_); });
  // Adjust answers on its own thread; the answer comes back to this thread
  // through the dispatcher before anything of the kit is touched.
  IThreadingService* main = &Tolvane::Threading();
  std::shared_ptr<AnalyticsService> self = shared_from_this();
  // The callback may outlive this call, so it shares ownership of the service, event and handler.
  // The extender is a raw pointer borrowed from Enqueue and is not passed on.
  Sdks().adjust->IsEnabled([main, self, e, handler](bool enabled) {
    main->ExecuteOnMainThread([self, e, handler, enabled] {
      if (!enabled) {
        HandlingScope scope;
        Tolvane::Logger().LogError(kOrigin, "Adjust disabled");
        return;
      }
      self->AdjustStep(e, handler);
    });
  });
}

// Opens its own scope because Handle, and the scope in it, may have ended by now. The sink reads
// context_ as it stands at this moment, including changes made by events handled in between.
void AnalyticsService::AdjustStep(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IAnalyticsEventHandler> h) {
  HandlingScope handling;
  Guarded("tracking adjust event", [&] { e->Adjust(*h, context_); });
}

void AnalyticsService::ReportSystemLoadTracking() {
  Track(EngineLoadEvent("SubsystemRegistration", SystemLoadTracking::SubsystemRegistration));
  Track(EngineLoadEvent("AfterAssembliesLoaded", SystemLoadTracking::AfterAssembliesLoaded));
  Track(EngineLoadEvent("BeforeSplashScreen", SystemLoadTracking::BeforeSplashScreen));
  Track(EngineLoadEvent("RuntimeInitialized", SystemLoadTracking::RuntimeInitialized));
  Track(SubsystemLoadEvent("Pellory", "", SystemLoadTracking::PelloryInitStarted, SystemLoadTracking::PelloryInitialized));
}

void EngineLoadEventHandler::TrackFirebaseEvent(const EngineLoadEvent& e, AnalyticsContext&, IExtender* x) {
  FirebaseEventBuilder::Handle("unity_load", x)
      .WithEngineVersion()
      .AddParameter("phase", std::optional(e.Phase))
      .AddParameter("process_time", static_cast<double>(e.ProcessTime))
      .LogEvent();
}

void SubsystemLoadEventHandler::TrackFirebaseEvent(const SubsystemLoadEvent& e, AnalyticsContext&, IExtender* x) {
  // The consent status is read when the event is sent, not when it was tracked. Without one, the
  // parameter is still added, with no text.
  std::optional<std::string> cmp;
  if (SystemLoadTracking::ConsentStatus) cmp = kit::ToString(*SystemLoadTracking::ConsentStatus);
  FirebaseEventBuilder::Handle("subsystem_load", x)
      .AddParameter("subsystem_name", std::optional(e.SubsystemName))
      .AddParameter("subsystem_version", std::optional(e.SubsystemVersion))
      .AddParameter("cmp_status", cmp)
      .AddParameter("start_process_time", static_cast<double>(e.StartProcessTime))
      .AddParameter("finish_process_time", static_cast<double>(e.FinishProcessTime))
      .LogEvent();
}

}  // namespace kit
