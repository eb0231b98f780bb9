#include "kit/Core/KitStandIns.h"

#include <filesystem>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Settings.h"
#include "kit/Core/Tolvane.h"

namespace kit {

void Pellory::Init() {
  state = State::Initializing;
  // The request needs the game's id; without the kit settings it goes on
  // with empty ids rather than never ending the start-up.
  try {
    gameId = Tolvane::CurrentAppMarketConfig().pelloryGameId;
  } catch (const std::exception& e) {
    Tolvane::Logger().LogError(Tolvane::LoggerOrigin, e.what());
    gameId.clear();
  }
  ApplyConfigFile((eng::DataFolder::Path() / kFileName).string());
  state = State::Initialized;
}

void Pellory::ApplyConfigFile(const std::string& file) {
  version_.clear();
  remoteConfig_ = RemoteGameConfig();
  remoteConfigJson_.reset();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // offline first start: nothing kept yet
  std::string text, why;
  ILoggerService& log = Tolvane::Logger();
  if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why)) {
    log.LogError("PelloryRemoteConfig", file + " cannot be read: " + why);
    return;
  }
  eng::json::Json root;
  std::string err;
  if (!eng::json::Parse(text, root, &err) || !root.is_object()) {
    log.LogError("PelloryRemoteConfig", file + " is not a JSON object: " + err);
    return;
  }
  if (auto v = root.find("version"); v != root.end() && v->is_string()) version_ = v->get<std::string>();
  if (auto v = root.find("debug"); v != root.end() && v->is_boolean()) debugDevice = v->get<bool>();
  auto it = root.find("game_config");
  if (it == root.end() || it->is_null()) return;
  remoteConfigJson_ = eng::json::Dump(*it, false);
  if (!eng::json::Read(*remoteConfigJson_, remoteConfig_, &err)) {
    log.LogError("PelloryRemoteConfig", "game_config does not read: " + err);
    remoteConfig_ = RemoteGameConfig();
  }
}

void LazyAnalyticsService::TrackEvent(const KitEvent& event) {
  if (service_)
    service_->TrackEvent(event);
  else
    pending_.push_back(event);
}

void LazyAnalyticsService::Initialize(std::shared_ptr<IAnalyticsService> service) {
  service_ = std::move(service);
  if (!service_) return;
  std::vector<KitEvent> replay;
  replay.swap(pending_);
  for (const auto& e : replay) service_->TrackEvent(e);
}

AdsService::AdsService() : inner_(IsAdsDisabled() ? "disabled" : "not ready", this) {}

bool AdsService::IsAdsDisabled() const { return eng::PlayerPrefs::GetInt(kDisabledKey, 0) == 1; }

void AdsService::DisableAdsService() {
  inner_.ReplaceItem("disabled");
  eng::PlayerPrefs::SetInt(kDisabledKey, 1);
  eng::PlayerPrefs::Save();
}

void AdsService::EnableAdsService() {
  inner_.ReplaceItem("not ready");
  eng::PlayerPrefs::DeleteKey(kDisabledKey);
  eng::PlayerPrefs::Save();
}

void AdsService::SetReady() {
  if (!IsAdsDisabled()) inner_.ReplaceItem("ready");
}

}  // namespace kit
