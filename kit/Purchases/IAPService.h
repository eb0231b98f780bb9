#pragma once
// The kit's purchase service between the game and the store package: a
// handler per product id, the store started with the remote product list
// (three attempts, 30 s and then 60 s apart), purchases with their events,
// prices and restores. Each purchase's start time is kept in the settings
// store ("IAPService.purchase." + id) to time it and to tell a purchase of
// this flow from one the store delivers unasked. The store answers on its
// own thread; every answer is posted to the kit's dispatcher first, and a
// purchase is confirmed to the store only once its handler has granted it,
// so a purchase that could not be granted is delivered again at the next start.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/Analytics/AnalyticsEvents.h"
#include "kit/Config/KitConfig.h"
#include "kit/StandIns/StoreStandIn.h"

namespace kit {

class IAnalyticsService;
class IDataService;
class IThreadingService;

struct IapServiceConfig {
  static constexpr char LoggerOrigin[] = "IAPService";
};

class IAPService {
 public:
  class IPurchaseHandler {
   public:
    virtual ~IPurchaseHandler() = default;
    virtual void OnPurchase(const std::string& productId) = 0;
  };
  using ProductHandler = std::function<void(const std::string& productId)>;

  virtual ~IAPService() = default;
  virtual int AddOnPurchaseStarted(ProductHandler h) = 0;
  virtual void RemoveOnPurchaseStarted(int id) = 0;
  virtual int AddOnPurchaseCompleted(ProductHandler h) = 0;
  virtual void RemoveOnPurchaseCompleted(int id) = 0;
  virtual int AddPurchaseFailed(ProductHandler h) = 0;
  virtual void RemovePurchaseFailed(int id) = 0;
  // Throws std::invalid_argument for an id missing from the remote list.
  virtual void Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) = 0;
  virtual bool IsReady() = 0;
  virtual void Purchase(const std::string& productId, const std::string& placement) = 0;
  // Absent only when neither the store nor the list knows the product.
  virtual std::optional<std::string> GetPrice(const std::string& productId) = 0;
  virtual void RestorePurchases() = 0;
  virtual bool IsProductPurchased(const std::string& productId) = 0;
  virtual void Initialize(std::shared_ptr<IDetailedStoreListener> additionalListener) = 0;
};

// A list of event handlers that may change while it is raised.
class ProductEvent {
 public:
  int Add(IAPService::ProductHandler h);
  void Remove(int id);
  std::vector<IAPService::ProductHandler> Handlers() const;

 private:
  mutable std::mutex mutex_;
  std::map<int, IAPService::ProductHandler> handlers_;
  int next_ = 0;
};

class IAPServiceImpl : public IAPService, public IDetailedStoreListener,
                       public std::enable_shared_from_this<IAPServiceImpl> {
 public:
  static constexpr int MaxInitAttemptsLimit = 3;
  static constexpr char PurchaseKeyPrefix[] = "IAPService.purchase.";

  // Registers the six purchase event handlers with the analytics service.
  IAPServiceImpl(IAnalyticsService* analyticsService, IDataService* dataService, IThreadingService* threading);

  int AddOnPurchaseStarted(ProductHandler h) override { return onPurchaseStarted_.Add(std::move(h)); }
  void RemoveOnPurchaseStarted(int id) override { onPurchaseStarted_.Remove(id); }
  int AddOnPurchaseCompleted(ProductHandler h) override { return onPurchaseCompleted_.Add(std::move(h)); }
  void RemoveOnPurchaseCompleted(int id) override { onPurchaseCompleted_.Remove(id); }
  int AddPurchaseFailed(ProductHandler h) override { return purchaseFailed_.Add(std::move(h)); }
  void RemovePurchaseFailed(int id) override { purchaseFailed_.Remove(id); }
  void Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) override;
  bool IsReady() override { return static_cast<bool>(storeController_); }
  void Purchase(const std::string& productId, const std::string& placement) override;
  std::optional<std::string> GetPrice(const std::string& productId) override;
  void RestorePurchases() override;
  bool IsProductPurchased(const std::string& productId) override;
  void Initialize(std::shared_ptr<IDetailedStoreListener> additionalListener) override;

  // The store's answers, on the main thread.
  void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) override;
  void OnInitializeFailed(InitializationFailureReason error, const std::optional<std::string>& message) override;
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
  void OnInitialized(std::shared_ptr<IStoreController> controller) override;
  void OnInitializeFailed(InitializationFailureReason error) override;

  static std::string ProductPurchaseKey(const std::string& productId) { return PurchaseKeyPrefix + productId; }
  static int64_t Now();
  // The device culture's decimal separator for prices in other currencies than EUR and USD.
  static std::string FormatPrice(double price, const std::string& isoCurrencyCode, const std::string& language);
  int initAttemptsCount() const { return initAttemptsCount_; }

 private:
  class StoreAnswers;
  void LogProductError(const std::string& productId, const std::string& description,
                       const std::exception* error = nullptr);
  void Invoke(const ProductEvent& event, const std::string& productId, const std::string& callbackName);
  void InvokeAdditionalListenerAction(const std::function<void(IDetailedStoreListener&)>& action,
                                      const std::string& actionName);
  std::optional<int64_t> GetPurchaseInitTime(const std::string& productId);
  void ResetPurchaseInitTime(const std::string& productId);
  bool HandlePurchaseSuccess(const StoreProduct& product);
  static StoreProductType Parse(const std::string& type);
  const IapProduct* Entry(const std::string& key) const;

  ProductEvent onPurchaseStarted_, onPurchaseCompleted_, purchaseFailed_;
  IAnalyticsService* analyticsService_;
  IDataService* dataService_;
  IThreadingService* threading_;
  std::vector<IapProduct> iapProducts_;
  std::map<std::string, std::shared_ptr<IPurchaseHandler>> handlers_;
  std::shared_ptr<IDetailedStoreListener> additionalListener_;
  int initAttemptsCount_ = 0;
  std::shared_ptr<IStoreController> storeController_;
  bool initCalled_ = false;
};

}  // namespace kit
