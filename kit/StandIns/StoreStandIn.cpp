/*
 * Plays a store: it takes product definitions, answers a listener on the worker thread and keeps
 * paid products in a file. Initialize makes a Controller, posts the answer and then redelivers
 * what is still pending. A purchase goes into the pending set before the listener hears of it;
 * Finish takes it out when the listener answers Complete or the game confirms later, and moves it
 * to the owned set unless it is consumable. Scripted settings choose failures, prices and delays.
 * The ledger file is read afresh when it is needed, under one lock shared by the controllers.
 */
#include "kit/StandIns/StoreStandIn.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace kit {

namespace {

using eng::json::Json;

constexpr const char* kService = StoreStandIn::kService;

std::filesystem::path OwnedFile() { return eng::DataFolder::Path() / "[standin]" / StoreStandIn::kOwnedFile; }

// What the player owns and what waits for confirmation, kept on disk.
struct Ledger {
  std::set<std::string> owned, pending;
};

// Held over a whole read, change and write of the ledger, so two threads cannot lose each other's
// change. It is not recursive: WithID takes it, so WithID must not be called while it is held.
std::mutex& LedgerLock() {
  static std::mutex m;
  return m;
}

// Takes no lock itself; the caller holds LedgerLock. A missing file is an empty ledger, and an
// unreadable one is logged and treated as empty.
Ledger ReadLedger() {
  Ledger l;
  std::string text, why;
  std::error_code ec;
  if (!std::filesystem::exists(OwnedFile(), ec)) return l;
  Json j;
  if (!eng::ReadWholeFile(OwnedFile(), text, eng::ReadLimit::kSettings, &why) || !eng::json::Parse(text, j, &why) ||
      !j.is_object()) {
    eng::Log::Error("The store stand-in's " + OwnedFile().string() + " is not read: " + why);
    return l;
  }
  for (const char* key : {"owned", "pending"})
    if (auto it = j.find(key); it != j.end() && it->is_array())
      for (const auto& id : *it)
        if (id.is_string()) (std::string(key) == "owned" ? l.owned : l.pending).insert(id.get<std::string>());
  return l;
}

void WriteLedger(const Ledger& l) {
  Json j = {{"owned", Json(std::vector<std::string>(l.owned.begin(), l.owned.end()))},
            {"pending", Json(std::vector<std::string>(l.pending.begin(), l.pending.end()))}};
  std::error_code ec;
  std::filesystem::create_directories(OwnedFile().parent_path(), ec);
  std::string why;
  if (!eng::WriteFileAtomically(OwnedFile(), eng::json::Dump(j, true), &why))
    eng::Log::Error("The store stand-in's " + OwnedFile().string() + " is not written: " + why);
}

// Turns a scripted reason name into its enumerator. A name that is not in the list gives nullopt,
// which the callers take as no scripted failure.
template <class E>
std::optional<E> ReasonSetting(const char* key, std::initializer_list<std::pair<const char*, E>> names) {
  const std::string name = standin::SettingText(kService, key, "");
  for (const auto& [n, e] : names)
    if (name == n) return e;
  return std::nullopt;
}

std::optional<PurchaseFailureReason> PurchaseFailSetting() {
  return ReasonSetting<PurchaseFailureReason>(
      "purchaseFail", {{"PurchasingUnavailable", PurchaseFailureReason::PurchasingUnavailable},
                       {"ExistingPurchasePending", PurchaseFailureReason::ExistingPurchasePending},
                       {"ProductUnavailable", PurchaseFailureReason::ProductUnavailable},
                       {"SignatureInvalid", PurchaseFailureReason::SignatureInvalid},
                       {"UserCancelled", PurchaseFailureReason::UserCancelled},
                       {"PaymentDeclined", PurchaseFailureReason::PaymentDeclined},
                       {"DuplicateTransaction", PurchaseFailureReason::DuplicateTransaction},
                       {"Unknown", PurchaseFailureReason::Unknown}});
}

// Starts from the default price and replaces only the fields the settings give: {"amount": 1.99}
// yields 1.99 but keeps the text "$0.99" and "USD".
StoreProductMetadata Metadata(const std::string& id) {
  StoreProductMetadata m{"$0.99", 0.99, "USD"};
  const Json j = standin::Settings(kService);
  auto products = j.find("products");
  if (products == j.end() || !products->is_object()) return m;
  auto p = products->find(id);
  if (p == products->end() || !p->is_object()) return m;
  m.localizedPriceString = p->value("price", m.localizedPriceString);
  m.localizedPrice = p->value("amount", m.localizedPrice);
  m.isoCurrencyCode = p->value("currency", m.isoCurrencyCode);
  return m;
}

bool Missing(const std::string& id) {
  const Json j = standin::Settings(kService);
  auto it = j.find("missing");
  if (it == j.end() || !it->is_array()) return false;
  return std::find(it->begin(), it->end(), Json(id)) != it->end();
}

std::chrono::milliseconds Delay() { return std::chrono::milliseconds(standin::SettingInt(kService, "delayMs", 0)); }

}  // namespace

std::string ToString(InitializationFailureReason r) {
  switch (r) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "";
}

// Without metadata the price fields keep their defaults. The receipt is not copied.
StoreProductInfo StoreProduct::Info() const {
  StoreProductInfo i;
  i.id = definition.id;
  i.storeSpecificId = definition.storeSpecificId;
  i.transactionId = transactionID;
  if (metadata) {
    i.isoCurrencyCode = metadata->isoCurrencyCode;
    i.localizedPriceString = metadata->localizedPriceString;
    i.localizedPrice = metadata->localizedPrice;
  }
  return i;
}

// The store's answer object, handed to the listener once initialization succeeds. Posted purchases
// hold a shared pointer to it, so it must be owned by a shared_ptr. It refers to the store without
// owning it, so the store must outlive its use.
class StoreStandIn::Controller : public IStoreController, public std::enable_shared_from_this<Controller> {
 public:
  Controller(StoreStandIn& store, std::shared_ptr<IDetailedStoreListener> listener,
             std::vector<StoreProductDefinition> definitions)
      : store_(store), listener_(std::move(listener)), definitions_(std::move(definitions)) {}

  std::vector<StoreProduct> All() const override {
    std::vector<StoreProduct> out;
    for (const auto& d : definitions_)
      if (auto p = WithID(d.id)) out.push_back(*p);
    return out;
  }

  std::optional<StoreProduct> WithID(const std::string& id) const override {
    for (const auto& d : definitions_) {
      // An id the settings call missing looks the same as one never defined: both end in nullopt.
      if (d.id != id || Missing(id)) continue;
      StoreProduct p;
      p.definition = d;
      p.metadata = Metadata(id);
      std::lock_guard lock(LedgerLock());
      const Ledger l = ReadLedger();
      // A paid but unconfirmed product has a receipt too.
      p.hasReceipt = l.owned.count(id) || l.pending.count(id);
      if (p.hasReceipt) {
        // Both texts derive from the product id alone, so a product bought twice gets the same
        // transaction id: "coins" gives "standin-transaction-coins".
        p.receipt = "standin-receipt-" + id;
        p.transactionID = "standin-transaction-" + id;
      }
      return p;
    }
    return std::nullopt;
  }

  void InitiatePurchase(const std::string& productId) override {
    store_.recorder.Record("InitiatePurchase", {productId});
    // The scripted outcome is read now, so a setting changed after this call does not alter it;
    // the product itself is looked up later, on the worker.
    const std::optional<PurchaseFailureReason> fail = PurchaseFailSetting();
    const std::string message = standin::SettingText(kService, "purchaseFailMessage", "");
    std::shared_ptr<Controller> self = shared_from_this();
    store_.worker.Post(
        [self, productId, fail, message] {
          // An unknown product is reported before a scripted failure, so ProductUnavailable wins
          // over purchaseFail.
          std::optional<StoreProduct> p = self->WithID(productId);
          if (!p) {
            StoreProduct unknown;
            unknown.definition.id = productId;
            self->listener_->OnPurchaseFailed(unknown, PurchaseFailureDescription{
                                                           productId, PurchaseFailureReason::ProductUnavailable,
                                                           std::string("unknown product")});
            return;
          }
          if (fail) {
            self->listener_->OnPurchaseFailed(
                *p, PurchaseFailureDescription{productId, *fail,
                                               message.empty() ? std::nullopt : std::optional(message)});
            return;
          }
          {
            // Paid: kept until the game confirms it, so a kill now delivers it again.
            std::lock_guard lock(LedgerLock());
            Ledger l = ReadLedger();
            l.pending.insert(productId);
            WriteLedger(l);
          }
          // Outside the block above, because Deliver takes the ledger lock again.
          self->Deliver(productId);
        },
        Delay());
  }

  void ConfirmPendingPurchase(const std::string& productId) override {
    store_.recorder.Record("ConfirmPendingPurchase", {productId});
    // Runs on the caller's thread at once, without the scripted delay.
    Finish(productId);
  }

  SubscriptionResult IsSubscribed(const std::string& productId) const override {
    if (standin::SettingBool(kService, "subscriptionUnsupported", false)) return SubscriptionResult::Unsupported;
    std::optional<StoreProduct> p = WithID(productId);
    return p && p->hasReceipt ? SubscriptionResult::True : SubscriptionResult::False;
  }

  // On the worker: hands a paid product to the listener and finishes it when answered Complete.
  void Deliver(const std::string& productId) {
    std::optional<StoreProduct> p = WithID(productId);
    // The entry stays pending, so a product that is missing now is tried again at the next
    // Initialize.
    if (!p) return;
    store_.recorder.Record("Deliver", {productId});
    // Any other answer leaves the entry pending until ConfirmPendingPurchase or the next
    // Initialize.
    if (listener_->ProcessPurchase(*p) == PurchaseProcessingResult::Complete) Finish(productId);
  }

  // Copies the set first, since Deliver takes the lock and Finish may change the ledger during the
  // loop.
  void DeliverPending() {
    std::set<std::string> pending;
    {
      std::lock_guard lock(LedgerLock());
      pending = ReadLedger().pending;
    }
    for (const auto& id : pending) Deliver(id);
  }

 private:
  void Finish(const std::string& productId) {
    std::lock_guard lock(LedgerLock());
    Ledger l = ReadLedger();
    // Confirming twice, or confirming something never paid, changes nothing.
    if (!l.pending.erase(productId)) return;
    // A consumable only leaves the pending set, so its receipt is gone once finished; other types
    // keep theirs through the owned set.
    for (const auto& d : definitions_)
      if (d.id == productId && d.type != StoreProductType::Consumable) l.owned.insert(productId);
    WriteLedger(l);
  }

  StoreStandIn& store_;
  std::shared_ptr<IDetailedStoreListener> listener_;
  std::vector<StoreProductDefinition> definitions_;
};

void StoreStandIn::InitializeServices(const std::string& environment,
                                      std::function<void(std::optional<std::string>)> done) {
  recorder.Record("InitializeServices", {environment});
  std::optional<std::string> error;
  if (standin::SettingBool(kService, "servicesFail", false)) error = "services unavailable";
  worker.Post([done = std::move(done), error] { done(error); }, Delay());
}

void StoreStandIn::Initialize(std::shared_ptr<IDetailedStoreListener> listener,
                              std::vector<StoreProductDefinition> products) {
  Json ids = Json::array();
  for (const auto& p : products) ids.push_back(p.id);
  recorder.Record("Initialize", {ids});
  const std::optional<InitializationFailureReason> fail = ReasonSetting<InitializationFailureReason>(
      "initFail", {{"PurchasingUnavailable", InitializationFailureReason::PurchasingUnavailable},
                   {"NoProductsAvailable", InitializationFailureReason::NoProductsAvailable},
                   {"AppNotKnown", InitializationFailureReason::AppNotKnown}});
  const std::string message = standin::SettingText(kService, "initFailMessage", "");
  auto controller = std::make_shared<Controller>(*this, listener, std::move(products));
  worker.Post(
      [listener, controller, fail, message] {
        if (fail) {
          listener->OnInitializeFailed(*fail, message.empty() ? std::nullopt : std::optional(message));
          return;
        }
        listener->OnInitialized(controller);
        // Comes after OnInitialized, so the listener has the controller before ProcessPurchase.
        // Purchases it starts in OnInitialized are posted to this same thread and run after these
        // deliveries.
        controller->DeliverPending();
      },
      Delay());
}

}  // namespace kit
