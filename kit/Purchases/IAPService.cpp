/*
 * Runs in-app purchases from starting the store, through buying, to granting, pricing and
 * restoring. Initialize builds the product list and starts the store; its answers come in through
 * StoreAnswers, which moves them to the main thread and calls the matching On... method or
 * ProcessPurchase. OnInitialized stores the controller, and that pointer is what makes the service
 * ready, so Purchase throws before it. Register ties a product id to the handler that grants it,
 * and both ProcessPurchase and RestorePurchases reach that handler through HandlePurchaseSuccess.
 * Outcomes fan out to analytics, the ProductEvent lists and one optional extra listener, with
 * exceptions caught around each callback.
 */
#include "kit/Purchases/IAPService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "kit/Analytics/AnalyticsService.h"
#include "kit/Core/Tolvane.h"
#include "kit/Data/DataService.h"
#include "kit/Logger/LoggerService.h"
#include "kit/Purchases/PurchaseEventHandlers.h"
#include "kit/StandIns/OutsideSdks.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"
#include "kit/Utils/KitUtils.h"

namespace kit {

namespace {

constexpr const char* kOrigin = IapServiceConfig::LoggerOrigin;

ILoggerService& Log() { return Tolvane::Logger(); }

// Rounds to whole seconds, so a start-up time of 12.4 becomes "12" in the logger's custom key.
std::string Seconds0() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(TimeUtils::GetSecondsSinceProcessStarted()));
  return buf;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// There is no default case, so a compiler can warn when a new reason is added without a name here.
// A value outside the enum falls through to the empty string.
std::string ToString(PurchaseFailureReason r) {
  switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "";
}

// --- the event lists ------------------------------------------------------------------------------

int ProductEvent::Add(IAPService::ProductHandler h) {
  // Ids start at 1 and are not reused after a removal, so a stale id cannot remove somebody else's
  // handler. The map is ordered by id, which makes registration order the call order.
  std::lock_guard lock(mutex_);
  handlers_.emplace(++next_, std::move(h));
  return next_;
}

void ProductEvent::Remove(int id) {
  std::lock_guard lock(mutex_);
  handlers_.erase(id);
}

// Returns copies taken under the lock, so the caller runs the handlers with the mutex released and
// a handler may itself call Add or Remove without deadlock. A handler removed during a round can
// still be called once from the copy already taken.
std::vector<IAPService::ProductHandler> ProductEvent::Handlers() const {
  std::lock_guard lock(mutex_);
  std::vector<IAPService::ProductHandler> out;
  for (const auto& [id, h] : handlers_) out.push_back(h);
  return out;
}

// --- the store's answers, moved to the main thread -------------------------------------------------

// What the store package calls, on its own thread. Each answer goes to the
// dispatcher; a delivered purchase is answered Pending here and confirmed
// from the main thread once it has been granted.
class IAPServiceImpl::StoreAnswers : public IDetailedStoreListener {
 public:
  // Holds the service weakly, so a store that keeps its listener does not keep the service alive.
  // The dispatcher is a bare pointer and must outlive this object.
  StoreAnswers(std::weak_ptr<IAPServiceImpl> service, IThreadingService* main) : service_(service), main_(main) {}

  void OnPurchaseFailed(const StoreProduct& p, const PurchaseFailureDescription& d) override {
    // Arguments are captured by value here and in the other answers, because the references belong
    // to the store's call and may be gone when the main thread runs the closure.
    Post([p, d](IAPServiceImpl& s) { s.OnPurchaseFailed(p, d); });
  }
  void OnInitializeFailed(InitializationFailureReason e, const std::optional<std::string>& m) override {
    Post([e, m](IAPServiceImpl& s) { s.OnInitializeFailed(e, m); });
  }
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
    Post([p](IAPServiceImpl& s) {
      // Confirmation needs both a Complete result and a controller. If either is missing the
      // purchase stays pending with the store.
      if (s.ProcessPurchase(p) == PurchaseProcessingResult::Complete && s.storeController_)
        s.storeController_->ConfirmPendingPurchase(p.definition.id);
    });
    return PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
    Post([p, r](IAPServiceImpl& s) { s.OnPurchaseFailed(p, r); });
  }
  void OnInitialized(std::shared_ptr<IStoreController> c) override {
    Post([c](IAPServiceImpl& s) { s.OnInitialized(c); });
  }
  void OnInitializeFailed(InitializationFailureReason e) override {
    Post([e](IAPServiceImpl& s) { s.OnInitializeFailed(e); });
  }

 private:
  // Locks the weak pointer only when the closure runs on the main thread, and holds the service
  // for the length of that call. An answer that arrives after the service is destroyed is dropped.
  template <class F>
  void Post(F f) {
    std::weak_ptr<IAPServiceImpl> weak = service_;
    main_->ExecuteOnMainThread([weak, f] {
      if (auto s = weak.lock()) f(*s);
    });
  }
  std::weak_ptr<IAPServiceImpl> service_;
  IThreadingService* main_;
};

// --- the service --------------------------------------------------------------------------------------

IAPServiceImpl::IAPServiceImpl(IAnalyticsService* analyticsService, IDataService* dataService,
                               IThreadingService* threading)
    : analyticsService_(analyticsService), dataService_(dataService), threading_(threading),
      iapProducts_(dataService->IapProducts()) {
  // The handlers are registered in the constructor so that they are in place before any method of
  // this class can track one of these events. The product list is copied at construction too, and
  // is not refreshed later.
  analyticsService_->RegisterEventHandler(std::make_shared<IAPInitializedEventHandler>());
  analyticsService_->RegisterEventHandler(std::make_shared<IAPExceptionEventHandler>());
  analyticsService_->RegisterEventHandler(std::make_shared<PurchaseInitiatedEventHandler>());
  analyticsService_->RegisterEventHandler(std::make_shared<PurchaseFailedEventHandler>());
  analyticsService_->RegisterEventHandler(std::make_shared<PurchaseCompleteEventHandler>());
  analyticsService_->RegisterEventHandler(std::make_shared<PurchaseAdditionalListenerActionEventHandler>());
}

// Wall-clock seconds since the epoch rather than a steady clock, because the value is saved and
// may be compared in a later run of the process.
int64_t IAPServiceImpl::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Returns a pointer into iapProducts_, which stays valid because the list is not changed after
// construction. With duplicate keys the first entry wins; an unknown key gives null.
const IapProduct* IAPServiceImpl::Entry(const std::string& key) const {
  for (const auto& p : iapProducts_)
    if (p.key == key) return &p;
  return nullptr;
}

// Writes the log entry and also tracks an iap_exception event, so use it only for problems that
// should show up in analytics. The error may be null when there is no exception to attach.
void IAPServiceImpl::LogProductError(const std::string& productId, const std::string& description,
                                     const std::exception* error) {
  Log().LogError(kOrigin, "IAP [" + productId + "] " + description, error);
  analyticsService_->Track(IAPExceptionEvent(productId, "product error : " + description));
}

void IAPServiceImpl::Invoke(const ProductEvent& event, const std::string& productId,
                            const std::string& callbackName) {
  // The try sits inside the loop, so one throwing callback is reported and the remaining ones
  // still run.
  for (const auto& h : event.Handlers()) {
    try {
      h(productId);
    } catch (const std::exception& e) {
      LogProductError(productId, "callback [" + callbackName + "] invocation", &e);
    }
  }
}

void IAPServiceImpl::InvokeAdditionalListenerAction(const std::function<void(IDetailedStoreListener&)>& action,
                                                    const std::string& actionName) {
  if (!additionalListener_) return;
  try {
    action(*additionalListener_);
    // Tracked only after the action has returned, so a listener that throws leaves a log entry but
    // no action event.
    analyticsService_->Track(PurchaseAdditionalListenerActionEvent(actionName));
  } catch (const std::exception& e) {
    Log().LogError(kOrigin, "IAP InvokeAdditionalListenerAction failure", &e);
  }
}

// An absent result means there is no usable start time, either because none was saved or because
// the text is damaged. ProcessPurchase then treats the purchase as one not started by Purchase.
std::optional<int64_t> IAPServiceImpl::GetPurchaseInitTime(const std::string& productId) {
  const std::string key = ProductPurchaseKey(productId);
  if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
  const std::string text = eng::PlayerPrefs::GetString(key);
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    // std::stoll stops quietly at the first non-digit, so "170x" would parse as 170. Comparing the
    // 3 characters used with the size of 4 rejects it, and the catch below turns that, or an
    // out-of-range number, into an absent value.
    if (used != text.size()) throw std::invalid_argument("not a whole number: " + text);
    return v;
  } catch (const std::exception& e) {
    Log().LogError(kOrigin, "IAP [" + productId + "] purchase init time parsing failure", &e);
    analyticsService_->Track(IAPExceptionEvent(productId, std::string("purchase time parsing failure : ") + e.what()));
    return std::nullopt;
  }
}

void IAPServiceImpl::ResetPurchaseInitTime(const std::string& productId) {
  eng::PlayerPrefs::DeleteKey(ProductPurchaseKey(productId));
  // Saved at once, so that a killed process does not bring back the old start time and make a
  // later unasked delivery look like a purchase of this flow.
  eng::PlayerPrefs::Save();
}

// Case does not matter: "NonConsumable" and "nonconsumable" give the same type. Any other
// spelling, such as one with a hyphen or space, throws, and in Initialize that abandons the whole
// product list.
StoreProductType IAPServiceImpl::Parse(const std::string& type) {
  const std::string t = Lower(type);
  if (t == "consumable") return StoreProductType::Consumable;
  if (t == "nonconsumable") return StoreProductType::NonConsumable;
  if (t == "subscription") return StoreProductType::Subscription;
  throw std::invalid_argument("IAP unsupported product type [" + type + "]");
}

void IAPServiceImpl::Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) {
  if (!Entry(productId)) {
    analyticsService_->Track(IAPExceptionEvent(productId, "[iapProducts] mismatch"));
    throw std::invalid_argument("IAP [" + productId + "] product not found. Please validate config [iapProducts] section");
  }
  // The first handler wins. A second registration is reported and ignored instead of thrown,
  // unlike an unknown product id.
  if (handlers_.count(productId)) {
    LogProductError(productId, "purchase handler already registered");
    return;
  }
  handlers_.emplace(productId, std::move(handler));
}

void IAPServiceImpl::Initialize(std::shared_ptr<IDetailedStoreListener> additionalListener) {
  // Set before any early return, so even with an empty product list Purchase fails with the "not
  // ready" message and not the "not called" one.
  initCalled_ = true;
  additionalListener_ = std::move(additionalListener);
  if (iapProducts_.empty()) {
    Log().LogWarning(kOrigin, "IAP products list is empty : nothing to initialize");
    return;
  }
  // Counts every call that has products, whether it comes from the game or from the retry in
  // OnInitializeFailed, and the count is not reset. Calls 1 to 3 go on; the fourth raises the
  // count to 4 and stops here.
  if (++initAttemptsCount_ > MaxInitAttemptsLimit) {
    Log().LogWarning(kOrigin, "IAP init attempts limit reached");
    return;
  }
  Log().Log(kOrigin, "IAP initialization attempt #" + std::to_string(initAttemptsCount_) + " with " +
                         std::to_string(iapProducts_.size()) + " products");
  Log().SetCustomKey("IAP", "Initializing [" + Seconds0() + "#" + std::to_string(initAttemptsCount_) + "]");
  std::vector<StoreProductDefinition> products;
  try {
    for (const auto& p : iapProducts_) {
      products.push_back({p.key, Parse(p.type), p.storeKey});
      // The product list is the same on each attempt, so it is logged only on the first.
      if (initAttemptsCount_ == 1) Log().Log(kOrigin, p.ToString());
    }
  } catch (const std::exception& e) {
    // A list the store cannot be built from is not tried again.
    Log().LogError(kOrigin, "IAP unexpected error", &e);
    return;
  }
  std::shared_ptr<StoreStandIn> store = Sdks().store;
  // This object must be owned by a shared_ptr. Otherwise weak_from_this gives an empty pointer,
  // and both the start-up continuation and the store's answers are dropped.
  std::weak_ptr<IAPServiceImpl> weak = weak_from_this();
  IThreadingService* main = threading_;
  // Captures a bare this, so it may run only while the service is known to be alive: within this
  // call, or after the continuation below has locked the weak pointer. Failures reported here are
  // not retried; only OnInitializeFailed schedules another attempt.
  auto fail = [this](const std::string& message) {
    Log().LogWarning(kOrigin, "IAP initialization failure [" + message + "]");
    analyticsService_->Track(IAPExceptionEvent("IAPService", "unrecoverable init failure [" + message + "]"));
  };
  try {
    store->InitializeServices("production", [weak, main, store, products, fail](std::optional<std::string> error) {
      // The services' answer is moved to the main thread before the store is started, and the
      // store pointer is captured so that it lives until then. Catching inside this closure
      // matters, because the outer try has already been left when it runs.
      main->ExecuteOnMainThread([weak, store, products, fail, error] {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          fail(*error);
          return;
        }
        try {
          store->Initialize(std::make_shared<StoreAnswers>(weak, self->threading_), products);
        } catch (const std::exception& e) {
          fail(e.what());
        }
      });
    });
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void IAPServiceImpl::OnInitialized(std::shared_ptr<IStoreController> controller) {
  try {
    Log().Log(kOrigin, "IAP initialized [" + std::to_string(controller->All().size()) + "]");
    // From this line on IsReady is true. It is set before the extra listener is told, so that
    // listener can already buy or ask for prices from its own OnInitialized.
    storeController_ = controller;
    analyticsService_->Track(IAPInitializedEvent(true, initAttemptsCount_, static_cast<int32_t>(iapProducts_.size())));
    Log().SetCustomKey("IAP", "Initialized [" + Seconds0() + "/" + std::to_string(initAttemptsCount_) + "]");
    InvokeAdditionalListenerAction([controller](IDetailedStoreListener& l) { l.OnInitialized(controller); },
                                   "OnInitialized");
  } catch (const std::exception& e) {
    Log().LogError(kOrigin, "IAP OnInitialized failure", &e);
  }
}

void IAPServiceImpl::OnInitializeFailed(InitializationFailureReason error, const std::optional<std::string>& message) {
  try {
    Log().LogWarning(kOrigin, "IAP initialize failed : " + ToString(error) + " [" + message.value_or("") + "]");
    analyticsService_->Track(
        IAPInitializedEvent(false, initAttemptsCount_, static_cast<int32_t>(iapProducts_.size())));
    Log().SetCustomKey("IAP", "Failed [" + Seconds0() + "/" + std::to_string(initAttemptsCount_) + "]");
    InvokeAdditionalListenerAction([error, message](IDetailedStoreListener& l) { l.OnInitializeFailed(error, message); },
                                   "OnInitializeFailed");
    // The retry holds the service weakly, so waiting for it does not prolong the service's life,
    // and passes the same extra listener on again. After the third failure one more call is still
    // scheduled, 3 * 30 = 90 seconds later, and it ends at the attempt limit in Initialize.
    std::weak_ptr<IAPServiceImpl> weak = weak_from_this();
    std::shared_ptr<IDetailedStoreListener> listener = additionalListener_;
    threading_->ExecuteOnMainThread(
        [weak, listener] {
          if (auto self = weak.lock()) self->Initialize(listener);
        },
        static_cast<float>(initAttemptsCount_ * 30));
  } catch (const std::exception& e) {
    Log().LogError(kOrigin, "IAP OnInitializeFailed failure", &e);
  }
}

// The full version does the logging, tracking and retry. The extra listener then receives this
// short form as well, so it hears of one failure through both overloads.
void IAPServiceImpl::OnInitializeFailed(InitializationFailureReason error) {
  OnInitializeFailed(error, std::nullopt);
  InvokeAdditionalListenerAction([error](IDetailedStoreListener& l) { l.OnInitializeFailed(error); },
                                 "OnInitializeFailed");
}

// Calling too early is a caller error and throws std::logic_error. Once the store is ready, a
// std::exception raised while starting the purchase is logged and tracked instead, so the caller
// does not see it.
void IAPServiceImpl::Purchase(const std::string& productId, const std::string& placement) {
  if (!initCalled_) throw std::logic_error("IAP Initialize is not called before Purchase for [" + productId + "]");
  if (!IsReady())
    throw std::logic_error("IAP not ready for [" + productId + "] purchase. Make sure you call Initialize first");
  try {
    Log().Log(kOrigin, "IAP [" + productId + "] purchase attempt");
    // The start time is saved before the store is asked, so that it is already there when the
    // answer arrives, even if the process has been restarted in between.
    eng::PlayerPrefs::SetString(ProductPurchaseKey(productId), std::to_string(Now()));
    eng::PlayerPrefs::Save();
    analyticsService_->Track(PurchaseInitiatedEvent(productId, placement));
    Invoke(onPurchaseStarted_, productId, "OnPurchaseStarted");
    storeController_->InitiatePurchase(productId);
  } catch (const std::exception& e) {
    LogProductError(productId, std::string("purchase failure [") + e.what() + "]", &e);
  }
}

// Returns false when no handler is registered or a null one was, and true once OnPurchase has
// returned. An exception from the handler passes through, so both callers wrap this in a try.
bool IAPServiceImpl::HandlePurchaseSuccess(const StoreProduct& product) {
  const std::string& id = product.definition.id;
  auto it = handlers_.find(id);
  if (it == handlers_.end() || !it->second) {
    const std::invalid_argument missing("IAP [" + id + "] purchase handler not found");
    LogProductError(id, "handling purchase success", &missing);
    if (product.hasReceipt) Log().LogError(kOrigin, "IAP [" + id + "] purchase processing failure");
    return false;
  }
  it->second->OnPurchase(id);
  return true;
}

// Complete means that the handler has run and the store may be told; any exception caught below
// turns the result back into Pending.
PurchaseProcessingResult IAPServiceImpl::ProcessPurchase(const StoreProduct& product) {
  const std::string id = product.definition.id;
  Log().Log(kOrigin, "IAP [" + id + "] purchase complete");
  bool granted = false;
  try {
    const IapProduct* entry = Entry(id);
    const std::optional<int64_t> started = GetPurchaseInitTime(id);
    // Granted first: a purchase that was not granted keeps its start time
    // and is neither reported complete nor confirmed, so the store hands it
    // over again at the next start.
    granted = HandlePurchaseSuccess(product);
    // Without a start time the purchase is still granted and confirmed, but no completion event or
    // callback follows. With a start of 1000 and a current time of 1012, the event carries a
    // duration of 12 seconds.
    if (granted && started) {
      analyticsService_->Track(PurchaseCompleteEvent(product.Info(), entry ? *entry : IapProduct{}, Now() - *started));
      ResetPurchaseInitTime(entry ? entry->key : id);
      Invoke(onPurchaseCompleted_, id, "OnPurchaseCompleted");
    }
  } catch (const std::exception& e) {
    granted = false;
    LogProductError(id, std::string("purchase processing [") + e.what() + "]", &e);
  }
  // The extra listener is told whether or not the purchase was granted, and its own result is
  // ignored: only the registered handler decides about confirmation.
  InvokeAdditionalListenerAction([product](IDetailedStoreListener& l) { l.ProcessPurchase(product); }, "ProcessPurchase");
  return granted ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void IAPServiceImpl::OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) {
  // The description's product id takes precedence, and the product's own id is used only when that
  // one is empty.
  const std::string& id = description.productId.empty() ? product.definition.id : description.productId;
  // A cancelled or unknown failure is only a warning. Other reasons also produce an iap_exception
  // event through LogProductError, while the purchase_failed event below is tracked in either
  // case.
  if (description.reason == PurchaseFailureReason::UserCancelled || description.reason == PurchaseFailureReason::Unknown)
    Log().LogWarning(kOrigin, "IAP [" + id + "] purchase failed");
  else
    LogProductError(id, "purchase failed [" + ToString(description.reason) + "]");
  ResetPurchaseInitTime(id);
  analyticsService_->Track(PurchaseFailedEvent(id, description.reason, description.message));
  Invoke(purchaseFailed_, id, "PurchaseFailed");
  InvokeAdditionalListenerAction([product, description](IDetailedStoreListener& l) { l.OnPurchaseFailed(product, description); },
                                 "OnPurchaseFailed");
}

void IAPServiceImpl::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
  OnPurchaseFailed(product, PurchaseFailureDescription{product.definition.id, reason, std::nullopt});
  InvokeAdditionalListenerAction([product, reason](IDetailedStoreListener& l) { l.OnPurchaseFailed(product, reason); },
                                 "OnPurchaseFailed");
}

std::string IAPServiceImpl::FormatPrice(double price, const std::string& isoCurrencyCode, const std::string& language) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", price);
  std::string number = buf;
  // The decimal's own digits: no trailing zeros after the point.
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
  static const char* const commaLanguages[] = {"German", "French", "Russian", "Spanish", "Italian", "Portuguese",
                                               "Polish", "Dutch", "Turkish", "Ukrainian", "Czech", "Swedish",
                                               "Danish", "Norwegian", "Finnish", "Indonesian", "Vietnamese"};
  for (const char* l : commaLanguages)
    if (language == l) std::replace(number.begin(), number.end(), '.', ',');
  return number + " " + isoCurrencyCode;
}

// A ready store is the only source asked: a product it lacks gives an empty string, not the list
// price. The remote list serves only until the store is ready, and the absent result comes only
// from that path. Missing metadata or currency throws and ends in an empty string as well.
std::optional<std::string> IAPServiceImpl::GetPrice(const std::string& productId) {
  try {
    if (IsReady()) {
      std::optional<StoreProduct> p = storeController_->WithID(productId);
      if (!p) {
        const std::runtime_error e("[" + productId + "] not found [" + std::to_string(storeController_->All().size()) + "]");
        Log().LogError(kOrigin, "IAP store product [" + productId + "] lookup failure", &e);
        analyticsService_->Track(IAPExceptionEvent(productId, std::string("store product lookup failure : ") + e.what()));
        return std::string();
      }
      if (!p->metadata) throw std::invalid_argument("product.meta");
      if (p->metadata->isoCurrencyCode.empty()) throw std::invalid_argument("product.meta.isoCurrencyCode");
      const std::string code = Lower(p->metadata->isoCurrencyCode);
      // For these two currencies the store's own price text is used unchanged; others are
      // formatted from the number.
      if (code == "eur" || code == "usd") return p->metadata->localizedPriceString;
      return FormatPrice(p->metadata->localizedPrice, p->metadata->isoCurrencyCode, eng::Device::systemLanguage());
    }
    if (const IapProduct* entry = Entry(productId)) return entry->price;
    const std::runtime_error e("[" + productId + "] not found [" + std::to_string(iapProducts_.size()) + "]");
    Log().LogError(kOrigin, "IAP inventory product [" + productId + "] lookup failure", &e);
    analyticsService_->Track(IAPExceptionEvent(productId, std::string("inventory product lookup failure : ") + e.what()));
    return std::nullopt;
  } catch (const std::exception& e) {
    LogProductError(productId, std::string("price lookup failure [") + e.what() + "]", &e);
    return std::string();
  }
}

void IAPServiceImpl::RestorePurchases() {
  if (!initCalled_) throw std::logic_error("IAP Initialize is not called before RestorePurchases");
  if (!IsReady()) {
    Log().LogWarning(kOrigin, "IAP not ready for RestorePurchases.Make sure you called Initialize first");
    return;
  }
  Log().Log(kOrigin, "IAP restoring purchases");
  // The store behind the kit is Google Play's: owned products come back
  // through their handlers.
  for (const StoreProduct& p : storeController_->All()) {
    // Consumables are skipped because restoring one would grant it again. The others run their
    // handlers on every restore, so OnPurchase must tolerate repeated calls for a product already
    // owned. No purchase events are raised here.
    if (!p.hasReceipt || p.definition.type == StoreProductType::Consumable) continue;
    // Caught per product, so one failing handler does not keep the rest from being restored.
    try {
      HandlePurchaseSuccess(p);
    } catch (const std::exception& e) {
      LogProductError(p.definition.id, std::string("purchase processing [") + e.what() + "]", &e);
    }
  }
}

bool IAPServiceImpl::IsProductPurchased(const std::string& productId) {
  if (!initCalled_) throw std::logic_error("IAP Initialize is not called before IsProductPurchased for " + productId);
  if (!IsReady()) {
    Log().LogWarning(kOrigin, "IAP not ready for IsProductPurchased. Make sure you called Initialize first");
    return false;
  }
  try {
    std::optional<StoreProduct> p = storeController_->WithID(productId);
    if (!p) return false;
    // A subscription counts only when the store answers exactly True; any other result reads as
    // not purchased. Other types are judged by their receipt.
    if (p->definition.type == StoreProductType::Subscription)
      return storeController_->IsSubscribed(productId) == SubscriptionResult::True;
    return p->hasReceipt;
  } catch (const std::exception& e) {
    LogProductError(productId, std::string("IsProductPurchased error [") + e.what() + "]", &e);
    return false;
  }
}

}  // namespace kit
