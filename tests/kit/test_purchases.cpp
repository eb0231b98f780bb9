/*
 * Runs the in-app purchase service from start-up to grant against the store, Firebase and Adjust
 * SDK objects held in kit::Sdks(), and checks what it grants, logs, stores and reports. A test
 * calls Start, registers handlers, calls Initialize, then calls Settle so that queued SDK work and
 * game frames take turns until the answers have arrived. Registering reads the product list from
 * the remote config, so it comes after Start. Results are read back from the captured log lines,
 * the calls recorded by the SDKs, the PlayerPrefs keys and the handlers' own records. Restart
 * drops the engine and the kit but stays on the same data folder, which shows what a purchase
 * leaves for the next run.
 */
#include <fstream>
#include <mutex>

#include "kit/Purchases/IAPService.h"
#include "tests/kit/KitFixture.h"

namespace kittest {
namespace {

using kit::Tolvane;

// Every kit line, whatever the device: the console shows only errors after start-up.
struct Lines : kit::ILoggerOutput {
  // Guards the list in Add, Clear and Has, so a line logged from another thread can't change the
  // vector while a test searches it.
  std::mutex mutex;
  std::vector<std::string> all;
  void Add(const std::string& l) {
    std::lock_guard lock(mutex);
    all.push_back(l);
  }
  void Log(const std::string& m) override { Add(m); }
  void LogWarning(const std::string& m) override { Add("W " + m); }
  // The level becomes a prefix: "W " for warnings, "E " for errors, none for plain lines. An
  // exception's text follows the message after one space, so one search text can span both. Has
  // looks for a substring, so a text without a prefix matches at any level.
  void LogError(const std::string& m, const std::exception* e) override { Add("E " + m + (e ? std::string(" ") + e->what() : "")); }
  void SetCustomKey(const std::string&, const std::string&) override {}
  void Clear() {
    std::lock_guard lock(mutex);
    all.clear();
  }
  bool Has(const std::string& text) {
    std::lock_guard lock(mutex);
    for (const auto& l : all)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

// Grants what it is told to and counts it.
struct Grants : kit::IAPService::IPurchaseHandler {
  // Keeps order and repeats, so comparing it with a one-element list also proves that the product
  // was not granted twice.
  std::vector<std::string> granted;
  void OnPurchase(const std::string& id) override { granted.push_back(id); }
};

// One product of each type. The empty adjustToken of noads is needed by the test that expects the
// empty token error, and the three entries give products_count=3 in the init events.
constexpr char kProducts[] = R"({"version": "1", "game_config": {"iapProducts": [
  {"key": "gems", "type": "consumable", "storeKey": "com.ant.gems", "adjustToken": "tok-gems", "price": "0.99 $"},
  {"key": "noads", "type": "nonconsumable", "storeKey": "com.ant.noads", "adjustToken": "", "price": "2.99 $"},
  {"key": "vip", "type": "subscription", "storeKey": "com.ant.vip", "adjustToken": "tok-vip", "price": "4.99 $"}]}})";

class PurchasesTest : public KitTest {
 protected:
  // Runs before the test body, so the log output and the product list are in place before Start. A
  // test that wants another list replaces it before calling Start.
  PurchasesTest() { Begin(); }

  void Begin() {
    Tolvane::Logger().AddOutput(lines);
    KeepRemoteConfig(kProducts);
  }
  // Start-up, with Firebase ready.
  void Start() {
    StartKit();
    Settle();
  }
  // Each round drains the three SDK workers and then runs one frame, so an answer made by a worker
  // can be handled in that frame, and work the frame queues is drained in the next round. That is
  // why one round is not enough for a chain of steps. The default four rounds advance only about
  // 0.07 s, far too little to reach a 30 s retry.
  void Settle(int rounds = 4, float dt = 1.0f / 60) {
    for (int i = 0; i < rounds; ++i) {
      kit::Sdks().store->worker.Drain();
      kit::Sdks().firebase->worker.Drain();
      kit::Sdks().adjust->worker.Drain();
      Frames(1, dt);
    }
  }
  // A whole new run on the same data folder.
  void Restart() {
    kit::ResetSdks();
    engine.reset();
    Tolvane::Reset();
    kit::standin::ResetSettings();
    eng::PlayerPrefs::Reset();
    engine = std::make_unique<eng::Engine>();
    lines = std::make_shared<Lines>();
    Tolvane::Logger().AddOutput(lines);
  }
  kit::IAPService& IAP() { return Tolvane::IAP(); }
  // The Firebase events of that name, each as "param=value ..." of the params asked for.
  std::vector<std::string> Firebase(const std::string& name, std::vector<std::string> params) {
    // Params appear in the order asked for, not the order sent, and a param the event lacks is
    // left out of the row. Values are written as JSON, so text keeps its quotes and numbers have
    // none: success="false" attempt=1.
    std::vector<std::string> out;
    for (const auto& c : kit::Sdks().firebase->analytics.calls()) {
      if (c.name != "LogEvent" || c.args[0] != name) continue;
      std::string row;
      for (const auto& want : params)
        for (const auto& p : c.args[1])
          if (p[0] == want) row += (row.empty() ? "" : " ") + want + "=" + eng::json::Dump(p[1], false);
      out.push_back(row);
    }
    return out;
  }
  std::vector<std::string> StoreCalls(const std::string& name) {
    // Each entry is the whole argument list as a JSON array, so a call with the single argument
    // gems reads ["gems"].
    std::vector<std::string> out;
    for (const auto& c : kit::Sdks().store->recorder.calls())
      if (c.name == name) out.push_back(eng::json::Dump(c.args, false));
    return out;
  }

  // Shared with the logger. It is built before the constructor body runs, so Begin can already
  // hand it over.
  std::shared_ptr<Lines> lines = std::make_shared<Lines>();
};

TEST_F(PurchasesTest, ThreeFailedInitsAtZeroThirtyAndNinetySecondsThenTheLimit) {
  kit::standin::SetSettings("Store", {{"initFail", "PurchasingUnavailable"}, {"initFailMessage", "no billing"}});
  Start();
  const double t0 = engine->time().realtimeSinceStartup;
  IAP().Initialize(nullptr);
  std::vector<double> attempts;
  bool limit = false;
  double limitAt = 0;
  for (int i = 0; i < 2000 && !limit; ++i) {
    // One frame of 0.25 s per pass, so 2000 passes cover 500 s, well beyond the 180 s at which the
    // limit is expected. An attempt is stamped after the frame in which its store call first shows
    // up.
    Settle(1, 0.25f);
    while (attempts.size() < StoreCalls("Initialize").size()) attempts.push_back(engine->time().realtimeSinceStartup - t0);
    if (lines->Has("W [IAPService] IAP init attempts limit reached")) {
      limit = true;
      limitAt = engine->time().realtimeSinceStartup - t0;
    }
  }
  // Stops the test here if the count is wrong, because the next checks index the list.
  ASSERT_EQ(attempts.size(), 3u);
  EXPECT_LT(attempts[0], 0.5);
  // Each answer takes a frame or two through the dispatcher: 0.25 s frames.
  EXPECT_NEAR(attempts[1], 30, 2);
  EXPECT_NEAR(attempts[2], 90, 2);
  ASSERT_TRUE(limit);
  // The waits grow by 30 s: 30 after the first attempt, 60 after the second (30 + 60 = 90) and 90
  // after the third (90 + 90 = 180), when the limit is logged instead of a fourth attempt.
  EXPECT_NEAR(limitAt, 180, 2.5);
  EXPECT_EQ(Firebase("iap_initialized", {"success", "attempt", "products_count"}),
            (std::vector<std::string>{R"(success="false" attempt=1 products_count=3)",
                                      R"(success="false" attempt=2 products_count=3)",
                                      R"(success="false" attempt=3 products_count=3)"}));
  EXPECT_TRUE(lines->Has("W [IAPService] IAP initialize failed : PurchasingUnavailable [no billing]"));
  EXPECT_TRUE(lines->Has("[IAPService] IAP initialization attempt #3 with 3 products"));
  EXPECT_FALSE(IAP().IsReady());
  // Not ready, the list's own price texts answer.
  EXPECT_EQ(IAP().GetPrice("noads"), "2.99 $");
  // An id missing from the product list gives no value at all, unlike a listed product the store
  // lacks, which gives an empty text.
  EXPECT_EQ(IAP().GetPrice("gold"), std::nullopt);
  EXPECT_TRUE(lines->Has("E [IAPService] IAP inventory product [gold] lookup failure [gold] not found [3]"));
}

TEST_F(PurchasesTest, APurchaseKeepsItsStartTimeUntilItEndsAndReportsItsSteps) {
  Start();
  // The handler and the listeners are in place before Initialize, so no event of the flow can be
  // missed.
  auto grants = std::make_shared<Grants>();
  IAP().Register("gems", grants);
  std::vector<std::string> heard;
  IAP().AddOnPurchaseStarted([&](const std::string& id) { heard.push_back("started " + id); });
  IAP().AddOnPurchaseCompleted([&](const std::string& id) { heard.push_back("completed " + id); });
  IAP().AddPurchaseFailed([&](const std::string& id) { heard.push_back("failed " + id); });
  IAP().Initialize(nullptr);
  Settle();
  ASSERT_TRUE(IAP().IsReady());
  EXPECT_EQ(Firebase("iap_initialized", {"success", "attempt"}), std::vector<std::string>{R"(success="true" attempt=1)"});

  const std::string key = "IAPService.purchase.gems";
  IAP().Purchase("gems", "shop_main");
  ASSERT_TRUE(eng::PlayerPrefs::HasKey(key));  // before the store answers
  // The start time is a whole number kept as text, on the same clock as Now().
  const long long written = std::stoll(eng::PlayerPrefs::GetString(key));
  EXPECT_NEAR(written, kit::IAPServiceImpl::Now(), 5);
  Settle();
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(key));
  EXPECT_EQ(grants->granted, std::vector<std::string>{"gems"});
  EXPECT_EQ(heard, (std::vector<std::string>{"started gems", "completed gems"}));
  EXPECT_EQ(StoreCalls("ConfirmPendingPurchase"), std::vector<std::string>{R"(["gems"])"});
  EXPECT_EQ(Firebase("purchase_initiated", {"product", "placement_id"}),
            std::vector<std::string>{R"(product="gems" placement_id="shop_main")"});
  EXPECT_EQ(Firebase("purchase_complete", {"product", "placement_id"}),
            std::vector<std::string>{R"(product="gems" placement_id="shop_main")"});
  // Adjust hears 0.7 of the price.
  bool adjust = false;
  // 0.99 times 0.7 is 0.693, sent as text. The flag is needed because the check inside the loop
  // would not run at all if no such call had been made.
  for (const auto& c : kit::Sdks().adjust->recorder.calls())
    if (c.name == "TrackEvent" && c.args[0] == "tok-gems") {
      adjust = true;
      EXPECT_EQ(eng::json::Dump(c.args[1], false), R"([["revenue","0.693"],["currency","USD"],["transactionId","standin-transaction-gems"]])");
    }
  EXPECT_TRUE(adjust);
}

TEST_F(PurchasesTest, FailedPurchasesClearTheirStartTimeAndOnlyRealFailuresAreErrors) {
  Start();
  IAP().Register("gems", std::make_shared<Grants>());
  std::vector<std::string> failed;
  IAP().AddPurchaseFailed([&](const std::string& id) { failed.push_back(id); });
  IAP().Initialize(nullptr);
  Settle();
  struct Case {
    std::string reason;
    bool error;
  };
  // The cases share one running service, so the log is cleared for each, while the Firebase calls
  // pile up and are compared by count or by the newest entry.
  for (const Case& c : std::vector<Case>{{"UserCancelled", false}, {"Unknown", false}, {"PaymentDeclined", true},
                                         {"DuplicateTransaction", true}}) {
    kit::standin::SetSettings("Store", {{"purchaseFail", c.reason}});
    lines->Clear();
    const std::size_t exceptions = Firebase("iap_exception", {"message"}).size();
    IAP().Purchase("gems", "shop");
    Settle();
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("IAPService.purchase.gems")) << c.reason;
    // This check and the next form a pair: a real failure is logged as an error and not as a
    // warning, and a cancelled or unknown one the other way round.
    EXPECT_EQ(lines->Has("E [IAPService] IAP [gems] purchase failed [" + c.reason + "]"), c.error) << c.reason;
    EXPECT_EQ(lines->Has("W [IAPService] IAP [gems] purchase failed"), !c.error) << c.reason;
    EXPECT_EQ(Firebase("iap_exception", {"message"}).size(), exceptions + (c.error ? 1 : 0)) << c.reason;
    EXPECT_EQ(Firebase("purchase_failed", {"reason"}).back(), "reason=\"" + c.reason + "\"") << c.reason;
  }
  // Listeners hear of all four, cancellations included.
  EXPECT_EQ(failed.size(), 4u);
}

TEST_F(PurchasesTest, APurchaseWithNoHandlerStaysPendingAndIsGrantedAtTheNextStart) {
  Start();
  // Only gems gets a handler, so the purchase of noads below has nobody to grant it.
  IAP().Register("gems", std::make_shared<Grants>());
  IAP().Initialize(nullptr);
  Settle();
  IAP().Purchase("noads", "shop");
  Settle();
  EXPECT_TRUE(lines->Has("E [IAPService] IAP [noads] handling purchase success IAP [noads] purchase handler not found"));
  // Without a confirm the store keeps the purchase pending, which is what lets the next run
  // deliver it again.
  EXPECT_TRUE(StoreCalls("ConfirmPendingPurchase").empty());
  EXPECT_TRUE(Firebase("purchase_complete", {"product"}).empty());
  // The kept start time still names the purchase this flow started.
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("IAPService.purchase.noads"));

  Restart();
  Start();
  auto grants = std::make_shared<Grants>();
  // Registered before Initialize, because the pending purchase is delivered while the following
  // Settle runs.
  IAP().Register("noads", grants);
  std::vector<std::string> completed;
  IAP().AddOnPurchaseCompleted([&](const std::string& id) { completed.push_back(id); });
  IAP().Initialize(nullptr);
  Settle();
  EXPECT_EQ(grants->granted, std::vector<std::string>{"noads"});
  // Completion is reported in this second run because the start time written in the first one was
  // still there; the purchase then ends and the key is removed.
  EXPECT_EQ(completed, std::vector<std::string>{"noads"});
  EXPECT_EQ(StoreCalls("ConfirmPendingPurchase"), std::vector<std::string>{R"(["noads"])"});
  EXPECT_TRUE(IAP().IsProductPurchased("noads"));
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("IAPService.purchase.noads"));
  // A product without an Adjust token reaches Adjust never, with one error.
  EXPECT_TRUE(lines->Has("E [IAPService] IAP [noads] adjust token is empty"));

  // Granted once: a third start delivers nothing.
  Restart();
  Start();
  auto again = std::make_shared<Grants>();
  IAP().Register("noads", again);
  IAP().Initialize(nullptr);
  Settle();
  EXPECT_TRUE(again->granted.empty());
  EXPECT_TRUE(IAP().IsProductPurchased("noads"));
}

TEST_F(PurchasesTest, ADeliveryWithoutAStartTimeIsGrantedWithoutCompletionEvents) {
  // A purchase paid while the game was closed waits in the store.
  std::filesystem::create_directories(folder / "[standin]");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Start. No start time is written for gems, which is the difference from the test above.
  std::ofstream(folder / "[standin]" / "Store.owned.json") << R"({"owned": [], "pending": ["gems"]})";
  Start();
  auto grants = std::make_shared<Grants>();
  IAP().Register("gems", grants);
  std::vector<std::string> completed;
  IAP().AddOnPurchaseCompleted([&](const std::string& id) { completed.push_back(id); });
  IAP().Initialize(nullptr);
  Settle();
  EXPECT_EQ(grants->granted, std::vector<std::string>{"gems"});
  // The grant and the confirm don't depend on a start time; only the completion listener and the
  // purchase_complete event do.
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(Firebase("purchase_complete", {"product"}).empty());
  EXPECT_EQ(StoreCalls("ConfirmPendingPurchase"), std::vector<std::string>{R"(["gems"])"});
  // A consumable leaves no receipt behind.
  EXPECT_FALSE(IAP().IsProductPurchased("gems"));
}

TEST_F(PurchasesTest, PricesAreTheStoresTextInEurosAndDollarsAndANumberWithTheCodeOtherwise) {
  // The lower-case usd must still count as dollars. RUB is neither euros nor dollars, so its store
  // text is passed over for the number and the code.
  kit::standin::SetSettings("Store", {{"products",
                                       {{"gems", {{"price", "0,99 €"}, {"amount", 0.99}, {"currency", "EUR"}}},
                                        {"noads", {{"price", "$2.99"}, {"amount", 2.99}, {"currency", "usd"}}},
                                        {"vip", {{"price", "199,00 ₽"}, {"amount", 199.0}, {"currency", "RUB"}}}}}});
  Start();
  IAP().Initialize(nullptr);
  Settle();
  ASSERT_TRUE(IAP().IsReady());
  EXPECT_EQ(IAP().GetPrice("gems"), "0,99 €");
  EXPECT_EQ(IAP().GetPrice("noads"), "$2.99");
  EXPECT_EQ(IAP().GetPrice("vip"), kit::IAPServiceImpl::FormatPrice(199, "RUB", eng::Device::systemLanguage()));
  struct Case {
    double price;
    std::string code, language, text;
  };
  // The language picks the decimal sign, a comma for Polish. Whole amounts show no decimals, and
  // 4.5 is not padded to 4,50.
  for (const Case& c : std::vector<Case>{{199, "RUB", "English", "199 RUB"},
                                         {199, "RUB", "Russian", "199 RUB"},
                                         {4.5, "PLN", "Polish", "4,5 PLN"},
                                         {12.99, "GBP", "English", "12.99 GBP"}})
    EXPECT_EQ(kit::IAPServiceImpl::FormatPrice(c.price, c.code, c.language), c.text) << c.text;
  // A product the store does not know answers the empty text.
  kit::standin::SetSettings("Store", {{"missing", {"vip"}}});
  // The setting is changed after Initialize, so the lookup must ask the store again rather than
  // answer with the price seen before.
  EXPECT_EQ(IAP().GetPrice("vip"), "");
  EXPECT_TRUE(lines->Has("E [IAPService] IAP store product [vip] lookup failure [vip] not found [2]"));
}

TEST_F(PurchasesTest, RegisteringNeedsTheRemoteListAndKeepsTheFirstHandler) {
  Start();
  // Caught by hand so that the message can be checked as well as the type. Refusing gold also
  // sends an iap_exception event, the first of the two expected below.
  try {
    IAP().Register("gold", std::make_shared<Grants>());
    ADD_FAILURE() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "IAP [gold] product not found. Please validate config [iapProducts] section");
  }
  auto first = std::make_shared<Grants>();
  IAP().Register("gems", first);
  IAP().Register("gems", std::make_shared<Grants>());
  EXPECT_TRUE(lines->Has("E [IAPService] IAP [gems] purchase handler already registered"));
  // The events pass through the Firebase worker, so they are drained before being read.
  Settle();
  EXPECT_EQ(Firebase("iap_exception", {"product", "message"}),
            (std::vector<std::string>{R"(product="gold" message="[iapProducts] mismatch")",
                                      R"(product="gems" message="product error : purchase handler already registered")"}));
  // Before Initialize: purchases and restores fail loudly.
  EXPECT_THROW(IAP().Purchase("gems", "shop"), std::logic_error);
  EXPECT_THROW(IAP().RestorePurchases(), std::logic_error);
  IAP().Initialize(nullptr);
  Settle();
  IAP().Purchase("gems", "shop");
  Settle();
  // One grant, to the first handler: the second registration did not replace it, and the Purchase
  // refused before Initialize left nothing to deliver later.
  EXPECT_EQ(first->granted, std::vector<std::string>{"gems"});
}

TEST_F(PurchasesTest, RestoreCallsTheHandlersOfOwnedNonConsumablesAndSubscriptionsOnly) {
  std::filesystem::create_directories(folder / "[standin]");
  // The consumable gems is listed as owned on purpose, and all three ids get a handler, so its
  // absence from the grants can only come from its type.
  std::ofstream(folder / "[standin]" / "Store.owned.json") << R"({"owned": ["noads", "vip", "gems"], "pending": []})";
  Start();
  auto grants = std::make_shared<Grants>();
  for (const char* id : {"gems", "noads", "vip"}) IAP().Register(id, grants);
  IAP().Initialize(nullptr);
  Settle();
  IAP().RestorePurchases();
  // No Settle comes in between, so the handlers must have run before RestorePurchases returned.
  EXPECT_EQ(grants->granted, (std::vector<std::string>{"noads", "vip"}));
  EXPECT_TRUE(IAP().IsProductPurchased("vip"));
  // With subscriptions unsupported, vip reads as not purchased although the store still lists it
  // as owned.
  kit::standin::SetSettings("Store", {{"subscriptionUnsupported", true}});
  EXPECT_FALSE(IAP().IsProductPurchased("vip"));
}

TEST_F(PurchasesTest, AnEmptyListNeverStartsTheStore) {
  // Replaces the list kept by the constructor, so it must come before Start. The iapProducts
  // section is absent here, and that has to count as an empty list rather than an error.
  KeepRemoteConfig(R"({"version": "1", "game_config": {}})");
  Start();
  IAP().Initialize(nullptr);
  Settle();
  EXPECT_TRUE(lines->Has("W [IAPService] IAP products list is empty : nothing to initialize"));
  EXPECT_TRUE(StoreCalls("InitializeServices").empty());
  EXPECT_FALSE(IAP().IsReady());
}

}  // namespace
}  // namespace kittest
