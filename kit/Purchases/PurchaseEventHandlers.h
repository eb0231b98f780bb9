/*
 * Declares one handler class for each of six purchase events. A class names its event type as the
 * template argument of AnalyticsEventHandler and again in an interface for each destination it
 * writes to, so the base list tells where an event goes. The classes declare no fields: what a
 * Track method works on arrives as the event, the context and, for Firebase, the extender.
 */
#pragma once
// The purchase events' handlers, registered by the purchase service: each
// writes its Firebase event; a completed purchase also goes to Adjust with
// its revenue, and the forwarding to the caller's listener shows on a debug
// device's console.
#include "kit/Analytics/AnalyticsEvents.h"

namespace kit {

// The event type must agree in both bases and in the Track method; override makes the compiler
// reject a signature that matches no base method.
class IAPInitializedEventHandler : public AnalyticsEventHandler<IAPInitializedEvent>,
                                   public IFirebaseEventHandler<IAPInitializedEvent> {
 public:
  void TrackFirebaseEvent(const IAPInitializedEvent& e, AnalyticsContext& c, IExtender* x) override;
  // The name is a literal, here and in the other handlers, so renaming a class means changing its
  // text by hand.
  std::string ToString() const override { return "IAPInitializedEventHandler"; }
};

class IAPExceptionEventHandler : public AnalyticsEventHandler<IAPExceptionEvent>,
                                 public IFirebaseEventHandler<IAPExceptionEvent> {
 public:
  void TrackFirebaseEvent(const IAPExceptionEvent& e, AnalyticsContext& c, IExtender* x) override;
  std::string ToString() const override { return "IAPExceptionEventHandler"; }
};

class PurchaseInitiatedEventHandler : public AnalyticsEventHandler<PurchaseInitiatedEvent>,
                                      public IFirebaseEventHandler<PurchaseInitiatedEvent> {
 public:
  void TrackFirebaseEvent(const PurchaseInitiatedEvent& e, AnalyticsContext& c, IExtender* x) override;
  std::string ToString() const override { return "PurchaseInitiatedEventHandler"; }
};

class PurchaseFailedEventHandler : public AnalyticsEventHandler<PurchaseFailedEvent>,
                                   public IFirebaseEventHandler<PurchaseFailedEvent> {
 public:
  void TrackFirebaseEvent(const PurchaseFailedEvent& e, AnalyticsContext& c, IExtender* x) override;
  std::string ToString() const override { return "PurchaseFailedEventHandler"; }
};

// Two destinations mean two separate Track methods for the same event. The Adjust one is handed no
// extender, so whatever it sends has to come from the event and the context.
class PurchaseCompleteEventHandler : public AnalyticsEventHandler<PurchaseCompleteEvent>,
                                     public IFirebaseEventHandler<PurchaseCompleteEvent>,
                                     public IAdjustEventHandler<PurchaseCompleteEvent> {
 public:
  void TrackFirebaseEvent(const PurchaseCompleteEvent& e, AnalyticsContext& c, IExtender* x) override;
  void TrackAdjustEvent(const PurchaseCompleteEvent& e, AnalyticsContext& c) override;
  std::string ToString() const override { return "PurchaseCompleteEventHandler"; }
};

// Here the second destination is the debug one, which like Adjust's gets no extender.
class PurchaseAdditionalListenerActionEventHandler
    : public AnalyticsEventHandler<PurchaseAdditionalListenerActionEvent>,
      public IDebugEventHandler<PurchaseAdditionalListenerActionEvent>,
      public IFirebaseEventHandler<PurchaseAdditionalListenerActionEvent> {
 public:
  void TrackDebugEvent(const PurchaseAdditionalListenerActionEvent& e, AnalyticsContext& c) override;
  void TrackFirebaseEvent(const PurchaseAdditionalListenerActionEvent& e, AnalyticsContext& c, IExtender* x) override;
  std::string ToString() const override { return "PurchaseAdditionalListenerActionEventHandler"; }
};

}  // namespace kit
