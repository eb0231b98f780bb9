/*
 * Turns the purchase service's events into analytics calls, one handler per event type. Most
 * methods build a named Firebase event from the event's fields and the shared context, then send
 * it with LogEvent. A completed purchase also goes to Adjust with its revenue, and the
 * extra-listener event is written to the engine log as well.
 */
#include "kit/Purchases/PurchaseEventHandlers.h"

#include <cstdio>

#include "engine/services/Log.h"
#include "kit/Core/Tolvane.h"
#include "kit/StandIns/OutsideSdks.h"

namespace kit {

// Sent for failed starts too, with success as the text "false", so one launch can produce several
// of these with rising attempt numbers.
void IAPInitializedEventHandler::TrackFirebaseEvent(const IAPInitializedEvent& e, AnalyticsContext& c, IExtender* x) {
  FirebaseEventBuilder::Handle("iap_initialized", x)
      .WithGameContext(c.Game)
      .TimeSinceStart()
      .AddParameter("success", e.Success ? "true" : "false")
      .AddParameter("attempt", e.Attempt)
      .AddParameter("products_count", e.ProductsCount)
      .LogEvent();
}

void IAPExceptionEventHandler::TrackFirebaseEvent(const IAPExceptionEvent& e, AnalyticsContext& c, IExtender* x) {
  FirebaseEventBuilder::Handle("iap_exception", x)
      .WithGameContext(c.Game)
      .TimeSinceStart()
      .AddParameter("product", std::optional(e.ProductId))
      .AddParameter("message", std::optional(e.Message))
      .LogEvent();
}

// The placement comes from the event here. The failed and complete events carry none, so their
// handlers look it up in the IAP context by product id.
void PurchaseInitiatedEventHandler::TrackFirebaseEvent(const PurchaseInitiatedEvent& e, AnalyticsContext& c,
                                                       IExtender* x) {
  FirebaseEventBuilder::Handle("purchase_initiated", x)
      .WithGameContext(c.Game)
      .TimeSinceStart()
      .AddParameter("level", c.Game.CurrentLevel)
      .AddParameter("product", std::optional(e.ProductId))
      .Placement(e.Placement)
      .LogEvent();
}

void PurchaseFailedEventHandler::TrackFirebaseEvent(const PurchaseFailedEvent& e, AnalyticsContext& c, IExtender* x) {
  // The builder is kept in a variable because the message is added only when the store gave one.
  // The chained calls must therefore change b itself, since their result is not kept.
  FirebaseEventBuilder b = FirebaseEventBuilder::Handle("purchase_failed", x);
  b.WithGameContext(c.Game)
      .TimeSinceStart()
      .AddParameter("level", c.Game.CurrentLevel)
      .AddParameter("product", std::optional(e.ProductId))
      .AddParameter("reason", std::optional(kit::ToString(e.FailureReason)))
      .Placement(c.IAP.GetPlacement(e.ProductId));
  if (e.Message) b.AddParameter("message", e.Message);
  b.LogEvent();
}

void PurchaseCompleteEventHandler::TrackFirebaseEvent(const PurchaseCompleteEvent& e, AnalyticsContext& c,
                                                      IExtender* x) {
  // Debug devices return before anything is built, so test purchases do not appear as
  // purchase_complete in Firebase.
  if (Tolvane::IsDebugDevice()) return;
  FirebaseEventBuilder::Handle("purchase_complete", x)
      .WithGameContext(c.Game)
      .TimeSinceStart()
      .AddParameter("level", c.Game.CurrentLevel)
      .AddParameter("product", std::optional(e.Product.id))
      .AddParameter("duration", e.Duration)
      .Placement(c.IAP.GetPlacement(e.Product.id))
      .LogEvent();
}

void PurchaseCompleteEventHandler::TrackAdjustEvent(const PurchaseCompleteEvent& e, AnalyticsContext&) {
  // Adjust identifies an event by its token, so without one the purchase is logged as an error and
  // nothing is sent.
  if (e.ProductDefinition.adjustToken.empty()) {
    Tolvane::Logger().LogError("IAPService", "IAP [" + e.Product.id + "] adjust token is empty");
    return;
  }
  // The store keeps 30 %: the revenue is 0.7 of the price.
  char revenue[64];
  // A price of 9.99 gives "6.993". Ten significant digits hide the binary rounding error of the
  // product without cutting off real decimals of ordinary prices.
  std::snprintf(revenue, sizeof revenue, "%.10g", 0.7 * e.Product.localizedPrice);
  Sdks().adjust->TrackEvent(e.ProductDefinition.adjustToken, {{"revenue", revenue},
                                                              {"currency", e.Product.isoCurrencyCode},
                                                              {"transactionId", e.Product.transactionId}});
}

void PurchaseAdditionalListenerActionEventHandler::TrackDebugEvent(const PurchaseAdditionalListenerActionEvent& e,
                                                                   AnalyticsContext&) {
  eng::Log::Info("PurchaseAdditionalListenerActionEvent Action:" + e.ActionName);
}

// Adds the session context, and leaves out the time since start that the other events here carry.
void PurchaseAdditionalListenerActionEventHandler::TrackFirebaseEvent(const PurchaseAdditionalListenerActionEvent& e,
                                                                      AnalyticsContext& c, IExtender* x) {
  FirebaseEventBuilder::Handle("purchase_additional_listener_action", x)
      .WithGameContext(c.Game)
      .WithSessionContext(c.Session)
      .AddParameter("action", std::optional(e.ActionName))
      .LogEvent();
}

}  // namespace kit
