#pragma once
// The panel over a tapped room in play. It shows what the whole connected
// room (the neighbouring cells of the same kind, the grid manager's
// `CheckList`) holds against what it can hold, and the buttons that fit the
// kind. While it is open the game runs at a tenth of its speed; the camera
// input closes it on the second press outside it.
//
// The rows, texts and buttons are kept as data (shown, amount and maximum as
// text); RoomPanelView draws them over the tapped room and binds the buttons.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IRoomGroupControls.h"
#include "game/Common/IReviveServices.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class CellManager;
class ManagerReqest;

class RoomPanel : public eng::MonoBehaviour, public IRoomPanel {
 public:
  enum class QueenSetter { hidden, available, blockedNoActivRoom, blockedRaid, blockedIsDestroy };
  struct Row {
    bool shown = false;
    std::string amount, max;
  };

  eng::Ref<CellManager> cellManager;
  eng::Ref<ManagerReqest> managerReqest;
  Link<ISceneController> manager;
  Link<IUndergroundRaiders> undergroundEnemies;
  // What the buttons act on: the group's priority, raid switch, queen and
  // removal panel; and the workshop's panel.
  Link<IRoomGroupControls> groupControls;
  std::function<void()> openWorkshop;
  float panelScaleKoff = 0.1f;

  // --- what the panel shows ---
  bool panelShown = false;
  eng::Vector3 position;
  eng::Vector3 canvasScale{1, 1, 1};
  int titleIndex = -1;  // the title and description by room kind, -1 none
  Row resourceEggs, resourceFood, resourceChitin, resourceWarrior;
  bool foodRemover = false, chitinRemover = false, prioritySetter = false, workshopOpener = false;
  bool stockSprite = true;   // the priority button's art: stock, else barracks
  bool priorityFlag = false;  // the animator's "Flag"
  bool tankIcon = false;      // the warrior row's icon and text: tank, else attacker
  bool workshopUpgrading = false;
  QueenSetter queenSetter = QueenSetter::hidden;
  // The barracks' raid switch: shown for barracks and tank barracks, on
  // while the group's warriors go raiding.
  bool raidSwitch = false, raidOn = false;
  std::vector<std::string> triggers;  // the animator's, in order

  void RenderInfo(BuildingType kind, CellIndex cell, eng::Vector3 position) override;
  void UpdateInfo() override;
  void SwitchOff() override;
  void CheckQueenSetterButton();
  void RenderObject(int index);
  void SetPriorety();
  void ClosePanel() { SwitchOff(); }
  // The buttons' actions, each doing nothing where its button is hidden.
  void SwitchRaids();
  void RemoveResource();
  void MoveQueen();
  void OpenWorkshop();
  void Update() override;

  // The title index of a room kind; -1 for kinds the panel has no text for.
  static int TitleIndex(BuildingType kind);

 private:
  bool InTutorial() const;
};

}  // namespace game
