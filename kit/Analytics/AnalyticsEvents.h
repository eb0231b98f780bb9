/*
 * Lets code that knows only the base classes bring an event to its handler. Both sides report a
 * type index by which they can be matched; the caller then calls Debug, Firebase, Pellory or
 * Adjust on the event, which looks for that sink on the handler and passes itself in with its real
 * class. The shared AnalyticsContext travels along by non-const reference, so a sink can read and
 * update the state of the run. The event structs hold their data by value and can outlive whatever
 * they were built from.
 */
#pragma once
// Analytics events and the handlers that write them. An event is a plain
// record of its class; its handler, one per class, implements any of the four
// sinks (debug console, Firebase, the platform client, Adjust).
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Analytics/FirebaseEventBuilder.h"
#include "kit/Analytics/SystemLoadTracking.h"
#include "kit/Config/KitConfig.h"

namespace kit {

// Handlers of different event classes can be kept together through this base. It has to stay
// polymorphic, since the events use dynamic_cast to get from it to the sink interfaces.
class IAnalyticsEventHandler {
 public:
  virtual ~IAnalyticsEventHandler() = default;
  // Has to name the same class as Type() of the events the handler serves; otherwise the sink
  // lookup in the event finds nothing.
  virtual std::type_index EventType() const = 0;
  virtual std::string ToString() const { return "handler"; }
};

// The sink interfaces do not derive from IAnalyticsEventHandler. A handler inherits the base and
// the sinks it wants side by side, and a sink it leaves out simply reports false when called.
template <class TEvent>
class IDebugEventHandler {
 public:
  virtual ~IDebugEventHandler() = default;
  virtual void TrackDebugEvent(const TEvent& e, AnalyticsContext& ctx) = 0;
};
template <class TEvent>
class IFirebaseEventHandler {
 public:
  virtual ~IFirebaseEventHandler() = default;
  // The extender comes from whoever calls Firebase on the event and is handed on unchanged; the
  // other three sinks have no such parameter.
  virtual void TrackFirebaseEvent(const TEvent& e, AnalyticsContext& ctx, IExtender* extender) = 0;
};
template <class TEvent>
class IPelloryEventHandler {
 public:
  virtual ~IPelloryEventHandler() = default;
  virtual void TrackPelloryEvent(const TEvent& e, AnalyticsContext& ctx) = 0;
};
template <class TEvent>
class IAdjustEventHandler {
 public:
  virtual ~IAdjustEventHandler() = default;
  virtual void TrackAdjustEvent(const TEvent& e, AnalyticsContext& ctx) = 0;
};

// Every event; the sink calls reach the handler's sinks for the event's own class.
class IAnalyticsEvent {
 public:
  virtual ~IAnalyticsEvent() = default;
  // The class used for matching handlers, not the advert format; events that have a format keep it
  // in a field named Type_.
  virtual std::type_index Type() const = 0;
  virtual std::string ToString() const = 0;
  // False when the handler has no such sink.
  virtual bool Debug(IAnalyticsEventHandler& h, AnalyticsContext& c) const = 0;
  virtual bool Firebase(IAnalyticsEventHandler& h, AnalyticsContext& c, IExtender* x) const = 0;
  virtual bool Pellory(IAnalyticsEventHandler& h, AnalyticsContext& c) const = 0;
  virtual bool Adjust(IAnalyticsEventHandler& h, AnalyticsContext& c) const = 0;
};

// T is the event struct itself, as in GameStartEvent deriving from AnalyticsEvent<GameStartEvent>.
// That lets one template write the type index and the four sink calls for each event, with the
// typed record reaching the sink.
template <class T>
class AnalyticsEvent : public IAnalyticsEvent {
 public:
  std::type_index Type() const override { return typeid(T); }
  bool Debug(IAnalyticsEventHandler& h, AnalyticsContext& c) const override {
    // A cast sideways, from the handler base to a sibling interface; it gives null when the
    // handler has no debug sink for exactly this T. An EngineLoadEvent given
    // EngineLoadEventHandler returns false here but true from Firebase.
    auto* s = dynamic_cast<IDebugEventHandler<T>*>(&h);
    if (s) s->TrackDebugEvent(self(), c);
    // The pointer converts to bool. True means the sink was called, not that anything was
    // delivered.
    return s;
  }
  bool Firebase(IAnalyticsEventHandler& h, AnalyticsContext& c, IExtender* x) const override {
    auto* s = dynamic_cast<IFirebaseEventHandler<T>*>(&h);
    if (s) s->TrackFirebaseEvent(self(), c, x);
    return s;
  }
  bool Pellory(IAnalyticsEventHandler& h, AnalyticsContext& c) const override {
    auto* s = dynamic_cast<IPelloryEventHandler<T>*>(&h);
    if (s) s->TrackPelloryEvent(self(), c);
    return s;
  }
  bool Adjust(IAnalyticsEventHandler& h, AnalyticsContext& c) const override {
    auto* s = dynamic_cast<IAdjustEventHandler<T>*>(&h);
    if (s) s->TrackAdjustEvent(self(), c);
    return s;
  }

 private:
  // Not checked at run time, so it holds only while T is the struct that derives from this
  // template. A struct derived further from an event would still report and pass itself as T.
  const T& self() const { return static_cast<const T&>(*this); }
};

// A handler of one event class.
template <class T>
class AnalyticsEventHandler : public IAnalyticsEventHandler {
 public:
  // The same T must be used for the sinks a handler inherits. With a sink for another event class
  // it would compile, but that sink would not be found for events of this T.
  std::type_index EventType() const override { return typeid(T); }
};

// The argument is turned into text as written, so it should match the struct's name; the compiler
// does not compare them. ToString is pure in the base, so an event that leaves this out cannot be
// created.
#define KIT_EVENT_NAME(Name) \
  std::string ToString() const override { return #Name; }

// --- the events the service itself looks at --------------------------------------------------

struct EngineLoadEvent : AnalyticsEvent<EngineLoadEvent> {
  EngineLoadEvent(std::string phase, float time) : Phase(std::move(phase)), ProcessTime(time) {}
  std::string Phase;
  float ProcessTime = 0;
  KIT_EVENT_NAME(EngineLoadEvent)
};
struct SubsystemLoadEvent : AnalyticsEvent<SubsystemLoadEvent> {
  // Takes both ends of the load rather than a duration, so a reader can also see where loads
  // overlap. The finish is not checked against the start.
  SubsystemLoadEvent(std::string name, std::string version, float start, float finish)
      : SubsystemName(std::move(name)), SubsystemVersion(std::move(version)), StartProcessTime(start),
        FinishProcessTime(finish) {}
  std::string SubsystemName, SubsystemVersion;
  float StartProcessTime = 0, FinishProcessTime = 0;
  KIT_EVENT_NAME(SubsystemLoadEvent)
};
struct FirstGameStartEvent : AnalyticsEvent<FirstGameStartEvent> {
  KIT_EVENT_NAME(FirstGameStartEvent)
};
struct GameStartEvent : AnalyticsEvent<GameStartEvent> {
  // Explicit, so that a bare number is not silently turned into an event; the other constructors
  // callable with one argument do the same.
  explicit GameStartEvent(int32_t sessionId) : SessionId(sessionId) {}
  int32_t SessionId = 0;
  KIT_EVENT_NAME(GameStartEvent)
};
struct LevelStartEvent : AnalyticsEvent<LevelStartEvent> {
  explicit LevelStartEvent(int32_t level) : Level(level) {}
  int32_t Level = 0;
  KIT_EVENT_NAME(LevelStartEvent)
};
struct LevelCompleteEvent : AnalyticsEvent<LevelCompleteEvent> {
  explicit LevelCompleteEvent(int32_t level, std::optional<LevelProgress> p = {}) : Level(level), Progress(p) {}
  int32_t Level = 0;
  // Empty means that no progress was given, which differs from a LevelProgress with zero seconds
  // and zero moves.
  std::optional<LevelProgress> Progress;
  KIT_EVENT_NAME(LevelCompleteEvent)
};
struct AdRequestEvent : AnalyticsEvent<AdRequestEvent> {
  explicit AdRequestEvent(AdType t) : Type_(t) {}
  // The trailing underscore keeps the field apart from the inherited Type(), which a field named
  // Type would hide.
  AdType Type_;
  KIT_EVENT_NAME(AdRequestEvent)
};
struct AdStartEvent : AnalyticsEvent<AdStartEvent> {
  AdStartEvent(AdType t, std::string placement, std::string adUnitId)
      : Type_(t), PlacementId(std::move(placement)), AdUnitId(std::move(adUnitId)) {}
  AdType Type_;
  std::string PlacementId, AdUnitId;
  KIT_EVENT_NAME(AdStartEvent)
};
struct AdLoadedEvent : AnalyticsEvent<AdLoadedEvent> {
  AdLoadedEvent(AdType t, std::string adUnitId, AdInfo info)
      : Type_(t), AdUnitId(std::move(adUnitId)), Info(std::move(info)) {}
  AdType Type_;
  std::string AdUnitId;
  AdInfo Info;
  KIT_EVENT_NAME(AdLoadedEvent)
};
// Has the same fields as AdLoadedEvent but is a class of its own, so it is matched to its own
// handler. The callback listener tracks it for the first load of a format and then tracks the
// AdLoadedEvent as well.
struct AdFirstLoadEvent : AnalyticsEvent<AdFirstLoadEvent> {
  AdFirstLoadEvent(AdType t, std::string adUnitId, AdInfo info)
      : Type_(t), AdUnitId(std::move(adUnitId)), Info(std::move(info)) {}
  AdType Type_;
  std::string AdUnitId;
  AdInfo Info;
  KIT_EVENT_NAME(AdFirstLoadEvent)
};
struct AdLoadFailedEvent : AnalyticsEvent<AdLoadFailedEvent> {
  AdLoadFailedEvent(AdType t, std::string adUnitId, AdErrorInfo error)
      : Type_(t), AdUnitId(std::move(adUnitId)), Error(std::move(error)) {}
  AdType Type_;
  std::string AdUnitId;
  // The failed load's error record takes the place of the AdInfo that a successful load carries.
  AdErrorInfo Error;
  KIT_EVENT_NAME(AdLoadFailedEvent)
};
struct AdShownEvent : AnalyticsEvent<AdShownEvent> {
  // An AdInfo is required even when success is false, so check Success before reading the record
  // as proof of a shown advert.
  AdShownEvent(AdType t, std::string placement, bool success, AdInfo info)
      : Type_(t), PlacementId(std::move(placement)), Success(success), Info(std::move(info)) {}
  AdType Type_;
  std::string PlacementId;
  bool Success = false;
  AdInfo Info;
  KIT_EVENT_NAME(AdShownEvent)
};
// Carries no data of its own; what a sink needs beyond the event's class has to come from the
// AnalyticsContext.
struct AdImpressionEvent : AnalyticsEvent<AdImpressionEvent> {
  KIT_EVENT_NAME(AdImpressionEvent)
};
struct AdReviewCreativeIdGeneratedEvent : AnalyticsEvent<AdReviewCreativeIdGeneratedEvent> {
  // The two ids come first and have the same type, so swapping them compiles; the format is last,
  // unlike in AdLoadedEvent.
  AdReviewCreativeIdGeneratedEvent(std::string adUnitId, std::string creativeId, AdType t)
      : AdUnitId(std::move(adUnitId)), CreativeId(std::move(creativeId)), Type_(t) {}
  std::string AdUnitId, CreativeId;
  AdType Type_;
  KIT_EVENT_NAME(AdReviewCreativeIdGeneratedEvent)
};
struct ShowAdsLevelContextEvent : AnalyticsEvent<ShowAdsLevelContextEvent> {
  ShowAdsLevelContextEvent(AdType t, std::optional<LevelContext> ctx) : Type_(t), Context(std::move(ctx)) {}
  AdType Type_;
  // May be empty. AdsContext::SetLevelContext takes the same optional and clears the format's
  // entry when there is none, so passing an empty one on drops the earlier level.
  std::optional<LevelContext> Context;
  KIT_EVENT_NAME(ShowAdsLevelContextEvent)
};
struct AdPotentialEvent : AnalyticsEvent<AdPotentialEvent> {
  AdPotentialEvent(AdType t, std::string placement, std::optional<LevelContext> ctx)
      : Type_(t), PlacementId(std::move(placement)), Context(std::move(ctx)) {}
  AdType Type_;
  std::string PlacementId;
  std::optional<LevelContext> Context;
  KIT_EVENT_NAME(AdPotentialEvent)
};
struct AdNoFillEvent : AnalyticsEvent<AdNoFillEvent> {
  AdNoFillEvent(AdType t, std::string placement) : Type_(t), PlacementId(std::move(placement)) {}
  AdType Type_;
  std::string PlacementId;
  KIT_EVENT_NAME(AdNoFillEvent)
};
// The callback listener creates this only for revenue above zero; the constructor itself does not
// check the amount.
struct AdRevenuePaidEvent : AnalyticsEvent<AdRevenuePaidEvent> {
  AdRevenuePaidEvent(AdType t, std::string adUnitId, AdInfo info)
      : Type_(t), AdUnitId(std::move(adUnitId)), Info(std::move(info)) {}
  AdType Type_;
  std::string AdUnitId;
  AdInfo Info;
  KIT_EVENT_NAME(AdRevenuePaidEvent)
};
struct AdRewardCompleteEvent : AnalyticsEvent<AdRewardCompleteEvent> {
  AdRewardCompleteEvent(AdType t, std::string placement, AdInfo info)
      : Type_(t), PlacementId(std::move(placement)), Info(std::move(info)) {}
  AdType Type_;
  std::string PlacementId;
  AdInfo Info;
  KIT_EVENT_NAME(AdRewardCompleteEvent)
};
// An advert the quality guard blocked; format and network are its own names.
struct AdLoadBlockEvent : AnalyticsEvent<AdLoadBlockEvent> {
  AdLoadBlockEvent(std::string network, int32_t format, std::string creativeId, std::string adUnitId,
                   std::string reasons)
      : AdNetwork(std::move(network)), AdFormat(format), AdCreativeId(std::move(creativeId)),
        AdUnitId(std::move(adUnitId)), BlockReasons(std::move(reasons)) {}
  std::string AdNetwork;
  // A plain number and not an AdType, so it should not be cast to one or passed to
  // AdTypeExtensions.
  int32_t AdFormat = 0;
  std::string AdCreativeId, AdUnitId, BlockReasons;
  KIT_EVENT_NAME(AdLoadBlockEvent)
};
struct ApplovinMaxInitStatusEvent : AnalyticsEvent<ApplovinMaxInitStatusEvent> {
  explicit ApplovinMaxInitStatusEvent(std::vector<MediatedNetwork> networks)
      : availableMediatedNetworks(std::move(networks)) {}
  // The networks as they were when the event was made; the list may be empty.
  std::vector<MediatedNetwork> availableMediatedNetworks;
  KIT_EVENT_NAME(ApplovinMaxInitStatusEvent)
};
struct ConsentInitEvent : AnalyticsEvent<ConsentInitEvent> {
  explicit ConsentInitEvent(std::string type) : ConsentType(std::move(type)) {}
  std::string ConsentType;
  KIT_EVENT_NAME(ConsentInitEvent)
};
struct ConsentStatusEvent : AnalyticsEvent<ConsentStatusEvent> {
  explicit ConsentStatusEvent(kit::ConsentStatus s) : Status(s) {}
  kit::ConsentStatus Status;
  KIT_EVENT_NAME(ConsentStatusEvent)
};
struct ConsentErrorEvent : AnalyticsEvent<ConsentErrorEvent> {
  ConsentErrorEvent(std::string type, int32_t code) : Type(std::move(type)), ErrorCode(code) {}
  // Hides the inherited Type() for code that names ConsentErrorEvent directly. Calls through
  // IAnalyticsEvent still reach the virtual method, so matching to a handler works as for other
  // events.
  std::string Type;
  int32_t ErrorCode = 0;
  KIT_EVENT_NAME(ConsentErrorEvent)
};
struct ConsentGrantedEvent : AnalyticsEvent<ConsentGrantedEvent> {
  KIT_EVENT_NAME(ConsentGrantedEvent)
};

// --- purchases ----------------------------------------------------------------------------


struct IAPInitializedEvent : AnalyticsEvent<IAPInitializedEvent> {
  // Attempt and count are both int32_t, so the compiler does not notice when they are swapped.
  IAPInitializedEvent(bool success, int32_t attempt, int32_t count)
      : Success(success), Attempt(attempt), ProductsCount(count) {}
  bool Success = false;
  int32_t Attempt = 0, ProductsCount = 0;
  KIT_EVENT_NAME(IAPInitializedEvent)
};
struct IAPExceptionEvent : AnalyticsEvent<IAPExceptionEvent> {
  IAPExceptionEvent(std::string product, std::string message)
      : ProductId(std::move(product)), Message(std::move(message)) {}
  std::string ProductId, Message;
  KIT_EVENT_NAME(IAPExceptionEvent)
};
struct PurchaseInitiatedEvent : AnalyticsEvent<PurchaseInitiatedEvent> {
  PurchaseInitiatedEvent(std::string product, std::string placement)
      : ProductId(std::move(product)), Placement(std::move(placement)) {}
  std::string ProductId, Placement;
  KIT_EVENT_NAME(PurchaseInitiatedEvent)
};
struct PurchaseFailedEvent : AnalyticsEvent<PurchaseFailedEvent> {
  // With the product alone the reason is Unknown and there is no message. An absent message is
  // different from an empty one.
  explicit PurchaseFailedEvent(std::string product,
                               PurchaseFailureReason reason = PurchaseFailureReason::Unknown,
                               std::optional<std::string> message = std::nullopt)
      : ProductId(std::move(product)), FailureReason(reason), Message(std::move(message)) {}
  std::string ProductId;
  PurchaseFailureReason FailureReason;
  std::optional<std::string> Message;
  KIT_EVENT_NAME(PurchaseFailedEvent)
};
struct PurchaseCompleteEvent : AnalyticsEvent<PurchaseCompleteEvent> {
  // Carries two views of one purchase: the store's record with transaction, currency and price,
  // and the kit's own definition of the product.
  PurchaseCompleteEvent(StoreProductInfo product, IapProduct definition, int64_t duration)
      : Product(std::move(product)), ProductDefinition(std::move(definition)), Duration(duration) {}
  StoreProductInfo Product;
  IapProduct ProductDefinition;
  int64_t Duration = 0;
  KIT_EVENT_NAME(PurchaseCompleteEvent)
};
struct PurchaseAdditionalListenerActionEvent : AnalyticsEvent<PurchaseAdditionalListenerActionEvent> {
  explicit PurchaseAdditionalListenerActionEvent(std::string action) : ActionName(std::move(action)) {}
  std::string ActionName;
  KIT_EVENT_NAME(PurchaseAdditionalListenerActionEvent)
};
// An error line turned into an event; its cause's message is kept as text.
struct TolvaneExceptionEvent : AnalyticsEvent<TolvaneExceptionEvent> {
  TolvaneExceptionEvent(std::string message, std::optional<std::string> cause)
      : Message(std::move(message)), Cause(std::move(cause)) {}
  std::string Message;
  // Empty when the error had no cause, so a sink can tell that from a cause whose message is
  // blank.
  std::optional<std::string> Cause;
  KIT_EVENT_NAME(TolvaneExceptionEvent)
};

// --- the load-time handlers -----------------------------------------------------------------

class EngineLoadEventHandler : public AnalyticsEventHandler<EngineLoadEvent>,
                               public IFirebaseEventHandler<EngineLoadEvent> {
 public:
  // The only sink this handler has, so Debug, Pellory and Adjust on an EngineLoadEvent return
  // false for it.
  void TrackFirebaseEvent(const EngineLoadEvent& e, AnalyticsContext&, IExtender* x) override;
  std::string ToString() const override { return "EngineLoadEventHandler"; }
};

// Both bases name SubsystemLoadEvent: the first supplies EventType, the second the Firebase sink.
// To add another sink, inherit its interface for the same event; the event's dynamic_cast then
// finds it without further registration here.
class SubsystemLoadEventHandler : public AnalyticsEventHandler<SubsystemLoadEvent>,
                                  public IFirebaseEventHandler<SubsystemLoadEvent> {
 public:
  void TrackFirebaseEvent(const SubsystemLoadEvent& e, AnalyticsContext&, IExtender* x) override;
  std::string ToString() const override { return "SubsystemLoadEventHandler"; }
};

}  // namespace kit
