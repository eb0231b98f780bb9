#pragma once
// Where the game's authored data lives: $ANT_ASSETS when set (tests, installed
// builds), otherwise the source tree's assets folder.
#include <memory>
#include <string>

namespace eng {
class AnimatorController;
}

namespace game {

std::string AssetsFolder();
// AssetsFolder() + "/" + relative.
std::string AssetPath(const std::string& relative);

// A controller authored under assets/ (e.g. "animators/builder.json"); null
// with an error line naming the file when it does not read.
std::shared_ptr<const eng::AnimatorController> LoadAnimatorController(const std::string& relative);

}  // namespace game
