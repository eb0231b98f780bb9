#include "kit/Data/DataService.h"

#include <filesystem>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"

namespace kit {

LocalDataService::LocalDataService() : LocalDataService((eng::DataFolder::Path() / kFileName).string()) {}

LocalDataService::LocalDataService(const std::string& file) {
  std::string text, why;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // offline first start: nothing kept yet
  if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why)) {
    eng::Log::Error("LocalDataService: " + file + " cannot be read: " + why);
    return;
  }
  eng::json::Json root;
  std::string err;
  if (!eng::json::Parse(text, root, &err)) {
    eng::Log::Error("LocalDataService: " + file + " is not JSON: " + err);
    return;
  }
  if (!root.is_object()) {
    eng::Log::Error("LocalDataService: " + file + " does not hold a JSON object");
    return;
  }
  auto it = root.find("game_config");
  if (it == root.end() || it->is_null()) return;
  gameConfigJson_ = eng::json::Dump(*it, false);
}

}  // namespace kit
