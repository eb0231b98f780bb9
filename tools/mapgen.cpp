// mapgen: draws the map pictures of every level from a readable description
// and writes the map catalogue the game reads.
//
//   mapgen [--assets DIR] [--preview DIR]
//
// Reads DIR/maps/src/maps.src.json (DIR defaults to the source tree's
// assets folder) and writes, under DIR:
//   maps/<world>_<difficulty>_<pair>_stone.png and ..._solid_<k>.png
//   maps/maps.json           the catalogue: entrance rules, pictures, room sets
// (The sprite sets come from tools/dungeonart, which runs first.)
//
// --preview also writes each level's pictures together, eight times larger,
// into the given folder for a look.
//
// A description names each picture pair's shapes in grid cells, origin at the
// lower left as the game reads the pictures: rock for the stone picture, and
// hard soil, voids and places of gift and enemy rooms for the solid ones.
// Shapes are drawn in order, later over earlier; a pair's "solidBase" (its room
// places) is drawn over each of its "solids":
//   {"rect": [x, y, w, h]}            {"ellipse": [cx, cy, rx, ry]}
//   {"line": [[x, y], ...], "width": w}
//   {"veins": n, "length": [a, b], "width": w, "area": [x, y, w, h], "dir": "any" | "across" | "down"}
//   {"blobs": n, "radius": [a, b], "area": [x, y, w, h]}
//   {"speckle": n, "area": [x, y, w, h]}
//   {"layers": [y, ...], "thickness": t, "fill": f, "area": [x, y, w, h]}
//   {"clear": [x, y, w, h]}           back to plain soil (or, in the stone picture, no rock)
// Solid shapes say what they draw: "as": "hard" | "void" | "gift" | "enemy".
// Random shapes draw from the pair's "seed", so a description always gives the
// same pictures. The start colony's cells are kept free of rock and markers
// for every entrance the map allows, and every gift and enemy room place must
// be reachable from the colony by digging even when every random border stone
// falls: the tool refuses a description where one is not.
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Record.h"
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Utils/Assets.h"
#include "tools/common/ImageOut.h"
#include "tools/common/ToolFiles.h"

[[noreturn]] void tools::Die(const std::string& line) {
  std::fprintf(stderr, "mapgen: %s\n", line.c_str());
  std::exit(1);
}

namespace {

using tools::Die;
using tools::ReadText;
using tools::WriteText;

using nlohmann::json;

constexpr int kRock = 1;
enum Solid : int { soil = 0, hard = 1, hollow = 2, gift = 3, enemy = 4 };

struct Layer {
  int w = 0, h = 0;
  std::vector<int> v;
  Layer(int w_, int h_) : w(w_), h(h_), v(static_cast<std::size_t>(w_) * h_, 0) {}
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  int get(int x, int y) const { return in(x, y) ? v[static_cast<std::size_t>(y) * w + x] : -1; }
  void set(int x, int y, int value) {
    if (in(x, y)) v[static_cast<std::size_t>(y) * w + x] = value;
  }
};


struct Area {
  int x, y, w, h;
};

Area AreaOf(const json& shape, const Layer& l) {
  if (!shape.contains("area")) return {0, 0, l.w, l.h};
  const auto& a = shape["area"];
  return {a[0].get<int>(), a[1].get<int>(), a[2].get<int>(), a[3].get<int>()};
}

void Disc(Layer& l, double cx, double cy, double r, int value) {
  const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + 0.25) l.set(x, y, value);
}

void Segment(Layer& l, double ax, double ay, double bx, double by, int width, int value) {
  const double r = (width - 1) / 2.0;
  const double len = std::hypot(bx - ax, by - ay);
  const int steps = std::max(1, static_cast<int>(len * 4));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Disc(l, std::round(ax + (bx - ax) * t), std::round(ay + (by - ay) * t), r, value);
  }
}

void Ellipse(Layer& l, double cx, double cy, double rx, double ry, int value) {
  for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x)
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
      const double dx = (x - cx) / std::max(rx, 0.5), dy = (y - cy) / std::max(ry, 0.5);
      if (dx * dx + dy * dy <= 1.0) l.set(x, y, value);
    }
}

int ValueOf(const json& shape, bool stone) {
  if (shape.contains("clear")) return 0;
  if (stone) return kRock;
  const std::string as = shape.value("as", "");
  if (as == "hard") return hard;
  if (as == "void") return hollow;
  if (as == "gift") return gift;
  if (as == "enemy") return enemy;
  Die("a solid shape needs \"as\": hard, void, gift or enemy: " + shape.dump());
}

void Draw(Layer& l, const json& shape, bool stone, std::mt19937& rng) {
  const int value = ValueOf(shape, stone);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  if (shape.contains("rect") || shape.contains("clear")) {
    const auto& r = shape.contains("rect") ? shape["rect"] : shape["clear"];
    for (int x = r[0].get<int>(); x < r[0].get<int>() + r[2].get<int>(); ++x)
      for (int y = r[1].get<int>(); y < r[1].get<int>() + r[3].get<int>(); ++y) l.set(x, y, value);
  } else if (shape.contains("ellipse")) {
    const auto& e = shape["ellipse"];
    Ellipse(l, e[0].get<double>(), e[1].get<double>(), e[2].get<double>(), e[3].get<double>(), value);
  } else if (shape.contains("line")) {
    const auto& pts = shape["line"];
    const int width = shape.value("width", 1);
    for (std::size_t i = 1; i < pts.size(); ++i)
      Segment(l, pts[i - 1][0].get<double>(), pts[i - 1][1].get<double>(), pts[i][0].get<double>(),
              pts[i][1].get<double>(), width, value);
  } else if (shape.contains("veins")) {
    const Area a = AreaOf(shape, l);
    const int width = shape.value("width", 1);
    const std::string dir = shape.value("dir", "any");
    const auto& len = shape["length"];
    for (int n = 0; n < shape["veins"].get<int>(); ++n) {
      double x = uniform(a.x, a.x + a.w - 1), y = uniform(a.y, a.y + a.h - 1);
      double angle = dir == "across" ? (between(0, 1) ? 0.0 : M_PI) + uniform(-0.4, 0.4)
                     : dir == "down" ? -M_PI / 2 + uniform(-0.5, 0.5)
                                     : uniform(0, 2 * M_PI);
      const int steps = between(len[0].get<int>(), len[1].get<int>());
      for (int s = 0; s < steps; ++s) {
        const double nx = x + std::cos(angle), ny = y + std::sin(angle);
        Segment(l, x, y, nx, ny, width, value);
        x = std::clamp(nx, static_cast<double>(a.x), static_cast<double>(a.x + a.w - 1));
        y = std::clamp(ny, static_cast<double>(a.y), static_cast<double>(a.y + a.h - 1));
        angle += std::normal_distribution<double>(0, 0.35)(rng);
      }
    }
  } else if (shape.contains("blobs")) {
    const Area a = AreaOf(shape, l);
    const auto& r = shape["radius"];
    for (int n = 0; n < shape["blobs"].get<int>(); ++n)
      Ellipse(l, uniform(a.x, a.x + a.w - 1), uniform(a.y, a.y + a.h - 1), uniform(r[0], r[1]),
              uniform(r[0], r[1]), value);
  } else if (shape.contains("speckle")) {
    const Area a = AreaOf(shape, l);
    for (int n = 0; n < shape["speckle"].get<int>(); ++n)
      l.set(between(a.x, a.x + a.w - 1), between(a.y, a.y + a.h - 1), value);
  } else if (shape.contains("layers")) {
    const Area a = AreaOf(shape, l);
    const int thickness = shape.value("thickness", 1);
    const double fill = shape.value("fill", 0.7);
    for (const auto& row : shape["layers"]) {
      bool on = uniform(0, 1) < fill;
      for (int x = a.x; x < a.x + a.w; ++x) {
        // Runs of a few cells, filled for about `fill` of the row.
        if (uniform(0, 1) < 0.25) on = uniform(0, 1) < fill;
        if (!on) continue;
        const int wobble = between(0, 4) == 0 ? between(-1, 1) : 0;
        for (int t = 0; t < thickness; ++t) l.set(x, row.get<int>() + t + wobble, value);
      }
    }
  } else {
    Die("unknown shape " + shape.dump());
  }
}

std::string previewDir;

// Rock black over the solid picture's colours, eight pixels a cell.
void WritePreview(const std::string& path, const Layer& stone, const Layer& solid, const game::DungeonSettings& s) {
  constexpr int k = 8;
  const int w = stone.w * k, h = stone.h * k;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int cx = x / k, cy = stone.h - 1 - y / k;
      eng::Color c = eng::Color::white();
      const int v = solid.get(cx, cy);
      if (v == hard) c = s.colorSolid;
      if (v == hollow) c = s.colorVoid;
      if (v == gift) c = s.colorGidtRoom;
      if (v == enemy) c = s.colorEnemyRoom;
      if (stone.get(cx, cy) == kRock) c = v == gift || v == enemy ? c * 0.5f : eng::Color::black();
      if (x % k == 0 || y % k == 0) c = c * 0.85f;
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = imageout::Byte(c.r);
      p[1] = imageout::Byte(c.g);
      p[2] = imageout::Byte(c.b);
      p[3] = 255;
    }
  if (!imageout::WritePng(path, w, h, rgba)) Die("cannot write " + path);
}

void WritePng(const std::string& path, const Layer& l, bool stone, const game::DungeonSettings& s) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(l.w) * l.h * 4);
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      eng::Color c = eng::Color::white();
      const int v = l.get(x, y);
      if (stone) {
        if (v == kRock) c = eng::Color::black();
      } else {
        if (v == hard) c = s.colorSolid;
        if (v == hollow) c = s.colorVoid;
        if (v == gift) c = s.colorGidtRoom;
        if (v == enemy) c = s.colorEnemyRoom;
      }
      // The file holds its top row first.
      unsigned char* p = &rgba[(static_cast<std::size_t>(l.h - 1 - y) * l.w + x) * 4];
      p[0] = imageout::Byte(c.r);
      p[1] = imageout::Byte(c.g);
      p[2] = imageout::Byte(c.b);
      p[3] = imageout::Byte(c.a);
    }
  if (!imageout::WritePng(path, l.w, l.h, rgba)) Die("cannot write " + path);
}

// The rings a random border stone may fall on.
int StoneRings(const game::DungeonSettings& s) {
  int rings = 0;
  for (std::size_t k = 0; k < s.probability.size(); ++k)
    if (s.probability[k] > 0) rings = static_cast<int>(k) + 1;
  return rings;
}

// Keeps every start colony the entrance rules allow clear, then checks that
// every room place can be dug to from each of them.
void Settle(const std::string& name, Layer& stone, std::vector<Layer>& solids, const game::MapData& rules,
            bool tutorial, const game::DungeonSettings& s) {
  // A room place is soil to dig into, never rock.
  for (const Layer& l : solids)
    for (int x = 0; x < stone.w; ++x)
      for (int y = 0; y < stone.h; ++y)
        if (l.get(x, y) == gift || l.get(x, y) == enemy) stone.set(x, y, 0);
  const auto colonies = game::PossibleColonies(rules, stone.w, stone.h, tutorial);
  for (const auto& f : colonies) {
    auto px = [&](int x) { return f.inversionGenerateMap ? x : stone.w - 1 - x; };
    for (auto c : f.open) {
      stone.set(px(c.x), c.y, 0);
      for (Layer& l : solids) l.set(px(c.x), c.y, soil);
    }
    for (auto c : f.ring)
      for (Layer& l : solids) l.set(px(c.x), c.y, soil);
  }
  const int rings = StoneRings(s);
  auto band = [&](int x, int y) { return x < rings || y < rings || x >= stone.w - rings || y >= stone.h - rings; };
  for (const auto& f : colonies) {
    auto px = [&](int x) { return f.inversionGenerateMap ? x : stone.w - 1 - x; };
    // A room place walled in by rock gets a crack through the least rock
    // between it and the colony, as a vein would leave one.
    for (int round = 0;; ++round) {
      Layer seen(stone.w, stone.h);
      std::deque<std::pair<int, int>> queue;
      for (auto c : f.open) {
        seen.set(px(c.x), c.y, 1);
        queue.push_back({px(c.x), c.y});
      }
      while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (!stone.in(nx, ny) || seen.get(nx, ny) || stone.get(nx, ny) != 0 || band(nx, ny)) continue;
          seen.set(nx, ny, 1);
          queue.push_back({nx, ny});
        }
      }
      int tx = -1, ty = -1;
      for (const Layer& l : solids)
        for (int x = 0; x < stone.w && tx < 0; ++x)
          for (int y = 0; y < stone.h; ++y)
            if ((l.get(x, y) == gift || l.get(x, y) == enemy) && !seen.get(x, y)) {
              tx = x;
              ty = y;
              break;
            }
      if (tx < 0) break;
      if (band(tx, ty) || round > 200)
        Die(name + ": the room place at pixel (" + std::to_string(tx) + ", " + std::to_string(ty) +
            ") lies where random border stones may fall; keep room places " + std::to_string(rings) +
            " cells off the edges");
      // 0-1 search: rock costs one, dug or soil nothing.
      Layer cost(stone.w, stone.h);
      std::fill(cost.v.begin(), cost.v.end(), 1 << 30);
      Layer from(stone.w, stone.h);
      std::deque<std::pair<int, int>> dq;
      for (int x = 0; x < stone.w; ++x)
        for (int y = 0; y < stone.h; ++y)
          if (seen.get(x, y)) {
            cost.set(x, y, 0);
            dq.push_back({x, y});
          }
      while (!dq.empty()) {
        auto [x, y] = dq.front();
        dq.pop_front();
        for (int dir = 0; dir < 4; ++dir) {
          const int dx = dir == 0 ? 1 : dir == 1 ? -1 : 0, dy = dir == 2 ? 1 : dir == 3 ? -1 : 0;
          const int nx = x + dx, ny = y + dy;
          if (!stone.in(nx, ny) || band(nx, ny)) continue;
          const int step = stone.get(nx, ny) != 0 ? 1 : 0;
          if (cost.get(x, y) + step >= cost.get(nx, ny)) continue;
          cost.set(nx, ny, cost.get(x, y) + step);
          from.set(nx, ny, dir);
          if (step) dq.push_back({nx, ny}); else dq.push_front({nx, ny});
        }
      }
      int x = tx, y = ty;
      while (!seen.get(x, y)) {
        stone.set(x, y, 0);
        const int dir = from.get(x, y);
        x -= dir == 0 ? 1 : dir == 1 ? -1 : 0;
        y -= dir == 2 ? 1 : dir == 3 ? -1 : 0;
      }
    }
  }
}

game::MapData RulesOf(const json& world) {
  game::MapData d;
  d.name = world["name"].get<std::string>();
  const json e = world.value("entrance", json::object());
  d.deleteEnterTop = e.value("deleteEnterTop", false);
  d.deleteEnterLeft = e.value("deleteEnterLeft", false);
  d.deleteEnterRight = e.value("deleteEnterRight", false);
  d.enterUp = e.value("enterUp", false);
  d.enterMiddle = e.value("enterMiddle", false);
  return d;
}

template <class T>
T FromJson(const json& j, const std::string& what) {
  T out;
  std::string error;
  eng::json::Json ordered = eng::json::Json::parse(j.dump());
  if (!eng::json::FromJson(ordered, out, &error)) Die(what + ": " + error);
  return out;
}

game::DifficaltyData BuildDifficulty(const json& world, const std::string& diff, const game::MapData& rules,
                                     bool tutorial, const std::string& mapsDir, const game::DungeonSettings& s) {
  game::DifficaltyData dd;
  const json& d = world[diff];
  const int w = world["size"][0].get<int>(), h = world["size"][1].get<int>();
  const std::string file = world["file"].get<std::string>();
  int pairIndex = 0;
  for (const json& pair : d["pairs"]) {
    std::mt19937 rng(pair.value("seed", 1u));
    Layer stone(w, h);
    for (const json& shape : pair.value("stone", json::array())) Draw(stone, shape, true, rng);
    std::vector<Layer> solids;
    for (const json& own : pair["solids"]) {
      Layer l(w, h);
      // The room places go over the picture's own shapes, so they stay whole.
      for (const json& shape : own) Draw(l, shape, false, rng);
      for (const json& shape : pair.value("solidBase", json::array())) Draw(l, shape, false, rng);
      solids.push_back(std::move(l));
    }
    const std::string base = file + "_" + diff + "_" + std::to_string(pairIndex);
    Settle(base, stone, solids, rules, tutorial, s);
    game::MapDataBitMask mask;
    mask.mapStone = base + "_stone.png";
    WritePng(mapsDir + mask.mapStone, stone, true, s);
    for (std::size_t k = 0; k < solids.size(); ++k) {
      mask.mapSolid.push_back(base + "_solid_" + std::to_string(k) + ".png");
      WritePng(mapsDir + mask.mapSolid.back(), solids[k], false, s);
      if (!previewDir.empty())
        WritePreview(previewDir + "/" + base + "_" + std::to_string(k) + ".png", stone, solids[k], s);
    }
    dd.maps.push_back(mask);
    ++pairIndex;
  }
  dd.roomOption = FromJson<std::vector<game::RoomList>>(d.value("roomOption", json::array()), file + " roomOption");
  dd.roomEnemyOption =
      FromJson<std::vector<game::RoomList>>(d.value("roomEnemyOption", json::array()), file + " roomEnemyOption");
  return dd;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = game::AssetsFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc)
      assets = argv[++i];
    else if (a == "--preview" && i + 1 < argc)
      previewDir = argv[++i];
    else {
      std::fprintf(stderr, "usage: mapgen [--assets DIR] [--preview DIR]\n");
      return 2;
    }
  }
  if (!previewDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(previewDir, ec);
    if (ec) Die("cannot make the preview folder " + previewDir + ": " + ec.message());
  }
  game::DungeonSettings settings;
  {
    std::string error;
    const std::string file = assets + "/" + game::DungeonFiles::settings;
    if (!eng::json::Read(ReadText(file), settings, &error)) Die(file + ": " + error);
    if (!game::ValidateSettings(settings, file, error)) Die(error);
  }
  const std::string srcFile = assets + "/maps/src/maps.src.json";
  const json src = json::parse(ReadText(srcFile), nullptr, false);
  if (src.is_discarded()) Die(srcFile + ": not valid JSON");
  const std::string mapsDir = assets + "/" + game::DungeonFiles::pictures;

  game::MapCatalogue catalogue;
  std::vector<game::MapData> rulesOf;
  for (const json& world : src["worlds"]) rulesOf.push_back(RulesOf(world));
  int index = 0;
  for (const json& world : src["worlds"]) {
    game::MapData data = RulesOf(world);
    const bool tutorial = index == 0;
    data.mapsNormal = BuildDifficulty(world, "normal", data, tutorial, mapsDir, settings);
    data.mapsHard = BuildDifficulty(world, "hard", data, tutorial, mapsDir, settings);
    catalogue.mapDatas.push_back(data);
    ++index;
  }
  {
    const json& world = src["endless"];
    game::MapData data = RulesOf(world);
    if (settings.mapDataIndex < 0 || settings.mapDataIndex >= static_cast<int>(rulesOf.size()))
      Die("mapDataIndex names no world");
    // An endless level takes its entrance from the map the generator holds.
    const game::MapData& rules = rulesOf[static_cast<std::size_t>(settings.mapDataIndex)];
    data.mapsNormal = BuildDifficulty(world, "normal", rules, false, mapsDir, settings);
    catalogue.endlessModData = data;
  }
  WriteText(mapsDir + "maps.json", eng::json::Write(catalogue));

  // Everything written must read back as the game reads it.
  game::DungeonAssets check;
  std::string error;
  if (!check.Load(assets, error)) Die("the written assets do not load: " + error);
  std::printf("mapgen: %zu maps and the endless map written to %s\n", catalogue.mapDatas.size(), mapsDir.c_str());
  return 0;
}
