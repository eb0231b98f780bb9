#pragma once
// One road for every analytics event of the game and the kit. TrackEvent may
// be called from any thread: it only posts to the main-thread dispatcher.
// There, until the kit's start-up has ended, events wait in the service's
// queue (under its lock); afterwards each updates the shared contexts and goes
// to the one handler of its class, whose sinks run in a fixed order: debug
// console, Firebase, the platform client, then Adjust once Adjust has said
// it is enabled. A sink that throws is logged; the others still run.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/Analytics/AnalyticsEvents.h"
#include "kit/Analytics/CpaEventsService.h"

namespace kit {

struct AnalyticsServiceConfig {
  static constexpr char LoggerOrigin[] = "AnalyticsService";
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual std::string AdjustAdId() const = 0;
  virtual void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) = 0;
  virtual void TrackEvent(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> extender = nullptr) = 0;
  template <class T>
  void Track(T e, std::shared_ptr<IExtender> extender = nullptr) {
    TrackEvent(std::make_shared<T>(std::move(e)), std::move(extender));
  }
};

// Stores handlers and events until the real service is in place.
class StoreOnlyAnalyticsService : public IAnalyticsService {
 public:
  std::string AdjustAdId() const override { return ""; }
  void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> h) override { EventHandlers.push_back(std::move(h)); }
  void TrackEvent(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> x) override {
    Events.emplace_back(std::move(e), std::move(x));
  }
  std::vector<std::shared_ptr<IAnalyticsEventHandler>> EventHandlers;
  std::vector<std::pair<std::shared_ptr<const IAnalyticsEvent>, std::shared_ptr<IExtender>>> Events;
};

// The same object for the whole run; forwards to the store-only service,
// then to the real one.
class LazyAnalyticsService : public IAnalyticsService {
 public:
  LazyAnalyticsService() : store_(std::make_shared<StoreOnlyAnalyticsService>()), impl_(store_) {}
  std::string AdjustAdId() const override { return impl_->AdjustAdId(); }
  void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> h) override { impl_->RegisterEventHandler(std::move(h)); }
  void TrackEvent(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> x = nullptr) override {
    impl_->TrackEvent(std::move(e), std::move(x));
  }
  // Replays the stored handlers, then the stored events, to `real`, and
  // forwards to it from then on. A failure of the replay reaches the caller
  // and leaves the store in place.
  void Initialize(std::shared_ptr<IAnalyticsService> real);
  IAnalyticsService* service() const { return impl_.get(); }
  const StoreOnlyAnalyticsService& store() const { return *store_; }

 private:
  std::shared_ptr<StoreOnlyAnalyticsService> store_;
  std::shared_ptr<IAnalyticsService> impl_;
};

class AnalyticsService : public IAnalyticsService, public std::enable_shared_from_this<AnalyticsService> {
 public:
  static constexpr char AdjustAdIdKey[] = "tolvane_saved_adjust_id";

  // Register the service's own handlers and report the load times with Start().
  AnalyticsService(std::string currentConfigVersion, std::string initialConfigVersion, std::string buildId,
                   std::vector<CpaEvent> cpaEvents = {});
  void Start();
  CpaEventsService* cpaEventsService() const { return cpa_.get(); }

  std::string AdjustAdId() const override;
  void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
  void TrackEvent(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> extender = nullptr) override;

  AnalyticsContext& context() { return context_; }
  std::size_t queued() const;
  // Whether this thread is inside the handling of an event (the logger's
  // analytics output ignores the lines such handling raises).
  static bool HandlingOnThisThread();

 private:
  void Enqueue(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IExtender> x);
  void Handle(const std::shared_ptr<const IAnalyticsEvent>& e, IExtender* x);
  void AdjustStep(std::shared_ptr<const IAnalyticsEvent> e, std::shared_ptr<IAnalyticsEventHandler> h);
  void ReportSystemLoadTracking();

  std::unordered_map<std::type_index, std::shared_ptr<IAnalyticsEventHandler>> handlers_;
  AnalyticsContext context_;
  std::vector<CpaEvent> cpaEvents_;
  std::unique_ptr<CpaEventsService> cpa_;
  mutable std::mutex queueLock_;
  std::vector<std::function<void()>> eventsQueue_;
  mutable std::mutex adIdLock_;
  std::string adjustAdId_;
};

}  // namespace kit
