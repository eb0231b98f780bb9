#pragma once
// The queen and her manager. The queen lives on the cells of her queen-room
// group: she wanders along the run of adjacent queen-room columns of her row,
// now and then jumps to another cell of the group (when the player taps the
// underground view), turns at random, heals after a pause without hits and
// opens the order panel when tapped. Her death loses the level.
//
// The queen manager turns food into eggs: it keeps the hub's request flag
// `eggsReqest` (ants queued and a free egg slot), takes the food builders
// bring, hands it to the order queue, and puts each ant the queue pays for
// into the hub's egg queue, from which builders carry it to a free slot.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/AntScripts/AntTuning.h"
#include "game/Common/IFightServices.h"
#include "game/Common/CellIndex.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAnts.h"
#include "game/Common/IAntServices.h"
#include "game/Common/ISaveble.h"
#include "game/Common/MissingParts.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/ManagerReqest.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class CellManager;

class ManagerQueen;

class QueenBase : public eng::MonoBehaviour,
                  public IQueen,
                  public IQueenRooms,
                  public IDeath,
                  public IStopStartFighting,
                  public IQueenRecovery,
                  public ISaveble {
 public:
  static constexpr char kSaveName[] = "Queen";

  AntSubType kind = AntSubType::UniversalQueen;
  eng::Ref<eng::GameObject> managerObj;  // gone while the scene is torn down
  CellList QueenRoomList;
  float speed = 0.25f;
  int posY = 0, posX = 0;
  int maxHeals = 0;
  int healsAddInSec = 5;
  Link<IAntFighting> fightingScript;
  bool goToCell = false;
  float timerAllAxes = 0;
  float timerFlip = 0;
  float timerGoToCell = 0;
  std::vector<int> rezList;
  std::vector<int> goList;
  float timerAllAxesMax = 20, timerFlipMax = 8, timerFlipMin = 3, timerGoToCellMin = 4, timerGoToCellMax = 10;
  int goCounter = 0;
  int goCellIndex = 0;
  float point = 0;
  float healsePlsTimer = 1;
  bool queenDance = false;
  eng::Ref<ManagerReqest> managerReqest;
  float timerBeforeStartRecovery = 0;
  int reloadTimerBeforeStartRecovery = 5;
  // What the animator is told; kept as state so the views and tests read it.
  bool walkAnim = false, danceAnim = false, healing = false;
  int births = 0;
  eng::Ref<eng::SpriteRenderer> spriteRender;
  eng::Ref<eng::BoxCollider2D> clickCollider;
  std::string sprite;

  void ApplyTuning(const QueenTuning& t);

  // --- IQueen, IQueenRooms ---
  void movingQueenOnAllAxes() override;
  void CheckVerticalPos() override { CheckVerticalTransform(); }
  void UpdateStartRecoveryTimer() override;
  void OnOffCollider(bool on) override;
  CellList& roomList() override { return QueenRoomList; }
  void SetManagerObject(eng::GameObject* m) override { managerObj = m; }
  // After her group changed: the walk is checked, the row read again.
  void CheckMoves() override {
    CheckValidMove();
    CheckHorixontalVector();
  }

  // --- fighting ---
  void Death() override;
  void StopFighting() override;
  void StartFighting() override;

  // --- her life ---
  void CreateEggs();
  bool CheckFlip() const;
  void StartBase();
  void UpdateBase();
  void CheckCell();
  // A walk planned in the direction: right when goRight.
  void PlanWalk(bool goRight);
  void StartTransform();
  void TransformToCell();
  void FlipSprite();
  void CheckHorixontalVector();
  void CheckValidMove();
  void CheckVerticalTransform();
  // A tap on her: the order panel opens.
  void OnMouseDown() override;

  // Places her on the cell.
  void PlaceOn(CellIndex c);

  // --- saving ---
  DB::QueenDB Record() const;
  std::string Save() override;
  // A record that does not read, or puts her outside the grid, is refused
  // with an error line; she stays as she was.
  void Load(const std::string& text) override;
  bool LoadRecord(const std::string& text);
  // Throws RecordRefused, which the world load turns into its one error line.
  void ApplyRecord(const std::string& text);

 protected:
  CellManager* Grid() const;
  bool RequestOn() const;
  void EndWalk();
  void Animate(const char* flag, bool on);
};

class Queen : public QueenBase {
 public:
  void Start() override { StartBase(); }
  void Update() override { UpdateBase(); }
};

// The queen as the level creates her: her sprite, her tap area, the tuned
// values and the fighting component `addFighting` adds (none without it).
eng::ObjectTemplate QueenTemplate(AntSubType kind, ManagerReqest* hub, AddFighting addFighting);

class ManagerQueen : public eng::MonoBehaviour, public IManagerQueen, public ISaveble {
 public:
  static constexpr char kSaveName[] = "ManagerQueen";

  eng::Ref<CellManager> cellManager;
  Link<IShopManager> shopManager;
  eng::Ref<ManagerReqest> managerReqest;

  void Update() override;

  // A queen room of the hub's list has a free egg slot.
  bool CheckPlaces() const;
  void CheckReqest() override;
  bool AddEat(int food) override;
  void CreateEggs() override;
  eng::Vector3 QueenPosition() const override;
  void CreateNewAnt(AntSubType kind) override;
  void CreateEggs(const eng::Ref<eng::GameObject>& antTemplate);

  DB::ManagerQueen Record() const;
  std::string Save() override;
  // The queen's cell outside the grid is refused with an error line and
  // nothing changes.
  void Load(const std::string& text) override;

 private:
  QueenBase* TheQueen() const;
  int QueuedAnts() const;
};

}  // namespace game
