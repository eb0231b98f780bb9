#include "kit/StandIns/AdSdks.h"

namespace kit {

namespace {

using eng::json::Json;
using std::chrono::milliseconds;

// A missing setting means no delay, as 0 is the fallback.
milliseconds Delay(const char* service, const char* key) {
  return milliseconds(standin::SettingInt(service, key, 0));
}

// Accepts whole numbers as well as fractions, so 1 reads as 1.0, but a number written as text,
// such as "0.02", gives the fallback. The settings stay in a local because the iterator points
// into them.
double SettingNumber(const char* service, const char* key, double fallback) {
  const Json j = standin::Settings(service);
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

// --- MAX ------------------------------------------------------------------------------------

void MaxSdkStandIn::SetHasUserConsent(bool consent) { recorder.Record("SetHasUserConsent", {consent}); }

// The event is raised for success and failure alike, so a listener must look at
// isSuccessfullyInitialized. A failed attempt leaves initialized_ as it was, so it does not undo
// an earlier success.
void MaxSdkStandIn::InitializeSdk() {
  recorder.Record("InitializeSdk", Json::array());
  MaxSdkConfiguration config;
  config.isSuccessfullyInitialized = standin::SettingBool(kService, "initSuccess", true);
  config.countryCode = standin::SettingText(kService, "countryCode", "DE");
  worker.Post(
      [this, config] {
        // Set before the event is raised, so a listener that asks IsInitialized() gets true.
        if (config.isSuccessfullyInitialized) initialized_ = true;
        sdkInitialized.Raise(config);
      },
      Delay(kService, "initDelayMs"));
}

// The two default networks are given only when "networks" is missing or is not an array; an empty
// array really means no networks. Entries that are not objects are skipped, and an absent name or
// version becomes empty text.
std::vector<MediatedNetwork> MaxSdkStandIn::GetAvailableMediatedNetworks() const {
  const Json j = standin::Settings(kService);
  std::vector<MediatedNetwork> out;
  auto it = j.find("networks");
  if (it == j.end() || !it->is_array()) return {{"AppLovin", "13.0.1"}, {"Google Ad Manager", "23.6.0.0"}};
  for (const auto& n : *it)
    if (n.is_object())
      out.push_back({n.value("name", std::string()), n.value("adapterVersion", std::string())});
  return out;
}

void MaxSdkStandIn::ShowMediationDebugger() { recorder.Record("ShowMediationDebugger", Json::array()); }

bool MaxSdkStandIn::IsTablet() const { return standin::SettingBool(kService, "tablet", false); }

// Builds the advert details that go with MAX events; ad unit "abc" gets the network placement
// "standin-abc". Revenue is read afresh each time, so the details of a load and of the later show
// differ if the setting changed in between.
AdInfo MaxSdkStandIn::Info(const std::string& adUnit, const std::string& placement) const {
  AdInfo info;
  info.adUnitId = adUnit;
  info.networkName = "AppLovin";
  info.networkPlacement = "standin-" + adUnit;
  info.placement = placement;
  info.creativeIdentifier = "standin-creative";
  info.revenue = SettingNumber(kService, "revenue", 0.01);
  return info;
}

// Without fill nothing is raised at all, unlike Load(), which reports a failure; a caller must not
// wait for an answer here. Creating a banner does not make it visible: that takes ShowBanner().
void MaxSdkStandIn::CreateBanner(const std::string& adUnit, const std::string& position) {
  recorder.Record("CreateBanner", {adUnit, position});
  if (standin::SettingBool(kService, "bannerFill", true))
    worker.Post([this, adUnit, info = Info(adUnit, "")] { banner.loaded.Raise(adUnit, info); },
                Delay(kService, "loadDelayMs"));
}

void MaxSdkStandIn::SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a) {
  recorder.Record("SetBannerBackgroundColor", {adUnit, r, g, b, a});
}

// The flag changes at once on the caller's thread, whether or not a banner was created or loaded.
// One flag serves all banner ad units, so hiding one unit clears it for another as well.
void MaxSdkStandIn::ShowBanner(const std::string& adUnit) {
  recorder.Record("ShowBanner", {adUnit});
  bannerVisible_ = true;
}

void MaxSdkStandIn::HideBanner(const std::string& adUnit) {
  recorder.Record("HideBanner", {adUnit});
  bannerVisible_ = false;
}

// Shares the "bannerFill" setting with banners, so the two formats fill or stay silent together.
void MaxSdkStandIn::CreateMRec(const std::string& adUnit, const std::string& position) {
  recorder.Record("CreateMRec", {adUnit, position});
  if (standin::SettingBool(kService, "bannerFill", true))
    worker.Post([this, adUnit, info = Info(adUnit, "")] { mrec.loaded.Raise(adUnit, info); },
                Delay(kService, "loadDelayMs"));
}

void MaxSdkStandIn::ShowMRec(const std::string& adUnit) {
  recorder.Record("ShowMRec", {adUnit});
  mrecVisible_ = true;
}

void MaxSdkStandIn::HideMRec(const std::string& adUnit) {
  recorder.Record("HideMRec", {adUnit});
  mrecVisible_ = false;
}

// One method stands for a setter per format, and the record keeps them apart by name: format
// "Banner" is recorded as "SetBannerLocalExtraParameter".
void MaxSdkStandIn::SetLocalExtraParameter(const std::string& format, const std::string& adUnit,
                                           const std::string& key, const std::string& value) {
  recorder.Record("Set" + format + "LocalExtraParameter", {adUnit, key, value});
}

// The common path of interstitial and rewarded loads; fillKey picks the setting and events the
// listeners. events is captured by reference and used later on the worker, so pass one of this
// object's members, never a local. A failed load does not touch loaded_, so an advert loaded
// earlier for the unit stays ready.
void MaxSdkStandIn::Load(const std::string& adUnit, const char* fillKey, MaxFormatEvents& events) {
  const bool fill = standin::SettingBool(kService, fillKey, true);
  AdErrorInfo error;
  error.code = static_cast<int32_t>(standin::SettingInt(kService, "errorCode", 204));
  error.message = "No Fill";
  error.mediatedNetworkErrorCode = error.code;
  worker.Post(
      [this, adUnit, fill, error, &events, info = Info(adUnit, "")] {
        if (fill) {
          {
            // The mark is set before the event, so a listener may ask for readiness or show the
            // advert straight away. The lock ends before the raise because those calls take the
            // same mutex, which is not recursive, and would deadlock.
            std::lock_guard lock(mutex_);
            loaded_[adUnit] = true;
          }
          events.loaded.Raise(adUnit, info);
        } else {
          events.loadFailed.Raise(adUnit, error);
        }
      },
      Delay(kService, "loadDelayMs"));
}

// Spends the loaded advert and plays its events. It returns before the outcome is known; that
// arrives through events, which must outlive the posted tasks just as in Load().
void MaxSdkStandIn::Show(const std::string& adUnit, const std::string& placement, MaxFormatEvents& events,
                         bool isRewarded) {
  const AdInfo info = Info(adUnit, placement);
  bool wasLoaded;
  {
    std::lock_guard lock(mutex_);
    // Reading and clearing under one lock lets only one of two concurrent shows have the advert.
    // An ad unit never loaded gets a new entry holding false.
    wasLoaded = loaded_[adUnit];
    loaded_[adUnit] = false;
  }
  // The advert is already spent here, so a scripted display failure uses it up too: the first show
  // reports "Display failed", and a second without a new load reports "Ad not ready". Both carry
  // the same code, so only the message tells them apart.
  if (!wasLoaded || standin::SettingBool(kService, "displayFails", false)) {
    AdErrorInfo error;
    error.code = -23;
    error.message = wasLoaded ? "Display failed" : "Ad not ready";
    worker.Post([adUnit, error, info, &events] { events.displayFailed.Raise(adUnit, error, info); });
    return;
  }
  // Interstitials pass isRewarded as false and so never earn a reward, whatever the setting says.
  const bool earned = isRewarded && standin::SettingBool(kService, "rewardEarned", true);
  // Revenue is paid for the display itself, so it is raised even when no reward is earned.
  worker.Post([adUnit, info, &events] {
    events.reviewCreativeId.Raise(adUnit, info.creativeIdentifier, info);
    events.revenuePaid.Raise(adUnit, info);
  });
  worker.Post(
      [adUnit, info, earned, &events] {
        // The reward comes before hidden in the same task, so a listener that settles the result
        // on hidden already knows whether it was earned.
        if (earned) events.receivedReward.Raise(adUnit, MaxReward{"coins", 1}, info);
        events.hidden.Raise(adUnit, info);
      },
      Delay(kService, "showMs"));
}

void MaxSdkStandIn::LoadInterstitial(const std::string& adUnit) {
  recorder.Record("LoadInterstitial", {adUnit});
  Load(adUnit, "interstitialFill", interstitial);
}

// Uses find rather than the index operator because the method is const and should add no entry for
// an unknown unit, which simply counts as not ready.
bool MaxSdkStandIn::IsInterstitialReady(const std::string& adUnit) const {
  std::lock_guard lock(mutex_);
  auto it = loaded_.find(adUnit);
  return it != loaded_.end() && it->second;
}

void MaxSdkStandIn::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
  recorder.Record("ShowInterstitial", {adUnit, placement});
  Show(adUnit, placement, interstitial, false);
}

void MaxSdkStandIn::LoadRewardedAd(const std::string& adUnit) {
  recorder.Record("LoadRewardedAd", {adUnit});
  Load(adUnit, "rewardedFill", rewarded);
}

// Both formats share loaded_, keyed by ad unit alone, so the interstitial check answers for
// rewarded units too. An interstitial and a rewarded advert therefore need different ad unit
// names.
bool MaxSdkStandIn::IsRewardedAdReady(const std::string& adUnit) const { return IsInterstitialReady(adUnit); }

void MaxSdkStandIn::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
  recorder.Record("ShowRewardedAd", {adUnit, placement});
  Show(adUnit, placement, rewarded, true);
}

// --- Amazon ---------------------------------------------------------------------------------

void AmazonStandIn::Initialize(const std::string& appId) { recorder.Record("Initialize", {appId}); }
void AmazonStandIn::EnableTesting(bool on) { recorder.Record("EnableTesting", {on}); }
void AmazonStandIn::EnableLogging(bool on) { recorder.Record("EnableLogging", {on}); }
void AmazonStandIn::SetMediationNetwork(const std::string& n) { recorder.Record("SetMediationNetwork", {n}); }
void AmazonStandIn::SetMRAIDSupportedVersions(const std::vector<std::string>& v) {
  recorder.Record("SetMRAIDSupportedVersions", {Json(v)});
}
void AmazonStandIn::SetMRAIDPolicy(const std::string& p) { recorder.Record("SetMRAIDPolicy", {p}); }

// Both possible answers are prepared now, and the worker calls exactly one of the two callbacks.
// The one chosen must hold a function, since calling an empty std::function throws.
void AmazonStandIn::LoadAd(const std::string& kind, int width, int height, const std::string& slot,
                           std::function<void(ApsAdResponse)> onSuccess, std::function<void(ApsAdError)> onFailure) {
  recorder.Record("LoadAd", {kind, width, height, slot});
  const bool fail = standin::SettingBool(kService, "fail", false);
  ApsAdResponse response{standin::SettingText(kService, "pricePoint", "0.05-usd")};
  ApsAdError error{static_cast<int>(standin::SettingInt(kService, "failCode", 1)), "no bid"};
  worker.Post(
      [fail, response, error, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (fail)
          onFailure(error);
        else
          onSuccess(response);
      },
      Delay(kService, "delayMs"));
}

// --- AppHarbr -------------------------------------------------------------------------------

std::string ToString(AppHarbrAdFormat f) {
  // There is no default case, so a compiler that checks enum switches can point out a format added
  // without a name.
  switch (f) {
    case AppHarbrAdFormat::Banner: return "Banner";
    case AppHarbrAdFormat::Interstitial: return "Interstitial";
    case AppHarbrAdFormat::Native: return "Native";
    case AppHarbrAdFormat::Rewarded: return "Rewarded";
    case AppHarbrAdFormat::RewardedInterstitial: return "RewardedInterstitial";
    case AppHarbrAdFormat::SplashScreen: return "SplashScreen";
  }
  // Reached only by a value outside the enumeration, such as 0 cast to it, as the formats start at
  // 1.
  return "";
}

// The record shows whether a key was given in place of the key. On success done gets an empty
// optional; with "fail" set and no "error" text it gets "initialization refused".
void AppHarbrStandIn::Initialize(const std::string& mediation, const std::string& apiKey,
                                 int limitFullscreenAdsInSeconds, bool debug,
                                 std::function<void(std::optional<std::string>)> done) {
  // The key is a secret: it is never written to the record.
  recorder.Record("Initialize", {mediation, !apiKey.empty(), limitFullscreenAdsInSeconds, debug});
  std::optional<std::string> error;
  if (standin::SettingBool(kService, "fail", false))
    error = standin::SettingText(kService, "error", "initialization refused");
  worker.Post([done = std::move(done), error] { done(error); }, Delay(kService, "delayMs"));
}

void AppHarbrStandIn::Watch(const std::string& adUnit) { recorder.Record("Watch", {adUnit}); }

// The incident is neither recorded nor compared with the ad units passed to Watch(), so a test can
// raise one for any unit.
void AppHarbrStandIn::RaiseBlocked(AppHarbrIncident incident) {
  worker.Post([this, incident] { adBlocked.Raise(incident); });
}

void AppHarbrStandIn::RaiseAnalyzed(AppHarbrIncident incident) {
  worker.Post([this, incident] { adAnalyzed.Raise(incident); });
}

// --- UMP ------------------------------------------------------------------------------------

namespace {

// The presence of an integer code is what makes an error, so a scripted 0 is still an error, while
// 3.5 or text counts as none. A code without its message setting gets "consent error".
std::optional<UmpFormError> ScriptedError(const char* codeKey, const char* messageKey) {
  const Json j = standin::Settings(UmpStandIn::kService);
  auto it = j.find(codeKey);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return UmpFormError{it->get<int>(), standin::SettingText(UmpStandIn::kService, messageKey, "consent error")};
}

}  // namespace

// The scripted error is worked out while the lambda is built, on the caller's thread. Neither this
// call nor the form call changes the consent status; a test that wants it to move must change the
// "status" setting.
void UmpStandIn::RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                          std::function<void(std::optional<UmpFormError>)> done) {
  recorder.Record("RequestConsentInfoUpdate", {tagForUnderAgeOfConsent});
  worker.Post([done = std::move(done), error = ScriptedError("updateErrorCode", "updateErrorMessage")] { done(error); },
              Delay(kService, "delayMs"));
}

// The return type is qualified because the method's own name hides the type inside the class. A
// missing setting means NotRequired, but text that matches no status name exactly, such as
// "required", gives Unknown.
kit::ConsentStatus UmpStandIn::ConsentStatus() const {
  const std::string s = standin::SettingText(kService, "status", "NotRequired");
  for (auto status : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                      ConsentStatus::Obtained})
    if (ToString(status) == s) return status;
  return ConsentStatus::Unknown;
}

void UmpStandIn::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<UmpFormError>)> done) {
  recorder.Record("LoadAndShowConsentFormIfRequired", Json::array());
  worker.Post([done = std::move(done), error = ScriptedError("formErrorCode", "formErrorMessage")] { done(error); },
              Delay(kService, "delayMs"));
}

void UmpStandIn::SetRaiseAdEventsOnUnityMainThread(bool on) {
  recorder.Record("SetRaiseAdEventsOnUnityMainThread", {on});
}

}  // namespace kit
