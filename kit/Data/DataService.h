#pragma once
// The kit's data service as the game reads it: the game's own configuration
// classes parsed on demand from the remote configuration's "game_config"
// object. The real service (remote configuration through the platform client)
// and the local stand-in below share this interface, so game code never
// knows which one runs.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/json/Record.h"
#include "engine/services/Log.h"

namespace kit {

// Base of every configuration class read through GetCustomConfig.
struct TolvaneConfig {
  virtual ~TolvaneConfig() = default;
};

class IDataService {
 public:
  virtual ~IDataService() = default;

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

 protected:
  // The JSON text of the remote "game_config" object; nothing until a
  // configuration holding that key has been applied.
  virtual std::optional<std::string> RemoteConfigJson() const = 0;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TolvaneConfig>> customConfigs_;
};

// Stands in for the remote configuration until the platform client exists:
// reads a locally kept copy of the configuration's JSON (the whole document,
// with its "game_config" object) once, when it is built. A missing or
// unreadable file is the offline first start: no configuration at all.
class LocalDataService : public IDataService {
 public:
  // The file inside the persistent data folder.
  static constexpr char kFileName[] = "RemoteConfig.json";

  // The copy in the engine's data folder.
  LocalDataService();
  // file: the full path of the copy.
  explicit LocalDataService(const std::string& file);

 protected:
  std::optional<std::string> RemoteConfigJson() const override { return gameConfigJson_; }

 private:
  std::optional<std::string> gameConfigJson_;
};

}  // namespace kit
