#pragma once
// One cell of the underground grid: its kind, the player's order on it, the
// progress of digging, filling and building, the hidden room it may belong
// to, its cached route to the entrance and the rooms standing on it. It turns
// the builders' work into state changes with their side effects, restores
// itself after a load and saves itself as "Cell(x, y)".
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/Common/ISaveble.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;
class CellGrid;
class CellLook;
class CellManager;
class CellSensor;
class ManagerReqest;
class IUndergroundFog;
class IBuilding2x2;
class SFXManager;

// A value of a picture: it reads as the value itself, and is written only by
// Show, Hide, SetSprite and SetShown below, so that no write can slip past the
// marking that tells the dungeon view which cells to redraw.
template <class T>
class PictureValue {
 public:
  PictureValue() = default;
  explicit PictureValue(T v) : v_(std::move(v)) {}
  PictureValue(const PictureValue&) = delete;
  PictureValue& operator=(const PictureValue&) = delete;

  operator const T&() const { return v_; }  // NOLINT: reads like the value
  const T& value() const { return v_; }
  const T* operator->() const { return &v_; }
  friend bool operator==(const PictureValue& a, const T& b) { return a.v_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const PictureValue& p) { return os << p.v_; }

 private:
  friend class SpriteView;
  T v_{};
};

// What one of the cell's pictures shows, as data the front end draws: its
// sprite's name, its order among the cell's pictures and whether it shows.
// (Kept as data here until the engine's sprite renderers can sit beside the
// record headers in one translation unit.) A picture of a cell knows that
// cell and marks it changed when what it shows changes.
class SpriteView {
 public:
  SpriteView() = default;
  SpriteView(std::string sprite_, int order, bool enabled_ = true)
      : sprite(std::move(sprite_)), sortingOrder(order), enabled(enabled_) {}
  SpriteView(const SpriteView&) = delete;
  SpriteView& operator=(const SpriteView&) = delete;

  PictureValue<std::string> sprite;
  int sortingOrder = 0;  // not drawn by the view, which orders by layer
  PictureValue<bool> enabled{true};

 private:
  friend void Show(SpriteView& v, const std::string& sprite);
  friend void Show(SpriteView& v);
  friend void Hide(SpriteView& v);
  friend void SetSprite(SpriteView& v, const std::string& sprite);
  friend void SetShown(SpriteView& v, bool shown);
  friend class Cell;
  friend class CellLook;
  // Null sprite: keep the sprite. Marks the owner only on a real change.
  void Set(const std::string* name, bool shown);
  Cell* owner_ = nullptr;  // the cell drawn with this picture; none for a picture of no cell
};

// Shows a picture with a sprite, or with the one it has.
void Show(SpriteView& v, const std::string& sprite);
void Show(SpriteView& v);
void Hide(SpriteView& v);
// Changes the sprite and leaves whether the picture shows.
void SetSprite(SpriteView& v, const std::string& sprite);
void SetShown(SpriteView& v, bool shown);
inline bool Shows(const SpriteView& v, const std::string& sprite) { return v.enabled && v.sprite == sprite; }

class Cell : public eng::MonoBehaviour, public ISaveble {
 public:
  // --- state ---
  CellIndex NumberInTheMatrix;
  int condition = CellCondition::soil;  // CellCondition: soil, open, stone, entrance
  BuildingType prescribed = BuildingType::none;  // the order; a finished room keeps its kind
  BuildingType building = BuildingType::none;    // the room standing here
  bool isBuilding2x2Parent = false;
  bool demolitionOrdered = false;  // of the room standing here; saved as "destroyThis"
  // The soil the cell holds, in bites: a soil cell opens when digging takes
  // the last one, an open cell ordered filled closes when its deliveries reach
  // the fill price (and then holds that much). Saved as "healse".
  int soilAmount = 0;
  int buildingHealse = 0;  // food brought for a one-cell room
  bool hard = false;
  int solidKoff = 1;
  bool isEnterCell = false;
  bool connect = false;              // reachable through open cells from the entrance
  bool connectToEneterence = false;  // build-mode validity marker
  // Read on every connectivity pass, so kept beside the state above.
  Link<IRoomLists> building1x1;  // any one-cell room
  Link<IRoom2x2> building2x2;    // the two-by-two room this cell belongs to

  // --- hidden room ---
  bool isVoid = false;
  bool revealScheduled = false;  // of this hidden cell, by a neighbour's; saved as "destoidThis"
  bool isEnemyRoom = false;
  bool isDungenEnemySpawnPoint = false;
  RoomSize roomSize = RoomSize::Room_2x2;
  int roomIndex = 0;
  eng::ObjectTemplate prefabRoom;  // held by the room's "father" cell only
  float timeRateDestructionVoid = 0;

  // --- route cache: jump points from the entrance to the cell, and back ---
  std::vector<CellIndex> indexPathToCell;
  std::vector<CellIndex> indexPathToCellReverse;
  float _distanceToEntrance = 0;
  bool isActualPath = false;

  // --- links ---
  eng::Ref<CellManager> cellManager;
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<CellSensor> sensor;  // given when the cell starts
  eng::Ref<eng::Component> workshop, tankBarrack, barracks, stock, stockChitin, queenRoom, queenRoomEggs,
      queenRoomFoodEggs;

  // --- what the cell object shows and creates (set on its template) ---
  SpriteView floor;                   // floor of an open cell
  SpriteView outlineSprite{{}, 1};    // soil face of a closed cell
  SpriteView dripHeap{{}, 2, false};  // heap of delivered material
  eng::Vector3 dripHeapInitPosition;
  eng::ObjectTemplate VFXDestroy;         // dig effect
  eng::ObjectTemplate workshopObject, tankBarrackObject, barracksObject, stockObject, stockChitinObject,
      queenRoomEggsObject, queenRoomFoodEggsObject;
  std::vector<eng::Ref<eng::GameObject>> destroyIfThesIsStone;

  // --- build mode: the two order overlays and the outline pieces of a
  // selected room group and of the barrack zone (index 0 towards y - 1,
  // 1 towards y + 1, 2 towards x - 1, 3 towards x + 1); made on first use ---
  eng::Ref<eng::GameObject> SelectionObject, SelectionObject2;
  std::array<eng::Ref<eng::GameObject>, 4> buildingSelect, barrackSelect;

  Cell();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- the pointer's orders (CellOrders.cpp) ---
  eng::ObjectTemplate helpText;  // the refusal text; a plain world text when unset
  void MouseDown();
  void MouseEnter();
  void MouseUp();
  void ClickToCell();
  void ClicktoCellInGame();
  void ClickToSoil();
  void ClickToEmptyCell();
  void ClickToEmptyCellWithBuilding();
  void ClickToEmptyCellDestoy();
  void ClickToEmptyCellDig();  // the fill toggle
  void ClickToEmptyCellStockFood();
  void ClickToEmptyCellStockScale();
  void ClickToEmptyCellBarrack();
  void ClickToEmptyCellQueenRoomEggs();
  void ClickToEmptyCellQueenRoomFoodAndEggs();
  void ClickToEmptyCellWorkshop();
  void ClickToEmptyCellTankBarrack();
  // No interface element under the pointer, not counting objects with a box
  // collider or named "Title".
  static bool IsMouseOverIgnorUI();

  // --- work on the cell ---
  // One bite of digging; the cell opens when nothing is left. Only soil bites.
  void Damage();
  // One load of fill; true when the cell carries a fill order.
  bool Drip();
  // One delivery of food for the room under construction; true when taken.
  bool Building(int amount);
  void BuildEvent();
  void BuildEvent1x1();
  void DestroyEvent();
  // Material still needed by the room order.
  int CheckBuildingHealseRequest() const;
  // The same, each two-by-two room counted on its anchor only.
  int CheckBuildingFoodNeedsFood() const;
  // The food store, or the food part of a food-and-eggs queen room.
  eng::Component* GetBuildingWithFood() const;
  // Releases the builders working on this cell (its dig order was withdrawn).
  void SetWorkerStateIfThis();

  // Order-list upkeep, run by the connectivity pass.
  void CheckList();
  void RemoveFromAllList();

  // Route cache. An unreachable cell gets empty routes and length 0 until the
  // next invalidation.
  int CheckDistance();
  void UpdatePathToCell();
  float DistanceToEntrance();
  void SetDistanceToEntrance(float d) { _distanceToEntrance = d; }
  const std::vector<CellIndex>& GetPathToCell();
  const std::vector<CellIndex>& GetPathToExit();

  // --- hidden rooms ---
  void SetRoomPrefab(eng::ObjectTemplate room, bool enemyRoom, RoomSize size);
  void SetDungenEnemyCell();
  void CheckVoid();
  void CheckIsVoidDelay();
  // Whether the cell is its hidden room's father (holds the room template).
  bool IsRoomFather() const { return roomFather_; }

  // --- looks ---
  // The tiling's part of the cell's pictures, once the cell has one (CellLook::Of).
  CellLook* look() const { return look_; }
  // Tells the grid the cell stands in that its pictures changed, so the
  // dungeon view redraws it on its next pass. The pictures call it themselves.
  void MarkLookChanged();
  void StoneInit();
  int SpriteRandom() const;
  void RenderDripHeap();
  void ApplayCondition(IUndergroundFog* fog);

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& file) override;
  // The same as Load; false when the record was refused (reported through
  // the file layer's load error path, the cell left as it was).
  // `refused`: the reason goes there instead of the level's error handling.
  bool LoadRecord(const std::string& file, std::string* refused = nullptr);

  // The hub the cell reports to, given by whoever created the cell.
  ManagerReqest* Hub() const;
  SFXManager* Sound() const;

  // Spawns the refusal text object at the cell with the reason's text
  // (DestroyText's reasons; CellOrders.cpp).
  void ShowRefusal(int reason);

 private:
  // Build-mode orders (CellOrders.cpp).
  void OneCellToggle(BuildingType kind);
  void TwoByTwoToggle(BuildingType kind);

  void CompleteDig();
  void CompleteFill();
  eng::Vector3 SoundPosition() const;
  IBuilding2x2* Room2x2() const;
  // Creates the room of a one-cell kind and links it; null for other kinds.
  eng::Component* CreateRoom1x1(BuildingType kind);
  void Fail(const std::string& why) const;

  bool roomFather_ = false;

  // Where the cell is drawn: the grid manager whose matrix holds it, and its
  // slot there (set by CellGrid::RegisterCell).
  friend class CellGrid;
  friend class CellLook;
  eng::Ref<CellManager> drawnBy_;
  CellIndex drawnAt_;
  CellLook* look_ = nullptr;
};

}  // namespace game
