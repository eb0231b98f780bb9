/*
 * Carries the client from start-up to its regular pings. Init loads the saved identity and starts
 * InitRoutine on the component, which settles the advertising id, runs ConfigRoutine to its end,
 * initializes the native library and only then sets Initialized and starts the ping loop.
 * Configuration text from the kept copy, a text resource or the server goes through
 * ApplyConfigText. Events raised before Initialized are dropped, while the attribution and
 * conversion routines wait for that state. savedSettings is the shared record: the level, stage
 * and source calls update it, and later events read their level and stage from it.
 */
#include "kit/Pellory/Pellory.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Clock.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "kit/Core/Tolvane.h"
#include "kit/Utils/TextResources.h"

namespace kit {

namespace fs = std::filesystem;
using eng::json::Json;

// --- the server settings --------------------------------------------------------------

PlatformServerSettings PlatformServerSettings::Load() {
  PlatformServerSettings s;
  const fs::path file = eng::DataFolder::Path() / kFileName;
  std::error_code ec;
  // The file is read into a separate record, so a failed read leaves the defaults whole rather
  // than half replaced.
  if (fs::exists(file, ec)) {
    std::string text, why;
    PlatformServerSettings read;
    if (eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why) && eng::json::Read(text, read, &why))
      s = read;
    else
      eng::Log::Error(std::string(kFileName) + " is not read, the client stays offline: " + why);
  }
  // The environment overrides the file, but an empty variable counts as unset and so cannot clear
  // a value from the file.
  if (const char* v = std::getenv("ANT_PLATFORM_CONFIG_SERVER"); v && *v) s.configServer = v;
  if (const char* v = std::getenv("ANT_PLATFORM_APP_TOKEN"); v && *v) s.appToken = v;
  return s;
}

namespace UrlText {

// Works byte by byte on the string's encoding: a space (0x20) becomes "%20", and a two-byte UTF-8
// character such as C3 A9 becomes "%C3%A9". The loop variable must stay unsigned, because a
// negative char shifted right would index before the start of hex.
std::string PercentEncode(const std::string& value) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// "." and ".." consist of allowed characters, so they need their own test; as path parts they
// would move to another folder. "1.2.3" passes, while "a/b" fails on the slash.
bool IsSafeSegment(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (unsigned char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '-'))
      return false;
  return true;
}

}  // namespace UrlText

// --- the component -----------------------------------------------------------------------

void PelloryComponent::Update() {
  // client is null until Init links it and again after the client is destroyed, hence the check in
  // each callback. PingRoutine reads and zeroes this counter.
  if (client) ++client->framesCountFPS;
}
void PelloryComponent::OnApplicationFocus(bool hasFocus) {
  if (client) client->OnFocus(hasFocus);
}
void PelloryComponent::OnApplicationPause(bool paused) {
  if (client) client->OnPause(paused);
}

// --- the client ----------------------------------------------------------------------------

Pellory::Pellory() = default;

// The component lives on an engine object and may outlive the client; clearing its back pointer
// turns its callbacks into no-ops.
Pellory::~Pellory() {
  if (component_) component_->client = nullptr;
}

IPelloryNative& Pellory::Native() {
  if (!native) native = std::make_shared<PelloryNativeStandIn>();
  return *native;
}

fs::path Pellory::Folder() const { return eng::DataFolder::Path(); }

void Pellory::Init() {
  state = State::Initializing;
  savePath_ = Folder() / kSaveFileName;
  eng::GameObject* go = eng::GameObject::Create("[Pellory]");
  eng::Engine::Current().DontDestroyOnLoad(go);
  component_ = go->AddComponent<PelloryComponent>();
  component_->client = this;
  // Reset first, because LoadSavedSettings leaves the record untouched when the file is missing or
  // does not read.
  savedSettings = PellorySavedSettings();
  LoadSavedSettings();
  appVersion = eng::Device::appVersion();
  device = eng::Device::deviceModel();
  // The device is asked only when no id is kept. Saving the answer at once means later runs report
  // the same id even if the device would answer differently.
  if (savedSettings.deviceId.empty()) {
    savedSettings.deviceId = eng::Device::deviceUniqueIdentifier();
    SaveSettings();
  }
  deviceId = savedSettings.deviceId;
  source = savedSettings.source;
  campaign = savedSettings.campaign;
  noAds = savedSettings.noads;
  deviceOS = eng::Device::platform();
  // The request needs the game's id; without the kit settings it goes on
  // with an empty id and ends on its error path rather than never.
  try {
    gameId = Tolvane::CurrentAppMarketConfig().pelloryGameId;
  } catch (const std::exception& e) {
    Tolvane::Logger().LogError(Tolvane::LoggerOrigin, e.what());
    gameId.clear();
  }
  // Settings placed here before Init are kept. The slot must be filled before the routine starts,
  // since InitRoutine and ConfigRoutine dereference it without a check.
  if (!server) server = PlatformServerSettings::Load();
  component_->StartCoroutine(InitRoutine());
}

void Pellory::LoadSavedSettings() {
  std::error_code ec;
  if (!fs::exists(savePath_, ec)) return;
  std::string text, why;
  PellorySavedSettings read;
  if (eng::ReadWholeFile(savePath_, text, eng::ReadLimit::kSettings, &why) && eng::json::Read(text, read, &why))
    savedSettings = read;
  else
    eng::Log::Error("Pellory save file was invalid!");
}

// The path is filled in here as well, so a save requested before Init still reaches the right
// file. A failed write is only logged, and the values in memory stay in force.
void Pellory::SaveSettings() {
  if (savePath_.empty()) savePath_ = Folder() / kSaveFileName;
  std::string why;
  if (!eng::WriteFileAtomically(savePath_, eng::json::Write(savedSettings, false), &why))
    eng::Log::Error("Setting save exception: " + why);
}

eng::Routine Pellory::InitRoutine() {
  // The advertising id, waited for frame by frame but never longer than
  // kAdvertisingIdWait: a read that never ends leaves the id empty.
  IPelloryNative& lib = Native();
  lib.determineAdvertisingInfo();
  const double since = eng::Time::realtimeSinceStartup();
  // CheckIdfa answers true while the id is still being read. The elapsed time is tested before
  // each further frame is waited for, so the loop ends on whichever comes first, the id or the
  // limit.
  while (lib.CheckIdfa()) {
    if (eng::Time::realtimeSinceStartup() - since >= kAdvertisingIdWait) break;
    co_await eng::Wait::NextFrame();
  }
  // The loop has two exits, and asking again tells them apart; an id that is ready by now is still
  // taken.
  if (lib.CheckIdfa()) {
    Tolvane::Logger().LogWarning(LoggerOrigin, "The advertising id was not read within 5 s; going on without it");
    deviceIDFA.clear();
  } else {
    deviceIDFA = lib.IDFA();
  }

  // Started only now because RequestUrl puts deviceIDFA into the address. The routine runs on its
  // own, and configInitialized is how it reports its end.
  component_->StartCoroutine(ConfigRoutine());
  while (!configInitialized) co_await eng::Wait::Seconds(0.1f);

  // From here events carry the configuration's version if it named one. The request path and the
  // copy's name ask the device again, so they keep the build's version.
  if (!version_.empty()) appVersion = version_;
  lib.Init(server->appToken, gameId);
  // Has to come before the first event, which SendEvent would otherwise drop, and after the
  // library's Init, so that no event sent from here reaches an uninitialized library.
  state = State::Initialized;
  SendEvent("app_start", "");
  component_->StartCoroutine(PingRoutine());
}

// Game "abc" at version "1.2" gives "GameConfig_abc_1.2"; a version of "1/2" gives an empty name.
// The same name is used for the file in the data folder and for the text resource.
std::string Pellory::CopyName(const std::string& gameId, const std::string& version) {
  if (!UrlText::IsSafeSegment(gameId) || !UrlText::IsSafeSegment(version)) return {};
  return "GameConfig_" + gameId + "_" + version;
}

std::string Pellory::RequestUrl(const PlatformServerSettings& s, int id, std::string* why) const {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return std::string();
  };
  if (s.configServer.empty()) return fail("no configuration server address is set");
  if (s.configServer.rfind("https://", 0) != 0 && s.configServer.rfind("http://", 0) != 0)
    return fail("the configuration server address is not an http or https address");
  // Refuses spaces, control characters and non-ASCII bytes. A '?' or '#' would end the path early,
  // and the game id and version appended below would no longer be part of it.
  for (unsigned char c : s.configServer)
    if (c <= ' ' || c >= 127 || c == '?' || c == '#') return fail("the configuration server address is not plain");
  // Only the build's own version goes into the path, never the configuration's.
  const std::string version = eng::Device::appVersion();
  if (!UrlText::IsSafeSegment(gameId)) return fail("the game id is not a plain name");
  if (!UrlText::IsSafeSegment(version)) return fail("the application version is not a plain name");
  std::string base = s.configServer;
  if (base.back() != '/') base += '/';
  // With a base ending in "/configs", game "abc", version "1.2", request 123456789, no advertising
  // id and device "d1", the address ends in
  // "/configs/abc/1.2?request_id=123456789&device_idfa=&device_id=d1".
  return base + gameId + "/" + version + "?request_id=" + std::to_string(id) +
         "&device_idfa=" + UrlText::PercentEncode(deviceIDFA) + "&device_id=" + UrlText::PercentEncode(deviceId);
}

eng::Routine Pellory::ConfigRoutine() {
  ILoggerService& log = Tolvane::Logger();
  const std::string buildVersion = eng::Device::appVersion();
  // Applied before the request, so a configuration can already be in force if the server does not
  // answer or answers with an error.
  LoadLocalGameConfig(gameId, buildVersion);

  int id = 0;
  if (requestId) {
    id = requestId();
  } else {
    std::mt19937 gen(std::random_device{}());
    id = std::uniform_int_distribution<int>(100000000, 899999999)(gen);
  }
  std::string why;
  const std::string url = RequestUrl(*server, id, &why);
  // An address that cannot be built becomes a failed operation, so the code below has one path for
  // both cases and no transport is created.
  if (url.empty()) {
    request_ = FailedOperation(why);
  } else {
    if (!transport) transport = std::make_shared<CurlHttpTransport>();
    request_ = transport->Get({url, {{"Authorization", "Bearer " + server->appToken}}, server->timeoutSeconds});
  }
  std::shared_ptr<HttpOperation> op = request_;
  // The wait's predicate holds no owning copy: this compiler destroys a
  // co_await operand's captures twice, which would drop the operation's last
  // reference early. The named local keeps the operation alive for the wait.
  const HttpOperation* waited = op.get();
  if (!op->isDone()) co_await eng::Wait::Until([waited] { return waited->isDone(); });
  const HttpResponse r = op->response();

  if (r.result == HttpResult::ConnectionError) {
    log.LogError(LoggerOrigin, "Error: " + r.error);
  } else {
    log.Log(LoggerOrigin, "Configuration response: " + std::to_string(r.body.size()) + " bytes");
    // Narrower than HttpResult::Success: another 2xx status, like a 404, is logged by size but not
    // applied, and the local configuration stays.
    if (r.statusCode == 200) {
      const std::string name = CopyName(gameId, buildVersion);
      try {
        // Applied before it is written, so a body that does not apply is never kept as the copy
        // for the next start.
        ApplyConfigText(r.body);
        if (name.empty()) throw std::runtime_error("the copy's name is not a plain name");
        std::string err;
        if (!eng::WriteFileAtomically(Folder() / name, r.body, &err))
          throw std::runtime_error("the copy is not written: " + err);
      } catch (const std::exception& e) {
        // The copy is removed before the reload, so that with it gone LoadLocalGameConfig turns to
        // the text resource. The error code keeps a failed removal from throwing out of the
        // handler.
        std::error_code ec;
        if (!name.empty()) fs::remove(Folder() / name, ec);
        LoadLocalGameConfig(gameId, buildVersion);
        log.LogError(LoggerOrigin, "Failed to download remote config", &e);
      }
    }
  }
  // Reached from the failure branches too; InitRoutine polls this flag and would wait forever
  // without it.
  configInitialized = true;
}

void Pellory::ApplyConfigText(const std::string& text) {
  Json root;
  std::string err;
  if (!eng::json::Parse(text, root, &err)) throw std::runtime_error("the configuration is not JSON: " + err);
  if (!root.is_object()) throw std::runtime_error("the configuration is not a JSON object");
  // Everything is read before anything changes, so a failure leaves the
  // configuration in force as it was.
  RemoteGameConfig config;
  std::optional<std::string> configJson;
  if (auto it = root.find("game_config"); it != root.end() && !it->is_null()) {
    // Turned back into text because the text itself is kept for RemoteConfigJson, and the typed
    // record is read from that same string.
    configJson = eng::json::Dump(*it, false);
    if (!eng::json::Read(*configJson, config, &err))
      throw std::runtime_error("game_config does not read: " + err);
  }
  // Only a JSON true counts: 1, "true" or a missing key gives false, so a document without "debug"
  // switches debugDevice off.
  auto flag = [&](const char* key) {
    auto it = root.find(key);
    return it != root.end() && it->is_boolean() && it->get<bool>();
  };
  // A missing or null part leaves its fresh record at the defaults, so nothing carries over from
  // an earlier document. Without "ad_config", between_interstitial is 35 even if the previous
  // configuration said 60.
  auto record = [&](const char* key, auto& out) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return;
    if (!eng::json::Read(eng::json::Dump(*it, false), out, &err))
      throw std::runtime_error(std::string(key) + " does not read: " + err);
  };
  PelloryGameSettings gs;
  PelloryGameInternals gi;
  PelloryAdsConfig ac;
  PelloryAdsInternals ai;
  record("game_settings", gs);
  record("internals", gi);
  record("ad_config", ac);
  record("ad_internals", ai);
  Json loc = Json::array();
  if (auto it = root.find("localization"); it != root.end() && it->is_array()) loc = *it;
  // A version that is missing or not a string becomes empty, which InitRoutine takes as a sign to
  // keep the build's version.
  std::string version;
  if (auto it = root.find("version"); it != root.end() && it->is_string()) version = it->get<std::string>();

  remoteConfig_ = std::move(config);
  debugDevice = flag("debug");
  mediationDebugger = flag("mediation_debugger");
  localization = std::move(loc);
  gameSettings = gs;
  gameInternalSettings = gi;
  adsConfig = ac;
  adsInternalSettings = ai;
  version_ = version;
  if (configJson) remoteConfigJson_ = std::move(configJson);
}

// Takes the path as given and has no fallback to a text resource, unlike LoadLocalGameConfig.
void Pellory::ApplyConfigFile(const std::string& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;  // nothing kept yet
  std::string text, why;
  if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why)) {
    Tolvane::Logger().LogError(LoggerOrigin, "LoadLocalGameConfig exception: " + why);
    return;
  }
  try {
    ApplyConfigText(text);
  } catch (const std::exception& e) {
    Tolvane::Logger().LogError(LoggerOrigin, std::string("LoadLocalGameConfig Resources exception: ") + e.what());
  }
}

void Pellory::LoadLocalGameConfig(const std::string& id, const std::string& version) {
  ILoggerService& log = Tolvane::Logger();
  const std::string name = CopyName(id, version);
  if (name.empty()) {
    log.LogError(LoggerOrigin, "LoadLocalGameConfig exception: the game id or version is not a plain name");
    return;
  }
  std::string text;
  const fs::path file = Folder() / name;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::string why;
    if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why)) {
      log.LogError(LoggerOrigin, "LoadLocalGameConfig exception: " + why);
      // Whatever the failed read left behind must not be applied; empty text also sends the code
      // on to the resource.
      text.clear();
    }
  }
  try {
    // The resource stands in for a copy that is missing, empty or unreadable. A copy that reads
    // but does not apply ends in the handler below without trying the resource. With neither
    // source, nothing changes.
    if (text.empty()) text = TextResources::Load(name).value_or("");
    if (!text.empty()) {
      ApplyConfigText(text);
      log.Log(LoggerOrigin, "Local config loaded");
    }
  } catch (const std::exception& e) {
    log.LogError(LoggerOrigin, std::string("LoadLocalGameConfig Resources exception: ") + e.what());
  }
}

// --- events ----------------------------------------------------------------------------------

void Pellory::SendEvent(const std::string& eventName, const std::string& context) {
  // Events without a level of their own carry the last ones kept by LevelStart and StageStart.
  SendEvent(eventName, savedSettings.level, savedSettings.stage, context);
}

void Pellory::SendEvent(const std::string& eventName, int level, int stage, const std::string& context) {
  // Dropped, not queued: callers that must not lose an event have to wait for Initialized
  // themselves, as ConversionDataRoutine does.
  if (state != State::Initialized) return;
  Native().SendEvent(eventName, level, stage, context, appVersion, device, deviceId, deviceIDFA, deviceOS, "", source,
                     campaign);
}

void Pellory::SendFPSEvent(const std::string& eventName, int level, int stage, const std::string& fps) {
  if (state != State::Initialized) return;
  Native().SendEvent(eventName, level, stage, "", appVersion, device, deviceId, deviceIDFA, deviceOS, fps, source,
                     campaign);
}

// The level is kept and saved even when the event is dropped, because the state check returns only
// from SendEvent. PingRoutine watches levelStarted to see where levels begin and end.
void Pellory::LevelStart(int level) {
  SendEvent("level_start", level, 0, "");
  savedSettings.level = level;
  SaveSettings();
  levelStarted = true;
}
void Pellory::LevelComplete(int level, const std::string& context) {
  SendEvent("level_complete", level, 0, context);
  levelStarted = false;
}
void Pellory::LevelFail(int level, const std::string& context) {
  SendEvent("level_fail", level, 0, context);
  levelStarted = false;
}
void Pellory::StageStart(int level, int stage) {
  SendEvent("stage_start", level, stage, "");
  savedSettings.stage = stage;
  SaveSettings();
  stageStarted = true;
}
void Pellory::StageComplete(int level, int stage, const std::string& context) {
  SendEvent("stage_complete", level, stage, context);
  stageStarted = false;
}
void Pellory::StageFail(int level, int stage, const std::string& context) {
  SendEvent("stage_fail", level, stage, context);
  stageStarted = false;
}

// An amount of 50, a total of 150 and the place "shop" give
// {"amount":50,"total":150,"place":"shop"}. The level and stage come from the saved settings.
void Pellory::Money(const char* event, long long amount, long long total, const std::string& place) {
  // The place is written as a JSON string, so a quote in it cannot break the context.
  SendEvent(event, "{\"amount\":" + std::to_string(amount) + ",\"total\":" + std::to_string(total) +
                       ",\"place\":" + eng::json::Dump(Json(place), false) + "}");
}
void Pellory::SoftIncome(long long a, long long t, const std::string& p) { Money("soft_income", a, t, p); }
void Pellory::SoftOutcome(long long a, long long t, const std::string& p) { Money("soft_outcome", a, t, p); }
void Pellory::HardIncome(long long a, long long t, const std::string& p) { Money("hard_income", a, t, p); }
void Pellory::HardOutcome(long long a, long long t, const std::string& p) { Money("hard_outcome", a, t, p); }

void Pellory::SendAttribution(std::string src, std::string camp, std::string cre, std::string trackerToken,
                              std::string externalId, std::string adgroup) {
  // The record serves only to carry six values into the routine; its other fields stay at their
  // defaults and are not copied from there. Before Init there is no component and the call does
  // nothing.
  PellorySavedSettings a;
  a.source = std::move(src);
  a.campaign = std::move(camp);
  a.creative = std::move(cre);
  a.tracker = std::move(trackerToken);
  a.externalDeviceId = std::move(externalId);
  a.sourceAppId = std::move(adgroup);
  if (component_) component_->StartCoroutine(AttributionRoutine(std::move(a)));
}

eng::Routine Pellory::AttributionRoutine(PellorySavedSettings a) {
  while (state != State::Initialized) co_await eng::Wait::NextFrame();
  // Copied field by field, since assigning the whole record would wipe the saved device id, level
  // and stage.
  source = savedSettings.source = a.source;
  campaign = savedSettings.campaign = a.campaign;
  creative = savedSettings.creative = a.creative;
  tracker = savedSettings.tracker = a.tracker;
  externalDeviceId = savedSettings.externalDeviceId = a.externalDeviceId;
  sourceAppId = savedSettings.sourceAppId = a.sourceAppId;
  SaveSettings();
}

void Pellory::SendConversionData(std::map<std::string, std::string> dictionary, std::string json) {
  if (component_) component_->StartCoroutine(ConversionDataRoutine(std::move(dictionary), std::move(json)));
}

eng::Routine Pellory::ConversionDataRoutine(std::map<std::string, std::string> d, std::string json) {
  while (state != State::Initialized) co_await eng::Wait::NextFrame();
  try {
    // Sent before the fields change, so this event still carries the previous source and campaign,
    // while the second one carries the new ones.
    SendEvent("conversion_data", json);
    auto value = [&](const char* key) -> std::optional<std::string> {
      auto it = d.find(key);
      if (it == d.end()) return std::nullopt;
      return it->second;
    };
    // A missing af_status counts as not organic. With media_source "x" and adset_id "7" alone,
    // source becomes "x", campaign "Unknown" and creative "7". A key that is present but empty
    // counts as found and is kept empty.
    if (value("af_status").value_or("Unknown") == "Organic") {
      source = campaign = creative = "Organic";
    } else {
      source = value("media_source").value_or("Unknown");
      campaign = value("campaign").value_or("Unknown");
      std::optional<std::string> adset = value("af_adset");
      if (!adset) adset = value("adset");
      if (!adset) adset = value("adset_id");
      creative = adset.value_or("Unknown");
    }
    // Only the record in memory changes here; the values reach the file with the next
    // SaveSettings, for example at a level start.
    savedSettings.source = source;
    savedSettings.campaign = campaign;
    savedSettings.creative = creative;
    SendEvent("conversion_data_saved", eng::json::Write(savedSettings, false));
  } catch (const std::exception&) {
    // Conversion data is a courtesy to the platform: a failure ends it quietly.
  }
}

void Pellory::SetUserSource(const std::string& text) {
  source = savedSettings.source = text;
  SaveSettings();
}

// --- ping and return ------------------------------------------------------------------------

eng::Routine Pellory::PingRoutine() {
  // Takes one frame-rate sample per real second and sends the list when levelStarted changes or
  // after 20 ticks. With no change the first ping holds 19 samples, as the one from tick 20 is
  // added after the list is cleared; later pings hold 20.
  double last = eng::Time::realtimeSinceStartup();
  int ticks = 0;
  bool previous = levelStarted;
  std::vector<int> fps;
  framesCountFPS = 0;
  for (;;) {
    co_await eng::Wait::SecondsRealtime(1);
    ++ticks;
    const double now = eng::Time::realtimeSinceStartup();
    // Divides by the time that really passed, as the wait may overrun: 90 frames in 1.5 s give 60.
    // The fraction is cut off, and a clock that has not moved gives 0 instead of a division by
    // zero.
    const int value = now > last ? static_cast<int>(framesCountFPS / (now - last)) : 0;
    framesCountFPS = 0;
    last = now;
    if (levelStarted != previous || ticks >= 20) {
      std::string list = "[";
      for (std::size_t i = 0; i < fps.size(); ++i) list += (i ? "," : "") + std::to_string(fps[i]);
      list += "]";
      // The samples were taken under the previous state, so that state decides the level and
      // stage: a ping sent because a level ended still names it, and one sent because a level
      // began reports 0.
      SendFPSEvent("ping", previous ? savedSettings.level : 0, previous ? savedSettings.stage : 0, list);
      fps.clear();
      ticks = 0;
    }
    // A second in which the state changed belongs to neither side, so its sample is left out.
    if (levelStarted == previous) fps.push_back(value);
    previous = levelStarted;
  }
}

namespace {
// Whole seconds, or 0 when the clock throws; OnFocus reads 0 as no recorded time.
double UnixSeconds() {
  try {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::seconds>(eng::Clock::UtcNow().time_since_epoch()).count());
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

void Pellory::OnFocus(bool hasFocus) {
  if (!hasFocus) {
    timePause = UnixSeconds();
    return;
  }
  // Focus lost at 1000 and regained at 1119 changes nothing; at 1120 the 120 seconds are reached,
  // and the library is initialized again before the new app_start.
  if (timePause > 0 && UnixSeconds() - timePause >= kReturnAfterSeconds) {
    Native().Init(server ? server->appToken : "", gameId);
    SendEvent("app_start", "");
  }
}

void Pellory::OnPause(bool paused) {
  // Only records the time; the decision about a new start is made in OnFocus when focus returns.
  if (paused) timePause = UnixSeconds();
}

}  // namespace kit
