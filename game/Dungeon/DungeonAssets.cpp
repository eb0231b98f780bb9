/*
 * Loads the underground's settings, sprite sets and maps into a scratch object, checks them, and
 * moves the result into place once everything has passed. The order matters: map checks look up
 * room names in the settings and read pixels, so settings are validated first and pictures loaded
 * before the maps are checked. The start colony is tested by listing each layout the entrance
 * rules permit and comparing its cells with the grid bounds and the stone picture. ApplyTo then
 * copies the data onto the generator and the tiling without checking it again.
 */
#include "game/Dungeon/DungeonAssets.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/services/AtomicFile.h"
#include "game/Dungeon/CellLook.h"
#include "game/Dungeon/DungeonGenerator.h"

namespace game {

namespace {

// Returns false so that a check can set its message and leave in one statement. Checks are chained
// with || and stop at the first failure, which keeps that first message from being overwritten.
bool Fail(std::string& error, const std::string& line) {
  error = line;
  return false;
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  std::string why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kAssetTable, &why))
    return Fail(error, path + ": cannot read the file: " + why);
  return true;
}

// An error from ReadFile already carries the path and is passed on unchanged; a parse error gets
// the path added here.
template <class T>
bool ReadRecord(const std::string& path, T& out, std::string& error) {
  std::string text, why;
  if (!ReadFile(path, text, error)) return false;
  if (!eng::json::Read(text, out, &why)) return Fail(error, path + ": " + why);
  return true;
}

std::string ColorText(eng::Color c) {
  std::ostringstream s;
  s << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  return s.str();
}

// A marker colour must be one a picture can hold exactly: every channel a
// whole number of 255ths, or no pixel would ever equal it.
bool ExactInPicture(eng::Color c) {
  for (float v : {c.r, c.g, c.b, c.a}) {
    if (v < 0 || v > 1) return false;
    // 0.2 scales to 51 and passes, 0.5 scales to 127.5 and is refused. The small tolerance absorbs
    // float rounding in values such as 0.2 that have no exact binary form.
    const float scaled = v * 255.0f;
    if (std::fabs(scaled - std::round(scaled)) > 1e-3f) return false;
  }
  return true;
}

std::string At(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

}  // namespace

// --- settings ----------------------------------------------------------------------

bool ValidateSettings(const DungeonSettings& s, const std::string& file, std::string& error) {
  if (s.widthStoneLayer < 0) return Fail(error, file + ": widthStoneLayer must not be negative");
  for (std::size_t k = 0; k < s.probability.size(); ++k)
    if (s.probability[k] < 0 || s.probability[k] > 100)
      return Fail(error, file + ": probability[" + std::to_string(k) + "] = " + std::to_string(s.probability[k]) +
                             " is not a percentage");
  const std::pair<const char*, eng::Color> markers[] = {
      {"colorSolid", s.colorSolid}, {"colorVoid", s.colorVoid}, {"colorGidtRoom", s.colorGidtRoom},
      {"colorEnemyRoom", s.colorEnemyRoom}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& [name, c] = markers[i];
    if (!ExactInPicture(c))
      return Fail(error, file + ": " + name + " " + ColorText(c) + " is no colour a picture can hold exactly");
    if (ColorsEqual(c, eng::Color::white()))
      return Fail(error, file + ": " + name + " is white, the colour of plain soil");
    // Comparing with the earlier markers is enough: the fourth is tested against three, and over
    // the whole loop each of the six pairs is met once.
    for (std::size_t j = 0; j < i; ++j)
      if (ColorsEqual(c, markers[j].second))
        return Fail(error, file + ": " + name + " is the same colour as " + markers[j].first);
  }
  for (const auto* list : {&s.giftRooms, &s.enemyRooms}) {
    const char* which = list == &s.giftRooms ? "giftRooms" : "enemyRooms";
    // A fresh set for each list: a name must be unique among the gift rooms and among the enemy
    // rooms, but the two lists may share one.
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string& n = (*list)[i].name;
      if (n.empty()) return Fail(error, file + ": " + which + "[" + std::to_string(i) + "] has no name");
      if (!names.insert(n).second) return Fail(error, file + ": " + which + " names " + n + " twice");
    }
  }
  return true;
}

// --- sprites -------------------------------------------------------------------------

bool ValidateSprites(const DungeonSprites& s, const std::string& file, std::string& error) {
  if (s.spriteDatas.size() < kBiomes)
    return Fail(error, file + ": spriteDatas holds " + std::to_string(s.spriteDatas.size()) + " biome sets, " +
                           std::to_string(kBiomes) + " are needed (Forest to Tundra)");
  // Compared with the number of sets present, not with kBiomes, so adding a seventh biome set also
  // requires a seventh gradient.
  if (s.dirtGradients.size() < s.spriteDatas.size())
    return Fail(error, file + ": dirtGradients holds fewer entries than spriteDatas");
  // Tests the first `need` names for presence and content. Longer lists are accepted and their
  // extra entries are not looked at.
  auto check = [&](const std::string& where, const SpriteNames& names, std::size_t need) {
    if (names.size() < need)
      return Fail(error, file + ": " + where + " holds " + std::to_string(names.size()) + " sprites, the tiling uses " +
                             std::to_string(need));
    for (std::size_t i = 0; i < need; ++i)
      if (names[i].empty()) return Fail(error, file + ": " + where + "[" + std::to_string(i) + "] is empty");
    return true;
  };
  // Runs over every set in the file, so sets beyond the required kBiomes must be complete too.
  for (std::size_t b = 0; b < s.spriteDatas.size(); ++b) {
    const spriteData& d = s.spriteDatas[b];
    const std::string p = "spriteDatas[" + std::to_string(b) + "].";
    using namespace FacetCounts;
    if (!check(p + "DreapHeap", d.DreapHeap, dripHeap) || !check(p + "floor", d.floor, floor) ||
        !check(p + "randSprite", d.randSprite, rand) || !check(p + "randSpriteHard", d.randSpriteHard, rand) ||
        !check(p + "facets", d.facets, facets) || !check(p + "facetsHard", d.facetsHard, facets) ||
        !check(p + "facetsRock", d.facetsRock, facets) || !check(p + "enterSprite", d.enterSprite, enter) ||
        !check(p + "enterSpriteBacking", d.enterSpriteBacking, enterBacking) ||
        !check(p + "enterSpriteBacklight", d.enterSpriteBacklight, enterBacklight) ||
        !check(p + "cornerWalls", d.cornerWalls, cornerWalls) ||
        !check(p + "cornerWallsRock", d.cornerWallsRock, cornerWalls) ||
        !check(p + "cornerWallsHard", d.cornerWallsHard, cornerWalls))
      return false;
    // A single name rather than a list, so it is tested here instead of through check.
    if (d.rockSprite.empty()) return Fail(error, file + ": " + p + "rockSprite is empty");
  }
  const std::pair<const char*, const RoomSpriteData*> rooms[] = {
      {"queenRoomFoodEggsSprites", &s.queenRoomFoodEggsSprites}, {"queenRoomEggsSprites", &s.queenRoomEggsSprites},
      {"stockFoodSprites", &s.stockFoodSprites},                 {"stockScalesSprites", &s.stockScalesSprites},
      {"barracksSprites", &s.barracksSprites},                   {"tankBarrackSprites", &s.tankBarrackSprites},
      {"workshopSprites", &s.workshopSprites}};
  // Pairs each set with its field name so that the error can say which room is at fault. The
  // needed counts are the same for all seven rooms.
  for (const auto& [name, r] : rooms) {
    const std::string p = std::string(name) + ".";
    if (!check(p + "dripHeap", r->dripHeap, 2) || !check(p + "externalIllumination", r->externalIllumination, 4) ||
        !check(p + "externalIlluminationCorner", r->externalIlluminationCorner, 4) ||
        !check(p + "externalIlluminationInnerCorner", r->externalIlluminationInnerCorner, 4) ||
        !check(p + "externalIlluminationThinCorner", r->externalIlluminationThinCorner, 2) ||
        !check(p + "wall", r->wall, 4) || !check(p + "wallCorner", r->wallCorner, 2) ||
        !check(p + "ubstrate", r->ubstrate, 4) || !check(p + "ubstrateCorner", r->ubstrateCorner, 4))
      return false;
  }
  return true;
}

// --- maps ----------------------------------------------------------------------------

std::vector<ColonyFootprint> PossibleColonies(const MapData& rules, int w, int h, bool tutorial) {
  std::vector<ColonyFootprint> out;
  // Adds one footprint for an entrance at (ex, ey). The opened cells are an entrance three wide
  // and two rows deep, a shaft at ex from ey - 2 to ey - 6, and chambers on the shaft's last two
  // rows. d is the direction in which the long chamber side runs, 1 towards higher x and -1
  // towards lower.
  auto layout = [&](bool inversion, int ex, int ey, int d, bool teach) {
    ColonyFootprint f;
    f.inversionGenerateMap = inversion;
    const int r5 = ey - 5, r6 = ey - 6;
    auto open = [&](int x, int y) { f.open.push_back({x, y}); };
    for (int dx = -1; dx <= 1; ++dx) {
      open(ex + dx, ey);
      open(ex + dx, ey - 1);
    }
    for (int y : {ey - 2, ey - 3, ey - 4, r5, r6}) open(ex, y);
    // The tutorial opens four cells on both sides of the shaft, 27 cells in all. Otherwise one
    // side gets four and the other one, 21 in all: with ex = 8 and d = -1 the chambers span x 4 to
    // 9, where x 8 is skipped because the shaft has already opened it.
    if (teach) {
      for (int k = 1; k <= 4; ++k)
        for (int y : {r5, r6}) {
          open(ex + k, y);
          open(ex - k, y);
        }
    } else {
      // The union over the three queen types.
      for (int k = -1; k <= 4; ++k)
        for (int y : {r5, r6})
          if (k != 0) open(ex + k * d, y);
    }
    // Nine cells bordering the entrance: two at each side, three on the row ey + 1, and the two
    // beside the top of the shaft.
    for (CellIndex c : {CellIndex{ex - 2, ey}, CellIndex{ex + 2, ey}, CellIndex{ex - 2, ey - 1},
                        CellIndex{ex + 2, ey - 1}, CellIndex{ex + 1, ey + 1}, CellIndex{ex, ey + 1},
                        CellIndex{ex - 1, ey + 1}, CellIndex{ex - 1, ey - 2}, CellIndex{ex + 1, ey - 2}})
      f.ring.push_back(c);
    out.push_back(std::move(f));
  };
  // The tutorial's entrance is fixed at the middle column, so neither the rules nor the allowed
  // sides are consulted.
  if (tutorial) {
    for (bool inv : {true, false}) layout(inv, w / 2, h - 2, 1, true);
    return out;
  }
  // On a grid 40 high, enterUp gives row 38, while enterMiddle gives b = 18 and row 22. enterUp
  // wins if both are set. With neither, the row would be h, one past the last, which
  // ValidateMapData refuses.
  const int b = rules.enterUp ? 2 : rules.enterMiddle ? h / 2 - 2 : 0;
  const int ey = h - b;
  for (EnterSide side : AllowedSides(rules))
    for (bool inv : {true, false}) switch (side) {
        // On a grid 50 wide the left entrance sits at x 8 unmirrored and at x 42 mirrored, with
        // the long side running towards the nearer edge. Mirrored x 42 reads pixel 50 - 1 - 42 =
        // 7, not 8, so the two states touch different pixels and both have to be tested.
        case EnterSide::left: layout(inv, inv ? 8 : w - 8, ey, inv ? -1 : 1, false); break;
        case EnterSide::right: layout(inv, inv ? w - 8 : 8, ey, inv ? 1 : -1, false); break;
        // A top entrance may run either way, so it yields four layouts where a left or right one
        // yields two.
        case EnterSide::top:
          for (int d : {-1, 1}) layout(inv, w / 2, ey, d, false);
          break;
      }
  return out;
}

// data supplies the pictures and rooms, rules the entrance placement. They are the same map for
// the campaign; an endless level takes its rules from a campaign map.
bool ValidateMapData(const MapData& data, const std::string& where, const DungeonSettings& settings,
                     const MapData& rules, bool tutorial, bool endless, std::string& error) {
  const std::string p = where + " (" + data.name + ")";
  if (!data.enterUp && !data.enterMiddle)
    return Fail(error, p + ": neither enterUp nor enterMiddle is set, so the entrance row lies outside the grid");
  if (data.deleteEnterTop && data.deleteEnterLeft && data.deleteEnterRight)
    return Fail(error, p + ": all three sides are deleted, so the entrance has nowhere to go");

  auto checkRooms = [&](const std::vector<RoomList>& lists, const std::string& at, bool enemy) {
    const auto& known = enemy ? settings.enemyRooms : settings.giftRooms;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const RoomList& l = lists[i];
      const std::string li = at + "[" + std::to_string(i) + "]";
      if (l.roomCount < 0) return Fail(error, p + ": " + li + ".roomCount is negative");
      for (std::size_t r = 0; r < l.rooms.size(); ++r) {
        const Room& room = l.rooms[r];
        const std::string ri = li + ".rooms[" + std::to_string(r) + "]";
        // The size comes from the file as a number, so it may lie outside the enum's values; the
        // casts compare it as an int.
        if (static_cast<int>(room.size) < 0 || static_cast<int>(room.size) > 3)
          return Fail(error, p + ": " + ri + ".size " + std::to_string(static_cast<int>(room.size)) +
                                 " is no room size (0 to 3)");
        // Relies on ValidateSettings having refused empty template names: a room left without a
        // name then matches nothing and is reported.
        bool found = false;
        for (const auto& t : known) found = found || t.name == room.roomObjects;
        if (!found)
          return Fail(error, p + ": " + ri + " names the room " + room.roomObjects + ", which is not one of the " +
                                 (enemy ? "enemyRooms" : "giftRooms"));
      }
    }
    return true;
  };

  const std::pair<const char*, const DifficaltyData*> levels[] = {{"mapsNormal", &data.mapsNormal},
                                                                   {"mapsHard", &data.mapsHard}};
  for (const auto& [name, dd] : levels) {
    // An endless level only ever reads the normal set.
    if (endless && dd == &data.mapsHard) continue;
    const std::string d = p + ": " + name;
    if (dd->maps.empty()) return Fail(error, d + ".maps is empty");
    // The tutorial may go without gift room options. An empty enemy list is accepted for any map.
    if (!tutorial && dd->roomOption.empty()) return Fail(error, d + ".roomOption is empty");
    if (!checkRooms(dd->roomOption, std::string(name) + ".roomOption", false) ||
        !checkRooms(dd->roomEnemyOption, std::string(name) + ".roomEnemyOption", true))
      return false;
    for (std::size_t m = 0; m < dd->maps.size(); ++m) {
      const MapDataBitMask& pair = dd->maps[m];
      const std::string mp = d + ".maps[" + std::to_string(m) + "]";
      // These tests guard what follows: the stone picture is dereferenced for the grid size, and
      // the counts must match because mapSolid[s] names the picture solids[s].
      if (!pair.stone) return Fail(error, mp + ": the stone picture " + pair.mapStone + " is not loaded");
      if (pair.mapSolid.empty()) return Fail(error, mp + ": mapSolid names no solid picture");
      if (pair.solids.size() != pair.mapSolid.size())
        return Fail(error, mp + ": not every solid picture of mapSolid is loaded");
      const int w = pair.stone->width(), h = pair.stone->height();
      // The stone picture sets the grid size. A solid picture may be larger, but a smaller one
      // would leave grid cells without a pixel.
      for (std::size_t s = 0; s < pair.solids.size(); ++s)
        if (!pair.solids[s] || pair.solids[s]->width() < w || pair.solids[s]->height() < h)
          return Fail(error, mp + ": the solid picture " + pair.mapSolid[s] + " is smaller than its stone picture " +
                                 pair.mapStone + " (" + std::to_string(w) + " x " + std::to_string(h) + ")");
      // Worked out anew for each pair, since entrance positions depend on the size of its stone
      // picture.
      for (const ColonyFootprint& f : PossibleColonies(rules, w, h, tutorial)) {
        // Ring cells may touch the grid's edge (margin 0), opened cells must stay one cell away
        // from it (margin 1). With enterUp the row is h - 2, so the ring's upper row is h - 1, the
        // last one, and the deepest opened row is h - 8. That must be at least 1, so such a grid
        // needs 9 rows or more.
        auto inside = [&](CellIndex c, int margin) {
          return c.x >= margin && c.y >= margin && c.x < w - margin && c.y < h - margin;
        };
        for (CellIndex c : f.ring)
          if (!inside(c, 0))
            return Fail(error, mp + ": the grid " + std::to_string(w) + " x " + std::to_string(h) +
                                   " is too small for the start colony (its rock ring reaches " + At(c) + ")");
        for (CellIndex c : f.open) {
          if (!inside(c, 1))
            return Fail(error, mp + ": the grid " + std::to_string(w) + " x " + std::to_string(h) +
                                   " is too small for the start colony (it reaches " + At(c) + ")");
          // A mirrored layout reads the picture from the other side: the first column maps to
          // pixel w - 1. The bounds test above comes first so that the pixel lies inside the
          // picture.
          const int px = f.inversionGenerateMap ? c.x : w - 1 - c.x;
          if (!ColorsEqual(pair.stone->GetPixel(px, c.y), eng::Color::white()))
            return Fail(error, mp + ": the start colony cell " + At(c) + (f.inversionGenerateMap ? "" : " (mirrored)") +
                                   " lies on rock at pixel " + At({px, c.y}) + " of " + pair.mapStone);
        }
      }
    }
  }
  return true;
}

bool ValidateMaps(const MapCatalogue& maps, const DungeonSettings& settings, const std::string& file,
                  std::string& error) {
  // An exact count, unlike the biome sets, where more than the minimum is allowed.
  if (maps.mapDatas.size() != kCampaignMaps)
    return Fail(error, file + ": mapDatas holds " + std::to_string(maps.mapDatas.size()) + " maps, " +
                           std::to_string(kCampaignMaps) + " are needed (the tutorial and six worlds)");
  // Each campaign map serves as its own entrance rules, and index 0 is checked as the tutorial.
  for (std::size_t i = 0; i < maps.mapDatas.size(); ++i)
    if (!ValidateMapData(maps.mapDatas[i], file + ": mapDatas[" + std::to_string(i) + "]", settings,
                         maps.mapDatas[i], i == 0, false, error))
      return false;
  // Must come before the index is used below. The message names the settings file, because that is
  // where the wrong value stands.
  if (settings.mapDataIndex < 0 || settings.mapDataIndex >= static_cast<int>(maps.mapDatas.size()))
    return Fail(error, std::string(DungeonFiles::settings) + ": mapDataIndex " + std::to_string(settings.mapDataIndex) +
                           " names no map of " + file);
  // Comes last, so the map lending its entrance rules has already passed its own checks.
  return ValidateMapData(maps.endlessModData, file + ": endlessModData", settings,
                         maps.mapDatas[static_cast<std::size_t>(settings.mapDataIndex)], false, true, error);
}

// --- loading ---------------------------------------------------------------------------

bool DungeonAssets::Load(const std::string& folder, std::string& error) {
  const std::string settingsFile = folder + "/" + DungeonFiles::settings;
  const std::string mapsFile = folder + "/" + DungeonFiles::maps;
  const std::string spritesFile = folder + "/" + DungeonFiles::sprites;
  // Everything is read into this copy, so a failed Load leaves the assets held before untouched.
  DungeonAssets fresh;
  if (!ReadRecord(settingsFile, fresh.settings, error) || !ValidateSettings(fresh.settings, settingsFile, error))
    return false;
  if (!ReadRecord(spritesFile, fresh.sprites, error) || !ValidateSprites(fresh.sprites, spritesFile, error))
    return false;
  if (!ReadRecord(mapsFile, fresh.maps, error)) return false;

  const std::string pictures = folder + "/" + DungeonFiles::pictures;
  auto loadPictures = [&](MapData& data) {
    // Both difficulties are loaded for endless data as well. A picture missing from its hard set
    // therefore fails the load, although ValidateMapData skips that set.
    for (DifficaltyData* dd : {&data.mapsNormal, &data.mapsHard})
      for (MapDataBitMask& pair : dd->maps) {
        std::string why;
        pair.stone = MapPicture::Load(pictures + pair.mapStone, &why);
        if (!pair.stone) return Fail(error, mapsFile + ": " + data.name + ": " + why);
        pair.solids.clear();
        // Keeps the order of mapSolid, so an index into one list fits the other.
        for (const std::string& s : pair.mapSolid) {
          auto pic = MapPicture::Load(pictures + s, &why);
          if (!pic) return Fail(error, mapsFile + ": " + data.name + ": " + why);
          pair.solids.push_back(std::move(pic));
        }
      }
    return true;
  };
  for (MapData& d : fresh.maps.mapDatas)
    if (!loadPictures(d)) return false;
  if (!loadPictures(fresh.maps.endlessModData)) return false;
  if (!ValidateMaps(fresh.maps, fresh.settings, mapsFile, error)) return false;
  *this = std::move(fresh);
  return true;
}

// Expects assets that Load has accepted. Everything is copied and the object stays unchanged, so
// it can be applied again to another generator and tiling.
void DungeonAssets::ApplyTo(DungeonGenerator& g, DungeonFacets& f) const {
  const DungeonSettings& s = settings;
  g.startFoodIndex = s.startFoodIndex;
  g.widthStoneLayer = s.widthStoneLayer;
  g.probability = s.probability;
  g.mapDataIndex = s.mapDataIndex;
  g.vievRoom = s.vievRoom;
  g.vievRoomSprite = s.vievRoomSprite;
  g.colorSolid = s.colorSolid;
  g.colorVoid = s.colorVoid;
  g.colorGidtRoom = s.colorGidtRoom;
  g.colorEnemyRoom = s.colorEnemyRoom;
  auto templates = [](const std::vector<RoomTemplateDB>& list) {
    std::vector<eng::ObjectTemplate> out;
    // Each record becomes a named template whose callback adds a SpriteTile and fills the look
    // that SpriteTile::Start draws. The sprite name is captured by value, so the callback does not
    // depend on the settings staying alive.
    for (const RoomTemplateDB& r : list)
      out.push_back({r.name, [sprite = r.sprite](eng::GameObject& go) {
                       Show(go.AddComponent<SpriteTile>()->look, sprite);
                     }});
    return out;
  };
  g.giftRooms = templates(s.giftRooms);
  g.enemyRooms = templates(s.enemyRooms);
  g.mapDatas = maps.mapDatas;
  g.endlessModData = maps.endlessModData;

  f.spriteDatas = sprites.spriteDatas;
  f.dirtGradients = sprites.dirtGradients;
  f.queenRoomFoodEggsSprites = sprites.queenRoomFoodEggsSprites;
  f.queenRoomEggsSprites = sprites.queenRoomEggsSprites;
  f.stockFoodSprites = sprites.stockFoodSprites;
  f.stockScalesSprites = sprites.stockScalesSprites;
  f.barracksSprites = sprites.barracksSprites;
  f.tankBarrackSprites = sprites.tankBarrackSprites;
  f.workshopSprites = sprites.workshopSprites;
}

}  // namespace game
