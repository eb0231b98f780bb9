#pragma once
// The client of the publisher's own analytics and remote-configuration
// platform: a stable device identity in a small settings file, the remote
// JSON configuration (the locally kept copy first, then a fresh answer from
// the configuration server), and named events with the device's context sent
// through the platform's native library. Every path of the configuration step
// ends in Initialized, so the kit's start-up never hangs on the network.
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/json/Record.h"
#include "kit/Config/KitConfig.h"
#include "kit/Data/DataService.h"
#include "kit/Pellory/HttpTransport.h"
#include "kit/StandIns/PelloryNative.h"

namespace kit {

// "PellorySettings.json" in the data folder.
struct PellorySavedSettings {
  std::string deviceId, source, campaign, creative, tracker, externalDeviceId, sourceAppId;
  int32_t level = 0;
  int32_t stage = 0;
  bool trackingPopupShown = false;
  bool noads = false;
  ANT_RECORD(PellorySavedSettings, deviceId, source, campaign, creative, tracker, externalDeviceId, sourceAppId, level,
             stage, trackingPopupShown, noads)
};

// Kept from the configuration; nothing reads their fields.
struct PelloryGameSettings {
  std::string facebook_id, facebook_name, ga_key, ga_secret, admob_id;
  ANT_RECORD(PelloryGameSettings, facebook_id, facebook_name, ga_key, ga_secret, admob_id)
};
struct PelloryGameInternals {
  bool gdpr_enabled = false, banner_enabled = true, interstitial_enabled = true, rewarded_enabled = true;
  ANT_RECORD(PelloryGameInternals, gdpr_enabled, banner_enabled, interstitial_enabled, rewarded_enabled)
};
struct PelloryAdsConfig {
  float between_interstitial = 35, after_rewarded = 45;
  bool test_ads = false;
  float after_start = 30;
  ANT_RECORD(PelloryAdsConfig, between_interstitial, after_rewarded, test_ads, after_start)
};
struct PelloryAdsInternals {
  std::string banner_id, interstitial_id, rewarded_id;
  ANT_RECORD(PelloryAdsInternals, banner_id, interstitial_id, rewarded_id)
};

// Where the configuration server is and how to speak to it. Never in the
// tree: the data folder's "PlatformServer.json" ({"configServer": "https://
// .../mobile/configs/", "appToken": "...", "timeoutSeconds": 5}), then the
// environment (ANT_PLATFORM_CONFIG_SERVER, ANT_PLATFORM_APP_TOKEN). With no
// address nothing leaves the machine.
struct PlatformServerSettings {
  static constexpr char kFileName[] = "PlatformServer.json";
  static constexpr char kPlaceholderToken[] = "standin-app-token";
  std::string configServer;
  std::string appToken = kPlaceholderToken;
  double timeoutSeconds = 5;
  ANT_RECORD(PlatformServerSettings, configServer, appToken, timeoutSeconds)
  static PlatformServerSettings Load();
};

// Outside text placed in a request.
namespace UrlText {
// RFC 3986 unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(const std::string& value);
// A path segment or file-name part: non-empty, only [A-Za-z0-9._-], not "." or "..".
bool IsSafeSegment(const std::string& segment);
}  // namespace UrlText

class Pellory;

// The client's component on "[Pellory]": counts frames, watches focus and
// pause, and hosts the client's routines.
class PelloryComponent : public eng::MonoBehaviour {
 public:
  Pellory* client = nullptr;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
};

class Pellory : public IRemoteConfigSource {
 public:
  enum class State { Initial, Initializing, Initialized };
  static constexpr char LoggerOrigin[] = "PelloryRemoteConfig";
  static constexpr char kSaveFileName[] = "PellorySettings.json";
  static constexpr float kAdvertisingIdWait = 5;     // seconds of real time
  static constexpr double kReturnAfterSeconds = 120;  // away this long counts as a new start

  Pellory();
  ~Pellory() override;
  Pellory(const Pellory&) = delete;
  Pellory& operator=(const Pellory&) = delete;

  // CurrentState; written on the main thread only.
  State state = State::Initial;
  // Read from any thread (the console output asks it).
  std::atomic<bool> debugDevice{false};
  bool mediationDebugger = false;
  // The platform's id of the game, from the kit settings; empty when those are missing.
  std::string gameId;
  std::string appVersion, device, deviceId, deviceIDFA, deviceOS;
  std::string source, campaign, creative, tracker, externalDeviceId, sourceAppId;
  bool noAds = false;
  std::string trackingPopupStatus;
  bool levelStarted = false, stageStarted = false;
  int framesCountFPS = 0;
  double timePause = 0;
  PellorySavedSettings savedSettings;

  // The configuration's parts kept beside the kit's.
  PelloryGameSettings gameSettings;
  PelloryGameInternals gameInternalSettings;
  PelloryAdsConfig adsConfig;
  PelloryAdsInternals adsInternalSettings;
  eng::json::Json localization = eng::json::Json::array();
  // Set when the configuration routine has ended.
  bool configInitialized = false;

  // Seams, set before Init: the connection (libcurl when empty), the native
  // library (its stand-in when empty), the server settings (loaded when
  // empty) and the request id.
  std::shared_ptr<IHttpTransport> transport;
  std::shared_ptr<IPelloryNative> native;
  std::optional<PlatformServerSettings> server;
  std::function<int()> requestId;

  // Starts the client; needs the engine (its object hosts the routines).
  void Init();
  IPelloryNative& Native();

  void SendEvent(const std::string& eventName, const std::string& context);
  void SendEvent(const std::string& eventName, int level, int stage, const std::string& context);
  void SendFPSEvent(const std::string& eventName, int level, int stage, const std::string& fps);
  void LevelStart(int level);
  void LevelComplete(int level, const std::string& context);
  void LevelFail(int level, const std::string& context);
  void StageStart(int level, int stage);
  void StageComplete(int level, int stage, const std::string& context);
  void StageFail(int level, int stage, const std::string& context);
  void SoftIncome(long long amount, long long total, const std::string& place);
  void SoftOutcome(long long amount, long long total, const std::string& place);
  void HardIncome(long long amount, long long total, const std::string& place);
  void HardOutcome(long long amount, long long total, const std::string& place);
  void SendAttribution(std::string source, std::string campaign, std::string creative, std::string trackerToken,
                       std::string externalDeviceId, std::string adgroup);
  // The acquisition data another attribution source delivers: sent as it
  // came, then its source, campaign and creative kept (not saved) and sent.
  void SendConversionData(std::map<std::string, std::string> dictionary, std::string json);
  void SetUserSource(const std::string& text);
  void TrackingPopupCallback(const std::string& status) { trackingPopupStatus = status; }

  // The configuration.
  // "GameConfig_<game id>_<version>"; empty when either part is not a safe name.
  static std::string CopyName(const std::string& gameId, const std::string& version);
  // Applies a whole configuration document; throws std::runtime_error when it
  // does not parse or apply, leaving everything as it was.
  void ApplyConfigText(const std::string& text);
  // Applies a kept copy; an unreadable one is logged and changes nothing.
  void ApplyConfigFile(const std::string& file);
  void LoadLocalGameConfig(const std::string& gameId, const std::string& version);
  // The request's address; empty with the reason in `why` when it cannot be built safely.
  std::string RequestUrl(const PlatformServerSettings& s, int id, std::string* why) const;

  std::string ConfigVersion() const override { return version_; }
  const RemoteGameConfig& RemoteConfig() const override { return remoteConfig_; }
  std::optional<std::string> RemoteConfigJson() const override { return remoteConfigJson_; }

  // Reads and writes "PellorySettings.json".
  void LoadSavedSettings();
  void SaveSettings();

  // Routines, run on the component.
  eng::Routine InitRoutine();
  eng::Routine ConfigRoutine();
  eng::Routine PingRoutine();
  eng::Routine AttributionRoutine(PellorySavedSettings attribution);
  eng::Routine ConversionDataRoutine(std::map<std::string, std::string> dictionary, std::string json);
  void OnFocus(bool hasFocus);
  void OnPause(bool paused);

  PelloryComponent* component() const { return component_.get(); }
  // The configuration request of this run, once sent.
  std::shared_ptr<HttpOperation> request() const { return request_; }

 private:
  std::filesystem::path Folder() const;
  void Money(const char* event, long long amount, long long total, const std::string& place);

  std::string version_;
  RemoteGameConfig remoteConfig_;
  std::optional<std::string> remoteConfigJson_;
  std::filesystem::path savePath_;
  eng::Ref<PelloryComponent> component_;
  std::shared_ptr<HttpOperation> request_;
};

}  // namespace kit
