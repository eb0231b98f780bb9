/*
 * Resolves asset paths against one root folder and reads animator controllers from there. The root
 * is looked up on each call, so a changed environment variable affects later paths only.
 */
#include "game/Utils/Assets.h"
#include "SourceDir.h"

#include <cstdlib>

#include "engine/render/AnimatorController.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace game {

std::string AssetsFolder() {
  // An empty variable counts as unset; otherwise AssetPath would build paths starting at the
  // filesystem root.
  if (const char* env = std::getenv("ANT_ASSETS"); env && *env) return env;
  return std::string(ANT_SOURCE_DIR) + "/assets";
}

std::string AssetPath(const std::string& relative) { return AssetsFolder() + "/" + relative; }

std::shared_ptr<const eng::AnimatorController> LoadAnimatorController(const std::string& relative) {
  const std::string path = AssetPath(relative);
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kAssetTable, &why)) {
    eng::Log::Error("!Animator controller " + path + " not read: " + why);
    return nullptr;
  }
  auto controller = eng::AnimatorController::FromJsonText(text, &why);
  if (!controller) eng::Log::Error("!Animator controller " + path + ": " + why);
  return controller;
}

}  // namespace game
