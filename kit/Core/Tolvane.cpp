/*
 * Brings the kit's services up in one routine, started by Awake, that waits a frame between steps,
 * and serves them through static accessors. State that must exist before the kit object sits in
 * one process-wide record. Services built by the steps belong to the component and are reached
 * through the instance reference, which is set only in the last step, so Data or IAP throw until
 * then while Logger and Threading answer at once. Later steps rely on earlier ones: analytics
 * reads data and build information, and purchases take analytics, data and the dispatcher.
 */
#include "kit/Core/Tolvane.h"

#include <atomic>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/Settings.h"
#include "kit/Ads/AdsServiceInitializer.h"
#include "kit/Analytics/SystemLoadTracking.h"
#include "kit/Firebase/FirebaseInit.h"
#include "kit/Utils/TextResources.h"

namespace kit {

namespace {

std::string TwoDecimals(float v) {
  // Rounds for the log, so 1.239 gives "1.24"; snprintf cuts text that would not fit the buffer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// The facade's process-wide state: made before any kit object exists.
struct KitProcess {
  std::shared_ptr<LoggerService> logger = std::make_shared<LoggerService>(std::make_shared<ConsoleLoggerOutput>());
  LazyAnalyticsService analytics;
  kit::LifecycleManager lifecycle;
  std::unique_ptr<AdsService> ads;
  eng::Ref<TolvaneMainThreadDispatcher> threading;
  // The same dispatcher for other threads, which must not read engine references.
  std::atomic<TolvaneMainThreadDispatcher*> dispatcher{nullptr};
  std::optional<AppRegistrySettings> settings;
  std::unique_ptr<Pellory> pellory = std::make_unique<Pellory>();
  eng::Ref<Tolvane> instance;
  // Read from any thread (the logger's outputs ask it).
  std::atomic<bool> initialized{false};
  // Set by the first Awake and cleared only by Reset, so another kit object is refused even while
  // the instance is still empty.
  bool loading = false;
};

KitProcess& Process() {
  // Built on the first call, once even if threads race for it, so static objects elsewhere can use
  // the facade whatever their construction order.
  static KitProcess process;
  return process;
}

}  // namespace

// Callers must not keep these references across Reset, which replaces the logger, advert and
// platform objects behind them.
ILoggerService& Tolvane::Logger() { return *Process().logger; }
LazyAnalyticsService& Tolvane::Analytics() { return Process().analytics; }
ILifecycleManager& Tolvane::LifecycleManager() { return Process().lifecycle; }
AdsService* Tolvane::Ads() { return Process().ads.get(); }
Pellory& Tolvane::Platform() { return *Process().pellory; }

IThreadingService& Tolvane::Threading() {
  KitProcess& p = Process();
  // Other threads must end here: this path touches only the atomic, while the lines below create
  // engine objects.
  if (TolvaneMainThreadDispatcher* d = p.dispatcher.load()) return *d;
  eng::GameObject* go = eng::GameObject::Create("Tolvane-MainThreadDispatcher");
  TolvaneMainThreadDispatcher* d = go->AddComponent<TolvaneMainThreadDispatcher>();
  p.threading = d;
  p.dispatcher = d;
  return *d;
}

void Tolvane::DispatcherDestroyed(TolvaneMainThreadDispatcher* d) {
  // Clears the pointer only if it still names the dispatcher that is going. If a newer one has
  // taken its place the exchange fails and the newer one stays. After a clear, the next Threading
  // call makes a fresh object.
  Process().dispatcher.compare_exchange_strong(d, nullptr);
}

bool Tolvane::Initialized() { return Process().initialized.load(); }

Tolvane& Tolvane::Instance() {
  Tolvane* t = Process().instance.get();
  if (!t) throw NotInitializedError();
  return *t;
}

IDataService& Tolvane::Data() { return *Instance().dataService_; }
IUAService& Tolvane::UA() { return *Instance().uaService_; }
IAppStoreService& Tolvane::AppStore() { return *Instance().appStoreService_; }
IBuildInfoService& Tolvane::BuildInfoService() { return *Instance().buildInfoService_; }
IAPService& Tolvane::IAP() { return *Instance().iapService_; }
// Asks the platform client and not the instance, so it answers before start-up has ended.
bool Tolvane::IsDebugDevice() { return Process().pellory->debugDevice.load(); }

const AppRegistrySettings& Tolvane::Settings() {
  KitProcess& p = Process();
  // A Load that throws leaves the optional empty, so the next call tries again. A success is kept
  // until Reset.
  if (!p.settings) p.settings = AppRegistrySettingsResolver::Load();
  return *p.settings;
}

const AppMarketConfig& Tolvane::CurrentAppMarketConfig() { return Settings().config.android.googlePlay; }

bool Tolvane::IsAdsDisabled() { return Ads() && Ads()->IsAdsDisabled(); }

void Tolvane::DisableAds() {
  if (AdsService* ads = Ads()) ads->DisableAdsService();
}

void Tolvane::EnableAds() {
  // Comes first so that a call before start-up has ended throws with nothing re-enabled yet.
  // DisableAds needs no instance and works as soon as the advert facade exists.
  Tolvane& kit = Instance();
  AdsService* ads = Ads();
  if (!ads) return;
  ads->EnableAdsService();
  TolvaneBaseServices services = kit.BaseServices();
  services.UaService = nullptr;
  kit.StartCoroutine(kit.UpdateAdsService(services));
}

TolvaneBaseServices Tolvane::BaseServices() {
  TolvaneBaseServices s;
  s.Logger = &Logger();
  s.BuildInfo = buildInfoService_.get();
  s.Data = dataService_.get();
  s.Analytics = &Analytics();
  s.Ads = Ads();
  s.Threading = &Threading();
  s.Extension = extension;
  s.UaService = uaService_.get();
  return s;
}

// Takes the services by value because EnableAds starts this routine and returns: a reference to
// its local would dangle after the first wait.
eng::Routine Tolvane::UpdateAdsService(TolvaneBaseServices services) {
  AdsServiceInitializerContext context;
  context.Services = services;
  context.AdsService = Ads();
  try {
    context.AppMarketConfig = CurrentAppMarketConfig();
  } catch (const std::exception& e) {
    // Without the shipped settings the ad units are unknown: the chain is
    // built all the same and every format answers not ready.
    Logger().LogError(LoggerOrigin, "Ads start-up without store settings", &e);
  }
  IAdsService* service = nullptr;
  co_await AdsServiceInitializerFactory::Create(context)->Initialize(service);
}

void Tolvane::Reset() {
  KitProcess& p = Process();
  // The stand-ins' threads stop before anything they could call goes.
  ResetSdks();
  // An SDK answer posted just before its thread stopped must not run against
  // the services replaced below.
  if (TolvaneMainThreadDispatcher* d = p.dispatcher.load()) d->DropAll();
  // These four keep their state outside the process record, so replacing its members would not
  // clear them.
  ApplovinMaxCallbackListener::Reset();
  FirebaseEventBuilder::ResetShared();
  FirebaseInit::InitTime = 0;
  SystemLoadTracking::Reset();
  p.logger = std::make_shared<LoggerService>(std::make_shared<ConsoleLoggerOutput>());
  p.analytics = LazyAnalyticsService();
  p.lifecycle = kit::LifecycleManager();
  p.ads.reset();
  // Only the references go; the dispatcher object itself is not destroyed here. If the old one
  // reports its end later, DispatcherDestroyed finds null or a newer dispatcher and changes
  // nothing.
  p.threading = nullptr;
  p.dispatcher = nullptr;
  p.settings.reset();
  p.pellory = std::make_unique<Pellory>();
  p.instance = nullptr;
  p.initialized = false;
  p.loading = false;
}

void Tolvane::Awake() {
  KitProcess& p = Process();
  // A second kit object, during or after start-up, removes itself with started_ still false, so
  // its OnDestroy returns at once and leaves the first one's services running.
  if (p.instance || p.loading) {
    eng::Engine::Current().Destroy(gameObject());
    return;
  }
  started_ = true;
  // Must exist before Init reaches its advert step, because BaseServices copies this raw pointer.
  p.ads = std::make_unique<AdsService>();
  p.loading = true;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  StartCoroutine(Init());
}

void Tolvane::OnDestroy() {
  if (!started_) return;
  // An empty instance covers a start-up cut short before its last step. Only when another kit
  // object is the instance does the flag stay as it is.
  if (Process().instance.get() == this || !Process().instance) Process().initialized = false;
  Process().lifecycle.Dispose();
  // No stand-in answers into a kit that is gone.
  ResetSdks();
}

void Tolvane::InitBuildInfoService() {
  // Kept even when its data is unavailable: UpdateAnalyticsService asks it again and then uses an
  // empty build id.
  buildInfoService_ = std::make_unique<kit::BuildInfoService>();
  if (buildInfoService_->IsAvailable())
    Logger().Log(LoggerOrigin, "BuildInfoService is ready : id [" + buildInfoService_->BuildInfo()->Id +
                                   "] git ref [" + buildInfoService_->BuildInfo()->GitRef + "]");
  else
    Logger().LogError(LoggerOrigin, "BuildInfoService is not available");
}

eng::Routine Tolvane::Init() {
  ILoggerService& log = Logger();
  // Step 0: build information.
  startTime_ = TimeUtils::GetSecondsSinceProcessStarted();
  log.SetCustomKey("Tolvane", Version);
  log.Log(LoggerOrigin, "Initializing @ " + TwoDecimals(startTime_) + "s");
  InitBuildInfoService();
  co_await eng::Wait::NextFrame();

  // Step 1: the game's hook.
  if (auto* ext = dynamic_cast<IExtension*>(extension.get())) co_await ext->OnPreInit();
  co_await eng::Wait::NextFrame();

  // Step 2: the platform client, waited for without a time limit (it always
  // ends, with or without a network).
  SystemLoadTracking::PelloryInitStarted = TimeUtils::GetSecondsSinceProcessStarted();
  Pellory& pellory = Platform();
  // A client already started elsewhere is not started twice; the loop below then only waits,
  // looking again every 0.1 seconds.
  if (pellory.state == Pellory::State::Initial) pellory.Init();
  while (pellory.state != Pellory::State::Initialized) co_await eng::Wait::SecondsRealtime(InitCheckInterval);
  SystemLoadTracking::PelloryInitialized = TimeUtils::GetSecondsSinceProcessStarted();
  co_await eng::Wait::NextFrame();

  // Step 3: exception tracking.
  exceptionTracker_ = gameObject()->AddComponent<TolvaneExceptionTracker>();
  const ExceptionTracking tracking = pellory.RemoteConfig().exceptionTracking;
  // When the configuration lacks this key the default applies, enabled false, so the tracker
  // component is added but switched off.
  if (tracking.enabled)
    exceptionTracker_->Init(tracking.timeout, tracking.logLevels);
  else
    exceptionTracker_->Disable();
  co_await eng::Wait::NextFrame();

  // Step 4: data.
  dataService_ = std::make_unique<DataService>(pellory, eng::PlayerPrefs::store());
  co_await eng::Wait::NextFrame();

  // Step 5: user acquisition; the attribution's answer comes back through
  // the dispatcher, made here if not yet.
  uaService_ = std::make_unique<UAService>(Threading());
  co_await eng::Wait::NextFrame();

  // Step 6: the dispatcher and analytics.
  Threading();
  // A snapshot of raw pointers, so it has to follow steps 0, 4 and 5: taken earlier, build
  // information, data or user acquisition would be null in it.
  const TolvaneBaseServices services = BaseServices();
  UpdateAnalyticsService();
  co_await eng::Wait::NextFrame();

  // Step 7: adverts, waited for until their consent step has handed over.
  co_await UpdateAdsService(services);
  co_await eng::Wait::NextFrame();

  // Step 8: the app store.
  appStoreService_ = std::make_unique<AppStoreService>();
  co_await eng::Wait::NextFrame();

  // Step 9: the session tracker.
  sessionTracker_ = gameObject()->AddComponent<TolvaneSessionTracker>();
  sessionTracker_->Init(dataService_.get());
  co_await eng::Wait::NextFrame();

  // Step 10: the purchase service, built only: the game's glue starts it.
  iapService_ = std::make_shared<IAPServiceImpl>(&Analytics(), dataService_.get(), &Threading());
  co_await eng::Wait::NextFrame();

  // Step 11: initialised.
  Process().instance = this;
  // Set after the instance, so main-thread code that sees true can call Data or IAP without
  // NotInitializedError.
  Process().initialized = true;
  const float finish = TimeUtils::GetSecondsSinceProcessStarted();
  log.Log(LoggerOrigin, "Initialized @ " + TwoDecimals(finish) + "s");
  Analytics().Track(SubsystemLoadEvent("Tolvane", Version, startTime_, finish));
  InvokeRealtime("OnPostInit", PostInitDelay, [this] { OnPostInit(); });
}

// Needs the build information and data services already built. The service is started, then handed
// to the lazy facade, and only then are events tracked, with the first-start event ahead of the
// game-start event.
void Tolvane::UpdateAnalyticsService() {
  FirebaseInit* firebase = gameObject()->AddComponent<FirebaseInit>();
  firebase->SetLoggerService(&Logger());
  const std::string buildId = buildInfoService_->IsAvailable() ? buildInfoService_->BuildInfo()->Id : "";
  analyticsService_ = std::make_shared<AnalyticsService>(
      dataService_->CurrentConfigVersion(), dataService_->InitialConfigVersion(), buildId, dataService_->CpaEvents());
  analyticsService_->Start();
  Analytics().Initialize(analyticsService_);
  if (dataService_->IsFirstGameStart()) Analytics().Track(FirstGameStartEvent());
  Analytics().Track(GameStartEvent(dataService_->SessionSerialNumber()));
}

void Tolvane::OnPostInit() {
  const kit::AnrWatchdogConfig anr = dataService_->AnrWatchdogConfig();
  // Runs 5 seconds after this call, so about 6 after initialisation, given the 1-second
  // PostInitDelay. The timeout is captured by value because anr is gone by then.
  if (anr.enabled) InvokeRealtime("InitializeAnrWatchdog", 5, [timeout = anr.timeout] { AnrWatchdog::Initialize(timeout); });
  ValidateRemoteConfig();
}

void Tolvane::ValidateRemoteConfig() {
  if (Platform().ConfigVersion().empty()) {
    // Never thrown: it only carries the reason to the logger, and the kit goes on with an empty
    // version.
    const std::runtime_error why("PelloryRemoteConfig version is empty");
    Logger().LogError(LoggerOrigin, "Remote config is not set", &why);
  }
}

// --- settings ---------------------------------------------------------------------

AppRegistrySettings AppRegistrySettingsResolver::Load() {
  std::optional<std::string> text = TextResources::Load(SettingsResourceName);
  AppRegistrySettings settings;
  // The test for missing text comes first, so an empty optional is not dereferenced. Missing and
  // unreadable settings end in the same exception, which UpdateAdsService catches.
  if (!text || !eng::json::Read(*text, settings, nullptr))
    throw std::runtime_error("Failed to load App Registry Settings : not found");
  Tolvane::Logger().Log("TolvaneSettings", "App Registry Settings [v" + std::to_string(settings.version) + "] loaded");
  return settings;
}

}  // namespace kit
