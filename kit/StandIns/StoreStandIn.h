#pragma once
// A stand-in for the store purchasing package (Google Play billing behind
// it). The kit calls it as it would the package; it records every call under
// "Store" and answers on its own worker thread. What the player owns and the
// purchases not yet confirmed are kept in "[standin]/Store.owned.json", so
// receipts survive restarts and a purchase left pending is delivered again at
// the next start.
//
// Settings "Store": {"servicesFail": false, "initFail": absent or a reason
// name ("PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"),
// "initFailMessage", "purchaseFail": absent or a failure reason name,
// "purchaseFailMessage", "missing": [product ids the store does not know],
// "products": {"<id>": {"price": "0,99 €", "amount": 0.99, "currency": "EUR"}}
// (default "$0.99", 0.99, "USD"), "subscriptionUnsupported": false, "delayMs": 0}
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/Analytics/AnalyticsContext.h"
#include "kit/StandIns/StandIn.h"

namespace kit {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string ToString(InitializationFailureReason r);
enum class PurchaseProcessingResult { Complete, Pending };
enum class SubscriptionResult { True, False, Unsupported };

struct StoreProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
  std::string storeSpecificId;  // for "GooglePlay"
};

struct StoreProductMetadata {
  std::string localizedPriceString;
  double localizedPrice = 0;  // the store's decimal price
  std::string isoCurrencyCode;
};

struct StoreProduct {
  StoreProductDefinition definition;
  bool hasReceipt = false;
  std::string receipt;  // never logged
  std::string transactionID;
  std::optional<StoreProductMetadata> metadata;
  StoreProductInfo Info() const;
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::optional<std::string> message;
};

class IStoreController;

// The package's detailed store listener.
class IDetailedStoreListener {
 public:
  virtual ~IDetailedStoreListener() = default;
  virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error, const std::optional<std::string>& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(std::shared_ptr<IStoreController> controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual std::vector<StoreProduct> All() const = 0;
  virtual std::optional<StoreProduct> WithID(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // A purchase answered Pending is finished once the game has granted it.
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
  virtual SubscriptionResult IsSubscribed(const std::string& productId) const = 0;
};

class StoreStandIn {
 public:
  static constexpr char kService[] = "Store";
  static constexpr char kOwnedFile[] = "Store.owned.json";

  // Calls `done` on the worker with an error text, or nothing.
  void InitializeServices(const std::string& environment, std::function<void(std::optional<std::string>)> done);
  // Answers the listener on the worker; then delivers the purchases left pending.
  void Initialize(std::shared_ptr<IDetailedStoreListener> listener, std::vector<StoreProductDefinition> products);

  standin::Recorder recorder{kService};
  standin::Worker worker;

 private:
  class Controller;
};

}  // namespace kit
