/*
 * Holds one shared set of build mode values, read from JSON on the first request and replaceable
 * at any time. A failed read is logged and default values take its place, so callers of the getter
 * get a usable record either way.
 */
#include "game/Dungeon/BuildMode/BuildModeTuning.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/services/Log.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {
std::optional<BuildModeTuning>& Slot() {
  static std::optional<BuildModeTuning> current;
  return current;
}
}  // namespace

std::string BuildModeTuning::DefaultPath() { return AssetPath("tuning/build_mode.json"); }

bool BuildModeTuning::ReadFile(const std::string& path, BuildModeTuning& out, std::string& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  BuildModeTuning read;
  if (!eng::json::Read(text.str(), read, &why)) {
    err = path + ": " + why;
    return false;
  }
  // Reached after a full parse, so a failed read leaves the caller's record as it was.
  out = std::move(read);
  return true;
}

const BuildModeTuning& BuildModeTuning::Current() {
  auto& slot = Slot();
  // Calling SetCurrent first fills the slot, and the file is then not read here.
  if (!slot) {
    BuildModeTuning read;
    std::string err;
    if (!ReadFile(DefaultPath(), read, err)) {
      eng::Log::Error("Build mode tuning not read, the defaults stay: " + err);
      read = BuildModeTuning{};
    }
    slot = std::move(read);
  }
  return *slot;
}

void BuildModeTuning::SetCurrent(const BuildModeTuning& tuning) { Slot() = tuning; }

}  // namespace game
