#pragma once
// The in-level interface as the hub and the grid manager drive it: the ant
// order queue with its card panels, the ant counters, the camera input, the
// room panel, the queen's speech bubble and the ant amount panel. Each is a
// scene component implementing one of these.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Common/AntCard.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"

namespace game {

// One card of the order queue: orders one kind of ant.
class ICardPanel {
 public:
  virtual ~ICardPanel() = default;
  virtual AntSubType CardSubType() const = 0;
  virtual void BlockCard() = 0;
  virtual void UnblockCard() = 0;
};

// The ant order queue (`ShopManager`).
class IShopManager {
 public:
  virtual ~IShopManager() = default;
  virtual void Init() = 0;
  virtual void AddCard(const AntCard& card) = 0;
  virtual void AddRarety(const AntCard& card) = 0;
  virtual void UpdateAllPrice() = 0;
  // Null: from the deck's queen card.
  virtual void UpdateHatchingSpeed(const AntCard* queenCard) = 0;
  virtual void UpdateQueenDiscount(const AntCard* queenCard) = 0;
  // The card panels in queue order.
  virtual std::vector<ICardPanel*> Cards() = 0;
  virtual void SetColorCard() = 0;
  virtual void SetBlocked(bool blocked) = 0;
  virtual int OpenedSlotsCount() const = 0;
  // One more slot, up to the number of slots; one less, down to 0.
  virtual void OpenSlots() = 0;
  virtual void CloseSlots() = 0;
  // Paid ants come as eggs (set) or grown (clear).
  virtual void SetEggsGenerator(bool eggs) = 0;
  // count eggs of the kind, each in the first queen room that takes an egg.
  virtual void BuyAntStart(int count, AntSubType kind) = 0;
  // col ants of the kind: eggs in queen rooms while paid ants come as eggs,
  // else grown ants placed at once.
  virtual void BuyAnt(int col, AntSubType kind) = 0;
  // One grown ant of the kind at once, in a random queen-room cell.
  virtual void buyAntDunge(AntSubType kind) = 0;
  // Ants waiting in the queue, and the food still needed to pay for them.
  virtual int antInQueueCount() const = 0;
  virtual int& foodRequest() = 0;
  // Food the queen passed on: added to what was paid in; every ant it pays
  // for goes to the queen manager's CreateNewAnt.
  virtual void SendFoodToShop(int food) = 0;
  // The order panel's "Active" flag: set, the panel opens.
  virtual void SetActive(bool active) = 0;
};

class IAntCountersPanel {
 public:
  virtual ~IAntCountersPanel() = default;
  virtual void AddLines(const AntCard& card) = 0;
  // The caste's line shows its room limit.
  virtual void UpdateLimit(AntSubType /*kind*/, int /*limit*/) {}
};

// The camera and touch controller: the dungeon zoom the grid manager hands
// over, the build-mode flag, the two views, the gesture the cells read and
// the room info panel flag. The calls past the zoom answer as a controller
// without a camera of its own would (never in build mode, on the surface, no
// gesture, no panel) unless the controller has one.
class IInputController {
 public:
  virtual ~IInputController() = default;
  virtual void InitializeDungeonZoom() = 0;
  virtual void AdjustZoomBySize(CellIndex size) = 0;
  virtual float DungeonBoundsCoefficient() const = 0;
  virtual void SetDungeonBounds(eng::Vector2 bounds) = 0;

  // In build mode a drag that began on a cell the brush can act on paints
  // instead of panning the camera.
  virtual void EnableBuildMode() {}
  virtual void DisableBuildMode() {}
  // The camera follows the transform (a raid member the player tapped).
  virtual void SetTargetCellTransform(eng::Transform* /*target*/) {}

  // The underground view (else the surface one).
  virtual bool IsInDungeon() const { return false; }
  virtual void EnterDungeonMode() {}
  virtual void ExitDungeonMode() {}
  // The camera stops following a target.
  virtual void ClearTargetCellTransform() {}
  // The camera's position at the last press: a tap is told from a drag by it.
  virtual eng::Vector3 CameraStartPos() const { return {}; }

  // The first cell pressed in the current gesture; none between gestures.
  virtual std::optional<CellIndex> FirstSelectedCell() const { return std::nullopt; }
  virtual void SetFirstSelectedCell(CellIndex /*cell*/) {}
  // True when the brush can not act on the gesture's first cell, so a drag
  // from it leaves the cells it passes alone.
  virtual bool FirstCellRefusesBrush() const { return false; }

  // The room info panel shows.
  virtual bool InfoPanelOpen() const { return false; }
  virtual void ToggleInfoPanel(bool /*open*/) {}
};

class IRoomPanel {
 public:
  virtual ~IRoomPanel() = default;
  virtual void UpdateInfo() = 0;
  // A room tapped in play: its group becomes the selection and the panel shows it.
  virtual void RenderInfo(BuildingType /*kind*/, CellIndex /*cell*/, eng::Vector3 /*position*/) {}
  // A press outside the panel closed it ("SwitchOff").
  virtual void SwitchOff() {}
};

enum class EmotionConditionType : int {
  DeadWorker = 0,
  EggsDestroyed = 1,
  QueenRoomDestroyed = 2,
  QueenRoomBuilt = 3,
  UndergroundMushroomFound = 4,
  UndergroundEnemyFound = 5,
  QueenDance = 6,
  AttackersDefeatEnemyBaseEasy = 7,
  AttackersDefeatEnemyBaseHard = 8,
  AnthillPopulationEvent100 = 9,
  AnthillPopulationEvent250 = 10,
  AnthillPopulationEvent500 = 11,
  AnthillPopulationEvent1000 = 12,
  AnthillPopulationEvent2500 = 13,
  AnthillPopulationEvent5000 = 14,
};

class IQueenBubble {
 public:
  virtual ~IQueenBubble() = default;
  virtual void ActivateEmotionEvent(EmotionConditionType condition) = 0;
};

class IAntAmountPanel {
 public:
  virtual ~IAntAmountPanel() = default;
  virtual void UpdateVerticalFlowLayoutGroup() = 0;
};

}  // namespace game
