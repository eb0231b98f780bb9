#include "game/Manager/LevelTuning.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/services/Log.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {
std::optional<LevelTuning>& Slot() {
  static std::optional<LevelTuning> current;
  return current;
}
}  // namespace

std::string LevelTuning::DefaultPath() { return AssetPath("tuning/level.json"); }

bool LevelTuning::ReadFile(const std::string& path, LevelTuning& out, std::string& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  if (!eng::json::Read(text.str(), out, &why)) {
    err = path + ": " + why;
    return false;
  }
  return true;
}

const LevelTuning& LevelTuning::Current() {
  auto& slot = Slot();
  if (!slot) {
    LevelTuning read;
    std::string err;
    if (!ReadFile(DefaultPath(), read, err)) {
      eng::Log::Error("Level tuning not read, the defaults stay: " + err);
      read = LevelTuning{};
    }
    slot = std::move(read);
  }
  return *slot;
}

void LevelTuning::SetCurrent(const LevelTuning& tuning) { Slot() = tuning; }

void LevelTuning::Reset() { Slot().reset(); }

}  // namespace game
