/*
 * Builds a level from a pair of pictures. LoadMap or LoadEndlessMap first chooses the pair and
 * keeps it in map and mapSolid; Generate stops if there is none. Generate then sizes the grid,
 * reads the pictures into mas (stone or not) and masSolid (the kind of ground), creates a soil
 * cell for each position, turns some into stone, places the entrance and, outside teaching, hides
 * rooms. Each step relies on the ones before it: rooms go only where cells are still soil and
 * masSolid names their kind, and their order of placing uses distances that start at the entrance.
 */
#include "game/Dungeon/DungeonGenerator.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/Dungeon/CellLook.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/DungeonShortestPathMatrix.h"
#include "game/Grid/CellManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

using Utils::Rand;

// An index outside the list gives an empty name. The string is static because a reference to it is
// returned.
const std::string& Pick(const SpriteNames& names, int i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : none;
}

// A grid cell as the generator creates it when the scene gives no template.
const eng::ObjectTemplate& DefaultCell() {
  // Built on first use and then shared by later calls, so the returned reference stays valid.
  static const eng::ObjectTemplate t{"cell", [](eng::GameObject& go) {
                                       go.AddComponent<Cell>();
                                       go.AddComponent<CellLook>();
                                     }};
  return t;
}

const eng::ObjectTemplate& DefaultRock() {
  static const eng::ObjectTemplate t{"rock", [](eng::GameObject& go) { go.AddComponent<SpriteTile>(); }};
  return t;
}

}  // namespace

// The sides come in the fixed order left, top, right. The list is empty when the map rules out all
// three, so a caller that draws from it must check.
std::vector<EnterSide> AllowedSides(const MapData& data) {
  std::vector<EnterSide> sides;
  if (!data.deleteEnterLeft) sides.push_back(EnterSide::left);
  if (!data.deleteEnterTop) sides.push_back(EnterSide::top);
  if (!data.deleteEnterRight) sides.push_back(EnterSide::right);
  return sides;
}

// Null without a grid manager, so callers need only one check for both cases.
Cell* DungeonGenerator::CellAt(int x, int y) const {
  CellManager* cm = cellManager.get();
  return cm ? cm->grid.CellAt({x, y}) : nullptr;
}

// The pointer leads into mapDatas and is good only while that list is unchanged.
const MapData* DungeonGenerator::CurrentMapData() const {
  if (mapDataIndex < 0 || mapDataIndex >= static_cast<int>(mapDatas.size())) return nullptr;
  return &mapDatas[static_cast<std::size_t>(mapDataIndex)];
}

// --- choosing the pictures -------------------------------------------------------

void DungeonGenerator::LoadMap(int indexMap_) {
  // Stored before it is checked: after a failed call CurrentMapData gives null, while map and
  // mapSolid still hold the earlier choice.
  mapDataIndex = indexMap_;
  const MapData* data = CurrentMapData();
  if (!data) {
    eng::Log::Error("!LoadMap no map data " + std::to_string(indexMap_) + " (" + std::to_string(mapDatas.size()) +
                    " maps)");
    return;
  }
  const DifficaltyData* dd = data->ForDifficulty(difficulty);
  if (!dd) return;
  if (dd->maps.empty()) {
    eng::Log::Error("!LoadMap map " + data->name + " has no pictures");
    return;
  }
  // RandomFull is given the last index rather than the count, so the empty list has to be turned
  // away first.
  index = Rand::RandomFull(0, static_cast<int>(dd->maps.size()) - 1);
  const MapDataBitMask& pair = dd->maps[static_cast<std::size_t>(index)];
  // Both come from the same entry, because the solid pictures belong to that stone picture.
  map = pair.stone;
  mapSolid = pair.solids;
}

void DungeonGenerator::LoadEndlessMap() {
  const auto& maps = endlessModData.mapsNormal.maps;
  if (maps.empty()) {
    eng::Log::Error("!LoadEndlessMap the endless map data has no pictures");
    return;
  }
  const int last = static_cast<int>(maps.size()) - 1;
  // With four pairs and even draws, pair 0 ends up with 1/4 x (1/2 + 1/2 x 1/4) = 5/32 and each
  // other pair with 9/32. A single pair is simply drawn again.
  index = Rand::RandomFull(0, last);
  // The first pair is the endless mode's own and is never mirrored; a second
  // draw keeps it from coming up as often as the others put together.
  if (index == 0 && Rand::RandomFull(0, 1) == 1) index = Rand::RandomFull(0, last);
  map = maps[static_cast<std::size_t>(index)].stone;
  mapSolid = maps[static_cast<std::size_t>(index)].solids;
}

// --- the whole generation ----------------------------------------------------------

void DungeonGenerator::Generate(bool isTeach) {
  CellManager* cm = cellManager.get();
  if (!cm || !map) {
    eng::Log::Error(cm ? "!Generate no map picture was chosen" : "!Generate no grid manager");
    return;
  }
  // One pixel of the stone picture is one cell, so the picture sets the size of the grid.
  const int w = map->width(), h = map->height();
  cm->grid.CreateMatrix({w, h});
  cm->SetDungeonSizeToInputManager();

  const bool endless = gameMode == EnumGameMode::EndlessMode;
  // Settled once, before either picture is read, and not drawn separately for each picture. In
  // endless mode pair 0 has a fixed value.
  inversionGenerateMap = (endless && index == 0) ? true : Rand::RandomFull(0, 1) == 0;

  // The pictures come first because CreateDungeOnStart reads masSolid and GeneratingStones reads
  // mas; the stones come after the cells because they change cells that must already exist.
  GenereteMap();
  GenereteMapBitMask();
  CreateDungeOnStart(w, h);
  GeneratingStones(w, h);

  if (!endless) {
    if (isTeach) {
      CreatingEntryOnStartTeach(w, h);
    } else {
      // The entrance has to be placed before the rooms, since CreateRoom measures distances from
      // it.
      CreatingEntryOnStart(w, h);
      const MapData* data = CurrentMapData();
      if (const DifficaltyData* dd = data ? data->ForDifficulty(difficulty) : nullptr) PlaceRooms(*dd);
    }
  } else {
    CreatingEntryOnStart(w, h);
    PlaceRooms(endlessModData.mapsNormal);
  }
  cm->stock->UpdateInfo();
}

// Draws one list of gift rooms and one of enemy rooms. Missing gift rooms are logged as an error,
// while a map without enemy rooms is normal and passes silently.
void DungeonGenerator::PlaceRooms(const DifficaltyData& data) {
  if (data.roomOption.empty()) {
    eng::Log::Error("!Generate the map data has no gift-room sets");
  } else {
    const RoomList& list = Utils::Rand::Random(data.roomOption);
    CreateRoom(list, SolidKind::giftRoom, false);
  }
  if (!data.roomEnemyOption.empty()) {
    const RoomList& list = Utils::Rand::Random(data.roomEnemyOption);
    CreateRoom(list, SolidKind::enemyRoom, true);
  }
}

// --- reading the pictures -----------------------------------------------------------

bool DungeonGenerator::SolidIs(eng::Color pixel, eng::Color marker) const { return ColorsEqual(pixel, marker); }

// White is open to further steps as 0; any other colour becomes 1, which GeneratingStones always
// turns to stone.
void DungeonGenerator::GenereteMap() {
  const int w = map->width(), h = map->height();
  mas = IntGrid(w, h);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) mas.at(x, y) = ColorsEqual(map->GetPixel(PixelX(x, w), y), eng::Color::white()) ? 0 : 1;
}

void DungeonGenerator::GenereteMapBitMask() {
  const int w = map->width(), h = map->height();
  if (mapSolid.empty()) {
    eng::Log::Error("!GenereteMapBitMask the map has no solid picture");
    masSolid = IntGrid(w, h);
    return;
  }
  // A stone picture can have several solid pictures; one is drawn for each generation.
  indexMap = Rand::RandomFull(0, static_cast<int>(mapSolid.size()) - 1);
  const MapPicture* solid = mapSolid[static_cast<std::size_t>(indexMap)].get();
  // At least as large as the stone picture, so the loop below stays inside the grid when the solid
  // picture is smaller.
  masSolid = IntGrid(std::max(solid->width(), w), std::max(solid->height(), h));
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const eng::Color p = solid->GetPixel(PixelX(x, w), y);
      // A colour that matches no marker stays soil. The same PixelX is used as for the stone
      // picture, so both are read from the same column.
      int kind = SolidKind::soil;
      if (SolidIs(p, colorSolid))
        kind = SolidKind::hard;
      else if (SolidIs(p, colorVoid))
        kind = SolidKind::isVoid;
      else if (SolidIs(p, colorGidtRoom))
        kind = SolidKind::giftRoom;
      else if (SolidIs(p, colorEnemyRoom))
        kind = SolidKind::enemyRoom;
      masSolid.at(x, y) = kind;
    }
}

// --- cells, frame and stones ------------------------------------------------------------

void DungeonGenerator::CreateDungeOnStart(int w, int h) {
  CellManager* cm = cellManager.get();
  DungeonFacets* facets = dungeonFacets.get();
  IDungeonFog* fog = wFMDunge.get();
  const int price = cm->stock->priceFillIn;
  // Generate has already made the matrix; it is made again only if the size differs, as when this
  // is called by itself.
  if (cm->grid.widthAndHeight != CellIndex{w, h}) cm->grid.CreateMatrix({w, h});
  CreateStoneFacets({w, h});
  const eng::ObjectTemplate& tmpl = cellObj ? cellObj : DefaultCell();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const eng::Vector3 pos = CellPosition(x, y);
      eng::GameObject* go = eng::Instantiate(tmpl, pos, {}, cellList.get());
      Cell* cell = go->GetComponent<Cell>();
      // A scene template may lack the component, and the rest of the loop needs it.
      if (!cell) cell = go->AddComponent<Cell>();
      cell->cellManager = cm;
      if (fog) fog->LowClose(pos);
      go->setName("cell" + std::to_string(x) + "/" + std::to_string(y));
      // Must be set before RegisterCell, which is given only the cell and no coordinates.
      cell->NumberInTheMatrix = {x, y};
      cm->grid.RegisterCell(cell);
      cell->managerReqest = cm->Hub();
      cell->soilAmount = price;
      switch (masSolid.get(x, y)) {
        case SolidKind::hard:
          cell->hard = true;
          // Hard soil holds a multiple: with a price of 10 and a solidKoff of 3 it is 30.
          cell->soilAmount = price * cell->solidKoff;
          break;
        // Places for rooms are marked like voids. What tells them apart stays in masSolid, where
        // CreateRoom looks it up.
        case SolidKind::isVoid:
        case SolidKind::giftRoom:
        case SolidKind::enemyRoom: cell->isVoid = true; break;
        default: break;
      }
      const int r = Rand::RandomFull(0, 4);
      if (facets) Show(cell->outlineSprite, Pick(cell->hard ? facets->randSpriteHard : facets->randSprite, r));
      CellLook::Of(*cell);
      cell->condition = CellCondition::soil;
    }
}

// Lays rock around the grid, widthStoneLayer tiles deep, outside the matrix. For a 10 x 8 grid and
// a depth of 2 it runs over 14 x 12 places, skips the inner 80 and makes 88 tiles at x -2 to 11
// and y -2 to 9. A depth of zero or less makes none.
void DungeonGenerator::CreateStoneFacets(CellIndex size) {
  const int L = std::max(widthStoneLayer, 0);
  const DungeonFacets* facets = dungeonFacets.get();
  IDungeonFog* fog = wFMDunge.get();
  const eng::ObjectTemplate& tmpl = rock ? rock : DefaultRock();
  for (int i = 0; i < size.x + 2 * L; ++i)
    for (int j = 0; j < size.y + 2 * L; ++j) {
      if (i >= L && i < size.x + L && j >= L && j < size.y + L) continue;
      const eng::Vector3 pos = CellPosition(i - L, j - L);
      eng::GameObject* go = eng::Instantiate(tmpl, pos, {}, rockList.get());
      SpriteTile* tile = go->GetComponent<SpriteTile>();
      if (!tile) tile = go->AddComponent<SpriteTile>();
      if (facets) Show(tile->look, facets->rockSprite);
      if (fog) fog->LowClose(pos);
    }
}

// Turns cells to stone where the picture says so, and otherwise by chance near the border.
// probability[k] is a percentage for the lines k cells in from each edge: 30 succeeds for draws 0
// to 29.
void DungeonGenerator::GeneratingStones(int w, int h) {
  const int rings = static_cast<int>(probability.size());
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      if (mas.get(x, y) == 1) {
        CreateStone(x, y);
        continue;
      }
      for (int k = 0; k < rings; ++k) {
        if (x != k && x != w - 1 - k && y != k && y != h - 1 - k) continue;
        if (Rand::RandomFull(0, 99) < probability[static_cast<std::size_t>(k)]) CreateStone(x, y);
      }
    }
}

// The rock picture replaces the random soil picture from CreateDungeOnStart. The condition is set
// before StoneInit runs, and an index without a cell is ignored.
void DungeonGenerator::CreateStone(int x, int y) {
  Cell* cell = CellAt(x, y);
  if (!cell) return;
  cell->condition = CellCondition::stone;
  if (const DungeonFacets* facets = dungeonFacets.get()) Show(cell->outlineSprite, facets->rockSprite);
  cell->StoneInit();
}

// --- hidden rooms ------------------------------------------------------------------------

CellIndex DungeonGenerator::GetRoomSize(RoomSize size) {
  // x is the width and y the height, so Room_2x3 is two cells wide and three high.
  switch (size) {
    case RoomSize::Room_2x2: return {2, 2};
    case RoomSize::Room_2x3: return {2, 3};
    case RoomSize::Room_3x2: return {3, 2};
    case RoomSize::Room_3x3: return {3, 3};
  }
  return {0, 0};
}

// A bad index is logged and gives an empty template, which the caller has to test for.
eng::ObjectTemplate DungeonGenerator::LoadRoom(int roomType, bool isEnemyRoom) {
  const auto& list = isEnemyRoom ? enemyRooms : giftRooms;
  if (roomType < 0 || roomType >= static_cast<int>(list.size())) {
    eng::Log::Error("!LoadRoom no room " + std::to_string(roomType) + " in " + (isEnemyRoom ? "enemyRooms" : "giftRooms"));
    return {};
  }
  return list[static_cast<std::size_t>(roomType)];
}

// Compares names only, and the first match counts. An unknown name is logged and gets 0, the same
// number as the first room.
int DungeonGenerator::GetRoomIndex(const eng::ObjectTemplate& room, bool isEnemyRoom) const {
  const auto& list = isEnemyRoom ? enemyRooms : giftRooms;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == room.name) return static_cast<int>(i);
  eng::Log::Error("RoomNotAddedIn " + room.name + (isEnemyRoom ? " enemyRooms" : " giftRooms"));
  return 0;
}

// Places rooms of one kind on the marked soil. For each room it tries corner cells until a block
// of the right size fits; a room that fits nowhere is passed over and does not count towards
// roomCount.
void DungeonGenerator::CreateRoom(const RoomList& list, int kind, bool isEnemyRoom) {
  CellManager* cm = cellManager.get();
  const CellIndex size = cm->grid.widthAndHeight;
  IntGrid distances;
  if (const DungeonShortestPathMatrix* m = dungeonShortestPathMatrix.get())
    distances = m->CalculateShortestPathMatrix();
  else
    distances =
        DungeonShortestPathMatrix::FindShortestPath(mas, size.x, size.y, cm->grid.enterNom.x, cm->grid.enterNom.y);

  CellList candidates;
  // The outer ring is left out, so no room touches the edge of the grid.
  for (int x = 1; x <= size.x - 2; ++x)
    for (int y = 1; y <= size.y - 2; ++y) {
      const Cell* c = cm->grid.CellAt({x, y});
      if (c && c->condition == CellCondition::soil && masSolid.get(x, y) == kind) candidates.push_back({x, y});
    }
  if (list.rooms.empty()) return;

  int placed = 0;
  for (const Room& room : list.rooms) {
    if (placed == list.roomCount) break;
    // Each room starts with a fresh copy: a corner too tight for one size may still suit another.
    CellList points = candidates;
    if (points.empty()) continue;
    const CellIndex dims = GetRoomSize(room.size);
    while (!points.empty()) {
      // The first three rooms take their corner by distance, later ones at random. Failed tries do
      // not count, because placed grows only on success.
      const CellIndex c = placed < 3 ? DungeonShortestPathMatrix::FindShortedCell(points, distances)
                                     : Utils::Rand::Random(points);
      // The corner has the lowest x and y of the block. A 2 x 3 room at (4, 7) needs x 4 to 5 and
      // y 7 to 9, six cells; if one is no candidate, the count stays short and the corner is
      // refused.
      CellList block;
      for (int dx = 0; dx < dims.x; ++dx)
        for (int dy = 0; dy < dims.y; ++dy) {
          const CellIndex b{c.x + dx, c.y + dy};
          if (ListHas(candidates, b)) block.push_back(b);
        }
      const auto check = [&] {
        return std::all_of(block.begin(), block.end(),
                           [&](CellIndex b) { return cm->grid.ConditionAt(b) == CellCondition::soil; });
      };
      if (static_cast<int>(block.size()) == dims.x * dims.y && check()) {
        Cell* corner = cm->grid.CellAt(c);
        const eng::ObjectTemplate tmpl = FindTemplateByName(room.roomObjects, isEnemyRoom);
        // The room is recorded on its corner cell alone; the other cells of the block carry no
        // reference to it.
        corner->SetRoomPrefab(tmpl, isEnemyRoom, room.size);
        corner->roomIndex = GetRoomIndex(tmpl, isEnemyRoom);
        for (CellIndex b : block) {
          // Taking the block out of candidates is what keeps later rooms from overlapping this
          // one.
          ListRemove(candidates, b);
          ListRemove(points, b);
          if (vievRoom) {
            const IBuildMode* buildMode = cm->buildMode.Seam();
            const std::vector<std::string>* barracks =
                buildMode ? buildMode->SpriteSetOf(BuildingType::barracks) : nullptr;
            Show(cm->grid.CellAt(b)->outlineSprite, !barracks || barracks->empty() ? vievRoomSprite : (*barracks)[0]);
          }
        }
        // One cell of the block, drawn at random, becomes the enemy cell.
        if (isEnemyRoom) cm->grid.CellAt(Utils::Rand::Random(block))->SetDungenEnemyCell();
        ListRemove(points, c);
        ++placed;
        break;
      }
      // A refused corner must go, or the loop would try it again and might never end.
      ListRemove(points, c);
    }
  }
}

// If the name is not found, the result still carries it but has no build function, so GetRoomIndex
// can report which room is missing.
eng::ObjectTemplate DungeonGenerator::FindTemplateByName(const std::string& name, bool isEnemyRoom) const {
  for (const auto& t : isEnemyRoom ? enemyRooms : giftRooms)
    if (t.name == name) return t;
  return eng::ObjectTemplate{name, nullptr};
}

}  // namespace game
