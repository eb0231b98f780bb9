#pragma once
// Analytics events and the handlers that write them. An event is a plain
// record of its class; its handler, one per class, implements any of the four
// sinks (debug console, Firebase, the platform client, Adjust).
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Analytics/FirebaseEventBuilder.h"

namespace kit {

class IAnalyticsEventHandler {
 public:
  virtual ~IAnalyticsEventHandler() = default;
  virtual std::type_index EventType() const = 0;
  virtual std::string ToString() const { return "handler"; }
};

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
  virtual std::type_index Type() const = 0;
  virtual std::string ToString() const = 0;
  // False when the handler has no such sink.
  virtual bool Debug(IAnalyticsEventHandler& h, AnalyticsContext& c) const = 0;
  virtual bool Firebase(IAnalyticsEventHandler& h, AnalyticsContext& c, IExtender* x) const = 0;
  virtual bool Pellory(IAnalyticsEventHandler& h, AnalyticsContext& c) const = 0;
  virtual bool Adjust(IAnalyticsEventHandler& h, AnalyticsContext& c) const = 0;
};

template <class T>
class AnalyticsEvent : public IAnalyticsEvent {
 public:
  std::type_index Type() const override { return typeid(T); }
  bool Debug(IAnalyticsEventHandler& h, AnalyticsContext& c) const override {
    auto* s = dynamic_cast<IDebugEventHandler<T>*>(&h);
    if (s) s->TrackDebugEvent(self(), c);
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
  const T& self() const { return static_cast<const T&>(*this); }
};

// A handler of one event class.
template <class T>
class AnalyticsEventHandler : public IAnalyticsEventHandler {
 public:
  std::type_index EventType() const override { return typeid(T); }
};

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
  std::optional<LevelProgress> Progress;
  KIT_EVENT_NAME(LevelCompleteEvent)
};
struct AdRequestEvent : AnalyticsEvent<AdRequestEvent> {
  explicit AdRequestEvent(AdType t) : Type_(t) {}
  AdType Type_;
  KIT_EVENT_NAME(AdRequestEvent)
};
struct AdStartEvent : AnalyticsEvent<AdStartEvent> {
  explicit AdStartEvent(AdType t) : Type_(t) {}
  AdType Type_;
  KIT_EVENT_NAME(AdStartEvent)
};
struct AdLoadedEvent : AnalyticsEvent<AdLoadedEvent> {
  AdLoadedEvent(AdType t, AdInfo info) : Type_(t), Info(std::move(info)) {}
  AdType Type_;
  AdInfo Info;
  KIT_EVENT_NAME(AdLoadedEvent)
};
struct AdShownEvent : AnalyticsEvent<AdShownEvent> {
  AdShownEvent(AdType t, bool success) : Type_(t), Success(success) {}
  AdType Type_;
  bool Success = false;
  KIT_EVENT_NAME(AdShownEvent)
};
struct AdImpressionEvent : AnalyticsEvent<AdImpressionEvent> {
  KIT_EVENT_NAME(AdImpressionEvent)
};
struct AdReviewCreativeIdGeneratedEvent : AnalyticsEvent<AdReviewCreativeIdGeneratedEvent> {
  AdReviewCreativeIdGeneratedEvent(AdType t, std::string id) : Type_(t), CreativeId(std::move(id)) {}
  AdType Type_;
  std::string CreativeId;
  KIT_EVENT_NAME(AdReviewCreativeIdGeneratedEvent)
};
struct ShowAdsLevelContextEvent : AnalyticsEvent<ShowAdsLevelContextEvent> {
  ShowAdsLevelContextEvent(AdType t, std::optional<LevelContext> ctx) : Type_(t), Context(std::move(ctx)) {}
  AdType Type_;
  std::optional<LevelContext> Context;
  KIT_EVENT_NAME(ShowAdsLevelContextEvent)
};
struct PurchaseInitiatedEvent : AnalyticsEvent<PurchaseInitiatedEvent> {
  PurchaseInitiatedEvent(std::string product, std::string placement)
      : ProductId(std::move(product)), Placement(std::move(placement)) {}
  std::string ProductId, Placement;
  KIT_EVENT_NAME(PurchaseInitiatedEvent)
};
struct PurchaseFailedEvent : AnalyticsEvent<PurchaseFailedEvent> {
  explicit PurchaseFailedEvent(std::string product) : ProductId(std::move(product)) {}
  std::string ProductId;
  KIT_EVENT_NAME(PurchaseFailedEvent)
};
struct PurchaseCompleteEvent : AnalyticsEvent<PurchaseCompleteEvent> {
  explicit PurchaseCompleteEvent(std::string product) : ProductId(std::move(product)) {}
  std::string ProductId;
  KIT_EVENT_NAME(PurchaseCompleteEvent)
};
// An error line turned into an event; its cause's message is kept as text.
struct TolvaneExceptionEvent : AnalyticsEvent<TolvaneExceptionEvent> {
  TolvaneExceptionEvent(std::string message, std::optional<std::string> cause)
      : Message(std::move(message)), Cause(std::move(cause)) {}
  std::string Message;
  std::optional<std::string> Cause;
  KIT_EVENT_NAME(TolvaneExceptionEvent)
};

// --- the load-time handlers -----------------------------------------------------------------

class EngineLoadEventHandler : public AnalyticsEventHandler<EngineLoadEvent>,
                               public IFirebaseEventHandler<EngineLoadEvent> {
 public:
  void TrackFirebaseEvent(const EngineLoadEvent& e, AnalyticsContext&, IExtender* x) override;
  std::string ToString() const override { return "EngineLoadEventHandler"; }
};

class SubsystemLoadEventHandler : public AnalyticsEventHandler<SubsystemLoadEvent>,
                                  public IFirebaseEventHandler<SubsystemLoadEvent> {
 public:
  void TrackFirebaseEvent(const SubsystemLoadEvent& e, AnalyticsContext&, IExtender* x) override;
  std::string ToString() const override { return "SubsystemLoadEventHandler"; }
};

}  // namespace kit
