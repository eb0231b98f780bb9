#include "kit/Core/KitStandIns.h"

#include <filesystem>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Settings.h"
#include "kit/Core/Tolvane.h"

namespace kit {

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
