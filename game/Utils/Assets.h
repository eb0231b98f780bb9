#pragma once
// Where the game's authored data lives: $ANT_ASSETS when set (tests, installed
// builds), otherwise the source tree's assets folder.
#include <string>

namespace game {

std::string AssetsFolder();
// AssetsFolder() + "/" + relative.
std::string AssetPath(const std::string& relative);

}  // namespace game
