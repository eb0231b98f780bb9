// dungeonart: draws the placeholder art of the underground and writes the
// sprite sets the wall tiling reads.
//
//   dungeonart [--assets DIR]
//
// Reads DIR/dungeon/src/art.src.json (the biomes' colours and dirt colours,
// the room kinds' colours) and writes under DIR:
//   sprites/dungeon/<biome>.png   one atlas per biome: soil, hard soil and rock
//                                 faces, their 52 edge facets, 9 wall faces,
//                                 floors, heaps and the entrance pieces
//   sprites/dungeon/rooms.png     the lights, walls and substrate of every room kind
//   dungeon/atlas.json            where each sprite lies in its atlas
//   dungeon/sprites.json          the biome and room sprite sets by name
//
// Tiles are 64 x 56 pixels, one grid cell at 200 pixels a unit. A facet is its
// material with the open sides cut away (transparent, so the wall face or
// floor beneath shows), and its name says which neighbours are open:
// "dungeon/forest/soil_facet_22_RU" is the facet of a soil cell with the right
// and upper neighbours open. Real art replaces an atlas file or a sprite.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Record.h"
#include "game/Dungeon/DungeonArt.h"
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Utils/Assets.h"
#include "tools/common/ImageOut.h"
#include "tools/common/ToolFiles.h"

[[noreturn]] void tools::Die(const std::string& line) {
  std::fprintf(stderr, "dungeonart: %s\n", line.c_str());
  std::exit(1);
}

namespace {

using tools::Die;
using tools::ReadText;
using tools::WriteText;

using nlohmann::json;
using game::SpriteNames;

constexpr int kW = game::DungeonAtlas::kTileWidth, kH = game::DungeonAtlas::kTileHeight;


struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Shade(Rgba c, float k) { return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f), c.a}; }

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}
float Noise(uint32_t seed, int x, int y) {
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.f;
}

// One tile, x to the right and y downward (the file's order).
struct Tile {
  std::vector<Rgba> px = std::vector<Rgba>(kW * kH);
  Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * kW + x]; }
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH; }
  template <class F>
  void each(F&& f) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) f(x, y, at(x, y));
  }
};

Rgba ColorOf(const json& j) {
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() > 3 ? j.at(3).get<float>() : 1.f};
}

// A material face: its colour with grain and a few pebbles.
Tile Material(Rgba base, uint32_t seed, float grain, int pebbles) {
  Tile t;
  t.each([&](int x, int y, Rgba& p) {
    p = Shade(base, 1 + (Noise(seed, x / 2, y / 2) - 0.5f) * grain);
    p.a = 1;
  });
  for (int i = 0; i < pebbles; ++i) {
    const float cx = 6 + Noise(seed, i, 91) * (kW - 12), cy = 6 + Noise(seed, i, 92) * (kH - 12);
    const float r = 1.5f + Noise(seed, i, 93) * 2.5f;
    t.each([&](int x, int y, Rgba& p) {
      const float d = std::hypot(x - cx, y - cy);
      if (d <= r) p = Shade(base, d < r - 1 ? 1.25f : 0.7f);
    });
  }
  return t;
}

struct Open {
  bool R, L, U, D, UR, DR, UL, DL;
};

// The representative neighbours of each facet index: the fewest open cells
// the rule table answers with it.
std::vector<Open> FacetShapes() {
  std::vector<Open> shape(52);
  std::vector<int> best(52, 99);
  for (int bits = 0; bits < 256; ++bits) {
    game::NeighbourFlags f;
    f.lineRight = bits & 1;
    f.lineLeft = bits & 2;
    f.lineUp = bits & 4;
    f.lineDuwn = bits & 8;
    f.diagonalUpRight = bits & 16;
    f.diagonalDownRight = bits & 32;
    f.diagonalUpLeft = bits & 64;
    f.diagonalDownLeft = bits & 128;
    const int n = game::DungeonFacets::FacetIndex(f);
    if (n < 0 || n >= 52) continue;
    const int count = __builtin_popcount(static_cast<unsigned>(bits));
    if (count < best[static_cast<std::size_t>(n)]) {
      best[static_cast<std::size_t>(n)] = count;
      shape[static_cast<std::size_t>(n)] = {f.lineRight,        f.lineLeft,          f.lineUp,         f.lineDuwn,
                                            f.diagonalUpRight, f.diagonalDownRight, f.diagonalUpLeft, f.diagonalDownLeft};
    }
  }
  return shape;
}

std::string ShapeName(const Open& o) {
  std::string s;
  for (auto [on, n] : {std::pair{o.R, "R"}, {o.L, "L"}, {o.U, "U"}, {o.D, "D"}, {o.UR, "UR"}, {o.DR, "DR"},
                       {o.UL, "UL"}, {o.DL, "DL"}})
    if (on) s += s.empty() ? n : std::string("_") + n;
  return s.empty() ? "closed" : s;
}

// The material with the open sides cut away and a rim left along the cut.
Tile Facet(const Tile& material, const Open& o, Rgba rim) {
  Tile t = material;
  constexpr float band = 11, corner = 12;
  auto carved = [&](float x, float y) {
    const float right = kW - 1 - x, bottom = kH - 1 - y;  // distances to the edges
    if (o.R && right < band) return 0.f + right;
    if (o.L && x < band) return 0.f + x;
    if (o.U && y < band) return 0.f + y;
    if (o.D && bottom < band) return 0.f + bottom;
    auto cornerCut = [&](bool open, float dx, float dy) { return open && std::hypot(dx, dy) < corner; };
    if (cornerCut(o.UR, right, y) || cornerCut(o.DR, right, bottom) || cornerCut(o.UL, x, y) ||
        cornerCut(o.DL, x, bottom))
      return 0.f;
    return -1.f;
  };
  t.each([&](int x, int y, Rgba& p) {
    if (carved(static_cast<float>(x), static_cast<float>(y)) >= 0) {
      p.a = 0;
      return;
    }
    // A rim where the material meets a cut.
    bool nearCut = false;
    for (int d = 1; d <= 3 && !nearCut; ++d)
      for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
        if (t.in(x + dx, y + dy) && carved(static_cast<float>(x + dx), static_cast<float>(y + dy)) >= 0) nearCut = true;
    if (nearCut) p = rim;
  });
  return t;
}

// The wall face above a tunnel, seen through the cut of the cell's facet:
// a shaded band along the bottom, reaching a side where the tunnel goes on.
Tile WallFace(Rgba wall, bool reachLeft, bool reachRight, bool sideLeft, bool sideRight) {
  Tile t;
  const int top = kH - 16;
  t.each([&](int x, int y, Rgba& p) {
    const bool band = y >= top && x >= (reachLeft ? 0 : 9) && x < kW - (reachRight ? 0 : 9);
    const bool left = sideLeft && x < 14;
    const bool right = sideRight && x >= kW - 14;
    if (!band && !left && !right) return;
    const float depth = band ? static_cast<float>(y - top) / 16 : 0.5f;
    p = Shade(wall, 1.15f - 0.5f * depth);
    p.a = 1;
  });
  return t;
}

Tile Floor(Rgba floor, uint32_t seed) {
  Tile t = Material(floor, seed, 0.12f, 0);
  for (int i = 0; i < 10; ++i) {
    const int cx = 3 + static_cast<int>(Noise(seed, i, 5) * (kW - 6)), cy = 3 + static_cast<int>(Noise(seed, i, 6) * (kH - 6));
    t.at(cx, cy) = Shade(floor, 0.75f);
  }
  return t;
}

Tile Heap(Rgba soil, bool big) {
  Tile t;
  const float rx = big ? 26 : 16, ry = big ? 18 : 11;
  t.each([&](int x, int y, Rgba& p) {
    const float dx = (x - kW / 2.f) / rx, dy = (y - (kH - 4.f)) / ry;
    if (dx * dx + dy * dy <= 1 && y <= kH - 4) p = Shade(soil, 0.85f + 0.4f * (1 - (y - (kH - 4 - ry)) / ry) * 0.5f);
  });
  return t;
}

// The entrance pieces: a frame of packed earth and twigs around the shaft.
Tile EnterPiece(int i, Rgba wood, bool lit) {
  Tile t;
  const Rgba c = lit ? Mix(wood, {1, 0.85f, 0.45f, 1}, 0.35f) : wood;
  t.each([&](int x, int y, Rgba& p) {
    bool on = false;
    switch (i) {
      case 0: on = x >= kW - 20 || y < 14; break;  // upper left: post and lintel
      case 1: on = y < 14; break;                  // the lintel over the shaft
      case 2: on = x < 20 || y < 14; break;        // upper right
      case 3: on = x >= kW - 20; break;            // lower left post
      case 4: on = false; break;                   // the shaft itself
      case 5: on = x < 20; break;                  // lower right post
    }
    if (on) {
      p = Shade(c, 0.9f + 0.2f * Noise(7, x / 3, y));
      p.a = 1;
    }
  });
  return t;
}

Tile Backing(int i) {
  Tile t;
  t.each([&](int x, int y, Rgba& p) {
    const float glow = i == 0 ? static_cast<float>(y) / kH : 1.f;
    p = {0.06f + 0.05f * glow, 0.04f + 0.03f * glow, 0.03f, 1};
    (void)x;
  });
  return t;
}

// --- the rooms' pieces (transparent tiles laid over a neighbour) ---------------------

Tile Glow(Rgba c, float (*shape)(float x, float y)) {
  Tile t;
  t.each([&](int x, int y, Rgba& p) {
    const float k = std::clamp(shape(static_cast<float>(x) / (kW - 1), static_cast<float>(y) / (kH - 1)), 0.f, 1.f);
    if (k > 0) p = {c.r, c.g, c.b, 0.55f * k};
  });
  return t;
}

std::vector<Tile> RoomTiles(Rgba c) {
  std::vector<Tile> out;
  // externalIllumination: the room is to the right, left, above, below.
  out.push_back(Glow(c, [](float x, float) { return (x - 0.65f) / 0.35f; }));
  out.push_back(Glow(c, [](float x, float) { return (0.35f - x) / 0.35f; }));
  out.push_back(Glow(c, [](float, float y) { return (0.35f - y) / 0.35f; }));
  out.push_back(Glow(c, [](float, float y) { return (y - 0.65f) / 0.35f; }));
  // Corners: lower right, upper right, upper left, lower left.
  out.push_back(Glow(c, [](float x, float y) { return 1 - std::hypot(1 - x, 1 - y) / 0.45f; }));
  out.push_back(Glow(c, [](float x, float y) { return 1 - std::hypot(1 - x, y) / 0.45f; }));
  out.push_back(Glow(c, [](float x, float y) { return 1 - std::hypot(x, y) / 0.45f; }));
  out.push_back(Glow(c, [](float x, float y) { return 1 - std::hypot(x, 1 - y) / 0.45f; }));
  // Inner corners: upper right, upper left, lower left, lower right.
  out.push_back(Glow(c, [](float x, float y) { return std::max((x - 0.65f) / 0.35f, (0.35f - y) / 0.35f); }));
  out.push_back(Glow(c, [](float x, float y) { return std::max((0.35f - x) / 0.35f, (0.35f - y) / 0.35f); }));
  out.push_back(Glow(c, [](float x, float y) { return std::max((0.35f - x) / 0.35f, (y - 0.65f) / 0.35f); }));
  out.push_back(Glow(c, [](float x, float y) { return std::max((x - 0.65f) / 0.35f, (y - 0.65f) / 0.35f); }));
  // Thin corners (the tunnel runs below): lower right, lower left.
  out.push_back(Glow(c, [](float x, float y) { return 1 - std::hypot(1 - x, 1 - y) / 0.25f; }));
  out.push_back(Glow(c, [](float x, float y) { return 1 - std::hypot(x, 1 - y) / 0.25f; }));
  // Walls above the room: both, neither, only down-right, only down-left open.
  out.push_back(WallFace(c, true, true, false, false));
  out.push_back(WallFace(c, false, false, false, false));
  out.push_back(WallFace(c, false, true, false, false));
  out.push_back(WallFace(c, true, false, false, false));
  // Wall corners: right, left.
  out.push_back(WallFace(c, false, false, false, true));
  out.push_back(WallFace(c, false, false, true, false));
  // Substrate: the room to the left, right, above, below.
  auto band = [&](auto inside) {
    Tile t;
    t.each([&](int x, int y, Rgba& p) {
      if (inside(x, y)) p = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 0.8f};
    });
    return t;
  };
  out.push_back(band([](int x, int) { return x < 8; }));
  out.push_back(band([](int x, int) { return x >= kW - 8; }));
  out.push_back(band([](int, int y) { return y < 7; }));
  out.push_back(band([](int, int y) { return y >= kH - 7; }));
  // Substrate corners: upper left, lower left, upper right, lower right.
  out.push_back(band([](int x, int y) { return std::hypot(x, y) < 10; }));
  out.push_back(band([](int x, int y) { return std::hypot(x, kH - 1 - y) < 10; }));
  out.push_back(band([](int x, int y) { return std::hypot(kW - 1 - x, y) < 10; }));
  out.push_back(band([](int x, int y) { return std::hypot(kW - 1 - x, kH - 1 - y) < 10; }));
  // Construction heaps: small, big.
  out.push_back(Heap(Shade(c, 0.7f), false));
  out.push_back(Heap(Shade(c, 0.7f), true));
  return out;
}

// --- atlases ----------------------------------------------------------------------

struct Atlas {
  std::string texture;
  std::vector<std::string> names;
  std::vector<Tile> tiles;
  void Add(const std::string& name, Tile t) {
    names.push_back(name);
    tiles.push_back(std::move(t));
  }
};

void WriteAtlas(const std::string& assets, const Atlas& a, game::AtlasDB& db) {
  const int columns = 16;
  const int rows = (static_cast<int>(a.tiles.size()) + columns - 1) / columns;
  const int w = columns * kW, h = rows * kH;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  for (std::size_t i = 0; i < a.tiles.size(); ++i) {
    const int ox = static_cast<int>(i) % columns * kW, oy = static_cast<int>(i) / columns * kH;
    Tile t = a.tiles[i];
    t.each([&](int x, int y, Rgba& p) {
      unsigned char* d = &rgba[(static_cast<std::size_t>(oy + y) * w + ox + x) * 4];
      d[0] = imageout::Byte(p.r);
      d[1] = imageout::Byte(p.g);
      d[2] = imageout::Byte(p.b);
      d[3] = imageout::Byte(p.a);
    });
  }
  const std::string path = assets + "/sprites/" + a.texture + ".png";
  if (!imageout::WritePng(path, w, h, rgba)) Die("cannot write " + path);
  game::AtlasTexture tex;
  tex.texture = a.texture;
  tex.columns = columns;
  tex.rows = rows;
  tex.sprites = a.names;
  db.atlases.push_back(tex);
}

SpriteNames Add(Atlas& a, const std::vector<std::string>& names, std::vector<Tile> tiles) {
  for (std::size_t i = 0; i < names.size(); ++i) a.Add(names[i], std::move(tiles[i]));
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = game::AssetsFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc)
      assets = argv[++i];
    else {
      std::fprintf(stderr, "usage: dungeonart [--assets DIR]\n");
      return 2;
    }
  }
  const std::string srcFile = assets + "/dungeon/src/art.src.json";
  const json src = json::parse(ReadText(srcFile), nullptr, false);
  if (src.is_discarded()) Die(srcFile + ": not valid JSON");
  std::filesystem::create_directories(assets + "/sprites/dungeon");

  const std::vector<Open> shapes = FacetShapes();
  game::DungeonSprites sprites;
  game::AtlasDB db;
  for (const json& b : src.at("biomes")) {
    const std::string biome = b.at("name").get<std::string>();
    const std::string p = "dungeon/" + biome + "/";
    const Rgba soil = ColorOf(b.at("soil")), hard = ColorOf(b.at("hard")), rock = ColorOf(b.at("rock")),
               floor = ColorOf(b.at("floor")), wall = ColorOf(b.at("wall")), wood = ColorOf(b.at("entrance"));
    Atlas atlas{"dungeon/" + biome, {}, {}};
    game::spriteData s;
    auto faces = [&](const std::string& kind, Rgba c, float grain, int pebbles) {
      SpriteNames names;
      for (int i = 0; i < 5; ++i) {
        names.push_back(p + kind + "_" + std::to_string(i));
        atlas.Add(names.back(), Material(c, Hash(names.back()), grain, pebbles));
      }
      return names;
    };
    s.randSprite = faces("soil", soil, 0.25f, 5);
    s.randSpriteHard = faces("hard", hard, 0.35f, 9);
    s.rockSprite = p + "rock";
    atlas.Add(s.rockSprite, Material(rock, Hash(s.rockSprite), 0.3f, 3));
    auto facets = [&](const std::string& kind, Rgba c, float grain, int pebbles) {
      SpriteNames names;
      const Tile base = Material(c, Hash(p + kind), grain, pebbles);
      for (int n = 0; n < 52; ++n) {
        char num[8];
        std::snprintf(num, sizeof num, "%02d", n);
        names.push_back(p + kind + "_facet_" + num + "_" + ShapeName(shapes[static_cast<std::size_t>(n)]));
        atlas.Add(names.back(), Facet(base, shapes[static_cast<std::size_t>(n)], Shade(c, 0.55f)));
      }
      return names;
    };
    s.facets = facets("soil", soil, 0.25f, 5);
    s.facetsHard = facets("hard", hard, 0.35f, 9);
    s.facetsRock = facets("rock", rock, 0.3f, 3);
    auto walls = [&](const std::string& kind, Rgba c) {
      // Index: 0 tunnel left, right and both below; 1 right and both below; 2
      // left and both below; 3 below only; 4 down-left too; 5 down-right too;
      // 6 right and down-right; 7 left and down-left; 8 both below.
      static const char* what[9] = {"open_LR", "open_R", "open_L", "narrow", "reach_L", "reach_R", "side_R", "side_L", "wide"};
      const bool reachL[9] = {true, true, true, false, true, false, false, true, true};
      const bool reachR[9] = {true, true, true, false, false, true, true, false, true};
      const bool sideL[9] = {true, false, true, false, false, false, false, true, false};
      const bool sideR[9] = {true, true, false, false, false, false, true, false, false};
      SpriteNames names;
      for (int k = 0; k < 9; ++k) {
        names.push_back(p + kind + "_wall_" + std::to_string(k) + "_" + what[k]);
        atlas.Add(names.back(), WallFace(c, reachL[k], reachR[k], sideL[k], sideR[k]));
      }
      return names;
    };
    s.cornerWalls = walls("soil", wall);
    s.cornerWallsHard = walls("hard", Mix(wall, hard, 0.5f));
    s.cornerWallsRock = walls("rock", Mix(wall, rock, 0.6f));
    for (int i = 0; i < 3; ++i) {
      s.floor.push_back(p + "tunnel_floor_" + std::to_string(i));
      atlas.Add(s.floor.back(), Floor(floor, Hash(s.floor.back())));
    }
    s.DreapHeap = {p + "fill_heap_small", p + "fill_heap_big"};
    atlas.Add(s.DreapHeap[0], Heap(soil, false));
    atlas.Add(s.DreapHeap[1], Heap(soil, true));
    static const char* pieces[6] = {"upper_left", "top", "upper_right", "lower_left", "shaft", "lower_right"};
    for (int i = 0; i < 6; ++i) {
      s.enterSprite.push_back(p + "enter_" + std::to_string(i) + "_" + pieces[i]);
      atlas.Add(s.enterSprite.back(), EnterPiece(i, wood, false));
    }
    for (int i = 0; i < 6; ++i) {
      s.enterSpriteBacklight.push_back(p + "enter_lit_" + std::to_string(i) + "_" + pieces[i]);
      atlas.Add(s.enterSpriteBacklight.back(), EnterPiece(i, wood, true));
    }
    for (int i = 0; i < 2; ++i) {
      s.enterSpriteBacking.push_back(p + "enter_backing_" + std::to_string(i) + (i ? "_lower" : "_upper"));
      atlas.Add(s.enterSpriteBacking.back(), Backing(i));
    }
    WriteAtlas(assets, atlas, db);
    sprites.spriteDatas.push_back(s);
    game::DirtGradient dirt;
    for (const json& c : b.at("dirt")) {
      const Rgba r = ColorOf(c);
      dirt.colors.push_back({r.r, r.g, r.b, r.a});
    }
    sprites.dirtGradients.push_back(dirt);
  }

  Atlas rooms{"dungeon/rooms", {}, {}};
  auto roomSet = [&](const std::string& kind) {
    const std::string p = "dungeon/room/" + kind + "/";
    std::vector<Tile> t = RoomTiles(ColorOf(src.at("rooms").at(kind)));
    auto take = [&](std::size_t from, std::vector<std::string> names) {
      std::vector<Tile> part(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(from + names.size()));
      for (auto& n : names) n = p + n;
      return Add(rooms, names, std::move(part));
    };
    game::RoomSpriteData r;
    r.externalIllumination = take(0, {"light_side_0_room_R", "light_side_1_room_L", "light_side_2_room_U", "light_side_3_room_D"});
    r.externalIlluminationCorner = take(4, {"light_corner_0_DR", "light_corner_1_UR", "light_corner_2_UL", "light_corner_3_DL"});
    r.externalIlluminationInnerCorner = take(8, {"light_inner_0_RU", "light_inner_1_UL", "light_inner_2_LD", "light_inner_3_DR"});
    r.externalIlluminationThinCorner = take(12, {"light_thin_0_DR", "light_thin_1_DL"});
    r.wall = take(14, {"wall_0_wide", "wall_1_narrow", "wall_2_reach_R", "wall_3_reach_L"});
    r.wallCorner = take(18, {"wall_corner_0_R", "wall_corner_1_L"});
    r.ubstrate = take(20, {"substrate_0_room_L", "substrate_1_room_R", "substrate_2_room_U", "substrate_3_room_D"});
    r.ubstrateCorner = take(24, {"substrate_corner_0_UL", "substrate_corner_1_DL", "substrate_corner_2_UR", "substrate_corner_3_DR"});
    r.dripHeap = take(28, {"heap_small", "heap_big"});
    return r;
  };
  sprites.queenRoomFoodEggsSprites = roomSet("queenRoomFoodEggs");
  sprites.queenRoomEggsSprites = roomSet("queenRoomEggs");
  sprites.stockFoodSprites = roomSet("stockFood");
  sprites.stockScalesSprites = roomSet("stockScales");
  sprites.barracksSprites = roomSet("barracks");
  sprites.tankBarrackSprites = roomSet("tankBarrack");
  sprites.workshopSprites = roomSet("workshop");
  WriteAtlas(assets, rooms, db);

  std::string error;
  if (!game::ValidateSprites(sprites, "the drawn sprite sets", error)) Die(error);
  WriteText(assets + "/" + game::DungeonFiles::sprites, eng::json::Write(sprites));
  WriteText(assets + "/" + game::DungeonFiles::atlas, eng::json::Write(db));
  std::printf("dungeonart: %zu atlases written to %s/sprites/dungeon\n", db.atlases.size(), assets.c_str());
  return 0;
}
