/*
 * Keeps the first-start mark and the session count in the settings store; the constructor reads
 * and advances both, and a number is saved before it is handed out.
 */
#include "kit/Data/DataService.h"

#include <limits>

#include "engine/services/Settings.h"

namespace kit {

DataService::DataService(const IRemoteConfigSource& config, eng::SettingsStore& store)
    : config_(config), store_(store) {
  isFirstGameStart_ = !store_.HasKey(DataKeys::InitialVersion);
  if (isFirstGameStart_) {
    initialConfigVersion_ = config_.ConfigVersion();
    store_.SetString(DataKeys::InitialVersion, initialConfigVersion_);
    store_.Save();
  } else {
    initialConfigVersion_ = store_.GetString(DataKeys::InitialVersion);
  }
  currentConfigVersion_ = config_.ConfigVersion();
  sessionSerialNumber_ = NextSessionNumber();
}

int DataService::NextSessionNumber() {
  const int last = store_.GetInt(DataKeys::SessionNumber, 0);
  // Stays at the largest int instead of overflowing: 41 gives 42, while 2147483647 gives itself
  // again.
  const int next = last == std::numeric_limits<int>::max() ? last : last + 1;
  store_.SetInt(DataKeys::SessionNumber, next);
  store_.Save();
  return next;
}

int DataService::GenerateNextSessionSerialNumber() {
  sessionSerialNumber_ = NextSessionNumber();
  return sessionSerialNumber_;
}

}  // namespace kit
