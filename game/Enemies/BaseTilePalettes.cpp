/*
 * Finds tile sets and nest palettes in a folder tree, and sets the depth of a decoration group
 * from its height. The EnvironmentManager lookups build a path from the two folder-name functions,
 * walk it through Listing and parse the JSON through ReadAsset. Nothing is cached, so each lookup
 * reads the disk again. A missing folder counts as an empty one, and an unreadable file is logged
 * and yields no data.
 */
#include "game/Enemies/BaseTilePalettes.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace game {

namespace fs = std::filesystem;

const char* WorldFolderName(World world) {
  switch (world) {
    case World::Field: return "Field";
    case World::Forest: return "Forest";
    case World::Tropics: return "Tropics";
    case World::Semidesert: return "Semidesert";
    case World::Mountains: return "Mountains";
    case World::Swamp: return "Swamp";
    case World::Tundra: return "Tundra";
    case World::Beach: return "Beach";
    case World::Volcano: return "Volcano";
    default: return "Default";
  }
}

const char* BaseTypesFolderName(BaseTypes kind) {
  // The names are indexed by the numeric value of BaseTypes, so their order must follow the enum:
  // value 3 gives "CrabBase". There are 20 names, so kBaseTypesLast must not exceed 19, or the
  // check below would let an index run past the table.
  static constexpr const char* kNames[] = {
      "Default",        "BeeBase",          "LadybugBase",   "CrabBase",          "HermitCrabBase",
      "SpiderBase",     "ScorpionBase",     "TermiteBase",   "CamelSpiderBase",   "HornetBase",
      "FirebugBase",    "MantisBase",       "RhinobugBase",  "MooseFlySkull",     "CockroachNest",
      "BrownSpidersStump", "GoliathBeetleBase", "Ladybug2Base", "WeevilBase",     "LadybugBaseSnow"};
  const auto i = static_cast<int32_t>(kind);
  return i >= 0 && i <= kBaseTypesLast ? kNames[i] : "Default";
}

namespace {

template <class T>
bool ReadAsset(const fs::path& file, T& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("cannot open " + file.string() + ": " + why);
    return false;
  }
  // Parsing goes into a separate value, so out keeps its former content when the file is
  // malformed. GetEnvironmentTiles relies on this to return an empty set on failure.
  T read;
  if (!eng::json::Read(text, read, &why)) {
    eng::Log::Error(file.string() + ": " + why);
    return false;
  }
  out = std::move(read);
  return true;
}

// Entries of a folder in name order (the listing order the authoring tools see).
std::vector<fs::directory_entry> Listing(const fs::path& dir) {
  std::vector<fs::directory_entry> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e);
  // Directory iteration has no guaranteed order, so sorting makes the results repeatable. The
  // order is textual, not numeric: "10.json" comes before "2.json".
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return out;
}

std::optional<int> WholeNumber(const std::string& s) {
  int v = 0;
  const auto* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, v);
  // The whole string must be a number that fits an int: "12" gives 12, while "12a" stops before
  // the end and is refused, as are an empty string and an overflowing value.
  if (ec != std::errc{} || p != end || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

SettingsTilesData EnvironmentManager::GetEnvironmentTiles(World worldName, int variationIdx) const {
  const fs::path file = resourcesRoot / "BaseTiles" / "Settings" / WorldFolderName(worldName) /
                        (std::to_string(variationIdx) + ".json");
  SettingsTilesData out;
  ReadAsset(file, out);
  return out;
}

int EnvironmentManager::GetVariationByTile(const std::string& tile, World worldName) const {
  const fs::path dir = resourcesRoot / "BaseTiles" / "Settings" / WorldFolderName(worldName);
  for (const auto& e : Listing(dir)) {
    if (!e.is_regular_file()) continue;
    const fs::path name = e.path().filename();
    // A name such as "3.meta" has the stem "3" and would pass the number test below, so these
    // files are dropped by extension first.
    if (name.extension() == ".meta") continue;
    const std::optional<int> v = WholeNumber(name.stem().string());
    if (!v) continue;
    const SettingsTilesData set = GetEnvironmentTiles(worldName, *v);
    // The first match in text order wins, so a tile held by both variation 10 and variation 2
    // reports 10.
    if (std::find(set.tiles.begin(), set.tiles.end(), tile) != set.tiles.end()) return *v;
  }
  return -1;
}

std::vector<EnvironmentData> EnvironmentManager::GetEnvironmentDataArray(BaseTypes baseType, int variation,
                                                                         World worldName) const {
  std::vector<EnvironmentData> out;
  const fs::path dir = resourcesRoot / "BaseTiles" / WorldFolderName(worldName) / BaseTypesFolderName(baseType);
  for (const auto& e : Listing(dir)) {
    if (!e.is_directory()) continue;
    EnvironmentData d;
    // A palette folder without a readable data file is logged by ReadAsset and left out, and the
    // remaining folders are still searched.
    if (!ReadAsset(e.path() / "BasePaletteData.json", d.tilesData)) continue;
    if (d.tilesData.variation != variation) continue;
    std::error_code ec;
    const fs::path prefab = e.path() / "EnvironmentPrefab.json";
    // The prefab path is set only when the file exists, so an empty optional means the palette has
    // no decoration.
    if (fs::is_regular_file(prefab, ec)) d.prefab = prefab;
    out.push_back(std::move(d));
  }
  return out;
}

int EnvironmentManager::GetFilesCount(BaseTypes baseType, World worldName) const {
  const fs::path dir = resourcesRoot / "BaseTiles" / WorldFolderName(worldName) / BaseTypesFolderName(baseType);
  int n = 0;
  // Folders are counted without opening them, so the number covers all variations and also
  // palettes that GetEnvironmentDataArray would skip as unreadable.
  for (const auto& e : Listing(dir))
    if (e.is_directory()) ++n;
  return n;
}

// --- ObjectsReorder -------------------------------------------------------------------------------------------

namespace {
void DepthByHeight(eng::Transform* t) {
  const eng::Vector3 p = t->position();
  // An object at (2, 5, 0) moves to (2, 5, 5). The parent is placed before its children are
  // visited, so each child's own depth is written after its parent's.
  t->setPosition({p.x, p.y, p.y});
  for (eng::Transform* ch : t->children()) DepthByHeight(ch);
}
}  // namespace

void ObjectsReorder::Awake() { DepthByHeight(transform()); }

}  // namespace game
