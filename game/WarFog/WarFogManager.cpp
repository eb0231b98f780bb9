/*
 * Keeps the surface fog as three views of one grid: boolMap holds the flags, the tile layer shows
 * them and map holds the sensors along the frontier. Opening a cell drops its flag and tile, puts
 * sensors on its fogged neighbours and removes its own, so the frontier moves outward. ApplyTuning
 * sizes both arrays to count, which the indexing elsewhere relies on. CreateFogBoolMatrixOnStart
 * changes flags alone; CreateFogIfSave then brings tiles and sensors into line with them. The
 * underground fog has no flags: a cell is covered when its tile is there.
 */
#include "game/WarFog/WarFogManager.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "engine/services/Log.h"
#include "game/Common/IOpenFog.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game {

namespace {
// In front of the surface food, the anthill and the ants.
constexpr int kOrderSurfaceFog = 40;
constexpr int kOrderDungeonFog = 60;
constexpr float kSensorOffset = 0.25f;
// The four sides without the diagonals: a fogged cell that meets an open one just at a corner is
// not on the frontier.
const eng::Vector2Int kNeighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
}  // namespace

// --- sensors ------------------------------------------------------------------------------------------------------

void FogScript::Open() {
  // Position and coords are passed by value because the manager destroys this sensor during the
  // call.
  if (WarFogManager* m = FogManager.get()) m->Open(transform()->position(), coords);
}

// --- the surface fog ------------------------------------------------------------------------------------------------

WarFogManager* WarFogManager::Create(const FogTuning& tuning) {
  eng::GameObject* go = eng::GameObject::Create("WarFogManager");
  auto* m = go->AddComponent<WarFogManager>();
  // The tiles on an object of their own: its scale must not reach the sensors.
  auto* layer = eng::GameObject::Create("FogTiles", go->transform())->AddComponent<eng::Tilemap>();
  layer->sortingOrder = kOrderSurfaceFog;
  // Linked before ApplyTuning, which scales and fills the layer only if it finds one here.
  m->tilemap = layer;
  m->ApplyTuning(tuning);
  return m;
}

// Starts the grid afresh with every cell fogged and no sensors. Whatever was open before is lost,
// so the flags have to be set again afterwards, by the start clearing or by a load.
void WarFogManager::ApplyTuning(const FogTuning& t) {
  // The old grid's sensors go before the grid changes size.
  if (!map.empty()) ClearColliders();
  count = t.count;
  destroyCount = t.destroyCount;
  mixing = t.mixing;
  tile = eng::SpriteRegistry::Get().Get(t.tile);
  boolMap.assign(Ux(count.x), std::vector<bool>(Ux(count.y), true));
  map.assign(Ux(count.x), std::vector<eng::Ref<FogScript>>(Ux(count.y)));
  if (eng::Tilemap* layer = tilemap.get()) {
    // A tile is drawn at its sprite's own size: the layer is scaled so that
    // one fills a cell of `mixing` without gaps.
    const float drawn = tile ? tile->worldSize().x : 0;
    // With mixing 0.5 and a sprite 1 unit wide the scale is 0.5 and the local cell size 0.5 / 0.5
    // = 1, which the scale turns back into 0.5 in the world. A missing or zero-width sprite keeps
    // scale 1.
    const float scale = drawn > 0 ? mixing / drawn : 1;
    layer->transform()->setLocalScale({scale, scale, 1});
    layer->setCellSize({mixing / scale, mixing / scale});
    layer->ClearAllTiles();
    // The layer starts covered over the whole grid, as the fog's scene does.
    for (int i = 0; i < count.x; ++i)
      for (int j = 0; j < count.y; ++j) layer->SetTile(TileOf({i, j}), tile);
  }
}

eng::Vector2Int WarFogManager::TileUnder(eng::Vector2 world) const {
  if (const eng::Tilemap* layer = tilemap.get()) return layer->WorldToCell({world.x, world.y, 0});
  // The floor matters left of and below the origin: -0.1 / 0.5 = -0.2 belongs to tile -1, while a
  // plain cast would give 0.
  return {static_cast<int>(std::floor(world.x / mixing)), static_cast<int>(std::floor(world.y / mixing))};
}

int WarFogManager::SensorCount() const {
  int n = 0;
  for (const auto& column : map)
    for (const auto& s : column) n += s ? 1 : 0;
  return n;
}

int WarFogManager::OpenCount() const {
  int n = 0;
  for (const auto& column : boolMap)
    for (bool fogged : column) n += fogged ? 0 : 1;
  return n;
}

// Resets the flags to the start clearing around the centre. Tiles and sensors are left as they are
// until a later step follows the flags.
void WarFogManager::CreateFogBoolMatrixOnStart() {
  boolMap.assign(Ux(count.x), std::vector<bool>(Ux(count.y), true));
  const int X = destroyCount.x, Y = destroyCount.y;
  const eng::Vector2Int c = centre();
  // Three cells at each corner of the rectangle stay fogged: the corner and
  // its two neighbours along the rectangle's edges.
  const eng::Vector2Int corners[12] = {{-X, -Y},    {-X + 1, -Y},    {-X, -Y + 1},    {X - 1, -Y},
                                       {X - 2, -Y}, {X - 1, -Y + 1}, {-X, Y - 1},     {-X + 1, Y - 1},
                                       {-X, Y - 2}, {X - 1, Y - 1},  {X - 2, Y - 1},  {X - 1, Y - 2}};
  auto corner = [&corners](int i, int j) {
    return std::any_of(std::begin(corners), std::end(corners), [i, j](eng::Vector2Int k) { return k.x == i && k.y == j; });
  };
  // The upper ends are excluded, so a destroyCount of 6 by 6 spans -6 to 5, or 12 x 12 = 144
  // cells, of which 132 open once the 12 corner cells are skipped. InGrid clips a clearing larger
  // than the grid.
  for (int i = -X; i < X; ++i)
    for (int j = -Y; j < Y; ++j) {
      if (corner(i, j)) continue;
      const eng::Vector2Int cell{c.x + i, c.y + j};
      if (InGrid(cell)) boolMap[Ux(cell.x)][Ux(cell.y)] = false;
    }
}

// Makes tiles and sensors follow boolMap. It takes tiles off open cells but puts none back on
// fogged ones, so those must have their tiles beforehand.
void WarFogManager::CreateFogIfSave() {
  ClearColliders();
  if (eng::Tilemap* layer = tilemap.get())
    for (int i = 0; i < count.x; ++i)
      for (int j = 0; j < count.y; ++j)
        if (!boolMap[Ux(i)][Ux(j)]) layer->SetTile(TileOf({i, j}), nullptr);
  // Comes after the tiles, because AddCollider gives a sensor just to a neighbour that still shows
  // one.
  AddColliders();
}

// Looks at open cells from 1 to count - 2, which is 1 to 48 in a grid of 50. A cell on the outer
// edge can still receive a sensor as the neighbour of one of these.
void WarFogManager::AddColliders() {
  for (int i = 1; i <= count.x - 2; ++i)
    for (int j = 1; j <= count.y - 2; ++j) {
      if (boolMap[Ux(i)][Ux(j)]) continue;
      const bool frontier = std::any_of(std::begin(kNeighbours), std::end(kNeighbours), [&](eng::Vector2Int d) {
        return Fogged({i + d.x, j + d.y});
      });
      if (frontier) AddCollider({i, j});
    }
}

// Puts sensors on the fogged neighbours of pos, not on pos itself. Repeating it adds nothing,
// since AddFogObject skips a cell that has its sensor.
void WarFogManager::AddCollider(eng::Vector2Int pos) {
  eng::Tilemap* layer = tilemap.get();
  for (eng::Vector2Int d : kNeighbours) {
    const eng::Vector2Int n{pos.x + d.x, pos.y + d.y};
    if (!Fogged(n)) continue;
    if (layer && layer->HasTile(TileOf(n))) {
      layer->SetTile(TileOf(n), tile);
      AddFogObject(n.x, n.y);
    }
  }
}

void WarFogManager::AddFogObject(int i, int j) {
  // A sensor is refused outside the grid, on a cell that has one, and while the manager's object
  // is inactive.
  if (!InGrid({i, j}) || map[Ux(i)][Ux(j)] || !gameObject()->activeInHierarchy()) return;
  const eng::Vector2Int t = TileOf({i, j});
  eng::GameObject* go = eng::GameObject::Create("Fog" + std::to_string(i) + "|" + std::to_string(j), transform());
  go->setTag("Fog");
  // In a 50 x 50 grid with mixing 0.5, cell (24, 25) is tile (-1, 0), so its sensor sits at (-0.5
  // + 0.25, 0 + 0.25) = (-0.25, 0.25).
  go->transform()->setPosition(
      {mixing * static_cast<float>(t.x) + kSensorOffset, mixing * static_cast<float>(t.y) + kSensorOffset, 0});
  auto* c = go->AddComponent<eng::CircleCollider2D>();
  c->radius = mixing / 2;
  c->isStatic = true;
  auto* s = go->AddComponent<FogScript>();
  s->coords = {i, j};
  s->FogManager = this;
  map[Ux(i)][Ux(j)] = s;
}

// Empties the slot as well as destroying the object, so AddFogObject can fill the cell again.
void WarFogManager::DestroySensor(eng::Vector2Int c) {
  if (!InGrid(c)) return;
  if (FogScript* s = map[Ux(c.x)][Ux(c.y)].get()) eng::Destroy(s->gameObject());
  map[Ux(c.x)][Ux(c.y)] = nullptr;
}

void WarFogManager::ClearColliders() {
  for (int i = 0; i < count.x; ++i)
    for (int j = 0; j < count.y; ++j) DestroySensor({i, j});
}

// pos finds the tile and matrixPos the flag, so both have to name the same cell. The neighbours
// get their sensors before this cell's own sensor goes.
void WarFogManager::Open(eng::Vector3 pos, eng::Vector2Int matrixPos) {
  if (!InGrid(matrixPos)) return;
  if (ILastChanceZone* zone = lastChancemanager.get()) zone->SetOpenZone(pos);
  if (eng::Tilemap* layer = tilemap.get()) layer->SetTile(TileUnder({pos.x, pos.y}), nullptr);
  boolMap[Ux(matrixPos.x)][Ux(matrixPos.y)] = false;
  AddCollider(matrixPos);
  DestroySensor(matrixPos);
}

// The same steps as Open for a tile cell that is already known, without telling the last-chance
// zone.
void WarFogManager::OpenOutBase(eng::Vector2Int posTailMap, eng::Vector2Int matrixPos) {
  if (!InGrid(matrixPos)) return;
  if (eng::Tilemap* layer = tilemap.get()) layer->SetTile(posTailMap, nullptr);
  boolMap[Ux(matrixPos.x)][Ux(matrixPos.y)] = false;
  AddCollider(matrixPos);
  DestroySensor(matrixPos);
}

// Opens a disc of radius cells around pos and then tells the objects it reaches. Sensors that
// appear inside the disc along the way are removed again when their own cell opens.
void WarFogManager::OpenFogOutBase(eng::Vector2 pos, int radius) {
  const int r = radius;
  const eng::Vector2Int t = TileUnder(pos);
  for (int i = -r; i <= r; ++i)
    for (int j = -r; j <= r; ++j) {
      // The rim is left out: radius 2 keeps sums below 4, a block of 3 x 3 cells, and radius 0
      // opens nothing.
      if (i * i + j * j >= r * r) continue;
      const eng::Vector2Int tileCell{t.x + i, t.y + j};
      // Adding half the count undoes TileOf. Cells that fall outside the grid are dropped by
      // OpenOutBase.
      OpenOutBase(tileCell, {tileCell.x + count.x / 2, tileCell.y + count.y / 2});
    }
  // Told last, so an object that looks at the fog from its callback finds the disc open.
  TellBases(pos, r);
}

void WarFogManager::TellBases(eng::Vector2 pos, int radius) const {
  // Overlap with a circle of r / 2 is exactly "the object's circle centre
  // lies within its radius plus r / 2".
  const float reach = static_cast<float>(radius / 2);
  // Targets are collected before the first one is told, so a callback that opens more fog cannot
  // disturb the search. An object found through several colliders is told once.
  std::vector<Link<IOpenFog>> told;
  for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll(pos, reach))
    if (c && c->gameObject()->CompareTag("Base"))
      if (Link<IOpenFog> l = Link<IOpenFog>::On(c->gameObject()); l && std::find(told.begin(), told.end(), l) == told.end())
        told.push_back(l);
  // A told object may open its own disc, which may tell others again.
  for (const Link<IOpenFog>& l : told)
    if (IOpenFog* o = l.get()) o->CheckFogCollision();
}

// Gives fogged cells their tile back, tinted opaque black. It leaves the tiles of open cells
// alone.
void WarFogManager::FillInFog() {
  eng::Tilemap* layer = tilemap.get();
  if (!layer) return;
  for (int i = 0; i < count.x; ++i)
    for (int j = 0; j < count.y; ++j)
      if (boolMap[Ux(i)][Ux(j)]) {
        layer->SetTile(TileOf({i, j}), tile);
        layer->SetColor(TileOf({i, j}), {0, 0, 0, 1});
      }
}

// The order carries the result: FillInFog reads the reset flags, and the disc needs the refilled
// tiles before its rim can get sensors. The last pass adds sensors along the parts of the start
// clearing that the disc did not touch.
void WarFogManager::OpenFogEndlessMod(int radius) {
  ClearColliders();
  CreateFogBoolMatrixOnStart();
  FillInFog();
  OpenFogOutBase({0, 0}, radius);
  AddColliders();
}

// Works on the surface grid and leaves a frame five cells wide as it was: in a grid of 50, cells 5
// to 44 open. It sets up no new frontier.
void WarFogManager::OpenAllFogUnderground() {
  eng::Tilemap* layer = tilemap.get();
  for (int i = 5; i <= count.x - 6; ++i)
    for (int j = 5; j <= count.y - 6; ++j) {
      if (layer) layer->SetTile(TileOf({i, j}), nullptr);
      DestroySensor({i, j});
      boolMap[Ux(i)][Ux(j)] = false;
    }
  // A debug and raid-test action, once: every discoverable object is marked.
  for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("Base"))
    if (IOpenFog* o = Link<IOpenFog>::On(go).get()) {
      o->SetOpen();
      o->SetBaseIconOpened();
    }
}

// A point beyond the grid counts as open, because Fogged is false there.
bool WarFogManager::IsOpenAt(eng::Vector2 position) const {
  const eng::Vector2Int t = TileUnder(position);
  return !Fogged({t.x + count.x / 2, t.y + count.y / 2});
}

// Saves the flags alone; Load rebuilds tiles and sensors from them.
std::string WarFogManager::Save() {
  DB::MatrixBool r;
  r.SetMatrix(boolMap);
  return eng::json::Write(r);
}

// Nothing changes until the record has been read, so a refused one leaves the present fog as it
// was.
void WarFogManager::Load(const std::string& text) {
  DB::MatrixBool r;
  std::string why;
  // A fog that stayed would cover every cell, the nest's own included, with
  // no frontier left for an ant to open: the load stops instead.
  if (!DataBank::ReadSavedRecord(text, r, &why)) throw DataBank::RecordRefused("Fog record refused: " + why);
  const bool wide = r.matrix.size() > Ux(count.x);
  const bool tall = std::any_of(r.matrix.begin(), r.matrix.end(), [this](const std::string& s) { return s.size() > Ux(count.y); });
  if (wide || tall)
    eng::Log::Error("Fog record: matrix is larger than the " + std::to_string(count.x) + " x " + std::to_string(count.y) +
                    " grid; it is clipped to the grid");
  boolMap = r.GetMatrix({count.x, count.y});
  // A fogged cell shows its tile whatever the layer held before the load.
  if (eng::Tilemap* layer = tilemap.get())
    for (int i = 0; i < count.x; ++i)
      for (int j = 0; j < count.y; ++j)
        if (boolMap[Ux(i)][Ux(j)] && !layer->HasTile(TileOf({i, j}))) layer->SetTile(TileOf({i, j}), tile);
  // Runs after the fogged cells have their tiles back, which the new sensors depend on.
  CreateFogIfSave();
}

// --- the underground fog -------------------------------------------------------------------------------------------

const std::array<eng::Vector2Int, 37>& WFMDunge::OpenPattern() {
  // These are the offsets with x * x + y * y of at most 10: (3, 1) is in, (3, 2) is not.
  static constexpr std::array<eng::Vector2Int, 37> kPattern{{
      {0, 0},  {-1, 0},  {1, 0},   {0, 1},   {0, -1},  {1, 1},  {1, -1}, {-1, 1}, {-1, -1}, {2, 0},
      {-2, 0}, {0, 2},   {0, -2},  {2, -1},  {2, 1},   {-2, 1}, {-2, -1}, {1, 2},  {1, -2},  {-1, -2},
      {-1, 2}, {3, -1},  {-3, -1}, {1, -3},  {3, 0},   {-3, 1}, {-1, -3}, {3, 1},  {-3, 0},  {0, -3},
      {-1, 3}, {1, 3},   {0, 3},   {-2, 2},  {-2, -2}, {2, 2},  {2, -2},
  }};
  return kPattern;
}

const std::array<eng::Vector2Int, 21>& WFMDunge::ClosePattern() {
  // The offsets with x * x + y * y of at most 5, so a close leaves the outer 16 cells of an
  // opening uncovered.
  static constexpr std::array<eng::Vector2Int, 21> kPattern{{
      {0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 0}, {-2, 0},
      {0, 2}, {0, -2}, {2, -1}, {2, 1}, {-2, 1}, {-2, -1}, {1, 2}, {1, -2}, {-1, -2}, {-1, 2},
  }};
  return kPattern;
}

WFMDunge* WFMDunge::Create(const std::string& tileSprite) {
  eng::GameObject* go = eng::GameObject::Create("WFMDunge");
  // Tile cell (x, y) is centred on grid cell (x, y) at (100 + 0.32 x, -25 + 0.28 y).
  go->transform()->setPosition({100 - 0.16f, -25 - 0.14f, -60});
  auto* fog = go->AddComponent<WFMDunge>();
  auto* layer = go->AddComponent<eng::Tilemap>();
  // The object's position was moved back by half of these sizes: column 0 spans 99.84 to 100.16
  // and is centred on 100.
  layer->setCellSize({0.32f, 0.28f});
  layer->sortingOrder = kOrderDungeonFog;
  fog->tilemap = layer;
  fog->tile = eng::SpriteRegistry::Get().Get(tileSprite);
  return fog;
}

eng::Vector2Int WFMDunge::TileUnder(eng::Vector3 pos) const {
  if (const eng::Tilemap* layer = tilemap.get()) return layer->WorldToCell(pos);
  // Gives the same numbers as the layer would, since tile cells and grid cells share their
  // indices.
  const CellIndex c = PositionToCellIndex(pos);
  return {c.x, c.y};
}

// The enemy check goes by the grid index and the tiles by the position. Either half still runs
// when the other's object is absent.
void WFMDunge::Open(eng::Vector3 pos, eng::Vector2Int numberInTheMatrix) {
  if (CellManager* cm = cellManager.get()) {
    const CellIndex size = cm->grid.widthAndHeight;
    for (eng::Vector2Int d : OpenPattern()) {
      const CellIndex c{numberInTheMatrix.x + d.x, numberInTheMatrix.y + d.y};
      // Row 0 and column 0 are left out of the enemy check, while the tiles below are removed for
      // the whole pattern.
      if (!(c.x > 0 && c.x < size.x && c.y > 0 && c.y < size.y)) continue;
      if (const Cell* cell = cm->grid.CellAt(c); cell && cell->isDungenEnemySpawnPoint) cm->enemies.CheckEyes(c);
    }
  }
  eng::Tilemap* layer = tilemap.get();
  if (!layer) return;
  const eng::Vector2Int t = TileUnder(pos);
  for (eng::Vector2Int d : OpenPattern()) layer->SetTile({t.x + d.x, t.y + d.y}, nullptr);
}

void WFMDunge::Close(eng::Vector3 pos) {
  eng::Tilemap* layer = tilemap.get();
  if (!layer) return;
  const eng::Vector2Int t = TileUnder(pos);
  for (eng::Vector2Int d : ClosePattern())
    if (!layer->HasTile({t.x + d.x, t.y + d.y})) layer->SetTile({t.x + d.x, t.y + d.y}, tile);
}

void WFMDunge::LowClose(eng::Vector3 pos) {
  eng::Tilemap* layer = tilemap.get();
  if (!layer) return;
  const eng::Vector2Int t = TileUnder(pos);
  if (!layer->HasTile(t)) layer->SetTile(t, tile);
}

void WFMDunge::CloseAll(const std::vector<eng::Vector3>& cellPositions) {
  for (const eng::Vector3& p : cellPositions) LowClose(p);
}

bool WFMDunge::CheckCellIsOppend(eng::Vector2 pos) const {
  const eng::Tilemap* layer = tilemap.get();
  // Without a layer there is nothing to cover the cell, so it counts as open; Covered agrees by
  // returning false.
  return !layer || !layer->HasTile(TileUnder({pos.x, pos.y, 0}));
}

bool WFMDunge::Covered(CellIndex c) const {
  const eng::Tilemap* layer = tilemap.get();
  return layer && layer->HasTile({c.x, c.y});
}

}  // namespace game
