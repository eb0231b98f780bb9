#pragma once
// The two fogs of war. The surface fog is a grid of square cells centred on
// the nest entrance: a fogged cell shows a fog tile, and every fogged cell
// beside an open one carries a sensor tagged "Fog" that opens it when an
// ant's sight touches it. Discs open around discovered nests and big food,
// and objects tagged "Base" that such a disc reaches are told. The
// underground fog is a tile layer over the cell grid: an opened cell uncovers
// a fixed pattern of cells around it. Saved as "Fog" (the surface grid).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/Common/CellIndex.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/ILastChanceZone.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISurfaceFog.h"
#include "game/Common/IWarFogManager.h"
#include "game/Common/Link.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Surface/SurfaceTuning.h"

namespace eng {
class Tilemap;
struct Sprite;
}  // namespace eng

namespace game {

class CellManager;
class WarFogManager;

// A sensor on a fogged cell beside the explored area.
class FogScript : public eng::MonoBehaviour, public IFogTile {
 public:
  eng::Vector2Int coords;
  eng::Ref<WarFogManager> FogManager;
  void Open() override;
};

class WarFogManager : public eng::MonoBehaviour, public ISurfaceFog, public IWarFogManager, public ISaveble {
 public:
  eng::Vector2Int count{50, 50};
  eng::Vector2Int destroyCount{6, 6};
  float mixing = 0.5f;
  // true = fogged, indexed [x][y]
  std::vector<std::vector<bool>> boolMap;
  std::vector<std::vector<eng::Ref<FogScript>>> map;
  eng::Ref<eng::Tilemap> tilemap;
  const eng::Sprite* tile = nullptr;
  Link<ILastChanceZone> lastChancemanager;

  // A manager on a new object with its tile layer covering the whole grid.
  static WarFogManager* Create(const FogTuning& tuning);
  void ApplyTuning(const FogTuning& tuning);

  eng::Vector2Int centre() const { return {count.x / 2, count.y / 2}; }
  bool InGrid(eng::Vector2Int c) const { return c.x >= 0 && c.y >= 0 && c.x < count.x && c.y < count.y; }
  bool Fogged(eng::Vector2Int c) const { return InGrid(c) && boolMap[Ux(c.x)][Ux(c.y)]; }
  FogScript* SensorAt(eng::Vector2Int c) const { return InGrid(c) ? map[Ux(c.x)][Ux(c.y)].get() : nullptr; }
  int SensorCount() const;
  int OpenCount() const;
  // The tile cell of grid cell c, and the grid cell of a world point.
  eng::Vector2Int TileOf(eng::Vector2Int c) const { return {c.x - count.x / 2, c.y - count.y / 2}; }
  eng::Vector2Int TileUnder(eng::Vector2 world) const;

  void CreateFogBoolMatrixOnStart();
  void CreateFogIfSave();
  void Open(eng::Vector3 pos, eng::Vector2Int matrixPos);
  void OpenFogOutBase(eng::Vector2 pos, int radius) override;
  void OpenOutBase(eng::Vector2Int posTailMap, eng::Vector2Int matrixPos);
  void OpenFogEndlessMod(int radius);
  void OpenAllFogUnderground() override;
  void AddColliders();
  void AddCollider(eng::Vector2Int pos);
  void AddFogObject(int i, int j);
  void ClearColliders();
  void FillInFog();

  bool IsOpenAt(eng::Vector2 position) const override;

  std::string Save() override;
  void Load(const std::string& text) override;

 private:
  static std::size_t Ux(int v) { return static_cast<std::size_t>(v); }
  void DestroySensor(eng::Vector2Int c);
  void TellBases(eng::Vector2 pos, int radius) const;
};

// The underground fog over the cell grid: tile cell (x, y) covers grid cell
// (x, y), the rock frame included.
class WFMDunge : public eng::MonoBehaviour, public IDungeonFog {
 public:
  eng::Ref<eng::Tilemap> tilemap;
  const eng::Sprite* tile = nullptr;
  eng::Ref<CellManager> cellManager;

  // The 37 offsets a cell opens, and the 21 a close covers, in their order.
  static const std::array<eng::Vector2Int, 37>& OpenPattern();
  static const std::array<eng::Vector2Int, 21>& ClosePattern();

  static WFMDunge* Create(const std::string& tileSprite);

  void Open(eng::Vector3 pos, eng::Vector2Int numberInTheMatrix) override;
  void Close(eng::Vector3 pos);
  void LowClose(eng::Vector3 pos) override;
  void CloseAll(const std::vector<eng::Vector3>& cellPositions);
  bool CheckCellIsOppend(eng::Vector2 pos) const override;
  // Whether grid cell c is under a fog tile.
  bool Covered(CellIndex c) const;
  eng::Vector2Int TileUnder(eng::Vector3 pos) const;
};

}  // namespace game
