/*
 * Keeps the choice to turn adverts off in the player preferences, so it outlives the run, and
 * mirrors it in the swappable inner item.
 */
#include "kit/Core/KitStandIns.h"

#include <filesystem>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Settings.h"
#include "kit/Core/Tolvane.h"

namespace kit {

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
  // The stored flag wins: a ready report that comes after adverts were disabled leaves "disabled"
  // in place.
  if (!IsAdsDisabled()) inner_.ReplaceItem("ready");
}

}  // namespace kit
