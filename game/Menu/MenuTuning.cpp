#include "game/Menu/MenuTuning.h"

#include <cmath>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Utils/Assets.h"

namespace game {

std::vector<MenuMapTuning> MenuTuning::DefaultMaps() {
  std::vector<MenuMapTuning> maps;
  for (World w : {World::Forest, World::Tropics, World::Semidesert, World::Mountains, World::Swamp, World::Tundra}) {
    const std::string n = WorldName(w);
    maps.push_back({w, "Main menu/" + n, "Main menu/" + n + " normal", "Main menu/" + n + " hard"});
  }
  return maps;
}

std::string WorldName(World w) {
  switch (w) {
    case World::Default: return "Default";
    case World::Field: return "Field";
    case World::Forest: return "Forest";
    case World::Tropics: return "Tropics";
    case World::Semidesert: return "Semidesert";
    case World::Mountains: return "Mountains";
    case World::Swamp: return "Swamp";
    case World::Tundra: return "Tundra";
    case World::Beach: return "Beach";
    case World::Volcano: return "Volcano";
  }
  return "Default";
}

std::string DifficultyName(DifficultyLevel d) { return d == DifficultyLevel::Hard ? "Hard" : "Normal"; }

MenuTuning MenuTuning::Read(const std::string& path) {
  MenuTuning out;
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("menu tuning not read, the defaults stay: cannot open " + path + ": " + why);
    return out;
  }
  MenuTuning read;
  if (!eng::json::Read(text, read, &why)) {
    eng::Log::Error("menu tuning not read, the defaults stay: " + path + ": " + why);
    return out;
  }
  const MenuTuning defaults;
  auto refuse = [&](const std::string& field, const std::string& what) {
    eng::Log::Error(path + ": " + field + " " + what + "; the default stays");
  };
  auto unit = [](float v) { return std::isfinite(v) && v >= -0.5f && v <= 1.5f; };
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  out.targetVersion = read.targetVersion >= 0 ? read.targetVersion : (refuse("targetVersion", "is negative"), defaults.targetVersion);
  bool scrollOk = read.ScrallRectLocationWinValue.size() >= 8;
  for (float v : read.ScrallRectLocationWinValue) scrollOk = scrollOk && unit(v);
  if (scrollOk)
    out.ScrallRectLocationWinValue = read.ScrallRectLocationWinValue;
  else
    refuse("ScrallRectLocationWinValue", "needs at least eight strip positions between -0.5 and 1.5");
  if (unit(read.procentDeltaScrall) && read.procentDeltaScrall > 0) out.procentDeltaScrall = read.procentDeltaScrall;
  else refuse("procentDeltaScrall", "is not a step between 0 and 1.5");
  if (positive(read.scrollSpeed)) out.scrollSpeed = read.scrollSpeed;
  else refuse("scrollSpeed", "is not above 0");
  if (positive(read.scrallStopDistance)) out.scrallStopDistance = read.scrallStopDistance;
  else refuse("scrallStopDistance", "is not above 0");
  if (unit(read.scrallPadding) && read.scrallPadding >= 0) out.scrallPadding = read.scrallPadding;
  else refuse("scrallPadding", "is not between 0 and 1.5");
  if (positive(read.timeScrollToOpened)) out.timeScrollToOpened = read.timeScrollToOpened;
  else refuse("timeScrollToOpened", "is not above 0");
  bool mapsOk = read.maps.size() == 6;
  for (const auto& m : read.maps)
    mapsOk = mapsOk && static_cast<int>(m.worldName) >= static_cast<int>(World::Forest) &&
             static_cast<int>(m.worldName) <= static_cast<int>(World::Tundra);
  if (mapsOk) out.maps = read.maps;
  else refuse("maps", "needs the six campaign maps (worldName 2 to 7)");
  if (!read.sceneName.empty()) out.sceneName = read.sceneName;
  else refuse("sceneName", "is empty");
  bool grassOk = read.grassCountKoff.size() == 4;
  for (float v : read.grassCountKoff) grassOk = grassOk && std::isfinite(v) && v >= 0 && v <= 4;
  if (grassOk) out.grassCountKoff = read.grassCountKoff;
  else refuse("grassCountKoff", "needs one factor from 0 to 4 per graphics level (four)");
  return out;
}

std::string MenuTuning::Path() { return AssetPath("tuning/menu.json"); }

const MenuTuning& MenuTuning::Current() {
  std::optional<MenuTuning>& current = process::tuningInUse<MenuTuning>;
  if (!current) current = Read(Path());
  return *current;
}

void MenuTuning::SetCurrent(const MenuTuning& t) { process::tuningInUse<MenuTuning> = t; }

}  // namespace game
