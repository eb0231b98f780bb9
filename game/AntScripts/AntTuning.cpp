#include "game/AntScripts/AntTuning.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/services/Log.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {
std::optional<AntsTuning>& Slot() {
  static std::optional<AntsTuning> current;
  return current;
}
}  // namespace

std::string AntsTuning::DefaultPath() { return AssetPath("tuning/ants.json"); }

bool AntsTuning::ReadFile(const std::string& path, AntsTuning& out, std::string& err) {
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

const AntsTuning& AntsTuning::Current() {
  auto& slot = Slot();
  if (!slot) {
    AntsTuning read;
    std::string err;
    if (!ReadFile(DefaultPath(), read, err)) {
      eng::Log::Error("Ant tuning not read, the defaults stay: " + err);
      read = AntsTuning{};
    }
    slot = std::move(read);
  }
  return *slot;
}

void AntsTuning::SetCurrent(const AntsTuning& tuning) { Slot() = tuning; }

void AntsTuning::Reset() { Slot().reset(); }

}  // namespace game
