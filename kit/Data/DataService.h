#pragma once
// The kit's read model of its configuration and of a few facts kept across
// runs: the first start on the device, the configuration versions seen, the
// session's serial number. It hands out the kit's sections of the remote
// configuration and parses the game's own configuration classes from the
// same "game_config" object on demand.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/json/Record.h"
#include "engine/services/Log.h"
#include "kit/Config/KitConfig.h"

namespace eng {
class SettingsStore;
}

namespace kit {

// Keys of the device's key-value settings store.
struct DataKeys {
  static constexpr char InitialVersion[] = "game.initial_version";
  static constexpr char SessionNumber[] = "game.session_number";
};

// What the platform client holds of the remote configuration.
class IRemoteConfigSource {
 public:
  virtual ~IRemoteConfigSource() = default;
  // The configuration's version; empty without a configuration.
  virtual std::string ConfigVersion() const = 0;
  // Every section at its defaults without a configuration.
  virtual const RemoteGameConfig& RemoteConfig() const = 0;
  // The JSON text of "game_config"; nothing without one.
  virtual std::optional<std::string> RemoteConfigJson() const = 0;
};

class IDataService {
 public:
  virtual ~IDataService() = default;

  virtual std::string InitialConfigVersion() const = 0;
  virtual std::string CurrentConfigVersion() const = 0;
  virtual int SessionSerialNumber() const = 0;
  virtual bool IsFirstGameStart() const = 0;
  virtual kit::AdConfig AdConfig() const = 0;
  virtual RemoteGameConfig GameConfig() const = 0;

  // The first call per type parses "game_config" into a fresh T (keys absent
  // from the text keep T's defaults, keys of other classes are ignored) and
  // keeps it for the rest of the run; later calls return the same object.
  // Nothing, and nothing kept, while no configuration text exists, or when
  // the text does not read as T (reported as an error line).
  template <class T>
    requires std::derived_from<T, TolvaneConfig>
  const T* GetCustomConfig() {
    auto it = customConfigs_.find(typeid(T));
    if (it != customConfigs_.end()) return static_cast<const T*>(it->second.get());
    std::optional<std::string> text = RemoteConfigJson();
    if (!text) return nullptr;
    auto parsed = std::make_unique<T>();
    std::string err;
    if (!eng::json::Read(*text, *parsed, &err)) {
      eng::Log::Error("GetCustomConfig: game_config does not read as the requested configuration: " + err);
      return nullptr;
    }
    const T* raw = parsed.get();
    customConfigs_.emplace(typeid(T), std::move(parsed));
    return raw;
  }

  virtual std::vector<CpaEvent> CpaEvents() const = 0;
  virtual kit::SessionTracking SessionTracking() const = 0;
  virtual kit::AnrWatchdogConfig AnrWatchdogConfig() const = 0;
  virtual kit::CmpConfig CmpConfig() const = 0;
  virtual kit::IapConfig IapConfig() const = 0;
  virtual std::vector<IapProduct> IapProducts() const = 0;
  virtual int GenerateNextSessionSerialNumber() = 0;

 protected:
  virtual std::optional<std::string> RemoteConfigJson() const = 0;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TolvaneConfig>> customConfigs_;
};

class DataService : public IDataService {
 public:
  // Reads and advances the kept facts in `store` (saved at once).
  DataService(const IRemoteConfigSource& config, eng::SettingsStore& store);

  std::string InitialConfigVersion() const override { return initialConfigVersion_; }
  std::string CurrentConfigVersion() const override { return currentConfigVersion_; }
  int SessionSerialNumber() const override { return sessionSerialNumber_; }
  bool IsFirstGameStart() const override { return isFirstGameStart_; }
  kit::AdConfig AdConfig() const override { return config_.RemoteConfig().adConfig; }
  RemoteGameConfig GameConfig() const override { return config_.RemoteConfig(); }
  std::vector<CpaEvent> CpaEvents() const override { return config_.RemoteConfig().cpaEvents; }
  kit::SessionTracking SessionTracking() const override { return config_.RemoteConfig().sessionTracking; }
  kit::AnrWatchdogConfig AnrWatchdogConfig() const override { return config_.RemoteConfig().anrWatchdog; }
  kit::CmpConfig CmpConfig() const override { return config_.RemoteConfig().cmp; }
  kit::IapConfig IapConfig() const override { return config_.RemoteConfig().iap; }
  std::vector<IapProduct> IapProducts() const override { return config_.RemoteConfig().iapProducts; }
  int GenerateNextSessionSerialNumber() override;

 protected:
  std::optional<std::string> RemoteConfigJson() const override { return config_.RemoteConfigJson(); }

 private:
  int NextSessionNumber();

  const IRemoteConfigSource& config_;
  eng::SettingsStore& store_;
  bool isFirstGameStart_ = false;
  std::string initialConfigVersion_;
  std::string currentConfigVersion_;
  int sessionSerialNumber_ = 0;
};

}  // namespace kit
