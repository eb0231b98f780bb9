#include "game/Utils/Assets.h"

#include <cstdlib>

namespace game {

std::string AssetsFolder() {
  if (const char* env = std::getenv("ANT_ASSETS"); env && *env) return env;
  return std::string(ANT_SOURCE_DIR) + "/assets";
}

std::string AssetPath(const std::string& relative) { return AssetsFolder() + "/" + relative; }

}  // namespace game
