#include "kit/Data/DataService.h"

#include <fstream>
#include <sstream>

namespace kit {

LocalDataService::LocalDataService(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // offline first start: nothing kept yet
  std::ostringstream bytes;
  bytes << in.rdbuf();
  eng::json::Json root;
  std::string err;
  if (!eng::json::Parse(bytes.str(), root, &err)) {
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
